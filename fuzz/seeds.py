#!/usr/bin/env python3
"""Writes the seeds of the fuzzers that read their input through FuzzedDataProvider (texts from
the front, numbers from the back): host entries for fuzz/corpus/entry_line, file chooser runs
for fuzz/corpus/dos_path. Run it again whenever one of those fuzzers changes what it reads, in
which order."""
import calendar
import os

CORPUS = os.path.join(os.path.dirname(__file__), "corpus")


def number_bytes(value, low, high, bits):
    """What ConsumeIntegralInRange reads for `value`: its bytes, most significant first."""
    span, offset = high - low, value - low
    count = 0
    while count * 8 < bits and (span >> (count * 8)) > 0:
        count += 1
    return [(offset >> (8 * (count - 1 - i))) & 0xFF for i in range(count)]


class Seed:
    def __init__(self):
        self.front, self.back = b"", []

    def text(self, value):
        # A backslash and another byte end a text; a doubled backslash is one.
        self.front += value.replace(b"\\", b"\\\\") + b"\\X"

    def number(self, value, low, high, bits=64):
        self.back += number_bytes(value, low, high, bits)

    def flag(self, value):
        self.back.append(1 if value else 0)

    def data(self):
        return self.front + bytes(reversed(self.back))

    def write(self, corpus, name):
        os.makedirs(os.path.join(CORPUS, corpus), exist_ok=True)
        with open(os.path.join(CORPUS, corpus, name), "wb") as out:
            out.write(self.data())


# --- entry_line_fuzzer: one listing of host entries made from the input ---

LISTING_MASKS = [0, 2, 4, 6, 8, 16]
LARGEST_SIZE = 2**40


def listing(name, label, entries, mask, pattern=None):
    s = Seed()
    s.text(label)
    s.number(len(entries), 0, 6, 32)
    for entry in entries:
        folder = entry.get("folder", False)
        s.text(entry["name"])
        s.flag(folder)
        if not folder:
            s.number(entry.get("size", 0), 0, LARGEST_SIZE)
        s.number(entry.get("time", 0), -(2**63), 2**63 - 1)
        s.flag("attribute" in entry)
        if "attribute" in entry:
            s.text(entry["attribute"])
        if not folder:
            s.flag(entry.get("read_only", False))
    s.flag(mask in LISTING_MASKS)
    if mask in LISTING_MASKS:
        s.number(LISTING_MASKS.index(mask), 0, len(LISTING_MASKS) - 1)
    else:
        s.number(mask, 0, 255, 8)
    s.flag(pattern is None)
    if pattern is not None:
        s.text(pattern)
    s.write("entry_line", name)


def utc(*parts):
    return calendar.timegm(parts)


listing("readme_1234_bytes_archive", b"",
     [dict(name=b"README", size=1234, time=utc(1999, 3, 12, 10, 22, 0), attribute=b"0x20")], 0)
listing("hidden_and_system_mask_6", b"",
     [dict(name=b"IO.SYS", size=40000, time=utc(1994, 5, 31, 6, 22, 0), attribute=b"0x27"),
      dict(name=b"SECRET.TXT", size=5, attribute=b"0x2")], 6)
listing("folders_with_parent_mask_16", b"",
     [dict(name=b"Long Folder Name", folder=True, time=utc(2024, 2, 29, 23, 59, 58)),
      dict(name=b"site", folder=True), dict(name=b"a.txt", size=1)], 16)
listing("volume_label_mask_8", b"MY SITE 2024", [dict(name=b"INDEX.HTM", size=99)], 8)
listing("past_2_gib_and_100_million", b"",
     [dict(name=b"huge.img", size=3 * 2**30), dict(name=b"big.dat", size=150_000_000),
      dict(name=b"just.bin", size=99_999_999)], 0)
listing("before_1980_after_2107", b"",
     [dict(name=b"OLD.TXT", size=7, time=-86400 * 365 * 30),
      dict(name=b"FUTURE.TXT", size=7, time=utc(2200, 1, 1, 0, 0, 0))], 0)
listing("long_lower_case_names", b"",
     [dict(name=b"family member 000001.html", size=2048),
      dict(name=b"Family Member 000001.HTML", size=2048), dict(name=b".profile", size=10)], 0)
listing("read_only_mask_1", b"",
     [dict(name=b"LETTREA.HTM", size=512, read_only=True, attribute=b"0x21")], 1)
listing("samba_binary_attribute_mask_6", b"",
     [dict(name=b"SAMBA.DOC", size=10,
           attribute=bytes([0, 3, 0, 3, 0, 0x11, 0, 0, 0, 0x06, 0, 0, 0]))], 6)
listing("exact_name_pattern", b"", [dict(name=b"LETTREB.HTM", size=4000)], 0, b"LETTREB.HTM")


# --- dos_path_fuzzer: the file chooser, its edit field typed into, then keys in its list ---

CHOOSER_CALL = 6
MOVES = ["down", "up", "page_down", "page_up", "home", "end", "enter", "tab", "shift_tab",
         "space", "left", "right", "backspace"]


def chooser(name, typed, moves, search_text=b"", clear=True, sort=False, long_view=False,
            all_files=False):
    s = Seed()
    s.number(CHOOSER_CALL, 0, CHOOSER_CALL)
    for option in (sort, long_view, all_files):
        s.flag(option)
    s.text(search_text)
    s.flag(clear)
    s.text(typed)
    s.number(len(moves), 0, 16)
    for move in moves:
        s.number(MOVES.index(move), 0, len(MOVES) - 1)
    s.write("dos_path", name)


chooser("chooser_climbs_above_the_root", b"..\\..\\..\\*.*", ["enter", "enter", "down", "enter"])
chooser("chooser_drive_with_no_disk", b"D:", ["enter", "down", "enter"])
chooser("chooser_drive_a_not_mapped", b"A:\\*.*", ["enter"])
chooser("chooser_picks_a_file_on_e", b"E:\\DATA\\*.TXT", ["down", "up", "enter"])
chooser("chooser_walks_the_deep_tree",
        b"\\AAAAAAAA\\BBBBBBBB\\CCCCCCCC\\DDDDDDDD\\EEEEEEEE\\FFFFFFFF\\GGGGGGGG\\HHHHHHHH",
        ["enter", "down", "enter"])
chooser("chooser_end_then_open_drives", b"*.*", ["end", "enter", "end", "up", "enter"],
        sort=True, all_files=True)
chooser("chooser_long_names_long_view", b"C:\\LONGFO~1\\", ["down", "enter", "home", "enter"],
        long_view=True)
chooser("chooser_into_a_link_that_leads_out", b"C:\\ESCAPE\\*.*", ["enter", "down", "enter"])
chooser("chooser_into_a_link_inside", b"C:\\INNER\\", ["enter", "down", "enter"])

LOOK_UP_CALL = 1


def look_up(name, path):
    s = Seed()
    s.number(LOOK_UP_CALL, 0, CHOOSER_CALL)
    s.text(path)
    s.write("dos_path", name)


look_up("look_up_through_a_link_out", b"C:\\ESCAPE\\SECRET.TXT")
look_up("look_up_a_file_link_out", b"C:\\LEAK.TXT")
look_up("look_up_through_two_links_out", b"C:\\SITE\\VIA\\INDEX.HTM")
look_up("look_up_an_absolute_link_out", b"C:\\FAR\\SECRET.TXT")
look_up("look_up_through_a_link_inside", b"C:\\INNER\\TOP\\INDEX.HTM")
