# SPDX-License-Identifier: GPL-3.0-or-later
"""The pixels of a PNG of 8 bits a sample, RGB or RGBA, not interlaced, as browsers write their
screenshots and the icon's renderer its pictures; read with the standard library alone."""
import struct
import zlib


class Image:
    def __init__(self, width, height, step, rows, left=0, top=0):
        self.width, self.height, self.step, self.rows = width, height, step, rows
        self.left, self.top = left, top

    def pixel(self, x, y):
        at = (self.left + x) * self.step
        return tuple(self.rows[self.top + y][at:at + 3])

    def crop(self, x, y, width, height):
        """The same pixels seen from the corner x, y of a rectangle of the image."""
        return Image(width, height, self.step, self.rows, self.left + x, self.top + y)


def decode_png(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    at, idat, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"a PNG of depth {depth}, colour type {colour}, interlace {interlace}")
    step = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(idat))
    stride = width * step
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(step, stride):
                row[i] = (row[i] + row[i - step]) & 0xFF
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 0xFF
        elif kind == 3:
            for i in range(stride):
                left = row[i - step] if i >= step else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 0xFF
        elif kind == 4:
            for i in range(stride):
                a = row[i - step] if i >= step else 0
                b, c = previous[i], previous[i - step] if i >= step else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(row)
        previous = row
    return Image(width, height, step, rows)
