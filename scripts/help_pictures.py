"""The pictures of the help pages, drawn in the popups' placeholder style:
each shows what its page is about (a card being daubed, a power-up's badge
and bar, a round's pattern card, the caterpillar on a card's row, a panda,
a pet walking home across its card, a star square and the item it drops,
the game's balls). One sprite class per page, 220 x 220, named
"HelpPicture" + the page's label; the parts a page's text speaks of carry
names of their own."""
import math

SIZE = 220
LETTERS = "BINGO"


def shape(name, body, x=0, y=0):
    return f'<child name="{name}" x="{x:g}" y="{y:g}"><shape>{body}</shape></child>'


def fill(colour, alpha=None):
    return f'<fill color="{colour}"' + (f' alpha="{alpha}"' if alpha is not None else "") + "/>"


def stroke(colour="#ffffff", width=2):
    return f'<stroke width="{width}" color="{colour}"/>'


def label(name, x, y, w, h, size, value, colour="#3b1f6e", bold=True):
    return (f'<child name="{name}" x="{x:g}" y="{y:g}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="center" width="{w}" height="{h}" text="{value}"/></child>')


def polygon(points):
    moves = [f'<moveTo x="{points[0][0]:g}" y="{points[0][1]:g}"/>']
    moves += [f'<lineTo x="{x:g}" y="{y:g}"/>' for x, y in points[1:] + points[:1]]
    return f'<path>{"".join(moves)}</path>'


def star(cx, cy, outer, inner):
    points = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / 5
        points.append((round(cx + r * math.cos(a), 1), round(cy + r * math.sin(a), 1)))
    return polygon(points)


def backdrop():
    return shape("backdrop", fill("#3b2170") + stroke("#ffffff", 3) +
                 f'<roundRect width="{SIZE}" height="{SIZE}" radius="24"/><endFill/>')


def grid(name, x, y, cols, rows, cell, lit=(), lit_colour="#ff5a9a", base="#ffffff", line="#b9a6e0"):
    """A card's squares; the lit ones (column, row) drawn in lit_colour."""
    body = fill("#f3ecff") + stroke(line, 1) + f'<roundRect width="{cols * cell + 8}" height="{rows * cell + 8}" radius="8"/><endFill/>'
    for c in range(cols):
        for r in range(rows):
            body += (fill(lit_colour if (c, r) in lit else base) + stroke(line, 1) +
                     f'<rect x="{4 + c * cell}" y="{4 + r * cell}" width="{cell - 2}" height="{cell - 2}"/><endFill/>')
    return shape(name, body, x, y)


def basics():
    # A whole card under its BINGO letters, five by five with the free
    # centre, its middle row daubed through the free square: the round's goal.
    cell, x, y = 32, 26, 42
    width = 5 * cell + 8
    parts = [shape("header", fill("#4ab0ff") + stroke() + f'<roundRect width="{width}" height="30" radius="8"/><endFill/>', x, 8)]
    parts += [label(f"letter{i}", x + 4 + i * cell, 10, cell, 26, 20, ch, "#ffffff") for i, ch in enumerate(LETTERS)]
    parts.append(grid("card", x, y, 5, 5, cell))
    # Each column's numbers come from its own fifteen: B 1-15, I 16-30 ... O 61-75.
    numbers = [[3, 18, 31, 49, 62], [7, 22, 40, 51, 70], [11, 25, None, 57, 64], [14, 29, 44, 60, 75],
               [9, 16, 38, 47, 68]]
    for r, row in enumerate(numbers):
        for c, n in enumerate(row):
            if n is not None:
                parts.append(label(f"number{r}_{c}", x + 4 + c * cell, y + 9 + r * cell, cell - 2, 20, 15, str(n)))
    centre = (x + 4 + 2 * cell + 15, y + 4 + 2 * cell + 15)
    parts.append(shape("freeCentre", fill("#ffd24a") + stroke("#b35a00", 1) + star(*centre, 12, 5) + "<endFill/>"))
    daubs = "".join(fill("#ff5a9a", 0.8) + f'<circle x="{x + 4 + c * cell + 15}" y="{centre[1]}" radius="12"/><endFill/>'
                    for c in range(5) if c != 2)
    parts.append(shape("daubs", daubs))
    return parts


def power_ups():
    # The badge a full bar gives, over the bar being filled by daubs.
    bolt = polygon([(118, 40), (78, 108), (104, 108), (92, 160), (140, 86), (112, 86), (126, 40)])
    parts = [shape("powerUp", fill("#ff9a2a") + stroke("#ffffff", 4) + '<circle x="110" y="98" radius="68"/><endFill/>' +
                   fill("#ffe066") + stroke("#b35a00", 2) + bolt + "<endFill/>")]
    bar = (fill("#2a1552") + stroke() + '<roundRect width="180" height="26" radius="13"/><endFill/>' +
           fill("#5fd38a") + '<roundRect x="3" y="3" width="120" height="20" radius="10"/><endFill/>')
    parts.append(shape("powerUpBar", bar, 20, 180))
    return parts


def pattern_room():
    # The round's pattern card: the squares to daub lit like jewels.
    lit = [(i, i) for i in range(5)] + [(4 - i, i) for i in range(5)]
    parts = [grid("patternCard", 36, 52, 5, 5, 29, lit, "#b05af0")]
    parts.append(shape("jewel", fill("#7ae0ff") + stroke("#ffffff", 2) +
                       polygon([(110, 8), (136, 24), (110, 46), (84, 24)]) + "<endFill/>"))
    return parts


def caterpillar_room():
    # A card's row with the caterpillar lying on it, head at the right.
    parts = [grid("card", 20, 120, 5, 2, 36, [(c, 0) for c in range(4)], "#c8f5d6")]
    body = "".join(fill("#3ad07a") + stroke("#1f7a45", 2) + f'<circle x="{44 + 36 * i}" y="{142}" radius="17"/><endFill/>'
                   for i in range(4))
    head = (fill("#8fe05a") + stroke("#1f7a45", 2) + '<circle x="184" y="120" radius="24"/><endFill/>' +
            fill("#ffffff") + '<circle x="176" y="114" radius="6"/><circle x="194" y="114" radius="6"/><endFill/>' +
            fill("#2a1552") + '<circle x="177" y="115" radius="3"/><circle x="195" y="115" radius="3"/><endFill/>' +
            stroke("#1f7a45", 3) + polygon([(176, 98), (168, 72), (170, 72), (178, 98)]) +
            polygon([(192, 98), (200, 72), (202, 72), (194, 98)]) + fill("#ffd24a") +
            '<circle x="169" y="70" radius="5"/><circle x="201" y="70" radius="5"/><endFill/>')
    parts.append(shape("caterpillar", body + head))
    return parts


def panda_room():
    # A panda peeking out of a freed square.
    parts = [grid("card", 30, 150, 4, 1, 40, [(1, 0), (2, 0)], "#ffd24a")]
    face = (fill("#1b1b1b") + '<circle x="62" y="42" radius="22"/><circle x="158" y="42" radius="22"/><endFill/>' +
            fill("#ffffff") + stroke("#1b1b1b", 2) + '<circle x="110" y="86" radius="64"/><endFill/>' +
            fill("#1b1b1b") + '<ellipse x="70" y="66" width="30" height="38"/><ellipse x="120" y="66" width="30" height="38"/>'
            '<ellipse x="98" y="104" width="24" height="16"/><endFill/>' +
            fill("#ffffff") + '<circle x="86" y="82" radius="6"/><circle x="134" y="82" radius="6"/><endFill/>')
    parts.append(shape("panda", face))
    return parts


def puppies_room():
    # The pet on its card's left, its house on the right, the daubed path between.
    path = [(0, 1), (1, 1), (2, 1), (2, 2), (3, 2), (4, 2)]
    parts = [grid("card", 14, 52, 6, 4, 32, path, "#8fd14f")]
    pet = (fill("#a0622d") + '<ellipse x="10" y="6" width="14" height="24"/><ellipse x="36" y="6" width="14" height="24"/><endFill/>' +
           fill("#e3a15f") + stroke("#6b3a12", 2) + '<circle x="30" y="26" radius="17"/><endFill/>' +
           fill("#2a1552") + '<circle x="24" y="22" radius="3"/><circle x="36" y="22" radius="3"/>'
           '<circle x="30" y="31" radius="4"/><endFill/>')
    parts.append(shape("pet", pet, 0, 60))
    house = (fill("#ff5a7a") + stroke("#ffffff", 2) + polygon([(0, 20), (22, 0), (44, 20)]) + "<endFill/>" +
             fill("#ffe066") + stroke("#ffffff", 2) + '<rect x="6" y="20" width="32" height="26"/><endFill/>' +
             fill("#6b3a12") + '<rect x="17" y="30" width="10" height="16"/><endFill/>')
    parts.append(shape("house", house, 164, 112))
    parts.append(shape("arrow", fill("#ffffff") + polygon([(60, 30), (150, 30), (150, 22), (166, 36), (150, 50), (150, 42), (60, 42)])))
    return parts


def collections_earning():
    # A star square of a card and the collection item it drops.
    parts = [grid("card", 16, 100, 3, 3, 32, [(1, 1)], "#ffe066")]
    parts.append(shape("starSquare", fill("#ff9a2a") + stroke("#ffffff", 1) + star(70, 154, 13, 6) + "<endFill/>"))
    parts.append(shape("arrow", fill("#ffffff") + polygon([(122, 150), (140, 150), (140, 140), (160, 156), (140, 172),
                                                           (140, 162), (122, 162)])))
    item = (fill("#ffd24a") + stroke("#ffffff", 3) + '<circle x="170" y="70" radius="40"/><endFill/>' +
            fill("#e83e8c") + stroke("#ffffff", 2) + polygon([(170, 44), (192, 62), (182, 96), (158, 96), (148, 62)]) + "<endFill/>")
    parts.append(shape("collectionItem", item))
    return parts


def credits():
    # The game's own balls, one for each letter of BINGO.
    parts = []
    colours = ["#4ab0ff", "#ff5a7a", "#ffd24a", "#3ad07a", "#b05af0"]
    for i, (ch, colour) in enumerate(zip(LETTERS, colours)):
        cx, cy = 38 + i * 36, 110 + (-18 if i % 2 else 18)
        parts.append(shape(f"ball{i}", fill(colour) + stroke("#ffffff", 3) + f'<circle x="{cx}" y="{cy}" radius="24"/><endFill/>' +
                           fill("#ffffff") + f'<circle x="{cx}" y="{cy}" radius="14"/><endFill/>'))
        parts.append(label(f"ballLetter{i}", cx - 14, cy - 11, 28, 22, 16, ch))
    return parts


PICTURES = {
    "Basics": basics,
    "PowerUps": power_ups,
    "checkRoom_13": pattern_room,
    "checkRoom_15": caterpillar_room,
    "checkRoom_19": panda_room,
    "11": puppies_room,
    "collectionsEarning": collections_earning,
    "Credits": credits,
}


def picture_class(page):
    return f"HelpPicture{page}"


def picture_classes():
    return [f'  <sprite name="{picture_class(page)}">{backdrop()}{"".join(draw())}</sprite>'
            for page, draw in PICTURES.items()]
