// The index program's command line, which prints the index for scripts.
#include "seeker/cli/command_line.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <ostream>

#include "console/program_args.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "seeker/cli/help_text.h"
#include "seeker/cli/request.h"
#include "seeker/cli/terminal_watch.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/index.h"
#include "seeker/engine/shuffle.h"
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
  WordListReader reader({longestSeries(longest), request.keepXOrZ});
  try {
    dev::readHostFileBlocks(*request.wordList, [&](std::string_view block) { reader.read(block); });
  } catch (const dev::DeviceError& e) {
    throw Refusal{1, unreadableWordList(*request.wordList, e)};
  }
  WordList list = reader.finish();
  for (const auto& remark : listRemarks(list, longestSeries(longest), " (--keep-xz keeps them)"))
    err << "seeker: " << remark << '\n';
  if (list.words.empty()) throw Refusal{1, "Word list " + *request.wordList + " holds no word."};
  return list;
}

// The shuffled controls, with their progress on a terminal; the break ends them.
ShuffleRun runControls(const Request& request, const Index& index, std::ostream& err) {
  ShuffleOrder order;
  order.controls = *request.shuffles;
  order.seed = request.seed ? *request.seed : drawSeed();
  if (!request.seed)
    err << "seeker: seed " << order.seed << " (--seed " << order.seed << " repeats this run)\n";
  order.threads = request.threads.value_or(0);
  const BreakWatch watch;
  order.stop = &watch.seen();
  Progress progress(err);
  order.progress = [&](long done, long of) { progress(done, of); };
  ShuffleRun run = runShuffles(index.matcher(), index.plaintext(), index.foundCounts(), order);
  if (run.stopped) throw Refusal{130, "seeker: the controls were stopped by the break."};
  return run;
}

WordOrder orderAsked(const Request& request, const Index& index) {
  if (request.byRatio) return WordOrder::ByRatio;
  if (!request.byP) return WordOrder::AsGiven;
  return index.controls() ? WordOrder::ByControlP : WordOrder::ByPoissonP;
}

void index(const Request& request, std::ostream& out, std::ostream& err) {
  Texts texts = readTexts(request, err);
  WordList list = readWords(request, texts.longest, err);
  Index index(std::move(texts.text), std::move(list.words), request.wordList.value_or(""));
  if (request.shuffles) index.attachControls(runControls(request, index, err));
  for (const auto& other : texts.others) index.addOtherText(other.name, other.plaintext);
  index.orderBy(orderAsked(request, index));

  if (request.tsv) {
    writeIndexTsv(out, index);
  } else {
    writeIndex(out, index);
    if (index.controls()) writeAgainstChance(out, index);
    if (!index.otherTexts().empty()) writeOtherTexts(out, index);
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
    out << con::versionText("seeker") << std::flush;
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
