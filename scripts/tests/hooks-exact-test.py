#!/usr/bin/env python3
"""The member-by-member hook check over a small build tree: what it counts as
a fill of the very member (and what it does not), which units it reads, and
the known list. Exits 77 (skipped) when libclang is missing."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check-hooks-exact.py")
SKIP = 77

HEADERS = {
    "app/Hooks.h": """
#pragma once
#include <functional>
#include <string>
using Callback = std::function<void(int)>;
void run(int n = 0);
void log(const std::string& line);
struct Hooks {
    std::function<void()> assigned, assignedNull, designated, designatedEmpty, shared;
    std::function<void()> byReference, byAddress, swapped, movedFrom, onlyCalled, onlyByTests;
    std::function<void()> exchangedForNull, exchangedForOne, swappedForEmpty, stdSwappedForEmpty, forwarded;
    std::function<void()> fromAnEmptyOne, fromAFilledOne, fromAChain, fromAnEmptyLocal, fromAWrittenLocal;
    std::function<void()> emptyBody, onlyLogsMissing, onlyLogsMissingAndAnswers, logsItsLine;
    std::function<bool()> answersFalse;
    std::function<void()> defaultEmptyBody = [] {};
    Callback throughAlias;
    std::function<int()> defaulted = [] { return 1; };
    std::function<void()> defaultNull = nullptr;
    std::function<void()> devOnly;  // optional: the console command does nothing
    int notAHook = 0;
    struct Inner { std::function<void()> nested; };
};
class Keeper {
public:
    std::function<void()> open = [] { run(); };
private:
    struct Own { std::function<void()> hidden; };
    std::function<void()> m_state;
};
class Screen {
public:
    Screen() : built([] { run(); }), builtNull(nullptr) {}
    std::function<void()> built, builtNull;
    bool pandaDone() const { return true; }
private:
    std::function<void()> m_afterAMethod;
};
struct Positional { std::function<void()> first, second, third; };
struct Base { std::function<void()> fromBase; };
struct Derived : Base { std::function<void()> own; };
struct Returned { std::function<void()> one, two; };
""",
    "app/Other.h": """
#pragma once
#include <functional>
struct Other { std::function<void()> shared, neverFilled; };
""",
}

SOURCES = {
    "app/Fill.cpp": """
#include "app/Hooks.h"
#include "app/Other.h"
#include <utility>
void keep(std::function<void()>& slot);
template <class F> void pass(F&& hook) { (void)hook; }
void wire(Hooks& h, Other& o) {
    h.assigned = [] { run(); };
    h.assignedNull = nullptr;
    o.shared = [] { run(); };  // another set's member of the same name
    Hooks other{.designated = [] { run(); }, .designatedEmpty = {}};
    auto inner = Hooks::Inner{.nested = [] { run(); }};
    keep(h.byReference);
    auto* where = &h.byAddress;
    (void)where;
    std::function<void()> filled = [] { run(); };
    h.swapped.swap(filled);
    auto taken = std::move(h.movedFrom);
    if (h.onlyCalled) h.onlyCalled();
    h.throughAlias = [](int n) { run(n); };
    auto old = std::exchange(h.exchangedForNull, nullptr);
    auto older = std::exchange(h.exchangedForOne, [] { run(); });
    std::function<void()> nothing;
    h.swappedForEmpty.swap(nothing);
    std::function<void()> none = {};
    std::swap(h.stdSwappedForEmpty, none);
    pass(h.forwarded);
    h.fromAnEmptyOne = o.neverFilled;
    h.fromAFilledOne = o.shared;
    h.fromAChain = std::move(h.fromAFilledOne);
    std::function<void()> unset;
    h.fromAnEmptyLocal = unset;
    std::function<void()> later;
    later = [] { run(); };
    h.fromAWrittenLocal = later;
    h.emptyBody = [] {};
    h.onlyLogsMissing = [] { log("inbox: not in this build"); };
    h.onlyLogsMissingAndAnswers = [] { log("inbox: not available yet"); return; };
    h.logsItsLine = [] { log("ready"); };
    h.answersFalse = [] { return false; };
    Positional p{[] { run(); }, nullptr};
    Derived d{{[] { run(); }}, {}};
}
""",
    "app/More.cpp": """
#include "app/Hooks.h"
Returned make() { return {[] { run(); }, [] { run(); }}; }
""",
    "app/tests/HooksTest.cpp": """
#include "app/Hooks.h"
void t(Hooks& h) { h.onlyByTests = [] { run(); }; }
""",
}

EXPECTED = {
    "Hooks::assigned": "filled",
    "Hooks::assignedNull": "EMPTY",
    "Hooks::designated": "filled",
    "Hooks::designatedEmpty": "EMPTY",
    "Hooks::shared": "EMPTY",  # only Other::shared is filled, in a source that sees both
    "Other::shared": "filled",
    "Hooks::byReference": "filled",
    "Hooks::byAddress": "filled",
    "Hooks::swapped": "filled",
    "Hooks::exchangedForNull": "EMPTY",
    "Hooks::exchangedForOne": "filled",
    "Hooks::swappedForEmpty": "EMPTY",
    "Hooks::stdSwappedForEmpty": "EMPTY",
    "Hooks::forwarded": "EMPTY",  # a forwarding template's argument is only passed on
    "Hooks::fromAnEmptyOne": "EMPTY",
    "Other::neverFilled": "EMPTY",
    "Hooks::fromAFilledOne": "filled",
    "Hooks::fromAChain": "filled",
    "Hooks::fromAnEmptyLocal": "EMPTY",
    "Hooks::fromAWrittenLocal": "filled",
    "Hooks::emptyBody": "EMPTY",
    "Hooks::onlyLogsMissing": "EMPTY",
    "Hooks::onlyLogsMissingAndAnswers": "EMPTY",
    "Hooks::logsItsLine": "filled",
    "Hooks::answersFalse": "filled",
    "Hooks::defaultEmptyBody": "EMPTY",
    "Hooks::movedFrom": "EMPTY",
    "Hooks::onlyCalled": "EMPTY",
    "Hooks::onlyByTests": "EMPTY",
    "Hooks::throughAlias": "filled",
    "Hooks::defaulted": "filled",
    "Hooks::defaultNull": "EMPTY",
    "Hooks::devOnly": "optional: the console command does nothing",
    "Hooks.Inner::nested": "filled",
    "Keeper::open": "filled",
    "Screen::built": "filled",
    "Screen::builtNull": "EMPTY",
    "Positional::first": "filled",
    "Positional::second": "EMPTY",
    "Positional::third": "EMPTY",
    "Base::fromBase": "filled",
    "Derived::own": "EMPTY",
    "Returned::one": "filled",
    "Returned::two": "filled",
}


def clang_missing():
    out = subprocess.run([sys.executable, SCRIPT, HERE, HERE], capture_output=True, text=True)
    return out.returncode == SKIP


def make_tree(root, sources, broken=False):
    for rel, text in {**HEADERS, **sources}.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    build = os.path.join(root, "build")
    unity = os.path.join(build, "app", "CMakeFiles", "app.dir", "Unity", "unity_0_cxx.cxx")
    os.makedirs(os.path.dirname(unity))
    with open(unity, "w", encoding="utf-8") as f:
        f.write("".join(f'#include "{os.path.join(root, s)}"\n' for s in ("app/Fill.cpp", "app/More.cpp")))
    units = [unity, os.path.join(root, "app/tests/HooksTest.cpp")]
    if broken:
        units.append(os.path.join(root, "app/Broken.cpp"))
    entries = [{"directory": build, "file": u,
                "command": f"ccache /usr/bin/c++ -std=c++20 -I{root} -Werror -o u.o -c {u}"} for u in units]
    with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f)
    return build


def run(broken=False, listing=True):
    with tempfile.TemporaryDirectory() as root:
        sources = dict(SOURCES)
        if broken:
            sources["app/Broken.cpp"] = '#include "app/Hooks.h"\nvoid f(Hooks& h) { h.assigned = undeclared; }\n'
        build = make_tree(root, sources, broken)
        args = [sys.executable, SCRIPT, root, build, "--jobs", "2"] + (["--list"] if listing else [])
        out = subprocess.run(args, capture_output=True, text=True)
        return out.returncode, out.stdout


def states(listing):
    found = {}
    for line in listing.splitlines():
        parts = line.split("  ")
        if len(parts) >= 2 and ": " in parts[0]:
            found[parts[0].split(": ", 1)[1]] = parts[1].strip()
    return found


class ExactHookCheck(unittest.TestCase):
    def test_each_way_of_filling_the_member_itself(self):
        code, out = run()
        self.assertEqual(states(out), EXPECTED, out)
        self.assertIn("1 game units parsed of 2", out)

    def test_an_empty_hook_fails_and_the_known_list_only_shrinks(self):
        code, out = run(listing=False)
        self.assertEqual(code, 1, out)
        self.assertIn("Hooks::shared is filled by nothing in the game", out)
        empty = sorted(k for k, v in EXPECTED.items() if v == "EMPTY")
        known = "# waiting\n" + "".join(f"{k} its owner\n" for k in empty)
        code, out = run_with_list(known)
        self.assertEqual(code, 0, out)
        code, out = run_with_list(known + "Hooks::assigned the shell\nHooks::gone the past\n")
        self.assertEqual(code, 1, out)
        self.assertIn("Hooks::assigned (the shell) is filled or optional now: take it off the list", out)
        self.assertIn("Hooks::gone is no hook any more: take it off the list", out)

    def test_a_unit_that_does_not_parse_fails_the_check(self):
        code, out = run(broken=True, listing=False)
        self.assertEqual(code, 1, out)
        self.assertIn("Broken.cpp does not parse", out)


def run_with_list(known):
    with tempfile.TemporaryDirectory() as root:
        build = make_tree(root, SOURCES)
        os.makedirs(os.path.join(root, "cmake", "tests"))
        with open(os.path.join(root, "cmake", "tests", "unfilled-hooks.txt"), "w", encoding="utf-8") as f:
            f.write(known)
        out = subprocess.run([sys.executable, SCRIPT, root, build, "--jobs", "2"], capture_output=True, text=True)
        return out.returncode, out.stdout


if __name__ == "__main__":
    if clang_missing():
        print("hooks-exact-test: SKIPPED, libclang is missing (install python3-clang-14)")
        sys.exit(SKIP)
    unittest.main()
