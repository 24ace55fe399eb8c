// The quit sequence: the last-file report, the erase and rename offers, and whole quitting runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cadent/erase_rename.h"
#include "support/cadent_run.h"
#include "support/cadent_state_run.h"

namespace {

using cadent::State;
using testing_support::errorOf;

// The quit sequence's file steps, after the screen was cleared and a line ended.
struct Quitting : testing_support::CadentStateRun {
  // Each test starts with two files and a directory on disk and the cursor on row 2 of a cleared
  // screen. The fixed row numbers below count from there, so another line ended here would shift
  // them all.
  Quitting() {
    folder.write("TEST", "CBA");
    folder.write("OTHER", "XYZ");
    std::filesystem::create_directory(folder / "FOLDER");
    console.setColours(14, 1);
    console.clearScreen();
    console.endLine();
  }
  // The erase offer and the rename offer as the quit sequence runs them.
  State offers() {
    // The rename offer runs whatever came of the erase offer, whose result is dropped. It must
    // therefore find out by itself, from the shared state in p, that the file is already gone.
    cadent::eraseOffer(p);
    return cadent::renameOffer(p);
  }
};

TEST(LastFileReport, NamesTheFileAndFromTwoLettersShowsThem) {
  // A row of 0 means the line is absent, which is what rowStarting gives when no row starts with
  // the text.
  struct Case {
    std::string name, letters;
    int nameRow, lettersRow;
  } cases[] = {{"", "", 0, 0},
               {"", "A", 0, 0},
               {"TEST", "A", 3, 0},
               {"", "AB", 0, 3},
               {"TEST", "ABCDE", 3, 5}};
  for (const auto& c : cases) {
    Quitting t;
    t.p.values.fileName = c.name;
    t.typed(c.letters);
    cadent::lastFileReport(t.p);
    EXPECT_EQ(t.rowStarting("Last file made or read was TEST "), c.nameRow) << c.name << c.letters;
    int row = t.rowStarting(c.letters.substr(0, 1) + " ");
    // A search for no letters looks for a lone blank, which any empty row would match, so the row
    // found counts only from two letters up.
    EXPECT_EQ(c.letters.size() >= 2 ? row : 0, c.lettersRow) << c.name << c.letters;
    // With neither line due, not even an empty line may come out.
    if (c.nameRow == 0 && c.lettersRow == 0) {
      EXPECT_EQ(t.console.cursorRow(), 2) << "nothing at all";
    }
  }
  Quitting t;
  // Each letter takes two columns, so 25 of them fill columns 1 to 50 and the note starts at
  // column 51 in its own colour. The 68 characters compared are those 50 and the 18 of the note.
  std::string typed(25, 'E');
  t.typed(typed);
  cadent::lastFileReport(t.p);
  std::string shown;
  for (char c : typed) shown += std::string(1, c) + " ";
  EXPECT_EQ(t.row(3).substr(0, 68), shown + "(Last 25 letters) ");
  EXPECT_EQ(t.cell(3, 1).fg, 14);
  EXPECT_EQ(t.cell(3, 51).fg, 11);
}

TEST(EraseOffer, XErasesTheOpenFileAndSkipsTheRenameOffer) {
  Quitting t;
  // The name is in lower case while the disk has TEST. The file must be found all the same, and
  // both messages repeat the name as it was given.
  t.p.values.fileName = "test";
  t.disk.openForInput("TEST");  // as reading leaves it
  // No Return follows the x, since an offer takes a single key and not a line.
  t.keys.type("x");
  EXPECT_EQ(t.offers(), State::Terminated);
  EXPECT_FALSE(std::filesystem::exists(t.folder / "TEST"));
  EXPECT_EQ(t.row(2), std::string(80, ' '));
  EXPECT_EQ(t.row(3).substr(0, 53), "To erase the file -test- hit X, otherwise hit RETURN ");
  EXPECT_EQ(t.cell(3, 1).bg, 4);
  EXPECT_EQ(t.row(4), std::string(80, ' '));
  EXPECT_EQ(t.row(5), std::string(80, ' '));
  EXPECT_EQ(t.row(6).substr(0, 23), " Diskfile test erased. ");
  EXPECT_EQ(t.rowStarting("To rename"), 0);
}

TEST(EraseOffer, ReturnAtBothLeavesTheFile) {
  Quitting t;
  t.p.values.fileName = "TEST";
  t.keys.type("\r\r");
  EXPECT_EQ(t.offers(), State::Terminated);
  EXPECT_EQ(t.folder.read("TEST"), "CBA");
  EXPECT_EQ(t.rowStarting("To rename the file -TEST- hit X, otherwise hit RETURN"), 5);
  EXPECT_EQ(t.rowStarting("Enter new name."), 0);
  // Two Returns were typed and none is left, so each offer took exactly one key.
  EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST(EraseOffer, NoFileNoOffers) {
  Quitting t;
  EXPECT_EQ(t.offers(), State::Terminated);  // no key is waited for
  // The cursor has not moved, so nothing was printed either.
  EXPECT_EQ(t.console.cursorRow(), 2);
}

TEST(RenameOffer, AnyKeyButReturnAsksAndRenames) {
  // The second name has ten letters and no dot. Its first eight become the name and the other two
  // the extension, so LONGERNAME is stored as LONGERNA.ME.
  struct Case {
    std::string eraseKey, renameKey, newName, onDisk;
  } cases[] = {{"q", "x", "renamed", "RENAMED"}, {"\r", "r", "LONGERNAME", "LONGERNA.ME"}};
  for (const auto& c : cases) {
    Quitting t;
    t.p.values.fileName = "TEST";
    // The two offers take one key each, and only the new name is a line that needs its own Return.
    t.keys.type(c.eraseKey + c.renameKey + c.newName + "\r");
    EXPECT_EQ(t.offers(), State::Terminated);
    EXPECT_FALSE(std::filesystem::exists(t.folder / "TEST")) << c.newName;
    EXPECT_EQ(t.folder.read(c.onDisk), "CBA") << c.newName;
    int ask = t.rowStarting("Enter new name.");
    ASSERT_GT(ask, 0);
    EXPECT_EQ(t.cell(ask, 1).bg, 1);
    EXPECT_EQ(t.row(ask + 1).substr(0, c.newName.size()), c.newName);
    EXPECT_EQ(t.row(ask + 2), std::string(80, ' '));
    // The message repeats the new name as typed, not as the disk stores it; 13 is the length of
    // the words before it.
    EXPECT_EQ(t.row(ask + 3).substr(0, 13 + c.newName.size()), "File renamed " + c.newName);
  }
}

TEST(RenameOffer, RefusedRenamesRaiseTheirNumberAndChangeNothing) {
  // A new name is taken if it matches a file in another case, and a directory counts as well. An
  // empty name or one with a path in it is refused as a bad name.
  struct Case {
    std::string oldName, newName;
    int number;
  } cases[] = {{"TEST", "other", dev::err::FileAlreadyExists},
               {"TEST", "folder", dev::err::FileAlreadyExists},
               {"TEST", "", dev::err::BadFileName},
               {"TEST", "../OUT", dev::err::BadFileName},
               {"TEST", "FOLDER/IN", dev::err::BadFileName},
               {"GONE", "NEWNAME", dev::err::FileNotFound}};
  for (const auto& c : cases) {
    Quitting t;
    t.p.values.fileName = c.oldName;
    // Return declines the erase offer, and r accepts the rename offer.
    t.keys.type("\rr" + c.newName + "\r");
    EXPECT_EQ(errorOf([&] { t.offers(); }), c.number) << c.newName;
    // The whole listing is compared, so a stray new entry fails the test just as a lost file does.
    EXPECT_EQ(t.files(), (std::vector<std::string>{"FOLDER", "OTHER", "TEST"})) << c.newName;
    EXPECT_EQ(t.folder.read("TEST"), "CBA");
    EXPECT_EQ(t.folder.read("OTHER"), "XYZ");
    EXPECT_TRUE(std::filesystem::is_empty(t.folder / "FOLDER"));
    // This is where ../OUT would land if the path were followed.
    EXPECT_FALSE(std::filesystem::exists(t.folder.path().parent_path() / "OUT"));
  }
}

TEST(EraseOffer, ErasingADirectoryOrAVanishedFileFailsAfterTheErasedLine) {
  // The erased line stands on the screen in both cases although the delete raises an error, so the
  // line must be printed before the delete is tried.
  struct Case {
    std::string name;
    int number;
  } cases[] = {{"FOLDER", dev::err::PathFileAccess}, {"GONE", dev::err::FileNotFound}};
  for (const auto& c : cases) {
    Quitting t;
    t.p.values.fileName = c.name;
    t.keys.type("X");
    EXPECT_EQ(errorOf([&] { cadent::eraseOffer(t.p); }), c.number);
    EXPECT_GT(t.rowStarting(" Diskfile " + c.name + " erased."), 0);
    EXPECT_TRUE(std::filesystem::is_directory(t.folder / "FOLDER"));
  }
}

// Whole runs: a file read from the mode choice, or letters saved, then quit.
// The readout is left at once with X at its read-mode question.
const std::string kQuit =
    "x"
    "X\r"
    "\r";  // readout, menu, "Are you sure?"

TEST(QuitRun, ATakenNewNameAfterReadingAsksAgainAndReturnEndsNormally) {
  testing_support::CadentRun r;
  r.folder.write("SONNET", "SHALLICOMPARETHEE");
  r.folder.write("OTHER", "XYZ");
  // D leads through the name step, which arms the error trap. That is why the refused rename
  // further on comes back to the offer and does not end the run.
  r.keys.type("q").type("D\r").type("SONNET\r").type("\r").type(kQuit);
  r.keys.type("\r").type("r").type("OTHER\r").type("\r");
  r.run();
  EXPECT_EQ(r.status, 0);
  int offer = r.rowStarting("To rename the file -SONNET- hit X, otherwise hit RETURN");
  int error = r.rowStarting("Error--you entered an existing file name.");
  ASSERT_GT(offer, 0);
  EXPECT_EQ(error, offer + 4);  // "Enter new name.", the name, an empty line
  // Only the rename offer is repeated, directly under the error, and the erase offer is not made
  // again.
  EXPECT_EQ(r.row(error + 1).substr(0, 56),
            "To rename the file -SONNET- hit X, otherwise hit RETURN ");
  EXPECT_EQ(r.row(error + 3).substr(0, 22), "CADENT.EXE terminated.");
  EXPECT_EQ(r.folder.read("SONNET"), "SHALLICOMPARETHEE");
  EXPECT_EQ(r.folder.read("OTHER"), "XYZ");
}

TEST(QuitRun, ATakenNewNameWithoutAFileReadIsFatal) {
  testing_support::CadentRun r;
  r.folder.write("OTHER", "XYZ");
  // No letters typed (Escape), A runs the after-entry step: M, a name, a key.
  r.keys.type("q").type("\r").press(con::charKey(27)).type("A\r");
  // The file is written here and never read, so this run does not pass the name step that arms the
  // trap.
  r.keys.type("M\r").type("SAVED\r").type("q").type(kQuit);
  r.keys.type("\r").type("r").type("other\r").type("q");
  r.run();
  // The same refusal that ended with status 0 in the run above now ends the program with status 1.
  EXPECT_EQ(r.status, 1);
  EXPECT_GT(r.rowStarting("File already exists"), 0);
  EXPECT_EQ(r.folder.read("SAVED"), "");
  EXPECT_EQ(r.folder.read("OTHER"), "XYZ");
}

TEST(QuitRun, XAtTheEraseOfferDeletesTheFileAndTheProgramEnds) {
  testing_support::CadentRun r;
  r.folder.write("SONNET", "SHALLICOMPARETHEE");
  r.folder.write("KEEP", "ABC");
  r.keys.type("q").type("D\r").type("sonnet\r").type("\r").type(kQuit).type("x");
  r.run();
  EXPECT_EQ(r.status, 0);
  EXPECT_FALSE(std::filesystem::exists(r.folder / "SONNET"));
  EXPECT_EQ(r.folder.read("KEEP"), "ABC");
  int erased = r.rowStarting(" Diskfile sonnet erased.");
  ASSERT_GT(erased, 0);
  // One empty line lies between the two messages, which leaves no room for a rename offer.
  EXPECT_EQ(r.row(erased + 2).substr(0, 22), "CADENT.EXE terminated.");
}

}  // namespace
