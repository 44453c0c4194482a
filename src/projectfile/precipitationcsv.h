// The precipitation frequency estimates of a NOAA Atlas 14 point, as the precipitation
// frequency data server hands them out in its CSV download: a few lines about the site, then the
// estimates by duration and return period, then the bounds of their confidence interval.
#pragma once

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The design storms a project routes, by return period in years, in the rainfall grid's order.
inline constexpr std::array<int, 5> kDesignStormYears{5, 10, 25, 50, 100};

// A file that is not such a table, or lacks what an import needs. what() is the message the
// user sees: it names what is missing, and the line (from 1) where it was looked for.
class PrecipitationCsvError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// How the file gives its values, as its first line says.
enum class PrecipitationUnits {
    Inches,            // depth
    Millimetres,       // depth
    InchesPerHour,     // intensity
    MillimetresPerHour // intensity
};

// One duration of the estimates: its length and the depth of each of the five design storms.
struct PrecipitationRow {
    std::string label;                                     // as the file writes it: "6-hr"
    double hours = 0;                                      // h
    std::array<double, kDesignStormYears.size()> depths{}; // inches, by kDesignStormYears
};

struct PrecipitationTable {
    PrecipitationUnits units = PrecipitationUnits::Inches;
    std::vector<PrecipitationRow> rows; // in the file's order, shortest first
};

// The longest text a file may be: the server's tables are some ten kilobytes.
inline constexpr std::size_t kMaxPrecipitationCsvBytes = 1024 * 1024;

// Reads the first table of the text, the estimates: each return period's column found by its
// value in the heading line and each duration by its label, never by position; depths in
// inches (millimetres divided by 25.4; an intensity times its duration). Throws
// PrecipitationCsvError for a text without the units line, without the heading line, without
// one of the 5, 10, 25, 50 and 100-year columns or any duration, or with a value that is not a
// number.
PrecipitationTable parsePrecipitationCsv(std::string_view text);

// Reads the file. Throws PrecipitationCsvError as parsePrecipitationCsv does, and when the file
// cannot be read or is larger than kMaxPrecipitationCsvBytes.
PrecipitationTable readPrecipitationCsv(const std::filesystem::path& path);

// The rows from the shortest duration up to `maxHours` (24 by default when imported). Throws
// PrecipitationCsvError when no duration is that short.
std::vector<PrecipitationRow> rowsUpTo(const PrecipitationTable& table, double maxHours);

} // namespace velmora
