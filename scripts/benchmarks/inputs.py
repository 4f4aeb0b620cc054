"""The inputs that several groups of benchmarks share."""
import subprocess
import sys

from .harness import ROOT, played_recipe, recipe


@recipe("corpus.txt")
def download(folder, records):
    subprocess.run([sys.executable, ROOT / "scripts" / "make-corpus.py", str(records), folder / "corpus.txt"], check=True)


def converted(name, keep_dois):
    steps = f"select corpus.txt\nanswer {'yes' if keep_dois else 'no'} DOI\nrun ConvertWebofScienceII_Click"
    played_recipe(name, ["corpus.txt"], steps, "corpus.doc")


def prepared(name, doc_file, tag):
    steps = f"select work.doc\nset Text3 {tag}\nset Combo3 Any ; separated field\nanswer no\nrun cmdPrepare_Click"
    played_recipe(name, [f"{doc_file} as work.doc"], steps, "work.out")


converted("corpus.doc", keep_dois=False)
converted("dois.doc", keep_dois=True)
prepared("authors.out", "corpus.doc", "AU")
prepared("references.out", "corpus.doc", "CD")
prepared("dois.out", "dois.doc", "CD")
