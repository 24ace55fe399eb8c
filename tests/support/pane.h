#pragma once
// A tmux pane read back cell by cell with its colours, and compared with expected rows or a golden.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/golden.h"
#include "support/tmux_session.h"

namespace e2e {

// The SGR state in force: the codes that set the colours as the terminal got
// them ("33", "93", "38;5;130", "38;2;170;85;0"; empty for the terminal's
// default), and bold and blink.
struct Sgr {
  std::string fg, bg;
  bool bold = false, blink = false;
  bool operator==(const Sgr&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Sgr& s) {
  return out << "fg " << s.fg << " bg " << s.bg << (s.bold ? " bold" : "")
             << (s.blink ? " blink" : "");
}

struct PaneCell {
  std::string ch;  // its UTF-8 bytes
  Sgr sgr;
};

// The rows of a capture with SGR sequences (capture(true) or screen(true)).
inline std::vector<std::vector<PaneCell>> paneCells(const std::string& capture) {
  std::vector<std::vector<PaneCell>> rows(1);
  Sgr now;
  for (std::size_t i = 0; i < capture.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(capture[i]);
    if (c == '\n') {
      rows.emplace_back();
    } else if (c == 0x1b && capture.compare(i, 2, "\x1b[") == 0) {
      std::size_t end = i + 2;  // the sequence's final byte
      while (end < capture.size() && (capture[end] < 0x40 || capture[end] > 0x7e)) ++end;
      if (end == capture.size()) break;
      std::vector<std::string> ps;
      std::istringstream params(capture.substr(i + 2, end - i - 2));
      for (std::string p; std::getline(params, p, ';');) ps.push_back(p);
      if (ps.empty()) ps.push_back("0");
      for (std::size_t k = 0; capture[end] == 'm' && k < ps.size(); ++k) {
        const std::string& p = ps[k];
        const int n = p.empty() ? 0 : std::atoi(p.c_str());
        if (n == 0) {
          now = {};
        } else if (n == 1 || n == 22) {
          now.bold = n == 1;
        } else if (n == 5 || n == 25) {
          now.blink = n == 5;
        } else if ((n == 38 || n == 48) && k + 1 < ps.size()) {
          std::string code = p;
          for (std::size_t more = ps[k + 1] == "5" ? 2 : 4; more > 0 && k + 1 < ps.size(); --more)
            code += ";" + ps[++k];
          (n == 38 ? now.fg : now.bg) = code;
        } else if ((n >= 30 && n <= 39) || (n >= 90 && n <= 97)) {
          now.fg = p;
        } else if ((n >= 40 && n <= 49) || (n >= 100 && n <= 107)) {
          now.bg = p;
        }
      }
      i = end;
    } else if ((c & 0xC0) == 0x80 && !rows.back().empty()) {
      rows.back().back().ch += static_cast<char>(c);
    } else {
      rows.back().push_back({std::string(1, static_cast<char>(c)), now});
    }
  }
  return rows;
}

// The PC colour an 8- or 16-colour code stands for; -1 for the terminal's default.
inline int pcColour(const std::string& code) {
  static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // ANSI colour order to the PC's
  const bool plain = code.size() == 2 && (code[0] == '3' || code[0] == '4');
  const bool bright = (code.size() == 2 && code[0] == '9') || (code.size() == 3 && code[0] == '1');
  const char digit = code.empty() ? '9' : code.back();
  if ((!plain && !bright) || digit < '0' || digit > '7') return -1;
  return (bright ? 8 : 0) + kPc[digit - '0'];
}

// A cell as the PC shows it on a terminal whose bright colours are bold
// (TERM=screen): fg + 16 when blinking; -1 for the terminal's default.
struct Cell {
  std::string ch;
  int fg = -1;
  int bg = -1;
};

inline std::vector<std::vector<Cell>> pcCells(const std::string& capture) {
  std::vector<std::vector<Cell>> rows;
  for (const auto& row : paneCells(capture)) {
    rows.emplace_back();
    for (const PaneCell& cell : row) {
      int fg = pcColour(cell.sgr.fg);
      if (fg >= 0 && fg < 8 && cell.sgr.bold) fg += 8;
      if (fg >= 0 && cell.sgr.blink) fg += 16;
      rows.back().push_back({cell.ch, fg, pcColour(cell.sgr.bg)});
    }
  }
  return rows;
}

using Colours = std::vector<std::pair<int, int>>;  // fg, bg of columns 1 to 80

// "1-2 14/1 3-32 0/7 ..." to one pair per column, and back.
inline Colours expandColours(const std::string& runs) {
  Colours columns;
  std::istringstream in(runs);
  for (std::string span, colour; in >> span >> colour;) {
    const int from = std::stoi(span), to = std::stoi(span.substr(span.find('-') + 1));
    const int fg = std::stoi(colour), bg = std::stoi(colour.substr(colour.find('/') + 1));
    for (int c = from; c <= to; ++c) columns.emplace_back(fg, bg);
  }
  return columns;
}
inline std::string describeColours(const Colours& columns) {
  std::string runs;
  for (std::size_t from = 0, to; from < columns.size(); from = to) {
    for (to = from + 1; to < columns.size() && columns[to] == columns[from];) ++to;
    runs += (runs.empty() ? "" : " ") + std::to_string(from + 1) + "-" + std::to_string(to) + " " +
            std::to_string(columns[from].first) + "/" + std::to_string(columns[from].second);
  }
  return runs;
}

// One expected row: its text ('~' stands for any character, the rest of the
// 80 columns are blank) and, unless empty, its colours as runs.
struct Row {
  int row;
  std::string text;
  std::string colours;
};

// What differs between the pane (screen(true)) and the rows; empty when
// nothing does.  The foreground of a blank cell cannot be seen and is not
// compared.
inline std::string screenDiff(const std::string& capture, const std::vector<Row>& want) {
  const auto rows = pcCells(capture);
  std::string diff;
  for (const Row& w : want) {
    const std::vector<Cell> none;
    const auto& got = w.row <= static_cast<int>(rows.size()) ? rows[w.row - 1] : none;
    const std::string pattern =
        w.text + std::string(80 - std::min<std::size_t>(80, w.text.size()), ' ');
    std::string text;
    bool same = got.size() == 80;
    for (std::size_t c = 0; c < got.size(); ++c) {
      text += got[c].ch;
      if (c < 80 && pattern[c] != '~' && got[c].ch != std::string(1, pattern[c])) same = false;
    }
    if (!same)
      diff +=
          "row " + std::to_string(w.row) + "\n  got  |" + text + "|\n  want |" + pattern + "|\n";
    if (w.colours.empty()) continue;
    const Colours wanted = expandColours(w.colours);
    Colours seen;
    for (std::size_t c = 0; c < got.size(); ++c)
      seen.emplace_back(got[c].ch == " " && c < wanted.size() ? wanted[c].first : got[c].fg,
                        got[c].bg);
    if (describeColours(seen) != describeColours(wanted))
      diff += "row " + std::to_string(w.row) + " colours\n  got  " + describeColours(seen) +
              "\n  want " + describeColours(wanted) + "\n";
  }
  return diff;
}

// The rows of a screen dump kept as a golden: rows "NN|text|" and colour
// lines "NN: runs".
inline std::vector<Row> goldenRows(const std::string& name) {
  std::vector<Row> rows;
  for (int r = 1; r <= 25; ++r) rows.push_back({r, "", ""});
  std::istringstream in(testing_support::goldenText(name));
  for (std::string line; std::getline(in, line);) {
    if (line.size() < 4 || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;
    Row& row = rows.at(static_cast<std::size_t>(std::stoi(line.substr(0, 2)) - 1));
    if (line[2] == '|') row.text = line.substr(3, line.size() - 4);
    if (line[2] == ':') row.colours = line.substr(4);
  }
  return rows;
}

// Waits until the pane shows the rows; a failure shows what differs.
inline testing::AssertionResult showsRows(TmuxSession& tmux, const std::vector<Row>& rows) {
  if (tmux.waitForScreen([&](const std::string& s) { return screenDiff(s, rows).empty(); }))
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << screenDiff(tmux.lastScreen(), rows);
}

}  // namespace e2e
