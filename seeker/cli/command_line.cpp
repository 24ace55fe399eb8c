// The index program's command line, which prints the index for scripts.
#include "seeker/cli/command_line.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <limits>
#include <ostream>
#include <span>

#include "console/program_args.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "seeker/cli/help_text.h"
#include "seeker/cli/request.h"
#include "seeker/cli/terminal_watch.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/index.h"
#include "seeker/engine/matched.h"
#include "seeker/engine/shuffle.h"
#include "seeker/engine/shuffles.h"
#include "seeker/engine/word_list.h"
#include "seeker/report/controls_text.h"
#include "seeker/report/index_text.h"

namespace seeker {

namespace {

// The cipher file a command line names: a name by the disk's rules, in the
// folder of its path (the current one without).
std::string readDiskfile(const std::string& given) {
  const std::filesystem::path path(given);
  dev::Disk disk(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  return readCiphertext(disk, path.filename().string());
}

// A run that cannot go on: the status it ends with and what standard error is told.
struct Refusal {
  int status;
  std::string message;
};

// The texts of a run: the one indexed and the control texts, each a plaintext.
struct Texts {
  IndexedText text;
  std::vector<IndexedText> others;
  std::size_t longest = 0;  // letters of the longest
};

Texts readTexts(const Request& request, std::ostream& err) {
  Texts texts;
  const std::string& file = request.operands.front();
  try {
    texts.text = {file, plaintextOf(readDiskfile(file), request.reversed), request.reversed};
  } catch (const dev::DeviceError& e) {
    throw Refusal{1, unreadableDiskfile(file, e)};
  }
  texts.longest = texts.text.plaintext.size();
  for (const auto& name : request.controls) {
    try {
      texts.others.push_back(
          {name, plaintextOf(readDiskfile(name), request.reversed), request.reversed});
      texts.longest = std::max(texts.longest, texts.others.back().plaintext.size());
    } catch (const dev::DeviceError& e) {
      err << "seeker: control " << unreadableDiskfile(name, e) << " It is left out.\n";
    }
  }
  if (!request.controls.empty() && texts.others.empty())
    throw Refusal{1, "seeker: no control text can be read."};
  return texts;
}

// The words sought: a word list's, or those given one by one.
WordList readWords(const Request& request, std::size_t longest, std::ostream& err) {
  if (!request.wordList) {
    const std::vector<std::string> typed(request.operands.begin() + 1, request.operands.end());
    for (const auto& word : typed) {
      if (normaliseWord(word).empty())
        throw Refusal{2, "seeker: " + word + " has no letter of the alphabet\n" + kUsage};
      if (losesXOrZ(word))
        err << "seeker: " << word << " is sought as " << normaliseWord(word)
            << ": X and Z are not in the alphabet.\n";
    }
    return wordListOf(typed);
  }
  WordList list;
  try {
    list = readWordList(*request.wordList, {longestSeries(longest), request.keepXOrZ});
  } catch (const dev::DeviceError& e) {
    throw Refusal{1, unreadableWordList(*request.wordList, e)};
  }
  for (const auto& remark : listRemarks(list, longestSeries(longest), " (--keep-xz keeps them)"))
    err << "seeker: " << remark << '\n';
  if (list.words.empty()) throw Refusal{1, "Word list " + *request.wordList + " holds no word."};
  return list;
}

// The dictionary the matched controls draw from: the one named, or the system's; none
// when neither is there and `needed` is false.
std::optional<Dictionary> readDictionary(const Request& request, bool needed) {
  const std::string name = request.dictionary.value_or(kDefaultDictionary);
  if (!request.dictionary && !std::filesystem::exists(name)) {
    if (needed)
      throw Refusal{1, "seeker: the matched controls need a dictionary, and " + name +
                           " is not there: give one with --dictionary FILE (any word list, "
                           "one word a line; Debian's package wamerican installs " +
                           name + ")."};
    return std::nullopt;
  }
  Dictionary dictionary;
  try {
    dictionary = seeker::readDictionary(name);
  } catch (const dev::DeviceError& e) {
    throw Refusal{1, "Dictionary " + name + " cannot be read: " + dev::errorText(e.number()) + "."};
  }
  if (dictionary.words.empty()) throw Refusal{1, "Dictionary " + name + " holds no word."};
  return dictionary;
}

// The tests asked for, the leading one first, with N each.
struct Tests {
  std::optional<long> matched, shuffles;
  std::optional<Dictionary> dictionary;
};

Tests testsAsked(const Request& request, std::ostream& err) {
  Tests tests{request.matched, request.shuffles, std::nullopt};
  if (request.matched || request.test) tests.dictionary = readDictionary(request, !request.test);
  if (request.test) {
    if (tests.dictionary) {
      tests.matched = request.test;
    } else {
      err << "seeker: no dictionary (" << kDefaultDictionary
          << " is not there; --dictionary FILE gives one): the test is the letter shuffles',\n"
             "seeker: against independent letters, which a natural text often beats where "
             "nothing is planted.\n";
      if (!tests.shuffles) tests.shuffles = request.test;
    }
  }
  return tests;
}

// One test of the list in a text: its words' finds and expected counts there.
ControlRun runTest(ControlKind kind, const Tests& tests, const Index& index,
                   std::string_view plaintext, std::span<const std::uint32_t> found,
                   std::span<const double> expected, ControlOrder order) {
  if (kind == ControlKind::Matched) {
    order.controls = *tests.matched;
    return runMatched(*tests.dictionary, plaintext, index.words(), found, expected, order);
  }
  order.controls = *tests.shuffles;
  return runShuffles(index.matcher(), plaintext, found, order);
}

// The tests asked for, on the text and on each other text, with their progress on a
// terminal; the break ends them.
void runTests(const Request& request, const Tests& tests, Index& index,
              const std::vector<IndexedText>& others, std::ostream& err) {
  std::vector<ControlKind> kinds;
  if (tests.matched) kinds.push_back(ControlKind::Matched);
  if (tests.shuffles) kinds.push_back(ControlKind::Shuffles);
  if (kinds.empty()) return;
  ControlOrder order;
  order.seed = request.seed ? *request.seed : drawSeed();
  if (!request.seed)
    err << "seeker: seed " << order.seed << " (--seed " << order.seed << " repeats this run)\n";
  order.threads = request.threads.value_or(0);
  const BreakWatch watch;
  order.stop = &watch.seen();
  Progress progress(err);
  order.progress = [&](long done, long of) { progress(done, of); };
  auto stopped = [](const ControlRun& run) {
    if (run.stopped) throw Refusal{130, "seeker: the controls were stopped by the break."};
    return run;
  };
  for (ControlKind kind : kinds) {
    index.attachControls(stopped(runTest(kind, tests, index, index.plaintext(), index.foundCounts(),
                                         index.expectedCounts(), order)));
    for (std::size_t t = 0; t < others.size(); ++t) {
      const OtherText& other = index.otherTexts()[t];
      const ControlRun run = stopped(
          runTest(kind, tests, index, others[t].plaintext, other.found, other.expected, order));
      index.addOtherTest(t, {kind, run.controls, run.list});
    }
  }
}

WordOrder orderAsked(const Request& request, const Index& index) {
  if (request.byRatio) return WordOrder::ByRatio;
  if (!request.byP) return WordOrder::AsGiven;
  return index.controls() ? WordOrder::ByControlP : WordOrder::ByPoissonP;
}

void index(const Request& request, std::ostream& out, std::ostream& err) {
  Texts texts = readTexts(request, err);
  WordList list = readWords(request, texts.longest, err);
  const Tests tests = testsAsked(request, err);
  Index index(std::move(texts.text), std::move(list.words), request.wordList.value_or(""));
  for (const auto& other : texts.others) index.addOtherText(other.name, other.plaintext);
  runTests(request, tests, index, texts.others, err);
  index.orderBy(orderAsked(request, index));

  if (request.tsv) {
    writeIndexTsv(out, index);
  } else {
    out << indexText(index);
  }
  out << std::flush;
}

}  // namespace

std::optional<int> runCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                  std::ostream& err) {
  if (args.empty()) return std::nullopt;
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
    err << r.message << (r.message.ends_with('\n') ? "" : "\n") << std::flush;
    return r.status;
  } catch (const std::bad_alloc&) {
    err << "seeker: out of memory: the words and texts need more memory than there is.\n"
        << std::flush;
    return 1;
  }
}

}  // namespace seeker
