#pragma once
// The index program's texts read from files, each a block at a time: cipher files, plain texts,
// lists.
#include <filesystem>
#include <string>
#include <string_view>

#include "seeker/engine/plain_text.h"
#include "seeker/engine/word_list.h"

namespace dev {
class Disk;
}  // namespace dev

namespace seeker {

// The ciphertext of a cipher file named by the disk's rules: its first item, folded to
// capitals, once CipherFileCheck has found nothing in it outside the alphabet.  Throws
// dev::DeviceError, and NotACipherFile.
std::string readCiphertext(dev::Disk& disk, std::string_view name);

// A plain text named by a host path (a pipe too), by PlainTextReader's rules.  Throws
// dev::DeviceError.
PlainText readPlainText(const std::filesystem::path& path);

// A word list named by a host path (a pipe too), by WordListReader's rules.  Throws
// dev::DeviceError.
WordList readWordList(const std::filesystem::path& path, WordRules rules);

}  // namespace seeker
