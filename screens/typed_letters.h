#pragma once
// The typed letters as both programs keep them: the letter slots, their limit and the MYFILE rule.
#include "core/letter_slots.h"

namespace cadent {

// The typed letters, kept in core::LetterSlots (slots from 1, a
// single-precision count).
using LetterSlots = core::LetterSlots;

inline constexpr int kMaxLetters = core::LetterSlots::kCapacity;
// More letters than this must go to a disk file: MYFILE on its own in the
// screen program, a file the user names in the printer program.
inline constexpr int kAutomaticFileThreshold = 252;
inline constexpr const char* kAutomaticFileName = "MYFILE";

}  // namespace cadent
