#!/usr/bin/env python3
"""Writes the program's help file "LUMIVIST.chm" from the topics in topics/, with the
context numbers the program asks for: 400 + 100 x page number for "Help Topics" on each
of the fifteen pages, 10 for the about box's "Help" button and 207 for help on an "Undo"
button. Run it from this folder; LUMIVIST.chm beside it is its output and is committed,
so the build needs no Python.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from chm_writer import write_chm  # noqa: E402

# Page number: (topic file, title), in the order of the main window's page list.
PAGES = {
    1: ("desktop_icons.htm", "Desktop Icons"),
    2: ("start_bar.htm", "Start Bar Menu Items"),
    3: ("drives.htm", "Drives"),
    4: ("folders.htm", "Folders"),
    5: ("miscellaneous.htm", "Miscellaneous"),
    6: ("cursors.htm", "Cursors"),
    7: ("desktop_animation.htm", "Desktop Animation"),
    8: ("system_icons.htm", "Default System Icons"),
    9: ("directories.htm", "Directories"),
    10: ("favorites.htm", "Internet Favorites"),
    11: ("themes.htm", "Desktop Themes"),
    12: ("desktop_controls.htm", "Desktop Controls"),
    13: ("startup.htm", "Start-Up Options"),
    14: ("interface.htm", "Interface"),
    15: ("start_button.htm", "Start Button"),
}
OTHERS = [("index.htm", "Lumivista Help"), ("about.htm", "About Lumivista"), ("undo.htm", "Undo")]


def contents_file():
    items = "".join(
        '<LI><OBJECT type="text/sitemap"><param name="Name" value="%s"><param name="Local" value="%s"></OBJECT>\n'
        % (title, name) for name, title in [OTHERS[0]] + [PAGES[p] for p in sorted(PAGES)] + OTHERS[1:])
    return ("<HTML><BODY>\n<OBJECT type=\"text/site properties\"></OBJECT>\n<UL>\n%s</UL>\n</BODY></HTML>\n"
            % items).encode("cp1252")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    topics = {}
    for name, _ in [PAGES[p] for p in PAGES] + OTHERS:
        with open(os.path.join(here, "topics", name), "rb") as f:
            topics[name] = f.read()
    topics["toc.hhc"] = contents_file()
    contexts = {400 + 100 * page: PAGES[page][0] for page in PAGES}
    contexts[10] = "about.htm"
    contexts[207] = "undo.htm"
    write_chm(os.path.join(here, "LUMIVIST.chm"), "Lumivista Help", "index.htm", "toc.hhc", topics, contexts)


if __name__ == "__main__":
    main()
