#!/usr/bin/env python3
"""Writes the documents the reference scenes share, into tests/scenes/common/.

ramp-lines.json: a 240 x 120 pixel gray ramp, half a point per pixel (120 x 60
points, centred on the origin), black at the left and white at the right,
already assigned as the original image (layer "[*]", raster "[*]"), under a
layer "Lines" of 30 straight horizontal black lines 2 points apart, stroke
width 0.2 (an engraved width of 2 points, the line interval), 2 anchors each.
The document's line interval ("StrokeInterval") is 2 points, so with the
host's default view the preview grid is 2 pixels per point: 240 x 120 pixels.

sublayer.json: the same ramp and lines, but the 15 lines of the lower half
lie in a sublayer "Sub" of the layer "Lines" (placed below the upper 15 lines
among the layer's art), so that the sublayer can carry settings of its own.

crossing.json: the ramp and its lines under a top layer "Cross" of 30
vertical black lines 4 points apart (stroke width 0.2), for the drawing modes
of one layer over another.

profiles.json: the ramp under 30 lines that carry width profiles in turn:
uniform, swelling in the middle, growing from nothing, and one-sided (the left
side only), so that the preview shows each shape.

filled.json: the ramp and its lines under a top layer "Shape" holding a black
filled circle and a white filled square (no strokes).

stipple.json: the ramp under a top layer "Stipple" holding two closed sources
for the stipple effect, a black-stroked rectangle named "dark" over the left
two thirds and a white-stroked circle named "light" over the right third
(stroke width 0.2: a dot pitch of 2 points), above a layer "Lines" of 5 of the
horizontal lines, which the dots keep off.

polylines.json: straight lines drawn as polylines with every handle on its
anchor (as a polyline usually is), over a 400 x 160 pixel picture at half a
point per pixel spanning x 0 to 200 and y -30 to 50 points (not yet the
original: layer "Original"): a light gray pattern, and a dark band from x 80
to 120, darkest in its middle. Layer "Fused" ("B||W" set) holds 10 rows of a
black line from the left with anchors at x 2, 80 and 112 and a white line from
the right, half an interval lower, with anchors at x 198, 120 and 88: they run
alongside each other from 88 to 112. Layer "Dashed" holds dash-patterned black
polylines: the first one (5, 10), (100, 10), (195, 10), then 8 more below with
their inner anchors at various places. The line interval is 2 points.

Scenes open them as common/NAME.json and change it through script verbs
(panel settings, stroke-width, hide-layer, ...), or carry a document of their
own. Only the standard library is used:
    python3 tests/scenes/tools/make_scene_documents.py
"""
import base64
import json
import math
import os
import struct
import zlib

WIDTH, HEIGHT = 240, 120
POINTS_PER_PIXEL = 0.5
LINE_SPACING = 2.0
STROKE_WIDTH = 0.2
HALF_W = WIDTH * POINTS_PER_PIXEL / 2
HALF_H = HEIGHT * POINTS_PER_PIXEL / 2


def gray_png(pixels, width, height):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + pixels[r * width:(r + 1) * width] for r in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def ramp_pixels():
    return bytes(round(255 * c / (WIDTH - 1)) for _ in range(HEIGHT) for c in range(WIDTH))


def straight_path(x0, y0, x1, y1):
    return {
        "type": "path",
        "closed": False,
        "style": {"strokeWidth": STROKE_WIDTH, "lineCap": 0, "strokeColor": {"kind": 0, "components": [1]}},
        "anchors": [
            {"point": [x0, y0], "in": [x0, y0], "out": [x0, y0], "corner": 1},
            {"point": [x1, y1], "in": [x1, y1], "out": [x1, y1], "corner": 1},
        ],
    }


def original_layer(pixels, width, height):
    return {
        "title": "[*]",
        "editable": False,
        "art": [{
            "type": "raster", "name": "[*]", "attributes": 2,
            "width": width, "height": height,
            "matrix": [POINTS_PER_PIXEL, 0, 0, POINTS_PER_PIXEL, -width * POINTS_PER_PIXEL / 2,
                       height * POINTS_PER_PIXEL / 2],
            "pixels": base64.b64encode(gray_png(pixels, width, height)).decode("ascii"),
        }],
    }


def horizontal_lines():
    count = int(2 * HALF_H / LINE_SPACING)
    return [straight_path(-HALF_W, HALF_H - LINE_SPACING * (i + 0.5), HALF_W, HALF_H - LINE_SPACING * (i + 0.5))
            for i in range(count)]


def document(layers):
    return {
        "format": "velmar-document",
        "version": 1,
        "dictionary": {"StrokeInterval": {"kind": "real", "value": LINE_SPACING}},
        "layers": layers + [original_layer(ramp_pixels(), WIDTH, HEIGHT)],
    }


def ramp_lines():
    return document([{"title": "Lines", "art": horizontal_lines()}])


def sublayer():
    lines = horizontal_lines()
    half = len(lines) // 2
    return document([{"title": "Lines", "art": lines[:half] + [{"type": "layer", "title": "Sub", "art": lines[half:]}]}])


def vertical_lines():
    return [straight_path(-HALF_W + 4 * (i + 0.5), -HALF_H, -HALF_W + 4 * (i + 0.5), HALF_H) for i in range(30)]


def crossing():
    return document([{"title": "Cross", "art": vertical_lines()}, {"title": "Lines", "art": horizontal_lines()}])


PROFILES = [
    None,
    [[0, 0.1, 0.1], [0.5, 0.5, 0.5], [1, 0.1, 0.1]],
    [[0, 0, 0], [1, 0.5, 0.5]],
    [[0, 0.5, 0], [1, 0.5, 0]],
]


def profiles():
    lines = horizontal_lines()
    for i, line in enumerate(lines):
        profile = PROFILES[i % len(PROFILES)]
        if profile:
            line["widthProfile"] = profile
    return document([{"title": "Lines", "art": lines}])


KAPPA = 0.5522847498


def circle(cx, cy, r):
    anchors = []
    for (x, y, dx, dy) in [(r, 0, 0, 1), (0, r, -1, 0), (-r, 0, 0, -1), (0, -r, 1, 0)]:
        h = KAPPA * r
        anchors.append({"point": [cx + x, cy + y], "in": [cx + x - dx * h, cy + y - dy * h],
                        "out": [cx + x + dx * h, cy + y + dy * h], "corner": 0})
    return anchors


def square(cx, cy, half):
    corners = [(cx - half, cy + half), (cx + half, cy + half), (cx + half, cy - half), (cx - half, cy - half)]
    return [{"point": [x, y], "in": [x, y], "out": [x, y], "corner": 1} for (x, y) in corners]


def filled_shape(anchors, gray):
    return {
        "type": "path",
        "closed": True,
        "style": {"fillPaint": 1, "strokePaint": 0, "fillColor": {"kind": 0, "components": [gray]}},
        "anchors": anchors,
    }


def filled():
    shapes = [filled_shape(circle(-25, 0, 18), 1), filled_shape(square(30, 0, 15), 0)]
    return document([{"title": "Shape", "art": shapes}, {"title": "Lines", "art": horizontal_lines()}])


def stroked_shape(anchors, name, gray):
    return {
        "type": "path",
        "name": name,
        "closed": True,
        "style": {"strokeWidth": STROKE_WIDTH, "strokePaint": 1, "strokeColor": {"kind": 0, "components": [gray]}},
        "anchors": anchors,
    }


def stipple():
    rectangle = [{"point": [x, y], "in": [x, y], "out": [x, y], "corner": 1}
                 for (x, y) in [(-56, 26), (18, 26), (18, -26), (-56, -26)]]
    sources = [stroked_shape(rectangle, "dark", 1), stroked_shape(circle(38, 0, 20), "light", 0)]
    lines = horizontal_lines()[3::6]
    return document([{"title": "Stipple", "art": sources}, {"title": "Lines", "art": lines}])


def polyline(points, white=False, dashed=False):
    style = {"strokeWidth": STROKE_WIDTH, "lineCap": 0, "strokeColor": {"kind": 0, "components": [0 if white else 1]}}
    if dashed:
        style["dashCount"] = 2
    anchors = [{"point": [x, y], "in": [x, y], "out": [x, y], "corner": 1} for (x, y) in points]
    return {"type": "path", "closed": False, "style": style, "anchors": anchors}


POLYLINE_PICTURE = (400, 160)  # pixels; x 0..200, y -30..50 points


def polyline_picture_gray(x, y):
    """The picture's gray (0 black .. 255 white) at the point (x, y)."""
    if 80 <= x <= 120:
        darkness = 0.6 + 0.35 * (1 - abs(x - 100) / 20)
    else:
        darkness = 0.3 + 0.12 * math.sin(x / 13) * math.cos(y / 9) + 0.06 * math.sin((x + 2 * y) / 5)
    return round(255 * (1 - darkness))


def polylines():
    width, height = POLYLINE_PICTURE
    pixels = bytes(polyline_picture_gray((c + 0.5) * POINTS_PER_PIXEL, 50 - (r + 0.5) * POINTS_PER_PIXEL)
                   for r in range(height) for c in range(width))
    raster = {"type": "raster", "width": width, "height": height, "colorSpace": 0, "bitsPerPixel": 8,
              "matrix": [POINTS_PER_PIXEL, 0, 0, POINTS_PER_PIXEL, 0, 50],
              "pixels": base64.b64encode(gray_png(pixels, width, height)).decode("ascii")}
    fused = []
    for k in range(10):
        y = 46 - k * LINE_SPACING
        fused.append(polyline([(2, y), (80, y), (112, y)]))
        fused.append(polyline([(198, y - LINE_SPACING / 2), (120, y - LINE_SPACING / 2), (88, y - LINE_SPACING / 2)],
                              white=True))
    dashed = [polyline([(5, 10), (100, 10), (195, 10)], dashed=True)]
    for k in range(1, 9):
        y = 10 - 4 * k
        dashed.append(polyline([(5, y), (40 + 9 * k, y), (150 - 7 * k, y), (195, y)], dashed=True))
    return {
        "format": "velmar-document",
        "version": 1,
        "dictionary": {"StrokeInterval": {"kind": "real", "value": LINE_SPACING}},
        "layers": [{"title": "Fused", "dictionary": {"B||W": {"kind": "boolean", "value": True}}, "art": fused},
                   {"title": "Dashed", "art": dashed},
                   {"title": "Original", "art": [raster]}],
    }


def write(path, document):
    with open(path, "w") as f:
        json.dump(document, f, indent=1)
        f.write("\n")


def main():
    common = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common")
    write(os.path.join(common, "ramp-lines.json"), ramp_lines())
    write(os.path.join(common, "sublayer.json"), sublayer())
    write(os.path.join(common, "crossing.json"), crossing())
    write(os.path.join(common, "profiles.json"), profiles())
    write(os.path.join(common, "filled.json"), filled())
    write(os.path.join(common, "stipple.json"), stipple())
    write(os.path.join(common, "polylines.json"), polylines())


if __name__ == "__main__":
    main()
