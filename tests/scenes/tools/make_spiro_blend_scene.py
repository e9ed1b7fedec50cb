#!/usr/bin/env python3
"""Writes tests/scenes/spiro-blend-ramp/scene.json: the gray ramp of
common/ramp-lines.json (layer "[*]", the original image, 120 x 60 points
centred on the origin) under a spiro blend of three rails in layer "Blend".
The rails run from above the ramp to below it; the middle one, named with the
corner tag "[^]", sits 6 points higher than the outer ones, so every
cross-curve is a chevron with its corner there. Counts 15 and 15: 31 cross-curves two points
apart.

    python3 tests/scenes/tools/make_spiro_blend_scene.py
"""
import base64
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
SCENES = os.path.join(HERE, "..")


def rail(points, name=None):
    anchors = []
    for i, (x, y) in enumerate(points):
        bx, by = points[i - 1] if i > 0 else (x, y)
        ax, ay = points[i + 1] if i + 1 < len(points) else (x, y)
        anchors.append({"point": [x, y], "in": [x + (bx - x) / 3, y + (by - y) / 3],
                        "out": [x + (ax - x) / 3, y + (ay - y) / 3], "corner": 0})
    art = {"type": "path", "closed": False,
           "style": {"strokeWidth": 0.2, "lineCap": 0, "strokeColor": {"kind": 0, "components": [1]}},
           "anchors": anchors}
    if name:
        art["name"] = name
    return art


def main():
    with open(os.path.join(SCENES, "common", "ramp-lines.json"), encoding="utf-8") as f:
        ramp = json.load(f)
    original = [layer for layer in ramp["layers"] if layer["title"] == "[*]"][0]
    # Rail k is the k-th child counted from the last: the left rail last.
    rails = [rail([(60, 31), (60, 0), (60, -31)]),
             rail([(0, 37), (0, 6), (0, -25)], "middle [^]"),
             rail([(-60, 31), (-60, 0), (-60, -31)])]
    blend = {"type": "pluginArt", "group": "Ostrand Spiro Blend",
             "data": base64.b64encode(struct.pack("<2f", 15.0, 15.0)).decode("ascii"),
             "dictionary": {"version": {"kind": "integer", "value": 1}},
             "dirty": True, "edit": {"children": rails}, "result": {"children": []}}
    document = {"format": "velmar-document", "version": 1, "dictionary": ramp["dictionary"],
                "layers": [{"title": "Blend", "art": [blend]}, original]}
    target = os.path.join(SCENES, "spiro-blend-ramp", "scene.json")
    with open(target, "w", encoding="utf-8") as f:
        json.dump(document, f, indent=1)
        f.write("\n")
    print("wrote", os.path.normpath(target))


if __name__ == "__main__":
    main()
