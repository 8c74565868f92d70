#!/usr/bin/env python3
"""Writes the station store's scrap bank pictures per ship type (data/<ship>_Bank.png).

The bank is a 110 x 216 plate that slides in from the left edge with its right 100 columns on the stage: a dark
plate with the ship type's accent along its edges and two wells behind the balances, each named near its right end
("SHIP" for the scrap carried, "BANK" for the scrap banked: the numbers stand at the wells' left end). The store
panel covers the plate from game x 86, so the names end ten columns before it. Run once; the images are committed.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_dock_images import SHIPS, png  # noqa: E402


# 5 x 7 capitals for the wells' names, one string of "#" and "." per row.
GLYPHS = {
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "N": ["#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
}


def word_pixels(word, right, top):
    """The set of (x, y) lit by the word, its last column at x = right, its top row at y = top."""
    width = 6 * len(word) - 1
    left = right - width + 1
    lit = set()
    for i, letter in enumerate(word):
        for row, line in enumerate(GLYPHS[letter]):
            for col, c in enumerate(line):
                if c == "#":
                    lit.add((left + 6 * i + col, top + row))
    return lit


def bank(accent):
    names = word_pixels("SHIP", 88, 36) | word_pixels("BANK", 88, 58)

    def pixel(x, y):
        if x < 10:
            return (0, 0, 0, 0)
        if (x, y) in names:
            return (*[min(255, c + 60) for c in accent], 255)
        edge = x < 12 or x > 107 or y < 2 or y > 213
        if edge:
            return (*accent, 230)
        if 14 <= x <= 100 and (30 <= y <= 48 or 52 <= y <= 70):
            return (0x04, 0x06, 0x0A, 235)
        if y < 22:
            return (*[c // 2 for c in accent], 220)
        return (0x0C, 0x12, 0x1C, 220)
    return png(110, 216, pixel)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    for ship, accent in SHIPS.items():
        with open(os.path.join(out, ship + "_Bank.png"), "wb") as f:
            f.write(bank(accent))


if __name__ == "__main__":
    main()
