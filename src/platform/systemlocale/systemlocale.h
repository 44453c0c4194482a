// The user's regional conventions as Qt's locale data gives them, looked up without Qt: the
// data is read into a table when the program is built (velmora-localegen), so velmora-cli's
// commands that draw nothing never load Qt. Both programs take their FormatSettings from here,
// so the desktop program and velmora-cli always write the same numbers and dates.
#pragma once

#include "platform/conversions.h"

#include <string_view>

namespace velmora {

// The conventions of a POSIX locale name ("de_DE.UTF-8", "en_GB", "C"), read as Qt reads a
// locale name: a language code, then a script code and a territory code if given, each
// between separators (_ - . @), the rest ignored. A language Qt does not know gives the C
// conventions; a territory it does not know, the language's own. See qtlocale.h for the
// conventions of a locale.
FormatSettings formatSettingsForLocaleName(std::string_view localeName);

// The conventions of the process environment: the decimal point of the locale that LC_ALL,
// LC_NUMERIC or LANG names, the date pattern of the one that LC_ALL, LC_TIME or LANG names.
FormatSettings formatSettingsFromEnvironment();

} // namespace velmora
