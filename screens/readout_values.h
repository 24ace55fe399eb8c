#pragma once
// The readout's values that outlive one readout, kept by both programs.
#include <cstdint>
#include <string>

namespace cadent {

struct ReadoutValues {
  std::int16_t speedNumber = 0;
  std::string readModeKey;
  std::int16_t skipNumber = 0;
  std::string skipLabel;
};

}  // namespace cadent
