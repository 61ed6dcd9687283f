#!/usr/bin/env python3
"""Compresses the picture data of PNG files in place (webicon writes them stored, without zlib).

    deflate-png.py FILE.png...
"""
import struct
import sys
import zlib


def chunks(data):
    at = 8
    while at < len(data):
        (size,) = struct.unpack(">I", data[at:at + 4])
        yield data[at + 4:at + 8], data[at + 8:at + 8 + size]
        at += 12 + size


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def main():
    for path in sys.argv[1:]:
        with open(path, "rb") as f:
            data = f.read()
        if data[:8] != b"\x89PNG\r\n\x1a\n":
            sys.exit(f"deflate-png: {path} is not a PNG file")
        parts = list(chunks(data))
        pixels = zlib.decompress(b"".join(body for kind, body in parts if kind == b"IDAT"))
        out = data[:8]
        for kind, body in parts:
            if kind == b"IDAT":
                if pixels is not None:
                    out += chunk(b"IDAT", zlib.compress(pixels, 9))
                    pixels = None
            else:
                out += chunk(kind, body)
        with open(path, "wb") as f:
            f.write(out)


if __name__ == "__main__":
    main()
