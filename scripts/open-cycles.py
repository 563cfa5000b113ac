"""File > Open... on a project, then File > Close, CYCLES times in the windowed program
(or Open... then Cancel with --cancel), driven by keys alone so that no accessibility
bridge lives in the process; prints the process's memory every --every cycles.

usage (inside tests/gui/atspi/xvfb-session.sh, with openbox):
  open-cycles.py VQSCRIBON PROJECT [--cycles N] [--every K] [--cancel] [--wrap 'valgrind ...']
output: one line per sample, "cycle VmRSS Rss Pss Anonymous" in KiB
"""
import argparse
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import time

FRAME = "VQSeries Scribon Programming Software"

parser = argparse.ArgumentParser()
parser.add_argument("program")
parser.add_argument("project")
parser.add_argument("--cycles", type=int, default=150)
parser.add_argument("--every", type=int, default=10)
parser.add_argument("--cancel", action="store_true")
parser.add_argument("--wrap", default="", help="command put before the program (valgrind, heaptrack)")
parser.add_argument("--timeout", type=float, default=20.0)
parser.add_argument("--probe", action="store_true",
                    help="at the end, through gdb: malloc_trim, then Qt's pixmap cache emptied and trimmed again")
parser.add_argument("--kill", action="store_true",
                    help="end with SIGKILL: what is still held shows as leaked in heaptrack")
args = parser.parse_args()


def xdo(*a, check=True):
    return subprocess.run(["xdotool", *a], capture_output=True, text=True, check=check).stdout.split()


def visible(title):
    # A search that races a closing window fails now and then: poll, never --sync.
    return xdo("search", "--onlyvisible", "--name", "^%s$" % title, check=False)


def wait(cond, what):
    end = time.monotonic() + args.timeout
    while time.monotonic() < end:
        found = cond()
        if found:
            return found
        time.sleep(0.02)
    sys.exit("timed out waiting for " + what)


def key(window, *k):
    xdo("windowactivate", "--sync", window, check=False)
    xdo("key", "--clearmodifiers", *k)


def program_pid(root):
    """The program's own process below a wrapper (heaptrack runs it as a child)."""
    name = os.path.basename(args.program)[:15]
    todo = [root]
    while todo:
        pid = todo.pop()
        with open("/proc/%d/comm" % pid) as f:
            if f.read().strip() == name:
                return pid
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/children" % (pid, task)) as f:
                todo += [int(c) for c in f.read().split()]
    return root


def gdb(*calls):
    """Calls in the running program, on its main thread; prints what they return."""
    command = ["gdb", "/proc/%d/exe" % pid, "-p", str(pid), "-batch"]
    for call in calls:
        command += ["-ex", "call " + call]
    out = subprocess.run(command, capture_output=True, text=True).stdout
    print("#", " ".join(line for line in out.splitlines() if line.startswith("$")), flush=True)


def memory(pid):
    fields = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                fields["VmRSS"] = int(line.split()[1])
    with open("/proc/%d/smaps_rollup" % pid) as f:
        for line in f:
            name, _, rest = line.partition(":")
            if name in ("Rss", "Pss", "Anonymous"):
                fields[name] = int(rest.split()[0])
    return fields


work = tempfile.mkdtemp(prefix="vq-cycles-")
shutil.copy(args.project, work)
name = os.path.basename(args.project)
env = dict(os.environ, VQ_MACHINE_SETTINGS=os.path.join(work, "machine.ini"),
           VQ_USER_SETTINGS=os.path.join(work, "user.ini"), VQ_SIM_STORE=os.path.join(work, "sim.store"))
# The bridge would keep objects of its own for every window it was told about.
env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
env.pop("QT_ACCESSIBILITY", None)
with open(env["VQ_USER_SETTINGS"], "w") as settings:
    settings.write("[Settings]\nPath=%s\nPort=sim\n" % work)
app = subprocess.Popen(shlex.split(args.wrap) + [args.program], env=env)
try:
    # The start asks for a new project over the start-up picture: a key ends the picture,
    # Escape the prompt.
    while not visible(FRAME) or visible("Create Project"):
        prompt = visible("Create Project")
        if prompt:
            key(prompt[0], "Escape")
        time.sleep(0.3 if args.wrap else 0.1)
    frame = visible(FRAME)[0]
    time.sleep(1)
    pid = program_pid(app.pid)

    def sample(cycle):
        time.sleep(0.5)
        m = memory(pid)
        print(cycle, m["VmRSS"], m["Rss"], m["Pss"], m["Anonymous"], flush=True)

    sample(0)
    for cycle in range(1, args.cycles + 1):
        key(frame, "ctrl+o")
        dialog = wait(lambda: visible("Open"), "the Open window")[0]
        if args.cancel:
            key(dialog, "Escape")
            wait(lambda: not visible("Open"), "the Open window to close")
        else:
            xdo("windowactivate", "--sync", dialog, check=False)
            xdo("type", "--delay", "2", name)
            xdo("key", "Return")
            wait(lambda: not visible("Open") and not visible(FRAME), "the project window")
            key(frame, "alt+f")
            time.sleep(0.1)
            xdo("key", "c")
            wait(lambda: visible(FRAME), "the start screen")
        if cycle % args.every == 0:
            sample(cycle)
    if args.probe:
        # malloc_stats writes the bytes in use per arena to the program's stderr.
        trim = "((int(*)(unsigned long))malloc_trim)(0)"
        stats = "((void(*)())malloc_stats)()"
        gdb(stats, trim, "((int(*)())_ZN12QPixmapCache10cacheLimitEv)()", "((int(*)())_ZN12QPixmapCache9totalUsedEv)()")
        sample("trimmed")
        gdb("((void(*)())_ZN12QPixmapCache5clearEv)()", trim, stats)
        sample("cleared")
finally:
    frame = visible(FRAME)
    if args.kill:
        os.kill(pid, 9)
    elif frame:
        key(frame[0], "alt+F4")
    try:
        app.wait(timeout=60 if args.wrap else 10)
    except subprocess.TimeoutExpired:
        app.kill()
    shutil.rmtree(work, ignore_errors=True)
