#!/usr/bin/env python3
"""Draws the about window's picture: a 164 x 114 night sky with meteor trails over a rocky
ridge, written as a 24-bit PNG with the standard library only. Deterministic (fixed seed).

    python3 tools/make-about-picture.py resources/about.png
"""
import math
import random
import struct
import sys
import zlib

W, H = 164, 114


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def blend(dst, src, a):
    return tuple(int(round(d * (1 - a) + s * a)) for d, s in zip(dst, src))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/about.png"
    rnd = random.Random(441)
    # Sky: deep navy at the top to a dim blue glow above the horizon.
    img = []
    for y in range(H):
        t = y / (H - 1)
        img.append([(int(4 + 22 * t), int(6 + 30 * t), int(28 + 60 * t))] * W)
    img = [list(row) for row in img]

    # Stars.
    for _ in range(140):
        x, y = rnd.randrange(W), rnd.randrange(int(H * 0.8))
        b = rnd.uniform(0.35, 1.0)
        img[y][x] = blend(img[y][x], (255, 255, 240), b)

    # Meteor trails: bright heads fading along the tail, falling from the upper left.
    for _ in range(5):
        hx, hy = rnd.uniform(40, 160), rnd.uniform(8, 60)
        length = rnd.uniform(18, 40)
        ang = math.radians(rnd.uniform(25, 40))
        steps = int(length * 3)
        for i in range(steps):
            f = i / steps
            x = hx - math.cos(ang) * length * f
            y = hy - math.sin(ang) * length * f
            xi, yi = int(x), int(y)
            if 0 <= xi < W and 0 <= yi < H:
                img[yi][xi] = blend(img[yi][xi], (255, 250, 210), (1 - f) ** 1.5)
                if f < 0.15 and yi + 1 < H:
                    img[yi + 1][xi] = blend(img[yi + 1][xi], (200, 220, 255), 0.5 * (1 - f))

    # Rocky ridge: a jagged silhouette with lighter rims on the faces.
    ridge = []
    h = 88.0
    for x in range(W):
        h += rnd.uniform(-2.6, 2.6)
        h += (86 - h) * 0.08
        if rnd.random() < 0.06:
            h -= rnd.uniform(3, 9)  # a crag
        ridge.append(h)
    for x in range(W):
        top = int(ridge[x])
        slope = ridge[x] - ridge[x - 1] if x else 0
        for y in range(max(0, top), H):
            depth = y - top
            shade = 18 + int(10 * rnd.random())
            rock = (shade + 6, shade + 4, shade + 10)
            if depth < 2 and slope < 0:
                rock = (70, 72, 96)  # moonlit rim
            img[y][x] = rock

    png(out, img)


if __name__ == "__main__":
    main()
