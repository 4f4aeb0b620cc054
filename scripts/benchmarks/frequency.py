from .harness import Benchmark, line_copy, megabytes, size_of, sort_count

SORT_DESCENDING, REMOVE_DUPLICATES, FRACTIONALIZE, NEW_OUT_FILE = "Check1", "Check2", "Check3", "Check4"


def start_steps(file, unit_type, checks):
    return "\n".join([f"select {file}", f"set Combo1 {unit_type}", *(f"tick {c}" for c in checks), "run Command2_Click"])


def count(title, unit_type, *checks, file="references.out"):
    steps = start_steps(file, unit_type, checks)
    Benchmark("frequency", title, [file], steps, yardstick=sort_count(file), ratio=0.5, memory=size_of(file))


for unit_type in ["Whole string", "Cited author", "Cited work", "Cited author+initial+year+vol+page"]:
    count(f"Start, {unit_type}", unit_type, SORT_DESCENDING)
count("Start, Cited journal, with DOIs", "Cited journal", SORT_DESCENDING, file="dois.out")
count("Start, Whole string, fractions", "Whole string", SORT_DESCENDING, FRACTIONALIZE)
count("Start, Whole string, no duplicates", "Whole string", REMOVE_DUPLICATES)
count("Start, Cited author, no duplicates", "Cited author", REMOVE_DUPLICATES)
count("Start, Cited journal, no duplicates, fractions", "Cited journal", REMOVE_DUPLICATES, FRACTIONALIZE)

Benchmark(
    "frequency",
    "Start, new out-file of cited authors",
    needs=["references.out"],
    steps=start_steps("references.out", "Cited author", [NEW_OUT_FILE]),
    yardstick=line_copy("references.out", "references.oux"),
    ratio=2,
    memory=megabytes(50),
)

Benchmark(
    "frequency",
    "Start, new out-file, no duplicates, fractions",
    needs=["references.out"],
    steps=start_steps("references.out", "Cited journal+year", [NEW_OUT_FILE, REMOVE_DUPLICATES, FRACTIONALIZE]),
    memory=megabytes(50),
)
