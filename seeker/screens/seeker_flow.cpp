// The index program's screens: the file, the words and the controls between indexes.
#include "seeker/screens/seeker_flow.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "devices/dos_name.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/grid.h"
#include "seeker/engine/index.h"
#include "seeker/engine/matched.h"
#include "seeker/engine/text_files.h"
#include "seeker/engine/word_index.h"
#include "seeker/engine/word_list.h"
#include "seeker/report/grid_text.h"
#include "seeker/report/index_text.h"
#include "seeker/screens/chance_screen.h"
#include "seeker/screens/grid_screen.h"
#include "seeker/screens/index_pages.h"
#include "seeker/screens/screen_colours.h"
#include "seeker/screens/screen_rows.h"
#include "seeker/screens/screen_watch.h"

namespace seeker {

namespace {

constexpr const char* kNoDictionary =
    ": the test is the letter shuffles', against independent letters, which a natural text "
    "often beats where nothing is planted.";

// The dictionary the matched controls draw from, read when first asked for; without one
// the test against chance is the letter shuffles', and the user is told so.
class DictionaryHeld {
 public:
  explicit DictionaryHeld(std::string name) : name_(std::move(name)) {}
  const Dictionary* get(con::Console& console) {
    if (!looked_) {
      looked_ = true;
      try {
        if (std::filesystem::exists(name_)) dictionary_ = readDictionary(name_);
      } catch (const dev::DeviceError&) {
      }
      if (dictionary_ && dictionary_->words.empty()) dictionary_.reset();
    }
    if (!dictionary_) {
      std::string note = "No dictionary at ";
      note += name_;
      note += kNoDictionary;
      printRows(console, wrapped(note));
    }
    return dictionary_ ? &*dictionary_ : nullptr;
  }

 private:
  const std::string name_;
  bool looked_ = false;
  std::optional<Dictionary> dictionary_;
};

const std::string kSaveRule =
    "The index is saved as plain text in a name of up to 8 letters, a dot and an extension of "
    "up to 3; a name without an extension is cut to 8 letters and gets ." +
    std::string(kIndexExtension) + ".";

// What the user asked to seek, kept so that it can be sought again in the
// text turned round.
struct Query {
  std::vector<std::string> words;
  std::string wordList;  // the list's name, for a word list
  std::vector<std::string> notes;
  bool byRatio = false;
};

// The words of one cipher file, until the user picks another file.
class FileSession {
 public:
  FileSession(con::Console& console, dev::Disk& disk, DictionaryHeld& dictionary, std::string name,
              std::string ciphertext)
      : c_(console),
        disk_(disk),
        dictionary_(dictionary),
        name_(std::move(name)),
        ciphertext_(std::move(ciphertext)) {}

  void run() {
    for (;;) {
      const std::vector<Choice> choices = choicesNow();
      offer(choices);
      const std::string typed = c_.askString(shown_ ? "Enter next word (Return for another file)"
                                                    : "Enter word to seek (Return for VELSO)");
      if (typed.empty() && shown_) return;
      const auto choice = std::find_if(choices.begin(), choices.end(), [&](const Choice& c) {
        return typed.size() == 1 && typed[0] == c.key;
      });
      try {
        if (choice == choices.end()) {
          word(typed.empty() ? kDefaultWord : typed);
        } else if (!choice->applies) {
          complain(c_, choice->notNow);
        } else {
          take(choice->key);
        }
      } catch (const LeftByEscape&) {
        c_.printLine("Left with Escape: nothing sought.");
      }
    }
  }

 private:
  // A choice at the word: its key, what it does, and, while it does not
  // apply, what the user is told instead of its key being sought as a word.
  struct Choice {
    char key;
    std::string what;
    bool applies;
    std::string notNow;
  };

  std::vector<Choice> choicesNow() const {
    const bool listShown = shown_ && !shown_->wordList().empty();
    return {
        {'1', "word list", true, {}},
        {'2', reversed_ ? "text as it stands" : "reversed text", true, {}},
        {'3', "save the index", shown_.has_value(), "3 saves the index shown: there is none yet."},
        {'4', "sort by ratio", listShown,
         "4 sorts a word list's index by ratio: choose 1 to seek a word list first."},
        {'5', "test against chance", shown_.has_value(),
         "5 tests the index shown against chance: there is none yet."},
        {'6', "picture of a find", shown_ && shown_->totalFound() > 0,
         shown_ ? "6 draws a find of the index shown: it has none."
                : "6 draws a find of the index shown: there is none yet."},
    };
  }

  // "Choices: 1 word list, 2 reversed text, 3 save the index." (those that
  // apply now).
  void offer(const std::vector<Choice>& choices) {
    std::string row = "Choices:";
    for (const auto& c : choices)
      if (c.applies) row += std::string(row.back() == ':' ? " " : ", ") + c.key + " " + c.what;
    printRows(c_, wrapped(row + "."));
  }

  void take(char key) {
    switch (key) {
      case '1':
        wordList();
        break;
      case '2':
        reversed_ = !reversed_;
        if (last_) {
          seek(*last_);
        } else {
          c_.printLine(reversed_ ? "The index will be of the reversed ciphertext."
                                 : "The index will be of the ciphertext as it stands.");
        }
        break;
      case '3':
        save();
        break;
      case '5':
        try {
          testAgainstChance(c_, *shown_, dictionary_.get(c_));
        } catch (const LeftByEscape&) {
          c_.printLine("The controls were stopped: no figures.");
        }
        break;
      case '6':
        picture();
        break;
      case '4':
        try {
          const ScreenWatch::Watching sorting(watch_, "Sorting by found over expected");
          shown_->orderBy(WordOrder::ByRatio);
        } catch (const LeftByEscape&) {
          c_.printLine("Left with Escape: the index keeps its order.");
          return;
        }
        last_->byRatio = true;
        showIndex(c_, *shown_, notesOf(*last_));
        break;
    }
  }

  void word(const std::string& typed) {
    Query query{{normaliseWord(typed)}, {}, {}, false};
    if (query.words.front().empty()) {
      complain(c_, "That word has no letter of the alphabet.");
      return;
    }
    if (losesXOrZ(typed))
      query.notes.push_back(typed + " lost its X or Z, which the alphabet lacks: seeking " +
                            query.words.front() + ".");
    seek(query);
  }

  void wordList() {
    const std::string name =
        c_.askString("Enter name or path of word list file (Return to go back)");
    if (name.empty()) return;
    const std::string tooLarge = "Word list " + name + " is too large for the memory.";
    // The list is kept as the command line keeps it: the words that lost an X or a Z, and
    // those too long for any series, left out and said.
    const std::size_t longest = longestSeries(ciphertext_.size());
    WordList list;
    try {
      WordListReader reader({longest, false}, watch_.checkpoint());
      const ScreenWatch::Watching reading(watch_, "Reading the word list", "kB");
      std::uint64_t bytes = 0;
      readList(name, [&](std::string_view block) {
        reader.read(block);
        watch_.count((bytes += block.size()) >> 10);
      });
      list = reader.finish();
    } catch (const dev::DeviceError& e) {
      complain(c_, unreadableWordList(name, e));
      if (e.number() == dev::err::BadFileName)
        printRows(c_, wrapped("Name a list in this folder as a cipher file is named (WORDS.LST), "
                              "or give its path with a slash (./a+b.txt, /usr/share/dict/words)."));
      return;
    } catch (const std::bad_alloc&) {
      complain(c_, tooLarge);
      return;
    }
    if (list.words.empty()) {
      complain(c_, "Word list " + name + " holds no word.");
      return;
    }
    Query query{std::move(list.words), name, listRemarks(list, longest), false};
    if (list.repeated > 0)
      query.notes.push_back("Repeated in the list, sought once: " + wordsPhrase(list.repeated) +
                            ".");
    try {
      seek(query);
    } catch (const std::bad_alloc&) {
      shown_.reset();
      last_.reset();
      complain(c_, tooLarge);
    }
  }

  // A find chosen by its word and number, drawn on a screen of its own; then the index's
  // title again above the choices.
  void picture() {
    const std::string typed =
        c_.askString("Enter word, or word:N for its Nth find (Return for the first find)");
    const auto choice = parseFindChoice(typed);
    if (!choice) {
      complain(c_, typed + " is no find: give a word sought, or word:N for its Nth find.");
      return;
    }
    const auto find = findOf(*shown_, *choice);
    if (!find) {
      complain(c_, noSuchFind(*shown_, *choice));
      return;
    }
    showGrid(c_, *shown_, *find);
    c_.clearScreen();
    for (const auto& row : wrapped(indexTitle(*shown_, Names::AsGiven))) heading(c_, row);
  }

  // A name with a slash is a path, read as the command line reads one (a
  // relative one from this folder); any other names a list in this folder
  // by the disk's rules.  The watch is called between blocks, and while a
  // pipe has nothing yet.
  void readList(const std::string& name, const std::function<void(std::string_view)>& take) {
    const auto check = [this] { watch_(); };
    if (name.find('/') == std::string::npos) return disk_.readBlocks(name, take, check);
    const std::filesystem::path path(name);
    dev::readHostFileBlocks(path.is_relative() ? disk_.folder() / path : path, take, check);
  }

  // Left with Escape, nothing is shown and nothing is sought again.
  void seek(const Query& query) {
    shown_.reset();
    try {
      const ScreenWatch::Watching seeking(
          watch_, "Seeking " + wordsPhrase(static_cast<long>(query.words.size())));
      shown_.emplace(IndexedText{name_, plaintextOf(ciphertext_, reversed_), reversed_},
                     query.words, query.wordList, Places::Kept, watch_.checkpoint());
      if (query.byRatio) shown_->orderBy(WordOrder::ByRatio);
    } catch (const LeftByEscape&) {
      shown_.reset();
      last_.reset();
      throw;
    }
    last_ = query;
    showIndex(c_, *shown_, notesOf(query));
  }

  // The notes under the first page's title: a word list's summary, then the query's own.
  std::vector<std::string> notesOf(const Query& query) const {
    std::vector<std::string> notes = query.notes;
    if (!query.wordList.empty()) notes.insert(notes.begin(), listSummary(*shown_));
    return notes;
  }

  void save() {
    printRows(c_, wrapped(kSaveRule));
    const std::string typed = c_.askString("Enter name of file to save in (Return to go back)");
    if (typed.empty()) return;
    std::string name = typed;
    try {
      name = savedIndexName(typed);
      if (exists(name)) {
        c_.printLine(name + " exists: hit Y to replace it, any other key to keep it.");
        if (!c_.waitKey().is('Y')) {
          c_.printLine("Not saved.");
          return;
        }
      }
      disk_.openForOutput(name);
      disk_.write(indexText(*shown_, Names::AsGiven));
      disk_.close();
      c_.printLine("Index saved in " + name + ".");
    } catch (const dev::DeviceError& e) {
      disk_.closeAll();
      complain(c_, "Index cannot be saved in " + name + ": " + dev::errorText(e.number()) + ".");
      if (e.number() == dev::err::BadFileName) printRows(c_, wrapped(kSaveRule));
    }
  }

  bool exists(const std::string& name) {
    try {
      disk_.openForInput(name);
    } catch (const dev::DeviceError&) {
      return false;
    }
    disk_.closeAll();
    return true;
  }

  con::Console& c_;
  dev::Disk& disk_;
  DictionaryHeld& dictionary_;
  const std::string name_;
  const std::string ciphertext_;
  bool reversed_ = false;
  std::optional<Query> last_;
  ScreenWatch watch_{c_};  // before the index, which calls it
  std::optional<Index> shown_;
};

}  // namespace

std::string savedIndexName(std::string_view typed) {
  dev::DosName name = dev::parseDosName(typed);
  // Without a dot the disk would take a ninth letter on as the extension.
  if (typed.find('.') == std::string_view::npos || name.extension.empty())
    name.extension = kIndexExtension;
  return name.full();
}

void runSeeker(con::Console& console, dev::Disk& disk, const std::string& dictionaryName) {
  console.setUpScreen();
  console.setColours(14, 1);
  console.clearScreen();
  DictionaryHeld dictionary(dictionaryName);
  for (;;) {
    heading(console, "SEEKER: where words stand in the series of skips 2 to 10");
    console.endLine();
    console.printLine("Files available are (None with extensions listed):");
    console.endLine();
    try {
      disk.list(console);
    } catch (const dev::DeviceError& e) {
      complain(console, "No cipher file to index: " + dev::errorText(e.number()) + ".");
    }
    const std::string name = console.askString("Enter name of file to index (Return to exit)");
    if (name.empty()) break;

    std::string ciphertext;
    std::string unread;
    try {
      ciphertext = readCiphertext(disk, name);
    } catch (const dev::DeviceError& e) {
      unread = unreadableDiskfile(name, e);
    } catch (const NotACipherFile& n) {
      unread = notACipherFile(name, n);
    }
    if (!unread.empty()) {
      console.endLine();
      const Rows rows = wrapped(unread);
      complain(console, rows.front());
      printRows(console, Rows(rows.begin() + 1, rows.end()));
      console.printLine("Hit a key and try again.");
      console.waitKey();
      console.clearScreen();
      continue;
    }
    console.printLine("Diskfile " + name + ": " +
                      lettersPhrase(static_cast<long>(ciphertext.size())) + ".");
    FileSession(console, disk, dictionary, name, std::move(ciphertext)).run();
    console.clearScreen();
  }
  console.setColours(7, 0);
  console.clearScreen();
}

}  // namespace seeker
