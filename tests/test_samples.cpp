// The samples: cipher files of alphabet letters under short names, and the prepared sonnet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "convert/conversion.h"
#include "core/alphabet.h"
#include "support/text.h"

namespace {

const std::filesystem::path kSamples = std::filesystem::path(CADENT_SOURCE_DIR) / "samples";

std::string readSample(const std::string& name) { return testing_support::slurp(kSamples / name); }

TEST(Samples, CipherFilesHoldAlphabetLettersUnderShortCapitalNames) {
  for (const std::string name : {"SECRET", "SONNETC", "HIDDEN"}) {
    std::string text = readSample(name);
    ASSERT_FALSE(text.empty()) << name;
    // One CR LF at the very end is allowed and cut off; a line end anywhere else stays in the text
    // being checked.
    if (text.size() >= 2 && text.substr(text.size() - 2) == "\r\n") text.resize(text.size() - 2);
    EXPECT_EQ(text.find_first_not_of(core::kAlphabet), std::string::npos) << name;
  }
  // Goes through whatever stands in the folder, not just the three names above. SONNET18 just fits
  // with its 8 characters, and a name with a dot fails.
  for (const auto& entry : std::filesystem::directory_iterator(kSamples)) {
    const std::string name = entry.path().filename().string();
    EXPECT_LE(name.size(), 8u) << name;
    EXPECT_EQ(name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), std::string::npos)
        << name;
  }
}

TEST(Samples, PreparedTextIsOneQuotedItemAndItsCipherFileIsItsConversion) {
  const std::string prepared = readSample("SONNET18");
  ASSERT_EQ(prepared.front(), '"');
  // The search starts at index 1, past the opening quote, so a closing quote or a comma fails.
  EXPECT_EQ(prepared.find_first_of("\",", 1), std::string::npos);
  const auto conversion = convert::convertText(prepared.substr(1));
  // Compared byte for byte: the conversion of the text without its quote, then one CR LF.
  EXPECT_EQ(readSample("SONNETC"), conversion.result + "\r\n");
}

}  // namespace
