"""What a benchmark is, and how it is measured."""
import contextlib
import os
import subprocess
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Optional

ROOT = Path(__file__).resolve().parents[2]
MB = 1_000_000
LARGEST_GROWTH = 7
LONGEST_PAUSE = 0.25  # seconds without a turn of the event loop
STILL_MARK = 1  # seconds without a new text in The Box after which a step shows no progress: a miss

BENCHMARKS = []
RECIPES = {}


def shell(command, folder):
    subprocess.run(command, shell=True, check=True, cwd=folder, env={**os.environ, "LC_ALL": "C"})


@dataclass
class StageTable:
    """A piece of work of several stages that a command ran: its stages' declared times, and the seconds that they
    took. `depth` counts the pieces of work of several stages that it ran inside."""

    depth: int
    names: tuple
    declared: tuple
    seconds: tuple

    @staticmethod
    def parse(line):
        _, depth, *fields = line.split("\t")
        names, declared, seconds = fields[0::3], fields[1::3], fields[2::3]
        return StageTable(int(depth), tuple(names), tuple(map(float, declared)), tuple(map(float, seconds)))


def play(steps, folder, stages=False):
    """Plays scenario steps in the folder. Returns the last command's seconds, longest pause and longest time without
    a new text in The Box, the peak memory and, if asked for, the last command's stage tables."""
    scenario, memory = folder / ".scenario", folder / ".memory"
    lines = ["=== benchmark", *(line.lstrip() for line in steps.split("\n"))]
    scenario.write_text("\n".join(lines), encoding="latin-1")
    runner = [ROOT / "build" / "corvilan-scenario", "--in", folder, "--time", "--pause", scenario]
    if stages:
        runner.insert(-1, "--stages")
    result = subprocess.run(["time", "-f", "%M", "-o", memory, *runner], capture_output=True, text=True)
    if result.returncode:
        raise SystemExit(result.stdout + result.stderr)
    *before, timed, paused, still, _ = result.stdout.splitlines()
    seconds = (float(line.split()[-1]) for line in (timed, paused, still))
    tables = []
    for line in reversed(before):  # back to the command before the last
        if line.startswith("time "):
            break
        if line.startswith("stages\t"):
            tables.insert(0, StageTable.parse(line))
    return *seconds, int(memory.read_text()) * 1024, tables


def list_step(rows):
    """The scenario step that puts these rows into The List."""
    return "\n".join(["list", *("| " + row.replace("\\", "\\\\") for row in rows)])


def rows_of(path):
    return path.read_text(encoding="latin-1").splitlines()


def recipe(name, needs=()):
    """Declares how an input is made: by a function of (folder, records) that leaves the file in the folder."""

    def register(make):
        RECIPES[name] = (needs, make)
        return make

    return register


def played_recipe(name, needs, steps, result):
    """An input that is the file `result` of some scenario steps."""

    @recipe(name, needs)
    def make(folder, records):
        play(steps(folder) if callable(steps) else steps, folder)
        (folder / result).rename(folder / name)


class Corpus:
    """The inputs for one number of records, each made when it is first needed."""

    def __init__(self, data, records):
        self.records = records
        self.folder = Path(data).resolve() / str(records)
        self.folder.mkdir(parents=True, exist_ok=True)

    def file(self, name):
        if not (self.folder / name).exists():
            needs, make = RECIPES[name]
            with self.scratch(needs) as folder:
                make(folder, self.records)
                (folder / name).rename(self.folder / name)
        return self.folder / name

    @contextlib.contextmanager
    def scratch(self, names):
        """A folder with links to these inputs. "a.out as b.out" gives one another name."""
        with tempfile.TemporaryDirectory(dir=self.folder) as folder:
            for name in names:
                source, _, alias = name.partition(" as ")
                os.link(self.file(source), Path(folder) / (alias or source))
            yield Path(folder)


@dataclass
class Yardstick:
    name: str
    command: str
    files: tuple
    all_files: bool = False  # FILE stands for all the files, else for the largest

    def seconds(self, folder):
        if self.all_files:
            named = " ".join(self.files)
        else:
            named = max(self.files, key=lambda name: (folder / name).stat().st_size)
        start = time.perf_counter()
        shell(self.command.replace("FILE", named) + " > .yardstick", folder)
        return time.perf_counter() - start


def line_copy(*files):
    """Of the largest of the files."""
    return Yardstick("line copy", "mawk '{print}' FILE", files)


def line_copy_of_all(*files):
    """Of all the files, one after the other, as a command that reads each of them once."""
    return Yardstick("line copies", "mawk '{print}' FILE", files, all_files=True)


def sort_count(file):
    return Yardstick("sort count", "cut -f2 FILE | sort -f --parallel=1 | uniq -ci | sort -rn --parallel=1", (file,))


def plain_sort(file):
    return Yardstick("sort", "sort -f --parallel=1 FILE", (file,))


def megabytes(count):
    return lambda folder: count * MB


def size_of(file, times=1, plus_megabytes=0):
    return lambda folder: times * (folder / file).stat().st_size + plus_megabytes * MB


@dataclass
class StageShares:
    """The shares of a piece of work's stages, as declared and as measured, in per cent, over all the times that the
    runs ran it."""

    depth: int
    names: tuple
    declared: list
    measured: list

    @staticmethod
    def of(runs):
        """A StageShares for each distinct piece of work that the runs ran, each followed by those that ran inside it.
        Each run lists its pieces of work as they ended, so a piece comes after those inside it."""
        alike = {}  # by the names of its stages and of those of the pieces around it, in the order first seen
        for run in runs:
            for path, table in StageShares.outermostFirst(run):
                alike.setdefault(path, []).append(table)
        return [StageShares.together(same) for same in alike.values()]

    @staticmethod
    def outermostFirst(tables):
        """The tables of one run, each with its path, as (path, table), each before those that ran inside it."""
        ended = []  # of (table, the pieces of work inside it), without those that are inside another of them
        for table in tables:
            inside = []
            while ended and ended[-1][0].depth > table.depth:
                inside.insert(0, ended.pop())
            ended.append((table, inside))

        def walk(piece, around):
            table, inside = piece
            path = (*around, table.names)
            yield path, table
            for inner in inside:
                yield from walk(inner, path)

        for piece in ended:
            yield from walk(piece, ())

    @staticmethod
    def together(tables):
        def percentages(times):
            total = sum(times)
            return [100 * time / total if total > 0 else 0 for time in times]

        declared = [sum(stage) / len(tables) for stage in zip(*(percentages(table.declared) for table in tables))]
        measured = percentages([sum(stage) for stage in zip(*(table.seconds for table in tables))])
        return StageShares(tables[0].depth, tables[0].names, declared, measured)

    def __str__(self):
        stages = zip(self.names, self.declared, self.measured)
        shown = ", ".join(f"{name} {declared:.0f} -> {measured:.0f}" for name, declared, measured in stages)
        return "  " * self.depth + shown


@dataclass
class Measurement:
    seconds: float
    pause: float
    still: float
    memory: int
    yardstick_seconds: Optional[float]
    memory_limit: Optional[float]
    stages: list


@dataclass
class Benchmark:
    """Times the last command of `steps`, a text or a function of the folder. Without a yardstick its target is that
    five times the input takes at most `growth` times as long."""

    group: str
    title: str
    needs: list
    steps: object
    yardstick: Optional[Yardstick] = None
    ratio: Optional[float] = None
    memory: Optional[Callable] = None
    growth: float = LARGEST_GROWTH
    scale: float = 1  # its corpora have this share of the usual number of records

    def __post_init__(self):
        BENCHMARKS.append(self)

    @property
    def label(self):
        return f"{self.group}: {self.title}"

    def measure(self, corpus, repeat, stages=False):
        runs, yardsticks, limit = [], [], None
        for _ in range(repeat):
            with corpus.scratch(self.needs) as folder:
                limit = self.memory and self.memory(folder)
                runs.append(play(self.steps(folder) if callable(self.steps) else self.steps, folder, stages))
                if self.yardstick:
                    yardsticks.append(self.yardstick.seconds(folder))
        seconds, pauses, stills, memories, tables = zip(*runs)
        return Measurement(
            min(seconds),
            min(pauses),
            min(stills),
            max(memories),
            min(yardsticks, default=None),
            limit,
            StageShares.of(tables),
        )


class Report:
    ROW = "{:<62} {:>8} {:>6} {:<19} {:>7} {:>7} {:>6} {:>6} {:>7}  {}"

    def __init__(self):
        self.misses = 0
        print(self.ROW.format("", "seconds", "ratio", "target", "peak MB", "target", "growth", "pause", "still", ""))

    def add(self, benchmark, small, large):
        growth = large.seconds / max(small.seconds, 1e-4)
        if benchmark.yardstick:
            ratio = large.seconds / large.yardstick_seconds
            shown, target = f"{ratio:.2f}", f"{benchmark.ratio:g} x {benchmark.yardstick.name}"
            met = ratio <= benchmark.ratio
        else:
            shown, target, met = "", f"growth {benchmark.growth:g}", growth <= benchmark.growth
        limit = large.memory_limit
        met = met and large.pause <= LONGEST_PAUSE and large.still <= STILL_MARK and (not limit or large.memory <= limit)
        self.misses += not met
        memory = f"{large.memory / MB:.0f}", f"{limit / MB:.0f}" if limit else ""
        columns = benchmark.label, f"{large.seconds:.3f}", shown, target, *memory, f"{growth:.1f}"
        columns += f"{large.pause:.2f}", f"{large.still:.2f}" + ("*" if large.still > STILL_MARK else "")
        print(self.ROW.format(*columns, "" if met else "MISSED"), flush=True)
        for shares in large.stages:
            print(f"    {shares}", flush=True)
