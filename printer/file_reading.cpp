// The printer program's file reading: up to four items of a cipher file, one to each piece.
// Forward or reversed, they are shown and printed under the "Diskfile = "
// heading.
#include "screens/file_reading.h"

#include "core/alphabet.h"
#include "printer/program.h"

namespace cadentlp {

namespace {

// The listing and the two questions, again after an empty name.
void askNameAndReversal(Program& p) {
  con::Console& c = p.console;
  ProgramValues& v = p.values;
  for (;;) {
    c.setColours(11, 1);
    v.fileName = cadent::askFileToRead(c, p.disk);
    v.reverseOnReadAnswer = cadent::askReversal(c);
    c.setColours(14, 1);
    c.clearScreen();
    if (!v.fileName.empty()) return;
    c.clearScreen();
    c.endLine();
    c.printLine("You must enter a filename.");
  }
}

void statusLineAndHeading(Program& p, bool reversed) {
  con::Console& c = p.console;
  const std::string& name = p.values.fileName;
  c.clearScreen();
  c.endLine();
  c.setColours(11, 1);
  c.placeCursor(25, 1);
  c.print(" Pause-Break to stop scrolling, Esc to exit. Diskfile is ");
  c.print(name);
  if (reversed) c.print(" reversed.");
  c.endLine();
  c.setColours(14, 1);
  c.placeCursor(2, 1);

  c.setColours(10, 4);
  for (std::string_view text :
       {std::string_view("Diskfile = "), std::string_view(name), std::string_view(":")}) {
    c.print(text);
    p.printer.print(text);
  }
  c.setColours(11, 1);
  c.endLine();
  const std::string_view heading = reversed ? "Ciphertext reversed is:" : "Ciphertext is:";
  c.printLine(heading);
  p.printer.lineEnd();
  p.printer.printLine(heading);
  c.setColours(14, 1);
}

// Reads up to four items, piece by piece in the given order, each folded to
// capitals; stops when the file ends.  Gives how many pieces were filled.
template <typename PieceOrder>
int readItems(Program& p, PieceOrder pieceFor) {
  int filled = 0;
  while (filled < core::kPieceCount) {
    std::string& piece = p.values.pieces[static_cast<std::size_t>(pieceFor(filled))];
    piece = core::caseFold(p.disk.readItem());
    ++filled;
    if (p.disk.endOfFile()) break;
  }
  return filled;
}

}  // namespace

State fileReading(Program& p) {
  ProgramValues& v = p.values;
  askNameAndReversal(p);
  const bool reversed = cadent::isD(v.reverseOnReadAnswer);
  statusLineAndHeading(p, reversed);
  p.disk.openForInput(v.fileName);

  v.pieces = {};
  if (!reversed) {
    readItems(p, [](int k) { return k; });
    for (const std::string& piece : v.pieces)
      for (char letter : piece) showAndPrint(p, letter);
  } else {
    // The first item goes to piece 4, the next to piece 3, and so on; each
    // piece is then turned round, so that the pieces in order 1 to 4 hold
    // the whole text backwards.
    const int filled = readItems(p, [](int k) { return core::kPieceCount - 1 - k; });
    for (int k = core::kPieceCount - filled; k < core::kPieceCount; ++k) {
      std::string& piece = v.pieces[static_cast<std::size_t>(k)];
      const std::string text = std::move(piece);
      piece.clear();
      for (auto it = text.rbegin(); it != text.rend(); ++it) {
        showAndPrint(p, *it);
        piece += *it;
      }
    }
  }

  con::Console& c = p.console;
  c.setColours(14, 6);
  c.endLine();
  std::size_t count = 0;
  for (const std::string& piece : v.pieces) count += piece.size();
  c.printNumber(static_cast<long>(count));
  c.printLine("letters. If not made with CADENT be sure file contains no commas or quotes");
  c.waitKey();
  return State::Readout;
}

}  // namespace cadentlp
