// The manual pages: each renders without a warning and documents its command line.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "console/program_args.h"
#include "seeker/cli/help_text.h"
#include "support/text.h"

namespace {

namespace fs = std::filesystem;

struct Page {
  const char* file;
  // Searched for byte by byte, so an entry must be spelt as in the page, with its macros and
  // escaped dashes.
  std::vector<std::string> mentions;  // in the roff source
};

// Built on the first call and shared by the tests that loop over it, so a page added here gets all
// of their checks.
const std::vector<Page>& pages() {
  static const std::vector<Page> all = {
      {"cadent.1",
       {".TH CADENT 1", "COMSPEC", "MYFILE", "Ctrl+S", "Ctrl+C", ".B X", ".BR seeker (1)",
        "a closed descriptor", "prepared texts", "32,767 characters", "Out of string space"}},
      {"cadentlp.1",
       {".TH CADENTLP 1", "CADENTLP_PRINTER", "LPT1.PRN", "COMSPEC", "Ctrl+S", ".B Escape",
        "a closed descriptor"}},
      {"seeker.1",
       {".TH SEEKER 1", "VELSO", ".BR cadent (1)", "a closed descriptor", ".B \\-\\-text",
        ".B \\-\\-summary", ".B \\-\\-json", ".SS \"JSON output\"", "against_chance",
        "Is it more than chance?", "Band_p", "wamerican"}},
  };
  return all;
}

using testing_support::slurp;

// Runs a shell command; gives its exit status and what it wrote.
int capture(const std::string& command, std::string& output) {
  output.clear();
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) output.append(buf, n);
  // This is the wait status, in which exit 1 reads as 256 on Linux, so callers compare it with 0
  // and nothing else.
  return pclose(pipe);
}

fs::path manDir() { return fs::path(CADENT_SOURCE_DIR) / "docs" / "man"; }

bool manInstalled() {
  std::string found;
  return capture("command -v man >/dev/null 2>&1 && echo yes", found) == 0 && !found.empty();
}

TEST(ManPages, EachDocumentsItsCommandLineExitStatusesAndEnvironment) {
  for (const Page& page : pages()) {
    SCOPED_TRACE(page.file);
    const std::string source = slurp(manDir() / page.file);
    ASSERT_FALSE(source.empty());
    // The line end in the status entries keeps .B 1 from being found in .B 130.
    for (const char* always :
         {".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", ".SH KEYS", ".SH \"EXIT STATUS\"",
          "\\-\\-help", "\\-\\-version", ".B 0\n", ".B 1\n", ".B 2\n", ".B 130\n"})
      EXPECT_NE(source.find(always), std::string::npos) << always;
    for (const std::string& m : page.mentions) EXPECT_NE(source.find(m), std::string::npos) << m;
  }
}

// Each option that seeker --help lists has its entry under the page's OPTIONS.
TEST(ManPages, SeekerDescribesEveryOptionOfItsHelp) {
  const std::string source = slurp(manDir() / "seeker.1");
  const auto from = source.find(".SH OPTIONS"), to = source.find(".SH KEYS");
  ASSERT_NE(from, std::string::npos);
  ASSERT_NE(to, std::string::npos);
  // Only this stretch is searched, so an option named elsewhere on the page does not count;
  // OPTIONS has to come before KEYS.
  const std::string options = source.substr(from, to - from);
  const std::string help = seeker::helpText();
  std::size_t listed = 0;
  for (std::size_t at = help.find("\n  --"); at != std::string::npos;
       at = help.find("\n  --", at + 1)) {
    const std::size_t start = at + 3, end = help.find_first_of(" \n", start);
    std::string entry = help.substr(start, end - start);  // "--by-p"
    // The page writes a dash as \-, so --by-p becomes \-\-by\-p. Stepping by 2 passes the inserted
    // backslash and its dash; a step of 1 would find the same dash forever.
    for (std::size_t dash = 0; (dash = entry.find('-', dash)) != std::string::npos; dash += 2)
      entry.insert(dash, "\\");
    ++listed;
    // An option without an argument ends its .B line, while one with an argument has a blank after
    // its name on a .BI line. That closing character keeps a longer name from passing for a
    // shorter one.
    const bool described = options.find(".TP\n.B " + entry + "\n") != std::string::npos ||
                           options.find(".TP\n.BI " + entry + " ") != std::string::npos;
    EXPECT_TRUE(described) << entry << " has no entry under OPTIONS";
  }
  // Without a floor, a change in the help's indentation could leave the loop nothing to check and
  // the test would still pass.
  EXPECT_GE(listed, 15u);
}

TEST(ManPages, RenderWithoutWarnings) {
  if (!manInstalled()) GTEST_SKIP() << "man is not installed";
  for (const Page& page : pages()) {
    SCOPED_TRACE(page.file);
    std::string warnings;
    const std::string path = (manDir() / page.file).string();
    // The order of the redirections matters: standard error goes to the pipe first, then standard
    // output is dropped. Swapped, both would be dropped and no warning could be seen.
    const int status =
        capture("MANWIDTH=80 man --warnings -l '" + path + "' 2>&1 >/dev/null", warnings);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(warnings, "");
    std::string text;
    ASSERT_EQ(capture("MANWIDTH=80 man -l '" + path + "' 2>/dev/null", text), 0);
    EXPECT_NE(text.find("EXIT STATUS"), std::string::npos);
  }
}

// The COPYRIGHT section gives the notice that ends --version, line for line
// (rendered in the C locale, where roff's dashes are plain hyphens).
TEST(ManPages, CopyrightSectionGivesTheNoticeOfVersion) {
  std::string version = con::versionText("cadent");
  const std::string notice = version.substr(version.find('\n') + 1);
  ASSERT_NE(notice.find("License: MIT (Expat)"), std::string::npos) << notice;
  if (!manInstalled()) GTEST_SKIP() << "man is not installed";
  for (const Page& page : pages()) {
    SCOPED_TRACE(page.file);
    std::string text;
    // The sed range runs from the heading to the next line starting with a capital, and prints
    // just the lines indented by seven blanks, without that indent.
    ASSERT_EQ(capture("LC_ALL=C MANWIDTH=80 man -l '" + (manDir() / page.file).string() +
                          "' 2>/dev/null | sed -n '/^COPYRIGHT$/,/^[A-Z]/s/^       //p'",
                      text),
              0);
    // Only the beginning is compared, so the section may go on after the notice.
    EXPECT_EQ(text.substr(0, notice.size()), notice) << text;
  }
}

}  // namespace
