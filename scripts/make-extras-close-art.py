#!/usr/bin/env python3
"""The close button of the "ui_extras" popups (the update demand and the
auto-mode information panels): a pink disc centred on its place with a white
cross, so a player sees what it does. Same style as the other close buttons.
The auto-mode panels are opaque, as the other popups' panels: nothing behind
them shows through their words.

Run from the repository root: python3 scripts/make-extras-close-art.py
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artparts import write_between  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PATH = os.path.join(ROOT, "data", "content", "ui_extras", "library.xml")
MARKER, END = "  <!-- close button -->", "  <!-- /close button -->"

CLOSE = ('  <sprite name="CloseButton"><child><shape><fill color="#ff5a7a"/><stroke width="2" color="#ffffff"/>'
         '<circle radius="18"/><endFill/><noStroke/></shape></child>'
         '<child name="glyph"><shape><stroke width="4" color="#ffffff"/><path><moveTo x="-7" y="-7"/><lineTo x="7" y="7"/>'
         '<moveTo x="7" y="-7"/><lineTo x="-7" y="7"/></path><noStroke/></shape></child></sprite>')

if __name__ == "__main__":
    src = open(PATH, encoding="utf-8").read()
    # The button drawn before it had its generator: it goes, the block takes its place.
    if MARKER not in src:
        src = re.sub(r'  <sprite name="CloseButton">.*?</sprite>\n', lambda _: MARKER + "\n" + END + "\n", src, count=1)
        open(PATH, "w", encoding="utf-8").write(src)
    write_between(PATH, MARKER, END, [CLOSE])
    src = open(PATH, encoding="utf-8").read()
    panels = re.sub(r'(<clip name="AutoMode[A-Za-z]*Panels">.*?</clip>)',
                    lambda m: m.group(1).replace('<fill color="#2a1552" alpha="0.97"/>', '<fill color="#2a1552"/>'), src)
    if panels != src:
        open(PATH, "w", encoding="utf-8").write(panels)
