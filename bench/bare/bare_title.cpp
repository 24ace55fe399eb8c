// A bare ncurses program built as C++: a title line drawn in colour, then a wait for a key; the
// mark that the programs' start-up is measured against.  It holds its title in a std::string,
// so that it loads the C++ library as any C++ program does.
#include <curses.h>

#include <clocale>
#include <string>

int main() {
  std::setlocale(LC_ALL, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
  if (has_colors()) {
    start_color();
    init_pair(1, COLOR_YELLOW, COLOR_BLUE);
    bkgd(COLOR_PAIR(1));
  }
  const std::string title = ">>>    To begin, hit a key    <<<";
  mvaddstr(11, 20, title.c_str());
  refresh();
  getch();
  endwin();
  return 0;
}
