// The index program's figures as one JSON document, written a text, a word and a place at a time.
#include "seeker/report/json_text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>
#include <ostream>

#include "core/series.h"
#include "seeker/engine/statistics.h"
#include "seeker/report/controls_text.h"
#include "seeker/report/histogram.h"
#include "seeker/report/index_text.h"

namespace seeker {

namespace {

using Json = nlohmann::ordered_json;

// A value as JSON; a name or a word as typed that is not UTF-8 keeps its other characters.
std::string dumped(const Json& value) {
  // The -1 asks for no indentation, which keeps each value on one line. With `replace`, bytes that
  // are not UTF-8 become the replacement character; the library's default is to throw, which would
  // break off a document already partly written.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json figure(std::optional<double> value) { return value ? Json(*value) : Json(nullptr); }

// An object written a member at a time, its arrays an element at a time.
class ObjectWriter {
 public:
  // The braces belong to the writer's lifetime: the constructor opens the object and the
  // destructor closes it. Until the writer is destroyed, whatever else is written to the same
  // stream lands inside the object.
  explicit ObjectWriter(std::ostream& out) : out_(out) { out_ << '{'; }
  ~ObjectWriter() { out_ << '}'; }
  // A copy would close the same object a second time when destroyed.
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;

  // Keys are written as they come and not checked for repeats, so the caller must give each key
  // once.
  void member(const char* key, const Json& value) {
    name(key);
    out_ << dumped(value);
  }
  // An array of `count` elements, each as `element(i)` gives it, one a line.
  template <class Element>
  void array(const char* key, std::size_t count, Element element) {
    name(key);
    out_ << '[';
    // Calls `element` once for each index, rising from 0, and holds one element at a time. The
    // array of places depends on this order, since its lambda moves on by itself with each call. A
    // count of 0 gives "[]".
    for (std::size_t i = 0; i < count; ++i) out_ << (i ? ",\n" : "\n") << dumped(element(i));
    out_ << ']';
  }

 private:
  void name(const char* key) {
    // The comma is written before each member except the first, so the object can end at any point
    // without one left over.
    out_ << (first_ ? "\n" : ",\n") << dumped(key) << ':';
    first_ = false;
  }
  std::ostream& out_;
  bool first_ = true;
};

// These names are keys in the document, both in a word's own figures and under "against_chance",
// so a change here changes both.
const char* kindName(ControlKind kind) {
  return kind == ControlKind::Matched ? "matched" : "shuffles";
}

const char* orderName(WordOrder by) {
  switch (by) {
    case WordOrder::AsGiven:
      return "as_given";
    case WordOrder::ByRatio:
      return "by_ratio";
    case WordOrder::ByControlP:
      return "by_control_p";
    case WordOrder::ByPoissonP:
      return "by_poisson_p";
  }
  return "as_given";
}

Json wordJson(const Index& index, std::size_t w) {
  Json word = {{"word", index.word(w)},
               {"found", index.found(w)},
               {"expected", index.expected(w)},
               {"ratio", figure(index.ratio(w))}};
  const Tally tally = index.tally(w);
  Json forwards = Json::array(), backwards = Json::array();
  // The skips are not named in the arrays: the first element is for kFirstSkip and each next one
  // for the skip after it, in both directions.
  for (int n = core::kFirstSkip; n <= core::kLastSkip; ++n) {
    forwards.push_back(tally.at(n, Direction::Forwards));
    backwards.push_back(tally.at(n, Direction::Backwards));
  }
  word["by_skip"] = {{"forwards", std::move(forwards)}, {"backwards", std::move(backwards)}};
  // A run the index holds always gives the word its key, with null for a word it did not test; a
  // kind of test that was not run gives no key at all.
  for (const ControlRun& run : index.controlRuns())
    word[kindName(run.kind)] = run.tested[w] ? Json{{"against", run.against[w]},
                                                    {"mean", run.mean[w]},
                                                    {"at_least", run.atLeast[w]},
                                                    {"p", run.p[w]}}
                                             : Json(nullptr);
  if (!index.poissonLogP().empty()) {
    const double logP = index.poissonLogP()[w];
    // Both forms are given because the plain p can vanish: a natural logarithm of -1000 makes exp
    // return 0, while the base-ten logarithm, about -434.3, still tells how small it is.
    word["poisson_p"] = std::exp(logP);
    word["poisson_log10_p"] = logP / std::log(10.0);
  }
  return word;
}

Json placeJson(const Index& index, std::size_t w, const Occurrence& o) {
  const std::string& word = index.word(w);
  // The context is worked out anew from the plaintext for each place, by the same function as the
  // text tables use, so the two agree.
  return {{"word", word},
          {"skip", o.skip},
          {"series", o.series},
          {"heading", core::seriesHeading(o.skip, o.series)},
          {"letter", letterInSeries(o)},
          {"position", o.position},
          {"direction", directionName(o.direction)},
          {"context", seriesContext(index.plaintext(), o, static_cast<int>(word.size()))}};
}

// One test of the text: the list's total among the control lists' totals, the words at
// small p, Holm's correction, the same test on the other texts, and the histogram's bars.
Json testJson(const Index& index, const ControlRun& run) {
  std::size_t at05 = 0, at01 = 0;
  std::vector<double> tested;
  // The word number behind each entry of `tested`. The two vectors grow together, because words
  // left untested make their positions differ from the word numbers.
  std::vector<std::size_t> numbers;
  for (std::size_t w = 0; w < index.size(); ++w) {
    if (!run.tested[w]) continue;
    // The levels are judged from the two counts the run holds, not from its p.
    at05 += atLevel(run.atLeast[w], run.against[w], kLevel05);
    at01 += atLevel(run.atLeast[w], run.against[w], kLevel01);
    tested.push_back(run.p[w]);
    numbers.push_back(w);
  }
  Json passes = Json::array();
  // holmPasses answers with positions in `tested`: if words 0, 2 and 3 were tested, position 1
  // stands for word 2. Only tested words count towards the correction.
  for (auto i : holmPasses(tested, kHolmLevel)) passes.push_back(index.word(numbers[i]));
  Json bars = Json::array();
  // Uses the default number of rows, the same as histogramLines has, so the bars cover the same
  // ranges as a histogram drawn with the defaults.
  for (const auto& bar : histogramBars(run.totals, run.list.text))
    bars.push_back(
        {{"first", bar.first}, {"last", bar.last}, {"controls", bar.controls}, {"text", bar.text}});
  Json others = Json::array();
  for (const auto& other : index.otherTexts())
    for (const auto& test : other.tests)
      if (test.kind == run.kind) others.push_back({{"name", other.name}, {"p", test.list.p}});
  Json test = {
      {"controls", run.controls},
      {"seed", run.seed},
      {"smallest_p", smallestP(run.controls)},
      {"list",
       {{"found", run.list.text},
        {"mean", run.list.mean},
        {"deviation", run.list.deviation},
        {"at_least", run.list.atLeast},
        {"p", run.list.p}}},
      {"words_tested", tested.size()},
      {"words_at_p_05", at05},
      {"by_chance_at_p_05", run.byChanceAt05},
      {"words_at_p_01", at01},
      {"by_chance_at_p_01", run.byChanceAt01},
      {"holm", {{"level", kHolmLevel}, {"words", tested.size()}, {"passes", std::move(passes)}}},
      {"other_texts", std::move(others)},
      {"histogram", std::move(bars)}};
  // Only the matched test draws on a dictionary and bands, so the shuffles' object goes without
  // this member.
  if (run.kind == ControlKind::Matched)
    test["bands"] = {{"dictionary", run.bands.dictionary},
                     {"dictionary_words", run.bands.words},
                     {"band", run.bands.band},
                     {"narrow", run.bands.narrow},
                     {"one_sided", run.bands.oneSided},
                     {"untested", run.bands.none}};
  return test;
}

// The text against its controls, each test under its own name ("matched", "shuffles").
// Null when no test ran.
Json againstChanceJson(const Index& index) {
  if (index.controlRuns().empty()) return nullptr;
  Json tests = Json::object();
  // Goes by a fixed order of kinds, not that of controlRuns, so "matched" precedes "shuffles" in
  // the document; a kind without a run gives a null pointer and is passed over.
  for (ControlKind kind : {ControlKind::Matched, ControlKind::Shuffles})
    if (const ControlRun* run = index.controls(kind)) tests[kindName(kind)] = testJson(index, *run);
  return tests;
}

// Each other text's finds and expected counts beside the text's, and the text's rank
// among them all by found over expected.
Json otherTextsJson(const Index& index) {
  const auto& others = index.otherTexts();
  if (others.empty()) return nullptr;
  // Ranks the text by counting the others with a higher ratio and adding 1, so equal ratios share
  // a rank. With 1.2 against others at 1.5, 1.2, 0.8 and one without a ratio, it gives rank 2,
  // tied 1, of 5: the text without a ratio counts only in "of". If the text itself has no ratio,
  // rank and tied are null.
  auto ranked = [&](std::uint64_t found, double expected, Json foundThere, Json expectedThere,
                    const std::vector<std::optional<double>>& ratios) {
    const auto mine = chanceRatio(static_cast<int>(found), expected);
    const auto above = std::count_if(ratios.begin(), ratios.end(),
                                     [&](const auto& r) { return mine && r && *r > *mine; });
    const auto tied = std::count_if(ratios.begin(), ratios.end(),
                                    [&](const auto& r) { return mine && r && *r == *mine; });
    return Json{{"found", std::move(foundThere)},
                {"expected", std::move(expectedThere)},
                {"rank", mine ? Json(above + 1) : Json(nullptr)},
                {"tied", mine ? Json(tied) : Json(nullptr)},
                {"of", others.size() + 1}};
  };
  Json texts = Json::array(), words = Json::array();
  for (const auto& o : others) texts.push_back({{"name", o.name}, {"letters", o.letters}});
  Json listFound = Json::array(), listExpected = Json::array();
  std::vector<std::optional<double>> listRatios;
  for (const auto& o : others) {
    // The starting values set the type of each sum: a plain 0 for the expected counts would add
    // them up as whole numbers and drop their fractions.
    const auto found = std::accumulate(o.found.begin(), o.found.end(), std::uint64_t{0});
    const double expected = std::accumulate(o.expected.begin(), o.expected.end(), 0.0);
    listFound.push_back(found);
    listExpected.push_back(expected);
    listRatios.push_back(chanceRatio(static_cast<int>(found), expected));
  }
  // The word arrays of each text are indexed by word number, while the rows come out in the
  // index's order.
  for (auto w : index.order()) {
    Json found = Json::array(), expected = Json::array();
    std::vector<std::optional<double>> ratios;
    for (const auto& o : others) {
      found.push_back(o.found[w]);
      expected.push_back(o.expected[w]);
      ratios.push_back(chanceRatio(static_cast<int>(o.found[w]), o.expected[w]));
    }
    Json word = {{"word", index.word(w)}};
    // Adds the ranking's members to the object after "word"; the ordered JSON type keeps them in
    // the order they were added.
    word.update(ranked(index.found(w), index.expected(w), found, expected, ratios));
    words.push_back(std::move(word));
  }
  return {{"texts", std::move(texts)},
          {"words", std::move(words)},
          {"list", ranked(index.totalFound(), index.totalExpected(), std::move(listFound),
                          std::move(listExpected), listRatios)}};
}

}  // namespace

JsonReport::JsonReport(std::ostream& out, const RunFacts& facts) : out_(out) {
  // Leaves the document open inside the "texts" array. Each add puts one object there and finish
  // closes it, so the stream holds valid JSON only after finish, which is to be called once, after
  // the last add.
  out_ << "{\"program\":\"seeker\",\"version\":" << dumped(CADENT_VERSION) << ",\n\"options\":"
       << dumped({{"text", facts.plainText},
                  {"reversed", facts.reversed},
                  {"order", facts.order},
                  {"word_list", facts.wordList.empty() ? Json(nullptr) : Json(facts.wordList)},
                  {"keep_xz", facts.keepXOrZ},
                  {"summary", facts.summary},
                  {"matched", facts.matched ? Json(*facts.matched) : Json(nullptr)},
                  {"dictionary", facts.dictionary ? Json(*facts.dictionary) : Json(nullptr)},
                  {"shuffles", facts.shuffles ? Json(*facts.shuffles) : Json(nullptr)},
                  {"seed", facts.seed ? Json(*facts.seed) : Json(nullptr)},
                  {"control_texts", facts.controlTexts}})
       << ",\n\"notes\":" << dumped(facts.notes) << ",\n\"texts\":[";
}

void JsonReport::add(const Index& index) {
  // Has to come before the row is stored: an empty rows_ is what marks the first text, which takes
  // no comma.
  out_ << (rows_.empty() ? "\n" : ",\n");
  rows_.push_back(summaryRowOf(index));
  // The reference holds until the next push_back, which may move the rows; it is used only within
  // this call.
  const SummaryRow& row = rows_.back();
  // Closes the text's object when it goes out of scope at the end of this method, after the last
  // member below.
  ObjectWriter text(out_);
  text.member("name", index.name());
  text.member("kind", index.characters() ? "text" : "diskfile");
  text.member("letters", index.plaintext().size());
  text.member("characters", index.characters() ? Json(*index.characters()) : Json(nullptr));
  text.member("reversed", index.reversed());
  text.member("title", indexTitle(index, Names::AsGiven));
  text.member("order", orderName(index.by()));
  text.member("list", {{"words", index.size()},
                       {"found", row.found},
                       {"expected", row.expected},
                       {"ratio", figure(row.ratio)}});
  const auto& order = index.order();
  text.array("words", order.size(), [&](std::size_t i) { return wordJson(index, order[i]); });
  // Without kept places the "places" member is absent, not an empty array, so a reader can tell
  // "not kept" from "none found".
  if (index.keepsPlaces()) {
    // Word by word in the index's order, each word's places in the index's order.
    std::size_t places = 0;
    // Counted beforehand because the lambda below has no end test of its own: this total is what
    // stops it from running past the last word.
    for (auto w : order) places += index.places(w).size();
    std::size_t i = 0, at = 0;  // the word in the order, and the place in its places
    text.array("places", places, [&](std::size_t) {
      // Moves on when a word's places are used up, and past words without any: with 2, 0 and 1
      // places, the third call steps over the first two words and takes the third word's place 0.
      for (; at == index.places(order[i]).size(); at = 0) ++i;
      return placeJson(index, order[i], index.places(order[i])[at++]);
    });
  }
  text.member("against_chance", againstChanceJson(index));
  text.member("other_texts", otherTextsJson(index));
}

void JsonReport::finish() {
  out_ << "],\n\"summary\":[";
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const SummaryRow& row = rows_[i];
    // A text without tests gives an empty object here, not null; otherwise there is one p for each
    // test, under the test's name.
    Json listP = Json::object();
    for (const auto& t : row.tests) listP[t.name] = t.p;
    out_ << (i ? ",\n" : "\n")
         << dumped({{"name", row.name},
                    {"letters", row.letters},
                    {"found", row.found},
                    {"expected", row.expected},
                    {"ratio", figure(row.ratio)},
                    {"list_p", std::move(listP)}});
  }
  // Closes the summary and the document's outer object; with no texts added, both arrays are
  // simply empty and the document is still whole.
  out_ << "]}\n";
}

}  // namespace seeker
