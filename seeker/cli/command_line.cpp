// The index program's command line, which prints the index for scripts.
#include "seeker/cli/command_line.h"

#include <iostream>
#include <optional>
#include <ostream>

#include "console/program_args.h"
#include "seeker/cli/chance_tests.h"
#include "seeker/cli/help_text.h"
#include "seeker/cli/inputs.h"
#include "seeker/cli/request.h"
#include "seeker/cli/terminal_watch.h"
#include "seeker/engine/index.h"
#include "seeker/engine/shuffle.h"
#include "seeker/report/controls_text.h"
#include "seeker/report/grid_text.h"
#include "seeker/report/index_text.h"
#include "seeker/report/json_text.h"
#include "seeker/report/summary_text.h"

namespace seeker {

namespace {

// The picture of the find asked for in the first text, the find's word sought with the
// others, which are marked where they cross it.
void drawGrid(const Request& request, IndexedText text, Words words, std::ostream& out) {
  auto& list = words.list.words;
  // The word must be in the list before the index is built, or it would have no finds there. This
  // is also why --grid needs no WORD operand.
  if (std::find(list.begin(), list.end(), request.grid->word) == list.end())
    list.push_back(request.grid->word);
  const Index index(std::move(text), std::move(list), request.wordList.value_or(""));
  const auto find = findOf(index, *request.grid);
  // The word may have no find, or fewer than the number asked for; either way the run ends with
  // status 1.
  if (!find) throw Refusal{1, "seeker: " + noSuchFind(index, *request.grid)};
  writeGrid(out, index, *find);
  out << std::flush;
}

WordOrder orderAsked(const Request& request, const Index& index) {
  // The p of the controls is there only once the tests have been attached, so this is called after
  // runTests. Without controls, --by-p falls back on the Poisson p.
  if (request.byRatio) return WordOrder::ByRatio;
  if (!request.byP) return WordOrder::AsGiven;
  return index.controls() ? WordOrder::ByControlP : WordOrder::ByPoissonP;
}

RunFacts factsOf(const Request& request, const TestsAsked& tests, std::optional<std::uint64_t> seed,
                 std::vector<std::string> notes) {
  RunFacts facts;
  facts.plainText = request.text;
  facts.reversed = request.reversed;
  facts.summary = request.summary;
  facts.keepXOrZ = request.keepXOrZ;
  facts.order = request.byRatio ? "by_ratio" : request.byP ? "by_p" : "as_given";
  facts.wordList = request.wordList.value_or("");
  // Taken from the tests settled on, not from the request: --test 1000 is noted as matched 1000
  // with a dictionary, and as shuffles 1000 without one.
  facts.matched = tests.matched;
  facts.shuffles = tests.shuffles;
  if (tests.dictionary) facts.dictionary = tests.dictionary->name;
  facts.seed = seed;
  facts.controlTexts = request.controls;
  facts.notes = std::move(notes);
  return facts;
}

// What the two tables of --tsv leave out of what was worked out, said on standard error.
void sayWhatTsvLeavesOut(const Request& request, std::size_t texts, std::ostream& err) {
  // Each part is listed only if this run asked for it, so a plain run with one text says nothing.
  std::vector<std::string> left;
  if (request.wordList) left.push_back("the list's totals");
  if (request.shuffles || request.matched || request.test)
    left.push_back(
        "the list's p against the controls, the words at p <= 0.05 and 0.01, "
        "Holm's correction, the histogram");
  if (!request.controls.empty()) left.push_back("the other texts' figures");
  if (texts > 1) left.push_back("the summary of the texts");
  if (left.empty()) return;
  // Joins the parts as a sentence: of three, the second follows a comma and the third follows
  // "and".
  std::string said = left.front();
  for (std::size_t i = 1; i < left.size(); ++i)
    said += (i + 1 == left.size() ? " and " : ", ") + left[i];
  err << "seeker: --tsv writes the places and the words; it leaves out " << said
      << " (--json writes them all).\n";
}

void index(const Request& request, std::ostream& out, std::ostream& err) {
  // The texts come first because the length of the longest one is needed to read the words.
  Texts texts = readTexts(request, err);
  Words words = readWords(request, texts.longest, err);
  // A picture needs no tests, seed or report, so it leaves here. parseRequest has made sure that
  // there is just one FILE.
  if (request.grid) return drawGrid(request, std::move(texts.texts.front()), std::move(words), out);
  const TestsAsked tests = testsAsked(request, err);
  // One seed serves every text of the run. It is drawn only when a test will use it, and told so
  // that the run can be repeated.
  std::optional<std::uint64_t> seed = request.seed;
  if (tests.any() && !seed) {
    seed = drawSeed();
    err << "seeker: seed " << *seed << " (--seed " << *seed << " repeats this run)\n";
  }
  std::optional<JsonReport> json;
  // Made after the seed is settled, so that the document's facts hold the drawn seed as well as a
  // given one.
  if (request.json) json.emplace(out, factsOf(request, tests, seed, words.notes));
  const std::size_t count = texts.texts.size();
  std::vector<SummaryRow> rows;
  // The word list is copied for each text but the last, which takes it by move; nothing may use
  // the list after the loop.
  for (std::size_t t = 0; t < count; ++t) {
    // Each text's index in turn, its plaintext let go with it.
    Index index(std::move(texts.texts[t]),
                t + 1 == count ? std::move(words.list.words) : words.list.words,
                request.wordList.value_or(""), request.summary ? Places::Counted : Places::Kept);
    // Added before the tests, which look these texts up in the index by position.
    for (const auto& other : texts.others) index.addOtherText(other.name, other.plaintext);
    if (tests.any()) runTests(request, tests, *seed, index, texts.others, err);
    // Ordered after the tests, since --by-p may need the controls' figures.
    index.orderBy(orderAsked(request, index));
    // The summary row is taken now because the index ends with this pass of the loop.
    rows.push_back(summaryRowOf(index));
    if (json) {
      json->add(index);
      continue;
    }
    if (t > 0) out << '\n';
    if (request.tsv) {
      writeIndexTsv(out, index, count > 1);
      continue;
    }
    writeIndexText(out, index);
  }
  if (json) json->finish();
  if (request.tsv) sayWhatTsvLeavesOut(request, count, err);
  // The summary belongs to the plain form alone, and only when there are several texts to compare.
  if (!request.tsv && !json && count > 1) {
    out << '\n';
    writeSummary(out, rows);
  }
  out << std::flush;
}

}  // namespace

std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
  if (args.empty()) return std::nullopt;
  // Taken only when alone; beside other arguments it reaches parseRequest, which complains.
  if (args.size() == 1 && args[0] == "--help") {
    out << helpText() << '\n' << con::samplesNote() << std::flush;
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "seeker " << CADENT_VERSION << '\n' << std::flush;
    return 0;
  }
  Request request;
  try {
    request = parseRequest(args);
  } catch (const UsageError& e) {
    err << "seeker: " << e.complaint << '\n' << kUsage << std::flush;
    return 2;
  }
  try {
    index(request, out, err);
    return 0;
  } catch (const Refusal& r) {
    // Some messages end with the usage lines and so already have their line end; the others get
    // one here.
    err << r.message << (r.message.ends_with('\n') ? "" : "\n") << std::flush;
    return r.status;
  } catch (const std::bad_alloc&) {
    err << "seeker: out of memory: the words and texts need more memory than there is; fewer "
           "words or shorter texts need less.\n"
        << std::flush;
    return 1;
  }
}

}  // namespace seeker
