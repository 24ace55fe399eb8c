/*
 * Runs one search as a dialogue on the console: a file name is asked until one can be read, then a
 * word, and the places that findWord gives are shown in pages. The helpers keep no state of their
 * own; name, decoded text, word and finds are handed from one to the next. What they share is the
 * console's current colours, which heading and complain both set back to yellow on blue. A device
 * error while listing or reading becomes a message on the screen and the dialogue goes on; no
 * other exception is caught here.
 */
#include "seeker/seeker_flow.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "core/alphabet.h"
#include "core/series.h"
#include "seeker/word_index.h"

namespace seeker {

namespace {

constexpr int kYellow = 14, kBlue = 1, kLightCyan = 11, kWhite = 15, kRed = 4;

void heading(con::Console& console, std::string_view text) {
  console.setColours(kLightCyan, kBlue);
  console.printLine(text);
  console.setColours(kYellow, kBlue);
}

void complain(con::Console& console, const std::string& text) {
  console.beep();
  console.setColours(kWhite, kRed);
  console.print(text);
  console.setColours(kYellow, kBlue);
  console.endLine();
}

// The file's first item, folded to capitals and decoded; nothing when it
// cannot be read (the reason is shown).
std::optional<std::string> readPlaintext(con::Console& console, dev::Disk& disk, const std::string& name) {
  try {
    disk.openForInput(name);
    std::string text = disk.readItem();
    disk.closeAll();
    // Both steps change the text before it is handed on, so the letter count in the heading and
    // the positions of the finds refer to the decoded text, not to the file's bytes.
    text = core::caseFold(text);
    core::decodeText(text);
    return text;
  } catch (const dev::DeviceError& e) {
    // The error may come after the file was opened, so the close is repeated here; otherwise the
    // next name could be tried with this one still open.
    disk.closeAll();
    console.endLine();
    complain(console, "Diskfile " + name + " cannot be read: " + dev::errorText(e.number()) + ".");
    return std::nullopt;
  }
}

std::string askWord(con::Console& console) {
  for (;;) {
    std::string typed = console.askString("Enter word to seek (Return for VELSO)");
    // The default goes through normaliseWord like a typed word, so what is returned is in both
    // cases normalised and not empty.
    if (typed.empty()) typed = kDefaultWord;
    std::string word = normaliseWord(typed);
    if (!word.empty()) return word;
    complain(console, "That word has no letter of the alphabet.");
  }
}

std::string indexLine(const Occurrence& o) {
  char line[64];
  std::snprintf(line, sizeof line, "%4d %-8s %6d %9d   %s", o.skip,
                std::string(core::skipLabel(o.skip)).c_str(), o.series, o.position,
                o.direction == Direction::Forwards ? "forwards" : "backwards");
  return line;
}

void indexHeading(con::Console& console, const std::string& name, int letters, const std::string& word) {
  console.clearScreen();
  heading(console, "Diskfile " + name + ":" + con::Console::formatNumber(letters) + "letters. Seeking " + word + ".");
  console.printLine("Skip Label    Series  Position   Direction");
}

// The index, a page at a time.  False when the user stopped it with Escape.
bool showIndex(con::Console& console, const std::string& name, const std::string& plaintext,
               const std::string& word, const std::vector<Occurrence>& found) {
  const int letters = static_cast<int>(plaintext.size());
  indexHeading(console, name, letters, word);
  int onPage = 0;
  for (const auto& occurrence : found) {
    // Tested before a line is printed, not after: 20 finds fill one page with no prompt, and the
    // 21st brings the prompt and a fresh heading.
    if (onPage == kLinesPerPage) {
      heading(console, "-- More: hit a key, or Escape to stop --");
      if (console.waitKey().code == con::kEscape) return false;
      indexHeading(console, name, letters, word);
      onPage = 0;
    }
    console.printLine(indexLine(occurrence));
    ++onPage;
  }
  return true;
}

}  // namespace

int runSeeker(con::Console& console, dev::Disk& disk) {
  console.setUpScreen();
  console.setColours(kYellow, kBlue);
  console.clearScreen();
  for (;;) {
    heading(console, "SEEKER: where a word stands in the series of skips 2 to 10");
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

    const auto plaintext = readPlaintext(console, disk, name);
    if (!plaintext) {
      console.printLine("Hit a key and try again.");
      console.waitKey();
      console.clearScreen();
      continue;
    }
    const std::string word = askWord(console);
    const auto found = findWord(*plaintext, word);
    // After Escape the total is left out, but the closing key is still awaited.
    if (showIndex(console, name, *plaintext, word, found)) {
      console.endLine();
      if (found.empty())
        console.printLine(word + " is not in the series of skips 2 to 10.");
      else
        console.printLine(con::Console::formatNumber(static_cast<long>(found.size())) +
                          (found.size() == 1 ? "place found." : "places found."));
    }
    heading(console, "Hit a key to return.");
    console.waitKey();
    break;
  }
  console.setColours(7, 0);
  console.clearScreen();
  return 0;
}

}  // namespace seeker
