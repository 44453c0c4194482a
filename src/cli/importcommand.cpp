#include "cli/importcommand.h"

#include "cli/commandfailure.h"
#include "cli/projectrun.h"
#include "engine/intensityattc.h"
#include "projectcontrols/rainfallimport.h"

namespace velmora {

namespace {

constexpr int kIntensityDecimals = 3; // in/h
constexpr int kSignificantDigits = 15;

const char* unitsName(PrecipitationUnits units) {
    switch (units) {
    case PrecipitationUnits::Inches:
        return "depths in inches";
    case PrecipitationUnits::Millimetres:
        return "depths in millimeters";
    case PrecipitationUnits::InchesPerHour:
        return "intensities in inches/hour";
    case PrecipitationUnits::MillimetresPerHour:
        return "intensities in millimeters/hour";
    }
    return "";
}

// The table's rows up to the longest duration chosen, and the units the file gave them in.
std::vector<PrecipitationRow> importedRows(const ImportOptions& options,
                                           PrecipitationUnits& units) {
    try {
        const PrecipitationTable table = readPrecipitationCsv(options.table);
        units = table.units;
        return rowsUpTo(table, options.maxHours);
    } catch (const PrecipitationCsvError& e) {
        throw CommandFailure{kExitFile, options.table + ": " + e.what(), true};
    }
}

void fillIntensities(OpenedProject& project, const ImportOptions& options, std::ostream& out,
                     const FormatSettings& settings) {
    std::array<double, kReturnPeriodCount> intensities{};
    try {
        intensities = fillIntensitiesAtTc(project, settings);
    } catch (const EditConversionError& e) {
        throw CommandFailure{kExitProject,
                             options.project + ": EditPreTc: " + std::string(e.what())};
    } catch (const ConversionError& e) {
        throw CommandFailure{kExitProject, options.project + ": " + std::string(e.what())};
    } catch (const IntensityAtTcError& e) {
        throw CommandFailure{kExitProject, options.project + ": " + std::string(e.what())};
    }
    out << "Intensities at Tc (" << project.editText("EditPreTc") << " min), in/h:";
    for (int p = 0; p < kReturnPeriodCount; ++p)
        out << ' ' << kReturnPeriodYears[static_cast<std::size_t>(p)] << "-year "
            << FloatToStrF(intensities[static_cast<std::size_t>(p)], ffFixed, kSignificantDigits,
                           kIntensityDecimals, settings);
    out << '\n';
}

void writeImported(const std::string& path, OpenedProject& project,
                   const FormatSettings& settings) {
    ProjectValues values;
    try {
        values = saveProjectValues(project, settings);
    } catch (const ConversionError& e) {
        throw CommandFailure{kExitProject, path + ": " + std::string(e.what())};
    }
    writeProjectOrFail(path, values, settings);
}

} // namespace

int commandImportRainfall(const ImportOptions& options, std::ostream& out,
                          const CliEnvironment& environment) {
    const FormatSettings& settings = environment.settings;
    PrecipitationUnits units = PrecipitationUnits::Inches;
    const std::vector<PrecipitationRow> rows = importedRows(options, units);
    OpenedProject project = openIntoControls(readProjectOrFail(options.project, settings));
    fillRainfallGrid(project.sgMethodOne, rows, settings);
    out << "Imported " << rows.size() << " durations, " << rows.front().label << " to "
        << rows.back().label << " (" << unitsName(units) << "), into the rainfall table\n";
    if (options.intensitiesAtTc)
        fillIntensities(project, options, out, settings);
    writeImported(options.output, project, settings);
    out << "Wrote " << options.output << '\n';
    return kExitSuccess;
}

} // namespace velmora
