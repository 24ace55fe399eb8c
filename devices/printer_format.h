#pragma once
// The printer conventions over a byte sink: CR LF line ends, the 80-column line, the form feed.
#include <memory>
#include <string>
#include <string_view>

#include "devices/printer_port.h"

namespace dev {

// Where printer bytes go.  Failures are DeviceErrors.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(std::string_view bytes) = 0;
  virtual void close() {}
  virtual void abandon() {}
  virtual void setWaiter(const PrinterWaiter&) {}
  virtual std::string describe() const { return {}; }
  virtual std::string messages() const { return {}; }
};

inline constexpr int kPrinterWidth = 80;

// The printer conventions over a byte sink: CR LF line ends; the 80-column
// line, in which codes of 32 or more advance the column, a CR sets it back
// and other controls leave it; a line end at once after the 80th character;
// a text of several characters that does not fit in the rest of a line
// that is not empty starts a new line; the form feed is 12 and a line end.
class FormattingPrinter : public PrinterPort {
 public:
  explicit FormattingPrinter(std::unique_ptr<ByteSink> sink) : sink_(std::move(sink)) {}
  void print(std::string_view text) override;
  void lineEnd() override;
  void formFeed() override;
  void close() override { sink_->close(); }
  void abandon() override { sink_->abandon(); }
  void setWaiter(const PrinterWaiter& waiter) override { sink_->setWaiter(waiter); }
  std::string describeDestination() const override { return sink_->describe(); }
  std::string messages() const override { return sink_->messages(); }
  int column() const { return column_; }

 protected:
  ByteSink& sink() const { return *sink_; }

 private:
  std::unique_ptr<ByteSink> sink_;
  int column_ = 0;
};

}  // namespace dev
