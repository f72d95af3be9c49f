#!/usr/bin/env python3
"""Fails when a shipped program carries code that only tests, probes or benchmarks use.

Usage: test_only_symbols.py NM --programs P... --product A... --tests T... [--offered F...] [--minimum N]

PROGRAMS are the programs linked with unused sections dropped (the build's *_kept copies), so that what
is in them is what the programs use. PRODUCT are the archives the programs are made of; TESTS the archives
and objects of the tests, probes and benchmarks. Two rules, each symbol named when it breaks one:
  - a function or object defined in the product and referenced from a test object is used by a program,
    or it exists only for tests (an accessor, a counter, a hook);
  - nothing that a test object defines on its own (not an inline copy) is in a program.
OFFERED names the functions (demangled, up to the parenthesis) of the window layer's own interface that
every window is offered, a test's own windows included, though the programs happen not to call them.
MINIMUM is how many symbols the programs and the product must have at least (100), lest it pass for nothing.
"""

import subprocess
import sys

# nm's letters for symbols a file defines; lower case is local to it.
DEFINED = set('TDBRVWGSiu')
STRONG = set('TDBRGS')
ENTRY_POINTS = {'main', 'wmain', 'WinMain@16', 'wWinMain@16', 'WinMain', 'wWinMain'}


def Symbols(nm, paths, undefined=False):
    """{mangled name: letter} of the global symbols the files define, or the set they reference."""
    defined, referenced = {}, set()
    for path in paths:
        out = subprocess.run([nm, '-P', path], check=True, capture_output=True, text=True).stdout
        for line in out.splitlines():
            fields = line.split()
            if len(fields) < 2 or fields[0].endswith(':') or fields[0].endswith(']:'):
                continue
            name, letter = fields[0], fields[1]
            if letter == 'U':
                referenced.add(name)
            elif letter in DEFINED:
                defined.setdefault(name, letter)
    return referenced if undefined else defined


def Demangled(nm, names):
    filt = nm[:-2] + 'c++filt' if nm.endswith('nm') else 'c++filt'
    try:
        out = subprocess.run([filt], input='\n'.join(names), check=True, capture_output=True, text=True).stdout
        return out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return list(names)


def main(argv):
    nm = argv[1]
    groups = {'--programs': [], '--product': [], '--tests': [], '--offered': [], '--minimum': ['100']}
    current = None
    for arg in argv[2:]:
        if arg in groups:
            current = groups[arg]
        elif current is not None:
            current.append(arg)
    if not all(groups[name] for name in ('--programs', '--product', '--tests')):
        print(__doc__, file=sys.stderr)
        return 2

    kept = Symbols(nm, groups['--programs'])
    product = Symbols(nm, groups['--product'])
    tests_use = Symbols(nm, groups['--tests'], undefined=True)
    tests_define = Symbols(nm, groups['--tests'])
    # Without the product's own symbols the rules below would pass for nothing.
    minimum = int(groups['--minimum'][-1])
    if len(kept) < minimum or len(product) < minimum:
        print(f'test_only_symbols: too few symbols to look through ({len(kept)} kept, {len(product)} in the '
              'product)', file=sys.stderr)
        return 2

    only_tests = sorted(name for name in tests_use
                        if name in product and product[name] in STRONG and name not in kept)
    only_tests = [name for name in Demangled(nm, only_tests)
                  if name.split('(')[0] not in groups['--offered']]
    # Every program has its own entry point.
    carried = sorted(name for name, letter in tests_define.items()
                     if letter in STRONG and name not in product and name in kept
                     and name.lstrip('_') not in ENTRY_POINTS)
    carried = Demangled(nm, carried)
    for name in only_tests:
        print(f'used only by tests: {name}')
    for name in carried:
        print(f'test code in a program: {name}')
    if only_tests or carried:
        print(f'test_only_symbols: {len(only_tests)} product symbols only tests use, {len(carried)} symbols of '
              'test code in a program', file=sys.stderr)
        return 1
    print(f'test_only_symbols: {len(product)} product symbols, none only for tests; no test code in a program')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
