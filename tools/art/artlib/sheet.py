"""Sprite sheets: frames trimmed, packed into one PNG, and the sheet plist the
engine's sprite-frame cache reads (format 3: textureRect, spriteOffset,
spriteSourceSize, textureRotated, aliases).

Identical pictures are packed once; the other names become aliases of the
first. Frames much taller than wide are stored turned a quarter clockwise
when that makes the sheet smaller, which the reader's rotation flag undoes.
"""
import hashlib
import os
from xml.sax.saxutils import escape

from PIL import Image

PADDING = 2  # pixels between frames (no bleeding when filtered)
MAX_SIDE = 2048


def trim(img):
    """The picture's visible part and its box in the picture (x0, y0, x1, y1)."""
    bbox = img.getchannel("A").point(lambda v: 255 if v > 0 else 0).getbbox()
    if not bbox:
        return img.crop((0, 0, 1, 1)), (0, 0, 1, 1)
    return img.crop(bbox), bbox


def write_plist(path, frames, texture_name, size):
    """frames: list of dicts with name, rect (x, y, w, h), rotated, offset (x, y), source (w, h), aliases."""
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '    <key>frames</key>', '    <dict>']
    for f in sorted(frames, key=lambda f: f["name"]):
        x, y, w, h = f["rect"]
        ox, oy = f["offset"]
        sw, sh = f["source"]
        out.append("        <key>%s</key>" % escape(f["name"]))
        out.append("        <dict>")
        out.append("            <key>aliases</key>")
        if f["aliases"]:
            out.append("            <array>")
            for a in f["aliases"]:
                out.append("                <string>%s</string>" % escape(a))
            out.append("            </array>")
        else:
            out.append("            <array/>")
        out.append("            <key>spriteOffset</key>")
        out.append("            <string>{%s,%s}</string>" % (fmt(ox), fmt(oy)))
        out.append("            <key>spriteSize</key>")
        out.append("            <string>{%d,%d}</string>" % (w, h))
        out.append("            <key>spriteSourceSize</key>")
        out.append("            <string>{%d,%d}</string>" % (sw, sh))
        out.append("            <key>textureRect</key>")
        out.append("            <string>{{%d,%d},{%d,%d}}</string>" % (x, y, w, h))
        out.append("            <key>textureRotated</key>")
        out.append("            <%s/>" % ("true" if f["rotated"] else "false"))
        out.append("        </dict>")
    out += ['    </dict>', '    <key>metadata</key>', '    <dict>',
            '        <key>format</key>', '        <integer>3</integer>',
            '        <key>pixelFormat</key>', '        <string>RGBA8888</string>',
            '        <key>premultiplyAlpha</key>', '        <false/>',
            '        <key>realTextureFileName</key>', '        <string>%s</string>' % escape(texture_name),
            '        <key>size</key>', '        <string>{%d,%d}</string>' % size,
            '        <key>textureFileName</key>', '        <string>%s</string>' % escape(texture_name),
            '    </dict>', '</dict>', '</plist>', '']
    with open(path, "w", encoding="utf-8") as fh:
        fh.write("\n".join(out))


def fmt(v):
    return ("%d" % v) if float(v).is_integer() else ("%.1f" % v)


class Sheet:
    """A sheet named like the game names it: "GameLayer/GameLayer" gives
    GameLayer/GameLayer.plist and GameLayer/GameLayer.png, and the plist names
    its texture "GameLayer.pvr.ccz" (the name the game unloads it by; the
    texture cache reads the PNG of that stem)."""

    def __init__(self, name, texture_suffix=".pvr.ccz"):
        self.name = name
        self.texture_suffix = texture_suffix
        self.frames = {}  # name -> PIL image (untrimmed)

    def add(self, frame_name, img):
        if frame_name in self.frames:
            raise ValueError("frame %s twice in %s" % (frame_name, self.name))
        self.frames[frame_name] = img

    def save(self, out_dir):
        entries = []
        by_hash = {}
        for name in sorted(self.frames):
            img = self.frames[name].convert("RGBA")
            digest = hashlib.sha1(img.tobytes() + bytes(str(img.size), "ascii")).hexdigest()
            if digest in by_hash:
                by_hash[digest]["aliases"].append(name)
                continue
            part, (x0, y0, x1, y1) = trim(img)
            w, h = img.size
            # Offset of the trimmed part's centre from the picture's centre, y up.
            ox = (x0 + x1) / 2 - w / 2
            oy = h / 2 - (y0 + y1) / 2
            e = {"name": name, "img": part, "offset": (ox, oy), "source": (w, h), "aliases": []}
            by_hash[digest] = e
            entries.append(e)
        size = pack(entries)
        sheet = Image.new("RGBA", size, (0, 0, 0, 0))
        for e in entries:
            img = e["img"]
            if e["rotated"]:
                img = img.transpose(Image.Transpose.ROTATE_270)  # a quarter turn clockwise
            sheet.paste(img, (e["rect"][0], e["rect"][1]))
        base = os.path.join(out_dir, self.name)
        os.makedirs(os.path.dirname(base), exist_ok=True)
        sheet.save(base + ".png", optimize=True)
        stem = os.path.basename(self.name)
        write_plist(base + ".plist", entries, stem + self.texture_suffix, size)
        return base + ".png"


def pack(entries, allow_turns=True):
    """Shelf packing, tallest first, into the smallest power-of-two-wide sheet
    that holds everything. Sets each entry's pos, rect (x, y, upright w,
    upright h) and rotated flag; returns the sheet size."""
    for e in entries:
        w, h = e["img"].size
        # Lying a tall thin frame down keeps the shelves low.
        e["rotated"] = allow_turns and h > 2 * w and h > 48
    def dims(e):
        w, h = e["img"].size
        return (h, w) if e["rotated"] else (w, h)
    order = sorted(entries, key=lambda e: (-dims(e)[1], -dims(e)[0], e["name"]))
    area = sum((dims(e)[0] + PADDING) * (dims(e)[1] + PADDING) for e in entries)
    widest = max(dims(e)[0] for e in entries) + 2 * PADDING
    width = 64
    while width < widest or width * width < area * 0.9:
        width *= 2
    while True:
        x = y = PADDING
        shelf = 0
        for e in order:
            w, h = dims(e)
            if x + w + PADDING > width:
                x = PADDING
                y += shelf + PADDING
                shelf = 0
            e["pos"] = (x, y)
            x += w + PADDING
            shelf = max(shelf, h)
        height = y + shelf + PADDING
        if height <= width * 2 or width >= MAX_SIDE:
            break
        width *= 2
    if width > MAX_SIDE or height > MAX_SIDE:
        raise ValueError("sheet too large: %dx%d" % (width, height))
    for e in entries:
        w, h = e["img"].size
        e["rect"] = (e["pos"][0], e["pos"][1], w, h)
    return (width, height)
