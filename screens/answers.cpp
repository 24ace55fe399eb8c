// The single-key answers both programs read, and how a key is offered.
#include "screens/answers.h"

namespace cadent {

bool isD(const std::string& answer) { return isAnswer(answer, 'D'); }

bool isAnswer(const std::string& answer, char upperLetter) {
  return answer.size() == 1 && (answer[0] == upperLetter || answer[0] == upperLetter + ('a' - 'A'));
}

std::string keyText(con::Key key) { return std::string(1, static_cast<char>(key.code)); }

void offerKey(con::Console& console, std::string_view offer) {
  console.setColours(10, 4);
  console.print(offer);
  console.setColours(30, 0);
}

}  // namespace cadent
