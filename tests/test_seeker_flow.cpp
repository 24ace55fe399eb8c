#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/disk.h"
#include "core/alphabet.h"
#include "seeker/seeker_flow.h"
#include "support/rig.h"
#include "support/watched_keyboard.h"

namespace {

using testing_support::ScratchFolder;
using testing_support::trimmed;

std::vector<std::string> rows(const con::ScreenModel& screen) {
  std::vector<std::string> out;
  for (int r = 1; r <= con::kRows; ++r) out.push_back(trimmed(screen.rowText(r)));
  return out;
}

bool shows(const con::ScreenModel& screen, const std::string& text) {
  for (const auto& row : rows(screen))
    if (row == text) return true;
  return false;
}

struct SeekerRig : testing_support::WatchedRig {
  int run() { return seeker::runSeeker(console, disk); }
};

// A cipher file whose plaintext holds VELSO at series 2 of skip 3, from the
// fifth letter of that series on (plaintext position 2 + 4 * 3 = 14).
std::string velsoFile() {
  std::string plain(60, 'A');
  const std::string word = "VELSO";
  for (int i = 0; i < 5; ++i) plain[static_cast<std::size_t>(1 + (4 + i) * 3)] = word[static_cast<std::size_t>(i)];
  return core::encodeText(plain);
}

TEST(SeekerFlow, ReturnSeeksVelsoAndFindsItOnlyWhereItWasPut) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.type("coded\r\r");
  const int atEnd = rig.type("k");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_EQ(rig.keys.script.keysLeft(), 0u);
  const auto& index = rig.screenAtKey(atEnd);
  const auto lines = rows(index);
  EXPECT_EQ(lines[0], "Diskfile coded: 60 letters. Seeking VELSO.") << index.dumpText();
  EXPECT_EQ(lines[1], "Skip Label    Series  Position   Direction");
  EXPECT_EQ(lines[2], "   3 Third         2        14   forwards");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], " 1 place found.");
}

TEST(SeekerFlow, AWordAbsentFromEverySeriesIsReported) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.type("coded\rbeef\r");
  const int atEnd = rig.type("k");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_TRUE(shows(rig.screenAtKey(atEnd), "BEEF is not in the series of skips 2 to 10."))
      << rig.screenAtKey(atEnd).dumpText();
}

TEST(SeekerFlow, UnreadableFilesAreReportedAndTheNameAskedAgain) {
  struct Case {
    std::string name, message;
  };
  const Case cases[] = {
      {"nofile", "Diskfile nofile cannot be read: File not found."},
      {"a+b", "Diskfile a+b cannot be read: Bad file name."},
      {"empty", "Diskfile empty cannot be read: Input past end of file."},
  };
  for (const auto& c : cases) {
    SeekerRig rig;
    rig.folder.write("EMPTY", "");
    rig.type(c.name + "\r");
    const int atMessage = rig.type("k");
    const int again = rig.type("\r");  // an empty name ends the program
    EXPECT_EQ(rig.run(), 0) << c.name;
    EXPECT_TRUE(shows(rig.screenAtKey(atMessage), c.message)) << rig.screenAtKey(atMessage).dumpText();
    EXPECT_TRUE(shows(rig.screenAtKey(atMessage), "Hit a key and try again."));
    const auto& asked = rig.screenAtKey(again);
    EXPECT_EQ(trimmed(asked.rowText(1)), "SEEKER: where a word stands in the series of skips 2 to 10");
    EXPECT_FALSE(rig.disk.isOpen());
  }
}

TEST(SeekerFlow, AFolderWithoutCipherFilesIsSaidSo) {
  SeekerRig rig;
  const int asked = rig.type("\r");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_TRUE(shows(rig.screenAtKey(asked), "No cipher file to index: File not found."))
      << rig.screenAtKey(asked).dumpText();
}

TEST(SeekerFlow, AWordWithoutLettersIsAskedAgain) {
  SeekerRig rig;
  rig.folder.write("CODED", velsoFile());
  rig.type("coded\r123\rvelso\rk");
  EXPECT_EQ(rig.run(), 0);
  EXPECT_EQ(rig.keys.script.beeps, 1);
  EXPECT_EQ(rig.keys.script.keysLeft(), 0u);
}

TEST(SeekerFlow, LongIndexesPageAndEscapeStops) {
  SeekerRig rig;
  rig.folder.write("MANY", std::string(100, 'S'));  // plaintext all A
  rig.type("many\raa\r");
  const int firstPage = rig.type("k");
  const int secondPage = rig.type("\x1b");
  const int atEnd = rig.type("k");
  EXPECT_EQ(rig.run(), 0);
  for (int key : {firstPage, secondPage}) {
    const auto lines = rows(rig.screenAtKey(key));
    EXPECT_EQ(lines[1], "Skip Label    Series  Position   Direction");
    EXPECT_EQ(lines[2 + seeker::kLinesPerPage], "-- More: hit a key, or Escape to stop --");
  }
  EXPECT_EQ(rows(rig.screenAtKey(firstPage))[2], "   2 Second        1         1   forwards");
  EXPECT_EQ(rows(rig.screenAtKey(secondPage))[2], "   2 Second        1        41   forwards");
  // Stopped: no count line, only the closing prompt.
  const auto& last = rig.screenAtKey(atEnd);
  EXPECT_TRUE(shows(last, "Hit a key to return.")) << last.dumpText();
  for (const auto& row : rows(last)) EXPECT_EQ(row.find("found"), std::string::npos);
}

}  // namespace
