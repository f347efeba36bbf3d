#!/usr/bin/env python3
"""Builds the pinyin letter lists (src/core/pinyin_table.cpp) from the Unihan readings.

The main table of the pinyin initials covers the first-level GB2312 characters; the letter lists cover
the second-level GB2312 characters and the GBK extension.  Each character goes to the list of the first
letter of its reading (kMandarin first, then the other pinyin fields).  Extension characters whose code
lies inside the first-level rows (a trail byte below A1) are not in pinyin order, so they are listed like
every other extension character rather than given their row's letter.

No list is longer than its letter's size.  Each keeps, in this order, until its size is reached: the
characters it is given with (the whole I, O, U and V lists; the beginnings of A and Z, 座 among them),
every second-level GB2312 character but 囝, 禧 and 锆, then the extension characters, traditional forms
of simplified characters first, then those a modern dictionary reads (kHanyuPinlu, kXHC1983, kTGHZ2013),
then the rest, each group in GBK code order.  The characters left over are in no list: they come through
the initials unchanged, as a character without a reading does.

Usage: tools/gen_pinyin.py [--readings FILE] [--variants FILE] [--out FILE]
Python 3 standard library only, and the Unihan files of Debian's unicode-data package (their default
place); run it by hand, the build does not.
"""
import argparse
import bz2
import collections
import os
import unicodedata

UNICODE = "/usr/share/unicode"
LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZ"

# The letters' sizes: no list is longer.
SIZES = dict(A=181, B=670, C=1129, D=758, E=158, F=381, G=641, H=728, I=1, J=1167, K=362, L=1000, M=527,
             N=328, O=25, P=326, Q=584, R=182, S=778, T=484, U=26, V=0, W=372, X=693, Y=1107, Z=793)

# Lists that are kept as they stand, whatever the readings say.
FIXED = {
    "I": "乁",
    "O": "喔夞乯昷鞰怄瓯讴耦吘嘔塸慪敺櫙歐渥漚熰甌纡醧鴎鷗齵",
    "U": "屗徚斏曢朑桛歚毜毝毮洜烪焑焽燞癷皼贘躼辪鍂鎼鐢闧霻鶑",
    "V": "",
}
# Lists that begin with these characters, in this order.
PREFIX = {
    "A": "阸隑靄靉餲馤騃鯦鱫鴱庵揞犴铵桉谙鹌埯黯",
    "Z": "座咤筝踵咫栉赈咂拶",
}
# Second-level characters that were never in a list.
LEFT_OUT = "囝禧锆"

READING_FIELDS = ("kMandarin", "kHanyuPinlu", "kXHC1983", "kTGHZ2013", "kHanyuPinyin")
MODERN_FIELDS = ("kHanyuPinlu", "kXHC1983", "kTGHZ2013")


def read_unihan(path, fields):
    data = collections.defaultdict(dict)
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, field, value = line.rstrip("\n").split("\t")
            if field in fields:
                data[chr(int(cp[2:], 16))][field] = value
    return data


def readings_of(value):
    """The readings of a field value: 'zuò', 'zuò(396)', '1552.010:zuò' or '20886.030:zuò,zuǒ', space-separated."""
    out = []
    for item in value.split():
        item = item.split(":", 1)[-1]
        out += [r.split("(")[0] for r in item.split(",")]
    return out


def letter_of(reading):
    base = unicodedata.normalize("NFD", reading)
    return next((ch.upper() for ch in base if "a" <= ch.lower() <= "z"), None)


def initial(readings):
    """The letter of the first reading, kMandarin first; a reading whose letter has a fixed list yields
    to the character's next reading."""
    for field in READING_FIELDS:
        for reading in readings_of(readings.get(field, "")):
            letter = letter_of(reading)
            if letter and letter not in FIXED:
                return letter
    return None


def gbk_char(hi, lo):
    try:
        ch = bytes([hi, lo]).decode("gbk")
    except UnicodeDecodeError:
        return None
    return ch if len(ch) == 1 and unicodedata.name(ch, "").startswith("CJK") else None


def candidates():
    """(character, GBK code, set) for every character the lists may hold, in GBK order.

    set is 'level1' (座, the end of the main table), 'level2' (second-level GB2312) or 'ext' (GBK
    extension, those whose code lies inside the first-level rows too)."""
    out = []
    for hi in range(0x81, 0xFF):
        for lo in list(range(0x40, 0x7F)) + list(range(0x80, 0xFF)):
            code = hi * 256 + lo
            ch = gbk_char(hi, lo)
            if ch is None:
                continue
            if hi >= 0xA1 and lo >= 0xA1:  # GB2312
                if 0xD8A1 <= code <= 0xF7FE and ch not in LEFT_OUT:
                    out.append((ch, code, "level2"))
                elif ch == "座":
                    out.append((ch, code, "level1"))
            else:
                out.append((ch, code, "ext"))
    return out


def rank(ch, kind, readings, variants):
    """Lower is kept first when a list is over its size."""
    if kind in ("level2", "level1"):
        return 0
    if "kSimplifiedVariant" in variants.get(ch, {}):
        return 1
    if any(f in readings.get(ch, {}) for f in MODERN_FIELDS):
        return 2
    return 3


def build(readings, variants):
    fixed_of = {ch: L for L, text in FIXED.items() for ch in text}
    prefix_of = {ch: L for L, text in PREFIX.items() for ch in text}
    lists = {L: [] for L in LETTERS}  # (rank, code, ch)
    unread, odd = [], []
    for ch, code, kind in candidates():
        if ch in fixed_of or ch in prefix_of:
            continue
        # A compatibility ideograph reads as the character it stands for.
        own = readings.get(ch) or readings.get(unicodedata.normalize("NFC", ch), {})
        letter = initial(own)
        if letter is None:
            (odd if own else unread).append(ch)
        else:
            lists[letter].append((rank(ch, kind, readings, variants), code, ch))
    result, dropped = {}, {}
    for L in LETTERS:
        if L in FIXED:
            result[L] = FIXED[L]
            dropped[L] = 0
            continue
        head = PREFIX.get(L, "")
        room = SIZES[L] - len(head)
        kept = sorted(lists[L])[:max(room, 0)]
        dropped[L] = len(lists[L]) - len(kept)
        body = sorted(kept, key=lambda t: t[1])
        result[L] = head + "".join(t[2] for t in body)
        if len(result[L]) > SIZES[L]:
            raise SystemExit(f"list {L} is longer than its size")
    return result, dropped, unread, odd


def write_table(path, lists):
    lines = ["// Generated by tools/gen_pinyin.py from the Unihan readings; do not edit.",
             "// One text per letter A..Z: the characters whose pinyin reading begins with that letter.",
             "",
             "extern const char16_t* const kPyszLetterLists[26];",
             "const char16_t* const kPyszLetterLists[26] = {"]
    for L in LETTERS:
        text = lists[L]
        lines.append(f"    // {L}: {len(text)}")
        if not text:
            lines.append('    u"",')
            continue
        chunks = [text[i:i + 40] for i in range(0, len(text), 40)]
        for i, chunk in enumerate(chunks):
            lines.append(f'    u"{chunk}"' + ("," if i == len(chunks) - 1 else ""))
    lines.append("};")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--readings", default=os.path.join(UNICODE, "Unihan_Readings.txt.bz2"))
    ap.add_argument("--variants", default=os.path.join(UNICODE, "Unihan_Variants.txt.bz2"))
    ap.add_argument("--out", default=os.path.join(root, "src", "core", "pinyin_table.cpp"))
    args = ap.parse_args()

    readings = read_unihan(args.readings, READING_FIELDS)
    variants = read_unihan(args.variants, ("kSimplifiedVariant",))
    lists, dropped, unread, odd = build(readings, variants)

    seen = collections.Counter(ch for text in lists.values() for ch in text)
    twice = [ch for ch, n in seen.items() if n > 1]
    if twice:
        raise SystemExit("characters in more than one list: " + "".join(twice))

    print(f"{'letter':6} {'sizes':>6} {'lists':>6} {'room':>6} {'capped':>6}")
    for L in LETTERS:
        print(f"{L:6} {SIZES[L]:6} {len(lists[L]):6} {SIZES[L] - len(lists[L]):6} {dropped[L]:6}")
    print(f"{'all':6} {sum(SIZES.values()):6} {sum(len(t) for t in lists.values()):6} "
          f"{sum(SIZES.values()) - sum(len(t) for t in lists.values()):6} {sum(dropped.values()):6}")
    print("sizes: the letters' sizes; room: what a list could still take;")
    print("capped: characters with a reading of that letter left out to keep its list within its size.")
    print(f"no pinyin reading ({len(unread)}): {''.join(unread)}")
    print(f"only readings of a letter whose list is fixed ({len(odd)}): {''.join(odd)}")
    write_table(args.out, lists)
    print(f"wrote {args.out}: {sum(len(t) for t in lists.values())} characters")


if __name__ == "__main__":
    main()
