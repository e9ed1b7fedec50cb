#!/usr/bin/env python3
"""Writes the bundled example document, examples/engrave.json.

The document holds two layers:
  "Lines"     LINE_COUNT open paths, gently waving horizontal lines LINE_SPACING
              points apart, black, stroke width STROKE_WIDTH (the engraved width
              is ten times the stroke width, so the darkest tone fills the gap
              between two lines);
  "Original"  a 300 x 400 pixel 8-bit gray raster, half a point per pixel,
              centred on the document origin: a lit sphere with its shadow on a
              graded background, drawn here.

The example is made for a line interval of LINE_SPACING points (the script sets
it through "Set Line Interval") and the host's default view (zoom 1, centred on
the origin, 800 x 600 pixels), which shows the whole image; the preview grid is
then 2 pixels per point, one preview pixel per image pixel.

With --dashed the lines carry a dash pattern (dash count 2), as the dash
effect wants them; that document is examples/dash.json.

Only the standard library is used. Run from anywhere:
    python3 examples/tools/make_example.py [--dashed] [OUTPUT]
"""
import base64
import json
import math
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 300, 400          # image pixels
POINTS_PER_PIXEL = 0.5
LINE_SPACING = 2.0                # points
STROKE_WIDTH = 0.2                # points
LINE_COUNT = 100
WAVE_AMPLITUDE = 0.6              # points
WAVE_LENGTH = 50.0                # points
ANCHORS_PER_LINE = 21

# The sphere and the light, in image pixels (rows run down).
SPHERE_X, SPHERE_Y, SPHERE_R = 150.0, 165.0, 105.0
LIGHT = (-0.5, -0.6, 0.62)


def normalize(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def smoothstep(e0, e1, x):
    t = min(1.0, max(0.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def gray_at(col, row):
    """The image's gray level (0 black, 255 white) at a pixel centre."""
    x, y = col + 0.5, row + 0.5
    # Background: light at the top, darker towards the floor.
    background = 215.0 - 60.0 * (y / HEIGHT)
    # The sphere's shadow on the floor: a soft ellipse below and to the right.
    sx, sy = (x - (SPHERE_X + 40)) / 110.0, (y - (SPHERE_Y + 150)) / 28.0
    background *= 1.0 - 0.55 * (1.0 - smoothstep(0.3, 1.0, math.sqrt(sx * sx + sy * sy)))
    # The sphere: diffuse light with a little ambient, a soft highlight.
    dx, dy = (x - SPHERE_X) / SPHERE_R, (y - SPHERE_Y) / SPHERE_R
    d2 = dx * dx + dy * dy
    if d2 >= 1.0:
        return background
    dz = math.sqrt(1.0 - d2)
    light = normalize(LIGHT)
    diffuse = max(0.0, dx * light[0] + dy * light[1] + dz * light[2])
    highlight = diffuse ** 24
    sphere = 20.0 + 200.0 * diffuse + 35.0 * highlight
    edge = smoothstep(0.0, 1.0, (1.0 - math.sqrt(d2)) * SPHERE_R)  # about one pixel of anti-aliasing
    return edge * sphere + (1.0 - edge) * background


def image_pixels():
    return bytes(max(0, min(255, int(round(gray_at(c, r))))) for r in range(HEIGHT) for c in range(WIDTH))


def gray_png(pixels, width, height):
    """An 8-bit gray PNG without alpha."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    rows = b"".join(b"\x00" + pixels[r * width:(r + 1) * width] for r in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def rounded(v):
    r = round(v, 4)
    return int(r) if r == int(r) else r


def line_path(index, left, right, y0, dashed=False):
    """One waving line as smooth anchors whose direction points follow the wave's slope."""
    phase = 0.35 * index
    k = 2 * math.pi / WAVE_LENGTH
    step = (right - left) / (ANCHORS_PER_LINE - 1)
    anchors = []
    for i in range(ANCHORS_PER_LINE):
        x = left + i * step
        y = y0 + WAVE_AMPLITUDE * math.sin(k * x + phase)
        slope = WAVE_AMPLITUDE * k * math.cos(k * x + phase)
        h = step / 3
        point = [rounded(x), rounded(y)]
        anchors.append({
            "point": point,
            "in": [rounded(x - h), rounded(y - h * slope)] if i > 0 else point,
            "out": [rounded(x + h), rounded(y + h * slope)] if i < ANCHORS_PER_LINE - 1 else point,
            "corner": 0,
        })
    style = {"strokeWidth": STROKE_WIDTH, "lineCap": 0, "strokeColor": {"kind": 0, "components": [1]}}
    if dashed:
        style["dashCount"] = 2
    return {
        "type": "path",
        "closed": False,
        "style": style,
        "anchors": anchors,
    }


def document(dashed=False):
    width_pt, height_pt = WIDTH * POINTS_PER_PIXEL, HEIGHT * POINTS_PER_PIXEL
    left, top = -width_pt / 2, height_pt / 2
    # The lines run a little beyond the image on both sides and are centred on it.
    first = top - (height_pt - (LINE_COUNT - 1) * LINE_SPACING) / 2
    lines = [line_path(i, left - 2, left + width_pt + 2, first - i * LINE_SPACING, dashed) for i in range(LINE_COUNT)]
    raster = {
        "type": "raster",
        "width": WIDTH,
        "height": HEIGHT,
        "colorSpace": 0,
        "bitsPerPixel": 8,
        "matrix": [POINTS_PER_PIXEL, 0, 0, POINTS_PER_PIXEL, left, top],
        "pixels": base64.b64encode(gray_png(image_pixels(), WIDTH, HEIGHT)).decode("ascii"),
    }
    return [("Lines", lines), ("Original", [raster])]


def write_document(path, layers):
    """Writes layers, each (title, arts) or (title, dictionary, arts), as a
    document file with one art a line, which keeps it readable and its diffs
    small."""
    out = ['{', ' "format": "velmar-document",', ' "version": 1,', ' "layers": [']
    for n, layer in enumerate(layers):
        title, dictionary, arts = layer if len(layer) == 3 else (layer[0], None, layer[1])
        out.append('  {')
        out.append('   "title": %s,' % json.dumps(title))
        if dictionary:
            out.append('   "dictionary": %s,' % json.dumps(dictionary))
        out.append('   "art": [')
        for i, art in enumerate(arts):
            out.append('    ' + json.dumps(art, separators=(",", ":")) + (',' if i + 1 < len(arts) else ''))
        out.append('   ]')
        out.append('  }' + (',' if n + 1 < len(layers) else ''))
    out += [' ]', '}']
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


def write(path, dashed=False):
    write_document(path, document(dashed))

if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    args = [a for a in sys.argv[1:] if a != "--dashed"]
    dashed = len(args) < len(sys.argv) - 1
    default = "dash.json" if dashed else "engrave.json"
    target = args[0] if args else os.path.join(here, "..", default)
    write(target, dashed)
    print("wrote", os.path.normpath(target))
