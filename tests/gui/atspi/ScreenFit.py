"""The windowed program on a real screen under Xvfb, as a user sees it, maximized as the
user left it: on a 1024x768 screen the configuration screen (single and multi-panel) fits
the main window and the main window the screen, every control in sight; on a 1280x1024
screen four projects tiled keep the main window at the screen's size, each project window
inside it.

usage (inside xvfb-session.sh, SCREEN set): ScreenFit.py VQSCRIBON SCREENSHOT_DIR fit|tile
"""
import os
import shutil
import subprocess
import sys
import tempfile

import qtdrive as q

program, shots, mode = sys.argv[1], sys.argv[2], sys.argv[3]
examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "examples")


def screen_size():
    out = subprocess.run(["xdpyinfo"], capture_output=True, text=True, check=True).stdout
    line = next(l for l in out.splitlines() if "dimensions:" in l)
    width, height = line.split()[1].split("x")
    return int(width), int(height)


def extents(a):
    e = a.queryComponent().getExtents(q.pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def inside(a, box, what):
    x, y, w, h = extents(a)
    bx, by, bw, bh = box
    assert bx <= x and by <= y and x + w <= bx + bw and y + h <= by + bh, \
        "%s at %s is not inside %s" % (what, (x, y, w, h), box)


def shot(name):
    subprocess.run(["import", "-window", "root", os.path.join(shots, name)], check=True)


os.makedirs(shots, exist_ok=True)
work = tempfile.mkdtemp(prefix="vq-atspi-fit-")
projects = []
for name in ["plant.vqx", "boiler.vqx", "mixer.vqx", "press.vqx"]:
    projects.append(os.path.join(work, name))
    shutil.copyfile(os.path.join(examples, "single-m1.vqx" if name != "mixer.vqx" else "multi-panel.vqx"),
                    projects[-1])
env = dict(os.environ,
           VQ_MACHINE_SETTINGS=os.path.join(work, "machine.ini"),
           VQ_USER_SETTINGS=os.path.join(work, "user.ini"),
           VQ_SIM_STORE=os.path.join(work, "sim.store"))
with open(env["VQ_USER_SETTINGS"], "w") as settings:
    settings.write("[Settings]\nPath=%s\nPort=sim\n[Window]\nMaximized=1\n" % work)
width, height = screen_size()
screen = (0, 0, width, height)
app_process = subprocess.Popen([program, projects[0]], env=env)
try:
    app = q.app_by_pid(app_process.pid, timeout=30)
    q.window(app, "VQSeries Scribon", timeout=20)

    def main_window():
        found = next((w for w in q.windows(app) if q.role(w) == "frame" and
                      w.name.startswith("VQSeries Scribon Programming Software")), None)
        if found is None:
            q.keys("space")
        return found

    frame = q.wait_for(main_window, timeout=20, interval=0.5, what="the main window")
    q.find(frame, "label", "VQSeries Scribon Configuration Screen", showing=True, timeout=20)
    q.wait_for(lambda: extents(frame)[2] >= width - 16, what="the main window maximized")
    inside(frame, screen, "the main window")

    if mode == "fit":
        # Every control of the screen in sight on the screen, nothing to scroll.
        for caption in ["Messages", "Buttons / LEDs", "Select Panel Type", "Configure Panel System PLC Addresses",
                        "Exit", "Help", "Verify"]:
            inside(q.find(frame, "push button", caption, showing=True), screen, caption)
        assert not q.find_all(frame, "scroll bar", showing=True), "the screen scrolls at %dx%d" % (width, height)
        shot("ConfigurationScreen-%dx%d-single.png" % (width, height))

        q.do_action(q.find(frame, "radio button", "Multi-Panel  System"), "Toggle")
        port5 = q.find(frame, "push button", "\nPort5", showing=True)
        inside(port5, screen, "Port5")
        q.do_action(q.find(frame, "push button", "\nPort3"))
        q.wait_for(lambda: not q.find_all(frame, "push button", "Messages", showing=True),
                   what="no editor on an empty port")
        inside(q.find(frame, "push button", "Select Panel Type", showing=True), screen, "Select Panel Type")
        assert not q.find_all(frame, "scroll bar", showing=True), "the screen scrolls at %dx%d" % (width, height)
        shot("ConfigurationScreen-%dx%d-multi.png" % (width, height))
        print("screen fit scenario: passed")
    else:
        before = extents(frame)
        for path in projects[1:]:
            q.keys("ctrl+o")
            chooser = q.window(app, "Open", timeout=20)
            q.set_text(q.labelled(chooser, "File name:"), path)
            q.do_action_nowait(q.find(chooser, "push button", "Open"))
            q.window_gone(app, "Open")
            q.wait_for(lambda: frame.name.endswith("[%s]" % os.path.basename(path)), what="the project opened")
        q.keys("alt+w")
        q.do_action(q.find(frame, "menu item", "Tile", showing=True))
        q.keys("Escape")
        area = q.find(frame, None, "Projects")
        names = [os.path.basename(p) for p in projects]
        windows = q.wait_for(lambda: [w for w in q.find_all(area, "frame") if w.name in names] or None,
                             what="the project windows")
        assert len(windows) == 4, [w.name for w in windows]
        q.wait_for(lambda: extents(frame) == before, what="the main window keeping its size")
        for window in windows:
            inside(window, extents(area), window.name)
        shot("CMainFrame-tile-%dx%d.png" % (width, height))
        print("tile scenario: passed")
finally:
    app_process.kill()
    app_process.wait()
