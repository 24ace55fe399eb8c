// The printer conventions: CR LF line ends, the 80-column line and the fit rule, the form feed.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "devices/printer_port.h"
#include "doubles/memory_printer.h"

namespace {

using dev::MemoryPrinter;

// Each case prints into a fresh MemoryPrinter, so its column starts at zero, and compares the
// exact bytes that come out. The cases pin where the port adds a line break itself: right after
// column 80 is filled, or before a text that would run past it. The later ones show what control
// characters do to the column.
std::string repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(PrinterConventions, LinesOf80WithTheFitRule) {
  struct Case {
    const char* what;
    std::function<void(dev::PrinterPort&)> print;
    std::string bytes;
  };
  const Case cases[] = {
      {"line end is CR LF", [](auto& p) { p.printLine("ABC"); }, "ABC\r\n"},
      {"80th character ends the line at once",
       [](auto& p) {
         p.print(repeat('A', 80));
         p.print("B");
       },
       repeat('A', 80) + "\r\nB"},
      {"a full line then a line end leaves an empty line",
       [](auto& p) { p.printLine(repeat('A', 80)); }, repeat('A', 80) + "\r\n\r\n"},
      {"letters with blanks give 40 to a line",
       [](auto& p) {
         for (int i = 0; i < 41; ++i) {
           // Letter and blank go out as separate one-character texts, so the fit rule moves
           // neither; 40 pairs fill 80 columns and the 41st opens a new line.
           p.print("a");
           p.print(" ");
         }
       },
       [] {
         std::string s;
         for (int i = 0; i < 40; ++i) s += "a ";
         return s + "\r\na ";
       }()},
      {"a text that does not fit starts a new line",
       [](auto& p) {
         p.print(repeat('A', 75));
         // 75 + 6 = 81 is one column too many, so the whole text moves down instead of being
         // split.
         p.print("BCDEFG");
       },
       repeat('A', 75) + "\r\nBCDEFG"},
      {"a text that just fits stays",
       [](auto& p) {
         p.print(repeat('A', 70));
         p.print(repeat('B', 10));
       },
       repeat('A', 70) + repeat('B', 10) + "\r\n"},
      {"one character always stays",
       [](auto& p) {
         p.print(repeat('A', 79));
         p.print("B");
       },
       repeat('A', 79) + "B\r\n"},
      {"a long text at the line start is cut at 80", [](auto& p) { p.print(repeat('A', 100)); },
       repeat('A', 80) + "\r\n" + repeat('A', 20)},
      {"a CR sets the column back",
       [](auto& p) {
         p.print(repeat('A', 70));
         p.print("\r");
         p.print(repeat('B', 70));
       },
       repeat('A', 70) + "\r" + repeat('B', 70)},
      {"other controls leave the column",
       [](auto& p) {
         p.print(repeat('A', 79));
         p.print("\a");
         p.print("\n");
         // Bell and line feed leave the column at 79, so B is the 80th character and brings the CR
         // LF.
         p.print("B");
       },
       repeat('A', 79) + "\a\nB\r\n"},
      {"form feed",
       [](auto& p) {
         p.print("AB");
         p.formFeed();
         // The form feed restarts the column: counted on from AB, 2 + 79 = 81 would break before
         // the C's.
         p.print(repeat('C', 79));
         p.print("DE");
       },
       "AB\f\r\n" + repeat('C', 79) + "\r\nDE"},
  };
  for (const Case& c : cases) {
    MemoryPrinter printer;
    c.print(printer);
    EXPECT_EQ(printer.bytes(), c.bytes) << c.what;
  }
}

}  // namespace
