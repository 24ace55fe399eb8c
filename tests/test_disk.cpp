// The disk: files written whole or not at all, the name rules, numbered errors, no link followed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "devices/device_error.h"
#include "devices/disk.h"
#include "support/console_rig.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using dev::Disk;
using testing_support::errorOf;
using testing_support::ScratchFolder;

// put(), contents() and names() reach the folder without going through the Disk under test, so a
// mistake in its name rules cannot hide itself. GoogleTest builds a new fixture for each test,
// which gives each one an empty folder.
class DiskTest : public testing::Test {
 protected:
  void put(const std::string& name, const std::string& bytes) { scratch_.write(name, bytes); }
  std::string contents(const std::string& name) { return scratch_.read(name); }
  // A set makes the comparison independent of the order in which the folder hands out its names.
  std::set<std::string> names() {
    const auto all = scratch_.names();
    return {all.begin(), all.end()};
  }
  ScratchFolder scratch_;
  // This member must stay below scratch_: members are initialised in the order of their
  // declaration, and this one is taken from scratch_.
  const fs::path folder_ = scratch_.path();
};

TEST_F(DiskTest, WritesExactlyTheBytes) {
  Disk disk(folder_);
  disk.openForOutput("five");
  disk.write("ABCDE");
  disk.close();
  disk.openForOutput("seven");
  // writeLine() adds CR LF and write() adds nothing, so the same five letters give files of 7 and
  // 5 bytes.
  disk.writeLine("ABCDE");
  disk.close();
  EXPECT_EQ(contents("FIVE"), "ABCDE");
  EXPECT_EQ(contents("SEVEN"), "ABCDE\r\n");
  EXPECT_EQ(names(), (std::set<std::string>{"FIVE", "SEVEN"}));  // nothing left beside them
}

TEST_F(DiskTest, OpenForOutputEmptiesAnExistingFile) {
  put("MYFILE", "OLD LETTERS");
  Disk disk(folder_);
  // Nothing is written before close(), so the old content must go through the opening and closing
  // alone.
  disk.openForOutput("myfile");
  disk.close();
  EXPECT_EQ(contents("MYFILE"), "");
}

TEST_F(DiskTest, ANewFileExistsFromItsOpening) {
  Disk disk(folder_);
  disk.openForOutput("new");
  EXPECT_TRUE(fs::exists(folder_ / "NEW"));
  // An open file cannot be removed: the disk answers with error 55, and matches the name although
  // it was opened in small letters.
  EXPECT_EQ(errorOf([&] { disk.remove("NEW"); }), 55);
}

// A write that fails midway (a file size limit) leaves the folder as it was:
// an existing file keeps its old content, a new one is not left behind empty.
TEST_F(DiskTest, AFailedWriteLeavesTheFolderAsItWas) {
  struct Case {
    const char* name;
    bool existed;
  } cases[] = {{"keep", true}, {"fresh", false}};
  for (const Case& c : cases) {
    if (c.existed) put("KEEP", "THE OLD TEXT");
    // The names are taken before the opening, because opening a new name already creates its file;
    // the failed write has to remove it again.
    const std::set<std::string> before = names();
    Disk disk(folder_);
    disk.openForOutput(c.name);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Passing the file size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call fails instead and the disk can report it.
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, to 4 bytes. The hard limit stays as it was, so an ordinary
    // process may raise the soft one again afterwards.
    small.rlim_cur = 4;
    setrlimit(RLIMIT_FSIZE, &small);
    const int error = errorOf([&] { disk.write("NEW TEXT THAT DOES NOT FIT"); });
    // The limit holds for the whole process, so it is restored before the checks, whose messages
    // may themselves go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(error, 57) << c.name;
    // The failed write closes the file by itself; the caller has no close() left to do.
    EXPECT_FALSE(disk.isOpen()) << c.name;
    EXPECT_EQ(names(), before) << c.name;
    if (c.existed) {
      EXPECT_EQ(contents("KEEP"), "THE OLD TEXT");
    }
    // The folder is emptied by making it anew, so KEEP from the first case is not there when the
    // second begins.
    fs::remove_all(folder_);
    fs::create_directory(folder_);
  }
}

TEST_F(DiskTest, AnExistingFileMatchingIgnoringCaseIsTheFileMeant) {
  put("sonnet", "SHALL I COMPARE");
  Disk disk(folder_);
  disk.openForInput("SONNET");
  EXPECT_EQ(disk.readItem(), "SHALL I COMPARE");
  disk.close();
  // The spelling in the folder wins over the one typed: the output goes to the existing "sonnet",
  // and no SONNET appears beside it.
  disk.openForOutput("Sonnet");
  disk.write("THEE");
  disk.close();
  EXPECT_EQ(names(), (std::set<std::string>{"sonnet"}));
  EXPECT_EQ(contents("sonnet"), "THEE");
  disk.remove("SONNET");
  EXPECT_TRUE(names().empty());
}

TEST_F(DiskTest, ReadsItemsUntilTheEnd) {
  put("TWO", "ABC,DEF\r\n");
  Disk disk(folder_);
  disk.openForInput("two");
  EXPECT_FALSE(disk.endOfFile());
  EXPECT_EQ(disk.readItem(), "ABC");
  EXPECT_EQ(disk.readItem(), "DEF");
  // Reading DEF also takes the CR LF after it, so the end is reached at once and no empty third
  // item follows.
  EXPECT_TRUE(disk.endOfFile());
  EXPECT_EQ(errorOf([&] { disk.readItem(); }), 62);
}

TEST_F(DiskTest, ReadsABinaryFileWithoutHarm) {
  std::string bytes;
  // 7 and 256 have no common factor, so i * 7 runs through all 256 byte values before it repeats.
  // The 4096 bytes hold each value 16 times, quotes, commas and control characters among them.
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7) % 256);
  put("BINARY", bytes);
  Disk disk(folder_);
  disk.openForInput("binary");
  int items = 0;
  while (!disk.endOfFile() && errorOf([&] { disk.readItem(); }) == 0) ++items;
  // The loop may stop at the end of the file or at the first numbered error; either is accepted as
  // long as one item was read.
  EXPECT_GT(items, 0);
}

TEST_F(DiskTest, NumberedErrors) {
  fs::create_directory(folder_ / "SUB");
  put("OTHER", "X");
  Disk disk(folder_);
  // Making a Disk for a folder that does not exist raises no error; error 76 comes with the first
  // opening.
  Disk gone(folder_ / "missing");
  struct Case {
    const char* what;
    std::function<void()> action;
    int error;
  };
  // One Disk serves nearly all the cases, so a refused opening must leave nothing open: a file
  // still open would turn the next opening into error 55 and the last case, a read on no file,
  // into something else.
  const Case cases[] = {
      {"input missing", [&] { disk.openForInput("nothing"); }, 53},
      {"input bad name", [&] { disk.openForInput("a*"); }, 64},
      {"input a directory", [&] { disk.openForInput("sub"); }, 75},
      {"output a directory", [&] { disk.openForOutput("sub"); }, 75},
      {"input missing folder", [&] { gone.openForInput("other"); }, 76},
      {"erase missing", [&] { disk.remove("nothing"); }, 53},
      {"erase a directory", [&] { disk.remove("sub"); }, 75},
      {"erase a wildcard", [&] { disk.remove("*"); }, 64},
      {"rename missing", [&] { disk.rename("nothing", "new"); }, 53},
      {"rename onto a directory", [&] { disk.rename("other", "sub"); }, 58},
      {"rename to a bad name", [&] { disk.rename("other", "../other"); }, 64},
      {"read on no file", [&] { disk.readItem(); }, 54},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.action), c.error) << c.what;
  // The refused erase and rename must have left the directory in place.
  EXPECT_TRUE(fs::is_directory(folder_ / "SUB"));
}

TEST_F(DiskTest, ModeErrorsOfTheOpenFile) {
  put("IN", "A");
  Disk disk(folder_);
  disk.openForOutput("out");
  // Asking for the end of a file needs a file opened for input, just as reading does, so both give
  // error 54 here.
  EXPECT_EQ(errorOf([&] { disk.endOfFile(); }), 54);
  EXPECT_EQ(errorOf([&] { disk.readItem(); }), 54);
  EXPECT_EQ(errorOf([&] { disk.openForInput("in"); }), 55);
  // The disk holds one open file at a time; without this call the opening below would give error
  // 55 like the one above.
  disk.closeAll();
  disk.openForInput("in");
  EXPECT_EQ(errorOf([&] { disk.write("B"); }), 54);
  EXPECT_EQ(errorOf([&] { disk.remove("IN"); }), 55);
}

TEST_F(DiskTest, RenameNeverOverwrites) {
  put("FIRST", "ONE");
  put("second", "TWO");
  Disk disk(folder_);
  // The target is typed in capitals while the existing file is in small letters. Ignoring case
  // must find it, or the folder would end up with two names the disk cannot tell apart.
  EXPECT_EQ(errorOf([&] { disk.rename("first", "SECOND"); }), 58);
  EXPECT_EQ(contents("FIRST"), "ONE");
  EXPECT_EQ(contents("second"), "TWO");
  disk.rename("first", "third");
  // The new name is stored in capitals, while the file that took no part keeps its own spelling.
  EXPECT_EQ(names(), (std::set<std::string>{"THIRD", "second"}));
  EXPECT_EQ(contents("THIRD"), "ONE");
}

TEST_F(DiskTest, ASymlinkIsNeverFollowed) {
  put("TARGET", "SECRET");
  fs::create_symlink(folder_ / "TARGET", folder_ / "LINK");
  Disk disk(folder_);
  EXPECT_EQ(errorOf([&] { disk.openForInput("link"); }), 75);
  EXPECT_EQ(errorOf([&] { disk.openForOutput("link"); }), 75);
  // The refusal has to come before the output file is emptied, or the link's target would have
  // lost its content.
  EXPECT_EQ(contents("TARGET"), "SECRET");
}

TEST_F(DiskTest, ListsNamesWithoutExtensionInCapitals) {
  for (const char* name : {"sonnet", "MYFILE", "notes.txt", ".hidden", "abcdefghij", "a+b"})
    put(name, "X");
  fs::create_directory(folder_ / "sub");
  fs::create_symlink(folder_ / "MYFILE", folder_ / "LINK");
  const Disk disk(folder_);
  // Left out are the name with an extension, the hidden one, the one of ten letters, the one with
  // a plus sign and the link. Directories are listed and marked true, and the entries come sorted.
  const std::vector<Disk::Entry> expected = {{"MYFILE", false}, {"SONNET", false}, {"SUB", true}};
  EXPECT_EQ(disk.listedEntries(), expected);
  EXPECT_EQ(disk.directoryLine(), fs::canonical(folder_).string());
}

}  // namespace

namespace {

// A file's bytes as they are handed on, block after block: by the disk's name rules, or by
// a host path.
std::string readWhole(const Disk& disk, std::string_view name) {
  std::string bytes;
  disk.readBlocks(name, [&](std::string_view block) { bytes += block; });
  return bytes;
}
std::string readHostFile(const fs::path& path) {
  std::string bytes;
  dev::readHostFileBlocks(path, [&](std::string_view block) { bytes += block; });
  return bytes;
}

TEST_F(DiskTest, ReadsAWholeFileByTheNameRulesWithoutFollowingALink) {
  put("Words.lst", "velso\nLark\r\n\"quoted\",comma\n");
  fs::create_symlink(folder_ / "Words.lst", folder_ / "LINKED.LST");
  fs::create_directory(folder_ / "SUB.LST");
  // Nothing ever writes to this pipe, so a plain blocking open would hang the test; the refusal
  // must come without waiting for a writer.
  ASSERT_EQ(mkfifo((folder_ / "PIPE.LST").c_str(), 0600), 0);
  const Disk disk(folder_);
  // Every byte as it stands, items and line ends alike; the name in any case.
  EXPECT_EQ(readWhole(disk, "words.lst"), "velso\nLark\r\n\"quoted\",comma\n");
  const struct {
    const char* name;
    int error;
  } refused[] = {{"NOSUCH.LST", dev::err::FileNotFound},
                 {"LINKED.LST", dev::err::PathFileAccess},
                 {"SUB.LST", dev::err::PathFileAccess},
                 {"PIPE.LST", dev::err::PathFileAccess},
                 {"../WORDS.LST", dev::err::BadFileName}};
  for (const auto& c : refused)
    EXPECT_EQ(errorOf([&] { readWhole(disk, c.name); }), c.error) << c.name;
  // Reading blocks by name works on a const Disk and does not count as its open file.
  EXPECT_FALSE(disk.isOpen());
}

TEST(HostFile, ReadsAPathFollowingLinksAndPipes) {
  const ScratchFolder scratch;
  const fs::path folder = scratch.path();
  scratch.write("words", "alpha\nbeta\n");
  fs::create_symlink(folder / "words", folder / "link");
  EXPECT_EQ(readHostFile(folder / "link"), "alpha\nbeta\n");
  EXPECT_EQ(errorOf([&] { readHostFile(folder / "none"); }), dev::err::FileNotFound);
  EXPECT_EQ(errorOf([&] { readHostFile(folder); }), dev::err::PathFileAccess);

  // Errors come back as text instead of an exception. An exception thrown while the writer thread
  // below runs would destroy that thread unjoined, which ends the whole program.
  auto read = [](const fs::path& path) {
    try {
      return readHostFile(path);
    } catch (const dev::DeviceError& e) {
      return "error " + std::to_string(e.number());
    }
  };
  // A pipe named as the shell names <(...): read to its end, more than one block.
  const std::string many(200000, 'w');
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  // The writer needs a thread of its own: a pipe holds a limited number of bytes, so writing all
  // 200000 before the read begins would block for good.
  std::thread writer([&] {
    for (std::size_t at = 0; at < many.size();) {
      // write() may take fewer bytes than it is offered, so the loop goes on from the place it
      // reached.
      const ssize_t n = write(ends[1], many.data() + at, many.size() - at);
      if (n <= 0) break;
      at += static_cast<std::size_t>(n);
    }
    // The reader sees the end of the pipe only once its write end is closed; without this the read
    // would wait on.
    close(ends[1]);
  });
  const std::string got = read("/dev/fd/" + std::to_string(ends[0]));
  // The size is compared first and at most 20 characters are shown, so a failure prints a short
  // text such as "error 75" and not 200000 letters.
  EXPECT_EQ(got.size(), many.size()) << got.substr(0, 20);
  EXPECT_TRUE(got == many);
  close(ends[0]);
  writer.join();

  // A named FIFO that nothing writes is never waited on; a terminal or device is no list.
  ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(read(folder / "fifo"), "");
  // This device never runs out of bytes, so it has to be refused by its kind before a read to its
  // end begins.
  EXPECT_EQ(read("/dev/zero"), "error 75");
}

// The check is called after every block and, while a pipe has nothing yet, every 50 ms;
// what it throws ends the read, so that a wait on a writer that never writes can be left.
TEST(HostFile, TheCheckComesBetweenBlocksAndWhileAPipeWaitsAndCanEndTheRead) {
  const ScratchFolder scratch;
  scratch.write("words", std::string(3 * 65536 + 10, 'w'));
  int checks = 0;
  std::size_t bytes = 0;
  dev::readHostFileBlocks(
      scratch / "words", [&](std::string_view block) { bytes += block.size(); }, [&] { ++checks; });
  EXPECT_EQ(bytes, 3u * 65536 + 10);
  // The file is three full blocks of 65536 bytes and a rest of 10, so four blocks and four checks.
  EXPECT_EQ(checks, 4);

  ASSERT_EQ(mkfifo((scratch / "fifo").c_str(), 0600), 0);
  // Opening the FIFO for both reading and writing does not wait for a partner on Linux. It also
  // keeps a write end open, so the reader finds the pipe empty but not ended, unlike a FIFO
  // without a writer, which reads as empty.
  const int writer = open((scratch / "fifo").c_str(), O_RDWR | O_NONBLOCK);  // that never writes
  ASSERT_GE(writer, 0);
  // A type of the test's own shows that the exception leaves the read unchanged, not turned into a
  // numbered error.
  struct Left {};
  checks = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(dev::readHostFileBlocks(
                   scratch / "fifo", [](std::string_view) {},
                   [&] {
                     if (++checks == 3) throw Left{};
                   }),
               Left);
  // Between the first and the third check lie two waits of 50 ms, so at least 100 ms must have
  // passed. A shorter time would mean that the read spins without waiting.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  close(writer);
}

}  // namespace
