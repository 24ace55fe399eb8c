// The index program's command line: the texts and the words it is given, read and checked.
#include "seeker/cli/inputs.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "core/quoted.h"
#include "devices/device_error.h"
#include "devices/disk.h"
#include "seeker/cli/help_text.h"
#include "seeker/engine/diskfile.h"
#include "seeker/engine/text_files.h"
#include "seeker/engine/word_index.h"
#include "seeker/report/index_text.h"

namespace seeker {

namespace {

// A text as the command line names it: a cipher file by the disk's rules, in the folder of
// its path (the current one without), or with --text a plain text by its path.  Throws
// dev::DeviceError and NotACipherFile.
IndexedText readText(const std::string& given, const Request& request) {
  if (request.text) {
    PlainText text = readPlainText(given);
    turnToPlaintext(text.ciphertext, request.reversed);
    return {given, std::move(text.ciphertext), request.reversed, text.characters};
  }
  const std::filesystem::path path(given);
  dev::Disk disk(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
  std::string text = readCiphertext(disk, path.filename().string());
  turnToPlaintext(text, request.reversed);
  return {given, std::move(text), request.reversed, std::nullopt};
}

// The refusals of a text named on the command line, its name quoted for a terminal.
std::string unreadable(const std::string& name, const Request& request, const dev::DeviceError& e) {
  const std::string quoted = core::quotedForTerminal(name);
  return request.text ? unreadableText(quoted, e) : unreadableDiskfile(quoted, e);
}

std::string notACipher(const std::string& name, const NotACipherFile& n) {
  return notACipherFile(core::quotedForTerminal(name), n);
}

}  // namespace

Texts readTexts(const Request& request, std::ostream& err) {
  Texts texts;
  const std::size_t files = request.wordList ? request.operands.size() : 1;
  for (std::size_t f = 0; f < files; ++f) {
    const std::string& file = request.operands[f];
    try {
      texts.texts.push_back(readText(file, request));
    } catch (const dev::DeviceError& e) {
      throw Refusal{1, unreadable(file, request, e)};
    } catch (const NotACipherFile& n) {
      throw Refusal{1, notACipher(file, n)};
    }
    texts.longest = std::max(texts.longest, texts.texts.back().plaintext.size());
  }
  for (const auto& name : request.controls) {
    try {
      texts.others.push_back(readText(name, request));
      texts.longest = std::max(texts.longest, texts.others.back().plaintext.size());
    } catch (const dev::DeviceError& e) {
      err << "seeker: control " << unreadable(name, request, e) << " It is left out.\n";
    } catch (const NotACipherFile& n) {
      err << "seeker: control " << notACipher(name, n) << " It is left out.\n";
    }
  }
  if (!request.controls.empty() && texts.others.empty())
    throw Refusal{1, "seeker: no control text can be read."};
  return texts;
}

Words readWords(const Request& request, std::size_t longest, std::ostream& err) {
  Words words;
  // A remark on standard error, what it names from outside quoted for a terminal; in the
  // notes (for the JSON document) as it stands.
  auto note = [&](const std::string& said, std::string noted) {
    err << "seeker: " << said << '\n';
    words.notes.push_back(std::move(noted));
  };
  if (!request.wordList) {
    const std::vector<std::string> typed(request.operands.begin() + 1, request.operands.end());
    for (const auto& word : typed) {
      const std::string quoted = core::quotedForTerminal(word);
      if (normaliseWord(word).empty())
        throw Refusal{2, "seeker: " + quoted + " has no letter of the alphabet\n" + kUsage};
      if (losesXOrZ(word)) {
        const std::string sought =
            " is sought as " + normaliseWord(word) + ": X and Z are not in the alphabet.";
        note(quoted + sought, word + sought);
      }
    }
    words.list = wordListOf(typed);
    return words;
  }
  const std::string listName = core::quotedForTerminal(*request.wordList);
  try {
    words.list = readWordList(*request.wordList, {longestSeries(longest), request.keepXOrZ});
  } catch (const dev::DeviceError& e) {
    throw Refusal{1, unreadableWordList(listName, e)};
  }
  constexpr std::string_view kKeepHint = " (--keep-xz keeps them)";
  const std::size_t series = longestSeries(longest);
  const auto said = listRemarks(words.list, series, kKeepHint);
  const auto noted = listRemarks(words.list, series, kKeepHint, Names::AsGiven);
  for (std::size_t r = 0; r < said.size(); ++r) note(said[r], noted[r]);
  if (words.list.words.empty()) throw Refusal{1, "Word list " + listName + " holds no word."};
  return words;
}

}  // namespace seeker
