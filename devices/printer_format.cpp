// The printer conventions over a byte sink: CR LF line ends, the 80-column line, the form feed.
#include "devices/printer_format.h"

namespace dev {

void FormattingPrinter::print(std::string_view text) {
  std::string out;
  if (text.size() > 1 && column_ > 0 &&
      text.size() > static_cast<std::size_t>(kPrinterWidth - column_)) {
    out += "\r\n";
    column_ = 0;
  }
  for (char ch : text) {
    const auto code = static_cast<unsigned char>(ch);
    out += ch;
    if (code == '\r') {
      column_ = 0;
    } else if (code >= 32 && ++column_ == kPrinterWidth) {
      out += "\r\n";
      column_ = 0;
    }
  }
  if (!out.empty()) sink_->write(out);
}

void FormattingPrinter::lineEnd() {
  sink_->write("\r\n");
  column_ = 0;
}

void FormattingPrinter::formFeed() {
  sink_->write("\f\r\n");
  column_ = 0;
}

}  // namespace dev
