#pragma once
// Outside text made safe for a terminal: its control characters and invalid bytes escaped.
#include <string>
#include <string_view>

namespace core {

// Whether a line end passes as it stands (the lines of a command's messages) or is escaped
// like any other control character (a name, a word, a line of a list).
enum class LineEnds { Escaped, Kept };

// Text from outside (a word list's line, a file or path name, a command's messages) as it
// may be written to a terminal or to standard error, escaped as GNU tools quote names: a
// backslash becomes "\\"; BEL, BS, HT, LF, VT, FF and CR become "\a", "\b", "\t", "\n",
// "\v", "\f" and "\r"; the other control characters, DEL included, become three octal
// digits ("\033", "\177"); each byte that is not part of a valid UTF-8 character, and each
// byte of a C1 control character (U+0080 to U+009F), becomes "\x" and two hex digits
// ("\x9b").  Printable ASCII and the other valid UTF-8 characters pass as they are, so that
// no byte of the text can move the cursor, retitle or clear the terminal.
std::string quotedForTerminal(std::string_view text, LineEnds lineEnds = LineEnds::Escaped);

}  // namespace core
