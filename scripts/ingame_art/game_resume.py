"""The round summary "gameResume": its stage "shade", the title "text", "titleEarnings", the four
card clips "bingoCard_1".."bingoCard_4" (frames "none", "first" and "other";
"positionTxt" and the "badBingoTag"), the holders "jewelCard1".."4" (the
pattern room's jewel on "jewel1".."jewel12"),
"petCard1".."4" and "petItemCard1".."4", the reward panel "rewardsMc" with
"coinsMc", "xpMc", "ticketsMc", "daubMc", "giftMc" and "goldboxMc" (each
with "valueMc" > "valueTxt"), the number fields, the gold box "goldenboxMc"
(frames "none", "disable", "able" with its collectible slots and the
"nogoldenTxtUpper"/"nogoldenTxtLower" texts), "unlocked_txt", the "gift"
badge, the double-payout badges "cash_2x" and "ticket_2x", the share box
"checkBoxShare" and the buttons "continueBtn", "closeBtn" and "backLobbyBtn".
Same style: deep blue panel, white outlines, warm orange buttons.

Every figure of the winnings stands under the picture of what it counts
(a coin, a star of XP, a ticket, a daubed card cell, the "gift" badge and a
gold box); the count-up's pop-ups open over those pictures and show their
amount on a dark pill over the figure they are about to write. Every text
box is tall enough for its letters, and the gold box sits on its own row
between the figures and the buttons.
"""

import math

from currencyart import coin_shape, ticket_shape

W, H = 640, 420
CARD_Y = 48
TITLE_Y = 154
ICON_Y = 184          # top of the 36 x 36 pictures over the figures
ICON = 36
NUMBER_Y = ICON_Y + ICON + 2
COLUMN_X, COLUMN_W, COLUMN_STEP = 15, 90, 100
BOX_X, BOX_Y, BOX_W, BOX_H = 200, 258, 240, 80
BLUE_TOP, BLUE_BOTTOM = "#3a6fd8", "#1b3a7a"
ORANGE_TOP, ORANGE_BOTTOM = "#ffb03b", "#f06a14"
GLOW = '<glow color="#0b1e44" blurX="3" blurY="3" strength="3"/>'

REWARDS = [("coinsMc", "#f5c400", "coinsTxt_number"), ("xpMc", "#29c4e8", "xpTxt_number"),
           ("ticketsMc", "#e8403c", "ticketsTxt_number"), ("daubMc", "#ff8204", "daubsTxt_number"),
           ("giftMc", "#e83e8c", "giftTxt_number"), ("goldboxMc", "#ffd54a", "goldboxTxt_number")]


def gradient(w, h, top, bottom, radius):
    return (f'<linearGradient width="{w}" height="{h}" rotation="90"><stop ratio="0" color="{top}"/>'
            f'<stop ratio="1" color="{bottom}"/></linearGradient><stroke width="3" color="#ffffff"/>'
            f'<roundRect width="{w}" height="{h}" radius="{radius}"/><endFill/><noStroke/>')


def button(name, label):
    # The caption is one text class placed under the same name in every
    # state, so the instance the screen translated stays when the pointer
    # moves over or presses the button.
    caption = f'{name}Caption'
    faces = []
    for state, top in (("normal", ORANGE_TOP), ("over", "#ffd27a"), ("down", "#f08a14"), ("disabled", "#9aa6c0")):
        faces.append(f'<frame label="{state}"><child><shape>{gradient(150, 40, top, ORANGE_BOTTOM if state != "disabled" else "#6a7690", 20)}'
                     f'</shape></child><child name="text" class="{caption}" y="7"/></frame>')
    return (f'  <text name="{caption}" size="17" color="#ffffff" bold="true" align="center" width="150" height="26" '
            f'text="{label}">{GLOW}</text>\n'
            f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{"".join(faces)}</clip>')


def card_grid():
    # A bingo card in small: its blue header bar and five columns of cells,
    # so a card without a bingo still reads as one of the player's cards.
    cells = "".join(f'<roundRect x="{12 + col * 20}" y="{30 + row * 16}" width="16" height="12" radius="3"/>'
                    for col in range(5) for row in range(4))
    return (f'<child><shape><fill color="#3a6fd8"/><roundRect x="10" y="10" width="100" height="14" radius="5"/><endFill/>'
            f'<fill color="#c9d6f2"/>{cells}<endFill/></shape></child>')


def card():
    # Wide enough for "BAD BINGO" on one line inside the 120-wide card.
    tag = ('<child name="badBingoTag" x="6" y="70"><sprite><child><shape><fill color="#e8403c"/><stroke width="2" color="#ffffff"/>'
           '<roundRect width="108" height="24" radius="8"/><endFill/><noStroke/></shape></child>'
           '<child y="2"><text size="13" color="#ffffff" bold="true" align="center" width="108" height="20" text="BAD BINGO"/></child>'
           '</sprite></child>')
    base = f'<child><shape>{gradient(120, 100, "#ffffff", "#dfe6f5", 12)}</shape></child>{card_grid()}'
    none = f'<frame label="none">{base}{tag}</frame>'
    first = (f'<frame label="first">{base}<child x="34" y="24"><shape><fill color="{ORANGE_BOTTOM}"/><stroke width="2" color="#ffffff"/>'
             '<circle x="26" y="26" radius="26"/><endFill/><noStroke/></shape></child>'
             f'<child x="0" y="34"><text size="22" color="#ffffff" bold="true" align="center" width="120" height="32" text="1st">{GLOW}</text></child></frame>')
    other = (f'<frame label="other">{base}<child x="30" y="30"><shape><fill color="#ffffff" alpha="0.85"/><roundRect width="60" height="40" radius="10"/>'
             '<endFill/></shape></child><child name="positionTxt" class="ResumePosition" x="0" y="34"/></frame>')
    return f'  <clip name="ResumeCard">{none}{first}{other}</clip>'


# The pictures over the figures, each drawn in a 36 x 36 box.
def coin_icon():
    return coin_shape(32, 2, 2)


def xp_icon():
    points = []
    for k in range(10):
        r = 16 if k % 2 == 0 else 7
        a = math.pi * (-0.5 + k / 5)
        points.append((18 + r * math.cos(a), 18 + r * math.sin(a)))
    path = "".join(f'<{"moveTo" if i == 0 else "lineTo"} x="{x:.1f}" y="{y:.1f}"/>' for i, (x, y) in enumerate(points + points[:1]))
    return f'<shape><fill color="#29c4e8"/><stroke width="2" color="#ffffff"/><path>{path}</path><endFill/><noStroke/></shape>'


def ticket_icon():
    return ticket_shape(34, 1, 7.5)


def daub_icon():
    # A card cell with its orange daub.
    return ('<shape><fill color="#ffffff"/><stroke width="2" color="#c9d6f2"/><roundRect x="2" y="2" width="32" height="32" radius="6"/>'
            '<endFill/><noStroke/><fill color="#ff8204"/><circle x="18" y="18" radius="11"/><endFill/>'
            '<fill color="#ffd27a"/><circle x="14" y="14" radius="3"/><endFill/></shape>')


def gift_icon():
    return ('<shape><fill color="#8e44e8"/><stroke width="2" color="#ffffff"/><roundRect x="4" y="14" width="28" height="20" radius="3"/>'
            '<roundRect x="2" y="8" width="32" height="8" radius="3"/><endFill/><noStroke/><fill color="#ffe066"/>'
            '<rect x="16" y="8" width="4" height="26"/><circle x="13" y="6" radius="4"/><circle x="23" y="6" radius="4"/><endFill/></shape>')


def gold_box_icon():
    return ('<shape><fill color="#ffd54a"/><stroke width="2" color="#ffffff"/><roundRect x="3" y="12" width="30" height="22" radius="3"/>'
            '<endFill/><fill color="#c07a10"/><roundRect x="2" y="6" width="32" height="10" radius="4"/><endFill/><noStroke/>'
            '<fill color="#7a4a06"/><rect x="16" y="14" width="4" height="7"/><endFill/></shape>')


ICONS = {"coinsMc": ("coinsIcon", coin_icon), "xpMc": ("xpIcon", xp_icon), "ticketsMc": ("ticketsIcon", ticket_icon),
         "daubMc": ("daubsIcon", daub_icon), "giftMc": ("gift", gift_icon), "goldboxMc": ("goldboxIcon", gold_box_icon)}


def reward_clip(name, colour):
    # The pop-up grows over its figure's picture; its amount shows on a dark
    # pill over the figure it is about to write.
    icon = ICONS[name][1]()
    frames = []
    for i in range(1, 9):
        scale = min(1.3, 0.5 + i * 0.1)
        frames.append(f'<frame><child scaleX="{scale:.2f}" scaleY="{scale:.2f}"><sprite><child x="-18" y="-18"><shape><fill color="{colour}" alpha="0.45"/>'
                      f'<circle x="18" y="18" radius="22"/><endFill/></shape></child><child x="-18" y="-18">{icon}</child></sprite></child>'
                      f'<child name="valueMc" x="-45" y="{ICON // 2 + 2}"><sprite><child><shape><fill color="#0b1e44" alpha="0.9"/>'
                      f'<roundRect width="{COLUMN_W}" height="28" radius="14"/><endFill/></shape></child>'
                      f'<child name="valueTxt" class="ResumeValue" x="5" y="2"/></sprite></child></frame>')
    return f'  <clip name="Resume_{name}">{"".join(frames)}</clip>'


def gold_box():
    box = f'<child><shape>{gradient(BOX_W, BOX_H, "#ffd54a", "#c07a10", 14)}</shape></child>'
    chest = f'<child x="12" y="{(BOX_H - ICON) // 2}">{gold_box_icon()}</child>'
    none = (f'<frame label="none">{box}{chest}<child name="mc"><sprite>'
            '<child name="nogoldenTxtUpper" class="ResumeSmall" x="48" y="16"/>'
            '<child name="nogoldenTxtLower" class="ResumeSmall" x="48" y="42"/></sprite></child></frame>')
    disable = f'<frame label="disable"><child alpha="0.5"><sprite>{box}{chest}</sprite></child></frame>'
    # A holder the won item's picture is put in, over its pale square.
    slot = ('<sprite><child><shape><fill color="#ffffff" alpha="0.35"/><roundRect width="64" height="64" radius="8"/>'
            '<endFill/></shape></child></sprite>')
    able = (f'<frame label="able">{box}<child name="goldBox_collectible1" x="{(BOX_W - 64) // 2}" y="8">{slot}</child>'
            f'<child name="goldBox2_collectible1" x="{BOX_W // 2 - 72}" y="8">{slot}</child>'
            f'<child name="goldBox2_collectible2" x="{BOX_W // 2 + 8}" y="8">{slot}</child></frame>')
    return f'  <clip name="ResumeGoldBox">{none}{disable}{able}</clip>'


def entries():
    out = []
    add = out.append
    add('  <!-- The round summary: winning cards, the count-up panel, the gold box and the buttons. -->')
    add(f'  <text name="ResumeNumber" size="20" color="#ffffff" bold="true" align="center" width="{COLUMN_W}" height="30" text="0">{GLOW}</text>')
    add(f'  <text name="ResumeValue" size="15" color="#ffffff" bold="true" align="center" width="{COLUMN_W - 10}" height="24" text="">{GLOW}</text>')
    add(f'  <text name="ResumeSmall" size="13" color="#0b1e44" bold="true" align="center" width="{BOX_W - 56}" height="22" text=""/>')
    add(f'  <text name="ResumePosition" size="22" color="#1b3a7a" bold="true" align="center" width="120" height="32" text=""/>')
    add(card())
    for name, colour, _ in REWARDS:
        add(reward_clip(name, colour))
    add(gold_box())
    add(button("ResumeContinue", "IDS_TAVI_CONTINUE"))
    add(button("ResumeBackLobby", "IDS_TAVI_BACK_LOBBY"))
    add('  <clip name="ResumeClose" buttonMode="true" mouseChildren="false"><frame label="normal"><child><shape><fill color="#e8403c"/>'
        '<stroke width="2" color="#ffffff"/><circle x="16" y="16" radius="16"/><endFill/><noStroke/><stroke width="3" color="#ffffff"/>'
        '<path><moveTo x="10" y="10"/><lineTo x="22" y="22"/><moveTo x="22" y="10"/><lineTo x="10" y="22"/></path><noStroke/></shape></child></frame></clip>')
    add('  <clip name="ResumeShareBox" buttonMode="true"><frame label="checked"><child><shape><fill color="#ffffff"/><stroke width="2" color="#1b3a7a"/>'
        '<roundRect width="22" height="22" radius="4"/><endFill/><noStroke/><stroke width="3" color="#29c46a"/><path><moveTo x="4" y="11"/>'
        '<lineTo x="9" y="17"/><lineTo x="18" y="5"/></path><noStroke/></shape></child></frame><frame label="unchecked"><child><shape>'
        '<fill color="#ffffff"/><stroke width="2" color="#1b3a7a"/><roundRect width="22" height="22" radius="4"/><endFill/><noStroke/></shape></child></frame></clip>')
    # The gift badge is the picture over the gifts' figure.
    add(f'  <clip name="ResumeGift"><frame label="normal"><child>{gift_icon()}</child></frame></clip>')
    double = f'<child><text size="16" color="#ffe066" bold="true" width="40" height="24" text="2x">{GLOW}</text></child>'
    add(f'  <clip name="ResumeDouble"><frame>{double}</frame><frame><child scaleX="1.3" scaleY="1.3">{double[7:-8]}</child></frame></clip>')
    panel_frames = []
    for f in range(1, 61):
        label = ' label="showcard"' if f == 60 else ""
        panel_frames.append(f'<frame{label}/>')
    reward_children = "".join(f'<child name="{name}" class="Resume_{name}" x="{COLUMN_X + COLUMN_W // 2 + i * COLUMN_STEP}" y="0"/>'
                              for i, (name, _, _) in enumerate(REWARDS))
    add(f'  <clip name="ResumeRewardsPanel">{"".join(panel_frames[:-1])}<frame label="showcard">{reward_children}</frame></clip>')
    # The pattern room's jewel over a winning card (the first frame is
    # empty: the panda room puts its pictures there). The profile's colours.
    jewels = ["#e64980", "#7950f2", "#228be6", "#15aabf", "#40c057", "#fab005",
              "#fd7e14", "#fa5252", "#be4bdb", "#4c6ef5", "#12b886", "#82c91e"]
    gem = ('<child><shape><fill color="{c}"/><stroke width="3" color="#ffffff"/><path><moveTo x="30" y="0"/>'
           '<lineTo x="60" y="30"/><lineTo x="30" y="60"/><lineTo x="0" y="30"/><lineTo x="30" y="0"/></path>'
           '<endFill/></shape></child>')
    add('  <clip name="ResumeJewel"><frame label="none"/>'
        + "".join(f'<frame label="jewel{n}">{gem.format(c=c)}</frame>' for n, c in enumerate(jewels, 1)) + '</clip>')
    # The summary is modal: a shade the screen stretches over the whole stage
    # keeps the room behind it (the next round's purchase panel) out of reach.
    children = ['<child name="shade"><shape><fill color="#000000" alpha="0.55"/><rect width="960" height="640"/>'
                '<endFill/></shape></child>',
                f'<child name="bg"><shape>{gradient(W, H, BLUE_TOP, BLUE_BOTTOM, 24)}</shape></child>',
                f'<child name="text" y="8"><text size="24" color="#ffffff" bold="true" align="center" width="{W}" height="36" '
                f'text="IDS_TAVI_GAME_RESUME">{GLOW}</text></child>',
                f'<child name="titleEarnings" y="{TITLE_Y}"><text size="18" color="#ffe066" bold="true" align="center" width="{W}" '
                f'height="28" text="IDS_TAVI_TITLE_EARNINGS">{GLOW}</text></child>']
    # The four cards stand in the middle of the panel; a round of fewer
    # cards shows only those, moved to the middle by the screen.
    for c in range(1, 5):
        x = (W - 3 * 155 - 120) // 2 + 1 + (c - 1) * 155
        children.append(f'<child name="bingoCard_{c}" class="ResumeCard" x="{x}" y="{CARD_Y}"/>')
        children.append(f'<child name="jewelCard{c}" class="ResumeJewel" x="{x + 30}" y="{CARD_Y + 20}"/>')
        children.append(f'<child name="petCard{c}" x="{x + 10}" y="{CARD_Y + 64}"><sprite></sprite></child>')
        children.append(f'<child name="petItemCard{c}" x="{x + 70}" y="{CARD_Y + 64}"><sprite></sprite></child>')
    # The pictures over the figures, then the figures.
    for i, (name, _, _) in enumerate(REWARDS):
        icon_name, draw = ICONS[name]
        x = COLUMN_X + (COLUMN_W - ICON) // 2 + i * COLUMN_STEP
        if icon_name == "gift":
            children.append(f'<child name="gift" class="ResumeGift" x="{x}" y="{ICON_Y}"/>')
        else:
            children.append(f'<child name="{icon_name}" x="{x}" y="{ICON_Y}">{draw()}</child>')
    for i, (_, _, field) in enumerate(REWARDS):
        children.append(f'<child name="{field}" class="ResumeNumber" x="{COLUMN_X + i * COLUMN_STEP}" y="{NUMBER_Y}"/>')
    children.append(f'<child name="rewardsMc" class="ResumeRewardsPanel" x="0" y="{ICON_Y + ICON // 2}"/>')
    children.append(f'<child name="goldenboxMc" class="ResumeGoldBox" x="{BOX_X}" y="{BOX_Y}"/>')
    children.append(f'<child name="unlocked_txt" x="{BOX_X}" y="{BOX_Y + BOX_H}"><text size="14" color="#ffe066" bold="true" align="center" '
                    f'width="{BOX_W}" height="22" text="IDS_TAVI_UNLOCKED"/></child>')
    # The double payout's badges beside the coins' and the tickets' pictures.
    for badge, column in (("cash_2x", 0), ("ticket_2x", 2)):
        x = COLUMN_X + (COLUMN_W + ICON) // 2 + 4 + column * COLUMN_STEP
        children.append(f'<child name="{badge}" class="ResumeDouble" x="{x}" y="{ICON_Y}"/>')
    children.append('<child name="checkBoxShare" class="ResumeShareBox" x="24" y="378"/>')
    children.append(f'<child name="continueBtn" class="ResumeContinue" x="{W - 170}" y="{H - 56}"/>')
    children.append(f'<child name="backLobbyBtn" class="ResumeBackLobby" x="{W - 340}" y="{H - 56}"/>')
    children.append(f'<child name="closeBtn" class="ResumeClose" x="{W - 40}" y="8"/>')
    add(f'  <sprite name="gameResume">{"".join(children)}</sprite>')
    return out
