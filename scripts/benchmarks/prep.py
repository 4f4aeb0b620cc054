from .harness import Benchmark, line_copy, list_step, megabytes, rows_of


def prep(title, tag, kind):
    Benchmark(
        "prep",
        f"Prep, {title}",
        needs=["corpus.doc"],
        steps=f"""select corpus.doc
                  set Text3 {tag}
                  set Combo3 {kind}
                  answer no
                  run cmdPrepare_Click""",
        yardstick=line_copy("corpus.doc", "corpus.out"),
        ratio=2,
        memory=megabytes(50),
    )


def listed_references(folder, count):
    """Distinct references from all over the out-file."""
    rows = rows_of(folder / "references.out")
    units = dict.fromkeys(row.partition("\t")[2] for row in rows[:: max(1, len(rows) // (4 * count))])
    return list_step(list(units)[:count])


def select(title, file, count, last_steps):
    Benchmark(
        "prep",
        f"{title}, {count:,} List rows",
        needs=sorted({file, "references.out"}),
        steps=lambda folder: f"""select {file}
                                 {listed_references(folder, count)}
                                 set DirPath selected.txt
                                 {last_steps}""",
        yardstick=line_copy(file),
        ratio=4,
        memory=megabytes(100),
    )


prep("cited references", "CD", "Any ; separated field")
prep("authors", "AU", "Any ; separated field")
prep("title words", "TI", "Blank-separated words(e.g. title)")

for rows in 10, 10_000:
    select("Select rows by substring", "references.out", rows, "answer no exact\nrun Command4_Click")
select("Select rows by exact match", "references.out", 10_000, "answer yes exact\nrun Command4_Click")
select("Select documents", "corpus.doc", 10_000, "run cmdStartSelect_Click")

Benchmark(
    "prep",
    "Add field to units",
    needs=["references.out as work.out", "corpus.doc as work.doc"],
    steps="""select work.out
             set Text3 SO
             answer no delimiter
             run Command1_Click""",
)

Benchmark(
    "prep",
    "Add new field to docs",
    needs=["references.out as work.out", "corpus.doc as work.doc"],
    steps="""select work.out
             set Text3 TI
             set Text4 XX
             set DirPath new.doc
             run Command22_Click""",
)
