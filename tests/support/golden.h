#pragma once
// The goldens under tests/golden/: read, compared, and rewritten with CADENT_UPDATE_GOLDEN=1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/text.h"

namespace testing_support {

inline std::filesystem::path goldenPath(const std::string& name) {
  return std::filesystem::path(CADENT_SOURCE_DIR) / "tests" / "golden" / (name + ".txt");
}

// The bytes of tests/golden/<name>.txt.
inline std::string goldenText(const std::string& name) { return slurp(goldenPath(name)); }

// Compares `actual` with tests/golden/<name>.txt; with CADENT_UPDATE_GOLDEN=1
// in the environment the file is written instead.
inline void expectGoldenText(const std::string& actual, const std::string& name,
                             const std::string& what = "text") {
  const auto path = goldenPath(name);
  if (const char* update = std::getenv("CADENT_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(path))
      << "missing golden file " << path << " (run with CADENT_UPDATE_GOLDEN=1)";
  EXPECT_EQ(goldenText(name), actual) << what << " differs from " << path;
}

}  // namespace testing_support
