#!/usr/bin/env python3
"""Regenerates the game's art and sound from source, into the assets folder.

    tools/art/regenerate.sh            # everything (installs the tools first)
    python3 tools/art/generate.py      # everything, with the tools present
    python3 tools/art/generate.py --only pictures|sounds|check

Pictures go below assets/<folder>/ (the resolution folder of the screen
class they are drawn for, "480x800" at scale 1 by default); sounds below
assets/Sound/. The outputs are committed, so building and running the game
never needs this script.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from artlib import anims, catalog, cvd, particles, sounds  # noqa: E402


def write_pictures(root, folder, scale):
    out = os.path.join(root, folder)
    written = []
    for sheet in catalog.sheets(scale):
        sheet.save(out)
        written.append(sheet.name + ".plist")
    for name, img in catalog.pictures(scale).items():
        path = os.path.join(out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if name.endswith(".jpg"):
            img.save(path, quality=88, optimize=True)
        else:
            img.save(path, optimize=True)
        written.append(name)
    written += anims.write_all(out, scale)
    written += anims.write_skeleton(out, scale)
    written += particles.write_all(out, scale)
    return written


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--assets", default=os.path.join(HERE, "..", "..", "assets"), help="the assets folder")
    ap.add_argument("--folder", default="480x800", help="resolution folder the pictures go to")
    ap.add_argument("--scale", type=float, default=1.0, help="pixels per point of the pictures")
    ap.add_argument("--only", choices=["pictures", "sounds", "check"], help="one part only")
    ap.add_argument("--check-out", default="/tmp", help="where the colour-blind check writes its picture")
    args = ap.parse_args()
    root = os.path.abspath(args.assets)
    if args.only in (None, "pictures"):
        for name in write_pictures(root, args.folder, args.scale):
            print("wrote", os.path.join(args.folder, name))
    if args.only in (None, "sounds"):
        names = sounds.write_all(root)
        print("%-24s %8s %8s %7s" % ("sound", "peak dB", "RMS dB", "s"))
        for n, peak, rms, length in sounds.levels(root, names):
            print("%-24s %8.1f %8.1f %7.2f" % (n, peak, rms, length))
    if args.only in (None, "check"):
        print(cvd.report(args.scale, args.check_out))


if __name__ == "__main__":
    main()
