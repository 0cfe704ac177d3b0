#!/usr/bin/env python3
"""Makes the fifteen built-in cursors cursor_1.cur to cursor_15.cur from the matching
pictures of the Cursors page (catalogue/icons/zicon_<k>.ico): the same images, stored as
cursors with each cursor's hot spot. Run from this folder; the output is checked in."""
import struct
from pathlib import Path

# Hot spots in the order of the Cursors page: wait, AppStarting, Arrow, Crosshair, help,
# ibeam, no, sizeall, sizenesw, sizens, sizenwse, sizewe, uparrow, NWPen, hand.
HOT_SPOTS = [(16, 16), (0, 0), (0, 0), (16, 16), (0, 0), (16, 16), (16, 16), (16, 16),
             (16, 16), (16, 16), (16, 16), (16, 16), (16, 0), (0, 31), (6, 0)]

here = Path(__file__).resolve().parent
icons = here.parent.parent / "catalogue" / "icons"
for k, (x, y) in enumerate(HOT_SPOTS, start=1):
    data = bytearray((icons / f"zicon_{k}.ico").read_bytes())
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    assert kind == 1, "not an icon file"
    struct.pack_into("<HHH", data, 0, reserved, 2, count)
    for i in range(count):
        struct.pack_into("<HH", data, 6 + 16 * i + 4, x, y)
    (here / f"cursor_{k}.cur").write_bytes(bytes(data))
