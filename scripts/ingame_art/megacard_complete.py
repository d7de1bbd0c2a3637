"""The mega-card complete popup "megacardComplete": the message "descTxt",
the number of the completed card "number_txt" (web), the reward's picture
holder "imageHolder", the continue button "shareBtn" (label "text") and the
close button "closeBtn". Deep blue panel, white outline, warm orange button.
"""


import xml.etree.ElementTree as ET

STAGE_W, STAGE_H, PANEL_W, PANEL_H = 960, 640, 460, 340


def centred(sprite):
    """The popup in the middle of the stage over a shade; its children stay
    direct children of the symbol, found by name."""
    root = ET.fromstring(sprite.strip())
    dx, dy = (STAGE_W - PANEL_W) // 2, (STAGE_H - PANEL_H) // 2
    for child in root.findall("child"):
        child.set("x", f'{float(child.get("x", "0")) + dx:g}')
        child.set("y", f'{float(child.get("y", "0")) + dy:g}')
    root.insert(0, ET.fromstring(f'<child name="background"><shape><fill color="#000000" alpha="0.55"/>'
                                 f'<rect width="{STAGE_W}" height="{STAGE_H}"/><endFill/></shape></child>'))
    return "  " + ET.tostring(root, encoding="unicode")


def entries():
    label = ('<child name="text" y="9"><text size="18" bold="true" color="#ffffff" align="center" width="150" '
             'height="26" text="Continue"/></child>')
    frames = "".join(
        f'<frame label="{name}"><child><shape><fill color="{colour}"/><roundRect width="150" height="44" radius="22"/>'
        f'<endFill/></shape></child>{label}</frame>'
        for name, colour in (("normal", "#ff8204"), ("over", "#ffa040"), ("down", "#d86a00")))
    return [
        f'  <clip name="MegacardContinue">{frames}</clip>',
        '  <clip name="MegacardClose"><frame><child><shape><fill color="#e8403c"/><stroke width="2" color="#ffffff"/>'
        '<circle radius="16"/><endFill/></shape></child></frame></clip>',
        centred('<sprite name="megacardComplete">'
        '<child name="panel"><shape><linearGradient width="460" height="340" rotation="90"><stop ratio="0" color="#3a6fd8"/>'
        '<stop ratio="1" color="#1b3a7a"/></linearGradient><stroke width="3" color="#ffffff"/>'
        '<roundRect width="460" height="340" radius="18"/><endFill/></shape></child>'
        '<child x="20" y="18"><text size="26" bold="true" color="#ffffff" align="center" width="420" height="34" text="MEGA CARD"/></child>'
        '<child x="190" y="60"><shape><fill color="#ff8204"/><circle x="40" y="24" radius="24"/><endFill/></shape></child>'
        '<child name="number_txt" x="190" y="70"><text size="22" bold="true" color="#ffffff" align="center" width="80" height="28" text=""/></child>'
        '<child x="192" y="110"><shape><fill color="#ffffff" alpha="0.2"/><roundRect width="75" height="75" radius="10"/><endFill/></shape></child>'
        '<child name="imageHolder" x="192" y="110"><sprite></sprite></child>'
        '<child name="descTxt" x="20" y="196"><text size="16" color="#ffffff" align="center" multiline="true" wordWrap="true" width="420" height="60" text=""/></child>'
        '<child name="shareBtn" class="MegacardContinue" x="155" y="270"/>'
        '<child name="closeBtn" class="MegacardClose" x="440" y="20"/>'
        '</sprite>'),
    ]
