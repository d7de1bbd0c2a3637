"""Shared pieces of the lobby popups' placeholder art: deep purple panels with
gold outlines, white text, the four-state buttons, and the writing of one
generator's block into a shared library between its own markers (so that
generators sharing a library never drop each other's classes)."""

import os
import struct
import zlib

STAGE_W, STAGE_H = 960, 640


def shade(name="background"):
    return (f'<child name="{name}"><shape><fill color="#000000" alpha="0.55"/><rect width="{STAGE_W}" '
            f'height="{STAGE_H}"/><endFill/></shape></child>')


def panel(w, h, x, y, name="panel"):
    return (f'<child name="{name}" x="{x}" y="{y}"><shape><fill color="#2a1552"/><stroke width="3" '
            f'color="#ffd24a"/><roundRect width="{w}" height="{h}" radius="20"/><endFill/></shape></child>')


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value="", align="center"):
    return (f'<child name="{name}" x="{x:g}" y="{y:g}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="{align}" multiline="true" wordWrap="true" width="{w}" height="{h}" text="{value}"/></child>')


def button(name, face, caption, width=170, steady_caption=False):
    """With steady_caption the caption is one text class placed under the
    same name in every state, so the instance the screen translated stays
    when the pointer moves over or presses the button (an inline text is a
    class of its own on each keyframe and would come back untranslated)."""
    label = f'{name}Caption'
    field = (f'size="18" bold="true" color="#3b1f6e" align="center" width="{width}" height="24" '
             f'text="{caption}"')
    frames = []
    for state, tint, dy in (("normal", face, 0), ("over", "#ffe58a", 0), ("down", "#e0b030", 1),
                            ("disabled", "#8a7ab0", 0)):
        caption_child = (f'<child name="text" class="{label}" y="{11 + dy}"/>' if steady_caption else
                         f'<child name="text" y="{11 + dy}"><text {field}/></child>')
        frames.append(f'<frame label="{state}"><child name="face"><shape><fill color="{tint}"/><stroke width="2" '
                      f'color="#ffffff"/><roundRect width="{width}" height="46" radius="23"/><endFill/></shape></child>'
                      f'{caption_child}</frame>')
    clip = f'  <clip name="{name}">{"".join(frames)}</clip>'
    return f'  <text name="{label}" {field}/>\n{clip}' if steady_caption else clip


def close_button(name):
    frames = "".join(f'<frame label="{label}"><child><shape><fill color="{c}"/><stroke width="2" color="#ffffff"/>'
                     f'<circle x="20" y="20" radius="18"/><endFill/></shape></child><child y="7"><text size="18" '
                     f'bold="true" color="#ffffff" align="center" width="40" height="26" text="X"/></child></frame>'
                     for label, c in (("normal", "#ff5a7a"), ("over", "#ff7a94"), ("down", "#e04060"),
                                      ("disabled", "#8a7ab0")))
    return f'  <clip name="{name}">{frames}</clip>'


def write_between(path, marker, end, lines):
    """Replaces the block between marker and end in place (or appends it
    before the library's end the first time) and leaves every other class of
    the library where it was, so generators sharing a library can run in any
    order."""
    src = open(path, encoding="utf-8").read()
    body = marker + "\n" + "\n".join(lines) + "\n" + end + "\n"
    start = src.find(marker)
    stop = src.find(end, start) if start >= 0 else -1
    if start >= 0 and stop >= 0:
        src = src[:start] + body + src[stop + len(end) + 1:]
    else:
        src = src.replace("</library>", body + "</library>", 1)
    open(path, "w", encoding="utf-8").write(src)


def write_png(path, width, height, colour_at, alpha=False):
    """A plain PNG whose pixel (i, j) has the colour colour_at(i, j): RGB,
    or RGBA when alpha is set."""
    rows = []
    for j in range(height):
        row = bytearray([0])
        for i in range(width):
            row += bytes(colour_at(i, j))
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(png)
