#pragma once
// The after-entry step's screens both programs share: the new file's name, saving, the reversal.
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "devices/disk.h"

namespace cadent {

// The name screen for a new cipher file, the same in both programs: the
// listing, the name asked under its CAUTION, the screen cleared again.
std::string askNewFileName(con::Console& console, dev::Disk& disk);

// The make-file question of both programs in their own words: `offer`, then
// `otherwise` as the ask's prompt, until the answer is settled.  An answer
// other than M settles it unless `askAgain` (when given) says otherwise; M
// settles it with a name for the new file, and an empty name asks again.
void askToMakeFile(con::Console& console, dev::Disk& disk, std::string_view offer,
                   std::string_view otherwise, std::string& answer, std::string& fileName,
                   const std::function<bool()>& askAgain = {});

// The reversal offer after typing, the same in both programs: the key given,
// on a cleared screen with the line ended.
std::string reversalOffer(con::Console& console);

}  // namespace cadent
