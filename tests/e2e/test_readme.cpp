// The README's tables of keys, typed as a newcomer would, each row showing what it says.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/scratch_folder.h"
#include "support/tmux_session.h"

namespace {

namespace fs = std::filesystem;
using e2e::shellQuote;
using e2e::TmuxSession;

struct Row {
  std::string name;  // its test's name: the program and what the row does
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

// A row's name: its program and what it does (the first column, or its keys
// where that column only names the program), at most 50 letters of it.
std::string nameOf(const Row& row, std::string what) {
  what = std::regex_replace(what, std::regex("(with )?`(cadent|cadentlp|seeker)`"), "");
  const bool byKeys = what.find_first_not_of(' ') == std::string::npos;
  if (byKeys) {
    what.clear();
    for (const auto& key : row.keys) what += " " + key;
  }
  std::vector<std::string> words;
  std::size_t letters = 0;
  std::istringstream in(std::regex_replace(what, std::regex("[^A-Za-z0-9]+"), " "));
  for (std::string word; in >> word && letters + word.size() <= 50; letters += word.size()) {
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    words.push_back(word);
  }
  // A name cut short ends on a word that says something.
  static const std::set<std::string> small = {"A", "And", "At", "In", "Of", "The", "Then", "To"};
  while (!byKeys && !words.empty() && small.count(words.back())) words.pop_back();
  std::string name = row.program;
  for (std::size_t i = 0; i < words.size(); ++i) name += (byKeys || i == 0 ? "_" : "") + words[i];
  return name;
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
    Row row{"",
            section,
            "cadent",
            all(c[1], std::regex("`([^`]+)`")),
            all(c[2], std::regex("\"([^\"]+)\"")),
            line};
    for (const char* program : {"cadentlp", "seeker", "cadent"}) {
      if (c[0].find(std::string("`") + program + "`") != std::string::npos) {
        row.program = program;
        break;
      }
    }
    row.name = nameOf(row, c[0]);
    for (const Row& earlier : rows)
      if (earlier.name == row.name) row.name += "_" + std::to_string(rows.size());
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
    for (const auto& sample : fs::directory_iterator(fs::path(CADENT_SOURCE_DIR) / "samples"))
      fs::copy_file(sample.path(), folder_ / sample.path().filename());
  }

  testing_support::ScratchFolder scratch_;
  const fs::path folder_ = scratch_.path();
  TmuxSession tmux_;  // ends before its folder goes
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
  SCOPED_TRACE(row.said);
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

std::string rowName(const ::testing::TestParamInfo<Row>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Rows, Readme, ::testing::ValuesIn(readmeRows()), rowName);

}  // namespace
