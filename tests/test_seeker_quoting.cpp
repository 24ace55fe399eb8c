// Outside text on the index program's command line: names, words and arguments quoted for a
// terminal.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/alphabet.h"
#include "support/scratch_folder.h"
#include "support/seeker_run.h"
#include "support/text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::linesOf;
using testing_support::runSeeker;

// A retitle, a bell and a lone C1 byte (CSI on a terminal that takes 8-bit controls), and
// the same quoted.
const std::string kBad = "\033]0;T\a\x9b";
const std::string kQuoted = "\\033]0;T\\a\\x9b";

// A folder whose name holds kBad, with the sample HIDDEN, another cipher file, a file that
// is none, a plain text, a word list with a line holding kBad, and a list of no word.
struct SeekerQuoting : testing::Test {
  testing_support::ScratchFolder folder;
  const std::string bad = (folder / ("d" + kBad)).string();
  const std::string shown = (folder / "d").string() + kQuoted;
  const std::string hidden = bad + "/HIDDEN";
  void SetUp() override {
    fs::create_directory(bad);
    fs::copy_file(fs::path(CADENT_SOURCE_DIR) / "samples" / "HIDDEN", hidden);
    folder.write("d" + kBad + "/OTHER", core::encodeText(std::string(60, 'A')));
    folder.write("d" + kBad + "/NOTC", "Hello, world.\n");
    folder.write("d" + kBad + "/TEXT", "Velso is here.\n");
    folder.write("d" + kBad + "/W", "velso\nX" + kBad + "\n");
    folder.write("d" + kBad + "/NONE", "12\n");
  }
};

TEST_F(SeekerQuoting, EveryNameWordAndArgumentFromOutsideIsQuotedOnBothStreams) {
  struct Case {
    std::vector<std::string> args;
    bool onOut;        // standard output, else standard error
    std::string line;  // a line of it holds this
  };
  const Case cases[] = {
      // The titles and tables of the index.
      {{hidden, "velso"}, true, "Diskfile " + shown + "/HIDDEN: 200 letters. Seeking VELSO."},
      {{"--grid", "velso", hidden}, true, "Diskfile " + shown + "/HIDDEN: 200 letters."},
      {{"--text", bad + "/TEXT", "velso"}, true, "Text " + shown + "/TEXT: 11 letters of 15"},
      {{"--words", bad + "/W", hidden}, true, "Seeking 1 word of " + shown + "/W."},
      {{"--words", bad + "/W", hidden, bad + "/OTHER"}, true, shown + "/OTHER "},
      {{"--tsv", "--words", bad + "/W", hidden, bad + "/OTHER"}, true, shown + "/HIDDEN\tVELSO\t"},
      {{"--control", bad + "/OTHER", hidden, "velso"}, true, " " + shown + "/OTHER"},
      // What became of the words: as typed in a list, or given.
      {{"--words", bad + "/W", hidden},
       false,
       "and is left out (--keep-xz keeps them): X" + kQuoted},
      {{hidden, "ta" + kBad + "xi"}, false, "seeker: ta" + kQuoted + "xi is sought as TATI:"},
      {{hidden, "\033]0;1\a"}, false, "seeker: \\033]0;1\\a has no letter of the alphabet"},
      // The refusals of texts, lists and dictionaries.
      {{bad + "/NOFILE", "velso"},
       false,
       "Diskfile " + shown + "/NOFILE cannot be read: File not found."},
      {{bad + "/NOTC", "velso"}, false, "Diskfile " + shown + "/NOTC is not a cipher file: "},
      {{"--text", bad + "/NOFILE", "velso"},
       false,
       "Text " + shown + "/NOFILE cannot be read: File not found."},
      {{"--words", bad + "/NOFILE", hidden},
       false,
       "Word list " + shown + "/NOFILE cannot be read: File not found."},
      {{"--words", bad + "/NONE", hidden}, false, "Word list " + shown + "/NONE holds no word."},
      {{"--control", bad + "/NOFILE", hidden, "velso"},
       false,
       "seeker: control Diskfile " + shown + "/NOFILE cannot be read: File not found."},
      {{"--control", bad + "/NOTC", hidden, "velso"},
       false,
       "seeker: control Diskfile " + shown + "/NOTC is not a cipher file: "},
      {{"--test", "5", "--dictionary", bad + "/NOFILE", hidden, "velso"},
       false,
       "Dictionary " + shown + "/NOFILE cannot be read: File not found."},
      {{"--test", "5", "--dictionary", bad + "/NONE", hidden, "velso"},
       false,
       "Dictionary " + shown + "/NONE holds no word."},
      // The usage errors that name what was given.
      {{"--sideways" + kBad, hidden, "velso"},
       false,
       "seeker: unknown option '--sideways" + kQuoted + "'"},
      {{"--shuffles", "9" + kBad, hidden, "velso"},
       false,
       "seeker: --shuffles takes a whole number from 1 to 100000000, not '9" + kQuoted + "'"},
      {{"--grid", "velso:" + kBad, hidden},
       false,
       "seeker: --grid takes WORD or WORD:N, N a find's number from 1, not 'velso:" + kQuoted +
           "'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto o = runSeeker(c.args);
    const std::string& stream = c.onOut ? o.out : o.err;
    const auto lines = linesOf(stream);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(c.line) != l.npos;
    })) << stream;
    for (const std::string& said : {o.out, o.err})
      for (char raw : {'\033', '\a', '\x9b'}) EXPECT_EQ(said.find(raw), std::string::npos) << said;
  }
}

// The JSON document is for scripts: a name, and a word named in its notes, stand in it as
// they are, in JSON's own escapes (an invalid byte replaced), never quoted for a terminal.
TEST_F(SeekerQuoting, TheJsonDocumentKeepsNamesAsTheyAre) {
  const auto o = runSeeker({"--json", "--words", bad + "/W", hidden});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\"name\":\"" + (folder / "d").string() +
                       "\\u001b]0;T\\u0007\xef\xbf\xbd/HIDDEN\""),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("left out (--keep-xz keeps them): X\\u001b]0;T\\u0007\xef\xbf\xbd\""),
            std::string::npos)
      << o.out;
  EXPECT_EQ(o.out.find("\\\\033"), std::string::npos) << o.out;
}

}  // namespace
