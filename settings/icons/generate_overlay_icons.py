#!/usr/bin/env python3
"""Writes the program's icon groups 0 to 58 as resources of their own (overlay.rc and the
image files beside it).

Unchecking "Display Shortcut Overlay" makes the shell draw icon 58 of the program file
over every shortcut: that icon has to be fully transparent at every size and colour depth
the shell may ask for, or a black square replaces the arrow. Shells count a program's icons
in the order of its resource directory: named groups first, sorted by name, then numbered
ones. The groups written here are named "!ICON00" to "!ICON58"; "!" sorts before every
letter and digit, so they are always the first 59, whatever other icons the program
carries, and icon 58 stays the transparent one.

Groups 0 to 57 show the program's own picture (a copy of catalogue/icons/mainicon.ico),
because the shell shows a program's first icon as the program's picture. Run this script
again when mainicon.ico changes (a test compares icon 0 with "MAINICON").

The images are resources of type RT_ICON with fixed numbers from 22528 up, so that they
never collide with the numbers the resource compiler gives the images of the program's
other resource scripts (it counts from 1 in each script). Run it from this folder; its
output is committed, so the build needs no Python.
"""
import struct

FIRST_IMAGE_ID = 22528
TRANSPARENT_GROUP = 58
SIZES = (16, 32, 48)
BIT_COUNTS = (1, 4, 8, 24, 32)


def row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


def transparent_image(size, bits):
    """A DIB icon image whose colour bits are all 0 and whose mask is all 1: the screen
    shows through everywhere, with or without an alpha channel."""
    colours = 2 ** bits if bits <= 8 else 0
    xor = bytes(row_bytes(size, bits) * size)
    mask = b"\xff" * (row_bytes(size, 1) * size)
    palette = b""
    if colours:
        # Black first, white last: what a two-colour icon needs; the rest is black.
        palette = b"\x00\x00\x00\x00" * (colours - 1) + b"\xff\xff\xff\x00"
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return header + palette + xor + mask


def ico_images(path):
    """The directory entries and image bytes of an .ico file."""
    data = open(path, "rb").read()
    _, kind, count = struct.unpack_from("<HHH", data, 0)
    assert kind == 1, path
    images = []
    for i in range(count):
        width, height, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append(((width, height, colours, planes, bits), data[offset : offset + size]))
    return images


def group(entries):
    """An RT_GROUP_ICON body as 16-bit words for the resource script."""
    body = struct.pack("<HHH", 0, 1, len(entries))
    for (width, height, colours, planes, bits), size, image_id in entries:
        body += struct.pack("<BBBBHHIH", width % 256, height % 256, colours, 0, planes, bits, size, image_id)
    words = struct.unpack("<%dH" % (len(body) // 2), body)
    return ", ".join("0x%04x" % w for w in words)


def main():
    next_id = FIRST_IMAGE_ID
    files = []  # (image id, file name)

    program_entries = []
    for n, (info, image) in enumerate(ico_images("../../catalogue/icons/mainicon.ico")):
        name = "programicon_%d.bin" % n
        open(name, "wb").write(image)
        files.append((next_id, name))
        program_entries.append((info, len(image), next_id))
        next_id += 1

    transparent_entries = []
    for size in SIZES:
        for bits in BIT_COUNTS:
            name = "noarrow_%dx%dx%d.bin" % (size, size, bits)
            image = transparent_image(size, bits)
            open(name, "wb").write(image)
            colours = 2 ** bits if bits < 8 else 0
            files.append((next_id, name))
            transparent_entries.append(((size, size, colours, 1, bits), len(image), next_id))
            next_id += 1

    lines = [
        "// The program's icons 0 to 58, written by generate_overlay_icons.py (see there why they",
        "// exist and why their names begin with \"!\"). Icon 58 is fully transparent: the shell",
        "// draws it in place of the shortcut arrow. The groups come first: the resource compiler",
        "// joins a quoted name that follows a quoted file name to that file name.",
    ]
    for index in range(TRANSPARENT_GROUP + 1):
        entries = transparent_entries if index == TRANSPARENT_GROUP else program_entries
        lines.append('"!ICON%02d" 14 { %s }' % (index, group(entries)))
    for image_id, name in files:
        lines.append('%d 3 "%s"' % (image_id, name))
    open("overlay.rc", "w").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
