import itertools

from .harness import Benchmark, line_copy, megabytes, played_recipe, recipe, rows_of, size_of


def row_by_row(title, handler, source, ending):
    Benchmark(
        "normalise",
        title,
        needs=[f"{source}.out"],
        steps=f"select {source}.out\nanswer no\nrun {handler}",
        yardstick=line_copy(f"{source}.out", f"{source}.{ending}"),
        ratio=2,
        memory=megabytes(50),
    )


def write_rows(path, rows):
    path.write_text("".join(row + "\r\n" for row in rows), encoding="latin-1")


played_recipe(
    "addresses.out",
    ["corpus.doc"],
    "select corpus.doc\nset Text3 C1\nset Combo3 Whole field intact\nrun cmdPrepare_Click",
    "corpus.out",
)


@recipe("blocks.out", needs=["references.out"])
def blocks(folder, records):
    """Blocks of 20 references with the same first five characters, so the pairs grow as the rows do."""
    with open(folder / "references.out", encoding="latin-1") as rows:
        units = (row.rstrip("\n").partition("\t")[2] for row in itertools.islice(rows, 3 * records))
        write_rows(folder / "blocks.out", (f"{n}\t{n // 20:05} {unit}" for n, unit in enumerate(units)))


@recipe("cited.doc", needs=["references.out"])
def cited_references(folder, records):
    """A CR field for each record, with a reference on each line."""
    with open(folder / "references.out", encoding="latin-1") as rows:
        documents = itertools.groupby((row.rstrip("\n").partition("\t") for row in rows), key=lambda row: row[0])
        fields = ("CR- " + "\r\n    ".join(row[2] for row in document) + "||" for _, document in documents)
        write_rows(folder / "cited.doc", fields)


@recipe("cited.cor", needs=["blocks.out"])
def variants(folder, records):
    units = (row.partition(" ")[2] for row in rows_of(folder / "blocks.out")[:10_000])
    write_rows(folder / "cited.cor", (f"V:{unit}\tS:{unit.lower()}" for unit in units))


row_by_row("Letter case of cited references", "UpLowCR_Click", "references", "low")
row_by_row("Letter case of cited authors", "UpLowAuthor_Click", "references", "loa")
row_by_row("Letter case of journal names", "Capitalfirst_Click", "references", "cap")
row_by_row("New citation string", "CitaMagicShow_Click", "references", "ouc")
row_by_row("Remove DOI", "RemoveDOI_Click", "dois", "oud")
row_by_row("Word stemmer", "StemmerEnglish_Click", "references", "stm")
row_by_row("Author name and address", "AuthorAddress_Click", "addresses", "oxx")
row_by_row("Publication year of references", "ExtractPY_Click", "references", "dpy")
row_by_row("Scopus parts table", "ScopusAllParts_Click", "references", "sco")
row_by_row("Comma addresses to slash addresses", "ConvertAddress_Click", "addresses", "odr")
row_by_row("Unicode to ASCII", "UTFtoAsccii_Click", "references", "asc")

Benchmark(
    "normalise",
    "Standardize cited references, 10,000 variants",
    needs=["cited.doc", "cited.cor"],
    steps="""select cited.doc
             set DirPath new.doc
             run Standardize_Click""",
    yardstick=line_copy("cited.doc"),
    ratio=4,
    memory=size_of("cited.cor", 5, plus_megabytes=100),
)

Benchmark(
    "normalise",
    "Levenshtein distance in blocks of 20",
    needs=["blocks.out"],
    steps="""select blocks.out
             answer yes
             run Levenshtein_Click""",
)

Benchmark(
    "normalise",
    "Clean and add address fields",
    needs=["corpus.doc"],
    steps="""select corpus.doc
             answer yes
             run CleanAddress_Click""",
)
