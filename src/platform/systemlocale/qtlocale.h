// The regional conventions of a Qt locale: where the table of platform/systemlocale comes from
// (velmora-localegen writes it from this at build time), and what the tests hold it against.
#pragma once

#include "platform/conversions.h"

class QLocale;

namespace velmora {

// The locale's decimal point and its short date pattern with the year widened to four digits
// (dd.MM.yy becomes dd.MM.yyyy). A pattern that is not purely numeric (anything but day, month,
// year and punctuation between them, such as month names or blanks) becomes yyyy-MM-dd, so a
// written date always reads back and stays one word in a project file. A decimal point that is
// not a single ASCII character becomes '.'. Qt's C locale gives the C conventions: '.' and
// M/d/yyyy.
FormatSettings formatSettingsForLocale(const QLocale& locale);

} // namespace velmora
