// The index program's texts on its command line: plain texts, what is no cipher file, several
// texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "convert/conversion.h"
#include "core/alphabet.h"
#include "devices/item_reader.h"
#include "support/scratch_folder.h"
#include "support/seeker_run.h"
#include "support/text.h"

namespace {

using testing_support::fieldsOf;
using testing_support::linesOf;
using testing_support::runSeeker;

// The first verses of Genesis (King James), prepared for the converter as its screens ask:
// one double quote at the start and no other, the lines ending in CR LF.
std::string preparedText() {
  const char* const verses[] = {
      "In the beginning God created the heaven and the earth.",
      "And the earth was without form, and void; and darkness was upon the face of the deep.",
      "And the Spirit of God moved upon the face of the waters.",
      "And God said, Let there be light: and there was light.",
      "And God saw the light, that it was good: and God divided the light from the darkness.",
      "And God called the light Day, and the darkness he called Night.",
      "And the evening and the morning were the first day.",
  };
  // This quote is byte 1 of the file, the place where the refusal test expects the program to
  // report the first character outside the alphabet.
  std::string text = "\"";
  // The last verse gets its CR LF too, so the text ends in one; the refusal test relies on this
  // when it stops its count two characters short.
  for (const char* verse : verses) text += std::string(verse) + "\r\n";
  return text;
}

// The cipher file the converter makes of a prepared text: its one item converted, CR LF after.
std::string convertersCipherFile(const std::string& prepared) {
  // One item is read, so the whole text has to arrive as that item: a comma or line end that cut
  // it short would leave the cipher file with fewer letters than the plain text, and the title and
  // index comparisons would fail.
  dev::ItemReader reader(std::make_unique<dev::StringSource>(prepared));
  // A caller that wants the number of letters takes 2 off the size for this CR LF.
  return convert::convertText(reader.readItem()).result + "\r\n";
}

// A run's plain text after its title, which names the file.
std::vector<std::string> afterTitle(const std::string& out) {
  auto lines = linesOf(out);
  // An empty output stays an empty list, since erasing the first element of an empty vector is
  // undefined.
  if (!lines.empty()) lines.erase(lines.begin());
  return lines;
}

// Googletest builds a new fixture for each test and runs SetUp before its body, so a test may add
// files to the folder without another test seeing them. The word list holds 12 words, a number the
// expected titles spell out; a word added here must be counted there.
struct SeekerTexts : testing::Test {
  testing_support::ScratchFolder folder;
  // The program prints file names as they were given to it, so tests pass and expect the same full
  // path from here.
  std::string path(const std::string& name) const { return (folder / name).string(); }
  void SetUp() override {
    folder.write("GEN1", preparedText());
    folder.write("GEN1C", convertersCipherFile(preparedText()));
    folder.write("words.txt", "god\nthe\nat\nin\non\nso\nto\nhe\nme\nas\nvelso\nlight\n");
  }
};

TEST_F(SeekerTexts, APreparedTextIsRefusedAndTheConvertersCipherFileOfItAccepted) {
  const std::string prepared = preparedText();
  // Every character but the alphabet's letters (either case) and the closing CR LF.
  long outside = 0;
  // Writing i + 2 < size keeps the unsigned arithmetic from wrapping, as size - 2 would on a text
  // shorter than two characters. Of the seven CR LF pairs the six inner ones are counted, giving
  // 12 characters besides the blanks, the punctuation and the opening quote.
  for (std::size_t i = 0; i + 2 < prepared.size(); ++i)
    if (core::kAlphabet.find(core::caseFold(prepared[i])) == std::string_view::npos) ++outside;

  // A refusal must show in three places: status 1, nothing on standard output, and the full
  // message on standard error.
  const auto refused = runSeeker({"--words", path("words.txt"), path("GEN1")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(linesOf(refused.err),
            std::vector<std::string>{"Diskfile " + path("GEN1") +
                                     " is not a cipher file: " + std::to_string(outside) +
                                     " characters in it are outside the alphabet, the first at "
                                     "byte 1 ('\"'). Make a cipher file of it with CADENT's text "
                                     "converter, or index it as a plain text with seeker --text."});
  // The plain text is now the control and the text to index is a proper cipher file, so the
  // refusal can come from the control alone. Just the start of the message is compared: rfind with
  // position 0 returns 0 exactly when the line begins with the given words.
  const auto asControl =
      runSeeker({"--control", path("GEN1"), "--words", path("words.txt"), path("GEN1C")});
  EXPECT_EQ(asControl.status, 1);
  EXPECT_EQ(linesOf(asControl.err)
                .front()
                .rfind("seeker: control Diskfile " + path("GEN1") + " is not a cipher file: ", 0),
            0u)
      << asControl.err;

  // From here the same verses go in by both ways, as a cipher file and as plain text. The status
  // checks are ASSERTs so that a failed run ends the test before its output is taken apart.
  const auto cipher = runSeeker({"--words", path("words.txt"), path("GEN1C")});
  const auto text = runSeeker({"--text", "--words", path("words.txt"), path("GEN1")});
  ASSERT_EQ(cipher.status, 0) << cipher.err;
  ASSERT_EQ(text.status, 0) << text.err;
  // Both titles must give this count, so it also checks that --text picks out as many letters as
  // the converter wrote. std::to_string puts no comma at the thousands, while the program does
  // (100,000 in the long text's title), so these expectations hold for counts below 1,000, as
  // here.
  const std::size_t letters = convertersCipherFile(prepared).size() - 2;
  EXPECT_EQ(linesOf(cipher.out).front(),
            "Diskfile " + path("GEN1C") + ": " + std::to_string(letters) +
                " letters. Seeking 12 words of " + path("words.txt") + ".");
  EXPECT_EQ(linesOf(text.out).front(), "Text " + path("GEN1") + ": " + std::to_string(letters) +
                                           " letters of " + std::to_string(prepared.size()) +
                                           " characters. Seeking 12 words of " + path("words.txt") +
                                           ".");
  // The titles differ in wording, so they are dropped; everything below them must agree line for
  // line.
  EXPECT_EQ(afterTitle(text.out), afterTitle(cipher.out));
  EXPECT_GT(afterTitle(cipher.out).size(), 30u) << cipher.out;  // places to compare
}

TEST_F(SeekerTexts, ACipherFileReadAsAPlainTextGivesTheSameIndex) {
  folder.write("HIDDEN", testing_support::slurp(std::filesystem::path(CADENT_SOURCE_DIR) /
                                                "samples" / "HIDDEN"));
  folder.write("LOWER", "bdeqsmhlkaabbceftprs\r\n");  // lower case, folded by the reader
  for (const char* name : {"HIDDEN", "GEN1C", "LOWER"}) {
    // Three files under three sets of options make nine pairs of runs. The fixed seed makes the
    // shuffles of a pair the same, without which their figures could not be compared.
    for (std::vector<std::string> options :
         {std::vector<std::string>{}, {"--reversed"}, {"--shuffles", "20", "--seed", "5"}}) {
      // The common options go after the varied ones, so options.front() in the failure message
      // names the set being tried, or --control for the set with none.
      options.insert(options.end(), {"--control", path("GEN1C"), "--words", path("words.txt")});
      auto asText = options;
      // The copy is taken before the file name is added, so the name has to be appended to both
      // lists below.
      asText.insert(asText.begin(), "--text");
      options.push_back(path(name));
      asText.push_back(path(name));
      const auto cipher = runSeeker(options), text = runSeeker(asText);
      ASSERT_EQ(cipher.status, 0) << cipher.err;
      ASSERT_EQ(text.status, 0) << text.err;
      EXPECT_EQ(afterTitle(text.out), afterTitle(cipher.out)) << name << " " << options.front();
    }
  }
}

TEST_F(SeekerTexts, APlainTextLongerThanAnyCipherFileIsReadWhole) {
  // 100,000 letters, VELSO at skip 7 from plaintext position 90,001; written in lower case
  // with a blank after every fifth letter: 120,000 characters.
  std::string plain(100000, 'A');
  // The index counts from 0 and the program from 1: V goes to 90000, reported as 90,001, and O to
  // 90000 + 28. The other letters are all A, so VELSO can be spelled at this one place, forwards
  // at skip 7.
  for (std::size_t i = 0; i < 5; ++i) plain[90000 + 7 * i] = "VELSO"[i];
  // The index seeks words in the decoded text, so the planted plaintext has to be enciphered
  // before it is written.
  const std::string cipher = core::encodeText(plain);
  std::string text;
  // Setting bit 32 turns a capital into its small letter, as 'A' (65) into 'a' (97). The blanks
  // add 100,000 / 5 = 20,000 characters to the letters.
  for (std::size_t i = 0; i < cipher.size(); ++i)
    text += std::string(1, static_cast<char>(cipher[i] | 32)) + (i % 5 == 4 ? " " : "");
  folder.write("long.txt", text);
  const auto o = runSeeker({"--text", path("long.txt"), "velso"});
  ASSERT_EQ(o.status, 0) << o.err;
  const auto lines = linesOf(o.out);
  EXPECT_EQ(lines[0],
            "Text " + path("long.txt") + ": 100,000 letters of 120,000 characters. Seeking VELSO.");
  // The places start at the third line. Of a place's fields, number 1 is the skip, 6 the position
  // and 7 the direction, counted from 0, hence the check for at least eight.
  const auto place = fieldsOf(lines[2]);
  ASSERT_GE(place.size(), 8u);
  EXPECT_EQ(place[1], "7");
  EXPECT_EQ(place[6], "90001");
  EXPECT_EQ(place[7], "forwards");
}

// Several texts: each text's index as a run of its own gives it, in turn, then the summary.
TEST_F(SeekerTexts, SeveralTextsEachInTurnThenTheSummary) {
  folder.write("A", core::encodeText(testing_support::alphabetRun(300)));
  const std::vector<std::string> options = {"--shuffles", "30",      "--seed",
                                            "9",          "--words", path("words.txt")};
  const std::vector<std::string> names = {"GEN1C", "A"};
  auto args = options;
  for (const auto& n : names) args.push_back(path(n));
  const auto all = runSeeker(args);
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_EQ(all.err, "");

  // Collects what the joint run should print before its summary, while rows collects the summary's
  // expected lines from the same single runs.
  std::string alone;
  std::vector<std::vector<std::string>> rows;
  for (const auto& n : names) {
    auto one = options;
    one.push_back(path(n));
    const auto o = runSeeker(one);
    ASSERT_EQ(o.status, 0) << o.err;
    // Each output ends its own last line, so the extra line end makes one blank line between texts
    // and none before the first.
    alone += (alone.empty() ? "" : "\n") + o.out;
    const auto lines = linesOf(o.out);
    // "The list: 28 found, 27.6 expected by chance, ratio 1.01." and "... p = 0.0323."
    const auto list = fieldsOf(lines[1]);
    // The list's p, its paragraph's lines joined.
    std::string joined;
    // The paragraph is wrapped, so the phrase sought may be broken over two lines; joining them
    // with blanks makes it whole again.
    for (const auto& line : lines) joined += line + " ";
    const auto p = joined.find("at least as many: p = ");
    ASSERT_NE(p, std::string::npos);
    // The phrase is 22 characters long, so the figure starts at p + 22 and runs to the next blank,
    // as in "0.0323.".
    std::string pFigure =
        fieldsOf(joined.substr(p + 22, joined.find(' ', p + 22) - p - 22)).front();
    pFigure.pop_back();  // its full stop
    // In the sample line above, split at blanks, field 2 is 28, field 4 is 27.6 and field 9 is
    // "1.01.", whose full stop is removed.
    std::string ratio = list[9];
    ratio.pop_back();
    // The order is that of the summary's columns. The letter count is field 2 of the title, which
    // holds as long as the path contains no blank.
    rows.push_back({path(n), fieldsOf(lines[0])[2], list[2], list[4], ratio, pFigure});
  }
  // This must pass before the next line: substr throws when its start lies beyond the end of a
  // shorter output.
  ASSERT_EQ(all.out.substr(0, alone.size()), alone);
  const auto summary = linesOf(all.out.substr(alone.size()));
  // A blank line, the summary's title and its field names, then one row for each text: five lines
  // here.
  ASSERT_EQ(summary.size(), 2 + 1 + names.size()) << all.out.substr(alone.size());
  EXPECT_EQ(summary[0], "");
  EXPECT_EQ(summary[1], "The texts, the list's finds in each:");
  EXPECT_EQ(fieldsOf(summary[2]), (std::vector<std::string>{"Text", "Letters", "Found", "Expected",
                                                            "Ratio", "Shuffles_p"}));
  for (std::size_t t = 0; t < names.size(); ++t) EXPECT_EQ(fieldsOf(summary[3 + t]), rows[t]);
}

TEST_F(SeekerTexts, TheSummaryLeavesOutThePlacesAndNothingElse) {
  // The second case gives the same file twice, so a repeated text must keep its own part of the
  // output.
  for (const std::vector<std::string>& files :
       {std::vector<std::string>{path("GEN1C")}, {path("GEN1C"), path("GEN1C")}}) {
    std::vector<std::string> args = {"--shuffles", "10",          "--seed",  "3",
                                     "--control",  path("GEN1C"), "--words", path("words.txt")};
    args.insert(args.end(), files.begin(), files.end());
    auto summaryArgs = args;
    summaryArgs.insert(summaryArgs.begin(), "--summary");
    const auto full = runSeeker(args), summary = runSeeker(summaryArgs);
    ASSERT_EQ(full.status, 0) << full.err;
    ASSERT_EQ(summary.status, 0) << summary.err;
    // The full text less the places' field names and the places, up to each blank line.
    std::vector<std::string> without;
    bool places = false;
    for (const auto& line : linesOf(full.out)) {
      // The second field is checked as well, so that another line beginning with "Word" is kept.
      // The flag is set before the line is pushed, which drops the field names along with the
      // places.
      if (line.rfind("Word ", 0) == 0 && fieldsOf(line)[1] == "Skip") places = true;
      // Cleared before the push, so the blank line that ends the places is itself kept.
      if (line.empty()) places = false;
      if (!places) without.push_back(line);
    }
    // Without this the test would also pass if the full run had printed no places at all.
    EXPECT_LT(without.size(), linesOf(full.out).size());
    EXPECT_EQ(linesOf(summary.out), without) << files.size() << " texts";
  }
}

TEST_F(SeekerTexts, TsvSaysWhatItLeavesOut) {
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  const std::string gen = path("GEN1C");
  // The message grows with what was asked for: nothing for a single word, the totals for a list,
  // and the full enumeration once shuffles, a control and a second text are added.
  const Case cases[] = {
      {{gen, "god"}, ""},
      {{"--words", path("words.txt"), gen},
       "seeker: --tsv writes the places and the words; it leaves out the list's totals (--json "
       "writes them all)."},
      {{"--shuffles", "5", "--seed", "1", "--control", gen, "--words", path("words.txt"), gen, gen},
       "seeker: --tsv writes the places and the words; it leaves out the list's totals, the "
       "list's p against the controls, the words at p <= 0.05 and 0.01, Holm's correction, the "
       "histogram, the other texts' figures and the summary of the texts (--json writes them "
       "all)."},
  };
  for (const auto& c : cases) {
    auto args = c.args;
    args.insert(args.begin(), "--tsv");
    // Leaving figures out is no failure: the status stays 0 and the message goes to standard
    // error, apart from the table.
    const auto o = runSeeker(args);
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, c.err.empty() ? "" : c.err + "\n");
  }
}

// The same figures from the plain text, --tsv and --json: tests/support/seeker_figures.py
// loads the document with Python's json and reads the other two as a script would.
TEST_F(SeekerTexts, TheSameFiguresInThePlainTextTsvAndJson) {
  folder.write("A", core::encodeText(testing_support::alphabetRun(300)));
  folder.write("gen.txt", preparedText());
  // A dictionary of some words of the list and others, so that the matched controls run.
  folder.write("dict.txt",
               "day\nnight\nlight\nwater\nearth\nheaven\ngod\nthe\nand\nwas\nform\n"
               "void\ndeep\nface\nspirit\nmoved\nsaid\ngood\ndivided\ncalled\n");
  const std::string gen = path("GEN1C"), list = path("words.txt"), dict = path("dict.txt");
  // Between them the runs cover matched and shuffled controls, a list and a single word, both sort
  // orders, several texts, and plain text with the summary alone. Those that draw controls fix the
  // seed, since each is run three times and the three outputs must hold equal figures.
  const std::vector<std::vector<std::string>> runs = {
      {"--matched", "30", "--dictionary", dict, "--shuffles", "20", "--seed", "3", "--control",
       path("A"), "--words", list, gen},
      {"--matched", "20", "--dictionary", dict, "--seed", "5", gen, "light"},
      {"--shuffles", "40", "--seed", "7", "--control", path("A"), "--words", list, gen},
      {"--shuffles", "25", "--seed", "2", "--by-ratio", "--words", list, gen, path("A"), gen},
      {"--by-p", "--words", list, gen},
      {"--shuffles", "15", "--seed", "4", gen, "god"},
      {"--text", "--summary", "--shuffles", "12", "--seed", "1", "--by-p", "--control",
       path("gen.txt"), "--words", list, path("gen.txt"), path("A")},
  };
  const std::string script =
      (std::filesystem::path(CADENT_SOURCE_DIR) / "tests" / "support" / "seeker_figures.py")
          .string();
  for (const auto& args : runs) {
    SCOPED_TRACE(args.front() + " ... " + args.back());
    for (const char* form : {"", "--tsv", "--json"}) {
      auto formed = args;
      if (*form) formed.insert(formed.begin(), form);
      const auto o = runSeeker(formed);
      ASSERT_EQ(o.status, 0) << o.err;
      // The form is part of the file name, so --tsv goes to out--tsv; the command below names the
      // files in the same way.
      folder.write(std::string("out") + form, o.out);
    }
    // Standard output is redirected first and standard error joined to it after, so both end up in
    // the file shown on failure.
    const std::string command = "python3 " + script + " " + path("out") + " " + path("out--tsv") +
                                " " + path("out--json") + " > " + path("said") + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << folder.read("said");
  }
}

}  // namespace
