#!/usr/bin/env python3
"""Runs a command while watching folders, and fails if any of the named files in them was ever deleted or
renamed away, that is, if there was a moment without it: watch_names.py FOLDER/NAME... -- COMMAND...

Replacing a file by a rename over it shows as the other file's move, never as one of the named file."""
import ctypes
import os
import struct
import subprocess
import sys

IN_DELETE, IN_MOVED_FROM, IN_NONBLOCK = 0x200, 0x40, 0o4000
split = sys.argv.index("--")
paths, command = sys.argv[1:split], sys.argv[split + 1 :]
libc = ctypes.CDLL(None, use_errno=True)
fd = libc.inotify_init1(IN_NONBLOCK)
if fd < 0:
    sys.exit("watch_names: no inotify")
watches = {}
for path in paths:
    folder, name = os.path.split(path)
    wd = libc.inotify_add_watch(fd, folder.encode(), IN_DELETE | IN_MOVED_FROM)
    if wd < 0:
        sys.exit("watch_names: cannot watch " + folder)
    watches.setdefault(wd, set()).add(name)
status = subprocess.call(command)
gone = []
while True:
    try:
        data = os.read(fd, 65536)
    except BlockingIOError:
        break
    at = 0
    while at < len(data):
        wd, mask, _, size = struct.unpack_from("iIII", data, at)
        name = data[at + 16 : at + 16 + size].rstrip(b"\0").decode()
        at += 16 + size
        if name in watches.get(wd, ()):
            gone.append(name + (" deleted" if mask & IN_DELETE else " renamed away"))
if gone:
    sys.exit("watch_names: " + ", ".join(gone))
sys.exit(status)
