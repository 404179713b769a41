#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the picture of the installer's welcome and finish pages: the program's icon, as
rendered from its SVG, on a strip of the icon's own blue, as the 24-bit BMP the installer shows.

usage: make-picture.py ICON_PNG WIDTH HEIGHT OUTPUT_BMP
"""
import os
import struct
import sys

from browsers.png_reader import decode_png

BACKGROUND = (0x00, 0x00, 0x80)


def read_png(path):
    """The pixels of an 8-bit RGBA PNG, not interlaced, as rows of (r, g, b, a)."""
    with open(path, "rb") as png:
        try:
            image = decode_png(png.read())
        except ValueError as error:
            sys.exit(f"make-picture.py: {path}: {error}")
    if image.step != 4:
        sys.exit(f"make-picture.py: {path} is not an RGBA PNG")
    return [[tuple(row[x:x + 4]) for x in range(0, image.width * 4, 4)] for row in image.rows]


def main(icon_png, width, height, output):
    width, height = int(width), int(height)
    icon = read_png(icon_png)
    left, top = (width - len(icon[0])) // 2, height // 5
    picture = [[BACKGROUND] * width for _ in range(height)]
    for y, row in enumerate(icon):
        for x, (r, g, b, a) in enumerate(row):
            under = picture[top + y][left + x]
            picture[top + y][left + x] = tuple((c * a + u * (255 - a) + 127) // 255
                                               for c, u in zip((r, g, b), under))
    stride = (width * 3 + 3) & ~3
    # Bottom row first, each pixel blue, green, red, each row padded to four bytes.
    pixels = b"".join(b"".join(bytes((b, g, r)) for r, g, b in row).ljust(stride, b"\0")
                      for row in reversed(picture))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    with open(output + ".part", "wb") as bmp:
        bmp.write(header + info + pixels)
    os.replace(output + ".part", output)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__.strip().splitlines()[-1])
    main(*sys.argv[1:])
