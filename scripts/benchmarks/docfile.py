from .harness import Benchmark, line_copy, list_step, megabytes, rows_of

Benchmark(
    "docfile",
    "Delete fields",
    needs=["corpus.doc"],
    steps="select corpus.doc\nset Text1 C1- ,RP-\nset DirPath new.doc\nrun DeleteFields_Click",
    yardstick=line_copy("corpus.doc"),
    ratio=2,
    memory=megabytes(50),
)


def removing_by_authors(count):
    """The rarest names, so that most records are searched to their end."""

    def steps(folder):
        names = list(dict.fromkeys(row.partition("\t")[2] for row in rows_of(folder / "authors.out")))
        return f"{list_step(names[-count:])}\nselect corpus.doc\nset DirPath new.doc\nrun RemoveDocsViaList_Click"

    return steps


for count in (10, 10_000):
    Benchmark(
        "docfile",
        f"Remove docs via {count:,} words",
        needs=["corpus.doc", "authors.out"],
        steps=removing_by_authors(count),
        yardstick=line_copy("corpus.doc"),
        ratio=4,
        memory=megabytes(100),
    )

Benchmark(
    "docfile",
    "Identify duplicate records",
    needs=["corpus.doc"],
    steps="select corpus.doc\nanswer yes\nrun DuplicateRecords_Click",
)
