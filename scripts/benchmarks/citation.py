import random

from .harness import Benchmark, line_copy, line_copy_of_all, megabytes, played_recipe, recipe, size_of


def write_rows(path, rows):
    with open(path, "w", newline="\r\n") as out:
        out.writelines("\t".join(map(str, row)) + "\n" for row in rows)


@recipe("sparse.ma5")
def sparse_matrix(folder, records):
    """A document for every 20 records, each with 5 of 500 units."""
    rng, units = random.Random(1), range(500)
    documents = (set(rng.sample(units, 5)) for _ in range(records // 20))
    rows = ([docnr, *(int(unit in held) for unit in units)] for docnr, held in enumerate(documents, 1))
    write_rows(folder / "sparse.ma5", [["Docnr", *(f"U{unit}" for unit in units)], *rows])


@recipe("citations.txt")
def citation_counts(folder, records):
    rng = random.Random(1)
    rows = ((f"Author {rng.randrange(records // 2)}", int(rng.paretovariate(1))) for _ in range(records * 4))
    write_rows(folder / "citations.txt", rows)


@recipe("pairs.lag")
def lag_file(folder, records):
    rng = random.Random(1)
    spans = ((rng.randrange(1950, 2000), rng.randrange(20)) for _ in range(records * 5))
    write_rows(folder / "pairs.lag", ((lag, year + (lag + 1) // 2, year, year + lag, 1, "A", "B") for year, lag in spans))


BY_KEY = ["references.out as work.out", "corpus.doc as work.doc"]
BY_DOI = ["dois.out as work.out", "dois.doc as work.doc"]

played_recipe("links.lin", BY_KEY, "select work.out\nrun MakeLinksNew_Click", "work.lin")
played_recipe("keys.ddc", BY_KEY, "select work.out\nrun MakeLinksNew_Click", "work.ddc")

for title, needs, handler in ("Links by key", BY_KEY, "MakeLinksNew_Click"), ("Links by DOI", BY_DOI, "LinksDOI_Click"):
    Benchmark(
        "citation",
        title,
        needs=needs,
        steps=f"select work.out\nrun {handler}",
        yardstick=line_copy_of_all("work.out", "work.doc"),
        ratio=1.2,
        memory=size_of("work.out", 1.5),
    )

Benchmark(
    "citation",
    "Year lags, step 0",
    needs=BY_KEY,
    steps="select work.out\nanswer no\nrun YearLagCitingCited_Click",
    yardstick=line_copy("work.doc"),
    ratio=2,
    memory=megabytes(50),
)

for title, needs, steps in (
    ("Salton cosine, sparse", ["sparse.ma5"], "select sparse.ma5\nanswer yes columns\nanswer no\nrun Saltoncosine_Click"),
    ("Weighted direct citations", ["links.lin"], "select links.lin\nanswer no\nrun WDC_Click"),
    ("Links, old format", BY_KEY, "select work.out\nrun MakeLinks_Click"),
    ("h-index with its sort", ["citations.txt"], "select citations.txt\nanswer yes\nrun hindex_Click"),
    ("Add frequencies", ["references.out"], "select references.out\ntick Check1\nrun AddFrequencies_Click"),
    ("Year lags, step 2", ["pairs.lag"], "select pairs.lag\nrun MervostykeSmooth_Click"),
    (
        "Patent-paper links",
        ["references.out as work.out", "keys.ddc as work.ddc"],
        "select work.out\nset Text2 1995\nset MaxNumber 2020\nrun PapersInPatentsYear",
    ),
):
    Benchmark("citation", title, needs=needs, steps=steps)
