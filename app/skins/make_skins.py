#!/usr/bin/env python3
"""Writes the two skins that ship with the program, "Harbor.SKN" and "Meadow.SKN", in the
program's skin file format (formats/SkinFile.md).

Harbor keeps the built-in skin's picture list (34 pictures, "background.bmp" at 8 and 29,
"Mascot.bmp" at 21) in sea blues with a rope-knot tile. Meadow has a shorter list of its
own order ("background.bmp" at 3, "mascot.bmp" at 5) in greens with a leaf tile, so that
loading it moves both positions. Run it from this folder; the .SKN files beside it are
its output and are committed, so the build needs no Python.
"""
import math
import struct


def bmp(width, height, pixel):
    """A 24-bit bottom-up .bmp file; pixel(x, y) gives (r, g, b), y counted from the top."""
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    bits = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info))
    return header + info + bits


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def face(width, height, light, dark):
    def pixel(x, y):
        if x == 0 or y == 0:
            return (255, 255, 255)
        if x == width - 1 or y == height - 1:
            return dark
        return mix(light, dark, y / (height * 2.0))
    return bmp(width, height, pixel)


def caption(width, height, light, dark):
    return bmp(width, height, lambda x, y: mix(light, dark, y / max(1, height - 1)))


def glyph(width, height, light, dark):
    def pixel(x, y):
        if x in (0, width - 1) or y in (0, height - 1):
            return dark
        if 3 <= x < width - 3 and 3 <= y < height - 3 and (x in (3, width - 4) or y in (3, height - 4)):
            return dark
        return light
    return bmp(width, height, pixel)


def knot_tile(light, dark):
    """Harbor: interlaced rope rings on a calm ground."""
    def pixel(x, y):
        best = 99.0
        for cx, cy in ((16, 16), (48, 48), (48, 16), (16, 48)):
            best = min(best, abs(math.hypot(x - cx, y - cy) - 11))
        # One wave across the tile, so that tiles meet without a seam.
        ground = mix(light, dark, 0.15 + 0.1 * math.sin(2 * math.pi * (x + y) / 64.0))
        if best < 2.2:
            return mix(dark, light, best / 2.2 * 0.5)
        return ground
    return bmp(64, 64, pixel)


def leaf_tile(light, dark):
    """Meadow: small leaves on alternate rows, in two greens."""
    def pixel(x, y):
        cx = 16 if (y // 32) % 2 == 0 else 0
        lx, ly = (x - cx) % 32 - 16, y % 32 - 16
        u = (lx + ly) / 1.414
        v = (lx - ly) / 1.414
        if (u / 11.0) ** 2 + (v / 5.0) ** 2 <= 1.0:
            return mix(dark, light, 0.25 + 0.2 * (abs(v) < 0.8))
        return mix(light, dark, 0.08 * ((x // 4 + y // 4) % 2))
    return bmp(64, 64, pixel)


def mascot(body, eyes, hat):
    """A round figure on magenta (the transparent colour), 65 x 82."""
    magenta = (255, 0, 255)

    def pixel(x, y):
        # hat
        if 14 <= y <= 26 and abs(x - 32) <= 14 - (26 - y) // 2:
            return hat
        # head and body
        d = math.hypot((x - 32) / 24.0, (y - 50) / 28.0)
        if d <= 1.0:
            if d > 0.93:
                return eyes
            for ex in (24, 40):
                if math.hypot(x - ex, y - 44) <= 3.2:
                    return eyes
            if 55 <= y <= 58 and abs(x - 32) <= 8 - (y - 55):
                return eyes
            return body
        return magenta
    return bmp(65, 82, pixel)


# The built-in skin's list, in its order: name, size, look.
BUILT_IN_ORDER = [
    ("CaptionLeft.bmp", 24, 22, "caption"), ("CaptionMiddle.bmp", 32, 22, "caption"),
    ("CaptionRight.bmp", 24, 22, "caption"), ("FrameLeft.bmp", 4, 32, "face"),
    ("FrameRight.bmp", 4, 32, "face"), ("FrameBottom.bmp", 32, 4, "face"),
    ("ButtonUp.bmp", 48, 24, "face"), ("ButtonDown.bmp", 48, 24, "face"),
    ("background.bmp", 64, 64, "tile"), ("ButtonHot.bmp", 48, 24, "face"),
    ("CheckOff.bmp", 13, 13, "glyph"), ("CheckOn.bmp", 13, 13, "glyph"),
    ("RadioOff.bmp", 13, 13, "glyph"), ("RadioOn.bmp", 13, 13, "glyph"),
    ("ScrollArrows.bmp", 16, 64, "face"), ("ScrollThumb.bmp", 16, 32, "face"),
    ("TrackBar.bmp", 32, 6, "face"), ("TrackThumb.bmp", 11, 21, "face"),
    ("ComboButton.bmp", 17, 21, "face"), ("EditFrame.bmp", 32, 21, "face"),
    ("ListFrame.bmp", 32, 32, "face"), ("Mascot.bmp", 65, 82, "mascot"),
    ("GroupFrame.bmp", 32, 32, "face"), ("TabActive.bmp", 64, 22, "caption"),
    ("TabInactive.bmp", 64, 22, "caption"), ("MenuBar.bmp", 32, 23, "caption"),
    ("MenuItem.bmp", 32, 20, "caption"), ("CloseButton.bmp", 18, 16, "glyph"),
    ("MinimizeButton.bmp", 18, 16, "glyph"), ("background.bmp", 64, 64, "tile"),
    ("MaximizeButton.bmp", 18, 16, "glyph"), ("RestoreButton.bmp", 18, 16, "glyph"),
    ("PanelFrame.bmp", 32, 32, "face"), ("SplashLogo.bmp", 133, 53, "caption"),
]

MEADOW_ORDER = [
    ("CaptionMiddle.bmp", 32, 22, "caption"), ("ButtonUp.bmp", 48, 24, "face"),
    ("ButtonDown.bmp", 48, 24, "face"), ("background.bmp", 64, 64, "tile"),
    ("GroupFrame.bmp", 32, 32, "face"), ("mascot.bmp", 65, 82, "mascot"),
    ("CheckOff.bmp", 13, 13, "glyph"), ("CheckOn.bmp", 13, 13, "glyph"),
    ("SplashLogo.bmp", 133, 53, "caption"),
]


def pictures(order, scheme):
    out = []
    for name, w, h, look in order:
        if look == "tile":
            data = scheme["tile"](scheme["light"], scheme["dark"])
        elif look == "mascot":
            data = mascot(scheme["body"], scheme["eyes"], scheme["hat"])
        elif look == "caption":
            data = caption(w, h, scheme["accent"], scheme["dark"])
        elif look == "glyph":
            data = glyph(w, h, (255, 255, 255), scheme["dark"])
        else:
            data = face(w, h, scheme["light"], scheme["dark"])
        out.append((name, data))
    return out


def skin_file(description, pictures):
    """Header, table, names, then data (formats/SkinFile.md)."""
    entries = [("skin.ini", 1, description.encode("utf-8"))] + [(n, 2, d) for n, d in pictures]
    table_end = 12 + 16 * len(entries)
    names = b"".join(n.encode("utf-8") for n, _, _ in entries)
    offset_name = table_end
    offset_data = table_end + len(names)
    table = b""
    for name, kind, data in entries:
        encoded = name.encode("utf-8")
        table += struct.pack("<IHHII", offset_name, len(encoded), kind, offset_data, len(data))
        offset_name += len(encoded)
        offset_data += len(data)
    header = struct.pack("<4sHHI", b"LVSK", 1, len(entries), 0)
    return header + table + names + b"".join(d for _, _, d in entries)


def description(name, text):
    return "[Skin]\r\nName=%s\r\nAuthor=Oakhollow\r\nDescription=%s\r\n" % (name, text)


HARBOR = {"light": (206, 222, 240), "dark": (34, 70, 122), "accent": (120, 168, 220), "tile": knot_tile,
          "body": (250, 250, 244), "eyes": (34, 70, 122), "hat": (200, 60, 50)}
MEADOW = {"light": (222, 238, 204), "dark": (56, 104, 48), "accent": (170, 206, 120), "tile": leaf_tile,
          "body": (255, 226, 120), "eyes": (70, 60, 30), "hat": (56, 104, 48)}


def main():
    with open("Harbor.SKN", "wb") as f:
        f.write(skin_file(description("Harbor", "Sea blues with rope knots."), pictures(BUILT_IN_ORDER, HARBOR)))
    with open("Meadow.SKN", "wb") as f:
        f.write(skin_file(description("Meadow", "Greens with leaves."), pictures(MEADOW_ORDER, MEADOW)))


if __name__ == "__main__":
    main()
