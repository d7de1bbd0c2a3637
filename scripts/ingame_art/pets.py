"""The puppies and kittens room's pets and houses: "kitten1".."kitten6" and
"puppie1".."puppie6" (frames "idle", "walk" and "sad"), the house "house"
(frames "cat" and "dog"), the frame of an item shown at the house
"houseItem", and the victory burst "win_foreground". Same style as the
card: rounded shapes, white outlines, flat colours."""

SIZE = 34
KITTENS = ("#f5a623", "#9b9b9b", "#4a4a4a", "#f8e1c0", "#d0763a", "#ffffff")
PUPPIES = ("#c8915a", "#7a4a2a", "#f2d7a6", "#3d3d3d", "#e8c27a", "#b05a2a")


def face(body, kitten, mood):
    """A round face with ears (pointed for a kitten, floppy for a puppy) and a mood."""
    s = SIZE
    if kitten:
        ears = (f'<fill color="{body}"/><stroke width="2" color="#ffffff"/><path><moveTo x="4" y="12"/><lineTo x="8" y="0"/>'
                f'<lineTo x="14" y="8"/><lineTo x="4" y="12"/></path><path><moveTo x="{s - 4}" y="12"/><lineTo x="{s - 8}" y="0"/>'
                f'<lineTo x="{s - 14}" y="8"/><lineTo x="{s - 4}" y="12"/></path><endFill/><noStroke/>')
    else:
        ears = (f'<fill color="#5a3a1a"/><ellipse x="-2" y="6" width="10" height="18"/><ellipse x="{s - 8}" y="6" width="10" height="18"/>'
                f'<endFill/>')
    mouth_y = 24 if mood != "sad" else 27
    mouth = (f'<stroke width="2" color="#1a1a1a"/><path><moveTo x="{s / 2 - 5}" y="{mouth_y}"/>'
             f'<lineTo x="{s / 2}" y="{mouth_y + (3 if mood != "sad" else -3)}"/><lineTo x="{s / 2 + 5}" y="{mouth_y}"/></path><noStroke/>')
    tear = f'<fill color="#4aa8ff"/><ellipse x="8" y="18" width="4" height="6"/><endFill/>' if mood == "sad" else ""
    legs = ""
    if mood == "walk":
        legs = (f'<fill color="{body}"/><stroke width="2" color="#ffffff"/><roundRect x="4" y="{s - 2}" width="8" height="8" radius="3"/>'
                f'<roundRect x="{s - 12}" y="{s - 6}" width="8" height="8" radius="3"/><endFill/><noStroke/>')
    return (f'<shape>{legs}{ears}<fill color="{body}"/><stroke width="2" color="#ffffff"/><ellipse x="1" y="4" width="{s - 2}" height="{s - 4}"/>'
            f'<endFill/><noStroke/><fill color="#1a1a1a"/><circle x="11" y="15" radius="2.5"/><circle x="{s - 11}" y="15" radius="2.5"/>'
            f'<ellipse x="{s / 2 - 3}" y="19" width="6" height="4"/><endFill/>{mouth}{tear}</shape>')


def house(roof):
    s = SIZE + 6
    return (f'<shape><fill color="{roof}"/><stroke width="2" color="#ffffff"/><path><moveTo x="0" y="16"/><lineTo x="{s / 2}" y="0"/>'
            f'<lineTo x="{s}" y="16"/><lineTo x="0" y="16"/></path><endFill/><fill color="#fff3d6"/><rect x="4" y="16" width="{s - 8}" height="{s - 14}"/>'
            f'<endFill/><noStroke/><fill color="#7a4a2a"/><roundRect x="{s / 2 - 7}" y="{s - 12}" width="14" height="14" radius="6"/><endFill/></shape>')


def entries():
    out = []
    for kind, colours in (("kitten", KITTENS), ("puppie", PUPPIES)):
        for index, body in enumerate(colours, 1):
            frames = "".join(f'<frame label="{mood}"><child>{face(body, kind == "kitten", mood)}</child></frame>'
                             for mood in ("idle", "walk", "sad"))
            out.append(f'  <clip name="{kind}{index}">{frames}</clip>')
    out.append(f'  <clip name="house"><frame label="cat"><child>{house("#e83e8c")}</child></frame>'
               f'<frame label="dog"><child>{house("#2e7de8")}</child></frame></clip>')
    out.append(f'  <clip name="houseItem"><frame><child><shape><fill color="#ffffff" alpha="0.85"/><stroke width="2" color="#f07a14"/>'
               f'<roundRect width="{SIZE}" height="{SIZE}" radius="8"/><endFill/><noStroke/><fill color="#f07a14"/>'
               f'<circle x="{SIZE / 2}" y="{SIZE / 2}" radius="8"/><endFill/></shape></child></frame></clip>')
    burst = "".join(f'<frame><child><shape><stroke width="3" color="#fff3a0" alpha="{1 - i / 12:.2f}"/>'
                    f'<circle x="{SIZE / 2}" y="{SIZE / 2}" radius="{8 + i * 3}"/><noStroke/></shape></child></frame>' for i in range(12))
    out.append(f'  <clip name="win_foreground">{burst}</clip>')
    return out
