#!/usr/bin/env python3
"""Draws the button glyphs and the program icon into this folder.

Glyphs: 36 x 18 bitmaps, 4 bits per pixel with the standard 16-colour palette,
holding two 18 x 18 images side by side (normal, then disabled); the olive
background, the colour of the bottom-left pixel, is what the button leaves
transparent. Icon: an eye on a transparent background, in 16 colours as a
32 x 32 .ico, and for the icon theme as PNG files of every size in icons/ and
as an SVG file.

Plain python3, no imaging library; the same run always writes the same bytes.
Run: python3 resources/make_art.py; with --check it writes nothing and tells
whether the committed files are what it draws.
"""

import filecmp
import math
import os
import struct
import sys
import tempfile
import zlib

# The standard 16-colour palette, in its usual order.
PALETTE = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 maroon
    (0x00, 0x80, 0x00),  # 2 green
    (0x80, 0x80, 0x00),  # 3 olive
    (0x00, 0x00, 0x80),  # 4 navy
    (0x80, 0x00, 0x80),  # 5 purple
    (0x00, 0x80, 0x80),  # 6 teal
    (0xC0, 0xC0, 0xC0),  # 7 silver
    (0x80, 0x80, 0x80),  # 8 grey
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 lime
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 fuchsia
    (0x00, 0xFF, 0xFF),  # 14 aqua
    (0xFF, 0xFF, 0xFF),  # 15 white
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)

GLYPH = 18  # one image of a glyph is GLYPH x GLYPH


def canvas(w, h, colour):
    return [[colour] * w for _ in range(h)]


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / float(dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def stroke_mask(segments, half_width):
    """Pixels whose centre lies within half_width of one of the segments."""
    mask = canvas(GLYPH, GLYPH, False)
    for y in range(GLYPH):
        for x in range(GLYPH):
            cx, cy = x + 0.5, y + 0.5
            mask[y][x] = any(
                distance_to_segment(cx, cy, *s) <= half_width for s in segments)
    return mask


def shaded_stroke(mask, top, body, shadow):
    """A stroke lit from above: its upper edge in top, the rest in body, and a
    one-pixel shadow just below it (None for none)."""
    img = canvas(GLYPH, GLYPH, OLIVE)
    for y in range(GLYPH):
        for x in range(GLYPH):
            if mask[y][x]:
                img[y][x] = top if y == 0 or not mask[y - 1][x] else body
            elif shadow is not None and y > 0 and mask[y - 1][x] and y < GLYPH - 1:
                img[y][x] = shadow
    return img


def luminance(index):
    r, g, b = PALETTE[index]
    return 0.299 * r + 0.587 * g + 0.114 * b


def embossed(img):
    """The disabled image: the dark shapes in grey over a white copy one pixel
    down and right; light parts and the background become background."""
    dark = [[c != OLIVE and luminance(c) < 128 for c in row] for row in img]
    out = canvas(GLYPH, GLYPH, OLIVE)
    for y in range(GLYPH):
        for x in range(GLYPH):
            # The bottom row stays background: its left pixel names the transparent colour.
            if dark[y][x] and y + 1 < GLYPH - 1 and x + 1 < GLYPH:
                out[y + 1][x + 1] = WHITE
    for y in range(GLYPH):
        for x in range(GLYPH):
            if dark[y][x]:
                out[y][x] = GREY
    return out


def tick():
    """A check mark rising from lower left to upper right: bright green on its
    upper edge, dark green in its body, a navy shadow along its lower edge."""
    mask = stroke_mask([(3.0, 9.0, 7.0, 13.0), (7.0, 13.0, 15.0, 4.0)], 1.6)
    return shaded_stroke(mask, LIME, GREEN, NAVY)


def ok_check():
    """The OK kind's check mark: green, shaded in darker green."""
    mask = stroke_mask([(3.5, 8.5, 7.0, 12.5), (7.0, 12.5, 14.5, 3.5)], 1.4)
    return shaded_stroke(mask, LIME, GREEN, GREEN)


def cancel_cross():
    """The Cancel kind's cross: red, with a maroon lower edge."""
    mask = stroke_mask([(4.0, 4.0, 14.0, 14.0), (14.0, 4.0, 4.0, 14.0)], 1.5)
    return shaded_stroke(mask, RED, RED, MAROON)


def doorway():
    """A doorway in a navy frame: the door leaf, magenta and purple, standing
    open in the left half; cyan and white light in the rest of the opening; a
    green exit light in a black housing above; a navy floor line either side."""
    img = canvas(GLYPH, GLYPH, OLIVE)
    # Exit light and its housing.
    for x in range(6, 12):
        for y in range(0, 3):
            img[y][x] = BLACK
    for x in range(7, 11):
        img[1][x] = LIME
    # Frame: top, sides, down to the floor.
    for x in range(4, 14):
        img[3][x] = NAVY
    for y in range(3, 17):
        img[y][4] = NAVY
        img[y][13] = NAVY
    # Light through the opening, brightest in its middle.
    for y in range(4, 17):
        for x in range(5, 13):
            img[y][x] = AQUA
    for y in range(5, 16):
        img[y][10] = WHITE
        img[y][11] = WHITE
    # The open leaf: its face narrows towards the free edge, which is purple.
    for x, (top, bottom) in zip(range(5, 9), [(4, 16), (5, 16), (5, 15), (6, 15)]):
        for y in range(top, bottom + 1):
            img[y][x] = FUCHSIA
    for y in range(6, 16):
        img[y][9] = PURPLE
    # Floor either side of the doorway.
    for x in list(range(0, 4)) + list(range(14, 18)):
        img[16][x] = NAVY
    return img


def write_glyph(path, normal):
    images = [normal, embossed(normal)]
    width, height = GLYPH * 2, GLYPH
    assert all(img[GLYPH - 1][0] == OLIVE for img in images)
    row_bytes = (width * 4 + 31) // 32 * 4
    pixels = bytearray()
    for y in reversed(range(height)):  # bottom-up
        row = [images[x // GLYPH][y][x % GLYPH] for x in range(width)]
        packed = bytearray((row[i] << 4) | row[i + 1] for i in range(0, width, 2))
        pixels += packed + bytes(row_bytes - len(packed))
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels), 0, 0, 16, 0)
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


# The program icon is one eye, described on the 32 x 32 grid of the classic
# icon and drawn from that description at every size, and as SVG.
ICON = 32
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
TRANSPARENT = None
EYE_CX, EYE_CY = 15.5, 12.0  # the eye's centre
EYE_HALF_WIDTH = 16.0
UPPER_LID, LOWER_LID = 10.2, 9.0  # the lids' heights above and below the centre
PUPIL, IRIS, IRIS_RIM = 3.2, 6.0, 7.0  # radii
GLINT = ((13, 10, 2, 1), (13, 11, 1, 1))  # grid cells: x, y, width, height


def inside_eye(gx, gy):
    """Whether the grid point lies between the two lids, each a parabola."""
    u = (gx - EYE_CX) / EYE_HALF_WIDTH
    if abs(u) >= 1.0:
        return False
    lid = 1.0 - u * u
    return EYE_CY - UPPER_LID * lid <= gy <= EYE_CY + LOWER_LID * lid


def eye_colour(gx, gy, outline):
    """The colour at a grid point: a white eyeball with a black outline (outline
    grid units wide), a cyan iris with a teal rim and a black round pupil with a
    white glint; TRANSPARENT outside the eye."""
    if not inside_eye(gx, gy):
        return TRANSPARENT
    if not all(inside_eye(gx + dx, gy + dy)
               for dx, dy in ((outline, 0), (-outline, 0), (0, outline), (0, -outline))):
        return BLACK
    if any(x <= gx < x + w and y <= gy < y + h for x, y, w, h in GLINT):
        return WHITE
    r = math.hypot(gx - EYE_CX, gy - EYE_CY)
    if r <= PUPIL:
        return BLACK
    if r <= IRIS:
        return AQUA
    if r <= IRIS_RIM:
        return TEAL
    return WHITE


def eye(size):
    """The icon at size x size as rows of RGBA tuples. Up to the classic 32
    pixels each pixel takes the colour at its centre, so edges stay crisp (at 32
    the classic icon itself); larger sizes average 4 x 4 samples a pixel. The
    outline is one grid unit wide, and never thinner than a pixel."""
    scale = ICON / size
    outline = max(1.0, scale)
    samples = 1 if size <= ICON else 4
    img = []
    for y in range(size):
        row = []
        for x in range(size):
            rgb, opaque = [0, 0, 0], 0
            for sy in range(samples):
                for sx in range(samples):
                    c = eye_colour((x + (sx + 0.5) / samples) * scale,
                                   (y + (sy + 0.5) / samples) * scale, outline)
                    if c is not TRANSPARENT:
                        opaque += 1
                        rgb = [a + b for a, b in zip(rgb, PALETTE[c])]
            if opaque == 0:
                row.append((0, 0, 0, 0))
            else:
                n = samples * samples
                row.append(tuple((v + opaque // 2) // opaque for v in rgb) +
                           ((255 * opaque + n // 2) // n,))
        img.append(row)
    return img


def classic_eye():
    """The 32 x 32 icon in palette indices, for the .ico."""
    return [[eye_colour(x + 0.5, y + 0.5, 1.0) for x in range(ICON)] for y in range(ICON)]


def write_ico(path, img):
    xor = bytearray()
    mask = bytearray()
    for y in reversed(range(ICON)):  # bottom-up
        row = [c if c is not TRANSPARENT else BLACK for c in img[y]]
        xor += bytearray((row[i] << 4) | row[i + 1] for i in range(0, ICON, 2))
        bits = 0
        for x in range(ICON):
            bits = bits << 1 | (1 if img[y][x] is TRANSPARENT else 0)
        mask += struct.pack(">I", bits)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, ICON, ICON * 2, 1, 4, 0, len(xor) + len(mask),
                       0, 0, 16, 0)
    image = info + palette + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", ICON, ICON, 16, 0, 1, 4, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(directory + entry + image)


def write_png(path, img):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
    raw = bytearray()
    for row in img:
        raw.append(0)  # no filter
        for pixel in row:
            raw += bytes(pixel)
    header = struct.pack(">IIBBBBB", len(img[0]), len(img), 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def hex_colour(index):
    return "#%02x%02x%02x" % PALETTE[index]


def eye_path(inset):
    """The eye between its lids, each a quadratic Bezier curve (a parabola, as
    inside_eye has it), brought in by inset grid units at the corners, the top
    and the bottom."""
    half, upper, lower = EYE_HALF_WIDTH - inset, UPPER_LID - inset, LOWER_LID - inset
    return "M %g %g Q %g %g %g %g Q %g %g %g %g Z" % (
        EYE_CX - half, EYE_CY, EYE_CX, EYE_CY - 2 * upper, EYE_CX + half, EYE_CY,
        EYE_CX, EYE_CY + 2 * lower, EYE_CX - half, EYE_CY)


def write_svg(path):
    """The same eye as vector shapes: the outline is the black eye with a white
    one a grid unit smaller on it; the iris fits inside that, so nothing needs
    clipping (which some renderers ignore)."""
    glint = " ".join("M %g %g h %g v %g h %g Z" % (x, y, w, h, -w) for x, y, w, h in GLINT)
    shape = '  <path d="%s" fill="%s"/>\n'
    disc = '  <circle cx="%g" cy="%g" r="%g" fill="%s"/>\n'
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
                'viewBox="0 0 %d %d">\n' % (ICON, ICON, ICON, ICON))
        f.write(shape % (eye_path(0), hex_colour(BLACK)))
        f.write(shape % (eye_path(1), hex_colour(WHITE)))
        f.write(disc % (EYE_CX, EYE_CY, IRIS_RIM, hex_colour(TEAL)))
        f.write(disc % (EYE_CX, EYE_CY, IRIS, hex_colour(AQUA)))
        f.write(disc % (EYE_CX, EYE_CY, PUPIL, hex_colour(BLACK)))
        f.write(shape % (glint, hex_colour(WHITE)))
        f.write('</svg>\n')


def write_all(folder):
    write_glyph(os.path.join(folder, "tick.bmp"), tick())
    write_glyph(os.path.join(folder, "ok.bmp"), ok_check())
    write_glyph(os.path.join(folder, "cancel.bmp"), cancel_cross())
    write_glyph(os.path.join(folder, "close.bmp"), doorway())
    write_ico(os.path.join(folder, "mainicon.ico"), classic_eye())
    os.makedirs(os.path.join(folder, "icons"), exist_ok=True)
    for size in ICON_SIZES:
        write_png(os.path.join(folder, "icons", "duomira-%d.png" % size), eye(size))
    write_svg(os.path.join(folder, "icons", "duomira.svg"))


def check(here):
    """Draws everything into a temporary folder and compares it with the
    committed files: 0 when each is the same, byte for byte."""
    with tempfile.TemporaryDirectory() as fresh:
        write_all(fresh)
        stale = []
        for folder, _, names in os.walk(fresh):
            for name in names:
                relative = os.path.relpath(os.path.join(folder, name), fresh)
                committed = os.path.join(here, relative)
                if not os.path.exists(committed) or not filecmp.cmp(
                        os.path.join(folder, name), committed, shallow=False):
                    stale.append(relative)
    for relative in sorted(stale):
        print("differs from what make_art.py draws: resources/" + relative)
    return 1 if stale else 0


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    if sys.argv[1:] == ["--check"]:
        sys.exit(check(here))
    write_all(here)


if __name__ == "__main__":
    main()
