#!/usr/bin/env python3
"""Writes a plain placeholder for Resources/map/tiles.png (8 x 3 tiles of 24 px), one flat
shape per tile id of tileset.txt, until the drawn tileset replaces it."""
import struct
import sys
import zlib

T = 24
COLS, ROWS = 8, 3
W, H = COLS * T, ROWS * T
img = [[(0, 0, 0, 0)] * W for _ in range(H)]


def put(tile, x, y, c):
    tx, ty = tile % COLS, tile // COLS
    if 0 <= x < T and 0 <= y < T:
        img[ty * T + y][tx * T + x] = c


def fill(tile, x0, y0, x1, y1, c):
    for y in range(y0, y1):
        for x in range(x0, x1):
            put(tile, x, y, c)


EARTH, EARTH_D = (150, 98, 56, 255), (118, 74, 40, 255)
GRASS = (92, 170, 70, 255)
BRICK, BRICK_D = (150, 150, 158, 255), (104, 104, 112, 255)
RED = (196, 40, 40, 255)
WOOD, WOOD_D = (186, 134, 76, 255), (120, 80, 40, 255)
CLOUD, GOLD = (250, 246, 236, 255), (232, 186, 60, 255)

for t in (0, 1):
    fill(t, 0, 0, T, T, EARTH)
    for x, y in ((5, 9), (15, 16), (19, 6), (9, 19)):
        fill(t, x, y, x + 3, y + 2, EARTH_D)
fill(0, 0, 0, T, 5, GRASS)
for t in (2, 3):
    fill(t, 0, 0, T, T, BRICK)
    for y in (7, 15, 23):
        fill(t, 0, y, T, y + 1, BRICK_D)
    for y0, x in ((0, 11), (8, 4), (8, 18), (16, 11)):
        fill(t, x, y0, x + 1, y0 + 7, BRICK_D)
fill(2, 0, 0, T, 4, RED)
for t, posts in ((4, (2,)), (5, ()), (6, (19,)), (7, (10,))):
    fill(t, 0, 0, T, 7, WOOD)
    fill(t, 0, 6, T, 7, WOOD_D)
    for p in posts:
        fill(t, p, 7, p + 3, T, WOOD_D)
for t, (l, r) in ((8, (3, T)), (9, (0, T)), (10, (0, T - 3)), (11, (3, T - 3))):
    fill(t, l, 2, r, 14, CLOUD)
    fill(t, l, 12, r, 14, GOLD)
for x in (4, 11, 18):
    fill(12, x, 0, x + 2, 10, RED)
for x in (4, 9, 14, 19):
    fill(13, x, 14, x + 2, T, GRASS)
fill(14, 11, 10, 13, T, WOOD_D)
fill(14, 6, 2, 18, 12, RED)
fill(14, 6, 2, 18, 3, GOLD)
for t in (15, 16):
    fill(t, 0, 0, T, T, RED)
    for x, y in ((5, 8), (17, 8), (11, 17)):
        fill(t, x, y, x + 3, y + 3, GOLD)
fill(15, 0, 0, T, 4, GOLD)
for x in (2, 10, 18):
    fill(17, x, 8, x + 3, T, (160, 170, 70, 255))
fill(17, 0, 12, T, 14, (160, 170, 70, 255))
fill(18, 3, 8, 21, T, (70, 120, 60, 255))
for x, y in ((5, 9), (12, 11), (17, 14), (8, 16)):
    fill(18, x, y, x + 3, y + 3, (240, 150, 180, 255))


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in img)
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) +
       chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
with open(sys.argv[1] if len(sys.argv) > 1 else "Resources/map/tiles.png", "wb") as f:
    f.write(png)
