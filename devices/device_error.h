#pragma once
// The numbered errors of the file, printer and child-program services, and their texts.
#include <stdexcept>
#include <string>

namespace dev {

// A numbered error of the file, printer and child-program services.
class DeviceError : public std::runtime_error {
 public:
  explicit DeviceError(int number);
  int number() const { return number_; }

 private:
  int number_;
};

// The error's standard text ("File not found" for 53, ...).
std::string errorText(int number);

namespace err {
inline constexpr int IllegalFunctionCall = 5, OutOfMemory = 7, OutOfStringSpace = 14;
inline constexpr int DeviceTimeout = 24, OutOfPaper = 27, FileNotFound = 53, BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55, DeviceIO = 57, FileAlreadyExists = 58;
inline constexpr int DiskFull = 61, InputPastEnd = 62, BadFileName = 64, DeviceUnavailable = 68;
inline constexpr int RenameAcrossDisks = 74, PathFileAccess = 75, PathNotFound = 76;
}  // namespace err

}  // namespace dev
