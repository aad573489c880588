"""Shared helpers of the content generators.

Every generator module (tools/content/<area>.py) builds its layouts, sheets and pictures with
these helpers and writes them under assets/ with write_*(), which keep the output
deterministic: the same input gives the same bytes, and a file whose bytes did not change is
not rewritten (so its modification time stays put).

Layout files and sheet files are JSON in the engine's format (assets/README.md, "Layouts" and
"Sheets"). Node helpers return plain dicts; timeline helpers build the "timeline" object.

Pictures are drawn with PIL at SUPERSAMPLE times their size and scaled down, which gives smooth
edges without any antialiasing support in ImageDraw.
"""

import colorsys
import json
import math
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

REPO = Path(__file__).resolve().parents[2]
ASSETS = REPO / "assets"

SUPERSAMPLE = 4

# Written files, relative to ASSETS, for the summary of tools/make_content.py.
written = []
unchanged = []


# --- files ------------------------------------------------------------------------------------


def asset_path(relative):
    """The absolute path of a content file named as the game names it."""
    return ASSETS / relative


def write_bytes(relative, data):
    """Writes data to assets/<relative> unless the file already holds exactly these bytes."""
    path = asset_path(relative)
    if path.exists() and path.read_bytes() == data:
        unchanged.append(relative)
        return
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    written.append(relative)


def json_text(value):
    """JSON text with a fixed layout: keys in the order they were built, one-space indent,
    UTF-8 kept as it is, a newline at the end."""
    return json.dumps(value, ensure_ascii=False, indent=1) + "\n"


def write_json(relative, value):
    write_bytes(relative, json_text(value).encode("utf-8"))


def png_bytes(image):
    """PNG bytes of a picture; PIL writes no time stamps, so equal pixels give equal bytes."""
    from io import BytesIO

    out = BytesIO()
    image.save(out, format="PNG", optimize=True)
    return out.getvalue()


def write_png(relative, image):
    write_bytes(relative, png_bytes(image))


# --- layout nodes -----------------------------------------------------------------------------


def frame(name):
    """A picture taken from a loaded sprite sheet."""
    return {"frame": name}


def file(name):
    """A picture file of the content folder."""
    return {"file": name}


def xy(value):
    if isinstance(value, (int, float)):
        return value
    return [round_number(value[0]), round_number(value[1])]


def round_number(value):
    """Numbers as JSON writes them: whole numbers without a fraction, others to 4 places."""
    if isinstance(value, int):
        return value
    rounded = round(float(value), 4)
    return int(rounded) if rounded == int(rounded) else rounded


def node(kind, name="", children=None, **fields):
    """One node of a layout tree. Field names are those of the layout format; positions,
    sizes and scales given as tuples are written as [x, y]."""
    result = {"kind": kind}
    if name:
        result["name"] = name
    for key, value in fields.items():
        if value is None:
            continue
        if key in ("position", "anchor", "size", "scale", "innerSize"):
            value = xy(value)
        elif isinstance(value, float):
            value = round_number(value)
        elif isinstance(value, tuple):
            value = list(value)
        result[key] = value
    if children:
        result["children"] = list(children)
    return result


def group(name="", children=None, **fields):
    return node("Node", name, children, **fields)


def sprite(name, image, **fields):
    """image: frame("x.png") or file("x.png")."""
    return node("Sprite", name, image=image, **fields)


def file_node(name, layout_file, play=None, loop=False, **fields):
    """A nested layout file; play names the animation its timeline runs, if any."""
    if play:
        fields["play"] = {"animation": play, "loop": loop}
    return node("FileNode", name, file=layout_file, **fields)


# --- timelines --------------------------------------------------------------------------------


def animation(name, start, end):
    return {"name": name, "start": start, "end": end}


def key(at, value):
    if isinstance(value, tuple):
        value = [round_number(v) for v in value]
    elif isinstance(value, float):
        value = round_number(value)
    return {"frame": at, "value": value}


def track(node_path, prop, keys):
    """keys: (frame, value) pairs; value as the property needs it (position (x, y), scale s or
    (sx, sy), rotation degrees, opacity 0..255, color (r, g, b), visible bool, image
    frame()/file())."""
    return {"node": node_path, "property": prop, "keys": [key(f, v) for f, v in keys]}


def fade(node_path, keys):
    """An opacity track of a picture with no children, with a visibility track that hides it on
    the key frames where it is fully transparent: such a picture changes no pixel, yet it would
    still be drawn. A frame keyed twice takes its later key."""
    keys = sorted(dict(keys).items())
    shown = []
    for i, (at, value) in enumerate(keys):
        shown.append((at, value != 0))
        if value == 0 and i + 1 < len(keys) and keys[i + 1][1] != 0:
            shown.append((at + 1, True))
    changes = [shown[0]]
    for at, visible in shown[1:]:
        if visible != changes[-1][1]:
            changes.append((at, visible))
    return [track(node_path, "opacity", keys), track(node_path, "visible", changes)]


def shown_with_its_pictures(fades):
    """A visibility track for the file's root, a group of faded pictures (the tracks fade
    returned): hidden on the frames where every one of them is, so that a parked effect is passed
    over whole instead of being placed with nothing of it drawn."""
    visible = [t for t in fades if t["property"] == "visible"]

    def shown(t, at):
        value = t["keys"][0]["value"]
        for k in t["keys"]:
            if k["frame"] <= at:
                value = k["value"]
        return value

    changes = []
    for at in sorted({k["frame"] for t in visible for k in t["keys"]}):
        any_shown = any(shown(t, at) for t in visible)
        if not changes or changes[-1][1] != any_shown:
            changes.append((at, any_shown))
    return track("", "visible", changes)


def timeline(animations, tracks=(), fps=60, duration=None, events=()):
    result = {"fps": fps}
    if duration is not None:
        result["duration"] = duration
    result["animations"] = list(animations)
    if tracks:
        result["tracks"] = list(tracks)
    if events:
        result["events"] = [{"frame": f, "name": n} for f, n in events]
    return result


def layout(root, timeline_spec=None):
    result = {"version": 1, "root": root}
    if timeline_spec is not None:
        result["timeline"] = timeline_spec
    return result


def write_layout(relative, layout_value):
    write_json(relative, layout_value)


# --- sprite sheets ----------------------------------------------------------------------------


def pack_sheet(pictures, padding=2, max_width=1024):
    """Places pictures (name -> PIL image, in the given order) on shelves left to right.
    Returns the sheet picture and name -> (x, y, w, h)."""
    rects = {}
    x = y = shelf = 0
    width = 0
    for name, picture in pictures.items():
        w, h = picture.size
        if x > 0 and x + w > max_width:
            x = 0
            y += shelf + padding
            shelf = 0
        rects[name] = (x, y, w, h)
        x += w + padding
        shelf = max(shelf, h)
        width = max(width, x - padding)
    height = y + shelf
    sheet = Image.new("RGBA", (max(width, 1), max(height, 1)), (0, 0, 0, 0))
    for name, picture in pictures.items():
        rx, ry, _, _ = rects[name]
        sheet.paste(picture, (rx, ry))
    return sheet, rects


def write_sheet(relative, pictures):
    """Writes a sheet file (for example "Img_Effect/eff_gold.plist") and its picture next to it
    (same name, ".png"). pictures: frame name -> PIL image. Returns the frame names."""
    sheet, rects = pack_sheet(pictures)
    picture_name = Path(relative).with_suffix(".png").name
    picture_relative = str(Path(relative).with_suffix(".png"))
    frames = {name: {"x": r[0], "y": r[1], "w": r[2], "h": r[3]} for name, r in rects.items()}
    write_png(picture_relative, sheet)
    write_json(relative, {"image": picture_name, "frames": frames})
    return list(frames)


# --- colours ----------------------------------------------------------------------------------


def hsv(h, s, v, a=255):
    """h in turns (0..1), s and v in 0..1; an RGBA tuple."""
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, s, v)
    return (round(r * 255), round(g * 255), round(b * 255), a)


def shade(color, factor):
    """Darker (factor < 1) or lighter (factor > 1) the same hue; alpha kept."""
    rgb = color[:3]
    if factor <= 1:
        rgb = tuple(round(c * factor) for c in rgb)
    else:
        rgb = tuple(round(c + (255 - c) * (factor - 1)) for c in rgb)
    return rgb + tuple(color[3:4] or (255,))


# --- pictures ---------------------------------------------------------------------------------

CJK_FONT_FILE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONT_FILES = {
    False: "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    True: "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
}


def font(size, bold=True):
    """A readable sans font (Debian's DejaVu); PIL's own bitmap font where it is missing."""
    try:
        return ImageFont.truetype(FONT_FILES[bold], size)
    except OSError:
        return ImageFont.load_default()


def cjk_font(size):
    """A face with Chinese glyphs (Debian's fonts-wqy-microhei)."""
    return ImageFont.truetype(CJK_FONT_FILE, max(1, round(size)))


class Canvas:
    """A picture drawn at SUPERSAMPLE times its size. Coordinates are in final pixels with the
    origin at the top left; finish() gives the scaled-down RGBA picture."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.image = Image.new("RGBA", (width * SUPERSAMPLE, height * SUPERSAMPLE), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _s(value):
        return round(value * SUPERSAMPLE)

    def _box(self, cx, cy, rx, ry):
        s = self._s
        return [s(cx - rx), s(cy - ry), s(cx + rx), s(cy + ry)]

    def ellipse(self, cx, cy, rx, ry, fill, outline=None, width=0):
        self.draw.ellipse(self._box(cx, cy, rx, ry), fill=fill, outline=outline,
                          width=self._s(width))

    def circle(self, cx, cy, r, fill, outline=None, width=0):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def ring(self, cx, cy, r, color, width):
        self.ellipse(cx, cy, r, r, None, color, width)

    def rounded(self, x0, y0, x1, y1, radius, fill, outline=None, width=0):
        s = self._s
        self.draw.rounded_rectangle([s(x0), s(y0), s(x1), s(y1)], radius=s(radius), fill=fill,
                                    outline=outline, width=s(width))

    def polygon(self, points, fill, outline=None, width=0):
        s = self._s
        self.draw.polygon([(s(x), s(y)) for x, y in points], fill=fill, outline=outline,
                          width=s(width))

    def line(self, points, color, width):
        s = self._s
        self.draw.line([(s(x), s(y)) for x, y in points], fill=color, width=s(width),
                       joint="curve")

    def arc(self, cx, cy, r, start, end, color, width):
        """Degrees clockwise from the +x axis, as PIL counts them."""
        self.draw.arc(self._box(cx, cy, r, r), start, end, fill=color, width=self._s(width))

    def star(self, cx, cy, outer, inner, points, fill, rotation=0.0):
        corners = []
        for i in range(points * 2):
            radius = outer if i % 2 == 0 else inner
            angle = math.radians(rotation + i * 180.0 / points - 90)
            corners.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
        self.polygon(corners, fill)

    def text(self, cx, cy, text, size, fill, stroke=None, stroke_width=0):
        """Text centred on (cx, cy)."""
        face = font(self._s(size))
        self.draw.text((self._s(cx), self._s(cy)), text, font=face, fill=fill, anchor="mm",
                       stroke_width=self._s(stroke_width), stroke_fill=stroke)

    def cjk_text(self, cx, cy, text, size, fill, stroke=None, stroke_width=0):
        """Text centred on (cx, cy) in a font that has Chinese glyphs."""
        self.draw.text((self._s(cx), self._s(cy)), text, font=cjk_font(self._s(size)), fill=fill,
                       anchor="mm", stroke_width=self._s(stroke_width), stroke_fill=stroke)

    def finish(self):
        return self.image.resize((self.width, self.height), Image.LANCZOS)


def circle_picture(diameter, fill, outline=None, width=0):
    canvas = Canvas(diameter, diameter)
    r = diameter / 2
    canvas.circle(r, r, r - width / 2 - 0.5, fill, outline, width)
    return canvas.finish()


def panel_picture(width, height, fill, radius=12, outline=None, border=0, label=None,
                  label_size=None, label_color=(255, 255, 255, 255)):
    """A rounded panel, optionally with a centred label."""
    canvas = Canvas(width, height)
    inset = border / 2 + 0.5
    canvas.rounded(inset, inset, width - inset, height - inset, radius, fill, outline, border)
    if label:
        size = label_size or max(10, height * 0.45)
        canvas.text(width / 2, height / 2, label, size, label_color, (0, 0, 0, 160),
                    max(1, size / 12))
    return canvas.finish()


def button_picture(width, height, color, label=None, label_size=None, label_y=None):
    """A flat button with a darker lip under it; label_y (from the top) moves the label off the
    middle when the button carries a line of its own there."""
    canvas = Canvas(width, height)
    canvas.rounded(1, 3, width - 1, height - 1, height * 0.3, shade(color, 0.55))
    canvas.rounded(1, 1, width - 1, height - 4, height * 0.3, color, shade(color, 0.5), 2)
    if label:
        canvas.cjk_text(width / 2, label_y or height / 2 - 2, label, label_size or height * 0.42,
                        (255, 255, 255, 255), shade(color, 0.4), 1.5)
    return canvas.finish()


def bar_picture(width, height, color):
    """A flat rounded bar (loading bars and their fills)."""
    canvas = Canvas(width, height)
    canvas.rounded(0, 0, width, height, height / 2, color)
    return canvas.finish()


def diamond_picture(size):
    """The diamond of the counters, prices and rewards, at any size."""
    canvas = Canvas(size, size)
    s = size / 52
    ink = (40, 30, 45, 255)
    canvas.polygon([(26 * s, 3 * s), (49 * s, 20 * s), (26 * s, 49 * s), (3 * s, 20 * s)],
                   (60, 210, 255, 255), ink, 2)
    canvas.polygon([(26 * s, 6 * s), (40 * s, 20 * s), (26 * s, 22 * s), (12 * s, 20 * s)],
                   (190, 245, 255, 255))
    return canvas.finish()
