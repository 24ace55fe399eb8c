#pragma once
// The screen program's own profiles: its readout, editor, converter, title and information texts.
#include "convert/converter.h"
#include "screens/entry_editor.h"
#include "screens/information_screen.h"
#include "screens/readout.h"
#include "screens/title_screen.h"

namespace cadent {

// The screen program's readout.
inline constexpr ReadoutProfile kScreenReadout{
    .paced = true,
    .leaveKey = LeaveKey::X,
    .keyAfterPlaintext = false,
    .questionColours = {0, 7},
    .readModeQuestion = "To read from 2 to 10 skips, enter C, or hit a key.",
    .lineEndOnLeavingReadMode = false,
    .skipQuestionPlace = SkipQuestionPlace::OverReadModeRow,
    .skipPrompt = " Enter a number from 2 to 10 to select skip or 1 to exit",
    .lastSkipNote = LastSkipNote::BeforeAskedPrompt,
    .noteOpen = "Last skip is ",
    .noteClose = "",
    .noteColours = Colours{14, 6},
    .promptColours = Colours{15, 0},
    .afterAskColours = Colours{14, 1},
    .blankRowBeforeFirstHeading = true,
    .headingColours = {7, 1},
    .afterHeadingColours = std::nullopt,
    .seriesKeyColours = std::nullopt,
    .noticeOnNewRow = false,
};

// The screen program's editor.
inline constexpr EditorProfile kScreenEditor{
    .abortHint = "(Hit Escape to abort)",
    .ignoreQuoteAndComma = false,
    .limitMessage = "Limit of 1000 characters has been reached -- hit RETURN.",
    .limitAsks = true,
};

// The converter's introduction names the program that reads the new file.
inline constexpr convert::ConverterProfile kCadentConverter{
    "to a file readable by CADENT.EXE. J will be converted to I; W and U will"};

const TitleProfile& cadentTitle();
const InformationProfile& cadentInformation();

}  // namespace cadent
