#!/usr/bin/env python3
"""Checks the generated program icon and its PNG renditions.

usage: icon_check.py ICO PNG16 PNG32 48=PNG48 64=PNG64 128=PNG128 256=PNG256

The larger PNGs must be whole-factor enlargements of the 32 px image (48 px: of the 16 px image), pixel
for pixel: a blurred or smoothed enlargement, or one of the wrong size or source, fails.

Exits 0 when all is right; otherwise prints what is wrong and exits 1.
"""

import struct
import sys
import zlib

EXPECTED = [(32, 32, 1), (32, 32, 4), (16, 16, 4)]
BLACK, WHITE, CYAN = (0, 0, 0), (255, 255, 255), (0, 255, 255)
GREYS = {(0x80, 0x80, 0x80), (0xC0, 0xC0, 0xC0)}
ENLARGED = (48, 64, 128, 256)


class Bad(Exception):
    pass


def need(condition, message):
    if not condition:
        raise Bad(message)


def unpack(fmt, data, offset, what):
    need(offset >= 0 and offset + struct.calcsize(fmt) <= len(data), f'{what}: file ends early')
    return struct.unpack_from(fmt, data, offset)


def unpack_bits(data, offset, width, height, bpp):
    """Rows top-down of pixel values from a bottom-up, 32-bit aligned bitmap."""
    stride = (width * bpp + 31) // 32 * 4
    rows = []
    for y in range(height):
        line = data[offset + y * stride: offset + (y + 1) * stride]
        row = []
        for x in range(width):
            bit = x * bpp
            row.append((line[bit // 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1))
        rows.append(row)
    rows.reverse()
    return rows, stride * height


def parse_ico(data):
    """Returns a list of images: dict with w, h, bpp and pixels (RGB, or None where masked)."""
    reserved, kind, count = unpack('<HHH', data, 0, 'ICONDIR')
    need(reserved == 0 and kind == 1, f'not an icon (reserved={reserved}, type={kind})')
    need(count == len(EXPECTED), f'{count} images in the icon, expected {len(EXPECTED)}')
    images = []
    spans = []
    for i in range(count):
        what = f'image {i + 1}'
        w, h, colours, res, planes, bpp, size, offset = unpack(
            '<BBBBHHII', data, 6 + 16 * i, f'{what} directory entry')
        w, h = w or 256, h or 256
        need((w, h, bpp) == EXPECTED[i],
             f'{what}: directory says {w}x{h} at {bpp} bpp, expected {EXPECTED[i]}')
        need(res == 0 and planes in (0, 1), f'{what}: bad reserved/planes in directory entry')
        need(colours == (1 << bpp) % 256, f'{what}: colour count {colours} for {bpp} bpp')
        need(offset >= 6 + 16 * count and offset + size <= len(data),
             f'{what}: data at {offset}+{size} lies outside the file ({len(data)} bytes)')
        spans.append((offset, offset + size))

        (hsize, bw, bh, bplanes, bbpp, compression, image_size,
         _, _, used, _) = unpack('<IiiHHIIiiII', data, offset, f'{what} header')
        need(hsize == 40, f'{what}: header size {hsize}, expected 40 (BITMAPINFOHEADER)')
        need(bw == w and bh == 2 * h, f'{what}: DIB is {bw}x{bh}, expected {w}x{2 * h}')
        need(bplanes == 1 and bbpp == bpp, f'{what}: DIB planes {bplanes}, bpp {bbpp}')
        need(compression == 0, f'{what}: compressed DIB ({compression})')
        palette_size = used or (1 << bpp)
        need(palette_size == 1 << bpp, f'{what}: palette of {palette_size}, expected {1 << bpp}')

        at = offset + hsize
        palette = []
        for _ in range(palette_size):
            b, g, r, _ = unpack('<BBBB', data, at, f'{what} palette')
            palette.append((r, g, b))
            at += 4
        xor_size = (w * bpp + 31) // 32 * 4 * h
        and_size = (w + 31) // 32 * 4 * h
        need(size == hsize + 4 * palette_size + xor_size + and_size,
             f'{what}: {size} bytes, expected {hsize + 4 * palette_size + xor_size + and_size}')
        need(image_size in (0, xor_size + and_size),
             f'{what}: biSizeImage {image_size}, expected {xor_size + and_size}')
        xor, _ = unpack_bits(data, at, w, h, bpp)
        mask, _ = unpack_bits(data, at + xor_size, w, h, 1)

        pixels = []
        for y in range(h):
            row = []
            for x in range(w):
                if mask[y][x]:
                    # Anything but index 0 under the mask would invert the screen there.
                    need(xor[y][x] == 0, f'{what}: pixel ({x},{y}) is transparent but not black')
                    row.append(None)
                else:
                    row.append(palette[xor[y][x]])
            pixels.append(row)
        images.append({'w': w, 'h': h, 'bpp': bpp, 'pixels': pixels, 'name': what})

    spans.sort()
    for (_, end), (start, _) in zip(spans, spans[1:]):
        need(end <= start, 'image data overlap')
    need(spans[-1][1] == len(data), f'{len(data) - spans[-1][1]} stray bytes after the images')
    return images


def parse_png(data, name):
    """Returns (width, height, rows of RGBA tuples)."""
    need(data[:8] == b'\x89PNG\r\n\x1a\n', f'{name}: not a PNG (bad signature)')
    at = 8
    chunks = []
    while at < len(data):
        length, kind = unpack('>I4s', data, at, f'{name} chunk')
        body = data[at + 8: at + 8 + length]
        need(len(body) == length, f'{name}: chunk {kind!r} cut short')
        (crc,) = unpack('>I', data, at + 8 + length, f'{name} chunk CRC')
        need(crc == zlib.crc32(kind + body) & 0xFFFFFFFF, f'{name}: bad CRC on {kind!r}')
        chunks.append((kind, body))
        at += 12 + length
        if kind == b'IEND':
            break
    need(chunks and chunks[0][0] == b'IHDR', f'{name}: first chunk is not IHDR')
    need(chunks[-1][0] == b'IEND', f'{name}: no IEND')
    w, h, depth, colour, comp, filt, interlace = struct.unpack('>IIBBBBB', chunks[0][1])
    need((depth, colour, comp, filt, interlace) == (8, 6, 0, 0, 0),
         f'{name}: expected 8-bit RGBA without interlace, got depth {depth} colour type {colour}'
         f' interlace {interlace}')
    try:
        raw = zlib.decompress(b''.join(body for kind, body in chunks if kind == b'IDAT'))
    except zlib.error as e:
        raise Bad(f'{name}: IDAT does not inflate: {e}')
    stride = w * 4
    need(len(raw) == h * (stride + 1), f'{name}: {len(raw)} bytes of image data for {w}x{h}')

    rows = []
    previous = bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1: (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = previous[i]
            c = previous[i - 4] if i >= 4 else 0
            if ftype == 0:
                pred = 0
            elif ftype == 1:
                pred = a
            elif ftype == 2:
                pred = b
            elif ftype == 3:
                pred = (a + b) // 2
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else b if pb <= pc else c
            else:
                raise Bad(f'{name}: row {y} has unknown filter {ftype}')
            line[i] = (line[i] + pred) & 0xFF
        rows.append([tuple(line[x * 4: x * 4 + 4]) for x in range(w)])
        previous = line
    return w, h, rows


def check_colour_image(image):
    name, size, pixels = image['name'], image['w'], image['pixels']
    for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1)):
        need(pixels[y][x] is None, f'{name}: corner ({x},{y}) is not transparent')
    seen = {p for row in pixels for p in row if p is not None}
    for colour, label in ((WHITE, 'white'), (BLACK, 'black'), (CYAN, 'cyan')):
        need(colour in seen, f'{name}: no {label} pixel')
    need(seen & GREYS, f'{name}: no grey pixel')


def check_png_matches(image, png_path):
    with open(png_path, 'rb') as f:
        w, h, rows = parse_png(f.read(), png_path)
    need((w, h) == (image['w'], image['h']),
         f'{png_path}: IHDR says {w}x{h}, expected {image["w"]}x{image["h"]}')
    for y in range(h):
        for x in range(w):
            ico_pixel = image['pixels'][y][x]
            r, g, b, a = rows[y][x]
            if ico_pixel is None:
                need(a == 0, f'{png_path}: pixel ({x},{y}) should be transparent, alpha is {a}')
            else:
                need(a == 255 and (r, g, b) == ico_pixel,
                     f'{png_path}: pixel ({x},{y}) is {(r, g, b, a)}, the icon has {ico_pixel}')


def check_png_enlarges(image, size, png_path):
    """Every pixel of the PNG is the source pixel under it, with the source scaled by a whole factor."""
    factor = size // image['w']
    with open(png_path, 'rb') as f:
        w, h, rows = parse_png(f.read(), png_path)
    need((w, h) == (size, size), f'{png_path}: IHDR says {w}x{h}, expected {size}x{size}')
    for y in range(h):
        for x in range(w):
            source = image['pixels'][y // factor][x // factor]
            r, g, b, a = rows[y][x]
            expected = (0, 0, 0, 0) if source is None else source + (255,)
            good = a == 0 if source is None else (r, g, b, a) == expected
            need(good, f'{png_path}: pixel ({x},{y}) is {(r, g, b, a)}, the {image["w"]} px image'
                       f' enlarged {factor} times has {expected} there')


def main(argv):
    usage = 'usage: icon_check.py ICO PNG16 PNG32 ' + ' '.join(f'{s}=PNG{s}' for s in ENLARGED)
    if len(argv) != 3 + len(ENLARGED):
        print(usage, file=sys.stderr)
        return 2
    ico_path, png16, png32 = argv[:3]
    enlarged = dict(arg.partition('=')[::2] for arg in argv[3:])
    if sorted(enlarged) != sorted(str(s) for s in ENLARGED):
        print(usage, file=sys.stderr)
        return 2
    try:
        with open(ico_path, 'rb') as f:
            images = parse_ico(f.read())
        mono = images[0]
        seen = {p for row in mono['pixels'] for p in row if p is not None}
        need(seen == {BLACK, WHITE}, f'{mono["name"]}: should show both black and white')
        need(mono['pixels'][0][0] is None, f'{mono["name"]}: corner (0,0) is not transparent')
        for image in images[1:]:
            check_colour_image(image)
        check_png_matches(images[2], png16)
        check_png_matches(images[1], png32)
        for size in ENLARGED:
            source = images[1] if size % 32 == 0 else images[2]
            check_png_enlarges(source, size, enlarged[str(size)])
    except (Bad, OSError) as e:
        print(f'icon_check: FAIL: {e}', file=sys.stderr)
        return 1
    print('icon_check: ok')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
