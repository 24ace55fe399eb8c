// One key press as the PC keyboard gave it.
#include "console/keys.h"

#include <cctype>

namespace con {

bool Key::is(char upper) const {
  return code != 0 && std::toupper(code) == static_cast<unsigned char>(upper);
}

}  // namespace con
