"""The windowed program driven from outside, as a screen reader user would: through the
accessibility interface under Xvfb. A plain start asks for a new project at once, over the
start-up picture, which a key ends; cancelled, the start screen stays; "New System" creates a project and the configuration screen shows,
every control found by its caption; COM2 chosen in the Port menu is the port of the panel
information and of the progress window; the multi-panel screen offers its port labels.

usage (inside xvfb-session.sh): StartCreateConfigure.py VQSCRIBON SCREENSHOT_DIR
"""
import os
import subprocess
import sys
import tempfile

import qtdrive as q

program, shots = sys.argv[1], sys.argv[2]


def shot(window, name):
    """A picture of one window (its frame as the window manager draws it, nothing around)."""
    e = window.queryComponent().getExtents(q.pyatspi.DESKTOP_COORDS)
    border = 24  # the title bar above the client area
    subprocess.run(["import", "-window", "root", "-crop",
                    "%dx%d+%d+%d" % (e.width + 2, e.height + border + 2, max(0, e.x - 1), max(0, e.y - border - 1)),
                    "+repage", os.path.join(shots, name)], check=True)

os.makedirs(shots, exist_ok=True)
work = tempfile.mkdtemp(prefix="vq-atspi-")
env = dict(os.environ,
           VQ_MACHINE_SETTINGS=os.path.join(work, "machine.ini"),
           VQ_USER_SETTINGS=os.path.join(work, "user.ini"),
           VQ_SIM_STORE=os.path.join(work, "sim.store"))
# A panel on COM2 that tells itself from the simulated panel by its firmware revision.
sim = subprocess.Popen([os.path.join(os.path.dirname(program), "vqscribon-sim"), "--model", "1", "--revision", "D.7"],
                       stdout=subprocess.PIPE, stderr=open(os.path.join(work, "sim.log"), "w"), text=True)
tty = sim.stdout.readline().strip()
assert tty.startswith("/dev/"), tty
with open(env["VQ_USER_SETTINGS"], "w") as settings:
    settings.write("[Settings]\nPath=%s\nPort=sim\n[Ports]\nCOM2=%s\n" % (work, tty))
app_process = subprocess.Popen([program], env=env)
try:
    app = q.app_by_pid(app_process.pid, timeout=30)

    # A plain start asks for a new project at once, over the start-up picture; a key ends
    # the picture (well before its 4 s) and types nothing into the prompt. Cancelled, the
    # start screen stays.
    q.window(app, "VQSeries Scribon", timeout=20)
    prompt = q.window(app, "Create Project", timeout=20)
    assert any(w.name == "VQSeries Scribon" for w in q.windows(app)), "the picture went before the prompt came"
    q.keys("space")
    q.window_gone(app, "VQSeries Scribon", timeout=2)
    assert q.get_text(q.labelled(prompt, "File name:")) == ""
    q.do_action(q.find(prompt, "push button", "Cancel"))
    q.window_gone(app, "Create Project")
    frame = q.window(app, "VQSeries Scribon Programming Software", "frame")
    q.find(frame, "label", "Welcome to VQSeries Scribon Programming Software")
    shot(frame, "StartScreen.png")

    # "New System" asks again; the typed name becomes the project file.
    q.do_action_nowait(q.find(frame, "push button", "New System"))
    prompt = q.window(app, "Create Project", timeout=20)
    name = q.labelled(prompt, "File name:")
    q.set_text(name, os.path.join(work, "line3"))
    q.do_action_nowait(q.find(prompt, "push button", "Save"))
    q.window_gone(app, "Create Project")

    # The configuration screen, every control found by what the screen shows.
    q.find(frame, "label", "VQSeries Scribon Configuration Screen", showing=True, timeout=20)
    q.wait_for(lambda: os.path.exists(os.path.join(work, "line3.vqx")), what="the new project file")
    plc = q.labelled(frame, "Select PLC:")
    assert q.role(plc) == "combo box", q.role(plc)
    for caption in ["Single  Panel  System", "Multi-Panel  System"]:
        q.find(frame, "radio button", caption)
    for caption in ["Select Panel Type", "Messages", "Buttons / LEDs", "Verify", "Exit", "Help",
                    "Press for communication configuration for Selected PLC"]:
        q.find(frame, "push button", caption)
    q.find(frame, "push button", "Panel display: messages")
    shot(frame, "ConfigurationScreen-single.png")

    # The port checked is the port used: with the project open, the Port menu's COM2 (a
    # simulator on a pseudo-terminal) is checked; the panel information comes from it (its
    # own firmware revision) and the progress window offers it.
    q.do_action(q.find(frame, "menu item", "Port"), "ShowMenu")
    q.do_action_nowait(q.find(app, "menu item", "COM2", showing=True))
    q.wait_for(lambda: "Port=COM2" in open(env["VQ_USER_SETTINGS"]).read(), what="COM2 stored")
    checked = q.find(app, "menu item", "COM2")
    assert "checked" in q.states(checked), q.states(checked)
    assert "checked" not in q.states(q.find(app, "menu item", "Simulated panel (VQ-M1/VQ-M1V)"))
    q.do_action(q.find(frame, "menu item", "Panel"), "ShowMenu")
    q.do_action_nowait(q.find(app, "menu item", "Information", showing=True))
    info = q.window(app, "Panel Information", timeout=20)
    revision = q.find(info, "label", pred=lambda a: a.description == "Firmware Revision:")
    assert revision.name == "D.7", revision.name
    q.do_action_nowait(q.find(info, "push button", "OK"))
    q.window_gone(app, "Panel Information")
    q.do_action_nowait(q.find(frame, "push button", "Read from\n Panel"))
    question = q.window(app, "VQSeries Scribon", "alert", timeout=20)
    q.do_action_nowait(q.find(question, "push button", "OK"))
    progress = q.window(app, "Reading from Panel", timeout=20)
    port = q.labelled(progress, "Port:")
    assert port.name == "COM2", port.name
    shot(progress, "ProgressWindow-checked-port.png")
    q.do_action_nowait(q.find(progress, "push button", "Cancel"))
    q.window_gone(app, "Reading from Panel")

    # The multi-panel screen: its port labels are buttons named by their text.
    q.do_action(q.find(frame, "radio button", "Multi-Panel  System"), "Toggle")
    q.find(frame, "push button", "VQ-M1/VQ-M1V\nPort1")
    port3 = q.find(frame, "push button", "\nPort3")
    q.do_action(port3)
    q.wait_for(lambda: not q.find_all(frame, "push button", "Messages", showing=True), what="no editor on an empty port")
    shot(frame, "ConfigurationScreen-multi.png")
    print("accessibility scenario: passed")
finally:
    app_process.kill()
    app_process.wait()
    sim.kill()
    sim.wait()
