"""Byte-level writer of Kelvo 7 batch files (.kv7), built from the file layout
alone and independent of the C++ writer, so the reader is tested against
files it did not produce itself."""

import datetime
import struct

# Type codes of the stream attributes.
BLOB, DATETIME, DOUBLE, BYTE, LONGINT, ANSISTRING, SHORTSTRING = 1, 4, 7, 10, 16, 18, 20

NO_VALUE = b"\xff" * 8  # the all-ones NaN as double bytes


def short_string(text: bytes) -> bytes:
    assert len(text) <= 255
    return bytes([len(text)]) + text


def extended_from_double(d: bytes) -> bytes:
    """10-byte x87 extended from the 8 bytes of an IEEE double (normal numbers,
    zero and NaN/infinity; what a batch file holds)."""
    bits = struct.unpack("<Q", d)[0]
    sign = bits >> 63
    exp = (bits >> 52) & 0x7FF
    frac = bits & ((1 << 52) - 1)
    if exp == 0 and frac == 0:
        mant, e = 0, 0
    elif exp == 0x7FF:
        mant, e = (1 << 63) | (frac << 11), 0x7FFF
    else:
        assert exp != 0, "subnormals are not needed here"
        mant, e = (1 << 63) | (frac << 11), exp - 1023 + 16383
    return struct.pack("<QH", mant, (sign << 15) | e)


def double_bytes(value) -> bytes:
    if value is None:
        return NO_VALUE
    return struct.pack("<d", value)


class Attr:
    def __init__(self, code, name, value_bytes, empty=False, derived_class=None):
        self.code = code
        self.name = name.encode("cp1252") if isinstance(name, str) else name
        self.value_bytes = value_bytes
        self.empty = empty
        self.derived_class = derived_class

    def encode(self) -> bytes:
        if self.derived_class:
            out = bytes([0, self.code]) + short_string(self.derived_class.encode())
        else:
            out = bytes([self.code])
        out += short_string(self.name)
        if self.empty:
            return out + b"\x01"
        return out + b"\x00" + self.value_bytes


def shortstring_attr(name, text):
    return Attr(SHORTSTRING, name, short_string(text.encode("cp1252") if isinstance(text, str) else text))


def ansistring_attr(name, text):
    data = text.encode("cp1252") if isinstance(text, str) else text
    return Attr(ANSISTRING, name, struct.pack("<i", len(data)) + data)


def blob_attr(name, data: bytes):
    return Attr(BLOB, name, struct.pack("<Q", len(data)) + data)


def byte_attr(name, value):
    return Attr(BYTE, name, bytes([value & 0xFF]))


def double_attr(name, value):
    return Attr(DOUBLE, name, extended_from_double(double_bytes(value)))


def datetime_attr(name, days):
    return Attr(DATETIME, name, struct.pack("<d", days))


class Tag:
    def __init__(self, name=b"", attrs=None, tags=None):
        self.name = name.encode("cp1252") if isinstance(name, str) else name
        self.attrs = attrs or []
        self.tags = tags or []

    def encode(self) -> bytes:
        out = short_string(self.name)
        out += struct.pack("<i", len(self.attrs))
        for a in self.attrs:
            out += a.encode()
        out += struct.pack("<i", len(self.tags))
        for t in self.tags:
            out += t.encode()
        return out


def stream(root: Tag, app_id=b"Kelvo7DataBase", app_version=b"1.0", version=1) -> bytes:
    return (short_string(b"TZelBinaryStreamData") + struct.pack("<H", version) + short_string(app_id)
            + short_string(app_version) + root.encode())


def days(dt: datetime.datetime) -> float:
    """Date-time as days since 1899-12-30."""
    delta = dt - datetime.datetime(1899, 12, 30)
    return delta.days + delta.seconds / 86400.0


def reading(value, status=3, cal=1, reserved=b"\0" * 6) -> bytes:
    return struct.pack("<dBB", value, status, cal) + reserved


def cal_record(name=b"", available=False, cal_type=0, points=None) -> bytes:
    """One 104-byte calibration record; points: list of (raw, value, set)."""
    rec = bytearray(104)
    rec[0] = len(name)
    rec[1:1 + len(name)] = name
    rec[21] = 1 if available else 0
    struct.pack_into("<i", rec, 44, cal_type)
    pts = list(points or [])
    while len(pts) < 6:
        pts.append((-1, float("nan") if not pts else 0.0, False))
    for i, (raw, value, is_set) in enumerate(pts):
        if value != value:  # NaN: the all-ones single
            vb = b"\xff\xff\xff\xff"
        else:
            vb = struct.pack("<f", value)
        rec[48 + 9 * i:48 + 9 * i + 9] = struct.pack("<i", raw) + vb + bytes([1 if is_set else 0])
    return bytes(rec)


def cal_data(records) -> bytes:
    """records: up to six cal_record() byte strings; the rest are reset records."""
    recs = list(records)
    while len(recs) < 6:
        recs.append(cal_record())
    return b"".join(recs)


def batch_attrs(name="", user="", create=0.0, change=0.0, gauge="", gauge_serial="", sensor="",
                sensor_serial="", cal_txt="", cal_num=0, caldata=None, notes=b"", software_mode="",
                block_size=1, upper=None, lower=None, offset=None, rough=None, readings=b"",
                reading_notes=b""):
    """The twenty attributes of a batch file in their order."""
    return [
        shortstring_attr("BatchName", name),
        shortstring_attr("User", user),
        datetime_attr("CreateDate", create),
        datetime_attr("ChangeDate", change),
        shortstring_attr("GaugeTyp", gauge),
        shortstring_attr("GaugeSerial", gauge_serial),
        shortstring_attr("SensorTyp", sensor),
        shortstring_attr("SensorSerial", sensor_serial),
        shortstring_attr("CalTypTxt", cal_txt),
        byte_attr("CalTypNum", cal_num),
        blob_attr("CalData", caldata if caldata is not None else cal_data([])),
        blob_attr("Notes", notes),
        shortstring_attr("SoftwareMode", software_mode),
        byte_attr("BlockSize", block_size),
        double_attr("UpperLimit", upper),
        double_attr("LowerLimit", lower),
        double_attr("Offset", offset),
        double_attr("Rough", rough),
        blob_attr("Readings", readings),
        blob_attr("ReadingNotes", reading_notes),
    ]


def picture_tag(pictures):
    """pictures: list of (name, bytes)."""
    return Tag("Picture", tags=[
        Tag("Bild%d" % i, [ansistring_attr("Name", n), blob_attr("Bild", data)])
        for i, (n, data) in enumerate(pictures)
    ])


def bmp(width, height, pixel) -> bytes:
    """A 24-bit BMP file; pixel(x, y) -> (r, g, b)."""
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes([b, g, r])
        line += b"\0" * (row - len(line))
        data += line
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)
