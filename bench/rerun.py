#!/usr/bin/env python3
"""Reruns every benchmark of bench/ and rewrites the figures in its READMEs.

Each README keeps its figures between the lines `<!-- figures: begin -->` and `<!-- figures: end -->`;
this script replaces what is between them with the tables of this run, headed by the date, the commit
and the machine's load, and touches nothing else. A README's figures are thus all from one run.

The timing benchmarks run one after another, so that none loads the machine for another; the long
reliability runs (soak, long fuzzing, long storms) run side by side after them. It builds what it runs
with the presets (linux, windows, web, fuzz) and asserts nothing about the figures: a benchmark that fails to
run fails the script and rewrites nothing.

Usage: bench/rerun.py [--quick] [--only NAME...]   (--quick: fewer repetitions and shorter reliability
runs, to try the script; the figures it writes say so. --only: the benchmarks of those READMEs alone, of
fee, window, win32, web, console and soak, after a change that touches only them)
"""

import argparse
import ast
import datetime
import gzip
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LINUX = os.path.join(ROOT, 'build', 'linux')
WINDOWS = os.path.join(ROOT, 'build', 'windows')
FUZZ = os.path.join(ROOT, 'build', 'fuzz')
WEB = os.path.join(ROOT, 'build', 'web')
WINE_PREFIX = os.path.join(WINDOWS, '..', 'wine')


def log(text):
    print(f'rerun: {text}', file=sys.stderr, flush=True)


def run(command, env=None, timeout=3600, shell=False, allowed=(0,)):
    """The command's standard output; its standard error goes to ours. Fails the script on an exit code
    that is not allowed."""
    shown = command if shell else ' '.join(shlex.quote(c) for c in command)
    log(f'$ {shown}')
    full_env = dict(os.environ, **(env or {}))
    result = subprocess.run(command, cwd=ROOT, env=full_env, stdout=subprocess.PIPE, text=True,
                            timeout=timeout, shell=shell, executable='/bin/bash' if shell else None)
    if result.returncode not in allowed:
        sys.stdout.write(result.stdout)
        raise SystemExit(f'rerun: failed with {result.returncode}: {shown}')
    return result.stdout


def wine(command):
    """A bash command line run with the build's Wine prefix, as tools/test.sh sets it up."""
    return f'. tools/display.sh && use_wine_prefix {shlex.quote(os.path.abspath(WINE_PREFIX))} && {command}'


def build():
    run(['cmake', '--preset', 'linux'])
    run(['cmake', '--build', '--preset', 'linux', '--target', 'shoulifei', 'shoulifei-fee', 'console_baseline',
         'fee_bench', 'window_bench', 'clear_memory', 'first_frame_baseline', 'first_frame_watch', 'soak_bench',
         'storm_test'])
    run(['cmake', '--preset', 'windows'])
    run(['cmake', '--build', '--preset', 'windows', '--target', 'shoulifei', 'shoulifei-fee', 'fee_bench',
         'bare_window', 'window_driver', 'soak_bench', 'storm_test'])
    run(['cmake', '--preset', 'web'])
    run(['cmake', '--build', '--preset', 'web', '--target', 'shoulifei'])
    run(['cmake', '--preset', 'fuzz'])
    run(['cmake', '--build', '--preset', 'fuzz'])


# ---- what the benchmarks print ----

UNITS = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}


def aggregates(output, which='median'):
    """name -> (time in seconds, cpu in seconds or None, label) of Google Benchmark's (or
    mini_benchmark's) aggregate lines, in their order: `BM_X[/ARG][/repeats:N]_median  1.23 ns  1.22 ns
    10 [LABEL]`; the repeats are left out of the name."""
    found = {}
    pattern = re.compile(r'^(BM_\S+?)_' + which + r'\s+([\d.]+) (ns|us|ms|s)\b'
                         r'(?:\s+([\d.]+) (ns|us|ms|s)\b)?\s+\d+(?:\s+(.*?))?\s*$')
    for line in output.splitlines():
        m = pattern.match(line)
        if m:
            name = re.sub(r'/repeats:\d+', '', m.group(1))
            cpu = float(m.group(4)) * UNITS[m.group(5)] if m.group(4) else None
            found[name] = (float(m.group(2)) * UNITS[m.group(3)], cpu, m.group(6) or '')
    return found


def ns(seconds):
    value = seconds * 1e9
    return f'{value:.1f} ns' if value < 100 else f'{value:.0f} ns'


def thousands(number):
    return f'{int(number):,}'.replace(',', ' ')


def ms(seconds):
    return f'{seconds * 1e3:.2f} ms'


# ---- the runs ----

FEE_FLAGS = ['--benchmark_repetitions={reps}', '--benchmark_enable_random_interleaving=true',
             '--benchmark_report_aggregates_only=true']


def fee_bench(reps):
    flags = [f.format(reps=reps) for f in FEE_FLAGS]
    linux = aggregates(run([os.path.join(LINUX, 'bench', 'fee_bench')] + flags))
    exe = os.path.join(WINDOWS, 'bench', 'fee_bench.exe')
    windows = aggregates(run(wine(f'wine {shlex.quote(exe)} {" ".join(flags)} 2>/dev/null'), shell=True))
    return linux, windows


def window_bench():
    out = run([os.path.join(LINUX, 'bench', 'window', 'window_bench'),
               '--benchmark_enable_random_interleaving=true', '--benchmark_report_aggregates_only=true'],
              env={'QT_QPA_PLATFORM': 'offscreen'})
    return aggregates(out)


def first_frame(runs):
    out = run(['bench/window/first_frame.sh', LINUX, str(runs)])
    rows = {}
    for line in out.splitlines():
        m = re.match(r'\s+(shoulifei|first_frame_baseline)\s+mapped ([\d.]+)\s+first frame ([\d.]+)'
                     r'\s+CPU by then ([\d.]+)', line)
        if m:
            rows[m.group(1)] = (float(m.group(2)), float(m.group(3)), float(m.group(4)))
    return rows


def frame_compare():
    out = run(['bench/window/frame_compare.sh', LINUX])
    m = re.search(r'first_frame_baseline: first frame (\S+), settled (\S+)', out)
    return (m.group(1), m.group(2)) if m else ('?', '?')


def clear_memory():
    out = run(['bench/window/clear_memory.sh', LINUX])
    m = re.search(r'resident (\d+) KiB before, (\d+) KiB after 1000 Clears \(growth (-?\d+) KiB\)', out)
    return m.groups() if m else ('?', '?', '?')


def win32_run(runs, clears):
    out = run(['bench/win32/run.sh', WINDOWS, str(runs), str(clears)])
    rows = {}
    for line in out.splitlines():
        m = re.match(r'(program|bare)\s+shown\s+([\d.]+)\s+first frame\s+([\d.]+) \(([\d.]+)-([\d.]+)\)\s+'
                     r'Clear\s+([\d.]+) \(([\d.]+)-([\d.]+)\) ms;\s+working set (\d+) KiB after start, '
                     r'(\d+) KiB after the Clears', line)
        if m:
            rows[m.group(1)] = m.groups()[1:]
        m = re.match(r'one read of the screen takes ([\d.]+) ms', line)
        if m:
            rows['read'] = m.group(1)
        m = re.match(r'settled first frames: (\d+) different', line)
        if m:
            rows['pictures'] = m.group(1)
    return rows


def web_run(runs):
    """first_paint.js's two lines, and the page's module decoded from the string of its bytes. The script
    exits 1 when a target is missed: its figures are still this run's."""
    page = os.path.join(WEB, 'shoulifei.html')
    out = run(['node', 'bench/web/first_paint.js', page, str(runs)],
              env={'NODE_PATH': os.path.join(ROOT, 'tests', 'web', 'node_modules')}, allowed=(0, 1))
    paint = re.search(r'page ([\d.]+) ms, plain page ([\d.]+) ms, ratio ([\d.]+)', out)
    size = re.search(r'page size: (\d+) bytes, (\d+) gzipped', out)
    if not paint or not size:
        sys.stdout.write(out)
        raise SystemExit('rerun: first_paint.js printed no figures')
    with open(page, 'rb') as f:
        html = f.read()
    encoded = re.search(rb'slfModuleText = ("(?:[^"\\]|\\.)*")', html)
    if not encoded:
        raise SystemExit(f'rerun: no module inside {page}')
    # The same escapes as Python's: \0, \xNN, \n, \r, \" and \\.
    module = ast.literal_eval(encoded.group(1).decode('utf-8')).encode('latin-1')
    return {'paint': paint.groups(), 'size': size.groups(), 'module': len(module),
            'module_gzipped': len(gzip.compress(module, 9)), 'script': len(html) - len(encoded.group(1))}


def console_run(repeats):
    """bench/console/run.py's tables: shoulifei-fee beside its baseline, and under Wine beside Linux."""
    return run(wine(f'bench/console/run.py --wine --repeats {repeats}'), shell=True)


def console_table(stamp, tables, repeats):
    return '\n'.join([f'## Figures, {stamp}', '',
                      f'`bench/console/run.py --wine --repeats {repeats}`, the best of {repeats} runs each '
                      '(Wine beside Linux: the median of at least 15 pairs):', '', tables.strip('\n')])


def stripped_kib(path):
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, 'stripped.exe')
        run(['i686-w64-mingw32-strip', '-o', out, path])
        return os.path.getsize(out) // 1024


def timed_storm(command, env, shell=False):
    start = time.monotonic()
    full_env = dict(os.environ, **env)
    log(f'$ {command}')
    result = subprocess.run(command, cwd=ROOT, env=full_env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL, shell=shell, executable='/bin/bash' if shell else None)
    took = time.monotonic() - start
    return ('passes' if result.returncode == 0 else f'FAILS ({result.returncode})'), took


def reliability(quick):
    """soak.sh, fuzz_long.sh and two long storms, side by side; their printed tables as they are."""
    actions = '2000' if quick else '10000'
    seconds = '30' if quick else '300'
    storm_linux = '5000' if quick else '30000'
    storm_windows = '1000' if quick else '10000'
    fake_bin = os.path.join(LINUX, 'tests', 'fake-bin')
    with tempfile.TemporaryDirectory() as work:
        soak_out = open(os.path.join(work, 'soak'), 'w+')
        fuzz_out = open(os.path.join(work, 'fuzz'), 'w+')
        log('soak, long fuzzing and storms side by side')
        soak = subprocess.Popen(['bench/soak/soak.sh', actions], cwd=ROOT, stdout=soak_out)
        fuzz = subprocess.Popen(['bench/soak/fuzz_long.sh', seconds], cwd=ROOT, stdout=fuzz_out)
        linux = timed_storm(
            f'. tools/display.sh && start_virtual_display && trap stop_virtual_display EXIT && '
            f'{shlex.quote(os.path.join(LINUX, "tests", "storm_test"))}',
            {'PATH': f'{fake_bin}:{os.environ["PATH"]}', 'QT_QPA_PLATFORM': 'offscreen',
             'SLF_STORM_ACTIONS': storm_linux}, shell=True)
        windows = timed_storm(
            wine(f'start_virtual_display && trap stop_virtual_display EXIT && '
                 f'wine {shlex.quote(os.path.join(WINDOWS, "tests", "storm_test.exe"))}'),
            {'PATH': f'{fake_bin}:{os.environ["PATH"]}', 'SLF_STORM_ACTIONS': storm_windows}, shell=True)
        if soak.wait() != 0 or fuzz.wait() != 0:
            raise SystemExit('rerun: the soak or the long fuzzing failed; see above')
        soak_out.seek(0)
        fuzz_out.seek(0)
        soak_text = ''.join(line for line in soak_out if not line.startswith('test: '))
        return {'soak': soak_text, 'fuzz': fuzz_out.read(), 'actions': actions, 'seconds': seconds,
                'storms': [('Linux', storm_linux, *linux), ('Windows, Wine', storm_windows, *windows)]}


# ---- the READMEs ----

BEGIN = '<!-- figures: begin -->'
END = '<!-- figures: end -->'


READMES = ['README.md', os.path.join('window', 'README.md'), os.path.join('win32', 'README.md'),
           os.path.join('web', 'README.md'), os.path.join('soak', 'README.md'), os.path.join('console', 'README.md')]


def read_readme(readme):
    path = os.path.join(ROOT, 'bench', readme)
    with open(path, encoding='utf-8') as f:
        old = f.read()
    if old.count(BEGIN) != 1 or old.count(END) != 1 or old.index(BEGIN) > old.index(END):
        raise SystemExit(f'rerun: {path} needs exactly one {BEGIN} ... {END}')
    return path, old


def rewrite(readme, text):
    path, old = read_readme(readme)
    head, rest = old.split(BEGIN)
    _, tail = rest.split(END)
    with open(path + '.part', 'w', encoding='utf-8') as f:
        f.write(head + BEGIN + '\n' + text.strip('\n') + '\n' + END + tail)
    os.replace(path + '.part', path)
    log(f'rewrote {path}')


def fee_table(stamp, linux, windows):
    baseline = {'BM_LeadingNumber': 'BM_FromChars', 'BM_LeadingNumberGrouped': 'BM_FromChars',
                'BM_LeadingNumberFullWidth': 'BM_FromChars', 'BM_NumberText': 'BM_ToChars'}

    def cell(figures, name):
        if name not in figures:
            return '—'
        text = ns(figures[name][0])
        if name in baseline and baseline[name] in figures:
            text += f' ({figures[name][0] / figures[baseline[name]][0]:.2f}× `{baseline[name]}`)'
        return text

    # As the source declares them; Google Benchmark prints interleaved repetitions' aggregates shuffled.
    order = ['BM_AcceptanceFee', 'BM_LeadingNumber', 'BM_LeadingNumberGrouped', 'BM_LeadingNumberFullWidth',
             'BM_LeadingNumberDocument', 'BM_FromChars', 'BM_NumberText', 'BM_ToChars', 'BM_Calculate']

    def place(name):
        base, _, argument = name.partition('/')
        return (order.index(base) if base in order else len(order), base, int(argument) if argument.isdigit() else 0)

    names = sorted(dict.fromkeys(list(linux) + list(windows)), key=place)
    plain = [n for n in names if '/' not in n]
    forms = [n for n in names if '/' in n]
    lines = [f'## Figures, {stamp}', '',
             'Medians of interleaved repetitions, one run of each build; Windows is the i686 build under Wine.',
             '', '| benchmark | Linux | Windows (Wine) |', '|---|---|---|']
    for name in plain:
        lines.append(f'| `{name}` | {cell(linux, name)} | {cell(windows, name)} |')
    if forms:
        lines += ['', 'The document forms in the same run:', '', '| benchmark | text | Linux | Windows (Wine) |',
                  '|---|---|---|---|']
        for name in forms:
            label = (linux.get(name) or windows.get(name))[2]
            lines.append(f'| `{name}` | "{label}" | {cell(linux, name)} | {cell(windows, name)} |')
    if 'BM_Calculate' in linux and 'BM_Calculate' in windows:
        lines += ['', f'`BM_Calculate` under Wine is {windows["BM_Calculate"][0] / linux["BM_Calculate"][0]:.2f}× '
                  'the Linux build\'s.']
    return '\n'.join(lines)


def window_table(stamp, bench, frames, compare, memory, frame_runs):
    lines = [f'## Figures, {stamp}', '']
    if 'BM_Clear' in bench and 'BM_BareRebuild' in bench:
        clear, bare = bench['BM_Clear'], bench['BM_BareRebuild']
        lines += ['Clear on the offscreen platform, medians of 9 interleaved repetitions:', '',
                  '| | wall | CPU |', '|---|---|---|',
                  f'| `BM_Clear` | {ms(clear[0])} | {ms(clear[1])} |',
                  f'| `BM_BareRebuild` | {ms(bare[0])} | {ms(bare[1])} |',
                  f'| ratio | {clear[0] / bare[0]:.2f} | {clear[1] / bare[1]:.2f} |', '']
    if 'shoulifei' in frames and 'first_frame_baseline' in frames:
        p, b = frames['shoulifei'], frames['first_frame_baseline']
        lines += [f'Start to first frame under Xvfb, medians of {frame_runs} runs of each, alternating:', '',
                  '| | mapped | first frame | CPU time by the first frame |', '|---|---|---|---|',
                  f'| `shoulifei` | {p[0]:.1f} ms | {p[1]:.1f} ms | {p[2]:.1f} ms |',
                  f'| `first_frame_baseline` | {b[0]:.1f} ms | {b[1]:.1f} ms | {b[2]:.1f} ms |',
                  f'| ratio | {p[0] / b[0]:.2f} | **{p[1] / b[1]:.2f}** | {p[2] / b[2]:.2f} |', '']
    lines += [f'Frames compared (`frame_compare.sh`): {compare[0]} pixels differ in the first frame, '
              f'{compare[1]} once settled.', '',
              f'Resident memory over 1000 Clears (`clear_memory.sh`): {memory[0]} KiB before, {memory[1]} KiB '
              f'after, growth {memory[2]} KiB.']
    return '\n'.join(lines)


def win32_table(stamp, rows, runs, clears, sizes):
    lines = [f'## Figures, {stamp}', '',
             f'Medians of {runs} starts and {runs * clears} Clears of each, interleaved in one run; the range in '
             f'brackets. One read of the screen took {rows.get("read", "?")} ms.', '',
             '| | window shown | first frame | Clear | working set after start | after 1000 Clears |',
             '|---|---|---|---|---|---|']
    names = {'program': '`shoulifei.exe`', 'bare': '`bare_window.exe`'}
    for key in ('program', 'bare'):
        r = rows.get(key)
        if r:
            lines.append(f'| {names[key]} | {r[0]} ms | {r[1]} ms ({r[2]}–{r[3]}) | {r[4]} ms ({r[5]}–{r[6]}) | '
                         f'{thousands(r[7])} KiB | {thousands(r[8])} KiB |')
    if 'program' in rows and 'bare' in rows:
        p, b = rows['program'], rows['bare']
        ratio = lambda i: f'{float(p[i]) / float(b[i]):.2f}'
        lines.append(f'| ratio | {ratio(0)} | **{ratio(1)}** | **{ratio(4)}** | {ratio(7)} | {ratio(8)} |')
    lines += ['', f'Settled first frames of all {2 * runs} recorded starts: {rows.get("pictures", "?")} different '
              'picture(s) of the client area (1: the two programs show the same pixels).', '',
              f'Stripped files: `shoulifei.exe` {sizes[0]} KiB, `bare_window.exe` {sizes[1]} KiB.']
    return '\n'.join(lines)


def web_table(stamp, r, runs):
    page, plain, ratio = r['paint']
    size, gzipped = r['size']
    return '\n'.join([
        f'## Figures, {stamp}', '',
        f'First contentful paint, medians of {runs} loads of each, alternating: the page {page} ms, the plain page '
        f'{plain} ms, ratio **{ratio}**.', '',
        f'The page, `build/web/shoulifei.html`: {int(size):,} bytes, **{int(gzipped):,}** gzipped. Inside it, the '
        f'module is {r["module"]:,} bytes ({r["module_gzipped"]:,} gzipped on its own, Python\'s gzip at level 9) '
        f'and the page without the module\'s string {r["script"]:,} bytes.'])


def soak_table(stamp, r):
    lines = [f'## Figures, {stamp}', '', f'Soak, `soak.sh {r["actions"]}`, KiB:', '', '```',
             r['soak'].strip('\n'), '```', '', f'Long fuzzing, `fuzz_long.sh {r["seconds"]}`:', '', '```',
             r['fuzz'].strip('\n'), '```', '',
             'Storm test, longer (`SLF_STORM_ACTIONS`, the default seed), beside the two runs above:', '',
             '| program | actions | result |', '|---|---|---|']
    for program, actions, result, took in r['storms']:
        lines.append(f'| {program} | {thousands(actions)} | {result}, {took:.0f} s |')
    return '\n'.join(lines)


def main(argv):
    parser = argparse.ArgumentParser(description='Reruns the benchmarks and rewrites their figures.')
    parser.add_argument('--quick', action='store_true', help='fewer repetitions, shorter long runs')
    names = ['fee', 'window', 'win32', 'web', 'console', 'soak']
    parser.add_argument('--only', nargs='+', choices=names, default=names, help='these READMEs alone')
    args = parser.parse_args(argv)
    chosen = set(args.only)
    for readme in READMES:  # before an hour of work, not after
        read_readme(readme)
    build()
    commit = run(['git', 'rev-parse', '--short', 'HEAD']).strip()
    dirty = run(['git', 'status', '--porcelain', '--untracked-files=no']).strip()
    load_before = os.getloadavg()[0]
    stamp_of = lambda: (f'{datetime.datetime.now(datetime.timezone.utc):%Y-%m-%d}, commit {commit}'
                        f'{" with changes not committed" if dirty else ""}{", quick run" if args.quick else ""} '
                        f'({os.cpu_count()} cores, load average {load_before:.0f}–{os.getloadavg()[0]:.0f})')
    reps = 3 if args.quick else 10
    frame_runs = 10 if args.quick else 40
    win_runs, win_clears = (6, 3) if args.quick else (20, 5)
    paint_runs = 7 if args.quick else 21
    console_repeats = 3 if args.quick else 7

    figures = {}
    if 'fee' in chosen:
        figures['fee'] = fee_bench(reps)
    if 'window' in chosen:
        figures['window'] = (window_bench(), first_frame(frame_runs), frame_compare(), clear_memory())
    if 'win32' in chosen:
        figures['win32'] = win32_run(win_runs, win_clears)
    if 'web' in chosen:
        figures['web'] = web_run(paint_runs)
    if 'console' in chosen:
        figures['console'] = console_run(console_repeats)
    if 'win32' in chosen:
        sizes = (stripped_kib(os.path.join(WINDOWS, 'app', 'shoulifei.exe')),
                 stripped_kib(os.path.join(WINDOWS, 'bench', 'win32', 'bare_window.exe')))
    stamp = stamp_of()
    if 'fee' in chosen:
        rewrite('README.md', fee_table(stamp, *figures['fee']))
    if 'window' in chosen:
        rewrite(os.path.join('window', 'README.md'), window_table(stamp, *figures['window'], frame_runs))
    if 'win32' in chosen:
        rewrite(os.path.join('win32', 'README.md'), win32_table(stamp, figures['win32'], win_runs, win_clears, sizes))
    if 'web' in chosen:
        rewrite(os.path.join('web', 'README.md'), web_table(stamp, figures['web'], paint_runs))
    if 'console' in chosen:
        rewrite(os.path.join('console', 'README.md'), console_table(stamp, figures['console'], console_repeats))
    if 'soak' in chosen:
        rewrite(os.path.join('soak', 'README.md'), soak_table(stamp_of(), reliability(args.quick)))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
