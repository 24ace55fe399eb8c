// The index program's summary of several texts: a row a text, the list's figures in each.
#include "seeker/report/summary_text.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "core/quoted.h"
#include "seeker/report/formatted.h"
#include "seeker/report/index_text.h"

namespace seeker {

// Reduces each index to a row of figures, then prints the collected rows as one table. The rows
// are copies of the figures, so the table is written from them alone, in two passes: the first
// settles the name width and the test columns, the second prints.
SummaryRow summaryRowOf(const Index& index) {
  const double expected = index.totalExpected();
  // With nothing expected there is no ratio, which avoids dividing by zero; 6 found against 4
  // expected gives 1.5.
  return {index.name(),
          index.plaintext().size(),
          index.totalFound(),
          expected,
          expected > 0 ? std::optional<double>(static_cast<double>(index.totalFound()) / expected)
                       : std::nullopt,
          index.listTests()};
}

void writeSummary(std::ostream& out, const std::vector<SummaryRow>& rows) {
  std::vector<std::string> tests;  // the tests' names, as they first come
  std::vector<std::string> names;  // the texts', quoted for a terminal
  // Starts at the length of "Text", so the heading fits over shorter names.
  std::size_t nameWidth = 4;
  for (const auto& row : rows) {
    names.push_back(core::quotedForTerminal(row.name));
    nameWidth = std::max(nameWidth, names.back().size());
    // Rows may hold different tests: {a} then {b, a} gives columns a, b.
    for (const auto& t : row.tests)
      if (std::find(tests.begin(), tests.end(), t.name) == tests.end()) tests.push_back(t.name);
  }
  const int width = static_cast<int>(nameWidth);
  out << "The texts, the list's finds in each:\n"
      << formatted("%-*s %10s %8s %10s %8s", width, "Text", "Letters", "Found", "Expected",
                   "Ratio");
  // Capitalises a copy, since the lookup below needs the names unchanged.
  for (auto name : tests) {
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    out << formatted(" %10s", (name + "_p").c_str());
  }
  out << '\n';
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const SummaryRow& row = rows[r];
    out << formatted("%-*s %10zu %8llu %10s %8s", width, names[r].c_str(), row.letters,
                     static_cast<unsigned long long>(row.found), formatFigure(row.expected).c_str(),
                     formatRatio(row.ratio).c_str());
    for (const auto& name : tests) {
      // Matched by name, not position; "-" keeps later columns aligned.
      const auto t = std::find_if(row.tests.begin(), row.tests.end(),
                                  [&](const ListTest& test) { return test.name == name; });
      out << formatted(" %10s", t == row.tests.end() ? "-" : formatFigure(t->p).c_str());
    }
    out << '\n';
  }
}

}  // namespace seeker
