// The DOS name rules: names folded to capitals with their extension, bad names, listable names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/device_error.h"
#include "devices/dos_name.h"

namespace {

// A name typed without a dot is split after eight characters: "abcdefghijklm" gives ABCDEFGH, and
// of the five left over only IJK fit the extension. With a dot, the extension is cut to three, so
// "a.text" gives A.TEX, and a dot with nothing after it is dropped.
TEST(NameRules, FoldsToCapitalsAndMakesTheExtension) {
  struct Case {
    const char* typed;
    const char* full;
  };
  for (const Case& c : {Case{"sonnet", "SONNET"}, Case{"MyFile", "MYFILE"},
                        Case{"abcdefgh", "ABCDEFGH"}, Case{"abcdefghij", "ABCDEFGH.IJ"},
                        Case{"abcdefghijklm", "ABCDEFGH.IJK"}, Case{"a.txt", "A.TXT"},
                        Case{"a.text", "A.TEX"}, Case{"abc.", "ABC"}, Case{"a-b_c", "A-B_C"}}) {
    EXPECT_EQ(dev::parseDosName(c.typed).full(), c.full) << c.typed;
  }
}

TEST(NameRules, RefusesBadNames) {
  // "abcdefghi.txt" is refused although "abcdefghi" alone would be split, because a ninth
  // character may spill into the extension only when no dot was typed.
  std::vector<std::string> bad = {
      "",      ".",    "..", "...", ".abc", "abcdefghi.txt",      "a.b.c", "a/b", "/etc",
      "..\\x", "a\\b", "*",  "a?",  "ab*",  std::string("a\x01"), "a\x7F", "a\tb"};
  for (char c : std::string("\"+,:;<=>[]|")) bad.push_back(std::string("ab") + c + "c");
  for (const std::string& name : bad) {
    try {
      dev::parseDosName(name);
      ADD_FAILURE() << "accepted " << testing::PrintToString(name);
    } catch (const dev::DeviceError& e) {
      EXPECT_EQ(e.number(), 64) << testing::PrintToString(name);
    }
  }
}

TEST(NameRules, ListingShowsOnlyNamesWithoutExtension) {
  EXPECT_EQ(dev::listableName("sonnet"), "SONNET");
  EXPECT_EQ(dev::listableName("ABCDEFGH"), "ABCDEFGH");
  // These give an empty result instead of an error. "abcdefghi" is hidden because its ninth letter
  // would become an extension.
  for (const char* hidden : {"abcdefghi", "a.txt", ".hidden", "a+b", "CMakeLists.txt", "ab "})
    EXPECT_FALSE(dev::listableName(hidden).has_value()) << hidden;
}

}  // namespace
