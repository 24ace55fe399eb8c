// The index as plain text and the command line that prints it, run on string streams.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "console/program_args.h"
#include "core/alphabet.h"
#include "seeker/cli/command_line.h"
#include "seeker/engine/chance.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/index.h"
#include "seeker/report/index_text.h"
#include "support/console_rig.h"
#include "support/scratch_folder.h"
#include "support/seeker_run.h"
#include "support/text.h"

namespace {

using seeker::Direction;
using testing_support::fieldsOf;
using testing_support::linesOf;

// A place is written as skip, series, position and direction. The position counts from 1 through
// the whole text, not through the series: in ABCDEFGHIK the 5 is E, third letter of A C E G I. The
// brackets hold the found letters as capitals in text order, with their neighbours in small
// letters, so a find read backwards is bracketed the same way as one read forwards.
TEST(SeekerText, TheFindStandsInItsSeriesLineAsTheReadoutWritesIt) {
  // Series 1 of skip 2 of ABCDEFGHIK is A C E G I.
  const std::string plain = "ABCDEFGHIK";
  struct Case {
    int position, length;
    Direction direction;
    std::string context;
  };
  const Case cases[] = {
      {5, 2, Direction::Forwards, "a c [E G] i"},
      {1, 1, Direction::Forwards, "[A] c e g"},     // at the line's start
      {9, 2, Direction::Backwards, "a c e [G I]"},  // read back from I, its last letter
      {3, 2, Direction::Backwards, "[A C] e g i"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(seeker::seriesContext(plain, {2, 1, c.position, c.direction}, c.length), c.context)
        << c.position;
  // Three letters either side at most.
  EXPECT_EQ(seeker::seriesContext("ABCDEFGHIKLM", {1 + 1, 2, 6, Direction::Forwards}, 1),
            "b d [F] h k m");
}

// The rounding comes before the choice of form, which the cases next to the limits show: 9.996e-5
// rounds to 0.000100 and is written plainly as 0.0001, while 999.6 rounds to 1000 and so becomes
// 1e3. Trailing zeros go, hence 27 and not 27.0. 81.25 is exact in binary, and its tie goes to the
// even digit, 81.2.
TEST(SeekerText, FiguresAndPhrases) {
  struct Case {
    double value;
    std::string text;
  };
  // Three significant digits in every range: a power of ten from 1000 up and
  // below 0.0001, never a long row of rounding noise.
  const Case cases[] = {{0, "0"},
                        {0.012345, "0.0123"},
                        {0.00864, "0.00864"},
                        {9.996e-5, "0.0001"},
                        {4.5e-5, "4.5e-5"},
                        {4.5e-7, "4.5e-7"},
                        {6.8e-10, "6.8e-10"},
                        {2.16e-116, "2.16e-116"},
                        {27, "27"},
                        {81.25, "81.2"},
                        {116.4, "116"},
                        {999.6, "1e3"},
                        {1234.6, "1.23e3"},
                        {4627115348676472.0, "4.63e15"},
                        {1.5e300, "1.5e300"}};
  for (const auto& c : cases) EXPECT_EQ(seeker::formatFigure(c.value), c.text) << c.value;
  // A ratio has no value when nothing is expected, since that would divide by zero. It prints as a
  // dash, which the totals tests below rely on when they read the ratio column.
  EXPECT_EQ(seeker::formatRatio(std::nullopt), "-");
  EXPECT_EQ(seeker::lettersPhrase(1), "1 letter");
  EXPECT_EQ(seeker::lettersPhrase(60), "60 letters");
  EXPECT_EQ(seeker::placesPhrase(1), "1 place");
}

// The words left out for an X or a Z: the first five named, the rest counted.
TEST(SeekerText, TheWordsLeftOutForXOrZAreNamedUpToFiveAndTheRestCounted) {
  // Both strings are shared by the cases so that these differ just in the count, in "is" or "are",
  // and in the tail. With 12 words left out, five are named and 12 - 5 = 7 are counted.
  const std::string lost = " of the list lost an X or a Z, which the alphabet lacks, and ";
  const std::string named = "taxa taxb taxc taxd taxe";
  struct Case {
    std::size_t leftOut;
    std::string remark;
  };
  const Case cases[] = {
      {1, "1 word" + lost + "is left out: taxa"},
      {5, "5 words" + lost + "are left out: " + named},
      {6, "6 words" + lost + "are left out: " + named + " and 1 more"},
      {12, "12 words" + lost + "are left out: " + named + " and 7 more"},
  };
  for (const auto& c : cases) {
    // The list is built as taxa, taxb and so on, one line for each word to be left out. The
    // letters come from a string of twelve, so a case may ask for 12 words at most.
    std::string lines;
    for (std::size_t i = 0; i < c.leftOut; ++i)
      lines += "tax" + std::string(1, "abcdefghklmn"[i]) + "\n";
    // The false here makes the reader set aside words with an X or a Z in leftOutXOrZ. The command
    // line's --keep-xz gives the other outcome, where such words are sought without those letters.
    seeker::WordListReader reader({100, false});
    // velso has neither letter, so it must not raise the count: the list ends with one word kept
    // and c.leftOut words set aside.
    reader.read(lines + "velso\n");
    const auto list = reader.finish();
    ASSERT_EQ(list.leftOutXOrZ.size(), c.leftOut);
    EXPECT_EQ(seeker::listRemarks(list, 100).at(0), c.remark);
  }
}

// The text puts its A's before its B's, so AB can be read forwards but never backwards. At
// distance d there are d pairs for d up to 6 and 12 - d beyond, which for skips 2 to 10 makes 20 +
// 14 = 34 places.
TEST(SeekerText, OnePlaceALineUnderItsFieldNamesThenTheTotals) {
  // Twelve letters, half A half B: AB is expected 29.5 times.
  const seeker::Index run({"CODED", "AAAAAABBBBBB", false}, {"AB", "VELSO"});
  const auto lines = linesOf(seeker::indexText(run));
  // The fatal assertion guards the indexing that follows; an expectation would go on and read past
  // the end of the vector.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Diskfile CODED: 12 letters. Seeking 2 words.");
  EXPECT_EQ(fieldsOf(lines[1]),
            (std::vector<std::string>{"Word", "Skip", "Series", "Heading", "Letter", "Position",
                                      "Direction", "Context"}));
  // Skip 6, series 1: positions 1 and 7, A and B.
  const std::string place = "AB       6      1 Sixth (1):        1        1 forwards  [A B]";
  // The line is compared whole, blanks included, since the column widths are part of the format.
  // The other checks split lines into fields and would miss a shifted column.
  EXPECT_NE(std::find(lines.begin(), lines.end(), place), lines.end()) << seeker::indexText(run);

  const std::size_t places = run.places(0).size();
  // Two lines of title and field names, one line a place, a blank line, then the totals' field
  // names and one line for each of the two words. The indices below count from this layout.
  ASSERT_EQ(lines.size(), 2 + places + 1 + 3);
  EXPECT_EQ(lines[2 + places], "");
  const auto header = fieldsOf(lines[3 + places]);
  // Four leading fields (word, found, expected, ratio) and then a forwards and a backwards column
  // for each of the nine skips 2 to 10. Skip s stands at 4 + 2 x (s - 2), with its backwards count
  // one further on, so 10b is field 21.
  ASSERT_EQ(header.size(), 4u + 18u);
  EXPECT_EQ(header[4], "2f");
  EXPECT_EQ(header[21], "10b");
  const auto ab = fieldsOf(lines[4 + places]);
  ASSERT_EQ(ab.size(), header.size());
  EXPECT_EQ(ab[0], "AB");
  EXPECT_EQ(ab[1], std::to_string(places));
  // The 54 is the number of letter pairs at skips 2 to 10 in 12 letters: 10 + 9 + ... + 2. It is
  // doubled for the two directions. The second factor is 6/11 because one letter is already used,
  // and 108 x 3/11 = 29.45 rounds to 29.5.
  EXPECT_EQ(ab[2], "29.5");  // 2 x 54 x 6/12 x 6/11
  // The counts by skip and direction must add up to the found figure, so no place may be missing
  // from the columns or counted in two of them.
  int sum = 0;
  for (std::size_t i = 4; i < ab.size(); ++i) sum += std::stoi(ab[i]);
  EXPECT_EQ(sum, static_cast<int>(places));
  // The text has no V, so nothing is found and nothing expected: the ratio is a dash and all 18
  // skip columns still print a 0. A row keeps its full number of fields, which lets the readers of
  // it index by column.
  EXPECT_EQ(fieldsOf(lines[5 + places]),
            (std::vector<std::string>{"VELSO", "0", "0", "-", "0", "0", "0", "0", "0", "0", "0",
                                      "0",     "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
}

// The result is a list of indices into the input, best ratio first. TWICE at 2 leads, EVEN and
// ALSO tie at 1 and keep their order in the list, HALF follows at 0.5, and NONE, whose 0/0 is no
// number, goes last instead of upsetting the comparison.
TEST(SeekerText, AWordListSortsByFoundOverExpectedWithNothingExpectedLast) {
  // NONE 0/0, HALF 1/2, TWICE 4/2, EVEN 2/2, ALSO 3/3.
  const std::vector<std::uint32_t> found = {0, 1, 4, 2, 3};
  const std::vector<double> expected = {0, 2, 2, 2, 3};
  EXPECT_EQ(seeker::byRatio(found, expected), (std::vector<std::uint32_t>{2, 3, 4, 1, 0}));
  // Smallest first, with ties again in list order: the two values of 0.5 at indices 0 and 2 come
  // out as 0, 2. This keeps the printed order the same from run to run.
  EXPECT_EQ(seeker::bySmallest(std::vector<double>{0.5, 0.1, 0.5, 0.01}),
            (std::vector<std::uint32_t>{3, 1, 0, 2}));
  // Words are in list order until orderBy is called; the title reads the order from the index, so
  // the phrase about found/expected appears after that call.
  seeker::Index run({"", "", false}, {"AB", "BA"}, "WORDS.LST");
  run.orderBy(seeker::WordOrder::ByRatio);
  EXPECT_EQ(seeker::indexTitle(run),
            "Diskfile : 0 letters. Seeking 2 words of WORDS.LST, by found/expected.");
}

// A list's line is named as typed, quoted for a terminal (standard error, the screens) or
// as it stands (the JSON document's notes).
TEST(SeekerText, TheWordsLeftOutAreNamedQuotedOrAsTheyStand) {
  // The second line carries an escape sequence that clears a terminal when printed raw, the third
  // a single backslash. Quoting writes the escape code as \033 and doubles the backslash, so that
  // a name which really contains a backslash cannot be taken for a quoted code.
  seeker::WordListReader reader({100, false});
  reader.read("velso\nX\033[2J\ntax\\i\n");
  const auto list = reader.finish();
  const std::string remark =
      "2 words of the list lost an X or a Z, which the alphabet lacks, and are left out: ";
  EXPECT_EQ(seeker::listRemarks(list, 100).at(0), remark + "X\\033[2J tax\\\\i");
  EXPECT_EQ(seeker::listRemarks(list, 100, {}, seeker::Names::AsGiven).at(0),
            remark + "X\033[2J tax\\i");
}

// The command line's names come from outside and are quoted; the screens' are typed on the
// console, which shows each code as its glyph (130 is an e with an acute accent).
TEST(SeekerText, TitlesNameTheTextAndTheListQuotedOrAsGiven) {
  // Three kinds of code are quoted in three ways: the byte 130 (octal 202) in hex as \x82, the
  // escape in octal as \033, and the tab by its short form \t. The same index gives both titles,
  // so the quoting belongs to the writing and leaves the stored names as they were.
  const seeker::Index index({"C\202\033", "B"}, {"VELSO", "BA"}, "w\tl");
  EXPECT_EQ(seeker::indexTitle(index), "Diskfile C\\x82\\033: 1 letter. Seeking 2 words of w\\tl.");
  EXPECT_EQ(seeker::indexTitle(index, seeker::Names::AsGiven),
            "Diskfile C\202\033: 1 letter. Seeking 2 words of w\tl.");
}

// A single word is named in the title, where several are counted, and the reversed flag adds its
// remark after the letter count.
TEST(SeekerText, TitlesNameTheTextTheWordAndTheTurn) {
  EXPECT_EQ(seeker::indexTitle(seeker::Index({"x", "B", true}, {"VELSO"})),
            "Diskfile x: 1 letter, reversed. Seeking VELSO.");
}

using testing_support::ScratchFolder;

using Outcome = testing_support::SeekerOutcome;
// The outcome holds what was written to the two output streams and the exit status, which is
// optional: it is empty when the arguments ask for no command line run at all.
Outcome run(const std::vector<std::string>& args) { return testing_support::runSeeker(args); }

// 60 letters whose plaintext holds VELSO at series 2 of skip 3 from
// position 14, the rest A.
std::string velsoCipher() {
  std::string plain(60, 'A');
  const std::string word = "VELSO";
  // The zero-based index 1 + (4 + i) x 3 gives 13, 16, 19, 22 and 25, so V is letter 5 of series 2
  // and stands at position 14. The tests below expect these figures, so moving the word means
  // changing them too.
  for (int i = 0; i < 5; ++i)
    plain[static_cast<std::size_t>(1 + (4 + i) * 3)] = word[static_cast<std::size_t>(i)];
  // The program decodes what it reads from a Diskfile, so the plaintext has to be encoded before
  // it is written to one.
  return core::encodeText(plain);
}

// Google Test builds a new fixture for each test, so the files a test adds to its folder are not
// seen by the others.
struct SeekerCommandLine : testing::Test {
  ScratchFolder folder;
  std::string path(const std::string& name) const { return (folder / name).string(); }
  // The files sit on the edges of what the program accepts. BIG has one letter more than the 32767
  // allowed. words.txt mixes line endings, repeats velso, has a blank line and one without
  // letters, and ends with no line break after LSO. none.txt has lines but no letters, which is a
  // different error from a file that cannot be read.
  void SetUp() override {
    folder.write("CODED", velsoCipher());
    folder.write("EMPTY", "");
    folder.write("BIG", std::string(32768, 'A'));
    folder.write("words.txt", "velso\r\ntaxi\nvelso\n\n1234\nLSO");
    folder.write("none.txt", "12\n--\n");
  }
};

// An empty status differs from 0: it says that there was nothing for the command line to do, so
// the interactive program is to run.
TEST_F(SeekerCommandLine, NoArgumentsIsTheInteractiveProgram) {
  EXPECT_FALSE(run({}).status.has_value());
}

// Status 1 is for a file that cannot be read or used, status 2 for wrong arguments. With --words,
// each name that is left is a FILE, so velso after the Diskfile is looked for on disk and gives
// status 1 rather than a usage error. A WORD with an X or a Z is sought without it, whereas in a
// list it is left out unless --keep-xz is given.
TEST_F(SeekerCommandLine, ExitStatusesAndMessages) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // the first line on standard error
  };
  const std::string coded = path("CODED");
  const Case cases[] = {
      {{coded, "velso"}, 0, ""},
      {{"--words", path("words.txt"), coded},
       0,
       "seeker: 1 word of the list lost an X or a Z, which the alphabet lacks, and is left out "
       "(--keep-xz keeps them): taxi"},
      {{"--keep-xz", "--words", path("words.txt"), coded},
       0,
       "seeker: 1 word of the list lost an X or a Z, which the alphabet lacks."},
      {{coded, "taxi"}, 0, "seeker: taxi is sought as TAI: X and Z are not in the alphabet."},
      {{path("NOFILE"), "velso"},
       1,
       "Diskfile " + path("NOFILE") + " cannot be read: File not found."},
      {{path("EMPTY"), "velso"},
       1,
       "Diskfile " + path("EMPTY") + " cannot be read: Input past end of file."},
      {{path("BIG"), "velso"},
       1,
       "Diskfile " + path("BIG") + " cannot be read: it holds more than 32767 letters."},
      {{"--words", path("nolist"), coded},
       1,
       "Word list " + path("nolist") + " cannot be read: File not found."},
      {{"--words", folder.path().string(), coded},
       1,
       "Word list " + folder.path().string() + " cannot be read: Path/File access error."},
      {{"--words", path("none.txt"), coded},
       1,
       "Word list " + path("none.txt") + " holds no word."},
      {{coded}, 2, "seeker: no WORD given"},
      {{"--reversed"}, 2, "seeker: no FILE given"},
      {{"--words", path("words.txt"), coded, "velso"},
       1,
       "Diskfile velso cannot be read: File not found."},
      {{"--words", path("words.txt")},
       2,
       "seeker: with --words, give one FILE or more, and no WORD"},
      {{"--tsv", "--json", coded, "velso"}, 2, "seeker: --tsv and --json are two forms: give one"},
      {{"--text", path("NOFILE"), "velso"},
       1,
       "Text " + path("NOFILE") + " cannot be read: File not found."},
      {{"--words"}, 2, "seeker: --words needs the name of a word list"},
      {{"--sideways", coded, "velso"}, 2, "seeker: unknown option '--sideways'"},
      {{"--help", "--version"}, 2, "seeker: --help goes alone"},
      {{coded, "123"}, 2, "seeker: 123 has no letter of the alphabet"},
  };
  for (const auto& c : cases) {
    const auto o = run(c.args);
    SCOPED_TRACE(c.args.front() + " ... " + c.args.back());
    // The status is an optional compared with a plain number, so a run that wrongly gave no status
    // would fail here and not pass as 0.
    EXPECT_EQ(o.status, c.status);
    const auto errLines = linesOf(o.err);
    EXPECT_EQ(errLines.empty() ? "" : errLines.front(), c.err);
    // The usage text follows a mistake in the arguments. It is looked for beyond the first line,
    // since that line holds the complaint itself.
    if (c.status == 2) {
      EXPECT_NE(o.err.find("Usage: seeker"), std::string::npos);
    }
    // Standard output is empty exactly when the run fails. This also holds for the case where the
    // first Diskfile can be read and the second cannot, so whoever pipes the output never gets
    // part of an index.
    EXPECT_EQ(o.out.empty(), c.status != 0);
  }
}

TEST_F(SeekerCommandLine, PrintsEachPlaceAndTheTotals) {
  const auto o = run({path("CODED"), "velso"});
  const auto lines = linesOf(o.out);
  // Title, field names, the one place, a blank line, the totals' field names and the totals of
  // VELSO.
  ASSERT_EQ(lines.size(), 6u) << o.out;
  EXPECT_EQ(lines[0], "Diskfile " + path("CODED") + ": 60 letters. Seeking VELSO.");
  // Letter 5 of series 2 at skip 3 is position 2 + 4 x 3 = 14. Four letters of the series stand
  // before the word and eleven after it, but the context is cut to three on either side. fieldsOf
  // splits at blanks, so the heading and the context spread over several fields.
  EXPECT_EQ(fieldsOf(lines[2]),
            (std::vector<std::string>{"VELSO", "3", "2", "Third", "(2):", "5", "14", "forwards",
                                      "a", "a", "a", "[V", "E", "L", "S", "O]", "a", "a", "a"}));
  EXPECT_EQ(lines[3], "");
  const auto totals = fieldsOf(lines[5]);
  ASSERT_EQ(totals.size(), 22u);
  EXPECT_EQ(totals[0], "VELSO");
  EXPECT_EQ(totals[1], "1");
  EXPECT_EQ(totals[6], "1");  // 3f
}

TEST_F(SeekerCommandLine, TheReversedTextAndAFolderlessName) {
  // Run in the scratch folder so that the plain name is read from there, by
  // the disk's rules (any case).
  const auto before = std::filesystem::current_path();
  // The working folder belongs to the whole process. It is put back before the first assertion,
  // because a failed ASSERT leaves the test at once and the tests that follow would start in a
  // folder that is gone.
  std::filesystem::current_path(folder.path());
  const auto o = run({"--reversed", "coded", "VELSO"});
  std::filesystem::current_path(before);
  ASSERT_EQ(o.status, 0) << o.err;
  const auto lines = linesOf(o.out);
  EXPECT_EQ(lines[0], "Diskfile coded: 60 letters, reversed. Seeking VELSO.");
  const auto place = fieldsOf(lines[2]);
  ASSERT_GE(place.size(), 8u);
  // Turning 60 letters round moves position p to 61 - p, so the V goes from 14 to 47 and the word
  // reads backwards from there. Position 47 is 2 + 15 x 3, hence series 2 again and letter 16.
  EXPECT_EQ((std::vector<std::string>(place.begin() + 1, place.begin() + 8)),
            (std::vector<std::string>{"3", "2", "Third", "(2):", "16", "47", "backwards"}));
}

TEST_F(SeekerCommandLine, AWordListIsReadLineByLineAndSortedByRatio) {
  // velso (twice), taxi (TAI), 1234 (no word) and LSO.
  const auto listed = run({"--keep-xz", "--words", path("words.txt"), path("CODED")});
  const auto sorted = run({"--keep-xz", "--by-ratio", "--words", path("words.txt"), path("CODED")});
  // Gives the words and ratios of the totals table, in printed order. The table is found by the
  // first blank line, after which the field names are skipped.
  auto totalsWords = [](const std::string& out) {
    const auto lines = linesOf(out);
    std::vector<std::string> words;
    std::vector<double> ratios;
    auto at = std::find(lines.begin(), lines.end(), "");
    for (auto line = at + 2; at != lines.end() && line < lines.end(); ++line) {
      const auto f = fieldsOf(*line);
      words.push_back(f[0]);
      // A dash becomes -1, below any real ratio, so that words with nothing expected count as the
      // lowest when the order is checked.
      ratios.push_back(f[3] == "-" ? -1 : std::stod(f[3]));
    }
    return std::make_pair(words, ratios);
  };
  // The repeated velso gives one entry and 1234 none, and without --by-ratio the words stay in the
  // order of the list.
  EXPECT_EQ(totalsWords(listed.out).first, (std::vector<std::string>{"VELSO", "TAI", "LSO"}));
  EXPECT_NE(linesOf(sorted.out)[0].find("Seeking 3 words of " + path("words.txt") +
                                        ", by found/expected."),
            std::string::npos);
  const auto [words, ratios] = totalsWords(sorted.out);
  ASSERT_EQ(words.size(), 3u);
  // Going through the ratios from the end and finding them ascending means that they descend as
  // printed; equal neighbours are allowed.
  EXPECT_TRUE(std::is_sorted(ratios.rbegin(), ratios.rend())) << sorted.out;
  EXPECT_EQ(words.back(), "TAI");  // no T in the text: nothing expected
}

TEST_F(SeekerCommandLine, HelpListsEveryFormOptionAndTheFormula) {
  const auto o = run({"--help"});
  EXPECT_EQ(o.status, 0);
  for (const char* mention :
       {"seeker [--reversed] [--by-ratio] FILE WORD...", "--words LIST FILE...", "--reversed",
        "--by-ratio", "--text", "--summary", "--json", "--version", "--test N", "--matched N",
        "--dictionary F", "--shuffles N", "(L - m + 1) x P", "c(1)/N x c(2)/(N - 1)",
        "Is it more than chance?", "often beats them", "Exit status: 0", "VELSO",
        "--grid WORD[:N]"})
    EXPECT_NE(o.out.find(mention), std::string::npos) << mention;
  // 79 characters is the most that leaves the last column of an 80-column screen free, where a
  // full row could wrap by itself.
  for (const auto& line : linesOf(o.out)) EXPECT_LE(line.size(), 79u) << line;
  const auto v = run({"--version"});
  EXPECT_EQ(v.status, 0);
  EXPECT_EQ(v.out, con::versionText("seeker", CADENT_VERSION));
}

}  // namespace

namespace {

// Splits at each tab and keeps empty fields and blanks, which fieldsOf would lose: "a", two tabs
// and "b" give three fields with an empty one in the middle. A line without a tab comes back as a
// single field.
std::vector<std::string> tabbed(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t at; (at = line.find('\t', from)) != std::string::npos; from = at + 1)
    fields.push_back(line.substr(from, at - from));
  fields.push_back(line.substr(from));
  return fields;
}

TEST_F(SeekerCommandLine, ControlsGiveCountMeanRAndPTheSameWithAnyThreads) {
  const std::vector<std::string> args = {"--shuffles", "200",         "--seed",
                                         "1",          path("CODED"), "velso"};
  const auto o = run(args);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");  // the seed was given: nothing to say
  const auto lines = linesOf(o.out);
  ASSERT_GE(lines.size(), 6u);
  const auto header = fieldsOf(lines[4]);
  // The 22 fields of the plain totals and the four that the controls add at the end. Counting
  // those four from the end keeps the checks apart from the skip columns.
  ASSERT_EQ(header.size(), 26u);
  EXPECT_EQ((std::vector<std::string>(header.end() - 4, header.end())),
            (std::vector<std::string>{"Controls", "Control_mean", "At_least", "P"}));
  // In a text of A's with VELSO's letters, no shuffle puts VELSO back in a series.
  const auto velso = fieldsOf(lines[5]);
  // The p is (r + 1) / (n + 1), where r is the number of controls with at least as many finds.
  // With none of 200 that is 1/201 = 0.00498, so p can never come out as 0.
  EXPECT_EQ((std::vector<std::string>(velso.end() - 4, velso.end())),
            (std::vector<std::string>{"200", "0", "0", "0.00498"}));
  EXPECT_NE(o.out.find("VELSO: 1 found; the controls 0 on average;\n0 of 200 at least as many: "
                       "p = 0.00498.\n"),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("0 | "), std::string::npos);  // the histogram
  EXPECT_NE(o.out.find("<- the text (1)"), std::string::npos);
  // The whole output is compared, so the controls drawn may depend on the seed but not on how the
  // work is shared among threads.
  auto threads = args;
  threads.insert(threads.begin(), {"--threads", "1"});
  EXPECT_EQ(run(threads).out, o.out);
  // Without a seed one is drawn, and said.
  const auto drawn = run({"--shuffles", "20", path("CODED"), "velso"});
  // The seed goes to standard error, which leaves standard output to the index and still lets the
  // reader repeat the run with --seed.
  EXPECT_EQ(drawn.err.rfind("seeker: seed ", 0), 0u) << drawn.err;
}

// The table form has no title line: the field names come first, in small letters with underscores,
// so that a program can read the columns directly. The heading and the context are single fields
// here because tabs divide them.
TEST_F(SeekerCommandLine, TsvTablesUnderOneHeaderEachInFullPrecision) {
  const auto o = run(
      {"--tsv", "--shuffles", "30", "--seed", "4", "--words", path("words.txt"), path("CODED")});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto lines = linesOf(o.out);
  EXPECT_EQ(tabbed(lines[0]),
            (std::vector<std::string>{"word", "skip", "series", "heading", "letter", "position",
                                      "direction", "context"}));
  EXPECT_EQ(tabbed(lines[1]), (std::vector<std::string>{"VELSO", "3", "2", "Third (2):", "5", "14",
                                                        "forwards", "a a a [V E L S O] a a a"}));
  ASSERT_EQ(lines.size(), 7u)
      << o.out;  // two places (LSO in VELSO), a blank, the header, two words
  EXPECT_EQ(lines[3], "");
  const auto header = tabbed(lines[4]);
  ASSERT_EQ(header.size(), 4u + 18u + 4u);
  EXPECT_EQ(header[3], "ratio");
  EXPECT_EQ(header[4], "2f");
  EXPECT_EQ(header[21], "10b");
  EXPECT_EQ((std::vector<std::string>(header.end() - 4, header.end())),
            (std::vector<std::string>{"controls", "control_mean", "at_least", "p"}));
  const auto velso = tabbed(lines[5]);
  ASSERT_EQ(velso.size(), header.size());
  const std::string plain = seeker::plaintextOf(velsoCipher(), false);
  // The doubles are compared exactly, so the printed figure must carry enough digits to be read
  // back as the same value. Rounding to three digits, as the plain text does, would fail here and
  // in the next check.
  EXPECT_EQ(std::stod(velso[2]), seeker::ChanceModel(plain).expected("VELSO"));  // every digit
  EXPECT_EQ(std::stod(velso[3]), 1 / seeker::ChanceModel(plain).expected("VELSO"));
  EXPECT_EQ(velso[22], "30");
  // None of the 30 shuffles holds VELSO, so p is (0 + 1) / (30 + 1).
  EXPECT_EQ(std::stod(velso[25]), 1.0 / 31);
  const auto lso = tabbed(lines[6]);
  EXPECT_EQ(lso[0], "LSO");
}

TEST_F(SeekerCommandLine, OtherTextsAreSearchedTheSameWayAndAnUnreadableOneSaid) {
  std::string other(60, 'A');
  folder.write("OTHER", core::encodeText(other));
  const auto o =
      run({"--control", path("OTHER"), "--control", path("NOFILE"), path("CODED"), "velso", "aaa"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(linesOf(o.err).front(), "seeker: control Diskfile " + path("NOFILE") +
                                        " cannot be read: File not found. It is left out.");
  const auto lines = linesOf(o.out);
  // The section is found by its heading, since the number of lines before it depends on how many
  // places aaa has. The fields are then counted from there: two lines on is VELSO, three lines on
  // AAA.
  const auto at = std::find_if(lines.begin(), lines.end(),
                               [](const std::string& l) { return l.rfind("Other texts", 0) == 0; });
  ASSERT_NE(at, lines.end()) << o.out;
  ASSERT_EQ(lines.end() - at, 5);  // the heading, the field names, two words, the list
  const auto velso = fieldsOf(at[2]);
  // In OTHER no VELSO and nothing expected; AAA: the text ranks below the all-A text.
  EXPECT_EQ(velso[0], "VELSO");
  // Found over expected in OTHER: it has no V, so both are 0. The control still counts in the
  // ranking, where the text comes first of two.
  EXPECT_EQ(velso[2], "0/0");
  EXPECT_EQ((std::vector<std::string>(velso.end() - 3, velso.end())),
            (std::vector<std::string>{"1", "of", "2"}));
  const auto aaa = fieldsOf(at[3]);
  EXPECT_EQ((std::vector<std::string>(aaa.end() - 3, aaa.end())),
            (std::vector<std::string>{"2", "of", "2"}));
  // A control that cannot be read is left out with a remark as long as another one remains. When
  // it was the sole control, the comparison asked for cannot be made and the run fails.
  EXPECT_EQ(run({"--control", path("NOFILE"), path("CODED"), "velso"}).status, 1);
}

TEST_F(SeekerCommandLine, MoreUsageErrors) {
  const std::string coded = path("CODED");
  // The first seed that is too large is 2 to the 64th, which would wrap to 0 in 64 bits; the other
  // would wrap to 7766279631452241919. Both look like good seeds once wrapped, so the overflow has
  // to be caught while the digits are read. An option counts as given twice in either spelling,
  // --seed 1 or --seed=2, and even with the same value.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--seed", "3", coded, "velso"}, "seeker: --seed goes with --test, --matched or --shuffles"},
      {{"--threads", "3", coded, "velso"},
       "seeker: --threads goes with --test, --matched or --shuffles"},
      {{"--dictionary", "d", coded, "velso"}, "seeker: --dictionary goes with --test or --matched"},
      {{"--test", "9", "--matched", "9", coded, "velso"},
       "seeker: --test runs the matched controls: give one of them"},
      {{"--shuffles", "5", "--seed", "18446744073709551616", coded, "velso"},
       "seeker: --seed takes a whole number from 0 to 18446744073709551615, not "
       "'18446744073709551616'"},
      {{"--shuffles", "5", "--seed", "99999999999999999999", coded, "velso"},
       "seeker: --seed takes a whole number from 0 to 18446744073709551615, not "
       "'99999999999999999999'"},
      {{"--shuffles", "5", "--shuffles", "6", coded, "velso"}, "seeker: --shuffles is given twice"},
      {{"--shuffles", "5", "--seed", "1", "--seed=2", coded, "velso"},
       "seeker: --seed is given twice"},
      {{"--shuffles", "5", "--threads", "2", "--threads", "2", coded, "velso"},
       "seeker: --threads is given twice"},
      {{"--shuffles", "0", coded, "velso"},
       "seeker: --shuffles takes a whole number from 1 to 100000000, not '0'"},
      {{"--shuffles=ten", coded, "velso"},
       "seeker: --shuffles takes a whole number from 1 to 100000000, not 'ten'"},
      {{"--shuffles", "5", "--seed", "-1", coded, "velso"},
       "seeker: --seed takes a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"--by-ratio", "--by-p", coded, "velso"},
       "seeker: --by-ratio and --by-p are two orders: give one"},
      {{coded, "velso", "--control"}, "seeker: --control needs a value"},
  };
  for (const auto& [args, complaint] : cases) {
    const auto o = run(args);
    EXPECT_EQ(o.status, 2) << complaint;
    EXPECT_EQ(linesOf(o.err).front(), complaint);
  }
}

// The smallest skip, 2, deals the 60 letters into series of 30, so no word longer than that can
// stand anywhere. The list holds a word on either side of this limit, and the one of exactly 30
// letters is kept.
TEST_F(SeekerCommandLine, ByPoissonPWithoutControlsAndWordsTooLongLeftOut) {
  // 60 letters: the longest series holds 30, so a word of 31 letters is left out.
  folder.write("list.txt",
               "velso\naaa\naaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\naaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\n");
  const auto o = run({"--by-p", "--words", path("list.txt"), path("CODED")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(linesOf(o.err).front(),
            "seeker: 1 word of the list is longer than the longest series (30 letters) and left "
            "out.");
  const auto lines = linesOf(o.out);
  EXPECT_NE(lines[0].find("Seeking 3 words of " + path("list.txt") + ", by Poisson p."),
            std::string::npos);
  EXPECT_EQ(lines[1].rfind("The list: ", 0), 0u);
  auto at = std::find(lines.begin(), lines.end(), "");
  ASSERT_NE(at, lines.end());
  EXPECT_EQ(fieldsOf(at[1]).back(), "Poisson_p");
  std::vector<double> p;
  // The p column is the last one, so it is read from the end of the line, whatever number of
  // fields stands before it.
  for (auto line = at + 2; line != lines.end(); ++line)
    p.push_back(std::stod(fieldsOf(*line).back()));
  ASSERT_EQ(p.size(), 3u);
  EXPECT_TRUE(std::is_sorted(p.begin(), p.end())) << o.out;
  EXPECT_EQ(fieldsOf(at[2])[0], "VELSO");  // found once, expected 0.0002: the smallest p
}

TEST_F(SeekerCommandLine, AWordThatLostAnXOrAZIsCountedOnceHoweverOftenItComes) {
  std::string list;
  // The ten lines are one word to the program. Counting lines would give 11 in the remark;
  // counting different words gives XVELSO and TAXI, so 2.
  for (int i = 0; i < 10; ++i) list += "XVELSO\n";
  folder.write("x10.txt", list + "taxi\n");
  const auto o = run({"--keep-xz", "--words", path("x10.txt"), path("CODED")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(linesOf(o.err).front(),
            "seeker: 2 words of the list lost an X or a Z, which the alphabet lacks.");
}

// A pipe can be read once and has no size to ask for, so the list must be taken in a single pass
// from start to end.
TEST_F(SeekerCommandLine, AWordListFromAPipe) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string list = "velso\nlso\n";
  // The ten bytes fit in the pipe's buffer, so the write returns although nobody is reading yet. A
  // list larger than the buffer would block here for good.
  ASSERT_EQ(write(ends[1], list.data(), list.size()), static_cast<ssize_t>(list.size()));
  // The reader sees the end of the list when the last writing end is closed. Were this one left
  // open, the run would wait for more input and never return.
  close(ends[1]);
  const auto o = run({"--words", "/dev/fd/" + std::to_string(ends[0]), path("CODED")});
  // The path /dev/fd/N names a descriptor of the process, so the reading end has to stay open
  // until the run is over.
  close(ends[0]);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("Seeking 2 words of /dev/fd/"), std::string::npos) << o.out;
}

}  // namespace

namespace {

TEST_F(SeekerCommandLine, AListAgainstChanceGivesItsTotalTheWordsAtSmallPAndHolm) {
  folder.write("two.txt", "velso\naaaa\n");
  const auto o =
      run({"--shuffles", "30", "--seed", "2", "--words", path("two.txt"), path("CODED")});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto lines = linesOf(o.out);
  // Finds the first line with the given start, or an empty string when there is none, so a missing
  // line fails its comparison with a clear value instead of reading past the end.
  auto starting = [&](const std::string& start) {
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    return at == lines.end() ? std::string() : *at;
  };
  // VELSO's 1 and AAAA's places, which every shuffle of a text of A's holds as often.
  EXPECT_NE(starting("The list: "), "") << o.out;
  // The 1 is VELSO, whose p of 1/31 = 0.0323 is under 0.05. AAAA does not count, since the
  // shuffles hold it as often as the text does.
  EXPECT_EQ(starting("Words at p <= 0.05: ").rfind("Words at p <= 0.05: 1, ", 0), 0u) << o.out;
  // The smallest p, 1/31 = 0.0323, is above Holm's first step for 2 words, 0.025.
  EXPECT_EQ(starting("Holm's correction"),
            "Holm's correction for 2 words at 0.05: no word passes.");
  EXPECT_EQ(starting("With 30 controls no p is below 0.0323: p <= 0.01"),
            "With 30 controls no p is below 0.0323: p <= 0.01 cannot be reached.");
  // The sentence runs on in the next line because the text is broken to fit a row; the comparison
  // covers its first row.
  EXPECT_EQ(starting("With 30 controls no p is below 0.0323; Holm"),
            "With 30 controls no p is below 0.0323; Holm's correction for 2 words");
  EXPECT_EQ(starting("The controls' totals, the text's marked:"),
            "The controls' totals, the text's marked:");
}

}  // namespace

namespace {

// A 60-letter cipher file of A's with the letters of VELSO once each, starting at `from` of
// series 1 of skip 7 (so that VELSO itself stands nowhere).
std::string velsoLettersCipher(int from) {
  std::string plain(60, 'A');
  // With from = 2 the letters stand at the zero-based indices 2, 9, 16, 23 and 30. The last one is
  // at from + 28, so from may be 31 at most in a text of 60. The letter counts equal those of
  // CODED, which gives the same expected figures for a word in all these texts.
  for (int i = 0; i < 5; ++i)
    plain[static_cast<std::size_t>(from + i * 7)] = "LOVSE"[static_cast<std::size_t>(i)];
  return core::encodeText(plain);
}

TEST_F(SeekerCommandLine, TheMatchedTestGivesTheBandsFiguresTheSameWithAnyThreads) {
  // No --dictionary is given below, so the run depends on the system's word list, which not every
  // machine has. Without it the test is skipped, not failed.
  if (!std::filesystem::exists("/usr/share/dict/words")) GTEST_SKIP() << "no dictionary";
  const std::string hidden =
      (std::filesystem::path(CADENT_SOURCE_DIR) / "samples" / "HIDDEN").string();
  const std::vector<std::string> args = {"--matched", "1000", "--seed", "1", hidden, "VELSO"};
  const auto o = run(args);
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_EQ(o.err, "");
  const auto lines = linesOf(o.out);
  const auto header = fieldsOf(lines[4]);
  EXPECT_EQ((std::vector<std::string>(header.end() - 4, header.end())),
            (std::vector<std::string>{"Band", "Band_mean", "Band_r", "Band_p"}));
  // VELSO: its count, its band's 50 words' mean, r and p = (r + 1) / 51.
  const auto velso = fieldsOf(lines[5]);
  EXPECT_EQ(velso[0], "VELSO");
  EXPECT_EQ(velso[1], "1");
  EXPECT_EQ(velso[velso.size() - 4], "50");
  // The r depends on the words of the machine's dictionary, so it is read from the output and the
  // p is worked out from it: r = 0 would give 1/51 = 0.0196.
  const int r = std::stoi(velso[velso.size() - 2]);
  EXPECT_EQ(velso.back(), seeker::formatFigure((r + 1) / 51.0));
  EXPECT_NE(o.out.find("VELSO: 1 found; the 50 words of its band "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("at least as many: p = " + velso.back() + "."), std::string::npos);
  // One thread, three threads and the default of the first run must give the same text for the
  // same seed.
  for (const char* threads : {"1", "3"}) {
    auto again = args;
    again.insert(again.begin(), {"--threads", threads});
    EXPECT_EQ(run(again).out, o.out) << threads;
  }
}

// Both kinds of control are asked for in one run, so two test sections are printed, and each must
// repeat its test on the two control texts.
TEST_F(SeekerCommandLine, TheSameTestOnTheControlTextsAndRanksThatTie) {
  folder.write("OTHER1", velsoLettersCipher(2));
  folder.write("OTHER2", velsoLettersCipher(9));
  folder.write("dict.txt", "loves\nsolve\nvoles\nsalve\nslave\nvales\n");
  folder.write("list.txt", "velso\nlevos\n");
  const auto o = run({"--matched", "50", "--shuffles", "40", "--seed", "3", "--dictionary",
                      path("dict.txt"), "--control", path("OTHER1"), "--control", path("OTHER2"),
                      "--words", path("list.txt"), path("CODED")});
  ASSERT_EQ(o.status, 0) << o.err;
  // Each test once more on each control text, as if it were the text.
  for (const char* test : {"Is it more than chance? ", "Against independent letters: "}) {
    const auto at = o.out.find(test);
    ASSERT_NE(at, std::string::npos) << o.out;
    // The search starts at the section's own heading, so the sentence of the first section cannot
    // stand in for a missing one in the second. The check after it asks that the sentence comes
    // before the section goes on to its controls.
    const auto same =
        o.out.find("The same test on 2 control texts, which should hold no planted", at);
    EXPECT_NE(same, std::string::npos) << o.out;
    EXPECT_LT(same, o.out.find("The control", at)) << test;
  }
  // LEVOS stands in none of the three texts, each of which has VELSO's letters: the text's
  // ratio ties with both others'.
  const auto lines = linesOf(o.out);
  // LEVOS begins a line in other tables too; " of 3" picks the one with the ranks, where 3 is the
  // text and its two controls.
  const auto levos = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind("LEVOS ", 0) == 0 && l.find(" of 3") != std::string::npos;
  });
  ASSERT_NE(levos, lines.end()) << o.out;
  const auto f = fieldsOf(*levos);
  // Equal ratios share a span of ranks: with all three tied, the text may be anything from first
  // to third, so it is shown as 1-3 and not as first.
  EXPECT_EQ((std::vector<std::string>(f.end() - 3, f.end())),
            (std::vector<std::string>{"1-3", "of", "3"}));
}

TEST_F(SeekerCommandLine, WhatAFewControlsCanReachAndAMeanAsPreciseAsTheCount) {
  folder.write("two.txt", "velso\naa\n");
  // With 10 controls the smallest p possible is 1/11 = 0.0909, above both 0.05 and 0.01, so the
  // remark names both levels. With 30 it is 1/31 = 0.0323, and 0.01 alone is out of reach.
  const auto o =
      run({"--shuffles", "10", "--seed", "2", "--words", path("two.txt"), path("CODED")});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("With 10 controls no p is below 0.0909: p <= 0.05 and p <= 0.01 cannot be "
                       "reached."),
            std::string::npos)
      << o.out;
  // AA stands some 650 times: the controls' totals to a tenth, and where the text stands.
  // Its paragraph in lines that fit a row, broken wherever a blank is.
  std::string pattern =
      "The list: [0-9]+ found; the controls' totals [0-9]+\\.[0-9] on average, standard "
      "deviation [0-9.]+; the text [0-9]+\\.[0-9][0-9] standard deviations (above|below) their "
      "mean;";
  // Each blank becomes a pattern for any run of white space, so a line break may stand at any of
  // them. The replacement contains no blank itself, which is what lets the loop end.
  for (std::size_t at; (at = pattern.find(' ')) != std::string::npos;)
    pattern.replace(at, 1, "\\s+");
  const std::regex totals(pattern);
  EXPECT_TRUE(std::regex_search(o.out, totals)) << o.out;
  const auto fewer = run({"--shuffles", "30", "--seed", "2", path("CODED"), "velso"});
  EXPECT_NE(fewer.out.find("With 30 controls no p is below 0.0323: p <= 0.01 cannot be reached."),
            std::string::npos)
      << fewer.out;
}

// The arguments are well formed here, so an unreadable dictionary gives status 1, like an
// unreadable Diskfile, and not the usage error's 2.
TEST_F(SeekerCommandLine, TheMatchedTestNeedsADictionaryItCanRead) {
  const auto o = run({"--matched", "10", "--dictionary", path("nodict"), path("CODED"), "velso"});
  EXPECT_EQ(o.status, 1);
  EXPECT_EQ(linesOf(o.err).front(),
            "Dictionary " + path("nodict") + " cannot be read: File not found.");
  // A dictionary that can be read but has no letters is told apart from one that is missing. It is
  // tried with --test, which needs a dictionary just as --matched does.
  folder.write("empty.txt", "12\n");
  EXPECT_EQ(
      linesOf(run({"--test", "10", "--dictionary", path("empty.txt"), path("CODED"), "velso"}).err)
          .front(),
      "Dictionary " + path("empty.txt") + " holds no word.");
}

}  // namespace
