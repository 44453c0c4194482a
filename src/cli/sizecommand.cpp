#include "cli/sizecommand.h"

#include "cli/commandfailure.h"
#include "cli/projectrun.h"
#include "design/eventcheck.h"
#include "engine/outletdevicetext.h"
#include "engine/storagetext.h"
#include "projectcontrols/storagesection.h"

#include <iomanip>

namespace velmora {

namespace {

constexpr std::size_t kOpeningValue = 3;  // of the outlet values: weir length, diameter, width
constexpr std::size_t kPondAreaValue = 5; // of the site values
constexpr int kEventWidth = 9;
constexpr int kColumnWidth = 14;

std::string sizedName(const SizingRequest& request, const ResultsRun& run) {
    try {
        return sizedValueName(run.inputs, run.stageDischarge, request);
    } catch (const SizingError&) {
        return "opening";
    }
}

bool isMultiStage(const ResultsRun& run) {
    return run.inputs.dischargeMethod == DischargeMethod::MultiStageOutlet;
}

// A device named by --device must be one of a multi-stage outlet's with an opening to vary, and
// --vary opening of such an outlet must name one.
void requireSizableDevice(const SizeOptions& options, const ResultsRun& run) {
    const SizingRequest& request = options.request;
    const std::string& project = options.project;
    if (request.device && !isMultiStage(run))
        throw UsageError{"--device names a device of a multi-stage outlet, and " + project +
                         " has none"};
    if (request.device && request.value != SizedValue::Opening)
        throw UsageError{"--device names the device whose opening --vary opening sizes"};
    if (!isMultiStage(run) || request.value != SizedValue::Opening)
        return;
    const std::size_t count = run.inputs.outletDevices.size();
    const std::string devices = std::to_string(count) + (count == 1 ? " device" : " devices");
    if (!request.device)
        throw UsageError{"--vary opening of a multi-stage outlet needs --device N: " + project +
                         " has " + devices};
    const auto device = static_cast<std::size_t>(*request.device);
    if (device >= count)
        throw UsageError{project + " has " + devices + ", not " + std::to_string(device + 1)};
    if (!openingOf(run.inputs.outletDevices[device]))
        throw UsageError{"device " + std::to_string(device + 1) + " of " + project +
                         " is a V-notch weir: it has no opening to vary"};
}

// The unit of what a search varies: none for the plan factor of a storage.
std::string unitOf(const SizingRequest& request, const DesignInputs& inputs) {
    if (scalesStoragePlan(inputs, request.value))
        return "";
    return request.value == SizedValue::Opening ? " in" : " ac";
}

std::string capitalised(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

std::string eventsText(const SizingRequest& request) {
    std::vector<std::string> names;
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        if (request.events[static_cast<std::size_t>(p)])
            names.push_back(std::to_string(kReturnPeriodYears[static_cast<std::size_t>(p)]) +
                            "-year");
    }
    if (names.size() == static_cast<std::size_t>(kReturnPeriodCount))
        return "all five events";
    std::string text = "the " + names.front();
    for (std::size_t i = 1; i < names.size(); ++i)
        text += (i + 1 == names.size() ? " and " : ", ") + names[i];
    return text + (names.size() == 1 ? " event" : " events");
}

std::string targetText(const SizingRequest& request, const FormatSettings& settings) {
    if (request.target.kind == SizingTarget::Kind::PeakStage)
        return "the peak stage of " + eventsText(request) + " at or below " +
               FloatToStr(request.target.peakStage, settings) + " ft";
    return "the peak outflow of " + eventsText(request) +
           " at or below their pre-development rates";
}

std::string noValueMessage(const SizingRequest& request, const SizingResult& result,
                           const ResultsRun& run, const FormatSettings& settings) {
    const SizingRange& range = sizingRange(request.value);
    std::string message = "No " + sizedName(request, run) + " from " +
                          FloatToStr(range.low, settings) + " to " +
                          FloatToStr(range.high, settings) + unitOf(request, run.inputs) +
                          " keeps " + targetText(request, settings);
    if (request.target.kind == SizingTarget::Kind::PreDevelopmentRate && !run.preDevRate)
        message += " (the project has no pre-development rate: no intensity method is selected)";
    if (result.firstFailedRun)
        message += "; some trial runs failed: CHECK DATA! " + *result.firstFailedRun;
    return message;
}

// The opening of device `device` (from 0) in the [outlet] section Save made.
void setDeviceOpening(ProjectValues& values, int device, double size) {
    for (ExtensionSection& section : values.extension) {
        if (section.name != "outlet")
            continue;
        int number = 0;
        for (ExtensionLine& line : section.lines) {
            if (line.key != "device" || number++ != device || line.words.empty())
                continue;
            const std::optional<DeviceKind> kind = deviceKindNamed(line.words.front());
            const std::optional<DeviceField> opening = kind ? openingField(*kind) : std::nullopt;
            if (!opening)
                return;
            const auto fields = deviceKindEntry(*kind).fields;
            for (std::size_t i = 0; i < fields.size() && i + 1 < line.words.size(); ++i)
                if (fields[i].field == *opening)
                    line.words[i + 1] = FloatToStr(size, cLocaleSettings());
            return;
        }
    }
}

// The file's values with the size found: the opening (of a device, for a multi-stage outlet),
// the pond area, or the [storage] section of the storage scaled by the plan factor.
void setSizedValue(ProjectValues& values, const SizingRequest& request, double size,
                   const OpenedProject& opened, const DesignInputs& inputs,
                   const FormatSettings& settings) {
    if (scalesStoragePlan(inputs, request.value)) {
        const std::optional<ExtensionSection> section =
            sectionOfStorage(scaledPlanText(opened.pondStorage(), size, settings), settings);
        for (ExtensionSection& existing : values.extension)
            if (existing.name == kStorageSectionName && section)
                existing = *section;
    } else if (request.value == SizedValue::PondArea) {
        values.siteValues.at(kPondAreaValue) = size;
    } else if (request.device) {
        setDeviceOpening(values, *request.device, size);
    } else {
        values.outletValues.at(kOpeningValue) = size;
    }
}

bool meetsInEvent(const EventCheck& check, const SizingTarget& target) {
    if (target.kind == SizingTarget::Kind::PeakStage)
        return check.peakStage <= target.peakStage;
    return check.meetsPreDev.value_or(false);
}

void printComparison(std::ostream& out, const ResultsRun& before, const ResultsRun& after,
                     const SizingRequest& request, const FormatSettings& s) {
    const auto fixed = [&s](double v, int digits) {
        return FloatToStrF(v, ffFixed, 15, digits, s);
    };
    out << std::setw(kEventWidth + kColumnWidth) << "" << std::setw(2 * kColumnWidth)
        << "Peak outflow(cfs)" << std::setw(2 * kColumnWidth) << "Peak stage(ft)"
        << std::setw(2 * kColumnWidth) << "Meets target" << '\n';
    out << std::setw(kEventWidth) << "Event" << std::setw(kColumnWidth) << "Pre-dev.(cfs)";
    for (int pair = 0; pair < 3; ++pair)
        out << std::setw(kColumnWidth) << "before" << std::setw(kColumnWidth) << "after";
    out << '\n';
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        if (!request.events[static_cast<std::size_t>(p)])
            continue;
        const EventCheck was = checkEvent(before, p);
        const EventCheck is = checkEvent(after, p);
        out << std::setw(kEventWidth)
            << std::to_string(kReturnPeriodYears[static_cast<std::size_t>(p)]) + "-year"
            << std::setw(kColumnWidth) << (is.preDevRate ? fixed(*is.preDevRate, 2) : "-")
            << std::setw(kColumnWidth) << fixed(was.peakOutflow, 2) << std::setw(kColumnWidth)
            << fixed(is.peakOutflow, 2) << std::setw(kColumnWidth) << fixed(was.peakStage, 2)
            << std::setw(kColumnWidth) << fixed(is.peakStage, 2) << std::setw(kColumnWidth)
            << (meetsInEvent(was, request.target) ? "yes" : "NO") << std::setw(kColumnWidth)
            << (meetsInEvent(is, request.target) ? "yes" : "NO") << '\n';
    }
}

// The scaled storage's numbers, one line each, as the file holds them.
void printScaledStorage(std::ostream& out, const StorageDefinition& d, const FormatSettings& s) {
    if (usesStorageTable(d.type)) {
        const bool areas = d.type == StorageType::ElevationArea;
        out << "Scaled " << describeStorage(d, StorageWording::CommandLine, s) << ":\n";
        for (std::size_t i = 0; i < d.rows.size(); ++i)
            out << "  row " << i + 1 << ": " << FloatToStr(d.rows[i].elevation, s) << " ft, "
                << (areas ? "area " : "volume ") << FloatToStr(d.rows[i].value, s)
                << (areas ? " ac" : " ac-ft") << '\n';
        return;
    }
    out << "Scaled basin: bottom length " << FloatToStr(d.length, s) << " ft, width "
        << FloatToStr(d.width, s) << " ft (bottom at " << FloatToStr(d.bottomElev, s)
        << " ft, side slope " << FloatToStr(d.sideSlope, s) << ":1)\n";
}

} // namespace

int commandSize(const SizeOptions& options, std::ostream& out, const CliEnvironment& environment) {
    const FormatSettings& settings = environment.settings;
    const SizingRequest& request = options.request;
    const ProjectRun before = runProject(options.project, rp5Year, settings);
    const Outlet outlet = outletOf(before.run);
    requireSizableDevice(options, before.run);
    if (request.value == SizedValue::Opening && !isMultiStage(before.run) && !openingName(outlet))
        throw UsageError{"--vary opening needs a weir or an orifice outlet, and " +
                         options.project +
                         " has a stage-discharge table: size it with --vary pond-area"};

    const SizingResult result = sizeDesign(before.run.inputs, before.captured, request, settings);
    if (!result.value)
        throw CommandFailure{kExitTargetMissed,
                             noValueMessage(request, result, before.run, settings), false};
    // A run takes a list index that selects no method as the weir, but the file of such a
    // project holds no outlet values: the opening found can neither be written back nor
    // confirmed from the file.
    if (request.value == SizedValue::Opening && !request.device &&
        outletValueCount(before.opened.dischargeMethod()) <= kOpeningValue)
        throw UsageError{"--vary opening needs a weir or an orifice outlet, and " +
                         options.project +
                         " selects no discharge method: choose one, or size it with --vary "
                         "pond-area"};

    // The value goes through the file as -o writes it, and one more run from that text
    // confirms it: the numbers shown are those of the file.
    OpenedProject opened = before.opened;
    ProjectValues values;
    try {
        values = saveProjectValues(opened, settings);
    } catch (const ConversionError& e) {
        throw CommandFailure{kExitProject, std::string(e.what()) + " (" + options.project + ")"};
    } catch (const FileLimitError& e) {
        throw CommandFailure{kExitProject, std::string(e.what()) + " (" + options.project + ")"};
    }
    setSizedValue(values, request, *result.value, opened, before.run.inputs, settings);
    const ReadResult reread = parseProjectFile(formatProjectFile(values, settings), settings);
    const ProjectRun after = runProjectRead(reread, options.project, rp5Year, settings);
    const std::string name = sizedName(request, before.run);
    if (!meetsTarget(after.run, request))
        throw CommandFailure{kExitTargetMissed,
                             "The " + name + " found, " + FloatToStr(*result.value, settings) +
                                 unitOf(request, before.run.inputs) + ", does not keep " +
                                 targetText(request, settings) + " when run from the project file",
                             false};

    const double was = sizedValueOf(before.run.inputs, before.run.stageDischarge, request);
    const bool largest = !largerValueMeetsSooner(request);
    const std::string unit = unitOf(request, before.run.inputs);
    out << capitalised(name) << ": " << FloatToStr(was, settings) << unit << " -> "
        << FloatToStr(*result.value, settings) << unit << ", the "
        << (largest ? "largest" : "smallest") << " that keeps " << targetText(request, settings)
        << '\n';
    if (result.atRangeEnd) {
        const SizingRange& range = sizingRange(request.value);
        out << "(the end of the range searched, " << FloatToStr(range.low, settings) << " to "
            << FloatToStr(range.high, settings) << unit << ": " << (largest ? "larger" : "smaller")
            << " values were not tried)\n";
    }
    if (scalesStoragePlan(before.run.inputs, request.value))
        printScaledStorage(out, after.run.inputs.storage, settings);
    out << '\n';
    printComparison(out, before.run, after.run, request, settings);
    if (!options.output.empty()) {
        writeProjectOrFail(options.output, values, settings);
        out << "\nWrote " << options.output << '\n';
    }
    return kExitSuccess;
}

} // namespace velmora
