// SEEKER, the index program: where a word stands in the skip series of a
// cipher file in the current folder.
#include "devices/disk.h"
#include "console/program_main.h"
#include "console/signals.h"
#include "seeker/seeker_flow.h"

int main(int argc, char** argv) {
  con::ProgramInfo info{
      "SEEKER",
      {"seeker", "lists where a word stands in the skip series of a cipher file",
       "Run it in the folder of the cipher files; it asks for a file and a word\n"
       "(Enter gives VELSO). See seeker(1)."},
      {}};
  return con::runProgram(argc, argv, info, [](con::Console& console) {
    dev::Disk disk;
    const int status = seeker::runSeeker(console, disk);
    if (status != 0) throw con::ProgramEnd{status};
  });
}
