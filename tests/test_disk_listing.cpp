// The disk's listing of cipher files: four names a row, then the free space.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "devices/device_error.h"
#include "devices/disk.h"
#include "support/console_rig.h"
#include "support/scratch_folder.h"
#include "support/text.h"

namespace {

using testing_support::ConsoleRig;
using testing_support::padded;
using testing_support::ScratchFolder;

// One name takes 18 columns: 12 for the name and 6 for the directory mark or blanks. Four of them
// fill 72 columns.
std::string entry(const std::string& name, bool directory = false) {
  std::string s = name;
  s.resize(12, ' ');
  return s + (directory ? "<DIR> " : "      ");
}
// " N Bytes free": the number as the console prints it, then the words.
bool isFreeLine(const std::string& row) {
  // Starts behind the leading blank and stops at the first character that is no digit. For " 512
  // Bytes free" i ends at 4; i > 1 demands at least one digit, and the padded comparison rules out
  // anything further on the row.
  std::size_t i = 1;
  while (i < row.size() && std::isdigit(static_cast<unsigned char>(row[i]))) ++i;
  return row[0] == ' ' && i > 1 && row == padded(row.substr(0, i) + " Bytes free");
}

TEST(Listing, TwoNamesOnOneRowThenTheFreeSpace) {
  ScratchFolder folder;
  folder.write("SONNET", "A");
  folder.write("myfile", "B");
  folder.write("notes.txt", "C");
  ConsoleRig rig;
  dev::Disk(folder.path()).list(rig.console);
  EXPECT_EQ(rig.row(1), padded(std::filesystem::canonical(folder.path()).string()));
  // The names come sorted and in capitals, and notes.txt is left out because of its extension.
  EXPECT_EQ(rig.row(2), padded(entry("MYFILE") + entry("SONNET")));
  EXPECT_TRUE(isFreeLine(rig.row(3))) << rig.row(3);
  EXPECT_EQ(rig.console.cursorRow(), 4);
  EXPECT_EQ(rig.console.cursorColumn(), 1);
}

TEST(Listing, FourNamesFillARowAndLeaveAnEmptyOne) {
  ScratchFolder folder;
  for (const char* name : {"A", "BB", "DDDDDDDD"}) folder.write(name, "X");
  std::filesystem::create_directory(folder / "CCC");
  ConsoleRig rig;
  dev::Disk(folder.path()).list(rig.console);
  EXPECT_EQ(rig.row(2), padded(entry("A") + entry("BB") + entry("CCC", true) + entry("DDDDDDDD")));
  // The fourth name ends its row, and the line end before the free space then leaves this one
  // empty.
  EXPECT_EQ(rig.row(3), padded(""));
  EXPECT_TRUE(isFreeLine(rig.row(4))) << rig.row(4);
}

TEST(Listing, FiveNamesGoOnToASecondRow) {
  ScratchFolder folder;
  for (const char* name : {"A", "B", "C", "D", "E"}) folder.write(name, "X");
  ConsoleRig rig;
  dev::Disk(folder.path()).list(rig.console);
  // The fifth name takes the row that stays empty after four, so the free space is again on row 4.
  EXPECT_EQ(rig.row(3), padded(entry("E")));
  EXPECT_TRUE(isFreeLine(rig.row(4))) << rig.row(4);
}

TEST(Listing, NoNameIsTheDirectoryLineThenFileNotFound) {
  ScratchFolder folder;
  // The folder isn't empty, but a file with an extension doesn't count. The directory line is
  // printed before the error is thrown, so it stays on the screen.
  folder.write("only.txt", "X");
  ConsoleRig rig;
  try {
    dev::Disk(folder.path()).list(rig.console);
    FAIL() << "listed nothing without an error";
  } catch (const dev::DeviceError& e) {
    EXPECT_EQ(e.number(), 53);
  }
  EXPECT_EQ(rig.row(1), padded(std::filesystem::canonical(folder.path()).string()));
  EXPECT_EQ(rig.row(2), padded(""));
}

// The folder's path is the host's: a byte of it that the console would act on (a form
// feed clears the window) or a terminal would (Escape) is shown escaped.
TEST(Listing, TheFolderLineShowsItsControlCharactersEscaped) {
  ScratchFolder folder;
  const auto inner = folder / "a\f\033[2Jb";
  std::filesystem::create_directory(inner);
  folder.write("a\f\033[2Jb/X", "A");
  ConsoleRig rig;
  dev::Disk(inner).list(rig.console);
  EXPECT_EQ(rig.row(1),
            padded(std::filesystem::canonical(folder.path()).string() + "/a\\f\\033[2Jb"));
  EXPECT_EQ(rig.row(2), padded(entry("X")));
}

}  // namespace
