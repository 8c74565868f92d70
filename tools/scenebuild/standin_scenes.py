#!/usr/bin/env python3
"""Writes the stand-in scene sources data/scenes/scene-<id>.xml and .tiles for the 15 scenes of data/scenes.xml:
the layers each scene's scripts address by name, a tile board of tileset 43 where a scene has tiles, and one of the
backgrounds 402 to 411 where a scene shows one. Run it again after changing the tables below."""
import os
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.normpath(os.path.join(HERE, "..", "..", "data"))

# Layer names front to back (order 0 is the front-most).
COMBAT = ["interface_front2", "interface_front", "ship_stats", "interface_2", "interface_1", "interface_0",
          "opacity", "interface_back", "front", "middle", "stars front", "back", "boss_back", "ambient_back",
          "stars back"]
STATION = ["interface_front2", "interface_front", "ship_stats", "interface_2", "interface_1", "interface_0",
           "ambient_back"]
MENU = ["ship_stats", "Layer 0"]
OTHER = ["interface_front2", "interface_front", "ship_stats", "interface_2", "interface_1", "interface_0", "front",
         "middle", "back"]

# Scene id: (layer names, tile layer name or None, background id or None, colour background)
SCENES = {
    0: (COMBAT, "back", 402, None),
    1: (STATION, "ambient_back", 403, None),
    3: (OTHER, None, 404, None),
    4: (MENU, None, 405, None),
    5: (OTHER, None, None, ("color-bg", {"red": "0", "green": "0", "blue": "0"})),
    6: (OTHER, None, 406, None),
    7: (OTHER, None, 407, None),
    8: (COMBAT, "back", 408, None),
    9: (OTHER, None, 409, None),
    10: (OTHER, None, 410, None),
    11: (OTHER, None, None, ("grad-bg", {"r1": "10", "g1": "20", "b1": "60", "r2": "0", "g2": "0", "b2": "0"})),
    12: (COMBAT, "back", 411, None),
    13: (OTHER, None, None, ("color-bg", {"red": "8", "green": "8", "blue": "24"})),
    14: (OTHER, None, None, ("grad-bg", {"r1": "30", "g1": "0", "b1": "40", "r2": "0", "g2": "0", "b2": "0"})),
    15: (COMBAT, "back", 402, None),
}

WIDTH, HEIGHT, TILE = 544, 336, 32


def board():
    cols, rows = WIDTH // TILE, HEIGHT // TILE
    lines = []
    for r in range(rows):
        cells = []
        for c in range(cols):
            if r in (0, rows - 1) or c in (0, cols - 1):
                cells.append("6")             # solid frame
            elif 2 <= r <= rows - 3 and 3 <= c <= cols - 4:
                cells.append(str((r + c) % 4))  # the board
            elif (r, c) in ((1, 1), (1, cols - 2), (rows - 2, 1), (rows - 2, cols - 2)):
                cells.append("7")             # animated beacons
            else:
                cells.append(".")
        lines.append(" ".join(cells))
    return lines


def main():
    names = {int(s.get("id")): s.get("name") for s in ET.parse(os.path.join(DATA, "scenes.xml")).getroot()}
    os.makedirs(os.path.join(DATA, "scenes"), exist_ok=True)
    for sid, name in sorted(names.items()):
        layer_names, tile_layer, background, color = SCENES[sid]
        depth = 1 if tile_layer else 0
        out = [f'<?xml version="1.0" encoding="UTF-8"?>',
               f'<!-- {name} -->',
               f'<scene depth="{depth}" width="{WIDTH}" height="{HEIGHT}" tilew="{TILE}" tileh="{TILE}" '
               f'gravx="0" gravy="0">',
               "  <actors/>", "  <snippets/>", "  <joints/>", "  <regions/>", "  <terrainRegions/>", "  <terrain/>",
               "  <layers>"]
        if color:
            attrs = " ".join(f'{k}="{v}"' for k, v in color[1].items())
            out.append(f"    <{color[0]} {attrs}/>")
        order = 0
        for lid, lname in enumerate(layer_names):
            out.append(f'    <layer id="{lid}" name="{lname}" order="{order}" scrollFactorX="1" scrollFactorY="1" '
                       f'opacity="100" blendMode="normal"/>')
            order += 1
        if background is not None:
            out.append(f'    <background id="{len(layer_names)}" name="Background" order="{order}" scrollFactorX="1" '
                       f'scrollFactorY="1" opacity="100" blendMode="normal" rid="{background}" '
                       f'customScrollFactor="false"/>')
        out += ["  </layers>", '  <atlases retainAtlases="false" members=""/>', "</scene>", ""]
        with open(os.path.join(DATA, "scenes", f"scene-{sid}.xml"), "w") as f:
            f.write("\n".join(out))
        tiles_path = os.path.join(DATA, "scenes", f"scene-{sid}.tiles")
        if tile_layer:
            lid = layer_names.index(tile_layer)
            with open(tiles_path, "w") as f:
                f.write(f"# {name}: the board on the layer \"{tile_layer}\"\ntileset 43\n"
                        f"layer {lid} {layer_names.index(tile_layer)}\n" + "\n".join(board()) + "\n")
        elif os.path.exists(tiles_path):
            os.remove(tiles_path)


if __name__ == "__main__":
    main()
