#!/usr/bin/env python3
"""Draws the tray icon's pictures and writes them as 32-bit .ico files.

"smtrayicon" is the picture the tray icon shows before its frames are attached (16x16 and
32x32). "trayframe_1" to "trayframe_8" are the eight 16x16 frames the icon cycles through:
a lens of eight panes around a bright centre, one pane lit per frame, the light going
round clockwise, so one full turn takes eight steps. Run it from this folder; the .ico
files beside it are its output and are committed, so the build needs no Python.
"""
import math
import struct

RING = (58, 82, 140)
PANE = (150, 172, 214)
LIT = (255, 206, 64)
GLOW = (255, 244, 200)
CENTRE = (255, 255, 255)


def pixels(size, lit_pane):
    """RGBA rows, top first. lit_pane: 0 to 7, or None for none lit."""
    c = (size - 1) / 2.0
    outer = size / 2.0 - 0.5
    inner = outer * 0.42
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = x - c, y - c
            r = math.hypot(dx, dy)
            if r > outer + 0.5:
                row.append((0, 0, 0, 0))
                continue
            # Clockwise from the top, pane k covers 45 degrees.
            angle = (math.degrees(math.atan2(dx, -dy)) + 360 + 22.5) % 360
            pane = int(angle // 45)
            edge = abs((angle % 45) - 22.5) > 19.5
            if r > outer - 0.9:
                colour = RING
            elif r < inner:
                colour = CENTRE if r < inner * 0.6 else GLOW
            elif edge:
                colour = RING
            elif lit_pane is not None and pane == lit_pane:
                colour = LIT
            elif lit_pane is not None and pane == (lit_pane - 1) % 8:
                colour = tuple((a + b) // 2 for a, b in zip(LIT, PANE))
            else:
                colour = PANE
            alpha = 255 if r <= outer else int(255 * (outer + 0.5 - r))
            row.append(colour + (alpha,))
        rows.append(row)
    return rows


def image_bytes(size, rows):
    xor = b""
    for row in reversed(rows):  # bottom-up
        for (r, g, b, a) in row:
            xor += bytes((b, g, r, a))
    stride = ((size + 31) // 32) * 4
    andm = b""
    for row in reversed(rows):
        line = bytearray(stride)
        for x, px in enumerate(row):
            if px[3] == 0:
                line[x // 8] |= 0x80 >> (x % 8)
        andm += bytes(line)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    return header + xor + andm


def ico(images):
    """images: list of (size, rows)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    data = [image_bytes(size, rows) for size, rows in images]
    offset = 6 + 16 * len(images)
    for (size, _), d in zip(images, data):
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(d), offset)
        offset += len(d)
    return out + b"".join(data)


def main():
    with open("smtrayicon.ico", "wb") as f:
        f.write(ico([(16, pixels(16, None)), (32, pixels(32, None))]))
    for k in range(8):
        with open("trayframe_%d.ico" % (k + 1), "wb") as f:
            f.write(ico([(16, pixels(16, k))]))


if __name__ == "__main__":
    main()
