"""The round summary "gameResume": the title "text", "titleEarnings", the four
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
"""

W, H = 640, 420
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
                     f'</shape></child><child name="text" class="{caption}" y="8"/></frame>')
    return (f'  <text name="{caption}" size="17" color="#ffffff" bold="true" align="center" width="150" height="24" '
            f'text="{label}">{GLOW}</text>\n'
            f'  <clip name="{name}" buttonMode="true" mouseChildren="false">{"".join(faces)}</clip>')


def card():
    tag = ('<child name="badBingoTag" x="18" y="70"><sprite><child><shape><fill color="#e8403c"/><stroke width="2" color="#ffffff"/>'
           '<roundRect width="84" height="24" radius="8"/><endFill/><noStroke/></shape></child>'
           '<child y="3"><text size="13" color="#ffffff" bold="true" align="center" width="84" height="18" text="BAD BINGO"/></child>'
           '</sprite></child>')
    base = f'<child><shape>{gradient(120, 100, "#ffffff", "#dfe6f5", 12)}</shape></child>'
    none = f'<frame label="none">{base}{tag}</frame>'
    first = (f'<frame label="first">{base}<child x="34" y="14"><shape><fill color="{ORANGE_BOTTOM}"/>'
             '<circle x="26" y="26" radius="26"/><endFill/></shape></child>'
             f'<child x="0" y="28"><text size="22" color="#ffffff" bold="true" align="center" width="120" height="28" text="1st">{GLOW}</text></child></frame>')
    other = (f'<frame label="other">{base}<child name="positionTxt" class="ResumePosition" x="0" y="32"/></frame>')
    return f'  <clip name="ResumeCard">{none}{first}{other}</clip>'


def reward_clip(name, colour):
    frames = []
    for i in range(1, 9):
        scale = min(1.0, 0.4 + i * 0.1)
        frames.append(f'<frame><child scaleX="{scale:.2f}" scaleY="{scale:.2f}"><shape><fill color="{colour}"/><stroke width="2" color="#ffffff"/>'
                      f'<circle x="0" y="0" radius="22"/><endFill/><noStroke/></shape></child>'
                      f'<child name="valueMc" x="-40" y="26"><sprite><child name="valueTxt" class="ResumeValue"/></sprite></child></frame>')
    return f'  <clip name="Resume_{name}">{"".join(frames)}</clip>'


def gold_box():
    box = f'<child><shape>{gradient(180, 120, "#ffd54a", "#c07a10", 14)}</shape></child>'
    none = (f'<frame label="none">{box}<child name="mc"><sprite>'
            '<child name="nogoldenTxtUpper" class="ResumeSmall" x="0" y="30"/>'
            '<child name="nogoldenTxtLower" class="ResumeSmall" x="0" y="60"/></sprite></child></frame>')
    disable = f'<frame label="disable"><child alpha="0.5">{box[7:-8]}</child></frame>'
    slot = '<shape><fill color="#ffffff" alpha="0.35"/><roundRect width="64" height="64" radius="8"/><endFill/></shape>'
    able = (f'<frame label="able">{box}<child name="goldBox_collectible1" x="58" y="28">{slot}</child>'
            f'<child name="goldBox2_collectible1" x="18" y="28">{slot}</child>'
            f'<child name="goldBox2_collectible2" x="98" y="28">{slot}</child></frame>')
    return f'  <clip name="ResumeGoldBox">{none}{disable}{able}</clip>'


def entries():
    out = []
    add = out.append
    add('  <!-- The round summary: winning cards, the count-up panel, the gold box and the buttons. -->')
    add(f'  <text name="ResumeNumber" size="20" color="#ffffff" bold="true" align="center" width="90" height="26" text="0">{GLOW}</text>')
    add(f'  <text name="ResumeValue" size="15" color="#ffffff" bold="true" align="center" width="80" height="20" text="">{GLOW}</text>')
    add('  <text name="ResumeSmall" size="13" color="#0b1e44" bold="true" align="center" width="180" height="20" text=""/>')
    add(f'  <text name="ResumePosition" size="22" color="#1b3a7a" bold="true" align="center" width="120" height="28" text=""/>')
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
    add('  <clip name="ResumeGift"><frame label="normal"><child><shape><fill color="#e83e8c"/>'
        '<roundRect width="30" height="26" radius="4"/><endFill/><fill color="#ffe066"/><rect x="13" width="4" height="26"/>'
        '<endFill/></shape></child></frame></clip>')
    double = f'<child><text size="16" color="#ffe066" bold="true" width="40" height="22" text="2x">{GLOW}</text></child>'
    add(f'  <clip name="ResumeDouble"><frame>{double}</frame><frame><child scaleX="1.3" scaleY="1.3">{double[7:-8]}</child></frame></clip>')
    panel_frames = []
    for f in range(1, 61):
        label = ' label="showcard"' if f == 60 else ""
        panel_frames.append(f'<frame{label}/>')
    reward_children = "".join(f'<child name="{name}" class="Resume_{name}" x="{60 + i * 100}" y="0"/>'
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
    children = [f'<child name="bg"><shape>{gradient(W, H, BLUE_TOP, BLUE_BOTTOM, 24)}</shape></child>',
                f'<child name="text" y="12"><text size="24" color="#ffffff" bold="true" align="center" width="{W}" height="32" '
                f'text="IDS_TAVI_GAME_RESUME">{GLOW}</text></child>',
                f'<child name="titleEarnings" y="200"><text size="18" color="#ffe066" bold="true" align="center" width="{W}" '
                f'height="24" text="IDS_TAVI_TITLE_EARNINGS">{GLOW}</text></child>']
    for c in range(1, 5):
        x = 20 + (c - 1) * 155
        children.append(f'<child name="bingoCard_{c}" class="ResumeCard" x="{x}" y="56"/>')
        children.append(f'<child name="jewelCard{c}" class="ResumeJewel" x="{x + 40}" y="66"/>')
        children.append(f'<child name="petCard{c}" x="{x + 10}" y="120"><sprite></sprite></child>')
        children.append(f'<child name="petItemCard{c}" x="{x + 70}" y="120"><sprite></sprite></child>')
    children.append('<child name="rewardsMc" class="ResumeRewardsPanel" x="0" y="262"/>')
    for i, (_, _, field) in enumerate(REWARDS):
        children.append(f'<child name="{field}" class="ResumeNumber" x="{15 + i * 100}" y="300"/>')
    children.append('<child name="goldenboxMc" class="ResumeGoldBox" x="450" y="130"/>')
    children.append('<child name="unlocked_txt" x="450" y="250"><text size="14" color="#ffe066" bold="true" align="center" width="180" '
                    'height="20" text="IDS_TAVI_UNLOCKED"/></child>')
    children.append('<child name="gift" class="ResumeGift" x="560" y="200"/>')
    for badge, x in (("cash_2x", 20), ("ticket_2x", 220)):
        children.append(f'<child name="{badge}" class="ResumeDouble" x="{x}" y="236"/>')
    children.append('<child name="checkBoxShare" class="ResumeShareBox" x="24" y="378"/>')
    children.append(f'<child name="continueBtn" class="ResumeContinue" x="{W - 170}" y="{H - 56}"/>')
    children.append(f'<child name="backLobbyBtn" class="ResumeBackLobby" x="{W - 340}" y="{H - 56}"/>')
    children.append(f'<child name="closeBtn" class="ResumeClose" x="{W - 40}" y="8"/>')
    add(f'  <sprite name="gameResume">{"".join(children)}</sprite>')
    return out
