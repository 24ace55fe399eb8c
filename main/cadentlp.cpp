// CADENTLP, the printer program.
#include <memory>

#include "devices/disk.h"
#include "devices/printer_port.h"
#include "printer/program.h"
#include "runner/program_main.h"

int main(int argc, char** argv) {
  std::unique_ptr<dev::PrinterPort> printer = dev::openPrinter(dev::printerDestination());
  con::ProgramInfo info{
      "CADENTLP",
      {"cadentlp", "reads a ciphertext out in the skip series of its +4 plaintext, and prints it",
       "Like cadent, and everything read out also goes to the printer: the path or\n"
       "|command in CADENTLP_PRINTER, or LPT1.PRN in the current folder."},
      // Once the terminal is back: a printer still open (the break, a fatal
      // error) is let go, then the printer command's own messages and where
      // the printed output went.
      [&] {
        printer->abandon();
        std::string said = printer->messages();
        if (!said.empty() && said.back() != '\n') said += '\n';
        return said + "CADENTLP: " + printer->describeDestination();
      }};
  return con::runProgram(argc, argv, info, [&](con::Console& console) {
    // While the program waits on the printer, the screen is up to date and
    // the break works.
    printer->setWaiter(
        [&console](std::span<pollfd> fds, std::optional<std::chrono::milliseconds> timeout,
                   std::string_view notice) { return console.waitReady(fds, timeout, notice); });
    struct Unhook {
      dev::PrinterPort& printer;
      ~Unhook() { printer.setWaiter(nullptr); }
    } unhook{*printer};
    dev::Disk disk;
    cadentlp::runCadentLp(console, disk, *printer);
  });
}
