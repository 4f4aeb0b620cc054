from .harness import Benchmark, line_copy, recipe, shell, size_of
from .pairs import most_frequent


def write_cla_file(path, keys):
    with open(path, "w", encoding="latin-1", newline="\r\n") as rows:
        rows.writelines(f"{key}\tclass {number % 200}\n" for number, key in enumerate(sorted(keys, key=str.lower)))


def most_cited_as_keys(count):
    @recipe(f"cited{count}.cla", ["references.out"])
    def make(folder, records):
        keys = [row.partition("\t")[2] for row in most_frequent(folder / "references.out", count)]
        write_cla_file(folder / f"cited{count}.cla", keys)

    return f"cited{count}.cla"


@recipe("works.out", ["references.out"])
def cited_works(folder, records):
    shell("sed 's/\t.*, /\t/' references.out > works.out", folder)


@recipe("titles.cla", ["works.out"])
def full_titles(folder, records):
    """The 10,000 most cited works, with each word made longer."""
    works = [row.partition("\t")[2] for row in most_frequent(folder / "works.out", 10_000)]
    write_cla_file(folder / "titles.cla", [work.title().replace(" ", "al of ") + "ics" for work in works])


@recipe("neighbours.cou", ["authors.out"])
def pairs_of_documents(folder, records):
    """Each document with the one before it, once for each of its authors."""
    pairs = r"""$1 != doc { before = doc; doc = $1 } before { printf "2\t%s\t%s\r\n", before, doc }"""
    shell(f"mawk -F'\t' '{pairs}' authors.out > neighbours.cou", folder)


def steps(selected, second, handler):
    return f"select {selected}\nset DirPath {second}\nanswer no\nrun {handler}"


for count in 10, 10_000:
    cla = most_cited_as_keys(count)
    for title, handler in [
        ("exact match", "AddClass_Click"),
        ("substring match", "AddClassSubstring_Click"),
        ("sub-substring match", "SubsubstringMatch_Click"),
        ("Search a codeword", "Codewordsearch_Click"),
        ("Binary search", "BinSearch_Click"),
        ("Search a word in another list", "AddSubstart_Click"),
        ("Search a string in a string", "SearchStringString_Click"),
    ]:
        Benchmark(
            "classify",
            f"{title}, {count:,} keys",
            needs=["references.out", cla],
            steps=steps("references.out", cla, handler),
            yardstick=line_copy("references.out"),
            ratio=4,
            memory=size_of(cla, times=5, plus_megabytes=100),
        )

Benchmark(
    "classify",
    "Compare similar strings",
    needs=["references.out"],
    steps="select references.out\nrun CompareSimilarStrings_Click",
    yardstick=line_copy("references.out"),
    ratio=2,
)

for title, selected, second, handler in [
    ("Levenshtein distances", "references.out", "cited10000.cla", "AddLevenshtein_Click"),
    ("Match abbreviated journal", "works.out", "titles.cla", "MatchAbbrFull_Click"),
    ("Match abbreviated words", "works.out", "titles.cla", "MatchWordsInTitle_Click"),
    ("exact match, all references as keys", "authors.out", "references.out", "AddClass_Click"),
    ("Combine two files", "references.out", "authors.out", "AddTwoOut_Click"),
    ("freq-label-label", "neighbours.cou", "authors.out", "MorePairs_Click"),
]:
    Benchmark("classify", title, [selected, second], steps(selected, second, handler))
