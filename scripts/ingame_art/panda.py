"""The panda jam room's pieces of the card and its celebration: the block
"PandaCell" (one labelled frame per colour name: yellow, green, orange, cyan,
no_color), the column marker "PandaColumn", the panda "PandaFigure" (frames
"regular" and "special", the pow "pow" behind it), the celebration clip
"pandaCelebration", the trail star "pandaCeleb_Trial_star" and the device
sequence "pandaCeleb1".."pandaCeleb31". Same style as the card: rounded
shapes, white outlines, flat colours."""

import math

CELL = 36
COLOURS = (("yellow", "#f5c400"), ("green", "#29c46a"), ("orange", "#f07a14"), ("cyan", "#2ec4e8"),
           ("no_color", "#888888"))
PANDA_W, PANDA_H = 34, 30
SEQUENCE = 31


def block(colour):
    return (f'<shape><fill color="#000000" alpha="0.25"/><roundRect y="2" width="{CELL}" height="{CELL}" radius="7"/><endFill/>'
            f'<fill color="{colour}"/><stroke width="2" color="#ffffff" alpha="0.9"/>'
            f'<roundRect width="{CELL}" height="{CELL}" radius="7"/><endFill/><noStroke/>'
            f'<fill color="#ffffff" alpha="0.35"/><roundRect x="5" y="4" width="{CELL - 10}" height="8" radius="4"/><endFill/></shape>')


def panda(body, patch):
    """A panda face looking up from the block: ears, head, eye patches, nose."""
    w, h = PANDA_W, PANDA_H
    return (f'<shape><fill color="#1a1a1a"/><circle x="7" y="7" radius="6"/><circle x="{w - 7}" y="7" radius="6"/><endFill/>'
            f'<fill color="{body}"/><stroke width="2" color="#1a1a1a"/><ellipse x="1" y="4" width="{w - 2}" height="{h - 4}"/><endFill/><noStroke/>'
            f'<fill color="{patch}"/><ellipse x="8" y="12" width="7" height="8"/><ellipse x="{w - 15}" y="12" width="7" height="8"/><endFill/>'
            f'<fill color="#ffffff"/><circle x="12" y="15" radius="1.5"/><circle x="{w - 12}" y="15" radius="1.5"/><endFill/>'
            f'<fill color="#1a1a1a"/><ellipse x="{w / 2 - 3}" y="21" width="6" height="4"/><endFill/></shape>')


def star(r, colour="#fff3a0"):
    points = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        points.append((rr * math.cos(a), -rr * math.sin(a)))
    path = f'<moveTo x="{points[0][0]:.1f}" y="{points[0][1]:.1f}"/>' + "".join(
        f'<lineTo x="{x:.1f}" y="{y:.1f}"/>' for x, y in points[1:]) + f'<lineTo x="{points[0][0]:.1f}" y="{points[0][1]:.1f}"/>'
    return f'<shape><fill color="{colour}"/><path>{path}</path><endFill/></shape>'


def entries():
    out = []
    frames = "".join(f'<frame label="{name}"><child>{block(colour)}</child></frame>' for name, colour in COLOURS)
    out.append(f'  <clip name="PandaCell">{frames}</clip>')
    out.append(f'  <shape name="PandaColumn"><fill color="#ffffff" alpha="0"/><rect width="{CELL}" height="2"/><endFill/></shape>')
    pow_art = (f'<shape><fill color="#ffe066"/><stroke width="2" color="#f07a14"/>'
               f'<ellipse x="-6" y="0" width="{PANDA_W + 12}" height="12"/><endFill/><noStroke/></shape>')
    figure = []
    for label, body, patch in (("regular", "#ffffff", "#1a1a1a"), ("special", "#ffe9a8", "#7a3d00")):
        glow = (f'<child><shape><fill color="#fff3a0" alpha="0.6"/><circle x="{PANDA_W / 2}" y="{PANDA_H / 2}" radius="{PANDA_H * 0.75}"/><endFill/></shape></child>'
                if label == "special" else "")
        figure.append(f'<frame label="{label}"><child name="pow" y="{PANDA_H - 6}" alpha="0">{pow_art}</child>{glow}'
                      f'<child name="face">{panda(body, patch)}</child></frame>')
    out.append(f'  <clip name="PandaFigure">{"".join(figure)}</clip>')
    # The web's celebration: a burst of rings that opens over 12 frames.
    burst = "".join(
        f'<frame><child><shape><stroke width="3" color="#fff3a0" alpha="{1 - i / 12:.2f}"/><circle x="0" y="0" radius="{6 + i * 3}"/><noStroke/></shape></child>'
        f'<child x="{-8 - i}" y="{-10 - i}">{star(5 + i / 3)}</child><child x="{8 + i}" y="{-12 - i}">{star(4 + i / 4)}</child></frame>'
        for i in range(12))
    out.append(f'  <clip name="pandaCelebration">{burst}</clip>')
    out.append(f'  <clip name="pandaCeleb_Trial_star"><frame><child>{star(4)}</child></frame></clip>')
    # The devices' sequence: the panda jumps up and down with a growing halo.
    for n in range(1, SEQUENCE + 1):
        lift = 14 * abs(math.sin(n * math.pi / 10))
        halo = 10 + n
        out.append(f'  <clip name="pandaCeleb{n}"><frame>'
                   f'<child><shape><fill color="#fff3a0" alpha="{max(0.1, 0.7 - n / 50):.2f}"/><circle x="{PANDA_W / 2}" y="{PANDA_H / 2 + 20}" radius="{halo}"/><endFill/></shape></child>'
                   f'<child y="{20 - lift:.1f}">{panda("#ffffff", "#1a1a1a")}</child></frame></clip>')
    return out


def ui_entries():
    """The round summary's glow behind the special panda's picture, centred on
    its origin, a little wider than the 180 x 180 picture."""
    rings = "".join(f'<circle x="0" y="0" radius="{r}"/>' for r in (110,))
    return [f'  <clip name="glowPandas"><frame><child><shape><fill color="#fff3a0" alpha="0.35"/>{rings}<endFill/>'
            f'<fill color="#fff3a0" alpha="0.45"/><circle x="0" y="0" radius="92"/><endFill/>'
            f'<stroke width="3" color="#ffe066" alpha="0.8"/><circle x="0" y="0" radius="104"/><noStroke/></shape></child></frame></clip>']
