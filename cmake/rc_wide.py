"""Prints its argument as the body of a wide string of a resource script, every UTF-16 unit as a
\\xNNNN escape: the script stays ASCII, and no digit after an escape can be read as part of it."""
import sys

text = sys.argv[1].encode("utf-16-le")
units = [int.from_bytes(text[i : i + 2], "little") for i in range(0, len(text), 2)]
print("".join("\\x%04X" % unit for unit in units), end="")
