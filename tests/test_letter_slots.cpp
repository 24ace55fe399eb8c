// The letter slots: up to 1000 letters, their rounded count, read plain and reversed.
#include <gtest/gtest.h>

#include <string>

#include "core/letter_slots.h"

namespace {

// Slots are numbered from 1 and hold character codes as floats, so 'A' is read back as 65.
// Building in both directions and then again shows that neither build alters them.
TEST(LetterSlots, BuildPlainAndReversedWithoutTouchingTheSlots) {
  core::LetterSlots slots;
  EXPECT_EQ(core::buildFromSlots(slots), "");
  EXPECT_EQ(core::buildReversedFromSlots(slots), "");
  for (char c : std::string("ABC")) ASSERT_TRUE(slots.append(c));
  EXPECT_EQ(slots.count(), 3.0f);
  EXPECT_EQ(slots.slot(1), 65.0f);
  EXPECT_EQ(core::buildReversedFromSlots(slots), "CBA");
  EXPECT_EQ(core::buildFromSlots(slots), "ABC");
  EXPECT_EQ(core::buildReversedFromSlots(slots), "CBA");
  EXPECT_EQ(slots.letter(1), 'A');
}

TEST(LetterSlots, CountIsRoundedToNearestAndBackspaceTakesTheLast) {
  core::LetterSlots slots;
  for (char c : std::string("ABCD")) slots.append(c);
  ASSERT_TRUE(slots.removeLast());
  EXPECT_EQ(core::buildFromSlots(slots), "ABC");
  // Setting the count moves only the end, not the letters: 2.4 rounds to 2 and gives AB, then 2.6
  // rounds to 3 and C, still in its slot, comes back.
  slots.setCount(2.4f);
  EXPECT_EQ(core::buildFromSlots(slots), "AB");
  slots.setCount(2.6f);
  EXPECT_EQ(core::buildFromSlots(slots), "ABC");
  slots.setCount(0.0f);
  EXPECT_FALSE(slots.removeLast());
  EXPECT_EQ(core::buildFromSlots(slots), "");
}

TEST(LetterSlots, HoldAtMostOneThousand) {
  core::LetterSlots slots;
  for (int i = 0; i < core::LetterSlots::kCapacity; ++i) ASSERT_TRUE(slots.append('K'));
  EXPECT_TRUE(slots.full());
  EXPECT_FALSE(slots.append('K'));
  EXPECT_EQ(core::buildFromSlots(slots).size(), 1000u);
  slots.clear();
  EXPECT_EQ(slots.count(), 0.0f);
  // Clearing must zero the slots themselves, not just the count.
  EXPECT_EQ(slots.slot(1000), 0.0f);
}

}  // namespace
