#!/usr/bin/env python3
"""Draws the program's built-in pictures and writes them as 32x32, 32-bit .ico files.

"mainicon" is the program's own picture; "zicon_1" to "zicon_15" are the pictures of the
fifteen Windows-default cursors, in the order of the Cursors page (Busy, Working in
Background, Normal Select, Precision Select, Help Select, Text Select, Unavailable, Move,
Diagonal Resize NESW, Vertical Resize, Diagonal Resize NWSE, Horizontal Resize, Alternate
Select, Handwriting, Link Select). Run it from this folder; the .ico files beside it are
its output and are committed, so the build needs no Python.
"""
import math
import struct

SIZE = 32
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = colour

    def fill(self, inside, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(x + 0.5, y + 0.5):
                    self.px[y][x] = colour

    def polygon(self, points, colour, outline=BLACK):
        self.fill(lambda x, y: in_polygon(points, x, y), colour)
        if outline:
            n = len(points)
            for i in range(n):
                self.line(points[i], points[(i + 1) % n], outline)

    def line(self, a, b, colour, width=1.0):
        (x0, y0), (x1, y1) = a, b
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            r = width / 2
            for yy in range(int(y - r), int(y + r) + 1):
                for xx in range(int(x - r), int(x + r) + 1):
                    self.put(xx, yy, colour)

    def disc(self, cx, cy, r, colour):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r, w, colour):
        self.fill(lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)


def in_polygon(points, x, y):
    inside = False
    n = len(points)
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < (x1 - x0) * (y - y0) / (y1 - y0) + x0:
            inside = not inside
    return inside


ARROW = [(1, 1), (1, 22), (6, 17), (10, 26), (13, 25), (9, 16), (16, 16)]


def arrow(c, dx=0, dy=0):
    c.polygon([(x + dx, y + dy) for x, y in ARROW], WHITE)


def hourglass(c, ox, oy, s):
    pts = [(0, 0), (10, 0), (10, 2), (6, 7), (10, 12), (10, 14), (0, 14), (0, 12), (4, 7), (0, 2)]
    c.polygon([(ox + x * s, oy + y * s) for x, y in pts], WHITE)
    sand = (200, 150, 40, 255)
    c.polygon([(ox + x * s, oy + y * s) for x, y in [(2, 12), (8, 12), (5, 9)]], sand, None)
    c.polygon([(ox + x * s, oy + y * s) for x, y in [(3, 3), (7, 3), (5, 5)]], sand, None)


def double_arrow(c, angle_deg, length=13):
    a = math.radians(angle_deg)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    cx = cy = 15.5

    def p(t, s):
        return (cx + ux * t + px * s, cy + uy * t + py * s)

    pts = [p(length, 0), p(length - 6, 5), p(length - 6, 2), p(-length + 6, 2), p(-length + 6, 5),
           p(-length, 0), p(-length + 6, -5), p(-length + 6, -2), p(length - 6, -2), p(length - 6, -5)]
    c.polygon(pts, WHITE)


def draw(name):
    c = Canvas()
    if name == "mainicon":
        # The program's own picture: an eye over a sunrise, for "seeing" the shell anew.
        c.disc(15.5, 15.5, 15, (40, 90, 200, 255))
        c.fill(lambda x, y: abs(y - 15.5) < 8 - abs(x - 15.5) * 0.55, WHITE)
        c.disc(15.5, 15.5, 5.5, (250, 190, 30, 255))
        c.disc(15.5, 15.5, 2.5, BLACK)
        c.ring(15.5, 15.5, 15, 1.2, (20, 40, 110, 255))
    elif name == "zicon_1":  # Busy
        hourglass(c, 6, 2, 2)
    elif name == "zicon_2":  # Working in Background
        arrow(c)
        hourglass(c, 17, 14, 1.1)
    elif name == "zicon_3":  # Normal Select
        arrow(c)
    elif name == "zicon_4":  # Precision Select
        c.line((15.5, 2), (15.5, 29), BLACK, 2)
        c.line((2, 15.5), (29, 15.5), BLACK, 2)
    elif name == "zicon_5":  # Help Select
        arrow(c)
        c.disc(24, 9, 7, WHITE)
        c.ring(24, 9, 7, 1.2, BLACK)
        c.line((21.5, 7), (24, 4.5), BLACK)
        c.line((24, 4.5), (26.5, 7), BLACK)
        c.line((26.5, 7), (24, 10), BLACK)
        c.line((24, 10), (24, 11.5), BLACK)
        c.put(24, 13, BLACK)
    elif name == "zicon_6":  # Text Select
        c.line((15.5, 5), (15.5, 27), BLACK, 1.5)
        c.line((11, 4), (20, 4), BLACK, 1.5)
        c.line((11, 28), (20, 28), BLACK, 1.5)
    elif name == "zicon_7":  # Unavailable
        red = (200, 20, 20, 255)
        c.ring(15.5, 15.5, 13, 3.5, red)
        c.line((7, 7), (24, 24), red, 3.5)
    elif name == "zicon_8":  # Move
        double_arrow(c, 0)
        double_arrow(c, 90)
    elif name == "zicon_9":  # Diagonal Resize NESW
        double_arrow(c, -45)
    elif name == "zicon_10":  # Vertical Resize
        double_arrow(c, 90)
    elif name == "zicon_11":  # Diagonal Resize NWSE
        double_arrow(c, 45)
    elif name == "zicon_12":  # Horizontal Resize
        double_arrow(c, 0)
    elif name == "zicon_13":  # Alternate Select
        c.polygon([(15.5, 1), (27, 13), (20, 13), (20, 30), (11, 30), (11, 13), (4, 13)], WHITE)
    elif name == "zicon_14":  # Handwriting
        c.polygon([(4, 27), (6, 21), (24, 3), (29, 8), (11, 26)], (230, 200, 80, 255))
        c.line((4, 27), (14, 30), BLACK)
        c.line((3, 30), (8, 29), BLACK, 1.5)
    elif name == "zicon_15":  # Link Select
        pts = [(10, 2), (13, 2), (13, 12), (16, 11), (19, 12), (22, 13), (25, 15), (25, 24),
               (22, 29), (12, 29), (5, 19), (7, 17), (10, 20)]
        c.polygon(pts, WHITE)
        for x in (16, 19, 22):
            c.line((x, 13), (x, 18), BLACK)
    return c


def ico_bytes(c):
    xor = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        for x in range(SIZE):
            r, g, b, a = c.px[y][x]
            xor += bytes((b, g, r, a))
    mask_row = SIZE // 8  # 4 bytes: already DWORD-aligned
    andm = bytearray()
    for y in reversed(range(SIZE)):
        row = 0
        for x in range(SIZE):
            if c.px[y][x][3] == 0:
                row |= 1 << (SIZE - 1 - x)
        andm += row.to_bytes(mask_row, "big")
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    image = header + xor + andm
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22) + image


if __name__ == "__main__":
    for name in ["mainicon"] + ["zicon_%d" % i for i in range(1, 16)]:
        with open(name + ".ico", "wb") as f:
            f.write(ico_bytes(draw(name)))
