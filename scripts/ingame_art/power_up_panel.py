"""The power-up panel "powerUpPanel": the energy meter "energyMc" (30 frames
of charge, with the indicators "charginMc", "readyFull" and "waitingMc"),
the cool-down "coolDownMc" (20 frames running out), the ready button holder
"readyMc" (parked at its frame "flash") > "readyBtnFlashing" > "playBtn" >
"icons" (a frame per power-up id; "extraColorBtn" > "letter" runs through
B, I, N, G, O), the buy area "buyPowerBtn" > "buyBtn" (texts "label" and
"value"), the hint arrow "powerUpArrow", the thunder flash "flash", the
name banner "powerUpAnimInfo" (text "text" and its own "icons") and the ray
"rayitoMc". Same style as the rest of the room: deep blue panels with white
outlines, warm orange for what is ready.
"""

PANEL_X, PANEL_Y = 24, 440
METER_W, METER_H = 180, 22
METER_FRAMES, COOL_FRAMES = 30, 20
IDS = {"single_cover": "#f06a14", "double_cover": "#f06a14", "extra_color": "#48c0ff",
       "randomizer": "#c3ff44", "instant_win": "#29c46a", "gift_box": "#e83e8c",
       "coins_reward": "#f5c400", "double_payout": "#f5c400", "double_xp": "#7a5cff"}
MARKS = {"single_cover": "1", "double_cover": "2", "extra_color": "", "randomizer": "?",
         "instant_win": "W", "gift_box": "G", "coins_reward": "C", "double_payout": "$", "double_xp": "XP"}


def rect(w, h, colour, alpha=1, radius=6, stroke=True):
    line = '<stroke width="2" color="#ffffff" alpha="0.85"/>' if stroke else ""
    return (f'<shape><fill color="{colour}" alpha="{alpha}"/>{line}'
            f'<roundRect width="{w}" height="{h}" radius="{radius}"/><endFill/><noStroke/></shape>')


def entries():
    L = []
    add = L.append
    add('  <text name="PowerUpMark" size="20" color="#ffffff" bold="true" align="center" width="44" height="28" text=""/>')
    add('  <text name="PowerUpBuyLabel" size="13" color="#ffffff" bold="true" align="center" width="120" height="18" text=""/>')
    add('  <text name="PowerUpBuyValue" size="13" color="#ffe9a8" bold="true" align="center" width="120" height="18" text=""/>')
    add('  <text name="PowerUpBanner" size="14" color="#ffffff" bold="true" align="center" width="150" height="20" text=""/>')
    add('  <text name="PowerUpLabel" size="11" color="#ffffff" bold="true" align="center" width="180" height="16" text="POWER-UPS"/>')
    # The column picker's letters.
    letters = "".join(f'<frame label="{c}"><child><shape><fill color="{col}"/><circle x="22" y="14" radius="15"/><endFill/></shape></child>'
                      f'<child x="0" y="0"><text size="20" color="#ffffff" bold="true" align="center" width="44" height="28" text="{c}"/></child></frame>'
                      for c, col in zip("BINGO", ("#ff918e", "#ffb958", "#c3ff44", "#48c0ff", "#ff9ae8")))
    add(f'  <clip name="PowerUpLetterClip">{letters}</clip>')
    add('  <sprite name="PowerUpExtraColorBtn"><child name="letter" class="PowerUpLetterClip" x="0" y="0"/></sprite>')

    def icon_frames(with_picker):
        out = []
        for pid, colour in IDS.items():
            inner = (f'<child><shape><fill color="{colour}"/><stroke width="2" color="#ffffff"/>'
                     f'<circle x="22" y="14" radius="18"/><endFill/><noStroke/></shape></child>')
            if pid == "extra_color" and with_picker:
                inner += '<child name="extraColorBtn" class="PowerUpExtraColorBtn"/>'
            else:
                inner += f'<child name="mark" class="PowerUpMarkText{pid}"/>'
            out.append(f'<frame label="{pid}">{inner}</frame>')
        return "".join(out)

    for pid in IDS:
        add(f'  <text name="PowerUpMarkText{pid}" size="16" color="#ffffff" bold="true" align="center" width="44" height="28" text="{MARKS[pid]}"/>')
    add(f'  <clip name="PowerUpIcons">{icon_frames(True)}</clip>')
    add(f'  <clip name="PowerUpBannerIcons">{icon_frames(False)}</clip>')
    add(f'  <sprite name="PowerUpPlayBtn" buttonMode="true"><child>{rect(120, 40, "#f08a14", radius=12)}</child>'
        '<child name="icons" class="PowerUpIcons" x="6" y="6"/>'
        '<child><text size="14" color="#ffffff" bold="true" width="64" height="20" text="USE!"/></child></sprite>')
    # The "USE!" text sits after the icon.
    L[-1] = L[-1].replace('<child><text', '<child x="54" y="10"><text')
    add('  <sprite name="PowerUpReadyFlashing"><child name="playBtn" class="PowerUpPlayBtn"/></sprite>')
    add('  <clip name="PowerUpReady"><frame label="idle"><child name="readyBtnFlashing" class="PowerUpReadyFlashing"/></frame>'
        '<frame label="flash"><child name="readyBtnFlashing" class="PowerUpReadyFlashing"/></frame></clip>')
    # The meter: a bar that fills frame by frame, with its three indicators.
    # The indicators are classes of their own, so each keeps one instance
    # over the meter's frames.
    add('  <shape name="PowerUpCharging"><fill color="#ffe066"/><path><moveTo x="8" y="0"/><lineTo x="2" y="10"/>'
        '<lineTo x="8" y="10"/><lineTo x="4" y="20"/><lineTo x="14" y="7"/><lineTo x="8" y="7"/><lineTo x="12" y="0"/>'
        '<lineTo x="8" y="0"/></path><endFill/></shape>')
    add(f'  <shape name="PowerUpFull"><fill color="#ffd54a" alpha="0.35"/><stroke width="2" color="#ffffff" alpha="0.85"/>'
        f'<roundRect width="{METER_W + 6}" height="{METER_H + 6}" radius="9"/><endFill/><noStroke/></shape>')
    add('  <text name="PowerUpWaiting" size="12" color="#ffffff" bold="true" width="80" height="16" text="WAIT..."/>')
    # The charging spark sits on the meter's right end, inside the panel's
    # backdrop (beside the meter it stuck out of the panel).
    ind = ('<child name="charginMc" class="PowerUpCharging" x="172" y="1"/>'
           '<child name="readyFull" class="PowerUpFull" x="-3" y="-3"/>'
           '<child name="waitingMc" class="PowerUpWaiting" x="60" y="3"/>')
    frames = []
    for f in range(1, METER_FRAMES + 1):
        w = max(1, round((METER_W - 4) * (f - 1) / (METER_FRAMES - 1)))
        frames.append(f'<frame><child>{rect(METER_W, METER_H, "#0b1e44", 0.8, 8)}</child>'
                      f'<child x="2" y="2"><shape><linearGradient width="{METER_W}" height="{METER_H}" rotation="90">'
                      f'<stop ratio="0" color="#ffd54a"/><stop ratio="1" color="#f08a14"/></linearGradient>'
                      f'<roundRect width="{w}" height="{METER_H - 4}" radius="6"/><endFill/></shape></child>{ind}</frame>')
    add(f'  <clip name="PowerUpEnergy">{"".join(frames)}</clip>')
    cool = []
    for f in range(1, COOL_FRAMES + 1):
        w = max(1, round((METER_W - 4) * (COOL_FRAMES - f) / (COOL_FRAMES - 1)))
        cool.append(f'<frame><child x="2" y="2"><shape><fill color="#7f8fb0" alpha="0.9"/>'
                    f'<roundRect width="{w}" height="{METER_H - 4}" radius="6"/><endFill/></shape></child></frame>')
    add(f'  <clip name="PowerUpCoolDown">{"".join(cool)}</clip>')
    flash = "".join(f'<frame><child x="-6" y="-6">{rect(METER_W + 12, 80, "#ffffff", a, 12, False)}</child></frame>'
                    for a in (0.8, 0.6, 0.4, 0.2, 0.05))
    add(f'  <clip name="PowerUpFlash">{flash}</clip>')
    add('  <sprite name="PowerUpBuyBtn" buttonMode="true" mouseChildren="false">'
        f'<child>{rect(140, 44, "#29c46a", radius=12)}</child>'
        '<child name="label" class="PowerUpBuyLabel" x="10" y="4"/><child name="value" class="PowerUpBuyValue" x="10" y="22"/></sprite>')
    add('  <sprite name="PowerUpBuyArea"><child name="buyBtn" class="PowerUpBuyBtn"/></sprite>')
    add('  <sprite name="PowerUpArrow" mouseEnabled="false"><child><shape><fill color="#ffd54a"/><stroke width="2" color="#ffffff"/>'
        '<path><moveTo x="0" y="0"/><lineTo x="22" y="12"/><lineTo x="0" y="24"/><lineTo x="6" y="12"/><lineTo x="0" y="0"/></path>'
        '<endFill/><noStroke/></shape></child></sprite>')
    add('  <sprite name="PowerUpBannerArt">'
        f'<child>{rect(200, 40, "#1b3a7a", 0.9, 12)}</child>'
        '<child name="icons" class="PowerUpBannerIcons" x="2" y="6"/><child name="text" class="PowerUpBanner" x="46" y="10"/></sprite>')
    # A beam of light across the empty ready area: warm in its middle and
    # fading out at both sides, so it reads as a gleam, not as a bar.
    beam = ('<linearGradient width="90" height="40"><stop ratio="0" color="#fff6a0" alpha="0"/>'
            '<stop ratio="0.5" color="#fff6a0" alpha="0.6"/><stop ratio="1" color="#fff6a0" alpha="0"/></linearGradient>')
    add(f'  <sprite name="PowerUpRay" mouseEnabled="false"><child><shape>{beam}<path>'
        '<moveTo x="0" y="40"/><lineTo x="70" y="0"/><lineTo x="90" y="0"/><lineTo x="20" y="40"/><lineTo x="0" y="40"/></path>'
        '<endFill/><fill color="#ffffff" alpha="0.7"/><circle x="45" y="20" radius="2.5"/><endFill/></shape></child></sprite>')
    children = [
        f'<child name="bg" x="-10" y="-24">{rect(METER_W + 20, 120, "#0b1e44", 0.55, 16)}</child>',
        '<child name="title" class="PowerUpLabel" x="0" y="-20"/>',
        '<child name="energyMc" class="PowerUpEnergy" x="0" y="0"/>',
        '<child name="coolDownMc" class="PowerUpCoolDown" x="0" y="0"/>',
        '<child name="readyMc" class="PowerUpReady" x="30" y="34"/>',
        '<child name="buyPowerBtn" class="PowerUpBuyArea" x="20" y="32"/>',
        '<child name="rayitoMc" class="PowerUpRay" x="40" y="34"/>',
        '<child name="powerUpAnimInfo" class="PowerUpBannerArt" x="-10" y="-70"/>',
        '<child name="flash" class="PowerUpFlash" x="0" y="0"/>',
        '<child name="powerUpArrow" class="PowerUpArrow" x="2" y="42"/>',
    ]
    import re
    placed = [re.sub(r' x="([-\d.]+)" y="([-\d.]+)"',
                     lambda m: f' x="{float(m[1]) + PANEL_X:g}" y="{float(m[2]) + PANEL_Y:g}"', c, count=1) for c in children]
    add(f'  <clip name="powerUpPanel"><frame>{"".join(placed)}</frame></clip>')
    return L
