#pragma once
// A folder for the index program's end-to-end tests: the sample HIDDEN, the longest text, a long
// list.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "support/scratch_folder.h"
#include "support/tmux_session.h"

namespace e2e {

// A folder with the sample HIDDEN, a cipher file of the longest text (LONGEST), a word list
// (BIG.LST) of `words` lines of `shortest` to `longest` letters drawn at random (by default
// a million words of 20 letters, some 60 MB once held) and one of 10,000 words of 6 letters
// (W10K.LST).
struct BigFolder {
  testing_support::ScratchFolder scratch;
  std::filesystem::path path = scratch.path();
  explicit BigFolder(std::size_t words = 1000000, std::size_t shortest = 20,
                     std::size_t longest = 20) {
    std::filesystem::copy_file(std::filesystem::path(CADENT_SOURCE_DIR) / "samples" / "HIDDEN",
                               path / "HIDDEN");
    const std::string letters = "ABCDEFGHIKLMNOPQRSTVY";
    std::string text, list;
    std::mt19937 draws(7);
    auto draw = [&] { return letters[draws() % letters.size()]; };
    for (int i = 0; i < 32767; ++i) text += draw();
    std::ofstream(path / "LONGEST") << text;
    for (std::size_t w = 0; w < words; ++w) {
      const std::size_t length =
          longest > shortest ? shortest + draws() % (longest - shortest + 1) : shortest;
      for (std::size_t c = 0; c < length; ++c) list += draw();
      list += '\n';
    }
    std::ofstream(path / "BIG.LST") << list;
    list.clear();
    for (int w = 0; w < 10000; ++w) {
      for (int c = 0; c < 6; ++c) list += draw();
      list += '\n';
    }
    std::ofstream(path / "W10K.LST") << list;
  }
  std::string cd() const { return "cd " + shellQuote(path.string()) + " && "; }
};

}  // namespace e2e
