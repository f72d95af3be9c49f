#!/usr/bin/env python3
"""What a program's bytes are made of, from the link map that GNU ld writes beside it.

Usage: sizes.py PROGRAM MAP [--strip STRIP] [--limit KIB] [--members N]

Prints the stripped size of PROGRAM, the size of each section that is loaded (debug sections are not),
and the bytes each library and each library member brings in, largest first. With --limit it exits 1
when the stripped program is larger than KIB kibibytes. It reads the map only, and runs nothing of the
program; --strip names the strip that fits the program (i686-w64-mingw32-strip for the Windows ones).
"""

import argparse
import collections
import os
import re
import shutil
import subprocess
import sys
import tempfile

# An input section's line: its name, or nothing when the name stood alone on the line before, then
# its address, its size and the object it came from.
INPUT = re.compile(r'^ (\S+)?\s+0x([0-9a-fA-F]+)\s+0x([0-9a-fA-F]+)\s+(\S.*)$')
OUTPUT = re.compile(r'^(\.?[A-Za-z_][\w.$]*)\s+0x([0-9a-fA-F]+)\s+0x([0-9a-fA-F]+)')
NAME_ALONE = re.compile(r'^ ?(\.\S+)$')
# Debug and bookkeeping sections take no memory and are gone after strip.
# Tables the linker makes itself, which its map puts under the first object of the link.
LINKER_MADE = re.compile(r'^\.(rela?\.|dynsym|dynstr|dynamic|got|plt|hash|gnu\.hash|gnu\.version|interp|eh_frame_hdr)')
UNLOADED = re.compile(r'^\.(debug|comment|stab|gnu_debuglink|note\.gnu\.gold|gnu\.warning)')


def Origin(path):
    """('libstdc++.a', 'locale_init.o') for an archive's member, ('(objects)', 'main.cpp.o') else."""
    path = path.strip()
    member = re.match(r'^(.*)\((.*)\)$', path)
    if member:
        return os.path.basename(member.group(1)), member.group(2)
    return '(objects)', os.path.basename(path)


def ReadMap(map_path):
    sections = collections.Counter()
    libraries = collections.Counter()
    members = collections.Counter()
    with open(map_path, encoding='utf-8', errors='replace') as f:
        lines = f.readlines()
    # The memory map begins after its heading, which the linker writes in the build's language ("Linker
    # script and memory map", "链结器命令稿和内存映射"): at the heading when it is English, else at the first
    # output section, the first line of that shape.
    start = next((i + 1 for i, line in enumerate(lines) if line.startswith('Linker script and memory map')),
                 next((i for i, line in enumerate(lines) if OUTPUT.match(line)), len(lines)))
    section = None
    pending = None
    sized = True  # whether the output section's own size has been read
    for line in lines[start:]:
        line = line.rstrip('\n')
        output = OUTPUT.match(line)
        if output:
            section, sized = output.group(1), True
            sections[section] += int(output.group(3), 16)
            continue
        if re.match(r'^\.?[A-Za-z_][\w.$]*$', line):
            # An output section whose name is too long for its line: its size is on the next.
            section, sized, pending = line, False, None
            continue
        if not sized:
            size = re.match(r'^\s+0x[0-9a-fA-F]+\s+0x([0-9a-fA-F]+)', line)
            if size:
                sections[section] += int(size.group(1), 16)
            sized = True
            continue
        if line.startswith(' *') or line.startswith(' *fill*'):
            continue
        alone = NAME_ALONE.match(line)
        if alone:
            pending = alone.group(1)
            continue
        found = INPUT.match(line)
        if not found or section is None or UNLOADED.match(section):
            pending = None
            continue
        if found.group(1) is None and pending is None:
            continue  # a symbol's line under its section, not a section
        pending = None
        size = int(found.group(3), 16)
        where = found.group(4)
        if size == 0 or where.startswith('load address'):
            continue
        name = found.group(1) or ''
        library, member = ('(the linker)', name) if LINKER_MADE.match(name) else Origin(where)
        libraries[library] += size
        members[f'{library}({member})'] += size
    loaded = {name: size for name, size in sections.items() if size and not UNLOADED.match(name)}
    return loaded, libraries, members


def StrippedSize(program, strip):
    with tempfile.TemporaryDirectory() as folder:
        copy = os.path.join(folder, os.path.basename(program))
        shutil.copyfile(program, copy)
        subprocess.run([strip, copy], check=True)
        return os.path.getsize(copy)


def KiB(size):
    return f'{size / 1024:,.1f} KiB'


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('program')
    parser.add_argument('map')
    parser.add_argument('--strip', default='strip')
    parser.add_argument('--limit', type=float, help='KiB the stripped program may take at most')
    parser.add_argument('--members', type=int, default=12, help='how many library members to list')
    args = parser.parse_args()

    stripped = StrippedSize(args.program, args.strip)
    sections, libraries, members = ReadMap(args.map)
    name = os.path.basename(args.program)
    print(f'## {name}: {KiB(stripped)} stripped' +
          (f' (at most {args.limit:g} KiB)' if args.limit else ''))
    print()
    print('| section | size |')
    print('|---|---|')
    for section, size in sorted(sections.items(), key=lambda item: -item[1]):
        print(f'| `{section}` | {KiB(size)} |')
    print()
    print('| library | size |')
    print('|---|---|')
    for library, size in libraries.most_common():
        print(f'| `{library}` | {KiB(size)} |')
    print()
    print(f'| the {args.members} largest members | size |')
    print('|---|---|')
    for member, size in members.most_common(args.members):
        print(f'| `{member}` | {KiB(size)} |')
    print()
    if args.limit and stripped > args.limit * 1024:
        print(f'sizes: {name} is {KiB(stripped)} stripped, above {args.limit:g} KiB', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
