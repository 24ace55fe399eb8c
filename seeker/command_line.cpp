// The index program's command line, which prints the index for scripts.
#include "seeker/command_line.h"

#include <filesystem>
#include <ostream>

#include "console/program_args.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "seeker/diskfile.h"
#include "seeker/index_run.h"
#include "seeker/index_text.h"
#include "seeker/word_index.h"
#include "seeker/word_list.h"

namespace seeker {

namespace {

constexpr const char* kUsage =
    "Usage: seeker\n"
    "       seeker [--reversed] [--by-ratio] FILE WORD...\n"
    "       seeker [--reversed] [--by-ratio] --words LIST FILE\n"
    "       seeker --help | --version\n";

struct Request {
  bool reversed = false;
  bool byRatio = false;
  std::optional<std::string> wordList;
  std::vector<std::string> operands;
};

struct UsageError {
  std::string complaint;
};

Request parse(const std::vector<std::string>& args) {
  Request r;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options && a == "--") {
      options = false;
    } else if (options && a == "--reversed") {
      r.reversed = true;
    } else if (options && a == "--by-ratio") {
      r.byRatio = true;
    } else if (options && (a == "--words" || a.rfind("--words=", 0) == 0)) {
      if (r.wordList) throw UsageError{"--words is given twice"};
      if (a == "--words") {
        if (++i == args.size()) throw UsageError{"--words needs the name of a word list"};
        r.wordList = args[i];
      } else {
        r.wordList = a.substr(8);
      }
    } else if (options && a.size() > 1 && a[0] == '-') {
      throw UsageError{a == "--help" || a == "--version" ? a + " goes alone"
                                                         : "unknown option '" + a + "'"};
    } else {
      r.operands.push_back(a);
    }
  }
  if (r.wordList) {
    if (r.operands.size() != 1) throw UsageError{"with --words, give one FILE and no WORD"};
  } else if (r.operands.empty()) {
    throw UsageError{"no FILE given"};
  } else if (r.operands.size() == 1) {
    throw UsageError{"no WORD given"};
  }
  return r;
}

// The cipher file a command line names: a name by the disk's rules, in the
// folder of its path (the current one without).
std::string readDiskfile(const std::string& given) {
  const std::filesystem::path path(given);
  dev::Disk disk(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  return readCiphertext(disk, path.filename().string());
}

}  // namespace

std::string helpText() {
  return std::string(kUsage) +
         "\n"
         "Lists where words stand in the series of skips 2 to 10 of a cipher file's\n"
         "+4 plaintext, read forwards and backwards, with each word's count per skip\n"
         "and direction and the count expected by chance.\n"
         "\n"
         "Without arguments seeker is the interactive index program: it lists the\n"
         "cipher files in the current folder and asks for one and for words (Return\n"
         "at the first word seeks VELSO); an index can be saved there as plain text.\n"
         "\n"
         "With a FILE it prints the index as plain text on standard output: a title\n"
         "line; a line naming the fields, then one place a line (word, skip, series,\n"
         "series heading, letter number in the series line, plaintext position,\n"
         "direction, the find in its series line); a blank line; a line naming the\n"
         "fields, then one word a line (found, expected by chance, found/expected,\n"
         "and the finds per skip forwards (2f) and backwards (2b)).\n"
         "FILE is a cipher file named by the disk's rules, in the folder of its path.\n"
         "A WORD, or a line of LIST, is taken in the 21-letter alphabet: J becomes I,\n"
         "U and W become V, everything else (X and Z too) is dropped.\n"
         "\n"
         "Options:\n"
         "  --words LIST  seek every word of the text file LIST (one word a line)\n"
         "  --reversed    index the reversed ciphertext, as CADENT's D reads it\n"
         "  --by-ratio    list the words by found/expected, highest first\n"
         "  --help        show this text and exit\n"
         "  --version     show the version and exit\n"
         "\n"
         "Expected by chance: each series of L letters read one way adds\n"
         "(L - m + 1) x f(1) x ... x f(m) for a word of m letters, f being a letter's\n"
         "count in the plaintext over the plaintext's length (nothing when L < m);\n"
         "summed over skips 2 to 10 and both directions (one for a word that reads\n"
         "the same both ways, which is listed once, forwards).\n"
         "\n"
         "Exit status: 0 done, 1 a file cannot be read, 2 a usage error.\n"
         "See seeker(1).\n";
}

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
    request = parse(args);
  } catch (const UsageError& e) {
    err << "seeker: " << e.complaint << '\n' << kUsage << std::flush;
    return 2;
  }

  const std::string& file = request.operands.front();
  WordList list;
  if (request.wordList) {
    try {
      list = parseWordList(dev::readHostFile(*request.wordList));
    } catch (const dev::DeviceError& e) {
      err << unreadableWordList(*request.wordList, e) << '\n' << std::flush;
      return 1;
    }
    if (list.words.empty()) {
      err << "Word list " << *request.wordList << " holds no word.\n" << std::flush;
      return 1;
    }
    if (list.lostXOrZ > 0)
      err << "seeker: " << list.lostXOrZ << (list.lostXOrZ == 1 ? " word" : " words")
          << " of the list lost an X or a Z, which the alphabet lacks.\n";
  } else {
    const std::vector<std::string> typed(request.operands.begin() + 1, request.operands.end());
    for (const auto& word : typed) {
      if (normaliseWord(word).empty()) {
        err << "seeker: " << word << " has no letter of the alphabet\n" << kUsage << std::flush;
        return 2;
      }
      if (losesXOrZ(word))
        err << "seeker: " << word << " is sought as " << normaliseWord(word)
            << ": X and Z are not in the alphabet.\n";
    }
    list = wordListOf(typed);
  }

  std::string ciphertext;
  try {
    ciphertext = readDiskfile(file);
  } catch (const dev::DeviceError& e) {
    err << unreadableDiskfile(file, e) << '\n' << std::flush;
    return 1;
  }
  IndexRun run =
      indexWords(file, plaintextOf(ciphertext, request.reversed), request.reversed, list.words);
  if (request.wordList) run.wordList = *request.wordList;
  if (request.byRatio) sortByRatio(run);
  out << indexText(run) << std::flush;
  return 0;
}

}  // namespace seeker
