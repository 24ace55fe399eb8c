/*
 * Checks how typed file names turn into DOS names, which names are refused, and which names found
 * on disk a listing shows. A DOS name here has up to eight characters and an extension of up to
 * three. Refusals arrive as a DeviceError with number 64, and the last test ties such numbers to
 * their texts. Each test works through its own table and shares no state with the others.
 */
#include <gtest/gtest.h>

#include "devices/device_error.h"
#include "devices/disk.h"
#include "devices/dos_name.h"

namespace {

TEST(NameRules, FoldsToCapitalsAndMakesTheExtension) {
  struct Case {
    const char* typed;
    const char* full;
  };
  // Without a dot, the characters after the eighth become the extension and those after the
  // eleventh are dropped: abcdefghijklm gives ABCDEFGH, then IJK, and loses LM. A typed extension
  // is cut to three in the same way, and a dot with nothing after it disappears.
  for (const Case& c : {Case{"sonnet", "SONNET"}, Case{"MyFile", "MYFILE"},
                        Case{"abcdefgh", "ABCDEFGH"}, Case{"abcdefghij", "ABCDEFGH.IJ"},
                        Case{"abcdefghijklm", "ABCDEFGH.IJK"}, Case{"a.txt", "A.TXT"},
                        Case{"a.text", "A.TEX"}, Case{"abc.", "ABC"}, Case{"a-b_c", "A-B_C"}}) {
    EXPECT_EQ(dev::parseDosName(c.typed).full(), c.full) << c.typed;
  }
}

TEST(NameRules, RefusesBadNames) {
  // A ninth character is accepted only in a name without a dot; in abcdefghi.txt the part before
  // the dot is too long, so the name is refused.
  std::vector<std::string> bad = {
      "",      ".",    "..", "...", ".abc", "abcdefghi.txt",      "a.b.c", "a/b", "/etc",
      "..\\x", "a\\b", "*",  "a?",  "ab*",  std::string("a\x01"), "a\x7F", "a\tb"};
  for (char c : std::string("\"+,:;<=>[]|")) bad.push_back(std::string("ab") + c + "c");
  for (const std::string& name : bad) {
    try {
      dev::parseDosName(name);
      // This records the failure without leaving the loop, so the remaining names are still tried.
      ADD_FAILURE() << "accepted " << testing::PrintToString(name);
    } catch (const dev::DeviceError& e) {
      EXPECT_EQ(e.number(), 64) << testing::PrintToString(name);
    }
  }
}

TEST(NameRules, ListingShowsOnlyNamesWithoutExtension) {
  EXPECT_EQ(dev::listableName("sonnet"), "SONNET");
  EXPECT_EQ(dev::listableName("ABCDEFGH"), "ABCDEFGH");
  // The name abcdefghi is hidden though it has no dot, since its ninth character would become an
  // extension.
  for (const char* hidden : {"abcdefghi", "a.txt", ".hidden", "a+b", "CMakeLists.txt", "ab "})
    EXPECT_FALSE(dev::listableName(hidden).has_value()) << hidden;
}

TEST(ErrorTexts, AreTheStandardTexts) {
  struct Case {
    int number;
    const char* text;
  } cases[] = {
      {5, "Illegal function call"},   {7, "Out of memory"},       {14, "Out of string space"},
      {24, "Device timeout"},         {27, "Out of paper"},       {53, "File not found"},
      {54, "Bad file mode"},          {55, "File already open"},  {57, "Device I/O error"},
      {58, "File already exists"},    {61, "Disk full"},          {62, "Input past end of file"},
      {64, "Bad file name"},          {68, "Device unavailable"}, {74, "Rename across disks"},
      {75, "Path/File access error"}, {76, "Path not found"}};
  for (const auto& c : cases) {
    EXPECT_EQ(dev::errorText(c.number), c.text) << c.number;
    // The expected text is wrapped in a std::string so that characters are compared, not two
    // pointers.
    EXPECT_EQ(dev::DeviceError(c.number).what(), std::string(c.text)) << c.number;
    EXPECT_EQ(dev::DeviceError(c.number).number(), c.number);
  }
}

}  // namespace
