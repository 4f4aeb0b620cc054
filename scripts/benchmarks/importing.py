from .harness import Benchmark, line_copy, megabytes, recipe, shell


def records_of(folder):
    """Each record of corpus.txt as a dictionary from a tag to its lines."""
    record = {}
    with open(folder / "corpus.txt") as download:
        for line in download:
            tag, text = line[:2], line[3:].rstrip("\n")
            if tag == "ER":
                yield record
                record = {}
            elif tag == "  ":
                lines.append(text)
            elif text and tag not in ("FN", "VR"):
                lines = record[tag] = [text]


def download(name, header=()):
    """Declares the corpus in another format, by a function from a record to its lines."""

    def register(lines_of):
        @recipe(name, ["corpus.txt"])
        def make(folder, records):
            with open(folder / name, "w", newline="\r\n") as out:
                out.writelines(line + "\n" for line in header)
                for record in records_of(folder):
                    out.writelines(line + "\n" for line in lines_of(record))

    return register


COLUMNS = "PT AU TI SO LA DT DE C1 RP CR NR TC PY VL IS BP EP DI UT".split()


@download("tabbed.txt", header=["\t".join(COLUMNS)])
def tabbed(record):
    yield "\t".join("; ".join(record[tag]) for tag in COLUMNS)


@download("scopus.ris")
def scopus(record):
    yield from (f"{tag}  - {line}" for tag in COLUMNS if tag != "CR" for line in record[tag])
    yield "N1  - References: " + "; \n".join(record["CR"])
    yield "ER  - "


@download("medline.txt")
def medline(record):
    yield "PMID- " + record["UT"][0]
    for author in record["AU"]:
        yield from (f"FAU - {author}", f"AU  - {author}", f"AD  - {record['C1'][0]}")
    yield "AB  - " + "\n      ".join(record["CR"])


@download("labelled.txt")
def labelled(record):
    yield from (f"{tag} label: {'; '.join(record[tag])}" for tag in COLUMNS)
    yield "Database: Compendex"


@download("diva.txt")
def diva(record):
    creators = "; ".join(f"{author} (Univ [1]) (Dept [2])" for author in record["AU"])
    yield "\t".join([record["UT"][0][4:], creators, *(" ".join(record[tag]) for tag in ("TI", "DT", "LA", "SO"))])


@recipe("line-feeds.txt", ["corpus.txt"])
def line_feeds(folder, records):
    shell("tr -d '\\r' < corpus.txt > line-feeds.txt", folder)


def converter(title, file, handler, before="", makes_doc_file=True):
    Benchmark(
        "import",
        title,
        needs=[file],
        steps=f"select {file}\n{before}\nrun {handler}",
        yardstick=line_copy(file, file[:-3] + "doc") if makes_doc_file else line_copy(file),
        ratio=2,
        memory=megabytes(50),
    )


converter("plain text without DOIs", "corpus.txt", "ConvertWebofScienceII_Click", before="answer no DOI")
converter("plain text with DOIs", "corpus.txt", "ConvertWebofScienceII_Click", before="answer yes DOI")
converter("line-end repair", "line-feeds.txt", "InsertCR_Click", before="answer yes keep", makes_doc_file=False)
converter("tabbed format", "tabbed.txt", "ConvertTabbed_Click", before="answer yes exclude")
converter("Scopus RIS", "scopus.ris", "ConcUVR_Click")
converter("RIS", "scopus.ris", "ConvDivaRis_Click")
converter("MEDLINE", "medline.txt", "ConvertMedline_Click")
converter("EI Compendex", "labelled.txt", "ConvEI_Click")
converter("EndNote", "labelled.txt", "ConvertEndNote_Click", before="set Text3 Da")

Benchmark("import", "Add same field tags to one", needs=["corpus.doc"], steps="select corpus.doc\nrun Addfieldtags_Click")
Benchmark("import", "Diva raw data", needs=["diva.txt"], steps="select diva.txt\nrun DIVATabbed_Click")
