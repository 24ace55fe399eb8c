// The picture of a find: the text in rows as wide as the skip, on the command line and screens.
// The find stands as a column and the other finds that cross the rows are marked.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "seeker/cli/command_line.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/grid.h"
#include "seeker/engine/index.h"
#include "seeker/report/grid_text.h"
#include "seeker/screens/grid_screen.h"
#include "support/console_rig.h"
#include "support/text.h"
#include "support/watched_keyboard.h"

namespace {

using seeker::FindAt;
using seeker::FindChoice;
using seeker::Mark;
using testing_support::linesOf;

std::string samplePath(const std::string& name) {
  return (std::filesystem::path(CADENT_SOURCE_DIR) / "samples" / name).string();
}

// The sample HIDDEN, VELSO in it at Fourth (3), and words that cross it.
seeker::Index hidden(const std::vector<std::string>& words) {
  std::ifstream in(samplePath("HIDDEN"), std::ios::binary);
  const std::string cipher((std::istreambuf_iterator<char>(in)), {});
  return seeker::Index({"HIDDEN", seeker::plaintextOf(core::caseFold(cipher), false), false}, words,
                       words.size() > 1 ? "W.LST" : "");
}

TEST(SeekerGrid, AFindIsChosenByItsWordAndNumber) {
  struct Case {
    std::string typed;
    std::optional<FindChoice> choice;
  };
  const Case cases[] = {
      {"velso", FindChoice{"VELSO", 1}},
      {"velso:2", FindChoice{"VELSO", 2}},
      {"taxi:12", FindChoice{"TAI", 12}},
      {"", FindChoice{"", 1}},
      {"velso:0", std::nullopt},
      {"velso:", std::nullopt},
      {"velso:x", std::nullopt},
      {":3", std::nullopt},
      {"123", std::nullopt},
      {"velso:1234567890", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(seeker::parseFindChoice(c.typed), c.choice) << c.typed;

  auto index = hidden({"LSO", "VELSO", "QQQ"});
  EXPECT_EQ(seeker::findOf(index, {"VELSO", 1}), (FindAt{1, 0}));
  EXPECT_EQ(seeker::findOf(index, {"LSO", 3}), (FindAt{0, 2}));
  EXPECT_EQ(seeker::findOf(index, {"LSO", 4}), std::nullopt);
  EXPECT_EQ(seeker::findOf(index, {"QQQ", 1}), std::nullopt);
  EXPECT_EQ(seeker::findOf(index, {"BOXER", 1}), std::nullopt);
  EXPECT_EQ(seeker::findOf(index, {"", 1}), (FindAt{0, 0}));
  index.orderBy(seeker::WordOrder::ByRatio);  // the first find in the order shown
  EXPECT_EQ(seeker::findOf(index, {"", 1}), (FindAt{1, 0}));
  EXPECT_EQ(seeker::noSuchFind(index, {"LSO", 4}), "LSO has 3 finds: there is no find 4.");
  EXPECT_EQ(seeker::noSuchFind(index, {"QQQ", 1}), "QQQ is not in the series of skips 2 to 10.");
  EXPECT_EQ(seeker::noSuchFind(index, {"BOXER", 1}), "BOXER is not among the words sought.");
}

// Every find of every word, forwards and backwards, in windows of several sizes and
// strips: its letters stand as one column, in the order the word reads, whole in one
// strip, within the text's rows; the other finds' letters in the window are marked.
TEST(SeekerGrid, TheFindStandsAsAColumnWholeInOneStripAndTheOthersAreMarked) {
  const auto index = hidden({"VELSO", "LSO", "EL", "VA", "AE"});
  const long letters = static_cast<long>(index.plaintext().size());
  int checked = 0;
  for (std::size_t w = 0; w < index.size(); ++w) {
    for (std::size_t k = 0; k < index.places(w).size(); ++k) {
      for (const auto& [rows, strip] : {std::pair{21, 0}, std::pair{6, 3}, std::pair{40, 8}}) {
        const FindAt find{w, k};
        const auto grid = seeker::gridOf(index, find, rows, strip);
        const std::string& word = index.word(w);
        SCOPED_TRACE(seeker::findPhrase(index, find) + " in " + std::to_string(rows) + "/" +
                     std::to_string(strip));
        const int stripRows = strip > 0 ? strip : grid.rows;
        EXPECT_EQ(grid.rows % stripRows, 0);
        EXPECT_GE(grid.rows, std::min<int>(rows, static_cast<int>(word.size())));
        EXPECT_EQ(grid.width, index.places(w)[k].skip);
        EXPECT_GE(grid.first, 0);
        int finds = 0;
        std::set<int> strips;
        for (int r = 0; r < grid.rows; ++r) {
          for (int c = 0; c < grid.width; ++c) {
            const long p = grid.position(r, c);
            EXPECT_EQ(grid.letter(r, c), p <= letters ? index.plaintext()[p - 1] : ' ');
            if (grid.mark(r, c) != Mark::Find) continue;
            ++finds;
            strips.insert(r / stripRows);
          }
        }
        EXPECT_EQ(finds, static_cast<int>(word.size()));
        if (static_cast<int>(word.size()) <= stripRows) {
          EXPECT_EQ(strips.size(), 1u);
        }
        const auto at = seeker::letterPositions(index.places(w)[k], word.size());
        for (std::size_t i = 0; i < at.size(); ++i) {
          const long r = (at[i] - 1) / grid.width - grid.first, c = (at[i] - 1) % grid.width;
          EXPECT_EQ(grid.mark(static_cast<int>(r), static_cast<int>(c)), Mark::Find);
          EXPECT_EQ(grid.letter(static_cast<int>(r), static_cast<int>(c)), word[i]);
          EXPECT_EQ(c, (at[0] - 1) % grid.width);  // one column
        }
        // Each other find is listed when, and only when, a letter of it is in the window.
        for (std::size_t v = 0; v < index.size(); ++v) {
          for (std::size_t j = 0; j < index.places(v).size(); ++j) {
            if (FindAt{v, j} == find) continue;
            bool inside = false;
            for (const long p : seeker::letterPositions(index.places(v)[j], index.word(v).size())) {
              const long r = (p - 1) / grid.width - grid.first;
              if (r < 0 || r >= grid.rows) continue;
              inside = true;
              EXPECT_NE(grid.mark(static_cast<int>(r), static_cast<int>((p - 1) % grid.width)),
                        Mark::None);
            }
            const bool listed = std::find(grid.others.begin(), grid.others.end(), FindAt{v, j}) !=
                                grid.others.end();
            EXPECT_EQ(listed, inside) << seeker::findPhrase(index, {v, j});
          }
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 100);
}

TEST(SeekerGrid, ThePlainTextShowsTheFindInCapitalsBetweenBracketsAndTheOthersInCapitals) {
  std::ostringstream out;
  const auto index = hidden({"VELSO", "EL"});
  seeker::writeGrid(out, index, {0, 0});
  const auto lines = linesOf(out.str());
  ASSERT_GE(lines.size(), 27u) << out.str();
  const std::vector<std::string> head = {
      "Diskfile HIDDEN: 200 letters. Seeking 2 words of W.LST.",
      "VELSO, find 1 of 1: at Fourth (3), letter 6, position 23, forwards.",
      "The plaintext in rows of 4 letters, each series of the skip a column:",
      "the find in capitals between brackets, the other finds that cross the rows in capitals.",
      "Position  1  2  3  4",
      "       1  s  h  a  L",
      "       5  L  i  c  o",
  };
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7), head) << out.str();
  // The find's 5 rows and 8 either side, within the text from its first row.
  EXPECT_EQ(lines[4 + 6], "      21  s  v [V] m");
  EXPECT_EQ(lines[4 + 7], "      25  E  r [E] d");
  EXPECT_EQ(lines[4 + 10], "      37  t  m [O] r");
  EXPECT_EQ(lines[4 + 21], "      81  t  h  E  d");
  // The other finds, the rows' capitals not between brackets: EL at Eighth (5), 13 and 5.
  EXPECT_EQ(lines[26], "Other finds that cross these rows:");
  const auto others = seeker::gridOf(index, {0, 0}, 21).others;
  ASSERT_EQ(lines.size(), 27 + others.size()) << out.str();
  for (std::size_t i = 0; i < others.size(); ++i)
    EXPECT_EQ(lines[27 + i], "  " + seeker::findPhrase(index, others[i]));
  EXPECT_NE(out.str().find("\n  EL at Eighth (5), letter 2, position 13, backwards\n"),
            std::string::npos);
}

TEST(SeekerGrid, TheCommandLineDrawsTheFindChosenOrSaysWhyItCannot) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string line;  // the first line of standard error, or the second of standard output
  };
  const std::string file = samplePath("HIDDEN");
  const Case cases[] = {
      {{"--grid", "velso", file},
       0,
       "VELSO, find 1 of 1: at Fourth (3), letter 6, position 23, forwards."},
      {{"--grid=velso:1", file, "lso"},
       0,
       "VELSO, find 1 of 1: at Fourth (3), letter 6, position 23, forwards."},
      {{"--reversed", "--grid", "velso", file},
       0,
       "VELSO, find 1 of 1: at Fourth (2), letter 45, position 178, backwards."},
      {{"--grid", "velso:2", file}, 1, "seeker: VELSO has 1 find: there is no find 2."},
      {{"--grid", "boxer", file}, 1, "seeker: BOER is not in the series of skips 2 to 10."},
      {{"--grid", "velso:0", file},
       2,
       "seeker: --grid takes WORD or WORD:N, N a find's number from 1, not 'velso:0'"},
      {{"--grid", "velso", "--tsv", file},
       2,
       "seeker: --grid draws a find: it goes without --tsv, --json, --summary, the tests and "
       "--control"},
      {{"--grid", "velso"}, 2, "seeker: no FILE given"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args[1]);
    std::ostringstream out, err;
    EXPECT_EQ(seeker::runCommandLine(c.args, out, err), c.status) << err.str();
    const auto said = linesOf(c.status == 0 ? out.str() : err.str());
    ASSERT_GT(said.size(), c.status == 0 ? 1u : 0u);
    EXPECT_EQ(said[c.status == 0 ? 1 : 0], c.line);
  }
}

// The screen: the title, the legend in the colours, the series' numbers, and as many rows
// as the screen holds in strips side by side, the find and the other finds in colour.
TEST(SeekerGrid, TheScreenDrawsTheFindInItsColoursInStripsSideBySide) {
  testing_support::WatchedRig rig;
  rig.type("k");
  const auto index = hidden({"VELSO", "LSO", "EL", "VA"});
  seeker::showGrid(rig.console, index, {1, 1});  // LSO at Sixth (4): 34 rows of 6, 2 strips
  ASSERT_EQ(rig.keys.screensAtKeys.size(), 1u);
  const auto& screen = rig.keys.screensAtKeys[0];
  testing_support::expectGolden(screen, "seeker_grid");
  // Whatever the golden holds: each letter of the find in the find's colours.
  const auto& o = index.places(1)[1];
  int found = 0;
  for (int r = 1; r <= con::kRows; ++r)
    for (int c = 1; c <= con::kColumns; ++c)
      if (screen.at(r, c).fg == seeker::kFindColours.fg &&
          screen.at(r, c).bg == seeker::kFindColours.bg && screen.at(r, c).ch != ' ')
        ++found;
  EXPECT_EQ(found, 3 + 7);  // LSO, and the legend's "the find"
  EXPECT_EQ(o.skip, 6);
}

}  // namespace
