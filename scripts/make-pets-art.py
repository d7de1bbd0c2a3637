#!/usr/bin/env python3
"""Writes the puppies and kittens room's placeholder art, in the style of the
card: round faces with white outlines and flat colours.

- data/content/puppiesKittens_anims/library.xml: the web's pets ("kitten1".."kitten6",
  "puppie1".."puppie6", frames "idle", "walk" and "sad") and the house ("house",
  frames "cat" and "dog");
- data/content/victoria_generica/library.xml: the web's victory at the house
  ("win_foreground" and "win_background" play once, "win_background_loop" keeps
  turning with its nested rays);
- data/mobile/pets/: the devices' files of each pet, "<pet>_ingame.png" (idle) and
  "<pet>_sad.png" drawn at twice the card's size, and the walk library
  "<pet>_walk/library.xml" (class "<pet>_walk", whose first child is the walking
  clip) at the card's size; and the devices' victory library
  "victory/library.xml" (class "victory", its first child the burst).

Run from the repository root: python3 scripts/make-pets-art.py
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
MOBILE = os.path.join(DATA, "mobile", "pets")

SIZE = 34  # a pet's face on the card
KITTENS = ("#f5a623", "#9b9b9b", "#4a4a4a", "#f8e1c0", "#d0763a", "#ffffff")
PUPPIES = ("#c8915a", "#7a4a2a", "#f2d7a6", "#3d3d3d", "#e8c27a", "#b05a2a")
EAR = "#5a3a1a"
INK = "#1a1a1a"
TEAR = "#4aa8ff"
WHITE = "#ffffff"
PICTURE = 72  # the devices' pictures: twice the card's cell and a bit


def pets():
    for kind, colours in (("kitten", KITTENS), ("puppie", PUPPIES)):
        for index, body in enumerate(colours, 1):
            yield f"{kind}{index}", kind == "kitten", body


# ---- vector art (asset libraries) ----

def legs(body, stride):
    """The walking legs: `stride` 0 or 1 swaps which leg is forward."""
    s = SIZE
    front, back = (s - 2, s - 6) if stride == 0 else (s - 6, s - 2)
    return (f'<fill color="{body}"/><stroke width="2" color="{WHITE}"/><roundRect x="4" y="{front}" width="8" height="8" radius="3"/>'
            f'<roundRect x="{s - 12}" y="{back}" width="8" height="8" radius="3"/><endFill/><noStroke/>')


def face(body, kitten, mood, stride=0):
    """A round face with ears (pointed for a kitten, floppy for a puppy) and a mood."""
    s = SIZE
    if kitten:
        ears = (f'<fill color="{body}"/><stroke width="2" color="{WHITE}"/><path><moveTo x="4" y="12"/><lineTo x="8" y="0"/>'
                f'<lineTo x="14" y="8"/><lineTo x="4" y="12"/></path><path><moveTo x="{s - 4}" y="12"/><lineTo x="{s - 8}" y="0"/>'
                f'<lineTo x="{s - 14}" y="8"/><lineTo x="{s - 4}" y="12"/></path><endFill/><noStroke/>')
    else:
        ears = (f'<fill color="{EAR}"/><ellipse x="-2" y="6" width="10" height="18"/><ellipse x="{s - 8}" y="6" width="10" height="18"/>'
                f'<endFill/>')
    mouth_y = 24 if mood != "sad" else 27
    mouth = (f'<stroke width="2" color="{INK}"/><path><moveTo x="{s / 2 - 5}" y="{mouth_y}"/>'
             f'<lineTo x="{s / 2}" y="{mouth_y + (3 if mood != "sad" else -3)}"/><lineTo x="{s / 2 + 5}" y="{mouth_y}"/></path><noStroke/>')
    tear = f'<fill color="{TEAR}"/><ellipse x="8" y="18" width="4" height="6"/><endFill/>' if mood == "sad" else ""
    walk = legs(body, stride) if mood == "walk" else ""
    return (f'<shape>{walk}{ears}<fill color="{body}"/><stroke width="2" color="{WHITE}"/><ellipse x="1" y="4" width="{s - 2}" height="{s - 4}"/>'
            f'<endFill/><noStroke/><fill color="{INK}"/><circle x="11" y="15" radius="2.5"/><circle x="{s - 11}" y="15" radius="2.5"/>'
            f'<ellipse x="{s / 2 - 3}" y="19" width="6" height="4"/><endFill/>{mouth}{tear}</shape>')


def house(roof):
    s = SIZE + 6
    return (f'<shape><fill color="{roof}"/><stroke width="2" color="{WHITE}"/><path><moveTo x="0" y="16"/><lineTo x="{s / 2}" y="0"/>'
            f'<lineTo x="{s}" y="16"/><lineTo x="0" y="16"/></path><endFill/><fill color="#fff3d6"/><rect x="4" y="16" width="{s - 8}" height="{s - 14}"/>'
            f'<endFill/><noStroke/><fill color="#7a4a2a"/><roundRect x="{s / 2 - 7}" y="{s - 12}" width="14" height="14" radius="6"/><endFill/></shape>')


def frame_box(size):
    """An invisible square behind a clip's frames, so its size stays the same on every frame."""
    return f'<child><shape><fill color="{WHITE}" alpha="0"/><rect width="{size}" height="{size}"/><endFill/></shape></child>'


def library(name, comment, classes):
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            f'<!-- Written by scripts/make-pets-art.py: {comment} -->\n'
            f'<library name="{name}">\n' + "".join(f"  {c}\n" for c in classes) + '</library>\n')


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def web_pets():
    classes = []
    for name, kitten, body in pets():
        frames = "".join(f'<frame label="{mood}"><child>{face(body, kitten, mood)}</child></frame>'
                         for mood in ("idle", "walk", "sad"))
        classes.append(f'<clip name="{name}">{frames}</clip>')
    classes.append(f'<clip name="house"><frame label="cat"><child>{house("#e83e8c")}</child></frame>'
                   f'<frame label="dog"><child>{house("#2e7de8")}</child></frame></clip>')
    return library("puppiesKittens_anims", "the web's pets and their house.", classes)


# The web's victory is drawn about (160, 160) at twice its size on the card:
# shown at half size from 64 above and left of the house, it centres on it.
WIN = 320
WIN_C = 160


def web_victory():
    rings = "".join(
        f'<frame>{frame_box(WIN)}<child><shape><stroke width="{6 - i * 0.4:.1f}" color="#fff3a0" alpha="{1 - i / 12:.2f}"/>'
        f'<circle x="{WIN_C}" y="{WIN_C}" radius="{24 + i * 6}"/><stroke width="3" color="{WHITE}" alpha="{1 - i / 12:.2f}"/>'
        f'<circle x="{WIN_C}" y="{WIN_C}" radius="{12 + i * 5}"/><noStroke/></shape></child></frame>' for i in range(12))
    glow = "".join(
        f'<frame>{frame_box(WIN)}<child><shape><fill color="#ffd98a" alpha="{0.15 + 0.05 * i:.2f}"/>'
        f'<circle x="{WIN_C}" y="{WIN_C}" radius="{30 + i * 4}"/><endFill/></shape></child></frame>' for i in range(12))

    def ray(angle):
        a, b = math.radians(angle - 6), math.radians(angle + 6)
        return (f'<moveTo x="{WIN_C}" y="{WIN_C}"/><lineTo x="{WIN_C + 90 * math.cos(a):.1f}" y="{WIN_C + 90 * math.sin(a):.1f}"/>'
                f'<lineTo x="{WIN_C + 90 * math.cos(b):.1f}" y="{WIN_C + 90 * math.sin(b):.1f}"/><lineTo x="{WIN_C}" y="{WIN_C}"/>')
    rays = "".join(
        f'<frame duration="2"><child><shape><fill color="#fff6c8" alpha="0.45"/><path>'
        f'{"".join(ray(k * 45 + i * 7.5) for k in range(8))}</path><endFill/></shape></child></frame>' for i in range(6))
    classes = [
        f'<clip name="win_foreground">{rings}</clip>',
        f'<clip name="win_background">{glow}</clip>',
        f'<clip name="win_background_rays" playing="true">{rays}</clip>',
        f'<clip name="win_background_loop" playing="true"><frame duration="12">{frame_box(WIN)}'
        f'<child name="spin" class="win_background_rays"/></frame></clip>',
    ]
    return library("victoria_generica", "the web's victory at the pet's house.", classes)


def walk_library(name, kitten, body):
    # Offset by 1 so the face sits where the idle picture is drawn.
    frames = "".join(f'<frame duration="4"><child x="1" y="1">{face(body, kitten, "walk", stride)}</child></frame>'
                     for stride in (0, 1))
    classes = [f'<clip name="{name}_walking" playing="true">{frames}</clip>',
               f'<sprite name="{name}_walk"><child name="walking" class="{name}_walking"/></sprite>']
    return library(f"{name}_walk", f"the walk of {name} on devices.", classes)


def device_victory():
    burst = "".join(
        f'<frame>{frame_box(PICTURE)}<child><shape><stroke width="4" color="#fff3a0" alpha="{1 - i / 12:.2f}"/>'
        f'<circle x="{PICTURE / 2}" y="{PICTURE / 2}" radius="{6 + i * 2.5:.1f}"/><noStroke/></shape></child></frame>' for i in range(12))
    classes = [f'<clip name="victory_burst" playing="true">{burst}</clip>',
               '<sprite name="victory"><child name="burst" class="victory_burst"/></sprite>']
    return library("victory", "the victory at the pet's house on devices.", classes)


# ---- pictures (PNG) ----

def rgb(colour):
    return tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def in_ellipse(x, y, ex, ey, w, h):
    cx, cy, a, b = ex + w / 2, ey + h / 2, w / 2, h / 2
    return ((x - cx) / a) ** 2 + ((y - cy) / b) ** 2 <= 1


def on_ellipse(x, y, ex, ey, w, h, width):
    cx, cy, a, b = ex + w / 2, ey + h / 2, w / 2, h / 2
    d = math.hypot((x - cx) / a, (y - cy) / b)
    return abs(d - 1) * min(a, b) <= width / 2


def segment_distance(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    dx, dy = bx - ax, by - ay
    t = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def in_triangle(x, y, p):
    def side(a, b):
        return (x - b[0]) * (a[1] - b[1]) - (a[0] - b[0]) * (y - b[1])
    d1, d2, d3 = side(p[0], p[1]), side(p[1], p[2]), side(p[2], p[0])
    return not ((d1 < 0 or d2 < 0 or d3 < 0) and (d1 > 0 or d2 > 0 or d3 > 0))


def face_colour(x, y, body, kitten, mood):
    """The colour of the face drawing at (x, y) in its own coordinates, none outside it."""
    s = SIZE
    colour = None
    if kitten:
        for tri in (((4, 12), (8, 0), (14, 8)), ((s - 4, 12), (s - 8, 0), (s - 14, 8))):
            if in_triangle(x, y, tri):
                colour = body
            if min(segment_distance(x, y, tri[i], tri[(i + 1) % 3]) for i in range(3)) <= 1:
                colour = WHITE
    else:
        for ex in (-2, s - 8):
            if in_ellipse(x, y, ex, 6, 10, 18):
                colour = EAR
    if in_ellipse(x, y, 1, 4, s - 2, s - 4):
        colour = body
    if on_ellipse(x, y, 1, 4, s - 2, s - 4, 2):
        colour = WHITE
    if math.hypot(x - 11, y - 15) <= 2.5 or math.hypot(x - (s - 11), y - 15) <= 2.5 or in_ellipse(x, y, s / 2 - 3, 19, 6, 4):
        colour = INK
    mouth_y = 24 if mood != "sad" else 27
    tip = (s / 2, mouth_y + (3 if mood != "sad" else -3))
    if min(segment_distance(x, y, (s / 2 - 5, mouth_y), tip), segment_distance(x, y, tip, (s / 2 + 5, mouth_y))) <= 1:
        colour = INK
    if mood == "sad" and in_ellipse(x, y, 8, 18, 4, 6):
        colour = TEAR
    return colour


def picture(body, kitten, mood):
    """The face on a 72 x 72 picture, at twice its card size, with 2 x 2 samples a pixel."""
    scale = (PICTURE - 4) / SIZE
    offsets = (0.25, 0.75)
    rows = []
    for py in range(PICTURE):
        row = bytearray(b"\x00")
        for px in range(PICTURE):
            r = g = b = a = 0
            for oy in offsets:
                for ox in offsets:
                    c = face_colour((px + ox - 2) / scale, (py + oy - 2) / scale, body, kitten, mood)
                    if c:
                        cr, cg, cb = rgb(c)
                        r, g, b, a = r + cr, g + cg, b + cb, a + 1
            row += bytes((r // a, g // a, b // a, 255 * a // 4)) if a else b"\x00\x00\x00\x00"
        rows.append(bytes(row))
    return b"".join(rows)


def png(path, size, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    write(os.path.join(DATA, "content", "puppiesKittens_anims", "library.xml"), web_pets())
    write(os.path.join(DATA, "content", "victoria_generica", "library.xml"), web_victory())
    for name, kitten, body in pets():
        png(os.path.join(MOBILE, f"{name}_ingame.png"), PICTURE, picture(body, kitten, "idle"))
        png(os.path.join(MOBILE, f"{name}_sad.png"), PICTURE, picture(body, kitten, "sad"))
        write(os.path.join(MOBILE, f"{name}_walk", "library.xml"), walk_library(name, kitten, body))
    write(os.path.join(MOBILE, "victory", "library.xml"), device_victory())


if __name__ == "__main__":
    main()
