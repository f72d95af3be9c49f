#!/usr/bin/env python3
"""Builds the program's icon (.ico) and its PNG renditions from the pixel art in app/icon.

usage: make_icon.py --ico OUT.ico --png SIZE=OUT.png [--png SIZE=OUT.png ...] SOURCE_DIR

A PNG larger than the art is the 32 px art (or, where 32 does not divide the size, the 16 px art) with
every pixel made a whole square of pixels: pixel art keeps its hard edges at every size a desktop asks for.

Standard library only, and no timestamps anywhere, so a rebuild gives the same bytes.
"""

import argparse
import os
import struct
import sys
import zlib

# Windows' 16-colour palette, in the order 4-bit DIBs index it.
PALETTE16 = [
    (0x00, 0x00, 0x00),  # 0 black
    (0x80, 0x00, 0x00),  # 1 dark red
    (0x00, 0x80, 0x00),  # 2 dark green
    (0x80, 0x80, 0x00),  # 3 dark yellow
    (0x00, 0x00, 0x80),  # 4 dark blue
    (0x80, 0x00, 0x80),  # 5 dark magenta
    (0x00, 0x80, 0x80),  # 6 dark cyan
    (0xC0, 0xC0, 0xC0),  # 7 light grey
    (0x80, 0x80, 0x80),  # 8 dark grey
    (0xFF, 0x00, 0x00),  # 9 red
    (0x00, 0xFF, 0x00),  # 10 green
    (0xFF, 0xFF, 0x00),  # 11 yellow
    (0x00, 0x00, 0xFF),  # 12 blue
    (0xFF, 0x00, 0xFF),  # 13 magenta
    (0x00, 0xFF, 0xFF),  # 14 cyan
    (0xFF, 0xFF, 0xFF),  # 15 white
]
PALETTE2 = [(0x00, 0x00, 0x00), (0xFF, 0xFF, 0xFF)]

# Art letter -> palette index; '.' is transparent (AND mask set).
LETTERS16 = {
    'K': 0, 'r': 1, 'n': 2, 'y': 3, 'b': 4, 'm': 5, 'c': 6, 'g': 7,
    'G': 8, 'R': 9, 'N': 10, 'Y': 11, 'B': 12, 'M': 13, 'C': 14, 'W': 15,
}
LETTERS2 = {'K': 0, 'W': 1}
TRANSPARENT = '.'

# (art file, size, bits per pixel), in the order the images go into the .ico.
IMAGES = [
    ('icon32_mono.txt', 32, 1),
    ('icon32.txt', 32, 4),
    ('icon16.txt', 16, 4),
]


class ArtError(Exception):
    pass


def read_art(path, size, letters):
    """Returns rows of palette indices, None where transparent."""
    try:
        with open(path, encoding='utf-8') as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise ArtError(f'{path}: {e.strerror}')
    rows = []
    for number, line in enumerate(lines, 1):
        line = line.rstrip()
        if not line or line.startswith('#'):
            continue
        if len(line) != size:
            raise ArtError(f'{path}:{number}: row is {len(line)} pixels wide, expected {size}')
        row = []
        for column, ch in enumerate(line, 1):
            if ch == TRANSPARENT:
                row.append(None)
            elif ch in letters:
                row.append(letters[ch])
            else:
                raise ArtError(f'{path}:{number}:{column}: {ch!r} is not a colour of this image')
        rows.append(row)
    if len(rows) != size:
        raise ArtError(f'{path}: {len(rows)} rows, expected {size}')
    return rows


def pack_rows(rows, bpp, value):
    """Packs pixel rows bottom-up, MSB first, each row padded to 32 bits."""
    out = bytearray()
    per_byte = 8 // bpp
    for row in reversed(rows):
        line = bytearray()
        for start in range(0, len(row), per_byte):
            byte = 0
            for i, pixel in enumerate(row[start:start + per_byte]):
                byte |= value(pixel) << (8 - bpp * (i + 1))
            line.append(byte)
        line.extend(b'\0' * (-len(line) % 4))
        out += line
    return bytes(out)


def dib(rows, bpp, palette):
    size = len(rows)
    # Transparent pixels must be black in the XOR image, or Windows inverts the screen under them.
    xor = pack_rows(rows, bpp, lambda p: 0 if p is None else p)
    mask = pack_rows(rows, 1, lambda p: 1 if p is None else 0)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, bpp, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    colours = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette)
    return header + colours + xor + mask


def ico(images):
    """images: list of (size, bpp, palette, dib bytes)."""
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, bpp, palette, data in images:
        out += struct.pack('<BBBBHHII', size % 256, size % 256, len(palette) % 256, 0,
                           1, bpp, len(data), offset)
        offset += len(data)
    return out + b''.join(data for _, _, _, data in images)


def png(rows, palette):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data
                + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))

    size = len(rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)  # no filter
        for p in row:
            raw += bytes((0, 0, 0, 0)) if p is None else bytes(palette[p] + (255,))
    ihdr = struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', ihdr)
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def pixels_header(images):
    """A C++ header of the drawn sizes as 0xAARRGGBB words, row by row, for a window icon made without
    decoding a file. images: list of (size, rows)."""
    out = ['// Generated by tools/make_icon.py from app/icon: the program icon as 0xAARRGGBB pixels.',
           '#pragma once', '', '#include <cstdint>', '']
    for size, rows in images:
        words = ['0x00000000' if p is None else '0xFF%02X%02X%02X' % PALETTE16[p]
                 for row in rows for p in row]
        out.append(f'inline constexpr std::uint32_t kProgramIcon{size}[{size * size}] = {{')
        for at in range(0, len(words), 8):
            out.append('    ' + ', '.join(words[at:at + 8]) + ',')
        out.append('};')
    return ('\n'.join(out) + '\n').encode()


def enlarged(rows, factor):
    """Each pixel becomes a factor × factor square; no pixel is blended with its neighbours."""
    return [[p for p in row for _ in range(factor)] for row in rows for _ in range(factor)]


def png_size(text):
    size, sep, path = text.partition('=')
    if not sep or not path or not size.isdigit() or int(size) == 0 or int(size) % 16:
        raise argparse.ArgumentTypeError(f'{text!r} is not SIZE=PATH with SIZE a multiple of 16')
    return int(size), path


def write(path, data):
    parent = os.path.dirname(path)
    if parent:
        os.makedirs(parent, exist_ok=True)
    # Write beside and rename, so an interrupted build never leaves half an icon behind.
    temporary = path + '.part'
    with open(temporary, 'wb') as f:
        f.write(data)
    os.replace(temporary, path)


def main(argv):
    parser = argparse.ArgumentParser(description='Builds the program icon from its pixel art.')
    parser.add_argument('--ico', required=True)
    parser.add_argument('--png', type=png_size, action='append', default=[], metavar='SIZE=PATH')
    parser.add_argument('--pixels', metavar='PATH', help='a C++ header of the 16 and 32 pixel images')
    parser.add_argument('source_dir')
    args = parser.parse_args(argv)

    images = []
    art = {}
    try:
        for name, size, bpp in IMAGES:
            palette = PALETTE2 if bpp == 1 else PALETTE16
            rows = read_art(os.path.join(args.source_dir, name), size,
                            LETTERS2 if bpp == 1 else LETTERS16)
            images.append((size, bpp, palette, dib(rows, bpp, palette)))
            if bpp == 4:
                art[size] = rows
    except ArtError as e:
        print(f'make_icon.py: {e}', file=sys.stderr)
        return 1

    write(args.ico, ico(images))
    for size, path in args.png:
        source = 32 if size % 32 == 0 else 16
        write(path, png(enlarged(art[source], size // source), PALETTE16))
    if args.pixels:
        write(args.pixels, pixels_header([(16, art[16]), (32, art[32])]))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
