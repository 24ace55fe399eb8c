// The information screen of both programs, drawn from a profile of what differs.
#include "screens/information_screen.h"

#include "screens/title_screen.h"

namespace cadent {

namespace {

// Rows 2 to 5, ending with step 2; the profile's row6 follows as step 3 and kAfterRow6 as step 4,
// so the numbering runs across all three.
constexpr const char* kPreparing[] = {
    "     In order to prepare a file for use with this program, do the following:",
    "1. With your word processor SAVE your 'Wendlesmere' file as an ASCII file.",
    "2. Stage directions and the character's names (both in italics in the",
    "   original) should be erased. Using 'find and replace,' do the following:",
};
constexpr const char* kAfterRow6 =
    "4. Save the result as an ASCII file. This can then be processed by TEXTPREP.";
// Rows 8 and 9, kept apart from kEditions because they alone may be shown in 14 on 4.
constexpr const char* kReliability[] = {
    "     In contemporary editions the printing of the INITIAL capital letters ",
    " has usually been accurately preserved, and these may be taken as reliable.",
};
constexpr const char* kEditions[] = {
    "     However the spelling in most Wendlesmere texts has been modernized,",
    " so the results may be doubtful.  There are several facsimile editions",
    " of the 1623 Folio, one being The Gresby Facsimile edition of the",
    " First Folio of Wendlesmere, ed. Fennet, Gresby 1954 and later printings.",
    " There are also facsimiles of the early quarto editions of the plays and",
    " poems. With these you can check your own copy; most good libraries",
    " have them, and a Xerox machine.",
};
// Rows 21 to 23, or 22 to 24 with the profile's blank row; the keys are not read here.
constexpr const char* kChoices[] = {
    " To run TEXTPREP program hit A, otherwise hit return.",
    " To view an index of occurrences of Velso's name, hit B, otherwise hit return.",
    " (To select B, the file SEEKER.EXE must be on this directory.)",
};

// The credits: the author's name, a street line and a city line.
constexpr const char* kAuthor = "Cadent Dev";    // 10 characters
constexpr const char* kStreet = "Tty Street";    // 10 characters
constexpr const char* kCity = "Cadence Hollow";  // 14 characters

}  // namespace

// Moves down by line ends alone and places no cursor, so the row numbers hold only when the cursor
// starts on row 1, and a row added or dropped shifts everything below it.
void drawInformationScreen(con::Console& console, const InformationProfile& profile) {
  console.setColours(14, 1);
  console.endLine();
  for (const char* row : kPreparing) console.printLine(row);
  console.printLine(profile.row6);
  console.printLine(kAfterRow6);
  if (profile.reliabilityRowsInRed) console.setColours(14, 4);
  for (const char* row : kReliability) console.printLine(row);
  // Set whether or not the red was used, so the rows from kEditions on do not depend on the
  // profile.
  console.setColours(14, 1);
  for (const char* row : kEditions) console.printLine(row);
  if (profile.blankRowBeforeCredits) console.endLine();
  // The 10 blanks bring the author to column 52, where a versionLine of 51 characters also puts
  // the street.
  console.printLine("                            Good hunting." + blanks(10) + kAuthor);
  console.printLine(profile.versionLine + kStreet);
  console.printLine(" " + blanks(17) + kCity);
  console.endLine();
  for (const char* row : kChoices) console.printLine(row);
}

}  // namespace cadent
