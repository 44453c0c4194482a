#include "cli/check.h"

#include "cli/designoutput.h"
#include "cli/projectrun.h"
#include "design/designcheck.h"
#include "engine/outletdevicetext.h"
#include "engine/resultsrun.h"
#include "projectcontrols/outletsection.h"
#include "projectcontrols/projectcontrols.h"
#include "projectcontrols/storagesection.h"

#include <array>

namespace velmora {

namespace {

const std::array<const char*, kSiteValueCount> kSiteNames{
    "pre-development area",     "post-development area", "pre-development C",
    "post-development C",       "pre-development Tc",    "pond surface area",
    "permanent pool elevation", "percolation rate"};

const std::array<const char*, 6> kOutletNames{"crest or invert elevation", "weir coefficient",
                                              "end contractions",          "opening size",
                                              "orifice coefficient",       "orifice height"};

class ProblemList {
  public:
    explicit ProblemList(const FormatSettings& settings) : settings_(settings) {}

    // A value that Save or the capture converts strictly.
    void convert(const Word& word, const std::string& what) {
        try {
            StrToFloat(word.text, settings_);
        } catch (const ConversionError& e) {
            problems_.push_back("line " + std::to_string(word.line) + ": " + what + ": " +
                                e.what());
        }
    }
    void add(std::string problem) { problems_.push_back(std::move(problem)); }
    const std::vector<std::string>& problems() const { return problems_; }

  private:
    const FormatSettings& settings_;
    std::vector<std::string> problems_;
};

std::string eventName(int p) {
    return std::to_string(kReturnPeriodYears[p]) + "-year";
}

void checkWords(const ProjectWords& words, ProblemList& problems) {
    if (words.intensityMethod == IntensityMethod::UserSupplied) {
        for (int p = 0; p < kReturnPeriodCount; ++p)
            problems.convert(words.userIntensities[p], eventName(p) + " user intensity");
    }
    int row = 1;
    for (const auto& rainfallRow : words.rainfallRows) {
        const std::string where = "rainfall row " + std::to_string(row++);
        problems.convert(rainfallRow[0], where + " duration");
        for (int p = 0; p < kReturnPeriodCount; ++p)
            problems.convert(rainfallRow[p + 1], where + " " + eventName(p) + " depth");
    }
    for (int i = 0; i < kSiteValueCount; ++i)
        problems.convert(words.siteWords[i], kSiteNames[i]);

    const int method = words.dischargeMethod.value_or(-1);
    for (std::size_t i = 0; i < words.outletWords.size() && i < kOutletNames.size(); ++i) {
        const bool unreadByCircularOrifice = method == 1 && i == 2;
        if (!unreadByCircularOrifice)
            problems.convert(words.outletWords[i], kOutletNames[i]);
    }
    int pair = 1;
    for (const auto& [stage, discharge] : words.stagePairs) {
        const std::string where = "stage-discharge pair " + std::to_string(pair++);
        const bool emptyRow = stage.text.empty() && discharge.text.empty();
        if (!emptyRow) {
            problems.convert(stage, where + " stage");
            problems.convert(discharge, where + " discharge");
        }
    }
}

constexpr std::size_t kPermanentPoolSite = 6; // of the site words

std::string lineText(int line) {
    return "line " + std::to_string(line) + ": ";
}

// The keys of [storage] a type reads.
bool storageTypeReads(StorageType type, const std::string& key) {
    if (key == "type")
        return true;
    if (key == "method")
        return type == StorageType::ElevationArea;
    if (key == "row")
        return usesStorageTable(type);
    return type == StorageType::Basin;
}

// The pond storage of the [storage] section: lines its type does not read (Save would drop
// them), and every problem that would fail a run, each on its line.
void checkStorage(const ProjectWords& words, const FormatSettings& settings,
                  ProblemList& problems) {
    const ExtensionSection* section = findSection(words.extension, kStorageSectionName);
    if (section == nullptr)
        return;
    const StorageLines lines = storageLinesOf(*section);
    if (lines.type == 0) {
        problems.add(lineText(section->line) +
                     "the [storage] section has no type line: the pond is the prism of its "
                     "average surface area");
        return;
    }
    const PondStorageText storage = storageOfSection(section);
    for (const ExtensionLine& line : section->lines)
        if (!storageTypeReads(storage.type, line.key))
            problems.add(lineText(line.line) + "pond storage: a storage of type " +
                         std::string(storageTypeWord(storage.type)) + " does not read '" +
                         line.key + "': Save would leave it out");
    const StorageReading reading = readPondStorage(storage, settings);
    std::vector<StorageProblem> found = reading.problems;
    if (found.empty()) {
        std::optional<double> pool;
        try {
            pool = StrToFloat(words.siteWords[kPermanentPoolSite].text, settings);
        } catch (const ConversionError&) {
            // The pool's own problem is listed; the storage is checked without it.
        }
        found = storageProblems(reading.definition, pool, settings, reading.rowOfEntry);
    }
    for (const StorageProblem& problem : found)
        problems.add(lineText(lines.lineOf(problem)) + "pond storage" +
                     (problem.row > 0 ? " " : ": ") + storageProblemText(problem));
}

// The devices of a multi-stage outlet, each device line of the [outlet] section read as a run
// reads it: every problem names the line, the device and the field.
void checkOutletDevices(const ProjectWords& words, const FormatSettings& settings,
                        ProblemList& problems) {
    if (words.dischargeMethod != static_cast<int>(DischargeMethod::MultiStageOutlet))
        return;
    const ExtensionSection* section = findSection(words.extension, "outlet");
    std::vector<int> lines;
    if (section != nullptr)
        for (const ExtensionLine& line : section->lines)
            if (line.key == "device")
                lines.push_back(line.line);
    if (lines.empty()) {
        problems.add("line " + std::to_string(words.dischargeMethodLine) +
                     ": the multi-stage outlet (discharge method 4) has no devices: give them as "
                     "device lines of an [outlet] section");
        return;
    }
    const OutletDevicesText devices = outletDevicesOfSection(*section);
    for (std::size_t i = 0; i < devices.devices.size() && i < lines.size(); ++i) {
        try {
            readOutletDevice(devices.devices[i], static_cast<int>(i) + 1, settings);
        } catch (const OutletDeviceError& error) {
            problems.add("line " + std::to_string(lines[i]) + ": " + error.what());
        }
    }
}

// One capture, as the Results command makes it, and a results run of every design event.
void checkRuns(const ReadResult& read, const FormatSettings& settings, ProblemList& problems) {
    OpenedProject opened = openIntoControls(read);
    CapturedTables captured;
    try {
        captured = captureOpenedProject(opened, settings);
    } catch (const ConversionError& e) {
        problems.add(std::string("capture: ") + e.what());
        return;
    }
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        opened.controls.grpRainEvnt = p;
        try {
            performResultsRun(opened.controls, captured, settings);
        } catch (const RunError& e) {
            problems.add(eventName(p) + " event: " + e.what() + " " + e.detail());
        }
    }
}

} // namespace

std::vector<std::string> checkProject(const ReadResult& read, const FormatSettings& settings) {
    ProblemList problems(settings);
    checkWords(read.words, problems);
    checkStorage(read.words, settings, problems);
    checkOutletDevices(read.words, settings, problems);
    if (problems.problems().empty())
        checkRuns(read, settings, problems);
    return problems.problems();
}

std::vector<std::string> projectWarnings(const ReadResult& read, const FormatSettings& settings) {
    std::vector<std::string> warnings;
    try {
        const ProjectRun project = runProjectRead(read, "", rp5Year, settings);
        for (const DesignWarning& warning :
             checkDesign(project.run, std::nullopt, settings).warnings)
            warnings.push_back(warningText(warning, project.lines));
    } catch (const std::exception&) {
        // A run that fails is a problem, which checkProject lists.
    }
    return warnings;
}

} // namespace velmora
