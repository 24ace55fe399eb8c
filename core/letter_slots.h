#pragma once
// The letter slots: the typed letters as single-precision numbers, with their count.
#include <array>
#include <string>

namespace core {

// The typed letters: up to 1000 character codes held as single-precision
// numbers, with a single-precision letter count.  Slots count from 1 and
// always keep the typed order.
class LetterSlots {
 public:
  static constexpr int kCapacity = 1000;

  float count() const { return count_; }
  // The count as the builders take it: rounded to the nearest integer.
  int roundedCount() const;
  bool full() const { return roundedCount() >= kCapacity; }

  float slot(int i) const { return slots_.at(static_cast<std::size_t>(i)); }
  // The letter in slot i, its code rounded to the nearest integer.
  char letter(int i) const;

  // Store a letter in the next slot; refused (false) when all are in use.
  bool append(char letter);
  // Take the last letter back (Backspace); false when there is none.
  bool removeLast();
  // The mode choice sets the count to 0; a full reset clears everything.
  void setCount(float count) { count_ = count; }
  void clear();

 private:
  std::array<float, kCapacity + 1> slots_{};  // slot 0 unused
  float count_ = 0.0f;
};

// The ciphertext text from slots 1 up to the letter count.
std::string buildFromSlots(const LetterSlots& slots);
// The same letters taken from slot letter-count down to slot 1; the slots
// themselves keep the typed order.
std::string buildReversedFromSlots(const LetterSlots& slots);

}  // namespace core
