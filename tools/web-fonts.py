#!/usr/bin/python3
"""Cuts the game's fonts down to the characters a browser build can show.

   web-fonts.py OUT_DIR SOURCE_DIR...

The emoji font is 10 MB of pictures, nearly all unused: it keeps only the characters that
appear in the game's code and machine files. The text fonts keep the European alphabets and
the common symbols as well, since players type names into fields. The files land in
OUT_DIR/dejavu and OUT_DIR/noto, the layout the game looks for under /usr/share/fonts/truetype.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FONTS = "/usr/share/fonts/truetype"
TEXT_RANGES = [(0x20, 0x7E), (0xA0, 0x24F), (0x370, 0x3FF), (0x400, 0x4FF), (0x2000, 0x206F),
               (0x20A0, 0x20CF), (0x2100, 0x214F), (0x2190, 0x21FF), (0x2200, 0x22FF),
               (0x25A0, 0x25FF), (0x2600, 0x27BF)]
SCANNED = (".cpp", ".h", ".json")


def used_characters(roots):
    found = set()
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                if name.endswith(SCANNED):
                    with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                        found.update(ord(c) for c in f.read() if ord(c) > 0x7E)
    return found


def cut(source, target, characters):
    font = TTFont(source)
    present = set(font.getBestCmap())
    options = subset.Options()
    options.hinting = False
    options.drop_tables += ["FFTM"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(characters & present))
    subsetter.subset(font)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    font.save(target)


def main():
    out, roots = sys.argv[1], sys.argv[2:]
    used = used_characters(roots)
    text = used | {c for lo, hi in TEXT_RANGES for c in range(lo, hi + 1)}
    for name in ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf"):
        cut(os.path.join(FONTS, "dejavu", name), os.path.join(out, "dejavu", name), text)
    # Digits and '#', '*' start keycap emoji.
    emoji = used | set(range(0x30, 0x3A)) | {0x23, 0x2A, 0x200D, 0xFE0F, 0x20E3}
    cut(os.path.join(FONTS, "noto", "NotoColorEmoji.ttf"), os.path.join(out, "noto", "NotoColorEmoji.ttf"), emoji)


if __name__ == "__main__":
    main()
