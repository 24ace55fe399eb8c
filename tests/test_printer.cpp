/*
 * Checks the bytes a printer port sends and the error numbers it raises. The line rules run
 * against a printer in memory, whose bytes are compared whole. The device tests open real
 * destinations, a file path or a shell command after a bar, inside a temporary folder made for
 * each test. Output may fail either while printing or at the close, so both calls are watched for
 * errors.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "devices/device_error.h"
#include "devices/printer_format.h"
#include "devices/printer_port.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;
using dev::MemoryPrinter;
using testing_support::errorOf;

std::string repeat(char c, std::size_t n) { return std::string(n, c); }

TEST(PrinterConventions, LinesOf80WithTheFitRule) {
  struct Case {
    const char* what;
    std::function<void(dev::PrinterPort&)> print;
    std::string bytes;
  };
  // The rule rests on the current column. After 75 characters a text of 6 would reach 81, so it
  // goes to a new line; after 70 a text of 10 reaches 80, stays, and the line end follows at once.
  // That is why a full line followed by a line end leaves an empty line.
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
         // Forty pairs fill 80 columns exactly, so the line end comes after the fortieth blank and
         // the last pair starts the next line.
         for (int i = 0; i < 41; ++i) {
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
         // Were the column still 70 after the CR, another 70 characters would not fit and a line
         // end would come before them.
         p.print(repeat('A', 70));
         p.print("\r");
         p.print(repeat('B', 70));
       },
       repeat('A', 70) + "\r" + repeat('B', 70)},
      {"other controls leave the column",
       [](auto& p) {
         // Neither control moves the column from 79, so B is the 80th character and ends the line.
         p.print(repeat('A', 79));
         p.print("\a");
         p.print("\n");
         p.print("B");
       },
       repeat('A', 79) + "\a\nB\r\n"},
      {"form feed",
       [](auto& p) {
         // The form feed brings its own CR LF and starts the column afresh. With the 2 columns of
         // AB still counted, 79 more would not fit; as it is they do, and DE, reaching 81, moves
         // to the next line.
         p.print("AB");
         p.formFeed();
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

class PrinterDevice : public testing::Test {
 protected:
  void SetUp() override {
    // The array must be writable, because mkdtemp replaces the X characters in place with the name
    // it made.
    char pattern[] = "/tmp/printer_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
  }
  fs::path folder_;
};

TEST_F(PrinterDevice, AFileIsAppendedTo) {
  const auto file = folder_ / "LPT1.PRN";
  std::ofstream(file) << "EARLIER\r\n";
  auto printer = dev::openPrinter(file.string());
  printer->printLine("PLAINTEXT");
  printer->close();
  EXPECT_EQ(contents(file), "EARLIER\r\nPLAINTEXT\r\n");
  EXPECT_NE(printer->describeDestination().find(file.string()), std::string::npos);
}

TEST_F(PrinterDevice, OpenedOnFirstOutputOnly) {
  const auto file = folder_ / "LPT1.PRN";
  auto printer = dev::openPrinter(file.string());
  printer->close();
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PrinterDevice, UnopenableDestinationIsDeviceUnavailable) {
  // A folder cannot be opened for writing, and a file cannot be made in a folder that does not
  // exist. Opening the port must itself succeed; the error is due at the first output.
  for (const fs::path& path : {folder_, folder_ / "missing" / "LPT1.PRN"}) {
    auto printer = dev::openPrinter(path.string());
    EXPECT_EQ(errorOf([&] { printer->print("A"); }), 68) << path;
  }
}

TEST_F(PrinterDevice, AFullDiskIsOutOfPaper) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // On Linux each write to this device fails as if the disk were full.
  auto printer = dev::openPrinter("/dev/full");
  EXPECT_EQ(errorOf([&] { printer->printLine("PLAINTEXT"); }), 27);
}

TEST_F(PrinterDevice, ACommandGetsTheBytes) {
  const auto file = folder_ / "out";
  auto printer = dev::openPrinter("|cat > '" + file.string() + "'");
  printer->printLine("ABC");
  printer->formFeed();
  // The file is read straight afterwards, so the close has to wait until the command has finished.
  printer->close();
  EXPECT_EQ(contents(file), "ABC\r\n\f\r\n");
}

TEST_F(PrinterDevice, ACommandThatStopsReadingIsDeviceIOError) {
  auto printer = dev::openPrinter("|exit 0");
  const std::string block(4096, 'A');
  int error = 0;
  // The command never reads, but early blocks may still go into the pipe before it exits, so
  // printing goes on until an error shows. The bound ends the test if none does.
  for (int i = 0; i < 100000 && error == 0; ++i) error = errorOf([&] { printer->print(block); });
  EXPECT_EQ(error, 57);
}

TEST_F(PrinterDevice, ACommandThatFailsIsDeviceIOErrorOnClose) {
  // Here cat takes all the input, so printing works, and the exit status 3 can be seen only at the
  // close.
  auto printer = dev::openPrinter("|cat > /dev/null; exit 3");
  printer->printLine("ABC");
  EXPECT_EQ(errorOf([&] { printer->close(); }), 57);
}

TEST_F(PrinterDevice, ACommandThatCannotBeStartedIsDeviceUnavailable) {
  const auto notExecutable = folder_ / "plain";
  std::ofstream(notExecutable) << "echo\n";
  // The shell fails in two ways here: the first command does not exist and the second is a file
  // without execute permission. Both must give 68, not the 57 of a command that started and then
  // failed.
  for (const std::string& command : {std::string("cadent-no-such-printer-command"),
                                     std::string("'") + notExecutable.string() + "'"}) {
    SCOPED_TRACE(command);
    // Found out by a write once the shell has given up, or at the close.
    auto closing = dev::openPrinter("|" + command);
    int atClose = errorOf([&] { closing->print("A"); });
    if (atClose == 0) atClose = errorOf([&] { closing->close(); });
    EXPECT_EQ(atClose, 68);
    auto writing = dev::openPrinter("|" + command);
    // Large blocks fill the pipe, so this port is sure to meet the failure while writing, and even
    // then the number must be 68.
    const std::string block(4096, 'A');
    int error = 0;
    for (int i = 0; i < 100000 && error == 0; ++i) error = errorOf([&] { writing->print(block); });
    EXPECT_EQ(error, 68);
  }
}

TEST(PrinterDestination, FromTheEnvironmentElseLpt1) {
  // The environment belongs to the whole process, so the variable is removed first, in case it was
  // set outside, and again at the end for the sake of later tests.
  unsetenv("CADENTLP_PRINTER");
  EXPECT_EQ(dev::printerDestination(), (dev::PrinterDestination{"LPT1.PRN", false}));
  setenv("CADENTLP_PRINTER", "|lp", 1);
  EXPECT_EQ(dev::printerDestination(), (dev::PrinterDestination{"|lp", true}));
  unsetenv("CADENTLP_PRINTER");
}

}  // namespace
