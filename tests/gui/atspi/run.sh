#!/bin/bash
# The accessibility scenario in a private Xvfb session: run.sh VQSCRIBON SCREENSHOT_DIR
here=$(cd "$(dirname "$0")" && pwd)
for tool in Xvfb dbus-run-session openbox xdotool import; do
  command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/deps.sh" >&2; exit 1; }
done
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "missing python3-pyatspi: run scripts/deps.sh" >&2; exit 1; }
export PYTHONPATH="$here"
WM=openbox exec "$here/xvfb-session.sh" /usr/bin/python3 "$here/StartCreateConfigure.py" "$@"
