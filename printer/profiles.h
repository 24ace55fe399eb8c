#pragma once
// What the printer program does its own way: its readout, editor, converter, title and texts.
#include "convert/converter.h"
#include "screens/entry_editor.h"
#include "screens/information_screen.h"
#include "screens/readout.h"
#include "screens/title_screen.h"

namespace cadentlp {

// The printer program's readout: everything read out is also printed.
inline constexpr cadent::ReadoutProfile kPrintedReadout{
    .paced = false,
    .leaveKey = cadent::LeaveKey::Escape,
    .keyAfterPlaintext = true,
    .questionColours = {14, 6},
    .readModeQuestion = "To read continuously from 2 to 10 skips, enter C, or hit a key.",
    .lineEndOnLeavingReadMode = true,
    .skipQuestionPlace = cadent::SkipQuestionPlace::AfterWipedRow,
    .skipPrompt = "Enter a number from 2 to 10 to select skip or 1 to exit ",
    .lastSkipNote = cadent::LastSkipNote::AfterPrintedPrompt,
    .noteOpen = "(Last skip was ",
    .noteClose = ")",
    .noteColours = std::nullopt,
    .promptColours = std::nullopt,
    .afterAskColours = std::nullopt,
    .blankRowBeforeFirstHeading = false,
    .headingColours = {11, 1},
    .afterHeadingColours = cadent::Colours{14, 1},
    .seriesKeyColours = cadent::Colours{11, 1},
    .noticeOnNewRow = true,
};

// The printer program's editor; its state hands it the printer for the typed letters.
inline constexpr cadent::EditorProfile kPrinterEditor{
    .abortHint = "(ESCAPE AT ANY TIME to abort)",
    .ignoreQuoteAndComma = true,
    .limitMessage = "Limit of 1000 characters has been reached.",
    .limitAsks = false,
};

// The converter's introduction names the program that reads the new file.
inline constexpr convert::ConverterProfile kCadentLpConverter{
    "to a file readable by CADENTLP.EXE. J will be converted to I; W and U will"};

const cadent::TitleProfile& cadentLpTitle();
const cadent::InformationProfile& cadentLpInformation();

}  // namespace cadentlp
