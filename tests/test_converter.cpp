// The text converter run whole: its screens, the new cipher file and the errors of its source.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cadent/profiles.h"
#include "convert/converter.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "printer/profiles.h"
#include "support/console_rig.h"
#include "support/watched_keyboard.h"

namespace {

using convert::ConverterExit;
using testing_support::ScratchFolder;
using testing_support::trimmed;

// The row (from 1) that reads `text`, or 0.
int rowOf(const con::ScreenModel& screen, const std::string& text) {
  // Rows and columns count from 1, which leaves 0 free to mean that no row matches; callers assert
  // a result above 0 before they read the rows below it. The first matching row wins, and leading
  // blanks count in the comparison.
  for (int r = 1; r <= con::kRows; ++r)
    if (trimmed(screen.rowText(r)) == text) return r;
  return 0;
}

// A test types its whole script first and calls run() last. The number type() returns stands for
// the first key of that text, and screenAtKey() later gives the screen as it stood when that key
// was awaited, so a screen that has since been cleared can still be checked.
struct ConverterRig : testing_support::WatchedRig {
  ConverterExit run(const convert::ConverterProfile& variant = cadent::kCadentConverter) {
    console.setUpScreen();
    return convert::runConverter(console, disk, variant);
  }
};

TEST(ConverterFlow, ConvertsTheFirstItemAndWritesItWithALineEnd) {
  // count covers the characters of the text as read, blanks and line ends included, while result
  // holds just the letters that remain. The two numbers therefore differ in most cases.
  struct Case {
    std::string source;
    std::vector<std::string> shown;  // the source text's rows, as printed
    std::string count, result, kept;
  };
  // In the first case "Judge Wax" is 9 characters. J becomes I, u and W become V, and the blank
  // and the x are dropped, which leaves the 7 letters IVDGEVA. The comma ends an unquoted text, so
  // "quietly" is not read. The quoted case reads on to the end: 19 characters and the CR and LF
  // make 21, of which 14 letters are kept.
  const Case cases[] = {
      {"Judge Wax, quietly.\r\n", {"Judge Wax"}, " 9  Characters.", "IVDGEVA", "= 7 Squeezed"},
      // The quoted item runs to the end of the file: its CR and its LF each
      // end a line on the console, so two empty rows stand before the count.
      {"\"Judge Wax, quietly.\r\n",
       {"Judge Wax, quietly.", "", ""},
       " 21  Characters.",
       "IVDGEVAQVIETLY",
       "= 14 Squeezed"},
      // Without the quote a CR ends the text: of CR LF lines the first alone; LF alone is
      // dropped, so that LF lines are converted whole (to the first comma).
      {"Judge\r\nWax\r\n", {"Judge"}, " 5  Characters.", "IVDGE", "= 5 Squeezed"},
      {"Judge\nWax\nquietly, or not\n",
       {"JudgeWaxquietly"},
       " 15  Characters.",
       "IVDGEVAQVIETLY",
       "= 14 Squeezed"},
  };
  for (const auto& c : cases) {
    // Each case gets its own folder, disk and key script, so a NEW written by an earlier case
    // cannot satisfy the checks of a later one.
    ConverterRig rig;
    rig.folder.write("JUDGE", c.source);
    rig.type("judge\r");
    // This key answers "(Hit a key)", so the screen recorded for it still shows the whole
    // conversion report before the screen for the new name replaces it.
    const int afterConversion = rig.type("k");
    rig.type("new\r");
    const int atEnd = rig.type("\r");
    EXPECT_EQ(rig.run(), ConverterExit::TitleScreen);
    // The name was typed in small letters but the file is looked up in capitals, as the disk names
    // a file it creates.
    EXPECT_EQ(rig.folder.read("NEW"), c.result + "\r\n");
    EXPECT_FALSE(rig.disk.isOpen());

    const auto& converted = rig.screenAtKey(afterConversion);
    // The rows below are counted from the heading, so the checks do not depend on how many rows
    // the introduction and the folder listing take above it.
    const int heading = rowOf(converted, "Diskfile = judge:");
    ASSERT_GT(heading, 0) << converted.dumpText();
    EXPECT_EQ(trimmed(converted.rowText(heading + 1)), "Ciphertext is:");
    // r moves down one row for each expected text row, so the count is found right after them: at
    // heading + 3 for a text of one row, at heading + 5 for the quoted one with its two empty
    // rows.
    int r = heading + 2;
    for (const auto& shown : c.shown) EXPECT_EQ(trimmed(converted.rowText(r++)), shown);
    EXPECT_EQ(trimmed(converted.rowText(r)), c.count);
    EXPECT_EQ(trimmed(converted.rowText(r + 1)), c.result);
    EXPECT_EQ(converted.at(r + 1, 1).fg, 14);
    EXPECT_EQ(trimmed(converted.rowText(r + 2)),
              c.kept + " and capitalized ciphertext letters converted to");
    EXPECT_EQ(trimmed(converted.rowText(r + 3)), "     Velso's 21 letter alphabet. (Hit a key)");
    EXPECT_EQ(converted.at(heading, 1).fg, 10);
    EXPECT_EQ(converted.at(heading, 1).bg, 4);
    EXPECT_EQ(converted.at(heading + 1, 1).fg, 11);
    EXPECT_EQ(converted.at(heading + 1, 1).bg, 1);

    const auto& last = rig.screenAtKey(atEnd);
    // The heading repeats the name as it was typed, in small letters, although the file itself is
    // called NEW.
    const int contents = rowOf(last, "Contents of new diskfile new is:");
    ASSERT_GT(contents, 0) << last.dumpText();
    EXPECT_EQ(last.at(contents, 1).fg, 10);
    EXPECT_EQ(last.at(contents, 1).bg, 0);
    EXPECT_EQ(trimmed(last.rowText(contents + 1)), "");
    EXPECT_EQ(trimmed(last.rowText(contents + 2)), c.result);
    EXPECT_EQ(trimmed(last.rowText(contents + 3)), "To run again hit A; to exit hit Return.");
  }
}

TEST(ConverterFlow, IntroductionNamesTheProgramThatReadsTheFile) {
  struct Case {
    convert::ConverterProfile variant;
    std::string line;
  };
  const Case cases[] = {
      {cadent::kCadentConverter,
       "to a file readable by CADENT.EXE. J will be converted to I; W and U will"},
      {cadentlp::kCadentLpConverter,
       "to a file readable by CADENTLP.EXE. J will be converted to I; W and U will"},
  };
  for (const auto& c : cases) {
    // The two variants share one converter and differ here in the program name of the third row;
    // the rest of the screen must be the same for both.
    ConverterRig rig;
    // The folder needs a file because listing an empty one ends in the error FileNotFound. Its
    // content does not matter, as the empty name typed next ends the run before anything is read.
    rig.folder.write("SOURCE", "abc");
    // The Return is an empty name. The screen recorded for it is the finished introduction with
    // its prompt, and the k then answers the message about the missing name.
    const int first = rig.type("\r");
    rig.type("k");
    EXPECT_EQ(rig.run(c.variant), ConverterExit::StartUp);
    const auto& intro = rig.screenAtKey(first);
    EXPECT_EQ(trimmed(intro.rowText(1)), "");
    EXPECT_EQ(trimmed(intro.rowText(2)),
              "This file will convert an ASCII file containing spaces, punctuation, etc.");
    EXPECT_EQ(trimmed(intro.rowText(3)), c.line);
    EXPECT_EQ(trimmed(intro.rowText(4)), "be converted to V, and X and Z will be discarded.");
    EXPECT_EQ(trimmed(intro.rowText(5)),
              "Remove all quotation marks AND commas with your word processor.");
    EXPECT_EQ(intro.at(5, 1).fg, 10);
    EXPECT_EQ(intro.at(5, 1).bg, 4);
    EXPECT_EQ(trimmed(intro.rowText(6)), "                LIMIT, ABOUT 8000 CHARACTERS.");
    // Column 17 is the L of LIMIT, the first cell after the 16 leading blanks.
    EXPECT_EQ(intro.at(6, 17).fg, 14);
    EXPECT_EQ(trimmed(intro.rowText(7)),
              "All letters will be capitalized and output to a new file.");
    EXPECT_EQ(trimmed(intro.rowText(8)), "Files available are (None with extensions listed):");
    EXPECT_NE(intro.rowText(11).find("SOURCE"), std::string::npos) << intro.dumpText();
    EXPECT_GT(rowOf(intro, "Enter name of file to read.?"), 0) << intro.dumpText();
  }
}

TEST(ConverterFlow, TheNewFileIsNamedOnAScreenOfItsOwn) {
  ConverterRig rig;
  rig.folder.write("JUDGE", "Judge");
  rig.type("judge\rk");
  // The screen is the one that waits for the n of the name, so the prompt on row 12 has no letters
  // after it yet.
  const int name = rig.type("new\r");
  rig.type("\r");
  rig.run();
  const auto& screen = rig.screenAtKey(name);
  const std::string rows[] = {
      "",
      "Next make a diskfile for the new ASCII ciphetext.",
      "",
      "Files on disk are:",
      rig.folder.path().string(),
      "JUDGE",
  };
  // Screen rows count from 1 and the array from 0, hence r - 1.
  for (int r = 1; r <= 6; ++r)
    EXPECT_EQ(trimmed(screen.rowText(r)), rows[r - 1]) << screen.dumpText();
  // The number of free bytes depends on the machine that runs the test, so only the words after it
  // are looked for.
  EXPECT_NE(screen.rowText(7).find(" Bytes free"), std::string::npos) << screen.dumpText();
  EXPECT_EQ(trimmed(screen.rowText(8)), "             Enter a name for the new disk file");
  EXPECT_EQ(trimmed(screen.rowText(9)), "            (maximum of 8 letters, no extension)");
  EXPECT_EQ(trimmed(screen.rowText(10)), "");
  // The prompt's ten blanks and "? " wrap onto the next row.
  EXPECT_EQ(screen.rowText(11),
            "CAUTION: If the name you enter exists, it will be ERASED and written over       ");
  // The caution is 73 characters long, so 7 of the prompt's ten blanks fill row 11 to column 80.
  // The other 3 open row 12 and put the question mark in column 4.
  EXPECT_EQ(trimmed(screen.rowText(12)), "   ?");
  EXPECT_EQ(screen.at(8, 14).fg, 14);
  EXPECT_EQ(screen.at(8, 14).bg, 1);
}

TEST(ConverterFlow, ATextWithoutLettersMakesAFileOfALineEndOnly) {
  ConverterRig rig;
  // No character here is a letter, so nothing survives the conversion. The run must still go
  // through all its screens and write the file instead of stopping with an error.
  rig.folder.write("DIGITS", "1234 ;.!?\r\n");
  rig.type(
      "digits\rk"
      "empty\r");
  const int atEnd = rig.type("x");
  EXPECT_EQ(rig.run(), ConverterExit::TitleScreen);
  EXPECT_EQ(rig.folder.read("EMPTY"), "\r\n");
  const auto& last = rig.screenAtKey(atEnd);
  const int contents = rowOf(last, "Contents of new diskfile empty is:");
  ASSERT_GT(contents, 0) << last.dumpText();
  // The empty text keeps its row, so the question stands three rows below the heading, just as it
  // does after a text with letters.
  EXPECT_EQ(trimmed(last.rowText(contents + 2)), "");
  EXPECT_EQ(trimmed(last.rowText(contents + 3)), "To run again hit A; to exit hit Return.");
}

TEST(ConverterFlow, EmptyNamesStartOver) {
  // before holds the keys up to and including the empty name. The exit depends on which name is
  // missing: the source name leads to StartUp, the new name to TitleScreen.
  struct Case {
    std::string before, message;
    ConverterExit exit;
  };
  const Case cases[] = {
      {"\r", "You must enter a filename. Hit a key and start over.", ConverterExit::StartUp},
      {"judge\rk\r", "You must enter a name. Hit a key and start over.",
       ConverterExit::TitleScreen},
  };
  for (const auto& c : cases) {
    ConverterRig rig;
    rig.folder.write("JUDGE", "Judge");
    rig.type(c.before);
    const int last = rig.type("k");
    EXPECT_EQ(rig.run(), c.exit);
    EXPECT_EQ(rig.keys.script.beeps, 1);
    // The k must have been taken as the answer to the message; a key left over would show that the
    // run ended without waiting for it.
    EXPECT_EQ(rig.keys.script.keysLeft(), 0u);
    EXPECT_GT(rowOf(rig.screenAtKey(last), c.message), 0) << rig.screenAtKey(last).dumpText();
    EXPECT_EQ(trimmed(rig.console.model().rowText(1)), "");  // cleared on the way out
    EXPECT_FALSE(rig.disk.isOpen());
    // JUDGE must still be the only file: an empty new name may not leave a file behind.
    int files = 0;
    for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(rig.folder.path()))
      ++files;
    EXPECT_EQ(files, 1);
  }
}

TEST(ConverterFlow, AOrARunsAgainAnyOtherKeyGoesToTheTitle) {
  for (const auto& [key, exit] :
       {std::pair{"A", ConverterExit::RunAgain}, std::pair{"a", ConverterExit::RunAgain},
        std::pair{"\x1b", ConverterExit::TitleScreen}}) {
    ConverterRig rig;
    rig.folder.write("JUDGE", "Judge");
    // The new name is the source name again, which works only if the source has been read and
    // closed before the output is opened.
    rig.type(std::string("judge\rkjudge\r") + key);
    EXPECT_EQ(rig.run(), exit) << key;
    // A new name equal to the source name overwrites the source.
    EXPECT_EQ(rig.folder.read("JUDGE"), "IVDGE\r\n");
  }
}

TEST(ConverterFlow, FileErrorsPropagate) {
  // The first two cases have the same empty source and are told apart by their index: case 0
  // writes no file at all, case 1 writes one of no bytes.
  struct Case {
    std::string source;
    int error;
  };
  const Case cases[] = {
      {"", dev::err::FileNotFound},                                  // no such file
      {std::string(), dev::err::InputPastEnd},                       // an empty file
      {"\"" + std::string(40000, 'b'), dev::err::OutOfStringSpace},  // too long for a text
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    ConverterRig rig;
    if (i > 0) rig.folder.write("SOURCE", cases[i].source);
    // No key follows the name, since each of these errors must come up before the converter asks
    // for another one.
    rig.type("source\r");
    try {
      rig.run();
      // A run that returns normally would skip the handler and its check, so it has to be reported
      // as a failure here.
      ADD_FAILURE() << "no error for case " << i;
    } catch (const dev::DeviceError& e) {
      EXPECT_EQ(e.number(), cases[i].error) << "case " << i;
    }
  }
}

TEST(ConverterFlow, TheLongestTextHas32767CharactersAfterItsQuote) {
  // The two lengths stand on either side of the limit. The opening quote is not counted: 32767
  // letters after it pass, and one more gives OutOfStringSpace.
  for (const std::size_t length : {std::size_t{32767}, std::size_t{32768}}) {
    ConverterRig rig;
    rig.folder.write("LONG", "\"" + std::string(length, 'b'));  // line ends would count too
    rig.type("long\rk");
    rig.type("out\rk");
    if (length == 32767) {
      EXPECT_EQ(rig.run(), ConverterExit::TitleScreen);
      continue;
    }
    try {
      rig.run();
      ADD_FAILURE() << "no error for " << length;
    } catch (const dev::DeviceError& e) {
      EXPECT_EQ(e.number(), dev::err::OutOfStringSpace);
    }
  }
}

TEST(ConverterFlow, TextsLongerThanTheCodeTableAreConvertedWhole) {
  ConverterRig rig;
  std::string source = "\"J" + std::string(9000, 'b') + "-u";
  rig.folder.write("LONG", source);
  rig.type(
      "long\rk"
      "out\rk");
  EXPECT_EQ(rig.run(), ConverterExit::TitleScreen);
  EXPECT_EQ(rig.folder.read("OUT"), "I" + std::string(9000, 'B') + "V\r\n");
}

}  // namespace
