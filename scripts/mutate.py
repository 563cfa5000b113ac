#!/usr/bin/env python3
"""Mutated project files and tag maps through the staged vqscribon-cli, from outside.

  scripts/mutate.py [--cli PATH] [--jobs N] [--scale F] [--timeout S] [--findings FILE]
                    [--keep DIR] [--kinds K,K...]

Every example project (examples/*.vqx) and tag map (examples/*.map) is mutated in a fixed,
seeded way (the same inputs on every run), and each mutated input goes through show,
check, report --pdf, addresses, write (to the built-in simulator, with a store of its own)
and resave -o, each under a time limit; a write that exits 0 is followed by a verify of the
same project against the same store. A mutated tag map is tried with the project that
names it. Counted per mutation kind: inputs, runs, crashes (ended by a signal), hangs (time
limit), message-less failures (exit code not 0 with nothing on stderr or stdout) and wrong successes
(write exit 0, then verify not 0). Prints the table as Markdown; every hang, crash,
message-less failure and wrong success is listed in FINDINGS (kind, input, command) and
its input kept in DIR, so it replays by hand.

Only the Python 3 standard library is used.
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

KINDS = ["byte-flip", "truncate", "line-dup", "line-del", "numbers", "long-line", "crlf", "non-ascii",
         "empty"]

# Values for a numeric line: past 8, 16 and 32 bits, negative, and not numbers at all.
ODD_NUMBERS = [b"-1", b"-2", b"256", b"257", b"65535", b"65536", b"-32769", b"2147483647",
               b"2147483648", b"-2147483649", b"4294967296", b"99999999999999999999999",
               b"-99999999999999999999999", b"1e9", b"0x10", b"+7", b" 5", b"5 ", b"--1", b"3.5"]


def lines_of(data):
    return data.splitlines(keepends=True)


def body_and_end(line):
    """A line without its line end, and the line end."""
    body = line.rstrip(b"\r\n")
    return body, line[len(body):]


def is_number(body):
    return body.strip().lstrip(b"-+").isdigit()


def rng_for(*parts):
    # A stable seed from the input's name: the same inputs on every run and machine.
    return random.Random(zlib.crc32("/".join(str(p) for p in parts).encode()))


def mutate(kind, data, count, name):
    """count mutated forms of data for one kind, as (label, bytes)."""
    lines = lines_of(data)
    out = []
    if kind == "empty":
        return [("empty", b"")]
    if kind == "truncate":
        # Cut after every few lines, and once in the middle of a line.
        step = max(1, len(lines) // count) if count else 1
        for n in range(step, len(lines), step):
            out.append((f"lines{n}", b"".join(lines[:n])))
            body, _ = body_and_end(lines[n])
            out.append((f"lines{n}-mid", b"".join(lines[:n]) + body[:len(body) // 2]))
        return out[:2 * count]
    for i in range(count):
        r = rng_for(name, kind, i)
        if kind == "byte-flip":
            mutated = bytearray(data)
            for _ in range(r.choice([1, 1, 2, 4, 8])):
                at = r.randrange(len(mutated))
                mutated[at] ^= 1 << r.randrange(8) if r.random() < 0.5 else r.randrange(1, 256)
            out.append((f"flip{i}", bytes(mutated)))
        elif kind in ("line-dup", "line-del"):
            at = r.randrange(len(lines))
            n = r.choice([1, 1, 1, 2, 5])
            if kind == "line-dup":
                mutated = lines[:at + n] + lines[at:at + n] + lines[at + n:]
            else:
                mutated = lines[:at] + lines[at + n:]
            out.append((f"{kind[5:]}{at}x{n}", b"".join(mutated)))
        elif kind == "numbers":
            numeric = [k for k, line in enumerate(lines) if is_number(body_and_end(line)[0])]
            if not numeric:
                continue
            mutated = list(lines)
            for _ in range(r.choice([1, 1, 3])):
                at = r.choice(numeric)
                _, end = body_and_end(mutated[at])
                mutated[at] = r.choice(ODD_NUMBERS) + end
            out.append((f"numbers{i}", b"".join(mutated)))
        elif kind == "long-line":
            at = r.randrange(len(lines))
            body, end = body_and_end(lines[at])
            length = r.choice([300, 5000, 100000, 2000000])
            fill = r.choice([b"A", b"9", b"\xff", b"x,"])
            mutated = list(lines)
            mutated[at] = (body + fill * length)[:length] + end
            out.append((f"long{at}-{length}", b"".join(mutated)))
        elif kind == "non-ascii":
            texts = [k for k, line in enumerate(lines) if not is_number(body_and_end(line)[0])]
            mutated = list(lines)
            for _ in range(r.choice([1, 2, 4])):
                at = r.choice(texts)
                body, end = body_and_end(mutated[at])
                insert = r.choice([b"\xa3", b"\x80", b"\xad", b"\xfc\xfd\xfe", b"\xc3\xa9", b"\xe2\x82\xac",
                                   b"\x00", b"\x1b[2J", b"\x7f", bytes([r.randrange(128, 256)])])
                pos = r.randrange(len(body) + 1)
                mutated[at] = body[:pos] + insert + body[pos:] + end
            out.append((f"text{i}", b"".join(mutated)))
        elif kind == "crlf":
            forms = [("lf", lambda b: b.replace(b"\r\n", b"\n")),
                     ("cr", lambda b: b.replace(b"\r\n", b"\r")),
                     ("crcrlf", lambda b: b.replace(b"\r\n", b"\r\r\n")),
                     ("lfcr", lambda b: b.replace(b"\r\n", b"\n\r")),
                     ("no-last-end", lambda b: b.rstrip(b"\r\n")),
                     ("mixed", lambda b: b"".join(
                         body_and_end(line)[0] + (b"\n" if k % 2 else b"\r\n") for k, line in enumerate(lines_of(b))))]
            if i >= len(forms):
                break
            label, form = forms[i]
            out.append((label, form(data)))
    return out


# The counts per kind for a project and for a tag map, at scale 1.
PROJECT_COUNTS = {"byte-flip": 40, "truncate": 20, "line-dup": 30, "line-del": 30, "numbers": 40,
                  "long-line": 12, "crlf": 6, "non-ascii": 30, "empty": 1}
MAP_COUNTS = {"byte-flip": 60, "truncate": 6, "line-dup": 20, "line-del": 20, "numbers": 30,
              "long-line": 12, "crlf": 6, "non-ascii": 30, "empty": 1}


def tag_map_users(examples):
    """For each tag map, the example project that names it."""
    users = {}
    for project in sorted(examples.glob("*.vqx")):
        for line in lines_of(project.read_bytes()):
            name = body_and_end(line)[0].decode("latin-1")
            if name.endswith(".map") and (examples / name).exists():
                users[examples / name] = project
    return users


def make_inputs(examples, scale, kinds):
    """Every input as a dict: kind, what it is (project or map), label, the bytes, the
    project it runs with, the files that go beside it."""
    inputs = []
    users = tag_map_users(examples)
    maps_beside = {project: tag_map for tag_map, project in users.items()}
    for source in sorted(examples.glob("*.vqx")) + sorted(users):
        is_map = source.suffix == ".map"
        counts = MAP_COUNTS if is_map else PROJECT_COUNTS
        data = source.read_bytes()
        for kind in kinds:
            count = max(1, round(counts[kind] * scale)) if kind not in ("empty", "crlf") else counts[kind]
            for n, (label, mutated) in enumerate(mutate(kind, data, count, source.name)):
                label = f"{kind}{n}-{label}"
                if is_map:
                    project = users[source]
                    inputs.append({"kind": kind, "name": f"{source.name}.{label}", "project": project.name,
                                   "project_bytes": project.read_bytes(), "map": source.name,
                                   "map_bytes": mutated})
                else:
                    beside = maps_beside.get(source)
                    inputs.append({"kind": kind, "name": f"{source.name}.{label}", "project": source.name,
                                   "project_bytes": mutated, "map": beside.name if beside else None,
                                   "map_bytes": beside.read_bytes() if beside else None})
    return inputs


def run(cli, args, env, timeout):
    """(outcome, exit code, stderr, stdout) of one command: outcome is ok, failed, crash or
    hang."""
    try:
        process = subprocess.Popen([cli] + args, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, env=env, start_new_session=True)
    except OSError as error:
        return "failed", 127, str(error).encode(), b""
    try:
        out, err = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        return "hang", None, b"", b""
    code = process.returncode
    if code < 0:
        return "crash", code, err, out
    return ("ok" if code == 0 else "failed"), code, err, out


def try_input(item, cli, timeout, base):
    """Runs every command on one input; gives its counts and findings."""
    result = {"runs": 0, "crashes": 0, "hangs": 0, "silent": 0, "wrong": 0, "findings": []}
    with tempfile.TemporaryDirectory(dir=base) as folder:
        folder = Path(folder)
        project = folder / item["project"]
        project.write_bytes(item["project_bytes"])
        if item["map"]:
            (folder / item["map"]).write_bytes(item["map_bytes"])
        env = dict(os.environ, VQ_MACHINE_SETTINGS=str(folder / "machine.ini"),
                   VQ_USER_SETTINGS=str(folder / "user.ini"), VQ_SIM_STORE=str(folder / "sim.store"))
        store = ["--port", "sim", "--sim-store", str(folder / "sim.store")]
        tag_map = ["--tag-map", str(folder / item["map"])] if item["map"] else []
        commands = [
            ("show", ["--quiet"] + tag_map + ["show", str(project)]),
            ("check", ["--quiet"] + tag_map + ["check", str(project)]),
            ("report", ["--quiet", "report", str(project), "--pdf", str(folder / "report.pdf")]),
            ("addresses", ["--quiet", "addresses", str(project)]),
            ("write", ["--quiet", "--yes"] + store + tag_map + ["write", str(project)]),
            ("resave", ["--quiet", "resave", str(project), "-o", str(folder / "resaved.vqx")]),
        ]

        def note(what, name, args, code, err):
            result["findings"].append({"what": what, "command": name, "args": args, "code": code,
                                       "stderr": err.decode("utf-8", "replace").strip()[:300]})

        for name, args in commands:
            outcome, code, err, out = run(cli, args, env, timeout)
            result["runs"] += 1
            if outcome == "crash":
                result["crashes"] += 1
                note("crash", name, args, code, err)
            elif outcome == "hang":
                result["hangs"] += 1
                note("hang", name, args, code, err)
            # check tells its findings on stdout, as results; a failure says nothing only
            # when both streams are empty.
            elif outcome == "failed" and not err.strip() and not out.strip():
                result["silent"] += 1
                note("message-less failure", name, args, code, err)
            if name == "write" and outcome == "ok":
                verify = ["--quiet"] + store + tag_map + ["verify", str(project)]
                v_outcome, v_code, v_err, v_out = run(cli, verify, env, timeout)
                result["runs"] += 1
                if v_outcome != "ok":
                    result["wrong"] += 1
                    # What verify found different is on its standard output.
                    note(f"wrong success (verify: {v_outcome}, exit {v_code})", "write", args, v_code,
                         v_out + v_err)
        # The command lines name the input's own temporary folder, which is gone afterwards.
        for finding in result["findings"]:
            finding["args"] = [a.replace(str(folder), "INPUT") for a in finding["args"]]
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cli", default=str(ROOT / "build" / "stage" / "bin" / "vqscribon-cli"))
    parser.add_argument("--examples", default=str(ROOT / "examples"))
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--scale", type=float, default=1.0, help="more or fewer inputs of each kind")
    parser.add_argument("--timeout", type=float, default=10.0, help="seconds a command may take")
    parser.add_argument("--kinds", default=",".join(KINDS))
    parser.add_argument("--findings", default="mutation-findings.txt")
    parser.add_argument("--keep", default="mutation-findings", help="folder the inputs of findings are kept in")
    options = parser.parse_args()

    kinds = [k for k in options.kinds.split(",") if k]
    unknown = [k for k in kinds if k not in KINDS]
    if unknown:
        parser.error("unknown kind: " + ", ".join(unknown))
    if not os.access(options.cli, os.X_OK):
        parser.error(f"{options.cli}: not an executable (build the tree first)")
    inputs = make_inputs(Path(options.examples), options.scale, kinds)

    totals = {k: {"inputs": 0, "runs": 0, "crashes": 0, "hangs": 0, "silent": 0, "wrong": 0} for k in kinds}
    findings = []
    start = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="vq-mutate-") as base, \
            concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        futures = {pool.submit(try_input, item, options.cli, options.timeout, base): item for item in inputs}
        done = 0
        for future in concurrent.futures.as_completed(futures):
            item = futures[future]
            result = future.result()
            row = totals[item["kind"]]
            row["inputs"] += 1
            for key in ("runs", "crashes", "hangs", "silent", "wrong"):
                row[key] += result[key]
            for finding in result["findings"]:
                findings.append((item, finding))
            done += 1
            if done % 200 == 0:
                print(f"{done}/{len(inputs)} inputs, {time.monotonic() - start:.0f} s", file=sys.stderr)
    elapsed = time.monotonic() - start

    keep = Path(options.keep)
    if findings:
        keep.mkdir(parents=True, exist_ok=True)
    with open(options.findings, "w", encoding="utf-8") as out:
        out.write(f"# {len(findings)} findings of scripts/mutate.py ({len(inputs)} inputs, {options.cli});\n"
                  f"# INPUT is the folder in {keep} named after the input.\n")
        for item, finding in sorted(findings, key=lambda f: (f[1]["what"], f[0]["kind"], f[0]["name"])):
            folder = keep / item["name"]
            folder.mkdir(parents=True, exist_ok=True)
            (folder / item["project"]).write_bytes(item["project_bytes"])
            if item["map"]:
                (folder / item["map"]).write_bytes(item["map_bytes"])
            out.write(f"{finding['what']}\t{item['kind']}\t{item['name']}\t{finding['command']}\t"
                      f"vqscribon-cli {' '.join(finding['args']).replace('INPUT', str(folder))}")
            if finding["stderr"]:
                out.write("\t" + finding["stderr"].replace("\n", " | "))
            out.write("\n")

    print("| kind | inputs | runs | crashes | hangs | message-less failures | wrong successes |")
    print("|---|---:|---:|---:|---:|---:|---:|")
    total = {k: 0 for k in ("inputs", "runs", "crashes", "hangs", "silent", "wrong")}
    for kind in kinds:
        row = totals[kind]
        for key in total:
            total[key] += row[key]
        print(f"| {kind} | {row['inputs']} | {row['runs']} | {row['crashes']} | {row['hangs']} | "
              f"{row['silent']} | {row['wrong']} |")
    print(f"| all | {total['inputs']} | {total['runs']} | {total['crashes']} | {total['hangs']} | "
          f"{total['silent']} | {total['wrong']} |")
    print(f"{len(inputs)} inputs, {total['runs']} runs, {options.jobs} at a time: {elapsed:.0f} s; "
          f"findings in {options.findings}", file=sys.stderr)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
