#!/usr/bin/env python3
"""No game source stands in for a part it lacks without the list knowing.

A stand-in is a line of a game source (tests excluded) that reaches
`Dev::standIn(` or logs a text saying a part is "not in this build", "in this
build" or "not available yet". Each file that still has some is on
cmake/tests/stand-in-lines.txt with its count ("path count  what it waits
for"). The check fails on a file with more stand-ins than listed or on no list,
and on a listed file that has fewer now: wiring a part takes its count down.

Usage: check-stand-ins.py <source root> [--list]
"""
import os
import re
import sys

GAME_DIRS = ["app", "apps", "bonus", "content", "crm", "economy", "lobby", "platform", "profile", "rooms", "round",
             "service", "social", "standins", "store", "tracking", "tutorial"]
KNOWN_LIST = os.path.join("cmake", "tests", "stand-in-lines.txt")
STAND_IN = re.compile(r'Dev::standIn\(|"[^"\n]*(?:not in this build|in this build|not available yet)[^"\n]*"')


def counts(root):
    found = {}
    for d in GAME_DIRS:
        for base, subdirs, files in os.walk(os.path.join(root, d)):
            subdirs[:] = sorted(s for s in subdirs if s not in ("tests", "testing"))
            for f in sorted(files):
                if not f.endswith((".h", ".hpp", ".cpp", ".cc", ".inl")):
                    continue
                path = os.path.join(base, f)
                text = open(path, encoding="utf-8").read()
                # Comments may say what a part lacks; only code stands in.
                code = re.sub(r"//[^\n]*", "", re.sub(r"/\*.*?\*/", "", text, flags=re.S))
                n = len(STAND_IN.findall(code))
                if n:
                    found[os.path.relpath(path, root)] = n
    return found


def read_known(root):
    known = {}
    path = os.path.join(root, KNOWN_LIST)
    if not os.path.exists(path):
        return known
    for ln, text in enumerate(open(path, encoding="utf-8"), 1):
        text = text.strip()
        if not text or text.startswith("#"):
            continue
        parts = text.split(None, 2)
        known[parts[0]] = (int(parts[1]), ln)
    return known


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = os.path.abspath(argv[1])
    found = counts(root)
    if "--list" in argv:
        for path, n in sorted(found.items()):
            print(f"{path} {n}")
        return 0
    known = read_known(root)
    failures = 0
    for path, n in sorted(found.items()):
        listed = known.get(path, (0, 0))[0]
        if n > listed:
            print(f"{path}: {n} stand-ins, {listed} listed: wire the part, or list what it waits for")
            failures += 1
    for path, (listed, ln) in sorted(known.items()):
        if found.get(path, 0) < listed:
            print(f"{KNOWN_LIST}:{ln}: {path} has {found.get(path, 0)} stand-ins now, not {listed}: take the count down")
            failures += 1
    print(f"{sum(found.values())} stand-ins in {len(found)} files")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
