#!/usr/bin/env python3
"""Times shoulifei-fee on lists of varied amounts beside the bare baseline, in the same run.

It generates the input (fixed seed: plain, grouped and 万 forms), builds the baseline (baseline.cpp) and the
program with the linux preset, and prints for 10^3 to 10^6 lines (10^7 with --big) the best of a few runs of
each: the baseline, shoulifei-fee and shoulifei-fee --csv to /dev/null, their ratios to the baseline, and
the program's peak memory. With --wine it also times the Windows build under Wine on 10^5 lines written to
a file beside the Linux program on the same lines, each less its own start (a run over no lines), the
median of many such pairs.

Usage: bench/console/run.py [--big] [--wine] [--repeats N]
"""

import argparse
import os
import random
import shlex
import subprocess
import statistics
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LINUX = os.path.join(ROOT, 'build', 'linux')
WINDOWS = os.path.join(ROOT, 'build', 'windows')
PROGRAM = os.path.join(LINUX, 'app', 'shoulifei-fee')
BASELINE = os.path.join(LINUX, 'bench', 'console', 'console_baseline')
WINDOWS_PROGRAM = os.path.join(WINDOWS, 'app', 'shoulifei-fee.exe')


def amount_text(rng):
    """One line as case lists write amounts: plain, grouped in thousands, or with 万."""
    kind = rng.randrange(3)
    yuan = int(10 ** rng.uniform(2, 9))
    fen = rng.randrange(100)
    if kind == 0:
        return f'{yuan}.{fen:02d}' if rng.random() < 0.5 else str(yuan)
    if kind == 1:
        return f'{yuan:,}.{fen:02d}' if rng.random() < 0.5 else f'{yuan:,}'
    wan = max(1, yuan // 10000)
    return rng.choice([f'{wan}万', f'{wan}.{fen // 10}万元', f'{wan}万{rng.randrange(1, 10)}千'])


def generate(path, lines):
    rng = random.Random(20270103)
    with open(path, 'w', encoding='utf-8') as f:
        for _ in range(lines):
            f.write(amount_text(rng) + '\n')


def timed(command, input_path, output_path=os.devnull):
    """Wall seconds and peak resident KiB of one run. The peak is GNU time's: a child of this script would
    count the script's own memory, which the kernel keeps as the peak across exec."""
    with open(input_path, 'rb') as i, open(output_path, 'wb') as o, tempfile.NamedTemporaryFile('r') as peak:
        start = time.perf_counter()
        code = subprocess.run(['/usr/bin/time', '-f', '%M', '-o', peak.name] + command, stdin=i, stdout=o,
                              stderr=subprocess.DEVNULL).returncode
        seconds = time.perf_counter() - start
        kib = int(peak.read().split()[-1])
    if code not in (0, 1):
        raise SystemExit(f'console bench: {shlex.join(command)} failed')
    return seconds, kib


def best(command, input_path, repeats, output_path=os.devnull):
    runs = [timed(command, input_path, output_path) for _ in range(repeats)]
    return min(r[0] for r in runs), max(r[1] for r in runs)


def wall(command, input_path, output_path):
    """The wall time of one run, without GNU time between."""
    with open(input_path, 'rb') as i, open(output_path, 'wb') as o:
        start = time.perf_counter()
        subprocess.run(command, stdin=i, stdout=o, stderr=subprocess.DEVNULL, check=False)
        return time.perf_counter() - start


def work_less_start(command, input_path, empty_path, output_path, repeats):
    """The time of the input less the program's start, and the start: a run over no lines and one over the
    input, side by side, again and again; the median of the differences and the best start. Wine's start
    varies from run to run by about as much as the work of 10^5 lines: pairs taken together see the
    same machine, and their median is the work's whatever a few slow starts do."""
    starts, differences = [], []
    for _ in range(repeats):
        start = wall(command, empty_path, output_path)
        differences.append(wall(command, input_path, output_path) - start)
        starts.append(start)
    return statistics.median(differences), min(starts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--big', action='store_true', help='also 10^7 lines')
    parser.add_argument('--wine', action='store_true', help='also the Windows build under Wine')
    parser.add_argument('--repeats', type=int, default=5)
    args = parser.parse_args()
    subprocess.run(['cmake', '--preset', 'linux'], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(['cmake', '--build', '--preset', 'linux', '--target', 'shoulifei-fee', 'console_baseline'],
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    sizes = [10 ** 3, 10 ** 4, 10 ** 5, 10 ** 6] + ([10 ** 7] if args.big else [])
    with tempfile.TemporaryDirectory() as work:
        print('| lines | baseline | shoulifei-fee | ratio | --csv | ratio | peak memory |')
        print('|---:|---:|---:|---:|---:|---:|---:|')
        for lines in sizes:
            path = os.path.join(work, f'{lines}.txt')
            generate(path, lines)
            repeats = args.repeats if lines <= 10 ** 6 else max(1, args.repeats // 3)
            base, _ = best([BASELINE], path, repeats)
            plain, memory = best([PROGRAM], path, repeats)
            csv, csv_memory = best([PROGRAM, '--csv'], path, repeats)
            print(f'| {lines:,} | {base:.3f} s | {plain:.3f} s | {plain / base:.2f}× | {csv:.3f} s | '
                  f'{csv / base:.2f}× | {max(memory, csv_memory):,} KiB |', flush=True)
        if args.wine:
            subprocess.run(['cmake', '--build', '--preset', 'windows', '--target', 'shoulifei-fee'], cwd=ROOT,
                           check=True, stdout=subprocess.DEVNULL)
            path = os.path.join(work, 'wine.txt')
            generate(path, 10 ** 5)
            empty = os.path.join(work, 'empty.txt')
            open(empty, 'w').close()
            out = os.path.join(work, 'out.csv')
            wine = ['wine', WINDOWS_PROGRAM, '--csv']
            linux = [PROGRAM, '--csv']
            subprocess.run(wine + ['1'], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            repeats = max(15, args.repeats)
            wine_time, wine_start = work_less_start(wine, path, empty, out, repeats)
            linux_time, _ = work_less_start(linux, path, empty, out, repeats)
            print()
            print(f'Wine\'s start, a run over no lines: {wine_start:.3f} s.')
            print()
            print('| 10^5 lines --csv to a file, less the start | Linux | Wine | ratio |')
            print('|---|---:|---:|---:|')
            print(f'| shoulifei-fee | {linux_time:.3f} s | {wine_time:.3f} s | {wine_time / linux_time:.2f}× |')


if __name__ == '__main__':
    sys.exit(main())
