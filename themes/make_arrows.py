#!/usr/bin/env python3
"""Draws the back.gif and next.gif pictures of the shipped themes.

Each picture is a badge (circle or rounded square) in the theme's colour
with a chevron, anti-aliased against the theme's page colour and transparent
outside the badge. Run it from anywhere; it rewrites the pictures in place:

    python3 themes/make_arrows.py
"""

import math
import os
import struct

SIZE = 22
SAMPLES = 4  # per axis, for anti-aliasing

# name: (badge shape, badge colour, chevron colour, page colour behind)
THEMES = {
    "Default": ("circle", (0x1F, 0x5F, 0xAE), (0xFF, 0xFF, 0xFF), (0x24, 0x4E, 0x8A)),
    "Washi": ("square", (0xC0, 0x3A, 0x2B), (0xFB, 0xF6, 0xEA), (0xF6, 0xEF, 0xDF)),
    "Slate": ("rounded", (0x26, 0xA6, 0x9A), (0xFF, 0xFF, 0xFF), (0x26, 0x32, 0x38)),
}


def badge_covers(shape, x, y):
    c = SIZE / 2
    if shape == "circle":
        return (x - c) ** 2 + (y - c) ** 2 <= (c - 1) ** 2
    if shape == "square":
        return 2 <= x <= SIZE - 2 and 2 <= y <= SIZE - 2
    r = 5  # rounded square
    lo, hi = 1 + r, SIZE - 1 - r
    dx = max(lo - x, 0, x - hi)
    dy = max(lo - y, 0, y - hi)
    return 1 <= x <= SIZE - 1 and 1 <= y <= SIZE - 1 and dx * dx + dy * dy <= r * r


def chevron_covers(x, y, pointing_right):
    """A thick ">" (or "<") stroke centred in the badge."""
    if not pointing_right:
        x = SIZE - x
    c = SIZE / 2
    tip_x, half, width = c + 3.2, 5.5, 2.6
    # Distance from the two strokes (tip -> upper end, tip -> lower end).
    best = 1e9
    for end_y in (c - half, c + half):
        ax, ay, bx, by = tip_x, c, tip_x - half, end_y
        vx, vy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
        px, py = ax + t * vx, ay + t * vy
        best = min(best, math.hypot(x - px, y - py))
    return best <= width / 2


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def draw(shape, badge, mark, page, pointing_right):
    pixels = []
    n = SAMPLES * SAMPLES
    for py in range(SIZE):
        for px in range(SIZE):
            inside = marked = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    if badge_covers(shape, x, y):
                        inside += 1
                        if chevron_covers(x, y, pointing_right):
                            marked += 1
            if inside == 0:
                pixels.append(None)
                continue
            colour = mix(badge, mark, marked / inside)
            pixels.append(mix(page, colour, inside / n))
    return pixels


def lzw(indices, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    table = {(i,): i for i in range(clear)}
    next_code, width = end + 1, min_code_size + 1
    bits, nbits, out = 0, 0, bytearray()

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    run = ()
    for index in indices:
        grown = run + (index,)
        if grown in table:
            run = grown
            continue
        emit(table[run])
        if next_code < 4096:
            table[grown] = next_code
            next_code += 1
            if next_code > (1 << width) and width < 12:
                width += 1
        else:
            emit(clear)
            table = {(i,): i for i in range(clear)}
            next_code, width = end + 1, min_code_size + 1
        run = (index,)
    if run:
        emit(table[run])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(pixels):
    palette = [(0, 0, 0)]  # index 0: transparent
    index_of = {}
    indices = []
    for p in pixels:
        if p is None:
            indices.append(0)
            continue
        if p not in index_of:
            index_of[p] = len(palette)
            palette.append(p)
        indices.append(index_of[p])
    assert len(palette) <= 256, "too many colours"
    depth = max(1, math.ceil(math.log2(len(palette))))
    palette += [(0, 0, 0)] * ((1 << depth) - len(palette))
    min_code_size = max(2, depth)
    data = lzw(indices, min_code_size)
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", SIZE, SIZE, 0x80 | 0x70 | (depth - 1), 0, 0)
    for r, g, b in palette:
        out += bytes((r, g, b))
    out += b"\x21\xF9\x04\x01\x00\x00\x00\x00"  # transparency: index 0
    out += b"\x2C" + struct.pack("<HHHHB", 0, 0, SIZE, SIZE, 0)
    out.append(min_code_size)
    for i in range(0, len(data), 255):
        block = data[i : i + 255]
        out.append(len(block))
        out += block
    out += b"\x00\x3B"
    return bytes(out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, (shape, badge, mark, page) in THEMES.items():
        for file, right in (("back.gif", False), ("next.gif", True)):
            with open(os.path.join(here, name, file), "wb") as f:
                f.write(gif(draw(shape, badge, mark, page, right)))


if __name__ == "__main__":
    main()
