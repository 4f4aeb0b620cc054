from .harness import (Benchmark, line_copy, list_step, megabytes, plain_sort, played_recipe, recipe, rows_of, shell,
                      size_of)

played_recipe("references.nou", ["references.out"], "select references.out\nanswer yes\nrun OneRowFileld_Click",
              "references.nou")


@recipe("years.out", needs=["references.out"])
def cited_years(folder, records):
    shell(r"""mawk -F '\t|, ' '{printf "%s\t%d\r\n", $1, $3}' references.out > years.out""", folder)


def row_by_row(title, handler, ending, steps="answer no", file="references.out"):
    output = file[:-3] + ending
    Benchmark("outfile", title, [file], f"select {file}\n{steps}\nrun {handler}", line_copy(file, output), 2, megabytes(50))


row_by_row("Decompress", "Decompress_Click", "nnu", file="references.nou")
row_by_row("Compress", "OneRowFileld_Click", "nou", "answer yes")
row_by_row("Blank-separated words without stop words", "Decompressblank_Click", "nnu", "answer yes")
row_by_row("Real words", "DecompBlank_Click", "nnz")
row_by_row("Compose multi outfile", "ComposeMultiOut_Click", "out", list_step(["AU- ", "TI- ", "CD- "]) + "\nmark all",
           file="corpus.doc")
row_by_row("Remove brackets", "RemoveBrackets_Click", "wcm")
row_by_row("Remove the text in The Box", "Removeexclamation_Click", "wcm", "set Text1 an\nanswer no")
row_by_row("Keep only 0-9 and A-Z", "KeepAZ_Click", "atz")
row_by_row("Truncate from right", "TruncateRight_Click", "tru")
row_by_row("Fill in numbers left of string", "FillInLeftofString_Click", "fil")
row_by_row("Insert a semicolon", "InsertSemicolon_Click", "sem")
row_by_row("Delete low frequencies", "SharedUnits_Click", "min", "set Text2 1000")
row_by_row("Remove duplicate rows", "RemoveDupSort_Click", "rdu")
row_by_row("Select columns", "SelectColumns_Click", "col", "set Text1 1/2")


def sort(title, steps):
    """The yardstick sorts a second name of the input, which the in-place sort leaves as it was."""
    file = "references.out"
    Benchmark("outfile", title, [file, f"{file} as unsorted.out"], f"select {file}\n{steps}", plain_sort("unsorted.out"),
              1, size_of(file, 2.5))


sort("Sort rows ascending", "run SortRowsAsc_Click")
sort("Sort by second column", "answer no\nrun SortSecColAsc_Click")
sort("Sort numeric ascending", "run SortNumAscen_Click")
sort("Sort numeric descending", "run SortNumDesc_Click")
sort("Sort units within docs", "run SortUnitsWithinDocs_Click")


def by_list(title, size, steps):
    Benchmark("outfile", f"{title}, {size} rows", ["references.out", "authors.out"], steps, line_copy("references.out"), 4,
              megabytes(100))


def removing_authors(count):
    def steps(folder):
        authors = list(dict.fromkeys(row.split("\t")[1] for row in rows_of(folder / "authors.out")))[:count]
        return f"select references.out\n{list_step(authors)}\nset DirPath kept.out\nrun RemoveRowsViaList_Click"

    return steps


def selecting_documents(count):
    docnrs = "".join(f"{2 * number + 1}\\r\\n" for number in range(count))
    return f"bytes references.unt {docnrs}\nselect references.out\nrun SelRowsFile_Click"


for size in (10, 10_000):
    by_list("Remove rows via The List", size, removing_authors(size))
    by_list("Select rows via file", size, selecting_documents(size))

Benchmark("outfile", "Min, max and mean", ["years.out"], "select years.out\nrun LongShortDoc_Click", memory=megabytes(50))
Benchmark("outfile", "Random sample", ["references.out"], "select references.out\nset MaxNumber 40000\nrun RandomSample_Click")
