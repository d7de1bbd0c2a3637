#!/usr/bin/env python3
"""Writes data/content/collections.xml (the collection catalogue) and the
placeholder item pictures under data/content/facebook/collection/: one
64 x 64 badge per item, a disc in the room's colour with a rarity ring, the
item's own icon (a charm, a crown, a gem, a trophy...) and its number, in the
flat style of the other placeholder art."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data", "content")
XML = os.path.join(DATA, "collections.xml")
PICTURES = os.path.join(DATA, "facebook", "collection")
SIZE = 64

ROOM_COLOURS = {0: (0x99, 0x66, 0xCC), 1: (0xFF, 0x82, 0x04), 2: (0xCC, 0x00, 0x33), 3: (0x33, 0xAA, 0x66),
                4: (0x22, 0x66, 0xCC), 5: (0xE0, 0x9A, 0x2A), 6: (0x11, 0x99, 0x77), 13: (0x88, 0x44, 0xAA),
                19: (0x44, 0x44, 0x44), 32: (0xAA, 0x77, 0x44), 38: (0x44, 0x00, 0x44), 36: (0xCC, 0x33, 0x00), 300: (0xDD, 0xAA, 0x00),
                200: (0x55, 0xBB, 0xEE), 101: (0x2A, 0x7F, 0xE0), 20: (0x22, 0x22, 0x33), 21: (0x11, 0x11, 0x55),
                22: (0x66, 0xAA, 0xDD), 23: (0xCC, 0xAA, 0x00), 30: (0xCC, 0x22, 0xCC), 33: (0x55, 0xAA, 0x22),
                35: (0xE0, 0x70, 0x10), 37: (0xAA, 0x88, 0x44)}
RING = {"rare": (0xFF, 0xD7, 0x00), "uncommon": (0xC0, 0xC0, 0xC0), "common": (0xCD, 0x7F, 0x32), "": (0xFF, 0xFF, 0xFF)}


def png(path, rgba_rows):
    raw = b"".join(b"\x00" + bytes(row) for row in rgba_rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


# 3 x 5 digits: an item's number under its icon tells the items of one set apart.
DIGITS = {"0": "111101101101111", "1": "010110010010111", "2": "111001111100111", "3": "111001111001111",
          "4": "101101111001001", "5": "111100111001111", "6": "111100111101111", "7": "111001001001001",
          "8": "111101111101111", "9": "111101111001111"}


def kind_of(name):
    """The thing an item is, read from its name: its picture draws that thing."""
    for word, kind in (("Charm", "charm"), ("Crown", "crown"), ("Gem", "gem"), ("Special", "star"),
                       ("Jewel", "jewel"), ("Panda", "panda"), ("P&K", "paw"), ("Mega Card", "card"),
                       ("Keepsake", "heart"), ("Clue", "lens"), ("Trophy", "cup")):
        if word in name:
            return kind
    return "star"


def icon(kind, x, y):
    """Whether (x, y), relative to the icon's centre (0, -4), lies on the icon."""
    ax = abs(x)
    if kind == "charm":  # a pendant: a ring to hang it by over a round drop
        loop = 2.5 <= ((x) ** 2 + (y + 11) ** 2) ** 0.5 <= 4.5
        drop = (x * x + (y - 2) ** 2) < 81
        return loop or drop
    if kind == "crown":
        band = -2 <= y <= 6 and ax <= 12
        spikes = -10 <= y < -2 and ax <= 12 and (ax % 8) - 4 >= -((y + 10) / 2.0) + 0 and abs((ax % 8) - 4) <= (y + 10) / 2.0
        return band or spikes
    if kind == "gem":  # a cut stone: a flat crown over a point
        return (-8 <= y <= -2 and ax <= 7 + (y + 8) * 0.8) or (-2 < y <= 10 and ax <= 12 - (y + 2) * 1.0)
    if kind == "jewel":
        return ax + abs(y) * 0.8 <= 11
    if kind == "star":
        import math
        r = (x * x + y * y) ** 0.5
        a = math.atan2(y, x)
        return r <= 6 + 6 * (0.5 + 0.5 * math.cos(5 * (a + math.pi / 2)))
    if kind == "panda":  # a face with two ears
        return (x * x + y * y) < 64 or ((ax - 8) ** 2 + (y + 7) ** 2) < 12
    if kind == "paw":
        pad = (x * x) / 49.0 + ((y - 3) ** 2) / 30.0 < 1
        toes = any(((x - tx) ** 2 + (y - ty) ** 2) < 7 for tx, ty in ((-8, -4), (-3, -9), (3, -9), (8, -4)))
        return pad or toes
    if kind == "card":  # a little bingo card: a frame of five by five cells
        if ax > 10 or abs(y) > 10:
            return False
        return ax > 8 or abs(y) > 8 or (int(x + 10) % 4 != 0 and int(y + 10) % 4 != 0)
    if kind == "heart":
        xx, yy = x / 10.0, -(y - 1) / 10.0
        return (xx * xx + yy * yy - 1) ** 3 - xx * xx * yy ** 3 <= 0
    if kind == "lens":  # a magnifying glass
        rim = 4 <= ((x + 3) ** 2 + (y + 3) ** 2) ** 0.5 <= 7
        handle = 3 <= x <= 10 and abs((y - 3) - (x - 3)) <= 2 and y >= 2
        return rim or handle
    if kind == "cup":
        bowl = -10 <= y <= -1 and ax <= 9 - (y + 10) * 0.45
        handles = -9 <= y <= -4 and 9 <= ax <= 12
        stem = -1 < y <= 5 and ax <= 2
        foot = 5 < y <= 8 and ax <= 7
        return bowl or handles or stem or foot
    return False


def badge(room, rarity, name, number, premium):
    fill = ROOM_COLOURS.get(room, (0x66, 0x66, 0x66))
    ring = RING[rarity]
    mark = (255, 255, 255) if not premium else (0xFF, 0xE0, 0x60)
    kind = kind_of(name)
    digits = str(number) if number is not None else ""
    width = 4 * len(digits) - 1
    rows = []
    c = (SIZE - 1) / 2.0
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d > 31:
                row += [0, 0, 0, 0]
                continue
            if d > 27:
                row += list(ring) + [255]
                continue
            shade = fill
            if icon(kind, x - c, y - c + 4):
                shade = mark
            # The number, two pixels a cell, under the icon.
            gx, gy = (x - (c - width + 0.5)) / 2.0, (y - 44) / 2.0
            if digits and 0 <= gy < 5 and 0 <= gx < width:
                i, col = int(gx) // 4, int(gx) % 4
                if col < 3 and DIGITS[digits[i]][int(gy) * 3 + col] == "1":
                    shade = mark
            row += list(shade) + [255]
        rows.append(row)
    return rows


def number_of(name):
    """The trailing number of an item's name ("Gold Charm 5" is 5; "Panda 2-3" is 3), if any."""
    tail = name.replace("-", " ").split()[-1]
    digits = "".join(ch for ch in tail if ch.isdigit())
    return int(digits) if digits else None


def items():
    out = []
    # Each lobby room: six normal items won by conditions, two premium ones,
    # three drop items of the three rarities.
    plain = [
        ("AmountBingos,{n}", None), ("PlayCards,{c}", None), ("EarnCoins,{k}&BingosInOneRound,2", None),
        ("BingosCorner,{s}", "1,3,5"), ("WinXBingosWeekend,{s}", "0,6"),
        ("JoinedCUseXPowerUps,2&JoinedCInXConsecutiveGames,3", None),
    ]
    premium = [("JoinedCGatherXCoins,{k}&JoinedCInXConsecutiveGames,3", None),
               ("JoinedCEarnBingoInBetweenXPlace,2&JoinedCAndXPlace,4", None)]
    names = {1: "Gold", 2: "Ruby", 3: "Jade", 4: "Sapphire", 5: "Amber", 6: "Emerald"}
    for room, name in names.items():
        for i, (cond, days) in enumerate(plain):
            key = "r%d_item%d" % (room, i + 1)
            out.append(dict(key=key, name="%s Charm %d" % (name, i + 1), roomId=room,
                            price=str(250 * room * (i + 1)), condition=cond.format(n=3 * room, c=10 * room, k=500 * room, s=room),
                            showInDays=days))
        for i, (cond, days) in enumerate(premium):
            key = "r%d_premium%d" % (room, i + 1)
            out.append(dict(key=key, name="%s Crown %d" % (name, i + 1), roomId=room, price=str(5000 * room),
                            premium="1", condition=cond.format(k=1000 * room), showInDays=days))
        for i, rarity in enumerate(["rare", "uncommon", "common"]):
            key = "r%d_%s" % (room, rarity)
            out.append(dict(key=key, name="%s %s Gem" % (name, rarity.capitalize()), roomId=room, rarity=rarity,
                            price="0" if rarity == "rare" else str(100 * room),
                            rareItemPrice="3" if rarity == "rare" else None))
    # The themed rooms: four charms each, so that every room the profile
    # lists has a collection to complete (an empty one would show as done).
    themed = {20: "Blackout", 21: "Midnight", 22: "Winter", 23: "Star", 30: "Disco", 33: "Caterpillar", 35: "Wheel",
              37: "Vintage"}
    for room, name in themed.items():
        for i, cond in enumerate(["AmountBingos,2", "PlayCards,8", "BingosCorner,1", "EarnCoins,800&BingosInOneRound,2"]):
            out.append(dict(key="r%d_item%d" % (room, i + 1), name="%s Charm %d" % (name, i + 1), roomId=room,
                            price=str(300 * (i + 1)), condition=cond))
    # Room 0: the specials, the weekly rewards.
    for i, cond in enumerate(["LevelUp,5", "OpenGiftBoxes,3", "UseXDifferentPowerUps,3", "BingoInLastPlace,1"]):
        out.append(dict(key="special_%d" % (i + 1), name="Special %d" % (i + 1), price="0", condition=cond,
                        premium="1" if i == 3 else None))
    # The pattern room completes by jewels: twelve items counted up to five times each.
    for i in range(12):
        out.append(dict(key="jewel_%d" % (i + 1), name="Jewel %d" % (i + 1), roomId=13, price="0",
                        condition="BingosHorizontal,%d" % (i + 1)))
    # The panda room: three sub-collections of four.
    for s in range(1, 4):
        for i in range(4):
            out.append(dict(key="panda_%d_%d" % (s, i + 1), name="Panda %d-%d" % (s, i + 1), roomId=19,
                            subCollection=str(s), price="0"))
    # The pets room: twelve sets of four, one per pet in the service's pet
    # id order (kitten 1, puppy 1, kitten 2, ...); the first item of a set
    # carries its tickets.
    for s in range(12):
        for i in range(4):
            nm = "P&K04" if i == 3 else "P&K0%d" % (i + 1)
            out.append(dict(key="pet_%d_%d" % (s, i + 1), name=nm, roomId=32, price="0",
                            reward=("pet,%d" % (20 + 10 * s)) if i == 0 else None, completed="1"))
    # The mega card's eighteen pictures.
    for i in range(1, 19):
        out.append(dict(key="megacard_%d" % i, name="Mega Card %d" % i, roomId=300, price="0",
                        rarity="common" if i > 12 else None, freeGift="1" if i <= 3 else None))
    # The rescue room: four pieces of its story, the last a premium one.
    for i in range(4):
        out.append(dict(key="rescue_%d" % (i + 1), name="Rescue Keepsake %d" % (i + 1), roomId=36,
                        price=str(300 * (i + 1)), premium="1" if i == 3 else None,
                        condition="AmountBingos,%d" % (i + 2)))
    # The mystery room's twelve clues: every fourth one owned opens a
    # chapter of its story. Each is won by the cards played there.
    for i in range(12):
        out.append(dict(key="mystery38_%d" % (i + 1), name="Clue %d" % (i + 1), roomId=38, price="0",
                        condition="PlayCards,%d" % (2 * (i + 1))))
    # The tutorial room: three charms; the basic tutorial gives the first,
    # the collections tutorial's item popup a free one.
    for i in range(3):
        out.append(dict(key="tutorial_item%d" % (i + 1), name="Tutorial Charm %d" % (i + 1), roomId=200,
                        price=str(100 * (i + 1)), condition="AmountBingos,%d" % (i + 1)))
    # The daily tournament's five trophies, won by playing its rounds; its
    # menu shows them three at a time.
    for i, cond in enumerate(["PlayCards,5", "AmountBingos,2", "BingosCorner,1", "AmountBingos,5", "PlayCards,25"]):
        out.append(dict(key="tournament_%d" % (i + 1), name="Trophy %d" % (i + 1), roomId=101,
                        price=str(400 * (i + 1)), condition=cond))
    return out


def attr(value):
    return value.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def main():
    os.makedirs(PICTURES, exist_ok=True)
    xml = ['<?xml version="1.0" encoding="utf-8"?>',
           "<!-- Written by scripts/make-collections.py: the collection catalogue. -->",
           "<data>", "  <collections>"]
    order = ["key", "name", "file", "roomId", "price", "rareItemPrice", "reward", "premium", "condition", "rarity",
             "subCollection", "completed", "freeGift", "showInDays"]
    for n, item in enumerate(items()):
        room = item.get("roomId", 0)
        item["file"] = item["key"] + ".png"
        folder = os.path.join(PICTURES, "room_%d" % room if room else "specials")
        os.makedirs(folder, exist_ok=True)
        png(os.path.join(folder, item["file"]),
            badge(room, item.get("rarity") or "", item["name"], number_of(item["name"]), item.get("premium") == "1"))
        parts = ['%s="%s"' % (k, attr(str(item[k]))) for k in order if item.get(k) is not None and k in item]
        xml.append("    <item %s/>" % " ".join(parts))
    # The panda room's regular panda, the picture of a freed panda that was
    # no collectible (the round summary shows it).
    png(os.path.join(PICTURES, "room_19", "Kid.png"), badge(19, "", "Panda", None, False))
    xml.append("  </collections>")
    xml.append("  <collectionItemCountNames>")
    for kind in ["AmountBingos", "PlayCards", "BingosCorner", "WinXBingosWeekend", "BingosHorizontal",
                 "JoinedCUseXPowerUps", "JoinedCGatherXCoins", "GatherCoins", "OpenGiftBoxes"]:
        xml.append('    <condition id="%s"/>' % kind)
    xml.append("  </collectionItemCountNames>")
    xml.append("</data>")
    with open(XML, "w") as f:
        f.write("\n".join(xml) + "\n")


if __name__ == "__main__":
    main()
