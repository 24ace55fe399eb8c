// The README's key sequences, run as a newcomer would type them: every row of
// its tables of keys is started afresh in a folder holding the samples, the
// keys are typed, and what the row says is shown must be on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::shellQuote;
using e2e::TmuxSession;

struct Row {
  std::string section;
  std::string program;
  std::vector<std::string> keys;      // as written between backticks
  std::vector<std::string> expected;  // the texts in double quotes
  std::string said;                   // the row as written
};

std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line.substr(1));
  std::string cell;
  while (std::getline(in, cell, '|')) out.push_back(cell);
  return out;
}

std::vector<std::string> all(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> out;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    out.push_back((*it)[1]);
  return out;
}

// The rows of every table whose second column is "Keys", in the sections
// that give key sequences.  A row's program is the one named in its first
// column, else CADENT.
std::vector<Row> readmeRows() {
  std::ifstream in(fs::path(CADENT_SOURCE_DIR) / "README.md");
  std::vector<Row> rows;
  std::string line, section;
  bool inKeysTable = false;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) section = line.substr(3);
    if (line.empty() || line[0] != '|') {
      inKeysTable = false;
      continue;
    }
    const auto c = cells(line);
    if (c.size() < 3) continue;
    if (c[1].find("Keys") != std::string::npos && c[1].find('`') == std::string::npos) {
      inKeysTable = true;
      continue;
    }
    if (!inKeysTable || c[1].find('`') == std::string::npos) continue;
    Row row{section, "cadent", all(c[1], std::regex("`([^`]+)`")),
            all(c[2], std::regex("\"([^\"]+)\"")), line};
    for (const char* program : {"cadentlp", "seeker", "cadent"}) {
      if (c[0].find(std::string("`") + program + "`") != std::string::npos) {
        row.program = program;
        break;
      }
    }
    rows.push_back(row);
  }
  return rows;
}

// What the program shows first, before any key is typed.
std::string firstScreen(const std::string& program) {
  return program == "seeker" ? "Enter name of file" : ">>>    To begin, hit a key    <<<";
}

void PrintTo(const Row& row, std::ostream* os) { *os << row.said; }

class Readme : public ::testing::TestWithParam<Row> {
 protected:
  void SetUp() override {
    folder_ = e2e::makeTempFolder("cadent-readme");
    for (const auto& sample : fs::directory_iterator(fs::path(CADENT_SOURCE_DIR) / "samples"))
      fs::copy_file(sample.path(), folder_ / sample.path().filename());
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path folder_;
  TmuxSession tmux_;
};

TEST(ReadmeKeys, TheSectionsGiveKeySequencesForEveryProgram) {
  const auto rows = readmeRows();
  int leaving[3] = {0, 0, 0}, firstRun = 0, index = 0;
  for (const auto& row : rows) {
    if (row.section == "Leaving the programs")
      ++leaving[row.program == "cadent" ? 0 : row.program == "cadentlp" ? 1 : 2];
    if (row.section == "A first run") ++firstRun;
    if (row.section == "The index program") ++index;
  }
  EXPECT_GE(leaving[0], 2);
  EXPECT_GE(leaving[1], 2);
  EXPECT_GE(leaving[2], 2);
  EXPECT_GE(firstRun, 5);
  EXPECT_GE(index, 2);
}

TEST_P(Readme, TheKeysDoWhatTheRowSays) {
  const Row& row = GetParam();
  const std::regex statusNamed("\\(status ([0-9]+)");
  ASSERT_TRUE(!row.expected.empty() || std::regex_search(row.said, statusNamed))
      << "a row with neither a quoted text to see nor a status: " << row.said;
  tmux_.start("cd " + shellQuote(folder_.string()) + " && " +
              shellQuote(std::string(CADENT_BIN_DIR) + "/" + row.program));
  ASSERT_TRUE(tmux_.waitFor(firstScreen(row.program))) << tmux_.lastScreen();
  for (const auto& key : row.keys) {
    if (key == "Enter")
      tmux_.sendKeys("Enter");
    else if (key == "Esc")
      tmux_.sendKeys("Escape");
    else if (key == "Ctrl+C")
      tmux_.sendKeys("C-c");
    else
      tmux_.sendText(key);
  }
  for (const auto& text : row.expected)
    EXPECT_TRUE(tmux_.waitFor(text)) << "not shown: \"" << text << "\"\n"
                                     << row.said << "\n"
                                     << tmux_.lastScreen();
  const std::string& said = row.said;
  // "(status N": the row ends the program with that status.
  for (const auto& status : all(said, statusNamed))
    EXPECT_EQ(tmux_.exitStatus(), std::stoi(status)) << said;
  // "NAME is in `./run`": the row made that file.
  for (const auto& made : all(said, std::regex("([A-Z0-9]+) is in `\\./run`")))
    EXPECT_TRUE(fs::exists(folder_ / made)) << made << " was not made";
}

std::string rowName(const ::testing::TestParamInfo<Row>& info) {
  std::string name = info.param.program + "_" + std::to_string(info.index);
  return name;
}

INSTANTIATE_TEST_SUITE_P(Rows, Readme, ::testing::ValuesIn(readmeRows()), rowName);

}  // namespace
