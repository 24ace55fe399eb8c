#!/usr/bin/env python3
"""The index program's figures as its plain text, --tsv and --json give them, checked alike.

Usage: seeker_figures.py PLAIN TSV JSON
Loads the JSON document with Python's json, reads the plain text and the tab-separated
tables as a script would, and checks that every figure the plain text shows (and every row
of the tables) is the document's.  Says each difference and exits 1 when there is one.
"""
import json
import re
import sys

problems = []


def same(what, plain, other):
    if plain != other:
        problems.append(f"{what}: {plain!r} against {other!r}")


def figure(value):
    """A figure as the plain text writes it: three significant digits, e15 and e-7."""
    if value is None:
        return "-"
    if value == 0:
        return "0"
    text = "%.3g" % value
    if "e" in text:
        mantissa, power = text.split("e")
        text = mantissa + "e" + str(int(power))
    return text


def mean_figure(value):
    """A mean beside a count, as precise as the count."""
    return "%.1f" % value if abs(value) >= 100 else figure(value)


def poisson_figure(value, log10):
    return "<1e-300" if log10 < -300 else figure(value)


def sections(lines):
    """The plain text cut into one block of lines a text, and the summary's lines."""
    texts, summary, block = [], [], None
    for line in lines:
        if summary:
            summary.append(line)
        elif line.startswith("Diskfile ") or line.startswith("Text "):
            block = [line]
            texts.append(block)
        elif line.startswith("The texts, the list's finds in each:"):
            summary.append(line)
        elif block is not None:
            block.append(line)
    return texts, summary


def place_fields(line):
    f = line.split()
    at = 3
    while not f[at].endswith("):"):
        at += 1
    return [f[0], int(f[1]), int(f[2]), " ".join(f[3:at + 1]), int(f[at + 1]), int(f[at + 2]),
            f[at + 3], " ".join(f[at + 4:])]


def check_text(n, block, tsv_places, tsv_words, doc, summary_only):
    where = f"text {n + 1} ({doc['name']})"
    same(where + " title", block[0], doc["title"])
    at = 1
    if block[at].startswith("The list: "):
        lst = doc["list"]
        same(where + " list line", block[at],
             f"The list: {lst['found']} found, {figure(lst['expected'])} expected by chance, "
             f"ratio {figure(lst['ratio'])}.")
        at += 1
    if block[at].startswith("Poisson p: "):
        at += 2  # its note, two lines
    # The places, unless the summary left them out.
    places = []
    if block[at].split()[:2] == ["Word", "Skip"]:
        at += 1
        while block[at] != "":
            places.append(place_fields(block[at]))
            at += 1
    json_places = [[p["word"], p["skip"], p["series"], p["heading"], p["letter"], p["position"],
                    p["direction"], p["context"]] for p in doc.get("places", [])]
    same(where + " places (plain)", places, json_places)
    same(where + " places (tsv)", [[r[0], int(r[1]), int(r[2]), r[3], int(r[4]), int(r[5]), r[6],
                                    r[7]] for r in tsv_places], json_places)
    same(where + " places kept", "places" in doc, not summary_only)
    # The words' totals.
    assert block[at] == "", block[at]
    header = block[at + 1].split()
    at += 2
    rows = []
    while at < len(block) and block[at] != "":
        rows.append(block[at].split())
        at += 1
    same(where + " words", [r[0] for r in rows], [w["word"] for w in doc["words"]])
    same(where + " words (tsv)", [r[0] for r in tsv_words], [w["word"] for w in doc["words"]])
    for row, trow, w in zip(rows, tsv_words, doc["words"]):
        what = f"{where} {w['word']}"
        skips = [c for pair in zip(w["by_skip"]["forwards"], w["by_skip"]["backwards"])
                 for c in pair]
        expect = [w["word"], str(w["found"]), figure(w["expected"]), figure(w["ratio"])]
        expect += [str(c) for c in skips]
        texpect = [w["word"], str(w["found"]), w["expected"], w["ratio"]] + [str(c) for c in skips]
        got = trow[:2] + [float(trow[2]), float(trow[3]) if trow[3] else None] + trow[4:22]
        column = 22
        for kind in ("matched", "shuffles"):
            if kind not in w:
                continue
            s = w[kind]
            if s is None:
                expect += ["-"] * 4
                texpect += [""] * 4
                got += trow[column:column + 4]
            else:
                expect += [str(s["against"]), figure(s["mean"]), str(s["at_least"]), figure(s["p"])]
                texpect += [str(s["against"]), s["mean"], str(s["at_least"]), s["p"]]
                got += [trow[column], float(trow[column + 1]), trow[column + 2],
                        float(trow[column + 3])]
            column += 4
        if "poisson_p" in w:
            expect.append(poisson_figure(w["poisson_p"], w["poisson_log10_p"]))
            texpect.append(w["poisson_p"])
            got.append(float(trow[-1]))
        same(what + " (plain)", row, expect)
        same(what + " (tsv)", got, texpect)
    same(where + " columns", len(header), len(rows[0]) if rows else len(header))
    rest = block[at:]
    check_against_chance(where, rest, doc)
    check_other_texts(where, rest, doc)


def check_against_chance(where, rest, doc):
    chance = doc["against_chance"]
    heads = {"matched": "Is it more than chance? ", "shuffles": "Against independent letters: "}
    for kind, head in heads.items():
        starts = [i for i, line in enumerate(rest) if line.startswith(head)]
        ran = chance is not None and kind in chance
        same(f"{where} {kind}", bool(starts), ran)
        if starts and ran:
            check_test(f"{where} {kind}", kind, rest[starts[0]:], doc, chance[kind])


def check_test(where, kind, lines, doc, s):
    text = " ".join(" ".join(lines).split())  # its paragraphs' lines joined
    lst = s["list"]
    if kind == "matched":
        same(where + " heading", f"the list's total against {s['controls']} control lists (seed "
             f"{s['seed']})" in text, True)
    else:
        same(where + " heading", f"Against independent letters: {s['controls']} controls, the "
             f"letters shuffled (seed {s['seed']})." in text, True)
    if len(doc["words"]) == 1:
        w = doc["words"][0]
        if kind == "matched":
            m = w["matched"]
            line = (f"{w['word']}: {w['found']} found; the {m['against']} words of its band "
                    f"{mean_figure(m['mean'])} on average; {m['at_least']} of {m['against']} at "
                    f"least as many: p = {figure(m['p'])}.")
        else:
            line = (f"{w['word']}: {lst['found']} found; the controls {mean_figure(lst['mean'])} "
                    f"on average; {lst['at_least']} of {s['controls']} at least as many: "
                    f"p = {figure(lst['p'])}.")
        same(where + " the word against its controls", line in text, True)
    else:
        totals = "the control lists' totals" if kind == "matched" else "the controls' totals"
        line = (f"The list: {lst['found']} found; {totals} {mean_figure(lst['mean'])} on average, "
                f"standard deviation {mean_figure(lst['deviation'])};")
        if lst["deviation"] > 0:
            z = (lst["found"] - lst["mean"]) / lst["deviation"]
            line += (f" the text {'%.2f' % abs(z)} standard deviations "
                     f"{'above' if z >= 0 else 'below'} their mean;")
        line += f" {lst['at_least']} of {s['controls']} at least as many: p = {figure(lst['p'])}."
        same(where + " the list against the controls", line in text, True)
        words_at = (f"Words at p <= 0.05: {s['words_at_p_05']}, {figure(s['by_chance_at_p_05'])} "
                    f"by chance; at p <= 0.01: {s['words_at_p_01']}, "
                    f"{figure(s['by_chance_at_p_01'])} by chance.")
        same(where + " words at small p", words_at in text, True)
        holm = s["holm"]
        passes = holm["passes"]
        line = f"Holm's correction for {holm['words']} words at {figure(holm['level'])}: "
        if not passes:
            line += "no word passes."
        else:
            line += f"{len(passes)} " + ("word passes:" if len(passes) == 1 else "words pass:")
            line += "".join(" " + p for p in passes[:20])
            line += f" and {len(passes) - 20} more." if len(passes) > 20 else "."
        same(where + " Holm", line in text, True)
    if s["other_texts"]:
        p = s["other_texts"]
        small = sum(1 for t in p if t["p"] <= 0.05)
        line = (f"The same test on {len(p)} control text{'s' if len(p) > 1 else ''}, which should "
                f"hold no planted words: p = {', '.join(figure(t['p']) for t in p)} "
                f"({small} of {len(p)} at p <= 0.05).")
        same(where + " the same test on the other texts", line in text, True)
    heading = "The control lists' " if kind == "matched" else "The controls' "
    at = lines.index([l for l in lines if l.startswith(heading)][0]) + 1
    bars = []
    while at < len(lines) and "|" in lines[at]:
        m = re.match(r"\s*(-?\d+)(?:-(-?\d+))? \|[ #]*? (\d+)( <- the text \((-?\d+)\))?$",
                     lines[at])
        first = int(m.group(1))
        bars.append({"first": first, "last": int(m.group(2) or first),
                     "controls": int(m.group(3)), "text": m.group(4) is not None})
        at += 1
    same(where + " histogram", bars, s["histogram"])


def check_other_texts(where, rest, doc):
    others = doc["other_texts"]
    starts = [i for i, line in enumerate(rest) if line.startswith("Other texts, ")]
    same(where + " other texts", bool(starts), others is not None)
    if not starts:
        return
    lines = rest[starts[0] + 1:]
    same(where + " other texts' names", lines[0].split()[2:-1], [t["name"] for t in others["texts"]])
    rows = others["words"] + ([dict(others["list"], word="The list")]
                              if len(doc["words"]) > 1 else [])
    for line, w in zip(lines[1:], rows):
        mine = next((d for d in doc["words"] if d["word"] == w["word"]), doc["list"])
        cells = [f"{mine['found']}/{figure(mine['expected'])}"]
        cells += [f"{f}/{figure(e)}" for f, e in zip(w["found"], w["expected"])]
        if w["rank"] is None:
            rank = "-"
        elif w["tied"]:
            rank = f"{w['rank']}-{w['rank'] + w['tied']} of {w['of']}"
        else:
            rank = f"{w['rank']} of {w['of']}"
        same(f"{where} other texts, {w['word']}", line.split(), w["word"].split() + cells +
             rank.split())


def check_summary(summary, docs):
    if not summary:
        return
    summary = [line for line in summary if line]
    header = summary[1].split()
    tests = [h[:-2].lower() for h in header[5:]]
    for line, row in zip(summary[2:], docs):
        expect = [row["name"], str(row["letters"]), str(row["found"]), figure(row["expected"]),
                  figure(row["ratio"])]
        expect += [figure(row["list_p"][t]) if t in row["list_p"] else "-" for t in tests]
        same("summary " + row["name"], line.split(), expect)
    same("summary rows", len(summary) - 2, len(docs))


def tsv_tables(text, several):
    """Each text's places and words from the tab-separated tables (the text column dropped)."""
    tables = [t for t in text.split("\n\n") if t.strip()]
    texts = []
    for places, words in zip(tables[0::2], tables[1::2]):
        rows = [[r.split("\t") for r in t.strip("\n").split("\n")[1:]] for t in (places, words)]
        if several:
            rows = [[r[1:] for r in t] for t in rows]
        texts.append(rows)
    return texts


def main():
    plain = open(sys.argv[1], encoding="utf-8").read().split("\n")
    tsv = open(sys.argv[2], encoding="utf-8").read()
    doc = json.load(open(sys.argv[3], encoding="utf-8"))
    texts, summary = sections(plain)
    same("texts", len(texts), len(doc["texts"]))
    tables = tsv_tables(tsv, len(doc["texts"]) > 1)
    same("texts (tsv)", len(tables), len(doc["texts"]))
    for n, (block, (places, words), d) in enumerate(zip(texts, tables, doc["texts"])):
        check_text(n, block, places, words, d, doc["options"]["summary"])
    same("summary", bool(summary), len(doc["texts"]) > 1)
    check_summary(summary, doc["summary"])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
