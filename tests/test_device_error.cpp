// The numbered device errors and their standard texts.
#include <gtest/gtest.h>

#include <string>

#include "devices/device_error.h"

namespace {

// Looks up each number twice, directly through errorText and through a DeviceError built from it,
// so that the two can't drift apart. The exception must also give its number back, since callers
// tell errors apart by it.
TEST(ErrorTexts, AreTheStandardTexts) {
  struct Case {
    int number;
    const char* text;
  } cases[] = {
      {5, "Illegal function call"},   {7, "Out of memory"},       {14, "Out of string space"},
      {24, "Device timeout"},         {27, "Out of paper"},       {53, "File not found"},
      {54, "Bad file mode"},          {55, "File already open"},  {57, "Device I/O error"},
      {58, "File already exists"},    {61, "Disk full"},          {62, "Input past end of file"},
      {64, "Bad file name"},          {68, "Device unavailable"}, {74, "Rename across disks"},
      {75, "Path/File access error"}, {76, "Path not found"}};
  for (const auto& c : cases) {
    EXPECT_EQ(dev::errorText(c.number), c.text) << c.number;
    // One side is a std::string so that the characters are compared; two char pointers would be
    // compared by address.
    EXPECT_EQ(dev::DeviceError(c.number).what(), std::string(c.text)) << c.number;
    EXPECT_EQ(dev::DeviceError(c.number).number(), c.number);
  }
}

}  // namespace
