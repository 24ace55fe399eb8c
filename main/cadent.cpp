// CADENT, the screen program.
#include "console/disk.h"
#include "console/program_main.h"
#include "console/signals.h"
#include "screen/program.h"

int main(int argc, char** argv) {
  con::ProgramInfo info{"CADENT", CADENT_VERSION, "usage: cadent", {}};
  return con::runProgram(argc, argv, info, [](con::Console& console) {
    con::Disk disk;
    int status = cadent::runCadent(console, disk);
    if (status != 0) throw con::ProgramEnd{status};
  });
}
