#pragma once
// The single-key answers both programs read, how a key is offered, and the confirming question.
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/keys.h"

namespace cadent {

bool isD(const std::string& answer);  // exactly "D" or "d"
// The answer is exactly the letter, in either case.
bool isAnswer(const std::string& answer, char upperLetter);

// A single-key answer kept as text: the key's character (0 for a function or
// cursor key).
std::string keyText(con::Key key);

// An offer in 10 on 4, and the colours of the key it names next: 30 on 0,
// blinking yellow on black ("To reverse ciphertext hit", then " D ").
void offerKey(con::Console& console, std::string_view offer);

// The question that confirms starting over or quitting.
inline constexpr const char* kAreYouSure = "Are you sure?...............Enter N to stop  ";

}  // namespace cadent
