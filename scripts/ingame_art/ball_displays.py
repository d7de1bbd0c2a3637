"""The called-ball displays and the overlays of the room: one ball in the
five column colours ("bingoBall", frames "big" and "small"), the strip of
the last balls ("lineBalls" with its slots "bol_1".."bol_6" in "contain"),
the board of the 75 numbers ("resume"), the round-over banner, the mega card
alert and the blackout rooms' message."""

# B, I, N, G, O.
COLUMN_COLOURS = ["#2f7df0", "#e8403c", "#f0a81c", "#2fb35a", "#9b4fe0"]
BALL = 40
SLOTS = 6
SLOT_STEP = 46
CELL = 16
CELL_STEP = 18
STRIP_X, STRIP_Y = 12, 12
BOARD_X, BOARD_Y = 18, 100
SMALL_LABEL = ' label="small"'


def ball_face(colour):
    r = BALL / 2
    return (f'<radialGradient x="0" y="0" width="{BALL}" height="{BALL}"><stop ratio="0" color="#ffffff"/>'
            f'<stop ratio="0.35" color="{colour}"/><stop ratio="1" color="{colour}"/></radialGradient>'
            f'<circle x="{r}" y="{r}" radius="{r}"/><endFill/>'
            f'<fill color="#ffffff"/><stroke width="2" color="#1b3a7a" alpha="0.4"/><circle x="{r}" y="{r}" radius="{r * 0.55:.1f}"/><endFill/><noStroke/>')


def banner(name, word, colour, frames=10):
    """A word that grows in and holds, on a rounded band."""
    out = []
    for i in range(frames):
        scale = min(1.0, 0.4 + i * 0.15)
        alpha = 1 if i < frames - 2 else 0.5
        out.append(f'<frame duration="3"><child name="band" x="480" y="300" scaleX="{scale:.2f}" scaleY="{scale:.2f}" alpha="{alpha}">'
                   f'<sprite><child><shape><fill color="#000000" alpha="0.35"/><roundRect x="-250" y="-44" width="500" height="96" radius="48"/><endFill/>'
                   f'<linearGradient x="-250" y="-50" width="500" height="96" rotation="90"><stop ratio="0" color="#ffb03b"/><stop ratio="1" color="{colour}"/></linearGradient>'
                   f'<stroke width="4" color="#ffffff"/><roundRect x="-250" y="-50" width="500" height="96" radius="48"/><endFill/><noStroke/></shape></child>'
                   f'<child name="txt" x="-240" y="-34"><text size="54" color="#ffffff" bold="true" align="center" width="480" height="70" text="{word}">'
                   f'<glow color="#7a2d00" blurX="6" blurY="6" strength="3"/></text></child></sprite></child></frame>')
    return f'  <clip name="{name}">{"".join(out)}</clip>'


def entries():
    L = []
    add = L.append
    # The inner ball: one frame per column colour, the number on top.
    add(f'  <text name="BallNumber" size="14" color="#1b3a7a" bold="true" align="center" width="{BALL}" height="20" text=""/>')
    frames = "".join(f'<frame><child><shape>{ball_face(c)}</shape></child><child name="number_txt" class="BallNumber" y="{BALL / 2 - 10}"/></frame>'
                     for c in COLUMN_COLOURS)
    add(f'  <clip name="BallColours">{frames}</clip>')
    # Arrives big; from "small" on it shrinks to two thirds.
    small = "".join(f'<frame{SMALL_LABEL if i == 0 else ""}><child name="ballMc" class="BallColours" '
                    f'x="{BALL * (1 - s) / 2:.1f}" y="{BALL * (1 - s) / 2:.1f}" scaleX="{s:.2f}" scaleY="{s:.2f}"/></frame>'
                    for i, s in enumerate((0.92, 0.84, 0.76, 0.68)))
    add(f'  <clip name="bingoBall"><frame label="big"><child name="ballMc" class="BallColours"/></frame>{small}</clip>')
    # The strip: a rounded rail, the slots (positions only) in `contain`.
    width = SLOT_STEP * (SLOTS - 1) + BALL + 20
    slots = "".join(f'<child name="bol_{n}" class="bingoBall" x="{10 + SLOT_STEP * (n - 2) if n > 1 else -10}" y="8"/>'
                    for n in range(1, SLOTS + 1))
    # In the room's left column, above the board.
    add(f'  <clip name="lineBalls"><frame><child name="rail" x="{STRIP_X}" y="{STRIP_Y}"><shape><fill color="#0b1e44" alpha="0.55"/><stroke width="3" color="#ffffff" alpha="0.8"/>'
        f'<roundRect width="{width}" height="{BALL + 16}" radius="{(BALL + 16) / 2}"/><endFill/><noStroke/></shape></child>'
        f'<child name="contain" x="{STRIP_X}" y="{STRIP_Y}"><sprite>{slots}</sprite></child></frame></clip>')
    # The board: one row per column letter, fifteen numbers a row.
    add(f'  <text name="ResumeNormal" size="9" color="#9fb3e0" bold="true" align="center" width="{CELL}" height="14" text=""/>')
    add(f'  <text name="ResumeSelect" size="9" color="#ffffff" bold="true" align="center" width="{CELL}" height="16" text=""/>')
    add(f'  <sprite name="ResumeCell"><child><shape><fill color="#1b3a7a"/><roundRect width="{CELL}" height="{CELL}" radius="6"/><endFill/></shape></child>'
        f'<child name="roomColor" visible="false"><shape><fill color="#ffffff"/><circle x="{CELL / 2}" y="{CELL / 2}" radius="{CELL / 2 - 1}"/><endFill/></shape></child>'
        f'<child name="normalNumber" class="ResumeNormal" y="1"/><child name="selectNumber" class="ResumeSelect" y="1" visible="false"/></sprite>')
    cells = []
    for i, letter in enumerate("BINGO"):
        cells.append(f'<child name="head_{letter}" x="{BOARD_X}" y="{BOARD_Y + i * CELL_STEP + 1}"><text size="12" color="{COLUMN_COLOURS[i]}" bold="true" align="center" width="{CELL}" height="18" text="{letter}"/></child>')
        for k in range(15):
            n = i * 15 + k + 1
            cells.append(f'<child name="number_{n}" class="ResumeCell" x="{BOARD_X + (k + 1) * CELL_STEP + 4}" y="{BOARD_Y + i * CELL_STEP}"/>')
    board_w = 16 * CELL_STEP + 8
    add(f'  <clip name="resume"><frame><child name="bg" x="{BOARD_X}" y="{BOARD_Y}"><shape><fill color="#0b1e44" alpha="0.55"/><roundRect x="-6" y="-6" width="{board_w}" height="{5 * CELL_STEP + 10}" radius="10"/><endFill/></shape></child>'
        f'{"".join(cells)}</frame></clip>')
    add(banner("roundOver", "ROUND OVER", "#f06a14"))
    add(banner("_MegaCardAlert", "MEGA CARD!", "#e83e8c"))
    add('  <clip name="blackOutMsg"><frame><child name="panel" x="280" y="250"><shape><fill color="#000000" alpha="0.35"/><roundRect x="4" y="6" width="400" height="110" radius="24"/><endFill/>'
        '<fill color="#1d2f8f"/><stroke width="4" color="#ffffff"/><roundRect width="400" height="110" radius="24"/><endFill/><noStroke/></shape></child>'
        '<child name="title" x="290" y="262"><text size="30" color="#ffffff" bold="true" align="center" width="380" height="40" text="BLACKOUT"><glow color="#f06a14" blurX="6" blurY="6" strength="3"/></text></child>'
        '<child name="text" x="290" y="306"><text size="17" color="#ffd9b0" align="center" width="380" height="44" text="Daub every number of a card to win!"/></child></frame></clip>')
    return L
