// The index program's command line: the dictionary, the tests asked for, and their runs.
#include "seeker/cli/chance_tests.h"

#include <filesystem>
#include <ostream>

#include "core/quoted.h"
#include "devices/device_error.h"
#include "seeker/cli/inputs.h"
#include "seeker/cli/terminal_watch.h"
#include "seeker/engine/shuffles.h"

namespace seeker {

namespace {

// The dictionary the matched controls draw from: the one named, or the system's; none
// when neither is there and `needed` is false.
std::optional<Dictionary> dictionaryAsked(const Request& request, bool needed) {
  // The name is kept apart from its quoted form: files are opened by the first, messages show the
  // second.
  const std::string name = request.dictionary.value_or(kDefaultDictionary);
  const std::string quoted = core::quotedForTerminal(name);
  // Only the default dictionary may be absent without a refusal. A named one goes on to the read,
  // whose device error becomes a refusal with status 1.
  if (!request.dictionary && !std::filesystem::exists(name)) {
    if (needed)
      throw Refusal{1, "seeker: the matched controls need a dictionary, and " + quoted +
                           " is not there: give one with --dictionary FILE (any word list, "
                           "one word a line; Debian's package wamerican installs " +
                           quoted + ")."};
    return std::nullopt;
  }
  Dictionary dictionary;
  try {
    dictionary = readDictionary(name);
  } catch (const dev::DeviceError& e) {
    throw Refusal{1,
                  "Dictionary " + quoted + " cannot be read: " + dev::errorText(e.number()) + "."};
  }
  // An empty list is refused here, so a dictionary that is returned has at least one word to draw
  // from.
  if (dictionary.words.empty()) throw Refusal{1, "Dictionary " + quoted + " holds no word."};
  return dictionary;
}

// One test of the list in a text: its words' finds and expected counts there.
ControlRun runTest(ControlKind kind, const TestsAsked& tests, const Index& index,
                   std::string_view plaintext, std::span<const std::uint32_t> found,
                   std::span<const double> expected, ControlOrder order) {
  // Both optionals are dereferenced unchecked. runTests picks this kind only when `matched` is
  // set, and testsAsked sets it together with a dictionary, given that parseRequest refuses
  // --matched beside --test.
  if (kind == ControlKind::Matched) {
    // `order` is a copy, so the count set here does not reach the caller's order, which serves the
    // other kind and the other texts too.
    order.controls = *tests.matched;
    return runMatched(*tests.dictionary, plaintext, index.words(), found, expected, order);
  }
  order.controls = *tests.shuffles;
  return runShuffles(index.matcher(), plaintext, found, order);
}

}  // namespace

TestsAsked testsAsked(const Request& request, std::ostream& err) {
  TestsAsked tests{request.matched, request.shuffles, std::nullopt};
  // The dictionary is a must for --matched but not for --test, which can fall back on the
  // shuffles.
  if (request.matched || request.test) tests.dictionary = dictionaryAsked(request, !request.test);
  if (request.test) {
    if (tests.dictionary) {
      tests.matched = request.test;
    } else {
      err << "seeker: no dictionary (" << kDefaultDictionary
          << " is not there; --dictionary FILE gives one): the test is the letter shuffles',\n"
             "seeker: against independent letters, which a natural text often beats where "
             "nothing is planted.\n";
      // A count given with --shuffles is kept: without a dictionary, --test 1000 --shuffles 500
      // runs 500 shuffles, and --test 1000 alone runs 1000.
      if (!tests.shuffles) tests.shuffles = request.test;
    }
  }
  return tests;
}

void runTests(const Request& request, const TestsAsked& tests, std::uint64_t seed, Index& index,
              const std::vector<IndexedText>& others, std::ostream& err) {
  std::vector<ControlKind> kinds;
  if (tests.matched) kinds.push_back(ControlKind::Matched);
  if (tests.shuffles) kinds.push_back(ControlKind::Shuffles);
  if (kinds.empty()) return;
  ControlOrder order;
  order.seed = seed;
  // 0 stands for no number given; parseRequest accepts only 1 to 1024.
  order.threads = request.threads.value_or(0);
  // The order holds a pointer into the watch and a reference to the progress, so both must live
  // until the last run is over.
  const BreakWatch watch;
  order.stop = &watch.seen();
  Progress progress(err);
  order.progress = [&](long done, long of) { progress(done, of); };
  // Lets only complete runs through: a stopped one throws before its partial figures can be
  // attached to the index.
  auto whole = [](ControlRun run) {
    if (run.stopped) throw Refusal{130, "seeker: the controls were stopped by the break."};
    return run;
  };
  for (ControlKind kind : kinds) {
    index.attachControls(whole(runTest(kind, tests, index, index.plaintext(), index.foundCounts(),
                                       index.expectedCounts(), order)));
    for (std::size_t t = 0; t < others.size(); ++t) {
      // Position t must name the same text in both lists, so the caller adds the others to the
      // index beforehand, in this order.
      const OtherText& other = index.otherTexts()[t];
      const ControlRun run = whole(
          runTest(kind, tests, index, others[t].plaintext, other.found, other.expected, order));
      index.addOtherTest(t, {kind, run.controls, run.list});
    }
  }
}

}  // namespace seeker
