#!/usr/bin/env python3
"""Long sessions through the command-line host, checked after every step.

A session opens one of the bundled examples, sets it up as its script does and
then acts as an engraver would for hundreds of steps, chosen pseudo-randomly
from the seed (the same seed gives the same session): moves, transforms, width
changes, every panel control, layer renames, hiding and showing, the effects'
New, Parameters, Release and Expand, copy, paste, duplicate, undo and redo
runs, save and reopen, unload and reload, zoom, the spiro blend tool and a
second document; locking, hiding, grouping, arranging, reshaping, joining and
cutting art, stroke colours, effects over live art, Expand then undo, pasting
into the other document and the original image moved or replaced. With
--example large it starts from a generated document of thousands of lines
over a large image. After every step it compares

  - the live preview with the preview of the same document saved, opened in a
    fresh host and rendered from scratch (byte for byte: both hosts run with
    VELMAR_PREVIEW_SOLVE_WHOLE_GRID=1, engine/preview_check_mode.h, so an
    incremental update solves the whole grid and differs from a full render
    only where what it drew differs);
  - the saved document with the same file opened in the fresh host and saved
    again (equal but for "lastHandle");
  - what the panel shows with what it shows in the fresh host for the same
    layer;

and notes a crash, a hang (no answer within --timeout seconds) and every
failed action or alert, which are listed at the end for a reader to judge.

    tests/tools/session_diff.py --host build-ci/velmar-host --seed 7 --steps 300
    tests/tools/session_diff.py --host build-ci/velmar-host --replay steps.json

A run writes its steps (a JSON list, one list of script lines a step) to
WORK/steps.json; --replay runs such a list again and --shrink reduces it to
the fewest steps that still show the first fault (docs/scripts.md).
"""
import argparse
import base64
import json
import os
import random
import re
import selectors
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
EXAMPLES = os.path.join(SOURCE, "examples")
DONE = "velmar-host: done with line "
PANEL_CONTROLS = [6, 7, 8, 9, 10, 14, 16, 20, 22, 23, 24, 4]
ASSIGN = ["select Original/0", "flyout 101", 'dialog "type 4 2, ok"', "flyout 102"]

# The setup of each example, as its script makes it, then Show Engrave.
SETUPS = {
    "engrave": [],
    "dash": ["layer Lines", "panel-type 14 50"],
    "fusing": ["zoom 4"],
    "stipple": ["select Stipple/0", "flyout-command 134"],
    "streamlines": ["select Streamlines/0", 'dialog "type 6 10, type 8 30, ok"', "flyout 127"],
    "spiro-blend": [],
    "crop": ["select Shape", "flyout 113", "select Hatch", 'dialog "type 4 45, ok"', "flyout 117"],
}
# A document larger than the bundled ones, made by make_large_document: only
# with --example large (the seeds' rotation takes the bundled examples). The
# view shows a part of it, which the preview covers.
LARGE = "large"
LARGE_LINES, LARGE_SPACING, LARGE_IMAGE, LARGE_POINTS_PER_PIXEL = 3000, 2.0, (1500, 3000), 2.0


def make_large_document(path):
    """LARGE_LINES waving lines LARGE_SPACING points apart (the line interval
    the setup sets) over the bundled example's sphere drawn LARGE_IMAGE pixels
    large."""
    sys.path.insert(0, os.path.join(EXAMPLES, "tools"))
    import make_example as ex
    width, height = LARGE_IMAGE
    sx, sy = ex.WIDTH / width, ex.HEIGHT / height
    pixels = bytes(max(0, min(255, int(round(ex.gray_at(c * sx, r * sy))))) for r in range(height)
                   for c in range(width))
    w_pt, h_pt = width * LARGE_POINTS_PER_PIXEL, height * LARGE_POINTS_PER_PIXEL
    left, top = -w_pt / 2, h_pt / 2
    first = top - (h_pt - (LARGE_LINES - 1) * LARGE_SPACING) / 2
    lines = [ex.line_path(i, left - 2, left + w_pt + 2, first - i * LARGE_SPACING) for i in range(LARGE_LINES)]
    raster = {"type": "raster", "width": width, "height": height, "colorSpace": 0, "bitsPerPixel": 8,
              "matrix": [LARGE_POINTS_PER_PIXEL, 0, 0, LARGE_POINTS_PER_PIXEL, left, top],
              "pixels": base64.b64encode(ex.gray_png(pixels, width, height)).decode("ascii")}
    ex.write_document(path, [("Lines", lines), ("Original", [raster])])


def example_document(name, work):
    """The example's document: a bundled one, or the large one made once in the work folder."""
    if name != LARGE:
        return os.path.join(EXAMPLES, name + ".json")
    path = os.path.join(work, "large.json")
    if not os.path.exists(path):
        make_large_document(path)
    return path


def setup_lines(name):
    return ASSIGN + SETUPS.get(name, [])


def read_gray_png(path):
    """Width, height and rows of an 8-bit gray PNG as the host writes it."""
    data = open(path, "rb").read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            width, height = struct.unpack(">II", body[:8])
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, rows, prev = zlib.decompress(idat), [], bytearray(width)
    for y in range(height):
        f = raw[y * (width + 1)]
        line = bytearray(raw[y * (width + 1) + 1:(y + 1) * (width + 1)])
        for x in range(width):
            a = line[x - 1] if x else 0
            b = prev[x]
            c = prev[x - 1] if x else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


def png_difference(a, b):
    """How two previews differ: a short text, or None when they are the same."""
    if open(a, "rb").read() == open(b, "rb").read():
        return None
    wa, ha, ra = read_gray_png(a)
    wb, hb, rb = read_gray_png(b)
    if (wa, ha) != (wb, hb):
        return "%d x %d against %d x %d pixels" % (wa, ha, wb, hb)
    count, most, box = 0, 0, [wa, ha, -1, -1]
    for y in range(ha):
        if ra[y] == rb[y]:
            continue
        for x in range(wa):
            d = abs(ra[y][x] - rb[y][x])
            if d:
                count += 1
                most = max(most, d)
                box = [min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y)]
    if not count:
        return None
    return "%d pixels differ by up to %d levels, in x %d..%d, y %d..%d" % (count, most, box[0], box[2], box[1], box[3])


# Entries a run writes anew for any document it opens: the fusing links name
# their partners by handle, which a reopened document has new ones of, and the
# plug-in makes the links again at its first update (docs/document-format.md).
RUN_ENTRIES = ("leftBlend0", "leftBlend1", "rightBlend0", "rightBlend1", "timeStamp")


def without_run_entries(node):
    if isinstance(node, dict):
        return {k: without_run_entries(v) for k, v in node.items()
                if k != "lastHandle" and not (k in RUN_ENTRIES and isinstance(v, dict) and "kind" in v)}
    if isinstance(node, list):
        return [without_run_entries(v) for v in node]
    return node


def file_difference(a, b):
    """How two saved documents differ apart from lastHandle and the fusing links, or None."""
    if open(a, "rb").read() == open(b, "rb").read():
        return None
    da, db = without_run_entries(json.load(open(a))), without_run_entries(json.load(open(b)))
    if da == db:
        return None
    la = json.dumps(da, indent=0, sort_keys=True).splitlines()
    lb = json.dumps(db, indent=0, sort_keys=True).splitlines()
    for i, (x, y) in enumerate(zip(la, lb)):
        if x != y:
            context = " ".join(l.strip() for l in la[max(0, i - 6):i])
            return "%s ... %s  against  %s" % (context[-200:], x.strip()[:120], y.strip()[:120])
    return "%d lines against %d" % (len(la), len(lb))


def panel_lines(output):
    """The lines panel-read printed: a control's text, the level map's rows."""
    return [l.strip() for l in output.splitlines() if l.startswith("panel ") or (l.startswith("  ") and " | " in l)]


class LiveHost:
    """A host reading its script from standard input, a line at a time."""

    def __init__(self, exe, cwd, env, timeout):
        self.timeout = timeout
        self.proc = subprocess.Popen([exe, "-"], cwd=cwd, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.STDOUT)
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.proc.stdout, selectors.EVENT_READ)
        self.buffer = b""
        self.number = 0

    def run(self, line):
        """The host's output for the line; raises RuntimeError on a crash or hang."""
        self.number += 1
        try:
            self.proc.stdin.write((line + "\n").encode())
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise RuntimeError("the host had ended before: " + self.buffer.decode(errors="replace")[-2000:])
        marker = (DONE + str(self.number)).encode()
        deadline = time.time() + self.timeout
        while marker not in self.buffer:
            left = deadline - time.time()
            if left <= 0:
                self.proc.kill()
                raise RuntimeError("hang: no answer to '%s' in %d s" % (line, self.timeout))
            if not self.selector.select(left):
                continue
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                code = self.proc.wait()
                raise RuntimeError("crash: the host ended with %d during '%s':\n%s" %
                                   (code, line, self.buffer.decode(errors="replace")[-3000:]))
            self.buffer += chunk
        end = self.buffer.index(marker)
        out = self.buffer[:end].decode(errors="replace")
        self.buffer = self.buffer[self.buffer.index(b"\n", end) + 1:]
        return out

    def close(self):
        """The host's exit code and what it printed while quitting (a leak report, say)."""
        rest = b""
        try:
            self.proc.stdin.close()
            rest = self.proc.stdout.read()
            self.proc.wait(timeout=self.timeout)
        except Exception:
            self.proc.kill()
        return self.proc.returncode, (self.buffer + rest).decode(errors="replace")


def walk_art(art, prefix, out):
    """(reference, art) of the art and its members; plug-in art's edit group too."""
    for i, a in enumerate(art):
        ref = "%s/%d" % (prefix, i)
        out.append((ref, a))
        if a.get("type") == "group" or a.get("type") == "compoundPath":
            walk_art(a.get("children", []), ref, out)
        elif a.get("type") == "pluginArt":
            walk_art(a.get("edit", {}).get("children", []), ref + "/edit", out)


class Model:
    """What the generator knows of the document in front: its saved file."""

    def __init__(self, path):
        doc = json.load(open(path))
        self.layers = []
        for layer in doc["layers"]:
            self.add_layer(layer)
        self.interval = doc.get("dictionary", {}).get("StrokeInterval", {}).get("value", 1.0)

    def add_layer(self, layer):
        self.layers.append(layer)
        for a in layer.get("art", []):
            if a.get("type") == "layer":
                self.add_layer(a)

    def editable_layers(self):
        return [l for l in self.layers if l["title"] not in ("[*]", "[$]") and l.get("editable", True)
                and l.get("visible", True)]

    def arts(self, layer, kinds=None, top=False):
        found = []
        walk_art([a for a in layer.get("art", []) if a.get("type") != "layer"], layer["title"], found)
        if top:
            found = [f for f in found if f[0].count("/") == 1]
        return [(r, a) for r, a in found if (kinds is None or a.get("type") in kinds) and
                not (a.get("attributes", 0) & 3) and '"' not in r and " " not in r]


class Session:
    def __init__(self, args, example, seed, work):
        self.args, self.example, self.work = args, example, work
        self.rng = random.Random(seed)
        self.faults, self.notes = [], []
        self.steps = []
        self.windows = {}  # saved path -> {"view": [...], "layer": title or None}
        self.front = None
        self.counts = {"documents": 0, "previews": 0, "panels": 0}
        self.undoable = 0  # steps the document in front can undo
        self.shown = False  # whether its preview is shown

    # --- the host's answers

    def env(self):
        env = dict(os.environ)
        env["VELMAR_PREVIEW_SOLVE_WHOLE_GRID"] = "1"
        env.setdefault("OMP_NUM_THREADS", "2")
        return env

    def run_fresh(self, script, name):
        """Runs a fresh host over the script; its output."""
        path = os.path.join(self.work, name + ".script")
        open(path, "w").write("\n".join(script) + "\n")
        try:
            return self.run_fresh_script(path)
        except OSError as e:
            return None, "the fresh host could not be run: %s" % e

    def run_fresh_script(self, path):
        try:
            done = subprocess.run([self.args.host, "--keep-going", path], cwd=self.work, env=self.env(),
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=self.args.timeout)
        except subprocess.TimeoutExpired:
            return None, "hang: the fresh host took more than %d s" % self.args.timeout
        out = done.stdout.decode(errors="replace")
        if done.returncode not in (0, 1) or "Sanitizer" in out or "runtime error" in out:
            return out, "the fresh host ended with %d:\n%s" % (done.returncode, out[-3000:])
        return out, None

    # --- checks

    def check(self, host, k, reopened=False):
        """Compares the live document, preview and panel with a fresh host's.

        A document opened again shows its preview as it was saved, drawn for
        the view it had then (opening a document draws nothing anew): its
        preview is compared from the next step on."""
        live_png, saved = "live-%d.png" % k, "step-%d.json" % k
        out = host.run("preview " + live_png)
        self.shown = re.search(r"^preview \d+ x \d+ written", out, re.M) is not None
        shown = self.shown and not reopened
        history = re.search(r"^history: (\d+) to undo", host.run("history"), re.M)
        self.undoable = int(history.group(1)) if history else 0
        panel = [host.run("panel-read %d" % c).strip() for c in PANEL_CONTROLS]
        current = re.search(r'^current layer: "(.*)"$', host.run("layer"), re.M)
        out = host.run("save " + saved)
        if "saved" not in out:
            self.notes.append((k, "save failed: " + out.strip()))
            return
        self.follow("save " + saved)
        state = self.windows[self.front]
        # The host's current layer: the panel shows its settings. A title that
        # several layers have cannot name it to the fresh host.
        titles = [l["title"] for l in Model(os.path.join(self.work, saved)).layers]
        state["layer"] = current.group(1) if current and titles.count(current.group(1)) == 1 else None
        # Saved before the view is set: a view other than the one a document
        # opens in renders the preview again, which moves its stamp.
        script = ["open " + saved, "start", "save rt-%d.json" % k] + state["view"]
        if state["layer"]:
            script.append("layer \"%s\"" % state["layer"].replace("\\", "\\\\").replace('"', '\\"'))
            script += ["panel-read %d" % c for c in PANEL_CONTROLS]
        if shown:
            script += ["flyout 138", "flyout 138", "preview fresh-%d.png" % k]
        fresh_out, error = self.run_fresh(script, "fresh-%d" % k)
        if error:
            self.faults.append((k, error))
            return
        w = self.work
        self.counts["documents"] += 1
        self.counts["previews"] += shown
        self.counts["panels"] += bool(state["layer"])
        difference = file_difference(os.path.join(w, saved), os.path.join(w, "rt-%d.json" % k))
        if difference:
            self.faults.append((k, "the saved document reopened and saved differs: " + difference))
        if shown:
            fresh = os.path.join(w, "fresh-%d.png" % k)
            if not os.path.exists(fresh):
                self.faults.append((k, "the fresh host wrote no preview:\n" + fresh_out[-1500:]))
            else:
                difference = png_difference(os.path.join(w, live_png), fresh)
                if difference and state.get("as_opened") and self.still_as_saved(saved, live_png, k):
                    difference = None
                state["as_opened"] = state.get("as_opened") and difference is None and \
                    png_difference(os.path.join(w, live_png), fresh) is not None
                if difference:
                    self.faults.append((k, "the live preview differs from a fresh render: " + difference))
        if state["layer"]:
            live_panel = panel_lines("\n".join(panel))
            fresh_panel = panel_lines(fresh_out)
            if live_panel != fresh_panel:
                diffs = [(a, b) for a, b in zip(live_panel, fresh_panel) if a != b] or [(live_panel, fresh_panel)]
                self.faults.append((k, "the panel shows %s where a fresh host shows %s (layer %s)" %
                                    (diffs[0][0], diffs[0][1], state["layer"])))
        if not self.args.keep_files and not self.faults:
            for name in (live_png, "fresh-%d.png" % k, "rt-%d.json" % k, "fresh-%d.script" % k, "stored-%d.png" % k,
                         "stored-%d.script" % k):
                try:
                    os.remove(os.path.join(w, name))
                except OSError:
                    pass
            if k >= 2:
                try:
                    os.remove(os.path.join(w, "step-%d.json" % (k - 2)))
                except OSError:
                    pass

    def still_as_saved(self, saved, live_png, k):
        """Whether the live preview is still the one the document was opened
        with: opening draws nothing anew, and steps that change nothing drawn
        (unload, a panel read) leave it so until the next update."""
        out, error = self.run_fresh(["open " + saved, "preview stored-%d.png" % k], "stored-%d" % k)
        stored = os.path.join(self.work, "stored-%d.png" % k)
        return not error and os.path.exists(stored) and \
            png_difference(os.path.join(self.work, live_png), stored) is None

    # --- the steps

    def model(self):
        return Model(os.path.join(self.work, self.front))

    def pick(self, seq):
        return seq[self.rng.randrange(len(seq))] if seq else None

    def num(self, lo, hi, digits=2):
        return round(self.rng.uniform(lo, hi), digits)

    def some_art(self, m, kinds=("path", "compoundPath", "group", "pluginArt"), top=False):
        layer = self.pick([l for l in m.editable_layers() if m.arts(l, kinds, top)])
        if not layer:
            return None, None
        return self.pick(m.arts(layer, kinds, top))

    def next_step(self, m):
        """The lines of a step chosen for the document the model shows."""
        r = self.rng
        kinds = [
            (12, self.step_move), (4, self.step_transform), (4, self.step_width), (6, self.step_line_command),
            (14, self.step_panel), (5, self.step_layer_visibility), (3, self.step_rename), (7, self.step_new_effect),
            (7, self.step_effect_command), (6, self.step_clipboard), (8, self.step_undo_run), (2, self.step_reopen),
            (2, self.step_unload), (3, self.step_view), (2, self.step_second_document), (3, self.step_show_engrave),
            (2, self.step_interval), (1, self.step_refresh_all), (4, self.step_spiro_tool), (1, self.step_restart),
            (3, self.step_lock_hide), (3, self.step_group), (2, self.step_arrange), (4, self.step_reshape),
            (3, self.step_join_cut), (3, self.step_stroke_colour), (3, self.step_nested_effect),
            (3, self.step_expand_undo), (2, self.step_paste_elsewhere), (2, self.step_original),
        ]
        total = sum(w for w, _ in kinds)
        for _ in range(20):
            x = r.uniform(0, total)
            for w, f in kinds:
                x -= w
                if x <= 0:
                    break
            lines = f(m)
            if lines:
                # A view or line interval changed between edits, as an engraver
                # looks closer or coarser now and then.
                if r.random() < 0.12:
                    lines = lines + self.pick([self.step_view(m), self.step_interval(m)])
                return lines
        return ["zoom 1"]

    def step_move(self, m):
        ref, _ = self.some_art(m, ("path", "compoundPath", "group", "pluginArt", "raster"))
        if not ref:
            return None
        if ref.startswith("[*]") and self.rng.random() < 0.7:
            return None
        return ["move %s %s %s" % (ref, self.num(-6, 6), self.num(-6, 6))]

    def step_transform(self, m):
        ref, _ = self.some_art(m, top=True)
        if not ref:
            return None
        a, b, c, d = self.pick([(0, 1, -1, 0), (-1, 0, 0, 1), (1, 0, 0.3, 1), (1.2, 0, 0, 1.2), (0.8, 0, 0, 0.8),
                                (0.98, 0.17, -0.17, 0.98)])
        return ["transform %s %s %s %s %s%s" % (ref, a, b, c, d, " strokes" if self.rng.random() < 0.4 else "")]

    def step_width(self, m):
        ref, _ = self.some_art(m, ("path", "compoundPath", "group"))
        return ["stroke-width %s %s" % (ref, self.num(0.1, 2.5))] if ref else None

    def step_line_command(self, m):
        ref, a = self.some_art(m, ("path",))
        if not ref:
            return None
        command = self.pick([143, 144, 147, 146, 145, 141, 142])
        if command == 142:
            return ["select-anchors %s %s" % (ref, self.pick(["head", "tail", "head tail"])),
                    'dialog "type 4 %s, ok"' % self.num(-3, 6, 1), "flyout 142"]
        if command == 145:
            return ["select " + ref, 'dialog "ok"', "flyout 145"]
        if command == 141:
            layer = ref.split("/")[0]
            return ["select %s %s" % (layer, ref), "flyout 141"]
        return ["select " + ref, "flyout %d" % command]

    def set_layer(self, title):
        return 'layer "%s"' % title

    def step_panel(self, m):
        layer = self.pick(m.editable_layers())
        if not layer:
            return None
        r = self.rng
        edit = self.pick([
            lambda: "panel-pick 6 %d" % r.randrange(4),
            lambda: "panel-pick 7 %d" % r.randrange(2),
            lambda: "panel-pick 10 %d" % r.randrange(2),
            lambda: "panel-type 8 %d" % r.randrange(0, 30),
            lambda: "panel-type 9 %d" % r.randrange(0, 30),
            lambda: "panel-type 14 %d" % self.pick([0, 0, 30, 50, 70]),
            lambda: "panel-type 16 %s" % self.num(0.3, 3),
            lambda: "panel-type 20 %s" % self.num(0.5, 6),
            lambda: "panel-type 22 %s" % self.pick([0, 0.2, 0.5, 1.0]),
            lambda: "panel-click 23",
            lambda: 'panel-type 24 "%s"' % self.pick(["", "Cuts", m.layers[0]["title"].replace('"', "")]),
            lambda: 'panel-double-click below 0 "type 4 %d, type 6 %d, ok"' % (r.randrange(0, 100),
                                                                               r.randrange(10, 150)),
            lambda: 'panel-double-click 0 0 "type 6 %d, ok"' % r.randrange(10, 150),
            lambda: "panel-delete 0",
        ])()
        return [self.set_layer(layer["title"]), edit]

    def step_layer_visibility(self, m):
        hidden = [l for l in m.layers if not l.get("visible", True) and l["title"] not in ("[$]",)]
        if hidden and self.rng.random() < 0.6:
            return ['show-layer "%s"' % self.pick(hidden)["title"]]
        layer = self.pick([l for l in m.editable_layers()])
        return ['hide-layer "%s"' % layer["title"]] if layer else None

    def step_rename(self, m):
        layer = self.pick(m.editable_layers())
        if not layer:
            return None
        title = layer["title"]
        if "[~" in title:
            new = re.sub(r"\s*\[~.*~\]", "", title) or "Lines"
        else:
            new = self.pick([title + " [~%s,%s~]" % (self.pick([2, 3, 5]), self.pick([0.3, 0.6])),
                             title + "2", "Cuts"])
        return ['rename-layer "%s" "%s"' % (title, new)]

    def step_new_effect(self, m):
        ref, a = self.some_art(m, ("path", "compoundPath"), top=True)
        return self.new_effect(ref, self.rng.randrange(-30, 30)) if ref else None

    def new_effect(self, ref, rotation):
        """A new effect of a kind picked over the art (or its layer)."""
        layer = ref.split("/")[0]
        kind = self.pick(["stipple", "crop", "image", "stream", "dash"])
        if kind == "stipple":
            return ["select " + ref, "flyout-command 134"]
        if kind == "crop":
            return ["select " + layer, "flyout 113"]
        if kind == "image":
            return ["select " + ref, 'dialog "type 4 %d, ok"' % self.rng.randrange(10, 90), "flyout 117"]
        if kind == "stream":
            return ["select " + ref, 'dialog "type 4 %s, type 6 %d, ok"' % (self.pick([2, 3, 4]), rotation),
                    "flyout 126"]
        return [self.set_layer(layer), "panel-type 14 %d" % self.pick([30, 60])]

    def step_effect_command(self, m):
        plug = []
        for l in m.editable_layers():
            plug += [(r, a) for r, a in m.arts(l, ("pluginArt",))]
        if not plug:
            return None
        ref, a = self.pick(plug)
        group = a.get("group", "")
        pick = self.pick
        if group == "Ostrand Stipple":
            command = ["flyout-command %d" % pick([135, 136])]
        elif group == "Ostrand Crop":
            command = ["flyout %d" % pick([114, 115])]
        elif group == "Ostrand Image Clip":
            command = pick([["flyout 119"], ["flyout 120"],
                            ['dialog "type 4 %d, ok"' % self.rng.randrange(10, 90), "flyout 118"],
                            ['dialog "type 4 %d, preview, cancel"' % self.rng.randrange(10, 90), "flyout 118"]])
        elif group == "Ostrand VectorField":
            command = pick([["flyout 128"], ["flyout 129"],
                            ['dialog "type 8 %d, ok"' % self.rng.randrange(0, 40), "flyout 127"],
                            ['dialog "type 6 %d, preview, cancel"' % self.rng.randrange(-40, 40), "flyout 127"],
                            ['dialog "type 4 %d, ok"' % self.pick([80, 120]), "flyout 130"]])
        elif group == "Ostrand Rich Curve":
            command = ["flyout %d" % pick([122, 123, 124])]
        elif group == "Ostrand Spiro Blend":
            command = ["flyout-command 109"]
        else:
            return None
        return ["select " + ref] + command

    def step_clipboard(self, m):
        ref, _ = self.some_art(m, top=True)
        if not ref:
            return None
        layer = self.pick(m.editable_layers())
        kind = self.pick(["copy", "cut", "duplicate", "duplicate"])
        if kind == "duplicate":
            return ["duplicate %s %s %s" % (ref, self.num(-4, 4), self.num(-4, 4))]
        return ["%s %s" % (kind, ref), self.set_layer(layer["title"]), "paste"]

    def step_undo_run(self, m):
        n = self.rng.randrange(1, 6)
        # Mostly the session's own steps, not the setup's (Assign as Original
        # undone leaves nothing to preview), now and then past them.
        if self.rng.random() < 0.9:
            n = min(n, self.undoable - self.windows[self.front].get("floor", 0))
            if n <= 0:
                return None
        lines = ["undo"] * n
        if self.rng.random() < 0.7:
            lines += ["redo"] * self.rng.randrange(0, n + 1)
        return lines

    def step_reopen(self, m):
        path = "reopen-%d.json" % len(self.steps)
        return ["save " + path, "open " + path]

    def step_unload(self, m):
        return ["unload", "reload"] if self.rng.random() < 0.6 else ["unload"]

    def step_view(self, m):
        line = self.pick(["zoom 2", "zoom 0.5", "scroll %d %d" % (self.rng.randrange(-40, 40),
                                                                   self.rng.randrange(-40, 40))])
        return [line]

    def step_second_document(self, m):
        others = [p for p in self.windows if p != self.front]
        if others:
            return ["window " + self.pick(others)]
        name = self.pick([n for n in SETUPS if n != self.example])
        path = "second-%s.json" % name
        return ["open-window " + path] + setup_lines(name) + ["flyout 138"]

    def step_show_engrave(self, m):
        # Hidden and shown again (a full render) more often than left hidden,
        # which leaves nothing to compare.
        if self.shown and self.rng.random() < 0.75:
            return ["flyout 138", "flyout 138"]
        return ["flyout 138"]

    def clickable(self, m, kinds=("path", "compoundPath", "group", "pluginArt"), top=False):
        layers = [l for l in m.editable_layers() if m.arts(l, kinds, top)]
        return [(r, a) for l in layers for r, a in m.arts(l, kinds, top)]

    def step_lock_hide(self, m):
        r = self.rng.random()
        if r < 0.25:
            return ["show-all"]
        if r < 0.35:
            return ["unlock-all"]
        if r < 0.5:
            locked = [l for l in m.layers if not l.get("editable", True) and l["title"] not in ("[*]", "[$]")]
            if locked:
                return ['unlock-layer "%s"' % self.pick(locked)["title"]]
            layer = self.pick(m.editable_layers())
            return ['lock-layer "%s"' % layer["title"]] if layer else None
        ref, _ = self.some_art(m)
        return ["%s %s" % (self.pick(["lock", "hide"]), ref)] if ref else None

    def step_group(self, m):
        groups = [(r, a) for r, a in self.clickable(m, ("group",)) if "/edit" not in r]
        if groups and self.rng.random() < 0.4:
            return ["ungroup " + self.pick(groups)[0]]
        layer = self.pick([l for l in m.editable_layers() if len(m.arts(l, top=True)) >= 2])
        if not layer:
            return None
        arts = m.arts(layer, top=True)
        i = self.rng.randrange(len(arts) - 1)
        n = self.rng.randrange(2, min(5, len(arts) - i) + 1)
        return ["group " + " ".join(r for r, _ in arts[i:i + n])]

    def step_arrange(self, m):
        ref, _ = self.some_art(m)
        return ["arrange %s %s" % (ref, self.pick(["front", "back", "forward", "backward"]))] if ref else None

    def step_reshape(self, m):
        paths = [(r, a) for r, a in self.clickable(m, ("path",)) if a.get("anchors")]
        if not paths:
            return None
        ref, a = self.pick(paths)
        i = self.rng.randrange(len(a["anchors"]))
        part = self.pick(["anchor", "anchor", "in", "out"])
        return ["reshape %s %d %s %s %s" % (ref, i, self.num(-4, 4), self.num(-4, 4), part)]

    def step_join_cut(self, m):
        paths = [(r, a) for r, a in self.clickable(m, ("path",)) if not a.get("closed")]
        if not paths:
            return None
        ref, a = self.pick(paths)
        kind = self.pick(["join", "cut", "reverse"])
        if kind == "reverse":
            return ["select " + ref, "flyout 147"]
        if kind == "cut":
            n = len(a.get("anchors", []))
            return ["cut-path %s %d" % (ref, self.rng.randrange(1, n - 1))] if n >= 3 else None
        parent = ref.rsplit("/", 1)[0]
        others = [r for r, b in paths if r != ref and r.rsplit("/", 1)[0] == parent]
        return ["join %s %s" % (ref, self.pick(others))] if others else None

    def step_stroke_colour(self, m):
        ref, _ = self.some_art(m, ("path", "compoundPath", "group"))
        return ["stroke-colour %s %s" % (ref, self.pick(["black", "white", "white", 0.5]))] if ref else None

    def step_nested_effect(self, m):
        # An effect over live art: a dash of a crop, a crop of a stipple, ...
        plug = self.clickable(m, ("pluginArt",), top=True)
        if not plug:
            return None
        return self.new_effect(self.pick(plug)[0], 0)

    def step_expand_undo(self, m):
        expand = {"Ostrand Stipple": "flyout-command 136", "Ostrand Crop": "flyout 115",
                  "Ostrand Image Clip": "flyout 120", "Ostrand VectorField": "flyout 129",
                  "Ostrand Rich Curve": "flyout 123", "Ostrand Spiro Blend": "flyout-command 109"}
        plug = [(r, a) for r, a in self.clickable(m, ("pluginArt",)) if a.get("group") in expand]
        if not plug:
            return None
        ref, a = self.pick(plug)
        return ["select " + ref, expand[a["group"]], "undo"] + (["redo"] if self.rng.random() < 0.3 else [])

    def step_paste_elsewhere(self, m):
        others = [p for p in self.windows if p != self.front]
        ref, _ = self.some_art(m, top=True)
        if not others or not ref:
            return None
        other = self.pick(others)
        back = ["window " + self.front] if self.rng.random() < 0.7 else []
        return ["copy " + ref, "window " + other, "paste"] + back

    def step_original(self, m):
        # The original image moved, or replaced by a copy of itself moved
        # elsewhere and assigned anew.
        originals = [l for l in m.layers if l["title"] == "[*]"]
        rasters = [a for l in originals for a in l.get("art", []) if a.get("type") == "raster"]
        if not rasters:
            return None
        if self.rng.random() < 0.5:
            return ["move [*]/0 %s %s" % (self.num(-8, 8), self.num(-8, 8))]
        layer = self.pick(m.editable_layers())
        if not layer:
            return None
        return ['unlock-layer "[*]"', "unlock-all", "copy [*]/0", 'lock-layer "[*]"', self.set_layer(layer["title"]),
                "paste", "move %s/0 %s %s" % (layer["title"], self.num(-10, 10), self.num(-10, 10)),
                "flyout 101"]

    def step_interval(self, m):
        return ['dialog "type 4 %s, ok"' % self.pick([1.5, 2, 2, 2.5, 3]), "flyout 102"]

    def step_refresh_all(self, m):
        return ["flyout 140"]

    def step_spiro_tool(self, m):
        blends = []
        for l in m.editable_layers():
            blends += [(r, a) for r, a in m.arts(l, ("pluginArt",)) if a.get("group") == "Ostrand Spiro Blend"]
        if not blends:
            return None
        ref, blend = self.pick(blends)
        rails = blend.get("edit", {}).get("children", [])
        anchors = [an["point"] for rail in rails for an in rail.get("anchors", [])]
        if not anchors:
            return None
        x, y = self.pick(anchors)
        result = blend.get("result", {}).get("children", [])
        lines = ['tool "Spiro Blend Tool"']
        if result:
            first = result[0].get("anchors", [])
            if first:
                lines.append("click %s %s" % tuple(first[len(first) // 2]["point"]))
        gesture = self.pick(["drag", "drag", "alt-drag", "shift"])
        if gesture == "drag":
            lines.append("press-drag %s %s %s %s 4" % (x, y, x + self.num(-5, 5), y + self.num(-5, 5)))
        elif gesture == "alt-drag":
            lines.append("press-drag %s %s %s %s 4 alt" % (x, y, x + self.num(-3, 3), y + self.num(-3, 3)))
        else:
            lines.append("click %s %s shift" % (x, y))
        lines.append("tool none")
        return lines

    def step_restart(self, m):
        return ["shutdown", "start"]

    # --- the session

    def start_lines(self):
        shutil.copy(example_document(self.example, self.args.work), os.path.join(self.work, "start.json"))
        self.front = "start.json"
        self.windows = {"start.json": {"view": [], "layer": None}}
        return ["open start.json", "start"] + setup_lines(self.example) + ["flyout 138"]

    def note_output(self, k, line, out):
        for text in out.splitlines():
            if text.startswith("velmar-host: line") or text.startswith("alert:") or "answered" in text \
                    or "Sanitizer" in text or "runtime error" in text:
                (self.faults if ("Sanitizer" in text or "runtime error" in text) else self.notes).append(
                    (k, "%s -> %s" % (line, text.strip())))

    def run(self, planned=None):
        host = LiveHost(self.args.host, self.work, self.env(), self.args.timeout)
        try:
            for line in self.start_lines():
                self.follow(line)
                self.note_output(0, line, host.run(line))
            self.check(host, 0)
            self.windows[self.front]["floor"] = self.undoable
            count = len(planned) if planned is not None else self.args.steps
            for k in range(1, count + 1):
                lines = planned[k - 1] if planned is not None else self.next_step(self.model())
                self.steps.append(lines)
                for line in lines:
                    self.follow(line)
                    self.note_output(k, line, host.run(line))
                if planned is None or k == count or self.args.check_every:
                    opened = any(line.startswith("open ") for line in lines)
                    if opened:
                        self.windows[self.front]["as_opened"] = True
                    self.check(host, k, opened)
                    if any(line.startswith("open") for line in lines):
                        self.windows[self.front]["floor"] = self.undoable
                if self.faults and self.args.stop:
                    break
        except RuntimeError as e:
            self.faults.append((len(self.steps), str(e)))
        code, last = host.close()
        if code not in (0, 1, None) or "Sanitizer" in last:
            self.faults.append((len(self.steps), "the host ended with %s:\n%s" % (code, last[-3000:])))
        json.dump(self.steps, open(os.path.join(self.work, "steps.json"), "w"), indent=0)
        return self.faults

    def follow(self, line):
        """Keeps the driver's notes of windows, views and current layers."""
        words = line.split(" ", 1)
        state = self.windows[self.front]
        if words[0] == "layer":
            state["layer"] = unquote(words[1])
        elif words[0] in ("zoom", "scroll"):
            state["view"].append(line)
        elif words[0] == "open":
            state.update(view=[], layer=None)
            self.windows[words[1]] = self.windows.pop(self.front)
            self.front = words[1]
        elif words[0] == "save":
            self.windows[words[1]] = self.windows.pop(self.front)
            self.front = words[1]
        elif words[0] == "window" and words[1] in self.windows:
            self.front = words[1]  # (a shrunk session may name a window it no longer opens)
        elif words[0] == "open-window":
            path = words[1]
            name = path[len("second-"):-len(".json")]
            shutil.copy(os.path.join(EXAMPLES, name + ".json"), os.path.join(self.work, path))
            self.windows[path] = {"view": [], "layer": None}
            self.front = path
        elif words[0] == "rename-layer":
            old, new = re.findall(r'"((?:[^"\\]|\\.)*)"', line)
            if state["layer"] == old:
                state["layer"] = new


def unquote(word):
    word = word.strip()
    if word.startswith('"') and word.endswith('"'):
        word = word[1:-1].replace('\\"', '"').replace("\\\\", "\\")
    return word


def fault_kind(text):
    """What a fault says before its figures: the same fault in a shorter session."""
    return text.split(":")[0]


def shrink(args, example, steps, kind):
    """The fewest whole steps that still show a fault of the kind."""

    def faulty(candidate):
        work = tempfile.mkdtemp(prefix="shrink-", dir=args.work)
        s = Session(args, example, 0, work)
        s.args = argparse.Namespace(**{**vars(args), "check_every": args.check_every, "stop": True})
        faults = s.run(candidate)
        shutil.rmtree(work, ignore_errors=True)
        return any(fault_kind(text) == kind for _, text in faults)

    n = 2
    while len(steps) >= 2:
        chunk = max(1, len(steps) // n)
        reduced = False
        for i in range(0, len(steps), chunk):
            candidate = steps[:i] + steps[i + chunk:]
            if candidate and faulty(candidate):
                steps, n, reduced = candidate, max(n - 1, 2), True
                print("shrunk to %d steps" % len(steps), flush=True)
                break
        if not reduced:
            if chunk == 1:
                break
            n = min(len(steps), n * 2)
    return steps


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--host", required=True, help="velmar-host of the build to check")
    p.add_argument("--example", default=None,
                   help="bundled example to start from (default: by the seed), or 'large' for a generated one")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--seeds", type=int, default=1, help="how many seeds from --seed on")
    p.add_argument("--steps", type=int, default=100)
    p.add_argument("--timeout", type=int, default=300, help="seconds an action may take")
    p.add_argument("--work", default=None, help="folder for the sessions' files (default: a new one)")
    p.add_argument("--replay", default=None, help="a steps.json to run again")
    p.add_argument("--shrink", action="store_true", help="with --replay: reduce the steps to the fewest that fail")
    p.add_argument("--check-every", action="store_true", help="with --replay: check after every step, not the last")
    p.add_argument("--stop", action="store_true", help="stop a session at its first fault")
    p.add_argument("--keep-files", action="store_true")
    args = p.parse_args()
    args.host = os.path.abspath(args.host)
    args.work = os.path.abspath(args.work or tempfile.mkdtemp(prefix="session-diff-"))
    os.makedirs(args.work, exist_ok=True)
    names = sorted(SETUPS)
    failed = 0
    if args.replay:
        steps = json.load(open(args.replay))
        example = args.example or "engrave"
        if args.shrink:
            first = Session(args, example, 0, tempfile.mkdtemp(prefix="first-", dir=args.work))
            first.args = argparse.Namespace(**{**vars(args), "check_every": True, "stop": True})
            faults = first.run(steps)
            if not faults:
                print("the steps show no fault")
                return 0
            k, text = faults[0]
            print("shrinking to the first fault, at step %d: %s" % (k, text), flush=True)
            steps = shrink(args, example, steps[:k], fault_kind(text))
            path = os.path.join(args.work, "shrunk.json")
            json.dump(steps, open(path, "w"), indent=0)
            print("shrunk steps in", path)
            print(json.dumps(steps))
        work = os.path.join(args.work, "replay")
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        session = Session(args, example, 0, work)
        faults = session.run(steps)
        for k, text in faults:
            print("step %d: %s" % (k, text))
        return 1 if faults else 0
    for seed in range(args.seed, args.seed + args.seeds):
        example = args.example or names[seed % len(names)]
        work = os.path.join(args.work, "%s-%d" % (example, seed))
        shutil.rmtree(work, ignore_errors=True)
        os.makedirs(work)
        started = time.time()
        session = Session(args, example, seed, work)
        faults = session.run()
        print("seed %d (%s): %d steps, %d faults, %d notes, %.0f s, in %s; compared %s" %
              (seed, example, len(session.steps), len(faults), len(session.notes), time.time() - started, work,
               session.counts), flush=True)
        for k, text in faults:
            print("  fault at step %d: %s" % (k, text))
            print("    step: %s" % (session.steps[k - 1] if 0 < k <= len(session.steps) else "setup"))
        with open(os.path.join(work, "notes.txt"), "w") as f:
            for k, text in session.notes:
                f.write("step %d: %s\n" % (k, text))
        failed += bool(faults)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
