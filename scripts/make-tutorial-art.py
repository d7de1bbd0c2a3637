#!/usr/bin/env python3
"""Writes the basic tutorial's placeholder art into data/content/tutorial/
library.xml, between its two marker comments: the welcome, buy-hint, pattern,
play, summary, bonus, offer and swipe steps and the skip confirmation, in the
library's purple-and-gold style. The rest of the file is left as it is."""
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "content", "tutorial", "library.xml")
BEGIN = "  <!-- basic tutorial: written by scripts/make-tutorial-art.py -->\n"
END = "  <!-- end of the basic tutorial -->\n"

PURPLE, GOLD, PINK, WHITE = "#2a1552", "#ffd24a", "#ff5a7a", "#ffffff"


def text(name, x, y, w, h, size=16, color=WHITE, bold=False, value=""):
    b = ' bold="true"' if bold else ""
    return (f'<child name="{name}" x="{x}" y="{y}"><text size="{size}" color="{color}"{b} align="center" '
            f'multiline="true" wordWrap="true" width="{w}" height="{h}" text="{value}"/></child>')


def button(name, caption, w=150, face=GOLD, ink=PURPLE):
    # The caption is one text class placed under the same name in every
    # state, so the one instance the screen translated stays through over
    # and down.
    label = f'{name}Caption'
    text = (f'  <text name="{label}" size="16" color="{ink}" bold="true" align="center" width="{w}" height="24" '
            f'text="{caption}"/>\n')
    frames = ""
    for state, alpha in (("normal", 1), ("over", 0.85), ("down", 0.7)):
        frames += (f'<frame label="{state}"><child><shape><fill color="{face}" alpha="{alpha}"/>'
                   f'<roundRect width="{w}" height="40" radius="20"/><endFill/></shape></child>'
                   f'<child name="caption" class="{label}" y="10"/></frame>')
    return text + f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{frames}</clip>\n'


def panel(x, y, w, h, name=None):
    # Opaque: a dialog's shade alone dims what lies behind it, and a bubble
    # over a room hides what lies under it (the web's board of called numbers).
    named = f' name="{name}"' if name else ""
    return (f'<child{named} x="{x}" y="{y}"><shape><fill color="{PURPLE}" alpha="1"/><stroke width="3" color="{GOLD}"/>'
            f'<roundRect width="{w}" height="{h}" radius="14"/><endFill/></shape></child>')


def hostess(x, y):
    # The guide: a round face with a gold rim.
    return (f'<child name="hostess" x="{x}" y="{y}"><shape><fill color="#f7c59f"/><stroke width="3" color="{GOLD}"/>'
            f'<circle x="40" y="40" radius="38"/><endFill/><fill color="{PURPLE}"/><circle x="27" y="34" radius="5"/>'
            f'<circle x="53" y="34" radius="5"/><endFill/><stroke width="3" color="{PINK}"/><path><moveTo x="24" y="52"/>'
            f'<lineTo x="40" y="60"/><lineTo x="56" y="52"/></path></shape></child>')


def arrow(name, x, y):
    return (f'<child name="{name}" x="{x}" y="{y}"><clip><frame><child><shape><fill color="{GOLD}"/><path>'
            f'<moveTo x="0" y="20"/><lineTo x="30" y="0"/><lineTo x="30" y="12"/><lineTo x="60" y="12"/>'
            f'<lineTo x="60" y="28"/><lineTo x="30" y="28"/><lineTo x="30" y="40"/><lineTo x="0" y="20"/></path>'
            f'<endFill/></shape></child></frame></clip></child>')


SHADE = '<child name="shade"><shape><fill color="#000000" alpha="0.55"/><rect width="1200" height="800"/><endFill/></shape></child>'


def dialog(name, x, y, w, h, children):
    # Drawn for the web page's stage; the game puts the panel ("panel") in the
    # middle of any other and stretches the shade over it.
    return f'  <sprite name="{name}">{SHADE}{panel(x, y, w, h, "panel")}{"".join(children)}</sprite>\n'


def bubble(name, x, y, w, h, children):
    # Over the room: no shade, so the cards below take the player's daubs.
    return f'  <sprite name="{name}">{panel(x, y, w, h)}{"".join(children)}</sprite>\n'


# The four winning patterns the demonstration lights on the card next, in its
# order, as (column, row) cells counted from 1; the free centre is always on.
PATTERNS = (((1, 3), (2, 3), (4, 3), (5, 3)),   # the middle row
            ((3, 1), (3, 2), (3, 4), (3, 5)),   # the middle column
            ((1, 5), (2, 4), (4, 2), (5, 1)),   # the rising diagonal
            ((1, 1), (1, 5), (5, 5), (5, 1)))   # the four corners


def pattern_cards(x, y):
    """Four small cards, one per winning pattern, side by side: a lit cell is
    named "lit" followed by its column and row, any other "cell" followed by
    them, the free centre "free"."""
    cell, gap, step = 7, 1, 58
    cards = []
    for k, lit in enumerate(PATTERNS, 1):
        cells = [f'<child>{"<shape>"}<fill color="{WHITE}" alpha="0.15"/><roundRect x="-3" y="-3" width="45" height="45" radius="5"/><endFill/></shape></child>']
        for c in range(1, 6):
            for r in range(1, 6):
                if (c, r) == (3, 3):
                    name, colour = "free", PINK
                elif (c, r) in lit:
                    name, colour = f"lit{c}{r}", GOLD
                else:
                    name, colour = f"cell{c}{r}", "#5b4a8f"
                cells.append(f'<child name="{name}" x="{(c - 1) * (cell + gap)}" y="{(r - 1) * (cell + gap)}"><shape>'
                             f'<fill color="{colour}"/><rect width="{cell}" height="{cell}"/><endFill/></shape></child>')
        cards.append(f'<child name="pattern{k}" x="{x + 3 + (k - 1) * step}" y="{y + 3}"><sprite>{"".join(cells)}</sprite></child>')
    return f'<child name="patterns"><sprite>{"".join(cards)}</sprite></child>'


def ticket_icon():
    one = (f'<frame><child><shape><fill color="{PINK}"/><stroke width="2" color="{WHITE}"/>'
           f'<roundRect width="70" height="44" radius="6"/><endFill/></shape></child>'
           f'<child y="10"><text size="18" color="{WHITE}" bold="true" align="center" width="70" height="24" text="+10"/></child></frame>')
    two = (f'<frame><child name="ani"><clip><frame><child><shape><fill color="{GOLD}"/><stroke width="2" color="{WHITE}"/>'
           f'<roundRect width="70" height="44" radius="6"/><endFill/></shape></child></frame></clip></child>'
           f'<child y="10"><text size="18" color="{PURPLE}" bold="true" align="center" width="70" height="24" text="+10"/></child></frame>')
    return f'<clip>{one}{two}</clip>'


def symbols():
    out = ""
    out += button("TutContinueButton", "IDS_TAVI_CONTINUE")
    out += button("TutSkipButton", "IDS_TUT_SKIP", w=110, face=PINK, ink=WHITE)
    out += button("TutYesButton", "IDS_TUT_YES", w=120)
    out += button("TutNoButton", "IDS_TUT_NO", w=120, face=PINK, ink=WHITE)
    out += button("TutFinishButton", "IDS_TUT_COLLECT", w=170)
    out += dialog("confirmation_screen", 180, 190, 400, 200, [
        text("text", 200, 215, 360, 70, 18, GOLD, True, "IDS_TUT_SKIP_SURE"),
        '<child name="yesBtn" class="TutYesButton" x="230" y="320"/>',
        '<child name="noBtn" class="TutNoButton" x="410" y="320"/>'])
    for name, line in (("tutorial_1", "IDS_TUT_WELCOME"), ("tutorial_1_old", "IDS_TUT_WELCOME")):
        out += dialog(name, 120, 110, 520, 330, [
            hostess(150, 140),
            text("text", 250, 140, 370, 150, 18, WHITE, True, line),
            '<child name="continueBtn" class="TutContinueButton" x="400" y="370"/>',
            '<child name="skipBtn" class="TutSkipButton" x="160" y="370"/>',
            arrow("firstStepArrow", 560, 370)])
    # The short flow's step, above the daily tickets popup; the popup's
    # ticket icon is moved into it where it stands.
    out += bubble("tutorial_2", 220, 20, 520, 110, [
        hostess(235, 35), text("text_1", 325, 35, 290, 80, 16, WHITE, True, "IDS_TUT_DAILY_RESUME"),
        '<child name="skipBtn" class="TutSkipButton" x="620" y="55"/>'])
    # Below the card options, clear of their buttons.
    out += bubble("tutorial_3", 380, 330, 320, 110, [
        hostess(390, 345), text("text", 475, 345, 215, 80, 15, WHITE, True, "IDS_TUT_BUY_CARDS")])
    out += bubble("tutorial_4", 430, 70, 320, 150, [
        hostess(440, 85), text("text", 525, 82, 215, 100, 14, WHITE, True, "IDS_TUT_PATTERNS_1"),
        # The page that names the winning patterns shows them, under its line.
        pattern_cards(522, 126),
        '<child name="skipBtn" class="TutSkipButton" x="630" y="175"/>'])
    for name, skip in (("tutorial_5", "skipTutBtn"), ("tutorial_5_old", "skipBtn")):
        out += bubble(name, 430, 70, 320, 150, [
            f'<child name="textBg" x="520" y="80"><shape><fill color="#3b1f6e"/><roundRect width="225" height="95" radius="8"/><endFill/></shape></child>',
            hostess(440, 85), text("text", 525, 82, 215, 100, 14, WHITE, True, "IDS_TUT_PLAY_1"),
            arrow("arrowTutIzq", 360, 160),
            f'<child name="{skip}" class="TutSkipButton" x="630" y="175"/>'])
    # The tablets' play step: their card stands in the middle of the room,
    # under the phones' bubble, so theirs lies below the card, and its arrow
    # between the card and the winners board points at the guide's row.
    for name in ("tutorial_5_ipadSd", "tutorial_5Retina"):
        out += bubble(name, 330, 478, 320, 150, [
            f'<child name="textBg" x="420" y="488"><shape><fill color="#3b1f6e"/><roundRect width="225" height="95" radius="8"/><endFill/></shape></child>',
            hostess(340, 493), text("text", 425, 490, 215, 100, 14, WHITE, True, "IDS_TUT_PLAY_1"),
            arrow("arrowTutIzq", 632, 300),
            '<child name="skipTutBtn" class="TutSkipButton" x="530" y="583"/>'])
    out += bubble("tutorial_6", 430, 70, 320, 150, [
        hostess(440, 85), text("text", 525, 85, 215, 90, 15, WHITE, True, "IDS_TUT_RESUME_1"),
        '<child name="skipBtn" class="TutSkipButton" x="630" y="175"/>'])
    out += dialog("tutorial_11", 120, 110, 520, 330, [
        hostess(150, 140),
        text("text", 250, 140, 370, 120, 18, WHITE, True, "IDS_TUT_BONUS_1"),
        f'<child name="tickets" x="395" y="270"><sprite><child name="ticketIcon">{ticket_icon()}</child></sprite></child>',
        '<child name="continueBtn" class="TutContinueButton" x="400" y="370"/>',
        '<child name="finishBtn" class="TutFinishButton" x="380" y="370"/>',
        '<child name="finishBtn_old" class="TutFinishButton" x="380" y="370"/>',
        '<child name="skipBtn" class="TutSkipButton" x="160" y="370"/>'])
    out += bubble("tutorial_12", 430, 330, 320, 110, [
        f'<child name="bubble1"><shape><fill color="{PURPLE}"/><rect x="430" y="330" width="1" height="1"/><endFill/></shape></child>',
        f'<child name="bubble2"><shape><fill color="{PURPLE}"/><rect x="430" y="330" width="1" height="1"/><endFill/></shape></child>',
        hostess(440, 345), text("text", 525, 340, 215, 40, 14, WHITE, True, "IDS_TUT_OFFER_POWERUPS"),
        # The pre-swipe hint's line, which it sets itself.
        text("text2", 525, 380, 215, 50, 14, GOLD, True, ""),
        arrow("arrow", 360, 380)])
    # The phone's swipe step, in the strip under the cards: the cards' BINGO
    # buttons stay in sight while the guide speaks.
    out += bubble("tutorial_15", 430, 494, 320, 140, [
        hostess(440, 504), text("text", 525, 500, 215, 90, 14, WHITE, True, "IDS_TUT_SWIPE_1"),
        '<child name="skipBtn" class="TutSkipButton" x="630" y="590"/>'])
    return out


def main():
    with open(OUT, encoding="utf-8") as f:
        library = f.read()
    block = BEGIN + symbols() + END
    if BEGIN in library:
        library = re.sub(re.escape(BEGIN) + ".*?" + re.escape(END), lambda m: block, library, flags=re.S)
    else:
        library = library.replace("</library>", block + "</library>")
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(library)


if __name__ == "__main__":
    main()
