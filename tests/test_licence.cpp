// The licence: LICENSE, the package's copyright file and --version name the same MIT (Expat) terms.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "console/program_args.h"
#include "support/text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::linesOf;
using testing_support::slurp;

std::string sourceFile(const char* name) { return slurp(fs::path(CADENT_SOURCE_DIR) / name); }

// The text under the first line `header` of the copyright file that has one
// (a Files paragraph names its licence on a line of its own): its
// continuation lines unindented, "." standing for an empty line.
std::string licenceText(const std::string& copyright, const std::string& header) {
  std::string text;
  bool in = false;
  for (const auto& line : linesOf(copyright)) {
    if (in && !line.empty() && line[0] == ' ') {
      text += (line == " ." ? "" : line.substr(1)) + "\n";
      continue;
    }
    if (!text.empty()) break;
    in = line == header;
  }
  return text;
}

TEST(Licence, LicenseFileIsTheExpatTextOfTheCadentDevelopers) {
  const auto lines = linesOf(sourceFile("LICENSE"));
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], "MIT License");
  EXPECT_EQ(lines[2], "Copyright (c) 2026-2027 the CADENT developers");
  EXPECT_NE(sourceFile("LICENSE").find("Permission is hereby granted, free of charge"),
            std::string::npos);
}

TEST(Licence, CopyrightFileIsMachineReadableAndHoldsTheSameText) {
  const std::string copyright = sourceFile("docs/debian/copyright");
  EXPECT_EQ(copyright.rfind(
                "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0),
            0u);
  EXPECT_NE(
      copyright.find("\nFiles: *\nCopyright: 2026-2027 the CADENT developers\nLicense: Expat\n"),
      std::string::npos)
      << copyright;
  const std::string license = sourceFile("LICENSE");
  // The permission and the disclaimer, after the title and the copyright line.
  const std::string terms = license.substr(license.find("Permission"));
  EXPECT_EQ(licenceText(copyright, "License: Expat"), terms);
}

TEST(Licence, VersionEndsWithTheLicensesCopyrightLineAndItsName) {
  const auto lines = linesOf(con::versionText("cadent", "1.2.3"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "cadent 1.2.3");
  // LICENSE's "Copyright (c) YEARS HOLDER", as GNU tools print it.
  const std::string licenseLine = linesOf(sourceFile("LICENSE"))[2];
  EXPECT_EQ(lines[1], "Copyright (C)" + licenseLine.substr(std::string("Copyright (c)").size()));
  EXPECT_EQ(lines[2].rfind("License: MIT (Expat) <https://", 0), 0u) << lines[2];
}

}  // namespace
