// The printer destination: what it follows, and what is said after a printer command has run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "devices/printer_port.h"
#include "support/console_rig.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::errorOf;
using testing_support::ScratchFolder;

// The current directory and CADENTLP_PRINTER for one test, put back after it.
class InFolder {
 public:
  InFolder(const fs::path& folder, const char* printer) : before_(fs::current_path()) {
    fs::current_path(folder);
    if (printer != nullptr) {
      setenv("CADENTLP_PRINTER", printer, 1);
    } else {
      unsetenv("CADENTLP_PRINTER");
    }
  }
  ~InFolder() {
    unsetenv("CADENTLP_PRINTER");
    fs::current_path(before_);
  }

 private:
  fs::path before_;
};

// The default LPT1.PRN is the program's own file in the folder: a link there
// would lead the printed output anywhere.  A path the user names may be one.
TEST(PrinterDestination, TheDefaultFileIsNeverFollowedWhenItIsALink) {
  struct Case {
    const char* what;
    const char* printer;  // CADENTLP_PRINTER, or unset
    const char* link;     // LPT1.PRN or a link of another name
    const char* target;   // what it leads to, in the folder above
    int error;
    const char* targetAfter;  // its bytes afterwards; null: it does not exist
  };
  const Case cases[] = {
      {"the default, a link to a file", nullptr, "LPT1.PRN", "../victim", 68, "KEEP"},
      {"the default, a link to nothing", nullptr, "LPT1.PRN", "../absent", 68, nullptr},
      {"a named path that is a link", "mine", "mine", "../victim", 0, "KEEPAB\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder root;
    fs::create_directory(root / "work");
    root.write("victim", "KEEP");
    fs::create_symlink(c.target, root / "work" / c.link);
    InFolder in(root / "work", c.printer);
    auto printer = dev::openPrinter(dev::printerDestination());
    EXPECT_EQ(errorOf([&] {
                printer->printLine("AB");
                printer->close();
              }),
              c.error);
    const fs::path target = root / "work" / c.target;
    if (c.targetAfter == nullptr) {
      EXPECT_FALSE(fs::exists(target));
    } else {
      EXPECT_EQ(root.read(target.filename().string()), c.targetAfter);
    }
  }
}

// After the program, the closing line says how a printer command ended.
TEST(PrinterCommand, TheClosingLineSaysHowItEnded) {
  struct Case {
    const char* command;
    const char* says;
  };
  const Case cases[] = {
      {"cat >/dev/null", "went to the command cat >/dev/null."},
      {"cat >/dev/null; exit 3", ", which failed with status 3."},
      {"cat >/dev/null; kill -TERM $$", ", which ended on signal 15."},
      {"cadent-no-such-printer-command",
       "did not reach the command cadent-no-such-printer-command, which could "
       "not be started (status 127)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    auto printer = dev::openPrinter(std::string("|") + c.command);
    errorOf([&] {
      printer->printLine("AB");
      printer->close();
    });
    const std::string line = printer->describeDestination();
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
  }
}

// What the command writes to its standard error is kept, not thrown away;
// the printed bytes stay as they are.
TEST(PrinterCommand, ItsStandardErrorIsKeptForAfterTheProgram) {
  ScratchFolder folder;
  const std::string out = (folder / "out").string();
  auto printer =
      dev::openPrinter("|cat > '" + out + "'; echo 'lp: first' >&2; echo 'lp: second' >&2; exit 1");
  printer->printLine("AB");
  EXPECT_EQ(errorOf([&] { printer->close(); }), 57);
  EXPECT_EQ(printer->messages(), "lp: first\nlp: second\n");
  EXPECT_EQ(folder.read("out"), "AB\r\n");
}

// The closing line and the command's messages reach the terminal once it is restored: the
// destination named in it, and what the command said, are quoted for it, line by line.
TEST(PrinterCommand, TheClosingLineAndItsMessagesAreQuotedForTheTerminal) {
  ScratchFolder folder;
  const std::string file = (fs::canonical(folder.path()) / "p\033[2J.prn").string();
  struct Case {
    std::string destination, says, messages;
  };
  const Case cases[] = {
      {"|cat >/dev/null; printf 'lp: \\033]0;PWNED\\007\\nlp: \\233[2J\\n' >&2; : '\033'",
       "went to the command cat >/dev/null; printf 'lp: \\\\033]0;PWNED\\\\007\\\\nlp: "
       "\\\\233[2J\\\\n' >&2; : '\\033'.",
       "lp: \\033]0;PWNED\\a\nlp: \\x9b[2J\n"},
      {file, "went to " + (fs::canonical(folder.path()) / "p\\033[2J.prn").string() + ".", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    auto printer = dev::openPrinter(c.destination);
    printer->printLine("AB");
    EXPECT_EQ(errorOf([&] { printer->close(); }), 0);
    const std::string line = printer->describeDestination();
    EXPECT_NE(line.find(c.says), std::string::npos) << line;
    EXPECT_EQ(line.find('\033'), std::string::npos) << line;
    EXPECT_EQ(printer->messages(), c.messages);
  }
}

TEST(PrinterDestination, FromTheEnvironmentElseLpt1) {
  unsetenv("CADENTLP_PRINTER");
  EXPECT_EQ(dev::printerDestination(), (dev::PrinterDestination{"LPT1.PRN", false}));
  setenv("CADENTLP_PRINTER", "|lp", 1);
  EXPECT_EQ(dev::printerDestination(), (dev::PrinterDestination{"|lp", true}));
  unsetenv("CADENTLP_PRINTER");
}

}  // namespace
