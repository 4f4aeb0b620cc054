import random

from .harness import Benchmark, line_copy, megabytes, recipe
from .pairs import N_LOG_N

MAKE_NET = "select million.coc\nanswer no\nrun MakeNetPajek_Click"


@recipe("places.txt")
def located_pairs(folder, records):
    """Ten rows for each record: a count and the coordinates of two places."""
    draw = random.Random(1).uniform
    with open(folder / "places.txt", "w", newline="\r\n") as rows:
        for _ in range(10 * records):
            print(1, *(f"{draw(-limit, limit):.4f}" for limit in (90, 180, 90, 180)), sep="\t", file=rows)


Benchmark("mapping", "Create net-file", ["million.coc"], MAKE_NET, growth=N_LOG_N)

Benchmark(
    "mapping",
    "Calculate distances",
    ["places.txt"],
    "select places.txt\nrun HaversineDist_Click",
    yardstick=line_copy("places.txt", "places.had"),
    ratio=2,
    memory=megabytes(50),
)

for title, needs, steps in [
    (
        "Create vec-file",
        ["million.coc", "references.out as million.out"],
        f"{MAKE_NET}\nselect million.out\nrun MakeVecPajek_Click",
    ),
    ("Merge two net-files", ["million.coc"], f"{MAKE_NET}\nset DirPath {{dir}}/million.net\nrun PajekMerge_Click"),
    ("Random rewiring of pairs", ["million.coc"], "select million.coc\nanswer no\nrun RandomRewiring_Click"),
]:
    Benchmark("mapping", title, needs, steps)
