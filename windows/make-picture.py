#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the picture of the installer's welcome and finish pages: the program's icon, as
rendered from its SVG, on a strip of the icon's own blue, as the 24-bit BMP the installer shows.

usage: make-picture.py ICON_PNG WIDTH HEIGHT OUTPUT_BMP
"""
import os
import struct
import sys
import zlib

BACKGROUND = (0x00, 0x00, 0x80)


def read_png(path):
    """The pixels of an 8-bit RGBA PNG, not interlaced, as rows of (r, g, b, a)."""
    with open(path, "rb") as png:
        data = png.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"make-picture.py: {path} is no PNG")
    offset, chunks, header = 8, [], None
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        offset += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if (depth, colour, interlace) != (8, 6, 0):
        sys.exit(f"make-picture.py: {path} is not an 8-bit RGBA PNG without interlace")
    raw = zlib.decompress(b"".join(chunks))
    stride, rows, previous = width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 4] if x >= 4 else 0
            up = previous[x]
            up_left = previous[x - 4] if x >= 4 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - up_left
                nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up),
                              (abs(guess - up_left), 2, up_left))[2]
                line[x] = (line[x] + nearest) & 0xFF
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        previous = line
    return rows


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
