#include "projectfile/precipitationcsv.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>

namespace velmora {

namespace {

constexpr double kMillimetresPerInch = 25.4; // mm per in
constexpr double kMinutesPerHour = 60.0;     // min per h
constexpr double kHoursPerDay = 24.0;        // h per day
constexpr double kDurationTolerance = 1e-9;  // h: a duration typed as the limit is within it

constexpr std::string_view kUnitsLine = "point precipitation frequency estimates";
constexpr std::string_view kHeadingLine = "by duration for ari";

struct NumberedLine {
    int number = 0; // from 1
    std::string_view text;
};

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '"';
    };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string lowered(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return lowered(text.substr(0, prefix.size())) == prefix;
}

// CR LF and LF line ends alike.
std::vector<NumberedLine> linesOf(std::string_view text) {
    std::vector<NumberedLine> lines;
    int number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back({number++, trimmed(text.substr(0, end))});
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The fields after a line's first colon, split at commas: "5-min:, 0.553,0.620" gives "0.553"
// and "0.620" (the empty field before the first comma is not a value).
std::vector<std::string_view> fieldsAfterColon(std::string_view line) {
    std::vector<std::string_view> fields;
    std::string_view rest = line.substr(line.find(':') + 1);
    while (true) {
        const std::size_t comma = rest.find(',');
        fields.push_back(trimmed(rest.substr(0, comma)));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (!fields.empty() && fields.front().empty())
        fields.erase(fields.begin());
    return fields;
}

std::optional<double> numberOf(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::string lineName(int number) {
    return "line " + std::to_string(number);
}

PrecipitationUnits unitsOf(const std::vector<NumberedLine>& lines, int headingLine) {
    for (const NumberedLine& line : lines) {
        if (line.number >= headingLine)
            break;
        if (!startsWith(line.text, kUnitsLine))
            continue;
        const std::size_t open = line.text.find('(');
        const std::size_t close = line.text.find(')', open);
        const std::string unit = open == std::string_view::npos || close == std::string_view::npos
                                     ? std::string()
                                     : lowered(line.text.substr(open + 1, close - open - 1));
        if (unit == "inches")
            return PrecipitationUnits::Inches;
        if (unit == "millimeters" || unit == "millimetres")
            return PrecipitationUnits::Millimetres;
        if (unit == "inches/hour")
            return PrecipitationUnits::InchesPerHour;
        if (unit == "millimeters/hour" || unit == "millimetres/hour")
            return PrecipitationUnits::MillimetresPerHour;
        throw PrecipitationCsvError(lineName(line.number) + ": the units \"" + unit +
                                    "\" are none of inches, millimeters, inches/hour and "
                                    "millimeters/hour");
    }
    throw PrecipitationCsvError("The file does not say its units: no line \"Point precipitation "
                                "frequency estimates (inches)\" before the heading on " +
                                lineName(headingLine));
}

// "5-min", "6-hr" and "60-day" in hours; none for a label of another form.
std::optional<double> durationHours(std::string_view label) {
    const std::size_t dash = label.find('-');
    if (dash == std::string_view::npos)
        return std::nullopt;
    const std::optional<double> count = numberOf(label.substr(0, dash));
    const std::string unit = lowered(trimmed(label.substr(dash + 1)));
    if (!count || *count <= 0)
        return std::nullopt;
    if (unit == "min")
        return *count / kMinutesPerHour;
    if (unit == "hr")
        return *count;
    if (unit == "day")
        return *count * kHoursPerDay;
    return std::nullopt;
}

double inchesOf(double value, PrecipitationUnits units, double hours) {
    switch (units) {
    case PrecipitationUnits::Inches:
        return value;
    case PrecipitationUnits::Millimetres:
        return value / kMillimetresPerInch;
    case PrecipitationUnits::InchesPerHour:
        return value * hours;
    case PrecipitationUnits::MillimetresPerHour:
        return value / kMillimetresPerInch * hours;
    }
    return value;
}

} // namespace

PrecipitationTable parsePrecipitationCsv(std::string_view text) {
    const std::vector<NumberedLine> lines = linesOf(text);
    const auto heading = std::find_if(lines.begin(), lines.end(), [](const NumberedLine& line) {
        return startsWith(line.text, kHeadingLine);
    });
    if (heading == lines.end())
        throw PrecipitationCsvError("The file is not a precipitation frequency table: no "
                                    "heading line \"by duration for ARI (years):\"");

    // A bound of the confidence interval is never taken for the estimates.
    const auto bound = std::find_if(lines.begin(), heading, [](const NumberedLine& line) {
        return lowered(line.text).find("confidence interval") != std::string::npos;
    });
    if (bound != heading)
        throw PrecipitationCsvError(lineName(bound->number) +
                                    ": the estimates have no heading line \"by duration for ARI "
                                    "(years):\" before the bounds of the confidence interval");

    PrecipitationTable table;
    table.units = unitsOf(lines, heading->number);

    // Each design storm's column, by the return period the heading gives it.
    const std::vector<std::string_view> periods = fieldsAfterColon(heading->text);
    std::array<std::size_t, kDesignStormYears.size()> columns{};
    for (std::size_t p = 0; p < columns.size(); ++p) {
        const auto found = std::find_if(periods.begin(), periods.end(), [&](std::string_view f) {
            const std::optional<double> years = numberOf(f);
            return years && *years == kDesignStormYears[p];
        });
        if (found == periods.end())
            throw PrecipitationCsvError(lineName(heading->number) + ": the heading has no " +
                                        std::to_string(kDesignStormYears[p]) + "-year column");
        columns[p] = static_cast<std::size_t>(found - periods.begin());
    }

    for (auto line = std::next(heading); line != lines.end(); ++line) {
        const std::size_t colon = line->text.find(':');
        const std::optional<double> hours =
            colon == std::string_view::npos ? std::nullopt
                                            : durationHours(trimmed(line->text.substr(0, colon)));
        if (!hours)
            break; // the estimates end at the first line that is not a duration
        PrecipitationRow row;
        row.label = std::string(trimmed(line->text.substr(0, colon)));
        row.hours = *hours;
        const std::vector<std::string_view> values = fieldsAfterColon(line->text);
        for (std::size_t p = 0; p < columns.size(); ++p) {
            const std::string years = std::to_string(kDesignStormYears[p]);
            if (columns[p] >= values.size())
                throw PrecipitationCsvError(lineName(line->number) + ": the " + row.label +
                                            " row has no " + years + "-year value");
            const std::optional<double> value = numberOf(values[columns[p]]);
            if (!value)
                throw PrecipitationCsvError(lineName(line->number) + ": the " + years +
                                            "-year value of " + row.label + ", '" +
                                            std::string(values[columns[p]]) + "', is not a number");
            row.depths[p] = inchesOf(*value, table.units, row.hours);
            if (!std::isfinite(row.depths[p]))
                throw PrecipitationCsvError(lineName(line->number) + ": the " + years +
                                            "-year value of " + row.label + " is too large");
        }
        table.rows.push_back(std::move(row));
    }
    if (table.rows.empty())
        throw PrecipitationCsvError(lineName(heading->number + 1) +
                                    ": no duration follows the heading (such as \"5-min:\")");
    return table;
}

PrecipitationTable readPrecipitationCsv(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw PrecipitationCsvError("The file could not be opened: " + path.string());
    std::string text;
    text.resize(kMaxPrecipitationCsvBytes + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad())
        throw PrecipitationCsvError("The file could not be read: " + path.string());
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxPrecipitationCsvBytes)
        throw PrecipitationCsvError("The file is larger than a precipitation frequency table "
                                    "(over 1 MB): " +
                                    path.string());
    return parsePrecipitationCsv(text);
}

std::vector<PrecipitationRow> rowsUpTo(const PrecipitationTable& table, double maxHours) {
    std::vector<PrecipitationRow> rows;
    std::copy_if(table.rows.begin(), table.rows.end(), std::back_inserter(rows),
                 [maxHours](const PrecipitationRow& row) {
                     return row.hours <= maxHours + kDurationTolerance;
                 });
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const PrecipitationRow& a, const PrecipitationRow& b) { return a.hours < b.hours; });
    if (rows.empty())
        throw PrecipitationCsvError("No duration of the table is as short as the longest "
                                    "duration chosen");
    return rows;
}

} // namespace velmora
