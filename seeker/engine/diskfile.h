#pragma once
// The index program's cipher file: its ciphertext, its plaintext and what keeps it unread.
#include <string>
#include <string_view>

namespace dev {
class Disk;
class DeviceError;
}  // namespace dev

namespace seeker {

// The ciphertext of a cipher file: its first item, folded to capitals.
// Throws dev::DeviceError.
std::string readCiphertext(dev::Disk& disk, std::string_view name);

// The plaintext the readout gives for a ciphertext; with `reversed`, of the
// ciphertext read from its end, as CADENT's D reverses it.
std::string plaintextOf(std::string_view ciphertext, bool reversed);

// "Diskfile NAME cannot be read: File not found."; a text too long for the
// programs says the limit.
std::string unreadableDiskfile(std::string_view name, const dev::DeviceError& e);

// "Word list NAME cannot be read: File not found."
std::string unreadableWordList(std::string_view name, const dev::DeviceError& e);

}  // namespace seeker
