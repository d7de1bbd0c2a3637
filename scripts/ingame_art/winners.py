"""The winners board: "winners" (three rows, web and phones) and its iPad
variant "winnersIpad" (four rows). Each row "winner_<n>" is a "WinnerRow"
with the frames "normal" and "tournament" (holding "item", a "WinnerItem"
with the frames "prizeFirt", "prizeNormal", "first" and "normal") and the
phone frames "first" and "oneDigit" (position and picture only). The web
board has the paging buttons "upBtn"/"downBtn" and the place animation
"firstMc" > "mc" > "avatar" > "holder"; the iPad board the hit boxes
"hitboxUp"/"hitboxDown". Same style: deep blue panels, white outlines, warm
orange for first place. The prize's coin and ticket are the pictures every
other screen shows for them.
"""

from currencyart import coin_shape, ticket_shape

ROW_W, ROW_H, ROW_STEP = 230, 40, 44
BOARD_X, BOARD_Y = 716, 150
GOLD_TOP, GOLD_BOTTOM = "#ffd54a", "#f08a14"
BLUE_TOP, BLUE_BOTTOM = "#3a6fd8", "#1b3a7a"
TOURNAMENT_TOP, TOURNAMENT_BOTTOM = "#a064e8", "#4a2a8a"


def band(top, bottom, alpha=1):
    return (f'<child alpha="{alpha}"><shape><linearGradient width="{ROW_W}" height="{ROW_H}" rotation="90">'
            f'<stop ratio="0" color="{top}"/><stop ratio="1" color="{bottom}"/></linearGradient>'
            f'<stroke width="2" color="#ffffff" alpha="0.85"/><roundRect width="{ROW_W}" height="{ROW_H}" radius="12"/>'
            f'<endFill/><noStroke/></shape></child>')


def texts(with_name):
    name = ('<child name="name_txt" class="WinnerName" x="66" y="3"/>' if with_name else "")
    return (f'<child name="pos_txt" class="WinnerPos" x="4" y="9"/>'
            f'<child name="imageHolder" x="46" y="{ROW_H / 2}"><sprite></sprite></child>{name}'
            f'<child name="coinIcon" x="66" y="22">{coin_shape(12)}</child>'
            f'<child name="money_txt" class="WinnerPrize" x="80" y="21"/>'
            f'<child name="ticketIcon" x="149" y="23">{ticket_shape(18)}</child>'
            f'<child name="tickets_txt" class="WinnerPrize" x="170" y="21"/>')


def arrow(name, up, y):
    tip, base = (4, 20) if up else (20, 4)
    faces = []
    for label, colour in (("normal", "#ffffff"), ("over", "#ffe066"), ("down", "#ffb03b"), ("disabled", "#7f8fb0")):
        faces.append(f'<frame label="{label}"><child><shape><fill color="#1b3a7a" alpha="0.8"/><stroke width="2" color="#ffffff"/>'
                     f'<circle x="12" y="12" radius="12"/><endFill/><noStroke/><fill color="{colour}"/><path><moveTo x="12" y="{tip}"/>'
                     f'<lineTo x="20" y="{base - (1 if up else -1) * 2}"/><lineTo x="4" y="{base - (1 if up else -1) * 2}"/>'
                     f'<lineTo x="12" y="{tip}"/></path><endFill/></shape></child></frame>')
    return f'  <clip name="{name}">{"".join(faces)}</clip>', f'<child name="{name}" class="{name}" x="{ROW_W - 30}" y="{y}"/>'


def board(name, rows, web, ipad):
    height = ROW_STEP * rows + 36
    children = [f'<child name="bg" x="-8" y="-30"><shape><fill color="#0b1e44" alpha="0.55"/><stroke width="2" color="#ffffff" alpha="0.6"/>'
                f'<roundRect width="{ROW_W + 16}" height="{height}" radius="16"/><endFill/><noStroke/></shape></child>',
                f'<child name="title" y="-26"><text size="15" color="#ffffff" bold="true" align="center" width="{ROW_W}" height="22" text="WINNERS"/></child>']
    children += [f'<child name="winner_{n}" class="WinnerRow" y="{(n - 1) * ROW_STEP}"/>' for n in range(1, rows + 1)]
    if web:
        children.append('<child name="upBtn" class="WinnersUp" x="200" y="-28"/>')
        children.append(f'<child name="downBtn" class="WinnersDown" x="200" y="{ROW_STEP * rows - 2}"/>')
        children.append('<child name="firstMc" x="0" y="0"><sprite><child name="mc" class="WinnerPlace"/></sprite></child>')
    if ipad:
        for hit, y in (("hitboxUp", -30), ("hitboxDown", ROW_STEP * rows - 4)):
            children.append(f'<child name="{hit}" x="-8" y="{y}"><shape><fill color="#ffffff" alpha="0.01"/>'
                            f'<rect width="{ROW_W + 16}" height="30"/><endFill/></shape></child>')
    return f'  <clip name="{name}"><frame>{"".join(placed(c) for c in children)}</frame></clip>'


def placed(child):
    """The board's own children, moved to the board's place in the room."""
    import re
    attrs = re.match(r'<child([^>]*?)/?>', child).group(1)
    x = float((re.search(r' x="([^"]*)"', attrs) or [0, 0])[1])
    y = float((re.search(r' y="([^"]*)"', attrs) or [0, 0])[1])
    stripped = re.sub(r' [xy]="[^"]*"', "", attrs)
    return child.replace(attrs, f'{stripped} x="{x + BOARD_X:g}" y="{y + BOARD_Y:g}"', 1)


def entries():
    L = []
    add = L.append
    add('  <text name="WinnerPos" size="16" color="#ffffff" bold="true" align="center" width="24" height="22" text=""/>')
    add('  <text name="WinnerName" size="13" color="#ffffff" bold="true" width="150" height="18" text=""/>')
    add('  <text name="WinnerPrize" size="11" color="#ffe9a8" bold="true" width="64" height="16" text=""/>')
    item_frames = []
    for label, top, bottom, alpha, named in (("prizeFirt", GOLD_TOP, GOLD_BOTTOM, 0.55, False),
                                             ("prizeNormal", BLUE_TOP, BLUE_BOTTOM, 0.55, False),
                                             ("first", GOLD_TOP, GOLD_BOTTOM, 1, True),
                                             ("normal", BLUE_TOP, BLUE_BOTTOM, 1, True)):
        item_frames.append(f'<frame label="{label}">{band(top, bottom, alpha)}{texts(named)}</frame>')
    add(f'  <clip name="WinnerItem">{"".join(item_frames)}</clip>')
    # The phones' rows show the picture at its own size (57 across): the
    # holder draws it at the row's height, clear of the position.
    phone = (f'<child name="pos_txt" class="WinnerPos" x="4" y="9"/>'
             f'<child name="imageHolder" x="52" y="{ROW_H / 2}" scaleX="0.56" scaleY="0.56"><sprite></sprite></child>')
    add('  <clip name="WinnerRow">'
        '<frame label="normal"><child name="item" class="WinnerItem"/></frame>'
        f'<frame label="tournament"><child><shape><fill color="{TOURNAMENT_TOP}" alpha="0.6"/><roundRect x="-3" y="-3" width="{ROW_W + 6}" height="{ROW_H + 6}" radius="14"/><endFill/></shape></child>'
        '<child name="item" class="WinnerItem"/></frame>'
        f'<frame label="first">{band(GOLD_TOP, GOLD_BOTTOM)}{phone}</frame>'
        f'<frame label="oneDigit">{band(BLUE_TOP, BLUE_BOTTOM)}{phone}</frame></clip>')
    for clip, child in (arrow("WinnersUp", True, 0), arrow("WinnersDown", False, 0)):
        add(clip)
    # The place animation: the player's picture rises from the first row in
    # a gold ring, grows and settles (12 frames).
    frames = []
    for i in range(12):
        s = min(1.0, 0.4 + i * 0.12)
        y = -10 - i * 4
        frames.append(f'<frame><child name="avatar" x="{ROW_W / 2}" y="{y}" scaleX="{s:.2f}" scaleY="{s:.2f}"><sprite>'
                      '<child><shape><fill color="#ffd54a"/><stroke width="3" color="#ffffff"/><circle x="0" y="0" radius="22"/>'
                      '<endFill/><noStroke/></shape></child><child name="holder"><sprite></sprite></child>'
                      '<child x="-40" y="22"><text size="14" color="#ffffff" bold="true" align="center" width="80" height="20" text="BINGO!"/></child>'
                      '</sprite></child></frame>')
    add(f'  <clip name="WinnerPlace">{"".join(frames)}</clip>')
    add(board("winners", 3, True, False))
    add(board("winnersIpad", 4, False, True))
    add(board("winnersIpadSd", 4, False, True))
    return L
