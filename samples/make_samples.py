#!/usr/bin/env python3
"""Writes the sample batches shipped with the program (the demo mode and the
command line use them). The .kv7 files are committed; run this only to change them."""

import datetime
import math
import os
import random
import struct
import sys

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "data", "batch"))

from kv7 import Tag, batch_attrs, bmp, cal_data, cal_record, days, picture_tag, reading, stream  # noqa: E402


def gauge_value(um: float) -> float:
    """The nearest value a gauge can send: a single with a 15-bit fraction."""
    m, e = math.frexp(um)  # um = m * 2^e, 0.5 <= m < 1
    return math.ldexp(round(m * 65536) / 65536, e)


def readings(values, statuses=None, cals=None) -> bytes:
    out = b""
    for i, v in enumerate(values):
        status = statuses[i] if statuses else 3
        cal = cals[i] if cals else 1
        out += reading(gauge_value(v), status, cal)
    return out


def rtf(paragraphs) -> bytes:
    body = b"\\par\r\n".join(p.encode("cp1252") for p in paragraphs)
    return (b"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n"
            b"{\\colortbl ;\\red192\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 " + body + b"\\par\r\n}\r\n")


STANDARD_CAL = cal_data([
    cal_record(b"Cal fe", True, 1, [(10432, 0.0, True), (18876, 49.8, True), (27001, 248.0, True)]),
    cal_record(b"Cal nfe", True, 2, [(8231, 0.0, True), (15540, 50.1, True), (24410, 251.0, True)]),
])


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def sample():
    rng = random.Random(7)
    values = [rng.gauss(121.0, 5.5) for _ in range(50)]
    cals = [1] * 30 + [2] * 20
    picture = bmp(32, 24, lambda x, y: (90 + 4 * x, 110 + 3 * y, 130 + 2 * (x + y) % 60))
    attrs = batch_attrs(
        name="Sample", user="J. Berger",
        create=days(datetime.datetime(2024, 5, 6, 9, 12, 40)), change=days(datetime.datetime(2024, 5, 6, 9, 41, 5)),
        gauge="R300", gauge_serial="0412873", sensor="FN1.5", sensor_serial="09-2231", cal_txt="STD", cal_num=1,
        caldata=STANDARD_CAL,
        notes=rtf(["{\\b Girder 4, north face}",
                   "Two-coat system: zinc primer and polyurethane top coat.",
                   "Surface temperature 14 \\'b0C, relative humidity 61 %.",
                   "{\\cf1 Re-check block 3 after touch-up.}"]),
        software_mode="PF", block_size=5, upper=135.0, lower=105.0, offset=None, rough=None,
        readings=readings(values, cals=cals),
        reading_notes=b"M7~Edge of the weld seam\r\nB3~Touch-up area\r\n")
    write("Sample.kv7", stream(Tag(attrs=attrs, tags=[picture_tag([("Girder 4.bmp", picture)])])))


def large():
    rng = random.Random(11)
    values = []
    for block in range(400):
        drift = 2.0 * math.sin(block / 40.0)
        values += [rng.gauss(50.0 + drift, 2.2) for _ in range(10)]
    statuses = [3] * len(values)
    for i in rng.sample(range(len(values)), 25):
        statuses[i] = 2
    attrs = batch_attrs(
        name="Large", user="Line 2",
        create=days(datetime.datetime(2024, 2, 19, 6, 0, 0)), change=days(datetime.datetime(2024, 2, 19, 14, 30, 0)),
        gauge="R100", gauge_serial="0309114", sensor="F1.5", sensor_serial="07-1180", cal_txt="STD", cal_num=1,
        caldata=cal_data([cal_record(b"Powder line", True, 1, [(10011, 0.0, True), (19204, 60.0, True)])]),
        notes=b"Powder coating line 2, shift 1 and 2.\r\nSampling: 10 readings per part.\r\n", software_mode="",
        block_size=10, upper=60.0, lower=40.0, offset=None, rough=None,
        readings=readings(values, statuses=statuses))
    write("Large.kv7", stream(Tag(attrs=attrs, tags=[picture_tag([])])))


def deleted():
    rng = random.Random(3)
    values = [rng.gauss(80.0, 7.0) for _ in range(30)]
    statuses = [3] * 30
    for i in (4, 11, 12, 25):
        statuses[i] = 2   # deleted in the program
    for i in (7, 19):
        statuses[i] = 0   # invalid at the gauge
    values[7] = 412.0
    values[19] = 3.5
    attrs = batch_attrs(
        name="Deleted", user="K. Ortmann",
        create=days(datetime.datetime(2023, 11, 2, 13, 5, 0)), change=days(datetime.datetime(2023, 11, 3, 7, 45, 0)),
        gauge="R20", gauge_serial="0203356", sensor="N1.5", sensor_serial="05-0917", cal_txt="MAN", cal_num=2,
        caldata=cal_data([cal_record(), cal_record(b"Aluminium", True, 2, [(7700, 0.0, True), (16002, 99.5, True)])]),
        notes=rtf(["Anodised aluminium profiles, batch 2311-07.", "Readings 5, 12, 13 and 26 removed: "
                   "taken on the masking tape."]),
        software_mode="PF", block_size=1, upper=95.0, lower=65.0, offset=None, rough=None,
        readings=readings(values, statuses=statuses, cals=[2] * 30),
        reading_notes=b"G7~Probe lifted\r\nG19~Probe tilted\r\nM4~Masking tape\r\n")
    write("Deleted.kv7", stream(Tag(attrs=attrs, tags=[picture_tag([])])))


def thick():
    rng = random.Random(5)
    values = [rng.gauss(2450.0, 260.0) for _ in range(24)]
    attrs = batch_attrs(
        name="Thick", user="Field team",
        create=days(datetime.datetime(2024, 7, 22, 11, 0, 0)), change=days(datetime.datetime(2024, 7, 22, 11, 40, 0)),
        gauge="R30", gauge_serial="0306601", sensor="F10", sensor_serial="11-0042", cal_txt="STD", cal_num=1,
        caldata=cal_data([cal_record(b"Rubber lining", True, 1, [(9120, 0.0, True), (20410, 2000.0, True)])]),
        notes=b"Rubber lining of tank T-3, readings in the mm range.\r\n", software_mode="",
        block_size=4, upper=3000.0, lower=2000.0, offset=None, rough=25.0,
        readings=readings(values))
    write("Thick.kv7", stream(Tag(attrs=attrs, tags=[picture_tag([])])))


if __name__ == "__main__":
    sample()
    large()
    deleted()
    thick()
