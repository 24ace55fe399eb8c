// Reading a cipher file in the printer program: items into pieces, shown, printed and read out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "support/cadentlp_run.h"
#include "support/text.h"

using testing_support::alphabetRun;
using testing_support::kToModeChoice;
using testing_support::LpRun;
using testing_support::padded;

namespace {

// From program start: disk mode, the name, the reversal answer.
std::string reading(const std::string& name, const std::string& reverseAnswer) {
  return std::string(kToModeChoice) + "D\r" + name + "\r" + reverseAnswer + "\r";
}

TEST(PrinterFileReading, ItemsIntoPiecesForwardAndReversed) {
  struct Case {
    const char* content;
    const char* answer;
    const char* shown;        // the letters, each followed by a blank
    const char* firstSeries;  // series 1 of skip 3 on paper
  } cases[] = {
      // Each piece starts its series again: ABCD as one text would give e h.
      {"ab,CD\r\n", "", "A B C D ", "e g "},
      {"AB,CD\r\n", "X", "A B C D ", "e g "},
      // Piece 4 holds BA and piece 3 DC; DCBA as one text would give h e.
      {"AB,CD\r\n", "d", "D C B A ", "h f "},
      {"A,B,C,D", "D", "D C B A ", "h g f e "},
      // The fifth item is neither read nor counted.
      {"A,B,C,D,E", "", "A B C D ", "e f g h "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.content) + " answered " + c.answer);
    LpRun r;
    r.folder.write("TWO", c.content);
    // A key after the count line, after the plaintext, at the read-mode
    // question; skip 3.
    r.keys.type(reading("two", c.answer)).type("qqq").type("3\r");
    r.run();
    ASSERT_TRUE(r.outOfKeys) << r.screen();
    const bool reversed = std::string(c.answer) == "D" || std::string(c.answer) == "d";
    const std::string heading = reversed ? "Ciphertext reversed is:" : "Ciphertext is:";
    const std::string status = " Pause-Break to stop scrolling, Esc to exit. Diskfile is two";
    EXPECT_EQ(r.row(25), padded(status + (reversed ? " reversed." : "")));
    EXPECT_EQ(r.rowStarting("Diskfile = two:"), 2) << r.screen();
    EXPECT_EQ(r.rowStarting(heading), 3);
    EXPECT_EQ(r.rowStarting(c.shown), 4);
    EXPECT_EQ(r.rowStarting(
                  " 4 letters. If not made with CADENT be sure file contains no commas or quotes"),
              5);
    EXPECT_EQ(r.printed().substr(0, r.printed().find("Plaintext")),
              "Diskfile = two:\r\n" + heading + "\r\n" + c.shown + "\r\n");
    EXPECT_NE(r.printed().find(std::string("Third (1):\r\n") + c.firstSeries + "\r\n"),
              std::string::npos)
        << r.printed();
  }
}

TEST(PrinterFileReading, AnEmptyNameAsksBothQuestionsAgain) {
  LpRun r;
  r.folder.write("ONE", "ABC");
  r.keys.type(reading("", "D"));
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  EXPECT_EQ(r.rowStarting("You must enter a filename."), 2) << r.screen();
  EXPECT_EQ(r.rowStarting("Files available are (None with extensions listed):"), 3);
  EXPECT_GT(r.rowStarting("Enter name of file to read ? "), 3);
  EXPECT_EQ(r.printed(), "");
}

TEST(PrinterFileReading, FifteenHundredLettersOnOneLineAreReadOutWhole) {
  const std::string letters = alphabetRun(1500);
  {
    LpRun r;
    r.folder.write("LONG", letters + "\r\n");
    r.keys.type(reading("LONG", ""));
    r.run();
    EXPECT_GT(r.rowStarting(" 1500 letters."), 0) << r.screen();
  }
  LpRun r;
  r.folder.write("LONG", letters + "\r\n");
  r.keys.type(reading("LONG", "")).type("qqq").type("2\r").type("qq");
  r.run();
  ASSERT_TRUE(r.outOfKeys);
  const std::string& paper = r.printed();
  auto lettersBetween = [&](const std::string& from, const std::string& to, int (*kind)(int)) {
    const auto begin = paper.find(from);
    const auto end = to.empty() ? paper.size() : paper.find(to);
    EXPECT_NE(begin, std::string::npos);
    EXPECT_NE(end, std::string::npos);
    return std::count_if(paper.begin() + static_cast<long>(begin + from.size()),
                         paper.begin() + static_cast<long>(end),
                         [&](char ch) { return kind(static_cast<unsigned char>(ch)) != 0; });
  };
  EXPECT_EQ(lettersBetween("Diskfile = LONG:\r\nCiphertext is:", "Plaintext", std::isupper), 1500);
  EXPECT_EQ(lettersBetween("Plaintext, +4 is:", "Second (1):", std::isupper), 1500);
  EXPECT_EQ(lettersBetween("Second (1):", "Second (2):", std::islower), 750);
  EXPECT_EQ(lettersBetween("Second (2):", "", std::islower), 750);
}

}  // namespace
