"""The one picture of each currency, drawn the same wherever a screen shows
it (the top bar, the room, the store, the card prices, auto mode, the round
summary, the tournament board and the bonus popups): a gold ticket with a
notch at each end and a tear line, and a gold coin with a ring and a bar.
Each returns the drawing commands of a <shape>, at the size asked and with
its top-left corner at (x, y), so a caller wraps it or adds its own parts."""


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
