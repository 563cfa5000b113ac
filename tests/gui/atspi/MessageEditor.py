"""The message editor driven from outside, as a screen reader user would: through the
accessibility interface under Xvfb. A project opened from the command line; "Messages"
opens "Message edit"; a new PLC message gets a text typed with a data item (F5), an
address, the edit is accepted, OK closes the editor and Ctrl+S saves; the saved file holds
the message and its address.

usage (inside xvfb-session.sh): MessageEditor.py VQSCRIBON SCREENSHOT_DIR
"""
import os
import shutil
import subprocess
import sys
import tempfile

import qtdrive as q

program, shots = sys.argv[1], sys.argv[2]
cli = os.path.join(os.path.dirname(program), "vqscribon-cli")
examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "examples")


def shot(window, name):
    """A picture of one window (its frame as the window manager draws it, nothing around)."""
    e = window.queryComponent().getExtents(q.pyatspi.DESKTOP_COORDS)
    border = 24  # the title bar above the client area
    subprocess.run(["import", "-window", "root", "-crop",
                    "%dx%d+%d+%d" % (e.width + 2, e.height + border + 2, max(0, e.x - 1), max(0, e.y - border - 1)),
                    "+repage", os.path.join(shots, name)], check=True)


def top(a):
    return a.queryComponent().getExtents(q.pyatspi.DESKTOP_COORDS).y


def address_field(editor, group):
    """The field of a group's first "PLC Address:" caption (the captions differ only in
    their mnemonic, which the accessible names leave out)."""
    options = q.find(editor, None, group)
    labels = sorted(q.find_all(options, "label", "PLC Address:"), key=top)
    assert labels, "no address caption in " + group
    for relation in labels[0].getRelationSet():
        if relation.getRelationType() == q.pyatspi.RELATION_LABEL_FOR and relation.getNTargets():
            return relation.getTarget(0)
    raise AssertionError("the address caption has no field")


os.makedirs(shots, exist_ok=True)
work = tempfile.mkdtemp(prefix="vq-atspi-messages-")
project = os.path.join(work, "tank.vqx")
shutil.copyfile(os.path.join(examples, "single-m1.vqx"), project)
env = dict(os.environ,
           VQ_MACHINE_SETTINGS=os.path.join(work, "machine.ini"),
           VQ_USER_SETTINGS=os.path.join(work, "user.ini"),
           VQ_SIM_STORE=os.path.join(work, "sim.store"))
with open(env["VQ_USER_SETTINGS"], "w") as settings:
    settings.write("[Settings]\nPath=%s\nPort=sim\n" % work)
app_process = subprocess.Popen([program, project], env=env)
try:
    app = q.app_by_pid(app_process.pid, timeout=30)
    # The start-up picture takes the keyboard: one key ends it, well before its 4 s. The
    # main window's title names the open project.
    q.window(app, "VQSeries Scribon", timeout=20)
    q.keys("space")

    def main_window():
        return next((w for w in q.windows(app) if q.role(w) == "frame" and
                     w.name.startswith("VQSeries Scribon Programming Software")), None)

    frame = q.wait_for(main_window, timeout=2, what="the main window after the key")
    q.wait_for(lambda: frame.name.endswith("[tank.vqx]"), what="the project's name in the title")
    q.find(frame, "label", "VQSeries Scribon Configuration Screen", showing=True, timeout=20)

    # "Messages" opens the editor on the panel: its lists are found by their names.
    q.do_action_nowait(q.find(frame, "push button", "Messages", showing=True))
    editor = q.window(app, "Message edit", timeout=20)
    plc = q.find(editor, None, "PLC Messages")
    tree = q.find(editor, None, "Local Messages", pred=lambda a: q.role(a) != "table cell")
    root = q.find(tree, "table cell", "Local Messages")
    assert root.description == "Local Messages", root.description
    before = len(q.table_rows(plc))

    q.do_action(q.find(editor, "push button", "Add next  PLC Message"))
    q.wait_for(lambda: len(q.table_rows(plc)) == before + 1, what="the new PLC message")
    text = q.find(editor, "text", "Message Text")
    q.wait_for(lambda: q.get_text(text) == "New", what="the new message shown")

    # A text with a three-digit data item 1, typed as a user types it.
    q.click(text)
    q.keys("End")
    for _ in range(3):
        q.keys("BackSpace")
    q.type_text("Temp ")
    for _ in range(3):
        q.keys("F5")
    q.wait_for(lambda: q.get_text(text) == "Temp 111", what="the data item positions")
    address = address_field(editor, "Data 1 Options")
    q.set_text(address, "d100")
    q.do_action(q.find(editor, "push button", "Press to accept Message edit"))
    q.wait_for(lambda: q.get_text(address) == "D100", what="the address as the driver writes it")
    shot(editor, "MessageEditor.png")

    q.do_action_nowait(q.find(editor, "push button", "OK"))
    q.window_gone(app, "Message edit")
    stamp = os.path.getmtime(project)
    q.keys("ctrl+s")
    q.wait_for(lambda: os.path.getmtime(project) != stamp, what="the project saved")

    with open(project, "rb") as saved:
        data = saved.read()
    record = data.find(b"\r\nTemp \xff\xff\xff\r\n1\r\n")
    assert record >= 0, "the message is not in the file"
    assert data.find(b"\r\nD100\t\r\n", record) > record, "its address is not in the file"
    listing = subprocess.run([cli, "addresses", project], env=env, capture_output=True, text=True, check=True).stdout
    rows = [line.split("\t") for line in listing.splitlines()]
    number = data[:record].split(b"\r\n")[-1].decode()
    assert ["D100", number, "Data 1", "R/W"] in [row[1:5] for row in rows], listing
    print("message editor scenario: passed")
finally:
    app_process.kill()
    app_process.wait()
