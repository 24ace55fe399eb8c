// The cipher-file item reader: commas, line ends, quotes, Ctrl+Z and the longest item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devices/device_error.h"
#include "devices/item_reader.h"

namespace {

using dev::DeviceError;
using dev::ItemReader;
using dev::StringSource;

// The bytes come as a std::string, so they may hold NULs, and the reader takes ownership of the
// source built from them.
ItemReader readerOf(std::string bytes) {
  return ItemReader(std::make_unique<StringSource>(std::move(bytes)));
}

// Every item the reader gives, and the error that stopped it.
struct Reading {
  std::vector<std::string> items;
  int error = 0;
};
// Reading normally stops at the exception, and the items read before it are kept. The bound of 100
// ends the loop for a reader that never raises an error; the error then stays 0 and the comparison
// with 62 fails.
Reading readAll(std::string bytes) {
  ItemReader reader = readerOf(std::move(bytes));
  Reading reading;
  for (int i = 0; i < 100; ++i) {
    try {
      reading.items.push_back(reader.readItem());
    } catch (const DeviceError& e) {
      reading.error = e.number();
      break;
    }
  }
  return reading;
}

struct ItemCase {
  const char* what;
  std::string bytes;
  std::vector<std::string> items;
};

// GoogleTest finds this function by its name and prints the short label in place of a dump of the
// bytes.
void PrintTo(const ItemCase& c, std::ostream* os) { *os << c.what; }

class ItemRules : public testing::TestWithParam<ItemCase> {};

TEST_P(ItemRules, GivesTheItemsThenInputPastEnd) {
  const Reading reading = readAll(GetParam().bytes);
  EXPECT_EQ(reading.items, GetParam().items);
  EXPECT_EQ(reading.error, 62);
}

using namespace std::string_literals;
// A comma ends an item but does not start another at the end of the file, so ",,," gives three
// empty items, not four. After a closing quote blanks are skipped, and another character begins
// the next item: "AB"  X,Y gives AB, X and Y. The s suffix keeps the NULs in a literal, and "\x1A"
// is split from "ABC" because a hex escape would swallow those letters as further digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemRules,
    testing::Values(
        ItemCase{"comma", "ABC,DEF", {"ABC", "DEF"}},
        ItemCase{"crlf", "ABC\r\nDEF\r\n", {"ABC", "DEF"}},
        ItemCase{"lone cr", "AB\rCD", {"AB", "CD"}},
        ItemCase{"lone lf dropped", "AB\nCD", {"ABCD"}},
        ItemCase{"cr after lone lf dropped", "AB\n\rCD\r\nE", {"ABCD", "E"}},
        ItemCase{"quote runs to the end", "\"AB,C\r\nD\nE", {"AB,C\r\nD\nE"}},
        ItemCase{"quote blanks comma", "\"A,B\"   ,CD", {"A,B", "CD"}},
        ItemCase{"quote then crlf", "\"AB\"\r\nCD", {"AB", "CD"}},
        ItemCase{"quote then other char", "\"AB\"  X,Y", {"AB", "X", "Y"}},
        ItemCase{"blanks trimmed both sides", "   AB C  ,  D  ", {"AB C", "D"}},
        ItemCase{"nul dropped", "A\0B\0,\0C"s, {"AB", "C"}},
        ItemCase{"ctrl-z ends the file", "AB\x1A,CD", {"AB"}},
        ItemCase{"ctrl-z inside a quote", "\"AB\x1A\"", {"AB"}},
        ItemCase{"only commas", ",,,", {"", "", ""}},
        ItemCase{"empty lines", "\r\n\r\nA", {"", "", "A"}}, ItemCase{"empty file", "", {}},
        ItemCase{"only blanks", "    ", {}},
        ItemCase{"only nul and ctrl-z",
                 "\0\0\x1A"s
                 "ABC",
                 {}},
        ItemCase{"high bytes are characters", "\xFF\x80\xFE,\xFF", {"\xFF\x80\xFE", "\xFF"}}),
    [](const testing::TestParamInfo<ItemCase>& param) {
      // GoogleTest allows only letters, digits and underscores in these names, so "ctrl-z ends the
      // file" becomes ctrl_z_ends_the_file.
      std::string name = param.param.what;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(ItemReader, ItemsUpTo32767CharactersAndNoLonger) {
  struct Case {
    std::string bytes;
    int error;
  };
  const std::string longest(32767, 'A');
  // Blanks after the longest item are trimmed and do not count, but in the last case the blank
  // lies inside the item, which makes it 32769 characters long. Error 14 is "Out of string space".
  for (const Case& c :
       {Case{longest, 0}, Case{longest + "     ,", 0}, Case{"\"" + longest + "\"", 0},
        Case{longest + "A", 14}, Case{"\"" + longest + "A", 14}, Case{std::string(40000, 'A'), 14},
        Case{longest + " A", 14}}) {
    ItemReader reader = readerOf(c.bytes);
    try {
      EXPECT_EQ(reader.readItem(), longest) << c.bytes.size();
      // Reached only when no error was raised, so a case that expects 14 fails here if the item is
      // accepted.
      EXPECT_EQ(c.error, 0) << c.bytes.size();
    } catch (const DeviceError& e) {
      EXPECT_EQ(e.number(), c.error) << c.bytes.size();
    }
  }
}

TEST(ItemReader, EndOfFileWhenOnlyTheEndOrCtrlZIsLeft) {
  struct Case {
    std::string bytes;
    bool atEnd;
  };
  // NULs alone count as the end, but a blank does not, although the "only blanks" case above shows
  // that reading nothing but blanks ends in error 62. A false answer therefore does not promise
  // another item.
  for (const Case& c : {Case{"", true},
                        Case{"\x1A"
                             "ABC",
                             true},
                        Case{"\0\0"s, true}, Case{" ", false}, Case{"\r\n", false},
                        Case{",", false}, Case{"A", false}}) {
    ItemReader reader = readerOf(c.bytes);
    EXPECT_EQ(reader.atEnd(), c.atEnd) << testing::PrintToString(c.bytes);
  }
  // Reading ABC takes its CR LF as well; if the line end were left over, the reader would not be
  // at the end here.
  ItemReader reader = readerOf("ABC\r\n");
  reader.readItem();
  EXPECT_TRUE(reader.atEnd());
}

}  // namespace
