#!/usr/bin/env python3
"""Puts a page's WebAssembly module in it as a string of its bytes, one character a byte, in place of
emscripten's base64: gzip packs that string almost as small as the module itself, where base64 costs a
quarter more. embed_module.py PAGE. A page whose shell has no place for the string is left as it is.

The string is a JavaScript literal in double quotes: a byte is the character of its value, except those
that a script in an HTML page cannot hold as they are (NUL, which the parser replaces, CR and LF, the
quote and the backslash) and "<", which could end the script; those are escapes."""
import base64
import re
import sys

PLACE = 'slfModuleText = ""'


def literal(module):
    out = []
    for i, byte in enumerate(module):
        if byte == 0:
            # "\0" before a digit would read as an octal escape.
            follows_digit = i + 1 < len(module) and 0x30 <= module[i + 1] <= 0x39
            out.append('\\x00' if follows_digit else '\\0')
        elif byte in (0x22, 0x5C):
            out.append('\\' + chr(byte))
        elif byte == 0x0A:
            out.append('\\n')
        elif byte == 0x0D:
            out.append('\\r')
        elif byte == 0x3C:
            out.append('\\x3c')
        else:
            out.append(chr(byte))
    return '"' + ''.join(out) + '"'


def main(page):
    with open(page, encoding='utf-8') as f:
        html = f.read()
    if PLACE not in html:
        return 0
    found = re.search(r'"data:application/octet-stream;base64,([A-Za-z0-9+/=]+)"', html)
    if not found:
        raise SystemExit(f'embed_module.py: no module in {page}')
    module = base64.b64decode(found.group(1))
    # The prefix stays, so that emscripten's own code still takes the module for one inside the page.
    html = html[:found.start()] + '"data:application/octet-stream;base64,"' + html[found.end():]
    html = html.replace(PLACE, 'slfModuleText = ' + literal(module), 1)
    with open(page, 'w', encoding='utf-8') as f:
        f.write(html)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1]))
