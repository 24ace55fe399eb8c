// The numbered errors of the file, printer and child-program services, and their texts.
#include "devices/device_error.h"

namespace dev {

// Maps error numbers to message texts and builds the exception that carries both. The constructor
// hands the text to std::runtime_error, so what() gives the message while number() keeps the code.
std::string errorText(int number) {
  switch (number) {
    case 5:
      return "Illegal function call";
    case 7:
      return "Out of memory";
    case 14:
      return "Out of string space";
    case 24:
      return "Device timeout";
    case 27:
      return "Out of paper";
    case 53:
      return "File not found";
    case 54:
      return "Bad file mode";
    case 55:
      return "File already open";
    case 57:
      return "Device I/O error";
    case 58:
      return "File already exists";
    case 61:
      return "Disk full";
    case 62:
      return "Input past end of file";
    case 64:
      return "Bad file name";
    case 68:
      return "Device unavailable";
    case 74:
      return "Rename across disks";
    case 75:
      return "Path/File access error";
    case 76:
      return "Path not found";
    // Each constant in err has its own case above; a new one without a case would get this text,
    // though number() would still return its value.
    default:
      return "Unprintable error";
  }
}

DeviceError::DeviceError(int number) : std::runtime_error(errorText(number)), number_(number) {}

}  // namespace dev
