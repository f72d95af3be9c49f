#!/usr/bin/env python3
"""Fails when a shipped program carries code that only tests, probes or benchmarks use.

Usage: test_only_symbols.py NM OBJDUMP --programs P... --entries O... --product A... --libraries L...
                            --tests T... [--offered F...] [--minimum N] [--object-format F]

PROGRAMS are the shipped programs; ENTRIES the objects of their own mains; PRODUCT the archives of the
windows and the program's own code they are made of, LIBRARIES those of the pure libraries under them
(the fee core), whose functions are their interface and tested as such, each where the optimiser may
have inlined it into every caller; TESTS the archives and objects of the tests, probes and benchmarks. Every function and object is
in a section of its own (-ffunction-sections -fdata-sections), so what the programs use is what their
entry points and static initialisers reach through the relocations of those sections, as a linker that
drops unused sections finds it (GNU ld cannot for a Windows program). Two rules, each symbol named when it
breaks one:
  - a function or object defined in the PRODUCT and referenced from a test object is reached from a
    program, or it exists only for tests (an accessor, a counter, a hook);
  - nothing that a test object defines on its own (not an inline copy) is in a program.
OFFERED names the functions (demangled, up to the parenthesis) of the window layer's own interface that
every window is offered, a test's own windows included, though the programs happen not to call them.
MINIMUM is how many symbols the programs and the product must have at least (100), lest it pass for nothing.
OBJECT-FORMAT is the objects' BFD format (pe-i386), for nm to read their own symbols and sections where
some carry code for optimisation across files as well, whose symbols nm would otherwise take from that.
"""

import collections
import re
import subprocess
import sys

STRONG = set('TDBRGS')
ENTRY_POINTS = {'main', 'wmain', 'WinMain@16', 'wWinMain@16', 'WinMain', 'wWinMain'}
# The C++ runtime's own, which every object may carry a copy of.
RUNTIME = ('std::', '__gnu_cxx::', '__cxxabiv1::', 'operator new', 'operator delete')
# Sections the start-up runs, whatever references them: static initialisers and thread-local set-up.
ROOT_SECTION = re.compile(r'^\.(init_array|preinit_array|ctors|CRT\$X|tls)')
# A part of a function the optimiser split off or specialised: the function is used where it is.
CLONE = re.compile(r'\.(part|constprop|isra|cold|lto_priv)(\.\d+)*$')
# Sections that name every function without calling any: unwinding and debug tables.
NO_EDGES = re.compile(r'^\.(eh_frame|debug|pdata|xdata|gnu_debuglink|comment|note)')


def Run(tool, *args):
    return subprocess.run([tool, *args], check=True, capture_output=True, text=True).stdout


def PerObject(text, path):
    """nm's or objdump's lines, each with the object it is about: path, or path[member] in an archive."""
    archive, current = None, path
    for line in text.splitlines():
        header = re.match(r'^(?:Symbols from (.*)|In archive (.*)|(\S.*?):\s+file format.*)$', line)
        if not header:
            yield current, line
        elif header.group(1):
            current = header.group(1)[:-1] if header.group(1).endswith(':') else header.group(1)
        elif header.group(2):
            archive = header.group(2).rstrip(':')
        else:
            current = f'{archive}[{header.group(3)}]' if archive else path


class Objects:
    """Every object of the files: its symbols, each with its section, and its sections' relocations."""

    def __init__(self, nm, objdump, paths, nm_options=()):
        self.defined = {}  # (object, symbol) -> section, locals included
        self.globals = {}  # symbol -> (object, section), the first definition
        self.letters = {}  # symbol -> nm's letter of its first global definition
        self.undefined = set()
        self.edges = collections.defaultdict(set)  # (object, section) -> targets
        for path in paths:
            self._ReadSymbols(Run(nm, *nm_options, '-f', 'sysv', path), path)
            self._ReadRelocations(Run(objdump, '-r', path), path)

    def _ReadSymbols(self, text, path):
        for current, line in PerObject(text, path):
            fields = [field.strip() for field in line.split('|')]
            if len(fields) < 7 or fields[0] == 'Name':
                continue
            name, letter, section = fields[0], fields[2], fields[6]
            if letter == 'U':
                self.undefined.add(name)
            elif letter and section and section not in ('*UND*', '*ABS*'):
                self.defined[(current, name)] = section
                if letter.isupper() and name not in self.globals:
                    self.globals[name] = (current, section)
                    self.letters[name] = letter

    def _ReadRelocations(self, text, path):
        section = None
        for current, line in PerObject(text, path):
            records = re.match(r'^RELOCATION RECORDS FOR \[(.*)\]:$', line)
            if records:
                section = records.group(1)
                continue
            fields = line.split()
            if section and len(fields) >= 3 and re.match(r'^[0-9a-fA-F]+$', fields[0]):
                target = re.sub(r'[-+]0x[0-9a-fA-F]+$', '', fields[-1])
                self.edges[(current, section)].add(target)

    def Reached(self, roots):
        """The symbols whose sections the roots reach."""
        seen = set(roots)
        todo = list(roots)
        while todo:
            node = todo.pop()
            obj, section = node
            if NO_EDGES.match(section):
                continue
            for target in self.edges.get(node, ()):
                if (obj, target) in self.defined:
                    next_node = (obj, self.defined[(obj, target)])
                elif target.startswith('.'):
                    next_node = (obj, target)
                elif target in self.globals:
                    next_node = self.globals[target]
                else:
                    continue  # the runtime's or the system's
                for reached in {next_node, (next_node[0], CLONE.sub('', next_node[1]))}:
                    if reached not in seen:
                        seen.add(reached)
                        todo.append(reached)
        return {name for name, node in self.globals.items() if node in seen}


def Runtime(name):
    for prefix in ('typeinfo for ', 'typeinfo name for ', 'vtable for ', 'VTT for ', 'guard variable for '):
        name = name.removeprefix(prefix)
    # A function template's name comes after its return type: "void std::__detail::__to_chars_10_impl<...>".
    head = name.split('(')[0]
    for prefix in RUNTIME:
        at = head.find(prefix)
        if at == 0 or (at > 0 and head[at - 1] == ' ' and '<' not in head[:at]):
            return True
    return False


def Demangled(nm, names):
    filt = nm[:-2] + 'c++filt' if nm.endswith('nm') else 'c++filt'
    if not names:
        return []
    try:
        out = subprocess.run([filt], input='\n'.join(names), check=True, capture_output=True, text=True).stdout
        return out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return list(names)


def ProgramSymbols(nm, paths):
    names = set()
    for path in paths:
        for line in Run(nm, '-P', path).splitlines():
            fields = line.split()
            if len(fields) >= 2 and fields[1] != 'U':
                names.add(fields[0])
    return names


def main(argv):
    nm, objdump = argv[1], argv[2]
    groups = {name: [] for name in ('--programs', '--entries', '--product', '--libraries', '--tests', '--offered',
                                    '--minimum', '--object-format')}
    current = None
    for arg in argv[3:]:
        if arg in groups:
            current = groups[arg]
        elif current is not None:
            current.append(arg)
    if not all(groups[name] for name in ('--programs', '--entries', '--product', '--tests')):
        print(__doc__, file=sys.stderr)
        return 2
    minimum = int((groups['--minimum'] or ['100'])[-1])

    nm_options = [f'--target={groups["--object-format"][-1]}'] if groups['--object-format'] else []
    product = Objects(nm, objdump, groups['--entries'] + groups['--product'] + groups['--libraries'], nm_options)
    libraries = Objects(nm, objdump, groups['--libraries'], nm_options).globals if groups['--libraries'] else {}
    tests = Objects(nm, objdump, groups['--tests'], nm_options)
    in_programs = ProgramSymbols(nm, groups['--programs'])
    roots = {node for (obj, name), node in
             ((key, (key[0], section)) for key, section in product.defined.items())
             if name.lstrip('_') in ENTRY_POINTS}
    roots |= {(obj, section) for (obj, section) in product.edges if ROOT_SECTION.match(section)}
    reached = product.Reached(roots)
    # Without the product's own symbols the rules below would pass for nothing.
    if len(reached) < minimum or len(product.globals) < minimum:
        print(f'test_only_symbols: too few symbols to look through ({len(reached)} reached, '
              f'{len(product.globals)} in the product)', file=sys.stderr)
        return 2

    only_tests = sorted(name for name in tests.undefined
                        if product.letters.get(name) in STRONG and name not in reached and name not in libraries)
    only_tests = [name for name in Demangled(nm, only_tests) if name.split('(')[0] not in groups['--offered']]
    carried = sorted(name for name, letter in tests.letters.items()
                     if letter in STRONG and name not in product.globals and name in in_programs
                     and name.lstrip('_') not in ENTRY_POINTS)
    carried = [name for name in Demangled(nm, carried) if not Runtime(name)]
    for name in only_tests:
        print(f'used only by tests: {name}')
    for name in carried:
        print(f'test code in a program: {name}')
    if only_tests or carried:
        print(f'test_only_symbols: {len(only_tests)} product symbols only tests use, {len(carried)} symbols of '
              'test code in a program', file=sys.stderr)
        return 1
    print(f'test_only_symbols: {len(reached)} of {len(product.globals)} product symbols reached from the '
          'programs, none only for tests; no test code in a program')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
