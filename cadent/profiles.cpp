// The screen program's own title and information texts.
#include "cadent/profiles.h"

namespace cadent {

// Built on the first call and kept until the program ends, so the reference stays valid. The M in
// the text is the key titleScreen tests, and the 252 has to agree with kAutomaticFileThreshold.
const TitleProfile& cadentTitle() {
  static const TitleProfile profile{
      {padded(21, ">>>     This is CADENT.EXE    <<<", 26), 14, 0},
      {{padded(0, " More info: hit M", 13), 0, 7},
       {" *    *    * ", 31, 4},
       {padded(19, "Cadent Project", 0), 0, 7}},
      {{" Only the compiled .EXE program will read or write more than 255 letters."},
       {" If you enter more than 252 letters, a diskfile called MYFILE will be created."},
       {""}},
      beginBand(),
  };
  return profile;
}

// Also built once, on the first visit to the information screen.
const InformationProfile& cadentInformation() {
  static const InformationProfile profile{
      "3. Remove quotation marks AND commas. Put ONE quotation mark AT THE BEGINNING.", true, false,
      " Version 2.4, 3/26/92" + blanks(30)};
  return profile;
}

}  // namespace cadent
