#!/usr/bin/env python3
"""Writes the batch-file fixtures of the batch tests (run from anywhere; the
.kv7 files are committed, so the tests do not need python)."""

import datetime
import sys
sys.dont_write_bytecode = True
import os
import struct

from kv7 import (Attr, Tag, BLOB, DOUBLE, LONGINT, ansistring_attr, batch_attrs, blob_attr, bmp, cal_data,
                 cal_record, days, double_attr, picture_tag, reading, shortstring_attr, stream)

HERE = os.path.dirname(os.path.abspath(__file__))

RTF_NOTES = (b"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
             b"\\f0\\fs20 First paragraph with \\b bold\\b0  text.\\par Second paragraph.\\par Caf\\'e9.\\par}")

TINY_BMP = bmp(4, 2, lambda x, y: (60 * x, 100 * y, 200))


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def plain_attrs(**overrides):
    args = dict(
        name="Plain", user="Inspector", create=days(datetime.datetime(2024, 3, 14, 10, 30)),
        change=days(datetime.datetime(2024, 3, 15, 8, 0)), gauge="R300", gauge_serial="30012345",
        sensor="F1.5", sensor_serial="S4711", cal_txt="STD", cal_num=1,
        caldata=cal_data([cal_record(b"fe", True, 1, [(1200, 0.0, True), (5400, 100.0, True)]),
                          cal_record(b"nfe", True, 2, [(900, 0.0, True)])]),
        notes=RTF_NOTES, software_mode="PF", block_size=1, upper=15.0, lower=5.0, offset=0.5, rough=None,
        readings=reading(10) + reading(12, cal=2) + reading(14),
        reading_notes=b"M0~first reading\r\nB1~block \xe9\r\n")
    args.update(overrides)
    return batch_attrs(**args)


def main():
    plain = stream(Tag(attrs=plain_attrs(), tags=[picture_tag([("tiny.bmp", TINY_BMP)])]))
    write("plain.kv7", plain)

    # An attribute and a child tag the program does not know.
    attrs = plain_attrs(name="Extra")
    attrs.insert(2, shortstring_attr("Remark", "kept in place"))
    attrs.append(Attr(LONGINT, "FutureField", struct.pack("<i", 42)))
    write("extra_attribute.kv7",
          stream(Tag(attrs=attrs, tags=[Tag("Extension", [shortstring_attr("Key", "value")]),
                                        picture_tag([("tiny.bmp", TINY_BMP)])])))

    # An older file: active readings marked with status 1 alone, no SoftwareMode,
    # no Rough and no ReadingNotes, plain-text notes.
    attrs = [a for a in plain_attrs(
        name="Legacy", notes=b"Line one\r\nLine two\r\n", software_mode="",
        readings=reading(10, 1) + reading(11, 1) + reading(99, 0) + reading(50, 2) + reading(12, 3)
        + reading(13, 1, reserved=b"\x01\x02\x03\x04\x05\x06"))
        if a.name not in (b"SoftwareMode", b"Rough", b"ReadingNotes")]
    write("legacy_status1.kv7", stream(Tag(attrs=attrs)))

    # Rich-text notes without the format marker: recognised by the line counts.
    write("legacy_rtf_notes.kv7", stream(Tag(attrs=plain_attrs(name="Legacy RTF", software_mode=""))))

    write("later_version.kv7", stream(Tag(attrs=plain_attrs(name="Later"), tags=[picture_tag([])]), app_version=b"1.1"))
    write("foreign_app.kv7", stream(Tag(attrs=plain_attrs()), app_id=b"SomeOtherProgram"))
    write("wrong_version.kv7", stream(Tag(attrs=plain_attrs()), version=2))
    write("not_a_stream.kv7", b"This is a text file, not a batch.\r\n")
    write("truncated.kv7", plain[:len(plain) // 2])
    write("empty.kv7", b"")

    # Content at the edges of the layout.
    attrs = plain_attrs(
        name="Odd",
        caldata=cal_data([cal_record(b"fe", True, 1)]) + b"TAIL!!",
        readings=reading(10) + reading(20) + reading(30) + b"\x01\x02\x03\x04\x05",
        reading_notes=(b"no tilde here\r\nMx~bad index\r\n~\r\nM1~kept\r\n\r\nM99999999999~overflow\r\n"
                       b"G2~note~with~tildes\n"))
    # BatchName of another class, an UpperLimit without value, a LowerLimit NaN
    # that is not the all-ones pattern.
    attrs[0] = ansistring_attr("BatchName", "not a short string")
    attrs[14] = Attr(DOUBLE, "UpperLimit", b"", empty=True)
    attrs[15] = Attr(DOUBLE, "LowerLimit", b"\x00" * 6 + b"\x00\xc0\xff\x7f")
    pictures = Tag("Picture", tags=[
        Tag("Bild0", [blob_attr("Bild", TINY_BMP)]),                            # no Name
        Tag("Bild1", [ansistring_attr("Name", ""), blob_attr("Bild", TINY_BMP)]),  # empty Name
        Tag("Bild2", [ansistring_attr("Name", "ok.bmp"), blob_attr("Bild", b"")]),  # empty picture
        Tag("Bild3", [ansistring_attr("Name", "good.bmp"), blob_attr("Bild", TINY_BMP)]),
    ])
    write("odd_content.kv7", stream(Tag(attrs=attrs, tags=[pictures])))


if __name__ == "__main__":
    main()
