from collections import Counter

from .harness import Benchmark, line_copy, list_step, megabytes, play, recipe

N_LOG_N = 5.7  # five times a fifth of a million rows


def most_frequent(path, count):
    """The first rows of the cit-file that an out-file would give."""
    with open(path, encoding="latin-1") as rows:
        units = Counter(row.rstrip("\n").partition("\t")[2] for row in rows)
    return [f"{frequency}\t{unit}" for unit, frequency in units.most_common(count)]


def with_most_cited(count, steps):
    """The steps, played with the most cited references in The List."""
    return lambda folder: list_step(most_frequent(folder / "references.out", count)) + "\n" + steps


def pairs_of_most_cited(count):
    return with_most_cited(count, "select references.out\nanswer no\nrun Makepairs_Click")


@recipe("million.coc", ["references.out"])
def strongest_cocitations(folder, records):
    """Ten pairs for each record, strongest first: a million rows at 100,000 records."""
    play(pairs_of_most_cited(records // 5)(folder), folder)
    with open(folder / "references.coc", "rb") as pairs, open(folder / "million.coc", "wb") as strongest:
        strongest.writelines(row for _, row in zip(range(10 * records), pairs))


Benchmark(
    "pairs",
    "Make pairs via listbox, 500 references",
    needs=["references.out"],
    steps=pairs_of_most_cited(500),
    yardstick=line_copy("references.out"),
    ratio=2,
    memory=megabytes(100),
)

# Coupling holds every distinct pair at once: 34.5 million at 20,000 records and 677 million at 100,000.
for title, memory, scale in [("Shared units", 300, 0.2), ("Shared units, 100,000 records", 5500, 1)]:
    Benchmark(
        "pairs",
        title,
        needs=["references.out"],
        steps="select references.out\nanswer no\nrun SharedFast_Click",
        yardstick=line_copy("references.cou"),
        ratio=2,
        memory=megabytes(memory),
        scale=scale,
    )

Benchmark(
    "pairs",
    "Cluster pairs",
    needs=["million.coc"],
    steps="select million.coc\nanswer no\nrun DorrentPartyI_Click",
    growth=N_LOG_N,
)

for title, needs, steps in [
    ("Make pairs via file", ["authors.out"], "select authors.out\nrun MakePairsFile_Click"),
    (
        "Join clusters",
        ["million.coc"],
        "select million.coc\nanswer no\nrun DorrentPartyI_Click\nrun JoinClusters_Click",
    ),
    ("Select strongest links", ["million.coc"], "select million.coc\nanswer no\nrun StrongestLinks_Click"),
    ("List units in pairs", ["million.coc"], "select million.coc\nrun ListUnitsPairs_Click"),
    (
        "Make a matrix for MDS, 500 references",
        ["million.coc", "references.out"],
        with_most_cited(500, "select million.coc\nanswer yes\nrun MakeAMatrix_Click"),
    ),
]:
    Benchmark("pairs", title, needs, steps)
