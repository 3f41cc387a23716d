#!/usr/bin/env python3
"""Writes the watermark picture the benchmarks lay over the video: a frame-size RGBA PNG that is
fully transparent except a small watermark near the top-left corner (a half-transparent plate
with an opaque border and opaque bars standing in for its text), like the one the watermark
dialog composes.

    scripts/make-overlay.py WIDTHxHEIGHT OUT.png [--box WxH+X+Y]
"""
import argparse
import struct
import sys
import zlib


def png(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rows)  # filter type 0 on every row
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6))
            + chunk(b"IEND", b""))


def watermark_row(y, bw, bh):
    """One row of the watermark, bw pixels wide, as RGBA bytes."""
    border = 2
    plate = bytes((16, 16, 16, 110))
    white = bytes((255, 255, 255, 255))
    if y < border or y >= bh - border:
        return white * bw
    row = bytearray(plate * bw)
    row[0:4 * border] = white * border
    row[4 * (bw - border):] = white * border
    # Three lines of "text": opaque bars of varying length, with a coloured half-transparent
    # band under the middle one.
    line_h = max(2, (bh - 4 * border) // 5)
    for n, top in enumerate((2 * border + line_h // 2, 2 * border + 2 * line_h, 2 * border + 3 * line_h + line_h // 2)):
        if top <= y < top + line_h - 1:
            x = 3 * border
            k = 0
            while x < bw - 3 * border:
                length = 6 + (k * 7 + n * 5) % 17
                end = min(x + length, bw - 3 * border)
                row[4 * x:4 * end] = white * (end - x)
                x = end + 4
                k += 1
        elif n == 1 and top + line_h - 1 <= y < top + line_h + 2:
            for x in range(3 * border, bw - 3 * border):
                row[4 * x:4 * x + 4] = bytes((40 + x * 200 // bw, 120, 230 - x * 200 // bw, 160))
    return bytes(row)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("size", help="frame size, WIDTHxHEIGHT")
    ap.add_argument("out", help="PNG file to write")
    ap.add_argument("--box", default="256x80+24+24", help="watermark box, WxH+X+Y (default %(default)s)")
    a = ap.parse_args()
    try:
        width, height = (int(v) for v in a.size.lower().split("x"))
        wh, x0, y0 = a.box.split("+")
        bw, bh = (int(v) for v in wh.lower().split("x"))
        x0, y0 = int(x0), int(y0)
    except ValueError:
        ap.error("sizes are WIDTHxHEIGHT and the box WxH+X+Y")
    if width <= 0 or height <= 0 or width > 16384 or height > 16384:
        ap.error("frame size out of range")
    # The box is cut to the frame.
    bw = max(0, min(bw, width - x0))
    bh = max(0, min(bh, height - y0))

    clear = bytes(4 * width)
    rows = []
    for y in range(height):
        if y0 <= y < y0 + bh and bw > 0:
            rows.append(clear[:4 * x0] + watermark_row(y - y0, bw, bh) + clear[4 * (x0 + bw):])
        else:
            rows.append(clear)
    with open(a.out, "wb") as f:
        f.write(png(width, height, rows))
    return 0


if __name__ == "__main__":
    sys.exit(main())
