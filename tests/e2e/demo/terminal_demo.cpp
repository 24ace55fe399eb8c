// A small console program for the terminal layer's end-to-end tests.
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "console/program_end.h"
#include "runner/program_main.h"

namespace {

std::string glyphs(std::initializer_list<int> codes) {
  std::string s;
  for (int c : codes) s += static_cast<char>(c);
  return s;
}

void drawScreen(con::Console& console) {
  console.setUpScreen();
  console.setColours(14, 1);
  console.clearScreen();
  console.printLine("TERMINAL DEMO " + glyphs({1, 26, 3}));
  console.printLine(glyphs({201, 205, 205, 187}) + " " + glyphs({176, 177, 178, 219}));
  console.printLine("pid " + std::to_string(getpid()));
  console.setColours(12, 0);
  console.print("RED");
  console.setColours(31, 4);
  console.printLine("BLINK");
  console.setColours(14, 1);
  console.placeCursor(25, 1);
  console.print(" Hit q to exit");
  console.placeCursor(5, 1);
}

void drawColours(con::Console& console) {
  console.setUpScreen();
  console.setColours(14, 1);
  console.clearScreen();
  for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 31}) {
    console.setColours(n, n == 31 ? 4 : 1);
    console.print(" f" + std::to_string(n));
  }
  console.setColours(14, 1);
  console.endLine();
  for (int n = 0; n < 8; ++n) {
    console.setColours(14, n);
    console.print(" b" + std::to_string(n));
  }
  console.setColours(14, 1);
  console.placeCursor(25, 1);
  console.print(" Hit q to exit");
  console.placeCursor(5, 1);
}

void echoKeys(con::Console& console) {
  for (;;) {
    const con::Key key = console.waitKey();
    console.printLine("key " + std::to_string(key.code) + " " + std::to_string(key.scan));
    if (key.code == 'q') return;
    if (key.code == 'e') throw con::ProgramEnd{3};
    if (key.code == 'c') std::raise(SIGSEGV);
    if (key.code == 's') {
      console.suspend();
      const int rc = std::system("echo CHILD: $(stty -a | grep -o -- '-\\?icanon'); read line");
      console.resume();
      console.printLine("child " + std::to_string(rc));
    }
  }
}

void stream(con::Console& console, long lines) {
  console.setUpScreen();
  for (long i = 1; i <= lines; ++i) {
    console.printLine("line " + std::to_string(i));
    console.pause(200);
  }
  console.printLine("first key " + std::to_string(console.waitKey().code));
  console.waitKey();
}

}  // namespace

// Its modes:
//   terminal_demo          a coloured screen, then every key is echoed as
//                          "key <code> <scan>"; q ends (status 0), e ends
//                          with status 3, c crashes, s runs a child program
//                          that shows the terminal's modes and waits for a line
//   terminal_demo stream N N numbered lines, 50 ms apart, then the first
//                          key typed is shown as "first key <code>"
//   terminal_demo colours  " f<n>" in each colour n on blue, " f31" (blinking
//                          white) on red, " b<n>" in yellow on each background
//                          n; then keys as in the first mode
int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  // The demo reads its own arguments; the runner is given none.
  return con::runProgram(
      1, argv,
      {"DEMO",
       {"terminal_demo", "the terminal layer's demonstration: [stream N | colours]", ""},
       {}},
      [&](con::Console& console) {
        if (mode == "stream") {
          stream(console, argc > 2 ? std::stol(argv[2]) : 40);
        } else {
          mode == "colours" ? drawColours(console) : drawScreen(console);
          echoKeys(console);
        }
      });
}
