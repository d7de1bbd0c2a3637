"""The one picture of each currency, drawn the same wherever a screen shows
it (the top bar, the room, the store, the card prices, auto mode, the round
summary, the tournament board and the bonus popups): a gold ticket with a
notch at each end and a tear line, and a gold coin with a ring and a bar.
Each returns the drawing commands of a <shape>, at the size asked and with
its top-left corner at (x, y), so a caller wraps it or adds its own parts."""
import math


def _n(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def ticket_body(width, x=0.0, y=0.0):
    """A ticket width wide and 0.62 of that high."""
    w = float(width)
    h = w * 0.62
    edge = max(1.0, w / 22)
    notch = h * 0.2
    dash_x = x + w * 0.68
    dash_h = h * 0.14
    dashes = "".join(f'<rect x="{_n(dash_x)}" y="{_n(y + h * (0.14 + k * 0.2))}" width="{_n(max(1.0, w / 24))}" '
                     f'height="{_n(dash_h)}"/>' for k in range(4))
    return (f'<fill color="#f5c400"/><stroke width="{_n(edge)}" color="#a87a00"/>'
            f'<roundRect x="{_n(x)}" y="{_n(y)}" width="{_n(w)}" height="{_n(h)}" radius="{_n(h * 0.18)}"/>'
            f'<endFill/><noStroke/><fill color="#a87a00"/>'
            f'<circle x="{_n(x)}" y="{_n(y + h / 2)}" radius="{_n(notch)}"/>'
            f'<circle x="{_n(x + w)}" y="{_n(y + h / 2)}" radius="{_n(notch)}"/>'
            f'<circle x="{_n(x + w * 0.36)}" y="{_n(y + h / 2)}" radius="{_n(h * 0.17)}"/>{dashes}<endFill/>')


def ticket_shape(width, x=0.0, y=0.0):
    return f"<shape>{ticket_body(width, x, y)}</shape>"


def coin_body(diameter, x=0.0, y=0.0):
    """A coin diameter across."""
    r = diameter / 2.0
    cx, cy = x + r, y + r
    return (f'<fill color="#f5c400"/><stroke width="{_n(max(1.0, diameter / 16))}" color="#a87a00"/>'
            f'<circle x="{_n(cx)}" y="{_n(cy)}" radius="{_n(r)}"/><endFill/><noStroke/>'
            f'<stroke width="{_n(max(1.0, diameter / 18))}" color="#c99400"/>'
            f'<circle x="{_n(cx)}" y="{_n(cy)}" radius="{_n(r * 0.64)}"/><noStroke/><fill color="#a87a00"/>'
            f'<rect x="{_n(cx - r * 0.12)}" y="{_n(cy - r * 0.42)}" width="{_n(r * 0.24)}" height="{_n(r * 0.84)}"/>'
            f'<endFill/>')


def coin_shape(diameter, x=0.0, y=0.0):
    return f"<shape>{coin_body(diameter, x, y)}</shape>"



def medal_body(width, x=0.0, y=0.0):
    """A bingo medal width wide and 1.25 of that high: a blue and a pink
    ribbon over a gold disc with a white star, as the quests draw it."""
    k = width / 56.0

    def p(px, py):
        return f'x="{_n(x + (px - 4) * k)}" y="{_n(y + (py + 6) * k)}"'

    star = "".join(f'<lineTo {p(32 + (12 if i % 2 == 0 else 5.2) * math.cos(math.radians(i * 36 - 90)), 36 + (12 if i % 2 == 0 else 5.2) * math.sin(math.radians(i * 36 - 90)))}/>'
                   for i in range(1, 11))
    return (f'<fill color="#4ab0ff"/><path><moveTo {p(14, -6)}/><lineTo {p(28, -6)}/><lineTo {p(36, 14)}/>'
            f'<lineTo {p(22, 14)}/><lineTo {p(14, -6)}/></path><endFill/>'
            f'<fill color="#e64980"/><path><moveTo {p(50, -6)}/><lineTo {p(36, -6)}/><lineTo {p(28, 14)}/>'
            f'<lineTo {p(42, 14)}/><lineTo {p(50, -6)}/></path><endFill/>'
            f'<fill color="#f5c400"/><stroke width="{_n(max(1.0, 3 * k))}" color="#a87a00"/>'
            f'<circle {p(32, 36)} radius="{_n(28 * k)}"/><endFill/><noStroke/>'
            f'<fill color="#e0a000"/><circle {p(32, 36)} radius="{_n(21 * k)}"/><endFill/>'
            f'<fill color="#ffffff"/><path><moveTo {p(32, 24)}/>{star}</path><endFill/>')


def medal_shape(width, x=0.0, y=0.0):
    return f"<shape>{medal_body(width, x, y)}</shape>"


_BOLT = [(0.55, 0), (0.15, 0.55), (0.45, 0.55), (0.3, 1), (0.85, 0.4), (0.55, 0.4), (0.75, 0)]


def powerup_body(diameter, x=0.0, y=0.0):
    """The power-ups: the bolt the room's power-ups show, on a purple disc
    diameter across."""
    r = diameter / 2.0
    s = diameter * 0.85
    bx, by = x + r - s / 2, y + r - s / 2
    points = _BOLT[1:] + _BOLT[:1]
    return (f'<fill color="#9775fa"/><circle x="{_n(x + r)}" y="{_n(y + r)}" radius="{_n(r)}"/><endFill/>'
            f'<fill color="#ffd21f"/><stroke width="{_n(max(1.0, diameter / 18))}" color="#7a4a00"/><path>'
            f'<moveTo x="{_n(bx + _BOLT[0][0] * s)}" y="{_n(by + _BOLT[0][1] * s)}"/>'
            + "".join(f'<lineTo x="{_n(bx + px * s)}" y="{_n(by + py * s)}"/>' for px, py in points)
            + '</path><endFill/><noStroke/>')


def powerup_shape(diameter, x=0.0, y=0.0):
    return f"<shape>{powerup_body(diameter, x, y)}</shape>"

# The same two pictures as pixels, for the places that load a picture file
# (the prize wheel's prizes): each returns pixel(x, y) -> (r, g, b, a) over a
# size x size square, the picture centred in it.
GOLD_RGB, EDGE_RGB, RING_RGB = (0xF5, 0xC4, 0x00), (0xA8, 0x7A, 0x00), (0xC9, 0x94, 0x00)


def ticket_pixels(size):
    w = size - 8.0
    h = w * 0.62
    x0, y0 = 4.0, (size - h) / 2
    cy = y0 + h / 2
    edge, radius = max(1.0, w / 22), h * 0.18
    notch, hole = h * 0.2, h * 0.17
    dash_x, dash_w, dash_h = x0 + w * 0.68, max(1.0, w / 24), h * 0.14

    def inside_rounded(px, py, inset):
        left, top, right, bottom = x0 + inset, y0 + inset, x0 + w - inset, y0 + h - inset
        r = max(0.0, radius - inset)
        if not (left <= px <= right and top <= py <= bottom):
            return False
        cx = min(max(px, left + r), right - r)
        cyy = min(max(py, top + r), bottom - r)
        return (px - cx) ** 2 + (py - cyy) ** 2 <= r * r

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        near = lambda ax, ay, r: (px - ax) ** 2 + (py - ay) ** 2 <= r * r
        if near(x0, cy, notch) or near(x0 + w, cy, notch) or near(x0 + w * 0.36, cy, hole):
            return (*EDGE_RGB, 255)
        if any(dash_x <= px <= dash_x + dash_w and y0 + h * (0.14 + k * 0.2) <= py <= y0 + h * (0.14 + k * 0.2) + dash_h
               for k in range(4)):
            return (*EDGE_RGB, 255)
        if inside_rounded(px, py, edge):
            return (*GOLD_RGB, 255)
        if inside_rounded(px, py, 0):
            return (*EDGE_RGB, 255)
        return (0, 0, 0, 0)
    return pixel


def coin_pixels(size):
    r = size / 2.0 - 2
    c = size / 2.0
    edge, ring = max(1.0, 2 * r / 16), max(1.0, 2 * r / 18)

    def pixel(x, y):
        px, py = x + 0.5 - c, y + 0.5 - c
        d = math.hypot(px, py)
        if d > r:
            return (0, 0, 0, 0)
        if d > r - edge:
            return (*EDGE_RGB, 255)
        if abs(px) <= r * 0.12 and abs(py) <= r * 0.42:
            return (*EDGE_RGB, 255)
        if abs(d - r * 0.64) <= ring / 2:
            return (*RING_RGB, 255)
        return (*GOLD_RGB, 255)
    return pixel
