// The index program's screens against the command line's text: every place,
// figure and title the command line prints stands whole on some page, for
// words of 1 to 20 letters and the longest file and list names.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "seeker/cli/command_line.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/index.h"
#include "seeker/engine/word_index.h"
#include "seeker/screens/index_pages.h"
#include "seeker/screens/screen_rows.h"
#include "support/console_rig.h"
#include "support/text.h"
#include "support/watched_keyboard.h"

namespace {

using testing_support::fieldsOf;
using testing_support::linesOf;
using testing_support::ScratchFolder;
using testing_support::WatchedRig;

std::string joined(const std::vector<std::string>& fields, std::size_t from = 0) {
  std::string text;
  for (std::size_t i = from; i < fields.size(); ++i) text += (text.empty() ? "" : " ") + fields[i];
  return text;
}

std::string withoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

TEST(SeekerScreens, ALongTextGoesOnInRowsThatFitWithNothingLost) {
  const std::string x79(79, 'x'), x200(200, 'x'), words = "alpha beta gamma delta";
  struct Case {
    std::string text;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"", {""}},
      {x79, {x79}},
      {x79 + " y", {x79, "  y"}},  // the blank at the break goes
      {words + " " + x79.substr(0, 60), {words, "  " + x79.substr(0, 60)}},
      // A run longer than any row is broken where the row ends...
      {x200, {x200.substr(0, 79), "  " + x200.substr(79, 77), "  " + x200.substr(156)}},
      // ...rather than leave a row all but empty before it.
      {"Diskfile " + x200,
       {"Diskfile " + x200.substr(0, 70), "  " + x200.substr(70, 77), "  " + x200.substr(147)}},
      // Blanks that lead the text stay; the rows after it start at the indent.
      {"    [A B] " + x79.substr(0, 70), {"    [A B]", "  " + x79.substr(0, 70)}},
  };
  for (const auto& c : cases) EXPECT_EQ(seeker::wrapped(c.text), c.rows) << c.text;
  EXPECT_EQ(seeker::wrapped(words + " " + x79.substr(0, 60), 10),
            (std::vector<std::string>{words, std::string(10, ' ') + x79.substr(0, 60)}));
}

// Every screen the index shows: one at each key it waits for (a key goes on
// at every More), and the last one.
std::vector<con::ScreenModel> pagesOf(const seeker::Index& run) {
  WatchedRig rig;
  rig.type(std::string(500, 'k'));
  seeker::showIndex(rig.console, run, {});
  auto pages = rig.keys.screensAtKeys;
  pages.push_back(rig.console.model());
  return pages;
}

// A page's text as one line, the rows joined and every run of blanks one
// blank: a row that goes on in the next reads as the command line's line.
std::string flowing(const con::ScreenModel& page) {
  std::string text;
  for (int r = 1; r <= con::kRows; ++r) text += page.rowText(r) + " ";
  std::string out;
  for (char c : text)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  return out;
}

// No row reaches the last column, where the console would wrap it by itself.
void expectNoFullRow(const std::vector<con::ScreenModel>& pages) {
  for (const auto& page : pages)
    for (int r = 1; r <= con::kRows; ++r)
      EXPECT_EQ(page.rowText(r).back(), ' ') << "row " << r << "\n" << page.dumpText();
}

// The command line's output, in its parts.
struct Printed {
  std::string title;
  std::vector<std::vector<std::string>> places, totals;  // the fields of each line
};

Printed printedBy(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  EXPECT_EQ(seeker::runCommandLine(args, out, err), 0) << err.str();
  const auto lines = linesOf(out.str());
  Printed p;
  if (lines.empty()) return p;
  p.title = lines[0];
  std::size_t i = 1;
  while (i < lines.size() && lines[i].rfind("Word ", 0) != 0) ++i;  // notes under the title
  ++i;
  for (; i < lines.size() && !lines[i].empty(); ++i) p.places.push_back(fieldsOf(lines[i]));
  for (i += 2; i < lines.size(); ++i) p.totals.push_back(fieldsOf(lines[i]));
  return p;
}

// What the screens show for the command line's place line: the word (for a
// word list), then the heading and on, the skip and series being in the
// heading.
std::string placeShown(const std::vector<std::string>& fields, bool list) {
  return (list ? fields[0] + " " : "") + joined(fields, 3);
}

// What the screens show for the command line's totals line: the summary with
// the same figures, then the counts (under the skips' row for one word).
std::string totalsShown(const std::vector<std::string>& f, bool list) {
  std::string forwards = "forwards", backwards = "backwards";
  for (std::size_t i = 4; i + 1 < f.size(); i += 2) {
    forwards += " " + f[i];
    backwards += " " + f[i + 1];
  }
  if (seeker::readsSameBothWays(f[0])) backwards = "backwards reads the same: listed forwards only";
  return f[0] + ": " + f[1] + (f[1] == "1" ? " place" : " places") + " found, " + f[2] +
         " expected by chance, ratio " + f[3] + (list ? "" : " Skip 2 3 4 5 6 7 8 9 10") + " " +
         forwards + " " + backwards;
}

bool onSomePage(const std::vector<con::ScreenModel>& pages, const std::string& text) {
  for (const auto& page : pages)
    if (flowing(page).find(text) != std::string::npos) return true;
  return false;
}

void expectShownWhole(const Printed& printed, const seeker::Index& run) {
  const bool list = run.isList();
  const auto pages = pagesOf(run);
  SCOPED_TRACE(pages.back().dumpText());
  expectNoFullRow(pages);
  ASSERT_FALSE(printed.places.empty());
  for (const auto& page : pages)
    EXPECT_EQ(withoutBlanks(flowing(page)).rfind(withoutBlanks(printed.title), 0), 0u)
        << page.dumpText();
  for (const auto& place : printed.places)
    EXPECT_TRUE(onSomePage(pages, placeShown(place, list))) << placeShown(place, list);
  for (const auto& totals : printed.totals)
    EXPECT_TRUE(onSomePage(pages, totalsShown(totals, list))) << totalsShown(totals, list);
}

// Letters other than A, from which the planted words are made; the rest of
// the text is A.
const std::string kLetters = "BCDEFGHIKLMNOPQRSTVY";

// Words of 1 to 20 letters, the word of m letters planted at skip 2 + m % 9
// in a stretch of 200 letters of its own.
struct Planted : testing::Test {
  ScratchFolder folder;
  std::vector<std::string> words;
  std::string plaintext;

  void SetUp() override {
    plaintext.assign(20 * 200, 'A');
    for (std::size_t m = 1; m <= 20; ++m) {
      std::string word;
      for (std::size_t i = 0; i < m; ++i) word += kLetters[(m + 3 * i) % kLetters.size()];
      const std::size_t skip = 2 + m % 9, from = (m - 1) * 200 + 3;
      for (std::size_t i = 0; i < m; ++i) plaintext[from + i * skip] = word[i];
      words.push_back(word);
    }
    folder.write("PLANTED", core::encodeText(plaintext));
    std::string list;
    for (const auto& w : words) list += w + "\n";
    folder.write("words.txt", list);
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }

  seeker::Index shownFor(const std::vector<std::string>& sought,
                         const std::string& wordList = {}) const {
    return seeker::Index(
        {path("PLANTED"), seeker::plaintextOf(folder.read("PLANTED"), false), false}, sought,
        wordList);
  }
};

TEST_F(Planted, EveryWordOf1To20LettersSoughtAloneStandsWholeOnTheScreens) {
  ASSERT_EQ(shownFor({words.back()}).places(0).size(), 1u);  // the fixture holds
  for (const auto& word : words) {
    SCOPED_TRACE(word);
    expectShownWhole(printedBy({path("PLANTED"), word}), shownFor({word}));
  }
}

TEST_F(Planted, AWordListOfWordsOf1To20LettersStandsWholeOnTheScreens) {
  auto run = shownFor(words, path("words.txt"));
  expectShownWhole(printedBy({"--words", path("words.txt"), path("PLANTED")}), run);
  run.orderBy(seeker::WordOrder::ByRatio);
  expectShownWhole(printedBy({"--by-ratio", "--words", path("words.txt"), path("PLANTED")}), run);
}

TEST_F(Planted, TitlesOfTheLongestFileAndListNamesStandWholeOnEveryPage) {
  // The longest names the screens take: 255 characters.  A file name goes
  // past its ninth character into the extension; a list is named by a path.
  const std::string file = "planted" + std::string(248, 'x');
  const std::string list = "./" + std::string(249, 'w') + ".txt";
  std::filesystem::copy_file(folder / "PLANTED", folder / "PLANTEDX.XXX");
  std::filesystem::copy_file(folder / "words.txt", folder / list);
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const auto listed = printedBy({"--reversed", "--by-ratio", "--words", list, file});
  const auto alone = printedBy({"--reversed", file, words[12]});
  std::filesystem::current_path(before);

  seeker::Index run({file, seeker::plaintextOf(folder.read("PLANTED"), true), true}, words, list);
  run.orderBy(seeker::WordOrder::ByRatio);
  ASSERT_GT(listed.title.size(), 2u * con::kColumns);
  expectShownWhole(listed, run);
  expectShownWhole(alone, seeker::Index({file, run.plaintext(), true}, {words[12]}));
}

// A word whose find is longer than a row: its finds take two rows at the
// start of its series and three in the middle.  Four of them fill the page,
// so its totals, whose summary takes two rows, go on to a page of their own
// rather than push the title off the screen.
TEST(SeekerScreens, FindsLongerThanARowGoOnOverRowsAndTheTotalsKeepTheTitle) {
  ScratchFolder folder;
  std::string plain(3000, 'A');
  std::string word;
  for (std::size_t i = 0; i < 33; ++i) word += kLetters[(5 * i + 2) % kLetters.size()];
  for (std::size_t letter : {0u, 400u, 800u, 1200u})  // of skip 2's first series
    for (std::size_t i = 0; i < word.size(); ++i) plain[2 * (letter + i)] = word[i];
  folder.write("LONG", core::encodeText(plain));
  const auto before = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  const auto printed = printedBy({"LONG", word});
  std::filesystem::current_path(before);

  const seeker::Index run({"LONG", plain, false}, {word});
  ASSERT_EQ(run.places(0).size(), 4u);
  expectShownWhole(printed, run);
  const auto pages = pagesOf(run);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].rowText(14).rfind("-- More: hit a key for the totals --", 0), 0u)
      << pages[0].dumpText();
  EXPECT_EQ(pages[1].rowText(2).rfind(word + ": 4 places found", 0), 0u) << pages[1].dumpText();
}

// A word list's pages hold as many places as their rows do, each under the title and the
// column headings: from the third row to the 23rd, their More on the 24th.  Only the last
// page of places, whose More for the totals leaves the help lines in its place at Escape,
// ends so that they end by the 20th row: 16 places; when more are left than that and no
// more than a page, they take two pages.
TEST(SeekerScreens, AWordListsPagesOfPlacesFillTheirRowsUnderTheirHeadings) {
  struct Case {
    std::size_t letters;  // all A
    std::vector<std::string> words;
    std::vector<int> pages;  // the places on each page
  };
  const Case cases[] = {
      {16, {"AA", "AAA", "AAAA"}, {21, 21, 21, 21, 21, 21, 21, 7}},  // 154 places
      {15, {"AA"}, {21, 21, 21, 16, 2}},                             // 81
      {8, {"AA"}, {16, 5}},                                          // 21
      {7, {"AA"}, {15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    const seeker::Index run({"MANY", std::string(c.letters, 'A'), false}, c.words, "W.LST");
    const auto pages = pagesOf(run);
    std::vector<int> counts;
    for (const auto& shown : pages) {
      if (shown.rowText(2).rfind("Totals:", 0) == 0) break;
      SCOPED_TRACE(shown.dumpText());
      EXPECT_EQ(shown.rowText(1).rfind("Diskfile MANY: ", 0), 0u);
      EXPECT_EQ(shown.rowText(2).rfind("Word       Heading      Letter", 0), 0u);
      int last = 2;
      while (shown.rowText(last + 1).rfind("AA", 0) == 0) ++last;
      counts.push_back(last - 2);
      const std::string more = shown.rowText(last + 1);
      if (more.rfind("-- More: hit a key for the totals, or Escape to stop --", 0) == 0) {
        EXPECT_LE(last + 2, 20);  // the help lines where the More stands
        break;
      }
      EXPECT_EQ(more.rfind("-- More: hit a key, or Escape for the totals --", 0), 0u);
    }
    EXPECT_EQ(counts, c.pages);
  }
}

}  // namespace
