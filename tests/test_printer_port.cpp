// The printer port: files appended to, devices, printer commands, and the errors of each.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "devices/device_error.h"
#include "devices/printer_port.h"
#include "support/console_rig.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::errorOf;
using testing_support::slurp;

// Drives the ports made by dev::openPrinter and checks either the bytes that arrive or the error
// number errorOf reports for a failing step. A destination starting with '|' is run as a shell
// command, and other text is taken as a path. The port opens a path only at the first output, so
// failures are looked for around print and close, not around openPrinter. folder_ is initialised
// from scratch_ and has to stay declared after it.
class PrinterDevice : public testing::Test {
 protected:
  testing_support::ScratchFolder scratch_;
  const fs::path folder_ = scratch_.path();
};

TEST_F(PrinterDevice, AFileIsAppendedTo) {
  const auto file = folder_ / "LPT1.PRN";
  // The unnamed stream is destroyed at the end of this statement, so the earlier text is on file
  // before the printer appends to it.
  std::ofstream(file) << "EARLIER\r\n";
  auto printer = dev::openPrinter(file.string());
  printer->printLine("PLAINTEXT");
  printer->close();
  EXPECT_EQ(slurp(file), "EARLIER\r\nPLAINTEXT\r\n");
  EXPECT_NE(printer->describeDestination().find(file.string()), std::string::npos);
}

TEST_F(PrinterDevice, OpenedOnFirstOutputOnly) {
  const auto file = folder_ / "LPT1.PRN";
  auto printer = dev::openPrinter(file.string());
  printer->close();
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(PrinterDevice, UnopenableDestinationIsDeviceUnavailable) {
  // Neither path can be opened for writing: the first is itself a directory, the second lies in a
  // directory that does not exist.
  for (const fs::path& path : {folder_, folder_ / "missing" / "LPT1.PRN"}) {
    auto printer = dev::openPrinter(path.string());
    EXPECT_EQ(errorOf([&] { printer->print("A"); }), 68) << path;
  }
}

TEST_F(PrinterDevice, AFullDiskIsOutOfPaper) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // /dev/full opens normally and refuses each write with ENOSPC, so the error is 27 from the
  // write, not 68 from the open.
  auto printer = dev::openPrinter("/dev/full");
  EXPECT_EQ(errorOf([&] { printer->printLine("PLAINTEXT"); }), 27);
}

TEST_F(PrinterDevice, ACommandGetsTheBytes) {
  const auto file = folder_ / "out";
  auto printer = dev::openPrinter("|cat > '" + file.string() + "'");
  printer->printLine("ABC");
  printer->formFeed();
  printer->close();
  EXPECT_EQ(slurp(file), "ABC\r\n\f\r\n");
}

// Once the command has ended, nothing of it is left: no child of ours runs
// on, nor has one that has ended to be reaped still.
TEST_F(PrinterDevice, AnEndedCommandLeavesNoChildBehind) {
  for (int printout = 1; printout <= 20; ++printout) {
    auto printer = dev::openPrinter("|cat >/dev/null");
    printer->printLine("ABC");
    printer->close();
    siginfo_t child{};
    // waitid fails with ECHILD only when there is no child at all. With WNOHANG a child still
    // running gives 0 instead, and WNOWAIT leaves an ended one unreaped, so both count as left
    // behind.
    const bool none = waitid(P_ALL, 0, &child, WEXITED | WNOWAIT | WNOHANG) != 0 && errno == ECHILD;
    ASSERT_TRUE(none) << "a child of ours is left after printout " << printout << " (pid "
                      << child.si_pid << ", or 0 while it runs)";
  }
}

TEST_F(PrinterDevice, ACommandThatStopsReadingIsDeviceIOError) {
  auto printer = dev::openPrinter("|exit 0");
  const std::string block(4096, 'A');
  int error = 0;
  // The pipe can take some blocks before the shell has exited, so one print may succeed. Writing
  // goes on until an error shows, at most 100000 blocks of 4096 bytes.
  for (int i = 0; i < 100000 && error == 0; ++i) error = errorOf([&] { printer->print(block); });
  EXPECT_EQ(error, 57);
}

TEST_F(PrinterDevice, ACommandThatFailsIsDeviceIOErrorOnClose) {
  // cat reads to the end of input before the shell exits with 3, so the print succeeds and only
  // the close can learn of the failure.
  auto printer = dev::openPrinter("|cat > /dev/null; exit 3");
  printer->printLine("ABC");
  EXPECT_EQ(errorOf([&] { printer->close(); }), 57);
}

TEST_F(PrinterDevice, ACommandThatCannotBeStartedIsDeviceUnavailable) {
  const auto notExecutable = folder_ / "plain";
  std::ofstream(notExecutable) << "echo\n";
  // One name the shell cannot find, and one file it finds but may not execute, as ofstream creates
  // files without execute permission.
  for (const std::string& command : {std::string("cadent-no-such-printer-command"),
                                     std::string("'") + notExecutable.string() + "'"}) {
    SCOPED_TRACE(command);
    // Found out by a write once the shell has given up, or at the close.
    auto closing = dev::openPrinter("|" + command);
    int atClose = errorOf([&] { closing->print("A"); });
    if (atClose == 0) atClose = errorOf([&] { closing->close(); });
    EXPECT_EQ(atClose, 68);
    auto writing = dev::openPrinter("|" + command);
    const std::string block(4096, 'A');
    int error = 0;
    for (int i = 0; i < 100000 && error == 0; ++i) error = errorOf([&] { writing->print(block); });
    // The same repeated write gives 57 for "|exit 0", so the port has to tell a command that never
    // started from one that stopped reading.
    EXPECT_EQ(error, 68);
  }
}

}  // namespace
