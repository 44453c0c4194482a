#include "engine/storagetext.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace velmora {

namespace {

constexpr int kFewestTableRows = 2;
constexpr int kPlanDigits = 6; // significant digits of a scaled plan number

struct TypeWords {
    StorageType type;
    std::string_view word;
    std::string_view report;   // the report page's upper-case words
    std::string_view sheet;    // the design sheet's short words
    std::string_view sentence; // velmora-cli's words
};

constexpr std::array<TypeWords, kStorageTypeCount> kTypeWords{{
    {StorageType::Prism, "prism", "PRISM", "prism", "prism"},
    {StorageType::ElevationArea, "elevation-area", "ELEV.-AREA TABLE", "elev.-area table",
     "elevation-area table"},
    {StorageType::ElevationVolume, "elevation-volume", "ELEV.-VOLUME TABLE", "elev.-volume table",
     "elevation-volume table"},
    {StorageType::Basin, "basin", "BASIN", "basin", "basin"},
}};

struct MethodWords {
    StorageMethod method;
    std::string_view word;
    std::string_view report;
    std::string_view sentence;
};

constexpr std::array<MethodWords, kStorageMethodCount> kMethodWords{{
    {StorageMethod::Conic, "conic", "CONIC", "conic"},
    {StorageMethod::AverageEndArea, "average-end-area", "AVG. END AREA", "average end area"},
}};

const TypeWords& wordsOf(StorageType type) {
    for (const TypeWords& words : kTypeWords)
        if (words.type == type)
            return words;
    return kTypeWords.front();
}

const MethodWords& wordsOf(StorageMethod method) {
    for (const MethodWords& words : kMethodWords)
        if (words.method == method)
            return words;
    return kMethodWords.front();
}

// The names of a row's value, by table type.
const char* valueName(StorageType type) {
    return type == StorageType::ElevationVolume ? "volume" : "area";
}
const char* valueUnit(StorageType type) {
    return type == StorageType::ElevationVolume ? " ac-ft" : " ac";
}

// Reads the texts, gathering what does not convert.
class TextReader {
  public:
    TextReader(const FormatSettings& settings, std::vector<StorageProblem>& problems)
        : settings_(settings), problems_(problems) {}

    double read(const std::string& text, StorageField field, int row, const std::string& name) {
        if (text.empty()) {
            problems_.push_back({field, row, "the " + name + " is empty"});
            return 0.0;
        }
        try {
            return StrToFloat(text, settings_);
        } catch (const ConversionError& error) {
            problems_.push_back({field, row, "the " + name + " " + error.what()});
            return 0.0;
        }
    }

  private:
    const FormatSettings& settings_;
    std::vector<StorageProblem>& problems_;
};

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

struct Numbers {
    const FormatSettings& settings;
    std::string operator()(double value) const { return FloatToStr(value, settings); }
};

// The number a row of the definition goes by.
struct RowNumbers {
    std::span<const int> numbers;
    int operator()(std::size_t index) const {
        return index < numbers.size() ? numbers[index] : static_cast<int>(index) + 1;
    }
};

void addTableProblems(const StorageDefinition& d, std::optional<double> pool, const Numbers& n,
                      const RowNumbers& number, std::vector<StorageProblem>& problems) {
    const auto& rows = d.rows;
    if (rows.size() < static_cast<std::size_t>(kFewestTableRows)) {
        problems.push_back(
            {StorageField::Table, 0,
             "the table needs at least two rows; it has " + std::to_string(rows.size())});
        return;
    }
    const bool areas = d.type == StorageType::ElevationArea;
    const std::string name = valueName(d.type);
    const std::string unit = valueUnit(d.type);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = number(i);
        const std::string previous = i > 0 ? std::to_string(number(i - 1)) : std::string();
        if (i > 0 && !(rows[i].elevation > rows[i - 1].elevation))
            problems.push_back({StorageField::Elevation, row,
                                "the elevation (" + n(rows[i].elevation) +
                                    " ft) is not above row " + previous + "'s (" +
                                    n(rows[i - 1].elevation) + " ft)"});
        if (areas && rows[i].value < 0.0)
            problems.push_back(
                {StorageField::Value, row, "the area (" + n(rows[i].value) + " ac) is negative"});
        if (!areas && i > 0 && !(rows[i].value > rows[i - 1].value))
            problems.push_back({StorageField::Value, row,
                                "the " + name + " (" + n(rows[i].value) + unit +
                                    ") is not above row " + previous + "'s (" +
                                    n(rows[i - 1].value) + unit + ")"});
    }
    if (areas && rows.back().value == 0.0)
        problems.push_back({StorageField::Value, number(rows.size() - 1),
                            "the last row's area is 0: above the table the pond has no room to "
                            "rise"});
    if (pool && rows.front().elevation > *pool)
        problems.push_back({StorageField::Elevation, number(0),
                            "the table starts at " + n(rows.front().elevation) +
                                " ft, above the permanent pool (" + n(*pool) +
                                " ft): it must start at or below it"});
}

void addBasinProblems(const StorageDefinition& d, std::optional<double> pool, const Numbers& n,
                      std::vector<StorageProblem>& problems) {
    const struct {
        StorageField field;
        double value;
        const char* name;
        const char* unit;
    } sizes[] = {{StorageField::Length, d.length, "bottom length", " ft"},
                 {StorageField::Width, d.width, "bottom width", " ft"},
                 {StorageField::SideSlope, d.sideSlope, "side slope", ""}};
    for (const auto& size : sizes)
        if (size.value < 0.0)
            problems.push_back({size.field, 0,
                                "the " + std::string(size.name) + " (" + n(size.value) + size.unit +
                                    ") is negative"});
    const bool bottomArea = d.length > 0.0 && d.width > 0.0;
    if (!bottomArea && !(d.sideSlope > 0.0))
        problems.push_back({StorageField::Length, 0,
                            "a basin without a bottom area and with vertical sides holds no "
                            "water: give it a length and a width, or a side slope"});
    if (pool && d.bottomElev > *pool)
        problems.push_back({StorageField::Bottom, 0,
                            "the bottom (" + n(d.bottomElev) +
                                " ft) lies above the permanent "
                                "pool (" +
                                n(*pool) + " ft): it must lie at or below it"});
}

// Volumes too large for a double (areas of 1e300 acres) fail here rather than as a stage of
// infinity in the middle of a run.
void addOverflow(const StorageDefinition& d, std::vector<StorageProblem>& problems) {
    double total = 0.0;
    if (usesStorageTable(d.type)) {
        for (std::size_t i = 1; i < d.rows.size(); ++i)
            total += (d.rows[i].elevation - d.rows[i - 1].elevation) *
                     (std::fabs(d.rows[i].value) + std::fabs(d.rows[i - 1].value));
    } else {
        total = (d.length + d.width + d.sideSlope) * (d.length + d.width + d.sideSlope);
    }
    if (!std::isfinite(total))
        problems.push_back({StorageField::Table, 0,
                            "the storage's numbers are too large for its volumes to be held"});
}

double roundedPlanNumber(double value) {
    return StrToFloat(FloatToStrF(value, ffGeneral, kPlanDigits, 0, cLocaleSettings()),
                      cLocaleSettings());
}

} // namespace

std::string storageProblemText(const StorageProblem& problem) {
    if (problem.row > 0)
        return "row " + std::to_string(problem.row) + ": " + problem.message;
    return problem.message;
}

std::string storageFailureText(const StorageProblem& problem) {
    if (problem.row > 0)
        return "Pond storage row " + std::to_string(problem.row) + ": " + problem.message;
    return "Pond storage: " + problem.message;
}

StorageReading readPondStorage(const PondStorageText& text, const FormatSettings& settings) {
    StorageReading reading;
    StorageDefinition& d = reading.definition;
    d.type = text.type;
    d.method = text.method;
    TextReader reader(settings, reading.problems);
    if (usesStorageTable(text.type)) {
        const std::string name = valueName(text.type);
        for (std::size_t i = 0; i < text.rows.size(); ++i) {
            const StorageRowText& row = text.rows[i];
            if (blank(row.elevation) && blank(row.value))
                continue;
            const int number = static_cast<int>(i) + 1;
            const double elevation =
                reader.read(row.elevation, StorageField::Elevation, number, "elevation");
            const double value = reader.read(row.value, StorageField::Value, number, name);
            d.rows.push_back({elevation, value});
            reading.rowOfEntry.push_back(number);
        }
    } else if (text.type == StorageType::Basin) {
        d.bottomElev = reader.read(text.bottomElev, StorageField::Bottom, 0, "bottom elevation");
        d.length = reader.read(text.length, StorageField::Length, 0, "bottom length");
        d.width = reader.read(text.width, StorageField::Width, 0, "bottom width");
        d.sideSlope = reader.read(text.sideSlope, StorageField::SideSlope, 0, "side slope");
    }
    return reading;
}

std::vector<StorageProblem> storageProblems(const StorageDefinition& definition,
                                            std::optional<double> permPoolElev,
                                            const FormatSettings& settings,
                                            std::span<const int> rowNumbers) {
    std::vector<StorageProblem> problems;
    const Numbers n{settings};
    if (usesStorageTable(definition.type))
        addTableProblems(definition, permPoolElev, n, RowNumbers{rowNumbers}, problems);
    else if (definition.type == StorageType::Basin)
        addBasinProblems(definition, permPoolElev, n, problems);
    else
        return problems;
    addOverflow(definition, problems);
    return problems;
}

std::string_view storageTypeWord(StorageType type) {
    return wordsOf(type).word;
}

std::string_view storageMethodWord(StorageMethod method) {
    return wordsOf(method).word;
}

std::optional<StorageType> storageTypeOfWord(std::string_view word) {
    for (const TypeWords& words : kTypeWords)
        if (words.word == word)
            return words.type;
    return std::nullopt;
}

std::optional<StorageMethod> storageMethodOfWord(std::string_view word) {
    for (const MethodWords& words : kMethodWords)
        if (words.word == word)
            return words.method;
    return std::nullopt;
}

std::string describeStorage(const StorageDefinition& d, StorageWording wording,
                            const FormatSettings& settings) {
    const Numbers n{settings};
    const TypeWords& type = wordsOf(d.type);
    const MethodWords& method = wordsOf(d.method);
    const std::string rows = std::to_string(d.rows.size());
    if (usesStorageTable(d.type)) {
        const bool withMethod = d.type == StorageType::ElevationArea;
        switch (wording) {
        case StorageWording::ReportPage:
            return std::string(type.report) +
                   (withMethod ? ", " + std::string(method.report) : "") + " (" + rows + " ROWS)";
        case StorageWording::DesignSheet:
            return rows + "-row " + std::string(type.sheet);
        case StorageWording::CommandLine:
            break;
        }
        return std::string(type.sentence) +
               (withMethod ? ", " + std::string(method.sentence) : "") + ", " + rows +
               (d.rows.size() == 1 ? " row" : " rows");
    }
    if (d.type == StorageType::Basin) {
        switch (wording) {
        case StorageWording::ReportPage:
            return "BASIN, BOTTOM " + n(d.bottomElev) + " FT, " + n(d.length) + " X " + n(d.width) +
                   " FT, SIDE SLOPE " + n(d.sideSlope) + ":1";
        case StorageWording::DesignSheet:
            return "basin " + n(d.length) + " x " + n(d.width) + " ft";
        case StorageWording::CommandLine:
            break;
        }
        return "basin, bottom at " + n(d.bottomElev) + " ft, " + n(d.length) + " x " + n(d.width) +
               " ft, side slope " + n(d.sideSlope) + ":1";
    }
    return std::string(wording == StorageWording::ReportPage ? type.report : type.sentence);
}

StorageDefinition scaledPlan(const StorageDefinition& definition, double factor) {
    StorageDefinition scaled = definition;
    if (usesStorageTable(definition.type)) {
        for (StorageRow& row : scaled.rows)
            row.value = roundedPlanNumber(row.value * factor);
    } else if (definition.type == StorageType::Basin) {
        const double sides = std::sqrt(factor);
        scaled.length = roundedPlanNumber(definition.length * sides);
        scaled.width = roundedPlanNumber(definition.width * sides);
    }
    return scaled;
}

PondStorageText scaledPlanText(const PondStorageText& text, double factor,
                               const FormatSettings& settings) {
    const auto scaled = [&](std::string& number, double by) {
        try {
            const double value = roundedPlanNumber(StrToFloat(number, settings) * by);
            number = FloatToStrF(value, ffGeneral, kPlanDigits, 0, settings);
        } catch (const ConversionError&) {
            // A text that is not a number stays as typed: the window says what is wrong with it.
        }
    };
    PondStorageText result = text;
    if (usesStorageTable(text.type)) {
        for (StorageRowText& row : result.rows)
            scaled(row.value, factor);
    } else if (text.type == StorageType::Basin) {
        scaled(result.length, std::sqrt(factor));
        scaled(result.width, std::sqrt(factor));
    }
    return result;
}

} // namespace velmora
