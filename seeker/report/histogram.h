#pragma once
// The index program's histogram of the controls' totals, the text's marked.
#include <cstdint>
#include <string>
#include <vector>

namespace seeker {

// At most `rows` bars of equal ranges of totals, from the smallest to the largest of the
// controls' totals and the text's, each line at most `width` characters: the range, the
// bar, the number of controls; the text's range says "<- the text" and its total.
std::vector<std::string> histogramLines(const std::vector<std::int64_t>& totals, std::int64_t text,
                                        int width = 78, int rows = 15);

}  // namespace seeker
