#!/usr/bin/env python3
"""Writes the combat HUD's dock images per ship type (data/<ship>_Dock.png and data/<ship>_downDock.png).

The right dock is a 64 x 336 frame strip; the down dock is a 546 x 336 image whose bottom 16 rows hold the bar
under the read-outs: it starts where the combat board's last row ends (y 320), so no board cell lies under it. Each ship type gets its own accent colour. Run once; the images are committed.
"""
import os
import struct
import sys
import zlib

SHIPS = {
    "balista": (0x5A, 0x8C, 0xB4), "dagger": (0x4C, 0xB0, 0xA8), "hammer": (0xC8, 0x96, 0x48),
    "staff": (0x9A, 0x6C, 0xD0), "knight": (0xB0, 0xB0, 0xC0), "shield": (0x48, 0xB8, 0xC8),
    "sword": (0xC0, 0x58, 0x88),
}


def png(width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
            chunk(b"IEND", b""))


def dock(accent):
    def pixel(x, y):
        if x >= 60:
            return (*accent, 200)
        if x >= 57:
            return (0x10, 0x14, 0x1C, 170)
        if (y < 2 or y > 333) and x >= 40:
            return (*accent, 160)
        return (0, 0, 0, 0)
    return png(64, 336, pixel)


def down_dock(accent):
    def pixel(x, y):
        if y < 320:
            return (0, 0, 0, 0)
        if y < 321:
            return (*accent, 220)
        return (0x08, 0x0C, 0x14, 215)
    return png(546, 336, pixel)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    os.makedirs(out, exist_ok=True)
    for ship, accent in SHIPS.items():
        with open(os.path.join(out, ship + "_Dock.png"), "wb") as f:
            f.write(dock(accent))
        with open(os.path.join(out, ship + "_downDock.png"), "wb") as f:
            f.write(down_dock(accent))


if __name__ == "__main__":
    main()
