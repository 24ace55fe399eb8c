// The printer program's own title and information texts.
#include "printer/profiles.h"

namespace cadentlp {

using cadent::beginBand;
using cadent::blanks;
using cadent::InformationProfile;
using cadent::padded;
using cadent::TitleProfile;

// The profile is built on the first call, because its padded rows are made at run time, and the
// returned reference stays valid until the program ends.
const TitleProfile& cadentLpTitle() {
  static const TitleProfile profile{
      {padded(23, ">>>     This is CADENTLP.EXE    <<<", 24), 14, 0},
      {{padded(0, "More info: hit M", 15), 14, 1},
       {" *    *    * ", 31, 4},
       {padded(18, "Cadent Makers", 0), 14, 1}},
      {{" This program should only be run in its COMPILED .EXE form to avoid errors."},
       {""},
       beginBand()},
      {""},
  };
  return profile;
}

const InformationProfile& cadentLpInformation() {
  // The version text has 19 characters, so 32 blanks fill it to 51 and the street starts at column
  // 52.
  static const InformationProfile profile{
      "3. Remove quotation marks AND commas. File may be upper or lower case.", false, true,
      " Version 2.0 9/3/92" + blanks(32)};
  return profile;
}

}  // namespace cadentlp
