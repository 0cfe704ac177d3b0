#!/usr/bin/env python3
"""Draws the file tree list's own 16x16 pictures and writes them as 32-bit .ico files.

The list names its pictures by number: "zicon6" to "zicon46" (root and parent entries,
folders closed and open, hidden entries, the desktop, and one picture per group of file
extensions). Run it from this folder; the .ico files beside it are its output and are
committed, so the build needs no Python.
"""
import struct

SIZE = 16
CLEAR = (0, 0, 0, 0)
BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
GREY = (128, 128, 128, 255)
LIGHT = (200, 200, 200, 255)
YELLOW = (240, 200, 60, 255)
DARK_YELLOW = (170, 130, 20, 255)
BLUE = (40, 90, 200, 255)
NAVY = (20, 40, 110, 255)
RED = (200, 40, 30, 255)
GREEN = (40, 150, 60, 255)
TEAL = (30, 140, 150, 255)
PURPLE = (130, 60, 160, 255)
ORANGE = (230, 130, 30, 255)


class Canvas:
    def __init__(self):
        self.px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.px[y][x] = colour

    def rect(self, x0, y0, x1, y1, fill, outline=BLACK):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, outline if (edge and outline) else fill)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0)) or 1
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def disc(self, cx, cy, r, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def faded(self):
        """The picture of a hidden entry: the same, half transparent and paler."""
        for y in range(SIZE):
            for x in range(SIZE):
                r, g, b, a = self.px[y][x]
                if a:
                    self.px[y][x] = ((r + 255) // 2, (g + 255) // 2, (b + 255) // 2, 128)
        return self


def folder(c, open_=False):
    c.rect(1, 3, 6, 5, YELLOW)
    if open_:
        c.rect(1, 5, 13, 13, DARK_YELLOW)
        for y in range(7, 14):
            c.line(3 + (13 - y) // 3, y, 15 - (13 - y) // 3, y, YELLOW)
        c.line(3, 7, 15, 7, BLACK)
        c.line(15, 7, 13, 13, BLACK)
        c.line(1, 13, 13, 13, BLACK)
    else:
        c.rect(1, 5, 14, 13, YELLOW)


def page(c, fill=WHITE):
    c.rect(3, 1, 12, 14, fill)
    c.line(10, 1, 12, 3, BLACK)
    c.put(11, 1, CLEAR)
    c.put(12, 1, CLEAR)
    c.put(12, 2, CLEAR)


def window(c, bar=BLUE):
    c.rect(1, 2, 14, 13, WHITE)
    c.rect(1, 2, 14, 4, bar, BLACK)


def up_arrow(c, x, y, colour=GREEN):
    c.line(x, y, x, y + 6, colour)
    c.line(x - 3, y + 3, x, y, colour)
    c.line(x + 3, y + 3, x, y, colour)


def draw(n):
    c = Canvas()
    if n == 6:  # root of the drive: a drive with an arrow up
        c.rect(1, 9, 14, 14, LIGHT)
        c.put(12, 12, GREEN)
        up_arrow(c, 7, 1)
    elif n == 7:  # parent folder
        folder(c)
        up_arrow(c, 8, 6, NAVY)
    elif n == 8:
        folder(c)
    elif n == 9:  # a file of no known kind, and the new-file entry
        page(c)
    elif n == 10:  # program
        window(c)
    elif n == 11:  # drawing
        page(c)
        c.disc(6.5, 7.5, 2.5, RED)
        c.rect(7, 8, 10, 12, BLUE, None)
    elif n == 12:  # archive
        c.rect(2, 3, 13, 14, ORANGE)
        for y in range(3, 14, 2):
            c.put(7, y, BLACK)
            c.put(8, y + 1, BLACK)
    elif n == 13:  # chart or presentation
        page(c)
        c.disc(7.5, 8.5, 3.5, BLUE)
        c.rect(8, 5, 11, 8, RED, None)
    elif n == 14:  # spreadsheet
        page(c)
        for y in (5, 8, 11):
            c.line(4, y, 11, y, GREEN)
        c.line(7, 3, 7, 13, GREEN)
    elif n == 15:  # publication
        page(c)
        for y in range(4, 13, 2):
            c.line(5, y, 7, y, GREY)
            c.line(9, y, 10, y, GREY)
    elif n == 16:  # database
        c.rect(3, 3, 12, 13, LIGHT)
        for y in (3, 7, 10):
            c.line(3, y, 12, y, BLACK)
    elif n == 17:  # backup or temporary
        page(c)
        c.disc(7.5, 8.5, 3.5, LIGHT)
        c.line(7, 6, 7, 8, BLACK)
        c.line(7, 8, 9, 9, BLACK)
    elif n == 18:  # picture
        c.rect(1, 3, 14, 13, (150, 200, 240, 255))
        c.disc(10.5, 6.5, 1.8, YELLOW)
        for x in range(2, 14):
            c.line(x, 12, x, 12 - min(x - 2, 13 - x) // 2, GREEN)
    elif n == 19:  # text
        page(c)
        for y in range(4, 13, 2):
            c.line(5, y, 10, y, GREY)
    elif n == 20:  # hidden file
        page(c)
        c.faded()
    elif n == 21:  # sound
        page(c)
        c.line(9, 4, 9, 10, BLACK)
        c.line(9, 4, 11, 5, BLACK)
        c.disc(7.5, 10.5, 1.8, BLACK)
    elif n == 22:  # help
        c.rect(2, 2, 13, 14, BLUE)
        c.line(6, 5, 7, 4, WHITE)
        c.line(7, 4, 9, 4, WHITE)
        c.line(9, 4, 10, 6, WHITE)
        c.line(10, 6, 8, 8, WHITE)
        c.line(8, 8, 8, 9, WHITE)
        c.put(8, 11, WHITE)
    elif n == 23:  # library or driver
        page(c, LIGHT)
        c.disc(7.5, 8.5, 3.0, GREY)
        c.disc(7.5, 8.5, 1.2, LIGHT)
    elif n == 24:  # font
        page(c)
        c.line(5, 12, 8, 4, RED)
        c.line(8, 4, 11, 12, RED)
        c.line(6, 9, 10, 9, RED)
    elif n == 25:  # video
        c.rect(1, 3, 14, 12, GREY)
        for x in range(2, 14, 3):
            c.put(x, 4, WHITE)
            c.put(x, 11, WHITE)
        c.rect(4, 6, 11, 9, (150, 200, 240, 255), None)
    elif n == 26:  # source code
        page(c)
        c.line(7, 5, 5, 8, BLUE)
        c.line(5, 8, 7, 11, BLUE)
        c.line(9, 5, 11, 8, BLUE)
        c.line(11, 8, 9, 11, BLUE)
    elif n == 27:  # hidden folder
        folder(c)
        c.faded()
    elif n == 28:  # hidden program
        window(c)
        c.faded()
    elif n == 29:
        folder(c, True)
    elif n == 30:  # hidden open folder
        folder(c, True)
        c.faded()
    elif n == 31:  # animated cursor
        page(c)
        c.line(6, 4, 6, 11, BLACK)
        c.line(6, 4, 10, 9, BLACK)
        c.line(6, 11, 10, 9, BLACK)
        c.put(10, 12, ORANGE)
        c.put(11, 11, ORANGE)
    elif n == 32:  # icon library
        for d in (0, 2, 4):
            c.rect(1 + d, 1 + d, 10 + d, 10 + d, [LIGHT, YELLOW, BLUE][d // 2])
    elif n == 33:  # icon
        c.rect(2, 2, 13, 13, WHITE)
        c.disc(7.5, 7.5, 3.5, BLUE)
    elif n == 34:  # web page
        c.disc(7.5, 7.5, 6.5, BLUE)
        c.line(1, 7, 14, 7, WHITE)
        c.line(7, 1, 7, 14, WHITE)
        c.line(3, 3, 12, 3, GREEN)
        c.line(3, 12, 12, 12, GREEN)
    elif n == 35:  # batch
        window(c, GREY)
        c.rect(2, 5, 13, 12, BLACK, None)
        c.line(3, 7, 5, 8, WHITE)
        c.line(3, 9, 5, 8, WHITE)
    elif n == 36:  # message
        c.rect(1, 4, 14, 12, WHITE)
        c.line(1, 4, 7, 9, BLACK)
        c.line(14, 4, 8, 9, BLACK)
    elif n == 37:  # program information
        window(c, TEAL)
        c.disc(7.5, 9.5, 2.5, GREY)
    elif n == 38:  # registration entries
        for x, y, colour in ((2, 7, BLUE), (8, 7, GREEN), (5, 2, RED)):
            c.rect(x, y, x + 5, y + 5, colour)
    elif n == 39:  # movie
        c.rect(1, 6, 14, 14, GREY)
        for x in range(1, 15, 3):
            c.line(x, 2 + (x % 2), x + 2, 5, BLACK)
        c.line(1, 5, 14, 2, BLACK)
    elif n == 40:  # GIF picture
        c.rect(1, 3, 14, 13, (150, 200, 240, 255))
        c.line(5, 6, 9, 6, PURPLE)
        c.line(5, 6, 5, 10, PURPLE)
        c.line(5, 10, 9, 10, PURPLE)
        c.line(9, 10, 9, 8, PURPLE)
    elif n == 41:  # program group
        folder(c)
        c.rect(6, 7, 12, 12, WHITE)
        c.line(6, 7, 12, 7, BLUE)
    elif n == 42:  # paint picture
        c.rect(1, 3, 14, 13, WHITE)
        c.line(3, 11, 10, 4, ORANGE)
        c.disc(11.5, 4.5, 1.5, RED)
    elif n == 43:  # settings
        page(c)
        for y, x in ((5, 7), (8, 9), (11, 6)):
            c.line(5, y, 10, y, GREY)
            c.rect(x - 1, y - 1, x, y + 1, BLUE, None)
    elif n == 44:  # any entry, when the list shows its own pictures only
        page(c, (230, 230, 240, 255))
    elif n == 45:  # the desktop
        c.rect(1, 2, 14, 11, TEAL)
        c.rect(6, 12, 9, 13, GREY, None)
        c.line(4, 14, 11, 14, GREY)
    elif n == 46:  # the computer
        c.rect(2, 1, 13, 9, BLUE)
        c.rect(1, 11, 14, 14, LIGHT)
    return c


def ico_bytes(c):
    xor = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up rows
        for x in range(SIZE):
            r, g, b, a = c.px[y][x]
            xor += bytes((b, g, r, a))
    mask_row = 4  # 16 bits padded to a DWORD
    andm = bytearray()
    for y in reversed(range(SIZE)):
        row = 0
        for x in range(SIZE):
            if c.px[y][x][3] == 0:
                row |= 1 << (31 - x)
        andm += row.to_bytes(mask_row, "big")
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0, 0)
    image = header + xor + andm
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22) + image


if __name__ == "__main__":
    for n in range(6, 47):
        with open("zicon%d.ico" % n, "wb") as f:
            f.write(ico_bytes(draw(n)))
