#!/usr/bin/env python3
"""A small writer of compiled HTML Help files (".chm"), for a help file of a few topics.

Debian has no HTML Help compiler, so the program's help file is written here. The files
go uncompressed into the format's first content section (the format allows that); what
the HTML Help viewer needs besides the topics is written too:

  /#SYSTEM   title, default topic, contents file, language
  /#STRINGS  NUL-terminated strings that /#IVB points into
  /#IVB      context numbers and the topic each opens (offsets into /#STRINGS)
  ::DataSpace/NameList   the one content section, "Uncompressed"

The container: an ITSF header (version 3), its two header sections (the file size; the
directory: an ITSP header and listing chunks of 4096 bytes, names sorted without regard
to case, each chunk ending in its quickref table), then the content section.
"""
import struct

CHUNK = 0x1000
DENSITY = 2  # a quickref entry every 1 + (1 << DENSITY) entries
LANGUAGE = 0x0409

GUID_ITSF_1 = bytes.fromhex("10fd017caa7bd0119e0c00a0c922e6ec")
GUID_ITSF_2 = bytes.fromhex("11fd017caa7bd0119e0c00a0c922e6ec")
GUID_ITSP = bytes.fromhex("6a92025d2e21d0119df900a0c922e6ec")


def encint(n):
    """Variable-length integer: 7 bits a byte, most significant first, high bit = more."""
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def entry(name, section, offset, length):
    encoded = name.encode("utf-8")
    return encint(len(encoded)) + encoded + encint(section) + encint(offset) + encint(length)


def listing_chunks(entries):
    """entries: (name, section, offset, length), already sorted. Returns the chunks."""
    per = 1 + (1 << DENSITY)
    chunks, current = [], []
    for e in entries:
        trial = current + [e]
        body = b"".join(entry(*x) for x in trial)
        quickref = 2 + 2 * ((len(trial) - 1) // per)
        if 0x14 + len(body) + quickref > CHUNK and current:
            chunks.append(current)
            current = [e]
        else:
            current = trial
    chunks.append(current)

    out = []
    for i, names in enumerate(chunks):
        encoded = [entry(*x) for x in names]
        body = b"".join(encoded)
        offsets, at = [], 0
        for k, e in enumerate(encoded):
            if k and k % per == 0:
                offsets.append(at)
            at += len(e)
        # Written backwards from the end: the count last, entry n before it, 2n before that.
        tail = b"".join(struct.pack("<H", o) for o in reversed(offsets)) + struct.pack("<H", len(names))
        free = CHUNK - 0x14 - len(body)
        header = struct.pack("<4sIIii", b"PMGL", free, 0, i - 1 if i else -1, i + 1 if i + 1 < len(chunks) else -1)
        chunk = header + body
        chunk += bytes(CHUNK - len(chunk) - len(tail)) + tail
        out.append(chunk)
    return out


def system_file(title, default_topic, contents, stem):
    def record(code, data):
        return struct.pack("<HH", code, len(data)) + data

    def text(s):
        return s.encode("cp1252") + b"\0"

    language = struct.pack("<IIIIIQII", LANGUAGE, 0, 0, 0, 0, 0, 0, 0)
    return struct.pack("<I", 3) + b"".join([
        record(9, text("Lumivista help writer 1.0")),
        record(4, language),
        record(2, text(default_topic)),
        record(3, text(title)),
        record(6, text(stem)),
        record(0, text(contents)),
    ])


def name_list():
    names = ["Uncompressed"]
    words = [len(names)]
    for n in names:
        words += [len(n)] + [ord(c) for c in n] + [0]
    words = [len(words) + 1] + words
    return struct.pack("<%dH" % len(words), *words)


def write_chm(path, title, default_topic, contents, topics, contexts):
    """topics: {file name: bytes}; contexts: {context number: file name}."""
    strings = bytearray(b"\0")
    string_at = {}
    for name in sorted(set(contexts.values())):
        string_at[name] = len(strings)
        strings += name.encode("cp1252") + b"\0"
    pairs = b"".join(struct.pack("<II", n, string_at[contexts[n]]) for n in sorted(contexts))
    ivb = struct.pack("<I", len(pairs)) + pairs
    stem = path.replace("\\", "/").rsplit("/", 1)[-1].rsplit(".", 1)[0].lower()

    files = {"/" + name: data for name, data in topics.items()}
    files["/#SYSTEM"] = system_file(title, default_topic, contents, stem)
    files["/#STRINGS"] = bytes(strings)
    files["/#IVB"] = ivb
    files["::DataSpace/NameList"] = name_list()

    content = bytearray()
    entries = [("/", 0, 0, 0)]
    for name in sorted(files):
        entries.append((name, 0, len(content), len(files[name])))
        content += files[name]
    entries.sort(key=lambda e: e[0].lower())

    chunks = listing_chunks(entries)
    itsp = struct.pack("<4sIIIIIIiiiiII", b"ITSP", 1, 0x54, 0x0A, CHUNK, DENSITY, 1, -1, 0, len(chunks) - 1,
                       -1, len(chunks), LANGUAGE)
    itsp += GUID_ITSP + struct.pack("<Iiii", 0x54, -1, -1, -1)
    directory = itsp + b"".join(chunks)

    header_length = 0x60
    section0_at = header_length
    section0_length = 0x18
    directory_at = section0_at + section0_length
    content_at = directory_at + len(directory)
    total = content_at + len(content)

    itsf = struct.pack("<4sIIIII", b"ITSF", 3, header_length, 1, 0x12345678, LANGUAGE)
    itsf += GUID_ITSF_1 + GUID_ITSF_2
    itsf += struct.pack("<QQQQQ", section0_at, section0_length, directory_at, len(directory), content_at)
    section0 = struct.pack("<IIQII", 0x01FE, 0, total, 0, 0)
    with open(path, "wb") as f:
        f.write(itsf + section0 + directory + bytes(content))
