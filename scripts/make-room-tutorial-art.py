#!/usr/bin/env python3
"""Writes the special rooms' tutorial art into data/content/tutorial/
library.xml, between its own two marker comments: the panda, pattern and
puppies rounds' bubbles (one sprite each, whose children the frames show in
turn), in the basic tutorial's purple-and-gold style, whose helpers it
shares, the first-visit hints of the mega card, the tournament and the
slot machine, and the collections tutorial's hints. The rest of the file is left as it is."""
import importlib.util
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("tutorial_art", os.path.join(HERE, "make-tutorial-art.py"))
art = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(art)

BEGIN = "  <!-- room tutorials: written by scripts/make-room-tutorial-art.py -->\n"
END = "  <!-- end of the room tutorials -->\n"


def glow(name, x, y, w, h):
    # Moved over the cards, it must let the player's clicks through.
    return (f'<child name="{name}" x="{x}" y="{y}"><sprite mouseEnabled="false" mouseChildren="false"><child><shape>'
            f'<fill color="{art.GOLD}" alpha="0.35"/><stroke width="3" color="{art.GOLD}"/>'
            f'<roundRect width="{w}" height="{h}" radius="10"/><endFill/></shape></child></sprite></child>')


def holder(name, x, y):
    return (f'<child name="{name}" x="{x}" y="{y}"><sprite><child><shape><fill color="#3b1f6e"/>'
            f'<stroke width="2" color="{art.GOLD}"/><roundRect width="64" height="64" radius="8"/><endFill/></shape></child></sprite></child>')


def round_bubble(name, skip, extra):
    return art.bubble(name, 430, 70, 320, 170, [
        art.hostess(440, 85), art.text("text", 525, 82, 215, 100, 14, art.WHITE, True, ""),
        '<child name="btnContinue" class="TutContinueButton" x="590" y="190"/>',
        f'<child name="{skip}" class="TutSkipButton" x="450" y="190"/>',
        art.arrow("arrow", 360, 160)] + extra)


def symbols():
    out = ""
    out += round_bubble("tutorial_23", "ButtonSkip", [
        glow("glowBlocks", 340, 250, 90, 90), glow("glowPandas", 340, 250, 240, 60), glow("glowColumn", 340, 250, 60, 240),
        holder("holderPanda1", 440, 245), holder("holderPanda2", 520, 245), holder("holderPanda3", 600, 245)])
    for name in ("tutorial_19", "tutorial_19_ipadSd", "tutorial_22"):
        out += round_bubble(name, "skipBtn", [])
    # The first-visit hints of the mega card, the tournament and the slot machine.
    out += art.bubble("tutorial_14", 430, 70, 320, 150, [
        art.hostess(440, 85), art.text("text", 525, 82, 215, 90, 14, art.WHITE, True, ""),
        '<child name="skipBtn" class="TutSkipButton" x="450" y="175"/>',
        '<child name="closeBtn" class="TutContinueButton" x="590" y="175"/>'])
    out += art.bubble("tutorial_13", 430, 70, 320, 120, [
        art.hostess(440, 85), art.text("text", 525, 82, 215, 90, 14, art.WHITE, True, "")])
    # Short enough to stand on the machine's top, over its title and above
    # its reels (the game sets it there), clear of the close and spin buttons.
    out += art.bubble("tutorial_18", 20, 150, 320, 136, [
        art.hostess(30, 160), art.text("text", 115, 158, 215, 80, 14, art.WHITE, True, ""),
        '<child name="btnContinue" class="TutContinueButton" x="180" y="242"/>'])
    # The collections tutorial's hints over the profile, the item popup and
    # the collection-complete popup: bubbles at the stage's edge, clear of
    # the popups' own buttons.
    # Over the empty lower right of the profile's collection page.
    out += art.bubble("tutorial_7", 380, 300, 330, 150, [
        art.hostess(390, 315), art.text("text", 475, 312, 225, 90, 14, art.WHITE, True, ""),
        '<child name="skipBtn" class="TutSkipButton" x="400" y="405"/>',
        '<child name="continueBtn" class="TutContinueButton" x="550" y="405"/>'])
    out += art.bubble("tutorial_9", 10, 10, 300, 140, [
        art.hostess(20, 25), art.text("text", 105, 22, 195, 80, 14, art.WHITE, True, "IDS_TUT_ITEM_POPUP"),
        '<child name="skipBtn" class="TutSkipButton" x="190" y="100"/>'])
    out += art.bubble("tutorial_10", 10, 10, 300, 140, [
        art.hostess(20, 25), art.text("text", 105, 22, 195, 80, 14, art.WHITE, True, "IDS_TUT_COLLECTION_COMPLETE"),
        '<child name="skipBtn" class="TutSkipButton" x="190" y="100"/>'])
    return out


def main():
    with open(art.OUT, encoding="utf-8") as f:
        library = f.read()
    block = BEGIN + symbols() + END
    if BEGIN in library:
        library = re.sub(re.escape(BEGIN) + ".*?" + re.escape(END), lambda m: block, library, flags=re.S)
    else:
        library = library.replace("</library>", block + "</library>")
    with open(art.OUT, "w", encoding="utf-8") as f:
        f.write(library)


if __name__ == "__main__":
    main()
