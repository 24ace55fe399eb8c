// The fuzz targets' properties as ordinary tests: their seeds, known inputs and rules replayed.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "fuzz/check_ask.h"
#include "fuzz/check_colour_answer.h"
#include "fuzz/check_items.h"
#include "fuzz/check_keys.h"
#include "fuzz/check_matcher.h"
#include "fuzz/check_names.h"
#include "fuzz/check_screen.h"
#include "fuzz/check_texts.h"
#include "fuzz/check_word_list.h"
#include "support/text.h"

namespace {

namespace fs = std::filesystem;
using Check = std::function<void(const std::uint8_t*, std::size_t)>;

// The names serve twice, as keys for run and as directory names under fuzz/corpus and
// fuzz/regressions, so a target renamed here needs its directories renamed too.
const std::map<std::string, Check>& targets() {
  // Built on the first call and kept, so no test depends on the order in which globals are set up.
  static const std::map<std::string, Check> all = {
      {"fuzz_ask", fuzzcheck::checkAsk},
      {"fuzz_colour_answer", fuzzcheck::checkColourAnswers},
      {"fuzz_items", fuzzcheck::checkItems},
      {"fuzz_keys", fuzzcheck::checkKeys},
      {"fuzz_names", fuzzcheck::checkNames},
      {"fuzz_screen", fuzzcheck::checkScreen},
      {"fuzz_texts", fuzzcheck::checkTexts},
      {"fuzz_word_list", fuzzcheck::checkWordList},
      {"fuzz_matcher", fuzzcheck::checkMatcher},
  };
  return all;
}

void run(const std::string& target, const std::string& bytes) {
  // An unknown target name makes at throw, so a misspelt case fails and does not pass unnoticed.
  // The size goes along because the bytes may contain NULs.
  targets().at(target)(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

using testing_support::slurp;

TEST(FuzzRegressions, EveryTargetHasSeedsAndEverySeedAndRegressionKeepsItsProperties) {
  const fs::path root = fs::path(CADENT_SOURCE_DIR) / "fuzz";
  for (const auto& [target, check] : targets()) {
    int seeds = 0;
    for (const char* kind : {"corpus", "regressions"}) {
      const fs::path dir = root / kind / target;
      // A target may have no regressions yet. A missing corpus directory is skipped here too, but
      // then the seed count stays 0 and the check after the loops fails.
      if (!fs::is_directory(dir)) continue;
      for (const auto& entry : fs::directory_iterator(dir)) {
        SCOPED_TRACE(entry.path().string());
        const std::string bytes = slurp(entry.path());
        // A check reports a broken property by throwing, so a plain return is a pass.
        EXPECT_NO_THROW(run(target, bytes));
        // Only corpus files count as seeds. The comparison needs a string, since two char pointers
        // would be compared by address.
        if (std::string(kind) == "corpus") ++seeds;
      }
    }
    EXPECT_GE(seeds, 3) << target << " needs seeds in fuzz/corpus/" << target;
  }
}

// Inputs that found something, or that sit on an edge worth keeping: each
// must keep every property of its target.
TEST(FuzzRegressions, KnownInputsKeepTheirProperties) {
  struct Case {
    const char* target;
    std::string bytes;
    const char* why;
  };
  // The pieces are split because a hex escape takes in every hex digit after it, and A and B are
  // hex digits.
  const std::string longItem = std::string(1, '\xfe') +
                               "\x7f"
                               "A"
                               "\x01"
                               "B";  // 32896 letters
  const std::vector<Case> cases = {
      // A function key, Delete and stray controls typed at ask, no Enter: the
      // console keeps asking until the keys run out.
      {"fuzz_ask", std::string("!\x01\x00;K\x7f\x05\x00\x00\x00\x00\x00\x00\x00\x0d", 15),
       "keys run out before any line ends"},
      {"fuzz_ask",
       "!\x02"
       "1,2\r"
       "32768\r"
       "-32768\r",
       "redo, overflow, then the smallest number"},
      {"fuzz_ask",
       "!\x00"
       "a,\"b\"\x1b"
       "c  \r",
       "read a line keeps commas and blanks"},
      {"fuzz_ask", "0000000000000000000032767.4", "leading zeros and a fraction"},
      {"fuzz_ask", "-32768.5", "half way below the smallest rounds to even"},
      {"fuzz_items", std::string("\xfe\xff\x41\x01\x2c\x01\x42", 7),
       "an item across a block boundary"},
      {"fuzz_items", longItem, "an item longer than 32767 characters"},
      {"fuzz_items", std::string("\xfe\x7f\x41\x01\x20\x01\x0d", 7), "32639 letters and blanks"},
      {"fuzz_items", "\n\r\n\rA\n\r", "lone line feeds and the returns after them"},
      {"fuzz_items", "\"\"\"\" ,\"", "empty quoted items"},
      {"fuzz_names", "ABCDEFGH \nabcdefgh.\nA.B.C\n\x7f\n\xe9t\xe9", "blanks, dots, high bytes"},
      {"fuzz_screen", std::string("\x04\x19\x51\x00\x09\x03\x05\x0b", 8),
       "a tab past the end of row 25"},
      {"fuzz_screen", std::string("\x01\x01\x07\x00\x07", 5),
       "a bell in a text, then a bell alone: each counted once"},
      {"fuzz_keys", std::string("\x00\x00\x10\xff\xff\x01\xff\xff\xff\xff", 10),
       "values past Unicode"},
      {"fuzz_colour_answer", "\x1b]4;255;rgb:e\x1b[?1;2cq", "an answer cut short by the next"},
      {"fuzz_colour_answer", "\x1bP\x1bx\xf1\x1b[\xf1", "Alt+P, Alt+x and Alt+[ after their time"},
  };
  for (const Case& c : cases) {
    // Several cases share a target, so a failure is told apart by its reason.
    SCOPED_TRACE(c.why);
    EXPECT_NO_THROW(run(c.target, c.bytes));
  }
}

// The rules the ask target compares against, on the documented cases.
TEST(FuzzRegressions, AskRulesAsTheFuzzTargetStatesThem) {
  // No item means the line is refused. A comma outside quotes is refused even at the end of the
  // line, as is text after a closing quote. Blanks around the item are dropped, and a quote left
  // open runs to the end of the line.
  struct StringCase {
    std::string line;
    std::optional<std::string> item;
  };
  const std::vector<StringCase> strings = {
      {"", ""},
      {"  SONNET  ", "SONNET"},
      {" r ", "r"},
      {"A,B", std::nullopt},
      {"A,", std::nullopt},
      {"\"a, b\"", "a, b"},
      {"\"a\" ", "a"},
      {"\"a\" b", std::nullopt},
      {"\"open, quote", "open, quote"},
  };
  for (const auto& c : strings) {
    EXPECT_EQ(fuzzcheck::expectedAskedString(c.line), c.item) << "[" << c.line << "]";
    // The rule as the fuzz target states it and the program's own parser are held to the same
    // table. Comparing them only with each other would miss a mistake they share.
    EXPECT_EQ(con::parseAskedString(c.line), c.item) << "[" << c.line << "]";
  }
  using fuzzcheck::Number;
  struct NumberCase {
    std::string line;
    Number kind;
    long value;
  };
  // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range is checked after
  // rounding: 32767.5 becomes 32768 and overflows.
  const std::vector<NumberCase> numbers = {
      {"", Number::Ok, 0},
      {" 12 ", Number::Ok, 12},
      {"-5", Number::Ok, -5},
      {"2.5", Number::Ok, 2},
      {"3.5", Number::Ok, 4},
      {"2.51", Number::Ok, 3},
      {"-2.5", Number::Ok, -2},
      {"32767", Number::Ok, 32767},
      {"32768", Number::Overflow, 0},
      {"-32768", Number::Ok, -32768},
      {"-32769", Number::Overflow, 0},
      {"32767.5", Number::Overflow, 0},
      {"1,2", Number::Redo, 0},
      {"ten", Number::Redo, 0},
      {"+", Number::Redo, 0},
      {".", Number::Redo, 0},
      {"5.", Number::Ok, 5},
      {".7", Number::Ok, 1},
      {"1 2", Number::Redo, 0},
  };
  for (const auto& c : numbers) {
    const auto e = fuzzcheck::expectedAskedNumber(c.line);
    EXPECT_EQ(e.kind, c.kind) << "[" << c.line << "]";
    // The 0 in the other rows is a filler and is not compared.
    if (c.kind == Number::Ok) {
      EXPECT_EQ(e.value, c.value) << "[" << c.line << "]";
    }
  }
}

// The item rules the item target compares against, on the documented cases.
TEST(FuzzRegressions, ItemRulesAsTheFuzzTargetStatesThem) {
  struct Case {
    std::string bytes;
    std::vector<std::string> items;  // then error 62
  };
  // A lone line feed is dropped together with a return right after it, so A, B and C on such lines
  // join into ABC. A return that does not follow a line feed ends the item. NUL is skipped, and
  // Ctrl-Z ends the input, so the C behind it is never read.
  const std::vector<Case> cases = {
      {"ABC,DEF", {"ABC", "DEF"}},
      {"\"ONE, TWO\r\nTHREE", {"ONE, TWO\r\nTHREE"}},
      {"", {}},
      {"A  \r\nB", {"A", "B"}},
      {"A\nB\n\rC", {"ABC"}},
      {"A\nB\r\nC", {"AB", "C"}},
      {std::string("A\0B\x1a"
                   "C",
                   5),
       {"AB"}},
      {"\"X\"  ,Y", {"X", "Y"}},
      {"\"X\"Y", {"X", "Y"}},
      {",", {""}},
  };
  for (const auto& c : cases) {
    fuzzcheck::ExpectedItems items(c.bytes);
    for (const auto& want : c.items) {
      const fuzzcheck::Read r = items.next();
      EXPECT_EQ(r.error, 0);
      EXPECT_EQ(r.item, want);
    }
    // One read more than the listed items must fail, which shows that no extra item came out.
    EXPECT_EQ(items.next().error, dev::err::InputPastEnd) << c.bytes;
  }
}

// The word rules the word-list target compares against, on the documented cases; the reader
// gives the same.
TEST(FuzzRegressions, WordListRulesAsTheFuzzTargetStatesThem) {
  // The largest size stands for no limit on word length.
  const std::size_t any = std::numeric_limits<std::size_t>::max();
  struct Case {
    std::string bytes;
    seeker::WordRules rules;
    std::vector<std::string> words;
    std::int64_t lostXOrZ, repeated, tooLong;
    std::vector<std::string> leftOut;
  };
  // J becomes I, and U and W become V, so JUST gives IVST. With true a word loses its X or Z and
  // stays, as wax gives VA; with false it is left out and listed in its own spelling, cut to 40
  // characters. Both ways it counts as lost once, and WAX after wax counts as repeated. Accented
  // letters lose their accent, in UTF-8 or as a single byte.
  const std::vector<Case> cases = {
      {"Sonnet\r\nJUST\rwet\n", {8, true}, {"SONNET", "IVST", "VET"}, 0, 0, 0, {}},
      {"wax\nWAX\nvase\n", {any, false}, {"VASE"}, 1, 1, 0, {"wax"}},
      {"wax\nWAX\n", {any, true}, {"VA"}, 1, 1, 0, {}},
      {"\u00e9t\u00e9\ncaf\xe9\nETE", {any, true}, {"ETE", "CAFE"}, 0, 1, 0, {}},
      {"toolong\nok\ntoolong\n", {4, true}, {"OK"}, 0, 0, 2, {}},
      {"\r\n\n--\nxz\n\xef\xbb\xbf", {any, true}, {}, 0, 0, 0, {}},
      // An X or a Z stays lost whatever follows it on the line, here a dash above ASCII.
      {"\u017Den\x97\n", {any, false}, {}, 1, 0, 0, {"\u017Den\x97"}},
      {std::string(50, 'x') + "a", {any, false}, {}, 1, 0, 0, {std::string(40, 'x')}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    seeker::WordListReader reader(c.rules);
    reader.read(c.bytes);
    // The expected list and the reader's finished list pass through the same checks, so a failure
    // in either shows up against the table.
    for (const seeker::WordList& list :
         {fuzzcheck::expectedWordList(c.bytes, c.rules), reader.finish()}) {
      EXPECT_EQ(list.words, c.words);
      EXPECT_EQ(list.lostXOrZ, c.lostXOrZ);
      EXPECT_EQ(list.repeated, c.repeated);
      EXPECT_EQ(list.tooLong, c.tooLong);
      EXPECT_EQ(list.leftOutXOrZ, c.leftOut);
    }
  }
}

// A broken property is reported, not swallowed: a screen model whose row 25
// moved is caught by the same helpers the fuzz target uses.
TEST(FuzzRegressions, TheScreenPropertiesNoticeAMovedRow25) {
  con::ScreenModel m;
  m.place(25, 1);
  m.putGlyph('X');
  // The cells are copied now, so what later happens to the model leaves this picture alone.
  const fuzzcheck::Cells before(m);
  m.scrollWindow();
  EXPECT_TRUE(fuzzcheck::Cells(m).rowEquals(25, before, 25));
  // Row 25 is outside the scrolled window, so its X must not turn up on row 24.
  EXPECT_FALSE(fuzzcheck::Cells(m).rowEquals(24, before, 25));
  m.clear();
  // Clearing does wipe row 25, and the helper has to notice. One that called all rows equal would
  // pass the first check above just as well.
  EXPECT_FALSE(fuzzcheck::Cells(m).rowEquals(25, before, 25));
  // This exception is what the no-throw checks above turn into a failed test.
  EXPECT_THROW(fuzzcheck::require(false, "x"), fuzzcheck::Broken);
}

}  // namespace
