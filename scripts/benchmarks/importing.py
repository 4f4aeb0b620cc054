from .harness import Benchmark, line_copy, megabytes

for title, answer in ("plain text without DOIs", "no"), ("plain text with DOIs", "yes"):
    Benchmark(
        "import",
        title,
        needs=["corpus.txt"],
        steps=f"""select corpus.txt
                  answer {answer} DOI
                  run ConvertWebofScienceII_Click""",
        yardstick=line_copy("corpus.txt", "corpus.doc"),
        ratio=2,
        memory=megabytes(50),
    )
