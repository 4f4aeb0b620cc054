from .harness import Benchmark, line_copy, megabytes

Benchmark(
    "outfile",
    "Fill in numbers left of string",
    needs=["references.out"],
    steps="""select references.out
             run FillInLeftofString_Click""",
    yardstick=line_copy("references.out", "references.fil"),
    ratio=2,
    memory=megabytes(50),
)
