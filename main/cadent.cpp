// CADENT, the screen program.
#include "cadent/program.h"
#include "devices/disk.h"
#include "runner/program_main.h"

int main(int argc, char** argv) {
  // The empty last member is where CADENTLP puts its closing-message callback; this program has
  // none.
  con::ProgramInfo info{
      "CADENT",
      {"cadent", "reads a ciphertext out in the skip series of its +4 plaintext, on the screen",
       "Type a ciphertext or read a cipher file from the current folder; the program\n"
       "decodes it with the +4 shift and reads the plaintext out in skips 2 to 10."},
      {}};
  // The disk lives inside the callback, so it is destroyed before control returns to runProgram,
  // whose result becomes the exit status.
  return con::runProgram(argc, argv, info, [](con::Console& console) {
    dev::Disk disk;
    cadent::runCadent(console, disk);
  });
}
