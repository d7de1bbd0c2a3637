#!/usr/bin/env python3
"""The source checks over small trees: the hook check (what it counts as
filled, as optional and as empty) and the stand-in check (what it counts)."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-hooks.py")
STAND_INS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "check-stand-ins.py")

TREE = {
    "app/Hooks.h": """
#pragma once
#include <functional>
struct Hooks {
    std::function<void()> assigned, designated;
    std::function<void()> seenByNoFiller;
    std::function<void()> devOnly;  // optional: the console command does nothing
    std::function<void()> afterAnOptional;
    // optional: no sound without it
    std::function<void()> sound;
    std::function<int()> defaulted = [] { return 1; };
    std::function<void()> onlyNull = nullptr;
    std::function<void()> onlyByTests;
    int notAHook = 0;
    void call(std::function<void()> perCallParameter);
    struct Inner { std::function<void()> nested; };
private:
    std::function<void()> m_state;
};
class Screen {
    std::function<void()> privateByDefault;
public:
    std::function<void()> opened;
    std::function<void()> selfFilled;
    Screen() : selfFilled([] {}) {}
};
struct Positional { std::function<void()> fn; };
struct Returned { std::function<void()> first, second; };
struct Base { std::function<void()> baseHook; };
struct Derived final : public Base { int n; };
class Entry final : public Base {
public:
    Entry(std::function<void()> open, int* rounds = nullptr) : m_rounds(rounds), m_open(std::move(open)) {}
    void run() { if (m_open) m_open(); }
private:
    int* m_rounds;
    std::function<void()> m_open;  // the class's own state, read by run()
};
""",
    "app/Fill.cpp": """
#include "app/Hooks.h"
void wire(Hooks& h) {
    h.assigned = [] {};
    Hooks other{.designated = [] {}};
    auto inner = Hooks::Inner{.nested = [] {}};
    Positional p{[] {}};
}
Returned standard() {
    return {[] {}, [] {}};
    if (h.opened == nullptr) {}  // a comparison fills nothing: .opened = "in a string" neither
}
""",
    "app/Other.h": "#pragma once\n#include <functional>\nstruct Other { std::function<void()> seenByNoFiller; };\n",
    "app/OtherFill.cpp": '#include "app/Other.h"\nvoid f(Other& o) { o.seenByNoFiller = [] {}; }\n',
    "app/tests/HooksTest.cpp": '#include "app/Hooks.h"\nvoid t(Hooks& h) { h.onlyByTests = [] {}; }\n',
}


def run(files, script=SCRIPT):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in files.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        out = subprocess.run([sys.executable, script, root], capture_output=True, text=True)
        listing = subprocess.run([sys.executable, script, root, "--list"], capture_output=True, text=True)
        return out.returncode, out.stdout, listing.stdout


def states(listing):
    found = {}
    for line in listing.splitlines():
        _, key, state = line.split(" ", 2)
        found[key] = state.strip()
    return found


class CheckHooks(unittest.TestCase):
    def test_each_way_of_filling_a_hook_and_each_kind_of_member(self):
        code, out, listing = run(TREE)
        self.assertEqual(code, 1, out)
        expected = {
            "Hooks::assigned": "filled",
            "Hooks::designated": "filled",
            "Hooks::seenByNoFiller": "EMPTY",  # the only fill is of a set that does not see this one
            "Hooks::devOnly": "optional: the console command does nothing",
            "Hooks::sound": "optional: no sound without it",
            "Hooks::afterAnOptional": "EMPTY",  # the line above ends with another member's mark
            "Hooks::defaulted": "filled",
            "Hooks::onlyNull": "EMPTY",
            "Hooks::onlyByTests": "EMPTY",
            "Hooks.Inner::nested": "filled",
            "Screen::opened": "EMPTY",
            "Screen::selfFilled": "filled",
            "Positional::fn": "filled",
            "Returned::first": "filled",
            "Returned::second": "filled",
            "Base::baseHook": "EMPTY",  # a class that derives from it builds nothing
            "Other::seenByNoFiller": "filled",
        }
        self.assertEqual(states(listing), expected)
        for key in ("Hooks::afterAnOptional", "Hooks::seenByNoFiller", "Hooks::onlyNull", "Hooks::onlyByTests", "Screen::opened"):
            self.assertIn(key + " is filled by nothing in the game", out)

    def test_the_known_list_holds_the_empty_ones_and_only_shrinks(self):
        listed = dict(TREE)
        listed["cmake/tests/unfilled-hooks.txt"] = (
            "# waiting\nHooks::seenByNoFiller the lobby\nHooks::onlyNull the room\n"
            "Hooks::onlyByTests the store\nHooks::afterAnOptional the sound\nScreen::opened the screens\nBase::baseHook the base\n"
            "app::Hooks::assigned the member-by-member check's\n")
        code, out, _ = run(listed)
        self.assertEqual(code, 0, out)
        listed["cmake/tests/unfilled-hooks.txt"] += "Hooks::assigned the shell\nHooks::gone the past\n"
        code, out, _ = run(listed)
        self.assertEqual(code, 1, out)
        self.assertIn("Hooks::assigned (the shell) is filled or optional now: take it off the list", out)
        self.assertIn("Hooks::gone is no hook any more: take it off the list", out)


class CheckStandIns(unittest.TestCase):
    SOURCE = {
        "app/Shell.cpp": """
// Nothing here is "not in this build": a comment says so and counts for nothing.
void a() { fw::Dev::standIn("inbox"); }
void b() { log("tournament: no tournament in this build"); }
void c() { log("ready"); }
""",
        "app/tests/ShellTest.cpp": 'void t() { fw::Dev::standIn("in a test"); }\n',
    }

    def test_the_list_holds_each_files_count_and_only_shrinks(self):
        code, out, listing = run(self.SOURCE, STAND_INS)
        self.assertEqual(listing.split(), ["app/Shell.cpp", "2"])
        self.assertEqual(code, 1)
        self.assertIn("app/Shell.cpp: 2 stand-ins, 0 listed", out)
        listed = dict(self.SOURCE)
        listed["cmake/tests/stand-in-lines.txt"] = "app/Shell.cpp 2  the inbox and the tournament\n"
        self.assertEqual(run(listed, STAND_INS)[0], 0)
        listed["cmake/tests/stand-in-lines.txt"] = "app/Shell.cpp 3  the inbox and the tournament\n"
        code, out, _ = run(listed, STAND_INS)
        self.assertEqual(code, 1)
        self.assertIn("app/Shell.cpp has 2 stand-ins now, not 3: take the count down", out)


if __name__ == "__main__":
    unittest.main()
