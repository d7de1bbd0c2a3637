#!/usr/bin/env python3
"""Writes data/content/collections.xml (the collection catalogue) and the
placeholder item pictures under data/content/facebook/collection/: one
64 x 64 badge per item, a disc in the room's colour with a rarity ring and a
simple mark, in the flat style of the other placeholder art."""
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
                200: (0x55, 0xBB, 0xEE), 101: (0x2A, 0x7F, 0xE0)}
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


def badge(room, rarity, mark, premium):
    fill = ROOM_COLOURS.get(room, (0x66, 0x66, 0x66))
    ring = RING[rarity]
    rows = []
    c = (SIZE - 1) / 2.0
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            d = ((x - c) ** 2 + (y - c) ** 2) ** 0.5
            if d > 31:
                row += [0, 0, 0, 0]
            elif d > 27:
                row += list(ring) + [255]
            else:
                # The mark: a small shape that tells items of one room apart.
                shade = fill
                k = mark % 4
                dx, dy = abs(x - c), abs(y - c)
                inside = [dx + dy < 12, max(dx, dy) < 9, dx < 4 or dy < 4, (dx * dx + dy * dy) < 100][k]
                if inside:
                    shade = (255, 255, 255) if not premium else (0xFF, 0xE0, 0x60)
                row += list(shade) + [255]
        rows.append(row)
    return rows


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
        png(os.path.join(folder, item["file"]), badge(room, item.get("rarity") or "", n, item.get("premium") == "1"))
        parts = ['%s="%s"' % (k, attr(str(item[k]))) for k in order if item.get(k) is not None and k in item]
        xml.append("    <item %s/>" % " ".join(parts))
    # The panda room's regular panda, the picture of a freed panda that was
    # no collectible (the round summary shows it).
    png(os.path.join(PICTURES, "room_19", "Kid.png"), badge(19, "", 1, False))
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
