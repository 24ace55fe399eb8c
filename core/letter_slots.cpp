// The letter slots: the typed letters as single-precision numbers, with their count.
#include "core/letter_slots.h"

#include <cmath>

namespace core {

namespace {
// Single-precision values taken to the nearest integer, halves to even.
int nearest(float value) { return static_cast<int>(std::lrint(value)); }
}  // namespace

int LetterSlots::roundedCount() const { return nearest(count_); }

char LetterSlots::letter(int i) const { return static_cast<char>(nearest(slot(i))); }

bool LetterSlots::append(char letter) {
  const int next = roundedCount() + 1;
  if (next < 1 || next > kCapacity) return false;
  slots_[static_cast<std::size_t>(next)] = static_cast<float>(static_cast<unsigned char>(letter));
  count_ = static_cast<float>(next);
  return true;
}

bool LetterSlots::removeLast() {
  const int n = roundedCount();
  if (n < 1) return false;
  count_ = static_cast<float>(n - 1);
  return true;
}

void LetterSlots::clear() {
  slots_.fill(0.0f);
  count_ = 0.0f;
}

std::string buildFromSlots(const LetterSlots& slots) {
  std::string text;
  const int n = slots.roundedCount();
  for (int i = 1; i <= n; ++i) text += slots.letter(i);
  return text;
}

std::string buildReversedFromSlots(const LetterSlots& slots) {
  std::string text;
  const int n = slots.roundedCount();
  for (int i = n; i >= 1; --i) text += slots.letter(i);
  return text;
}

}  // namespace core
