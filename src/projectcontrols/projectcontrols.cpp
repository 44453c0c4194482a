#include "projectcontrols/projectcontrols.h"

#include "projectcontrols/criteriasection.h"

#include "projectcontrols/outletsection.h"
#include "projectcontrols/storagesection.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

namespace velmora {

namespace {

constexpr int kRainfallColumns = 6; // duration and five depths
constexpr int kStageColumn = 0;
constexpr int kDischargeColumn = 1;

bool reached(const ReadResult& read, ReadPart part) {
    return static_cast<int>(read.reached) >= static_cast<int>(part);
}

void fillRainfallGrid(const ProjectWords& words, TextGrid& grid) {
    grid.setRowCount(static_cast<int>(words.rainfallRows.size()) + 1);
    int row = 1;
    for (const auto& rainfallRow : words.rainfallRows) {
        for (int column = 0; column < kRainfallColumns; ++column)
            grid.setCell(column, row, rainfallRow[static_cast<std::size_t>(column)].text);
        ++row;
    }
}

// The outlet block of the method read: its words into the outlet edits, or the pairs into the
// stage-discharge grid; then the method's fields and captions. Returns the stage grid's new
// remembered row count.
int fillOutlet(const ProjectWords& words, int method, ProjectForm& form, int stageRowCount) {
    const auto stageMethod = static_cast<int>(DischargeMethod::StageDischargeTable);
    if (method < 0 || method >= kDischargeMethodCount)
        return stageRowCount; // an unknown method: nothing is read, nothing changes
    if (method == stageMethod) {
        TextGrid& grid = form.stageGrid();
        const int pairs = static_cast<int>(words.stagePairs.size());
        grid.setRowCount(pairs + 1);
        for (int r = 1; r <= pairs; ++r) {
            const auto& [stage, discharge] = words.stagePairs[static_cast<std::size_t>(r - 1)];
            grid.setCell(kStageColumn, r, stage.text);
            grid.setCell(kDischargeColumn, r, discharge.text);
        }
        stageRowCount = pairs + 1;
    } else {
        const std::size_t count = std::min(words.outletWords.size(), kOutletEdits.size());
        for (std::size_t i = 0; i < count; ++i)
            form.setEditText(kOutletEdits[i], words.outletWords[i].text);
    }
    form.applyOpenedOutletLayout(method);
    return stageRowCount;
}

// The items in the order they arrive; a read that failed stops where its words end.
int fillForm(const ReadResult& read, ProjectForm& form, int stageRowCount) {
    const ProjectWords& words = read.words;
    if (!reached(read, ReadPart::Description))
        return stageRowCount;
    form.setEditText("edtProjDes", words.description);
    // The date is read next and goes into the form once the site values are in.
    if (!reached(read, ReadPart::ProjectNumber))
        return stageRowCount;
    form.setEditText("edtProjNo", words.projectNumber.text);
    if (!reached(read, ReadPart::IntensityMethod) || !words.intensityMethod)
        return stageRowCount;
    form.setIntensityMethod(*words.intensityMethod);
    if (*words.intensityMethod == IntensityMethod::UserSupplied) {
        if (!reached(read, ReadPart::UserIntensities))
            return stageRowCount;
        for (int p = 0; p < kReturnPeriodCount; ++p)
            form.setUserIntensity(p, words.userIntensities[static_cast<std::size_t>(p)].text);
    }
    if (!reached(read, ReadPart::Rainfall))
        return stageRowCount;
    fillRainfallGrid(words, form.rainfallGrid());
    if (!reached(read, ReadPart::DischargeMethod) || !words.dischargeMethod)
        return stageRowCount;
    if (words.date)
        form.setProjectDate(*words.date);
    for (std::size_t i = 0; i < kSiteEdits.size(); ++i)
        form.setEditText(kSiteEdits[i], words.siteWords[i].text);
    form.setDischargeMethod(*words.dischargeMethod);
    if (!reached(read, ReadPart::Outlet))
        return stageRowCount;
    stageRowCount = fillOutlet(words, *words.dischargeMethod, form, stageRowCount);
    if (reached(read, ReadPart::Extension))
        form.setPondStorage(storageOfSection(findSection(words.extension, kStorageSectionName)));
    return stageRowCount;
}

double strictValue(const ProjectForm& form, std::string_view control,
                   const FormatSettings& settings) {
    std::string text = form.editText(control);
    try {
        return StrToFloat(text, settings);
    } catch (const ConversionError&) {
        throw EditConversionError(std::move(text), control);
    }
}

// Save reads an empty weir edit as 0; every other text must convert.
double weirValue(const ProjectForm& form, std::string_view control,
                 const FormatSettings& settings) {
    return form.editText(control).empty() ? 0.0 : strictValue(form, control, settings);
}

// What Save writes of a method's outlet edits: the edits in the order the file holds their
// values, an empty name standing for a value the method does not read (the file holds 0).
// The weir reads an empty edit as 0, and an empty crest receives "0.0"; every other method's
// edit must convert. A method without a row (the stage-discharge table, or no selection)
// writes no outlet values.
struct OutletFileValues {
    std::span<const std::string_view> edits;
    bool emptyReadsZero = false;
};

constexpr std::array<std::string_view, 4> kWeirFileEdits{"EditWCEl", "EditWCoef", "EditNoEC",
                                                         "EditWeirLength"};
// The circular orifice has no end contractions: its line in the file holds 0.
constexpr std::array<std::string_view, 5> kCircularOrificeFileEdits{
    "EditWCEl", "EditWCoef", "", "EditWeirLength", "edtOrifCoef"};

constexpr std::array<OutletFileValues, 3> kOutletFileValues{{
    {kWeirFileEdits, true},
    {kCircularOrificeFileEdits, false},
    {kOutletEdits, false},
}};

std::vector<double> outletValues(ProjectForm& form, const FormatSettings& settings) {
    const int method = form.dischargeMethod();
    if (method < 0 || method >= static_cast<int>(kOutletFileValues.size()))
        return {};
    const OutletFileValues& layout = kOutletFileValues[static_cast<std::size_t>(method)];
    std::vector<double> values;
    for (const std::string_view control : layout.edits) {
        if (control.empty())
            values.push_back(0.0);
        else if (layout.emptyReadsZero)
            values.push_back(weirValue(form, control, settings));
        else
            values.push_back(strictValue(form, control, settings));
    }
    if (layout.emptyReadsZero && form.editText(layout.edits.front()).empty())
        form.setEditText(layout.edits.front(), "0.0");
    return values;
}

// Open refuses a file whose table is longer than the reader takes, so Save does not write one.
void requireFileHolds(int count, std::size_t most, const std::string& table, const char* what,
                      std::string_view grid) {
    if (count > 0 && static_cast<std::size_t>(count) > most)
        throw FileLimitError(table + " has " + std::to_string(count) + " " + what +
                                 "; a project file holds at most " + std::to_string(most) +
                                 ", so the project was not saved",
                             grid);
}

// The reader takes at most kMaxExtensionLines lines and kMaxProjectWordLength characters a
// line.
void requireSectionFits(const ExtensionSection& section, const std::string& name) {
    requireFileHolds(static_cast<int>(section.lines.size()), kMaxExtensionLines - 1, name, "lines",
                     kPondStorageName);
    for (const ExtensionLine& line : section.lines) {
        std::size_t length = line.key.size();
        for (const std::string& word : line.words)
            length += 1 + word.size();
        if (length > kMaxProjectWordLength)
            throw FileLimitError(name + " has a line of " + std::to_string(length) +
                                     " characters; a project file holds at most " +
                                     std::to_string(kMaxProjectWordLength) +
                                     ", so the project was not saved",
                                 kPondStorageName);
    }
}

// The same for the two free texts, whose lines the reader takes up to kMaxProjectWordLength
// bytes.
std::string freeText(const ProjectForm& form, std::string_view control, const std::string& name) {
    std::string text = form.editText(control);
    if (text.size() > kMaxProjectWordLength)
        throw FileLimitError(name + " is " + std::to_string(text.size()) +
                                 " bytes long; a project file holds at most " +
                                 std::to_string(kMaxProjectWordLength) +
                                 ", so the project was not saved",
                             control);
    return text;
}

// The section in its place among the others, in the order the writer puts them.
void addSection(std::vector<ExtensionSection>& sections, ExtensionSection section) {
    const auto rank = [](const std::string& name) {
        return std::find(kExtensionSectionNames.begin(), kExtensionSectionNames.end(), name) -
               kExtensionSectionNames.begin();
    };
    const auto after =
        std::find_if(sections.begin(), sections.end(), [&](const ExtensionSection& other) {
            return rank(other.name) > rank(section.name);
        });
    sections.insert(after, std::move(section));
}

} // namespace

std::string MainWindowControls::*editField(std::string_view control) {
    for (const EditField& edit : kProjectEdits)
        if (edit.control == control)
            return edit.field;
    throw std::out_of_range("no edit named " + std::string(control));
}

int openProjectInto(const ReadResult& read, ProjectForm& form, int stageRowCount) {
    stageRowCount = fillForm(read, form, stageRowCount);
    // The extension comes whole or not at all: a file without it sets no devices and no
    // criteria.
    if (reached(read, ReadPart::Extension)) {
        const ExtensionSection* outlet = findSection(read.words.extension, "outlet");
        form.setOutletDevices(outlet != nullptr ? outletDevicesOfSection(*outlet)
                                                : OutletDevicesText{});
        const ExtensionSection* criteria = findSection(read.words.extension, "criteria");
        form.setCriteria(criteria != nullptr ? criteriaFromSection(*criteria) : CriteriaControls{});
    }
    // The intensity grid follows the method read, also after a read that failed later.
    if (reached(read, ReadPart::IntensityMethod) && read.words.intensityMethod) {
        if (*read.words.intensityMethod == IntensityMethod::UserSupplied)
            form.showIntensityGrid(true);
        else if (*read.words.intensityMethod == IntensityMethod::CityCurves)
            form.showIntensityGrid(false);
    }
    return stageRowCount;
}

ProjectValues saveProjectValues(ProjectForm& form, CapturedTables& captured,
                                const FormatSettings& settings) {
    ProjectValues values;
    captured.rainfall = captureRainfall(form.rainfallGrid(), settings);
    const RainfallTable& rainfall = captured.rainfall;
    requireFileHolds(rainfall.rowCount, kMaxRainfallRows, "The rainfall table", "rows",
                     "sgMethodOne");
    for (int k = 0; k < rainfall.rowCount; ++k) {
        const auto row = static_cast<std::size_t>(k);
        std::array<double, 6> values6{rainfall.durations[row]};
        for (int p = 0; p < kReturnPeriodCount; ++p)
            values6[static_cast<std::size_t>(p) + 1] =
                rainfall.depths[static_cast<std::size_t>(p)][row];
        values.rainfallRows.push_back(values6);
    }
    values.description = freeText(form, "edtProjDes", "The description");
    values.date = form.projectDate();
    values.projectNumber = freeText(form, "edtProjNo", "The project number");
    values.intensityMethod = form.intensityMethod();
    if (values.intensityMethod == IntensityMethod::UserSupplied) {
        for (int p = 0; p < kReturnPeriodCount; ++p) {
            std::string text = form.userIntensity(p);
            try {
                values.userIntensities[static_cast<std::size_t>(p)] = StrToFloat(text, settings);
            } catch (const ConversionError&) {
                throw EditConversionError(std::move(text), "sgUsrNtnsty", p + 1);
            }
        }
    }
    const PondStorageText storage = form.pondStorage();
    for (std::size_t i = 0; i < kSiteEdits.size(); ++i) {
        // The pond area goes unread while a storage stands in for it; the file keeps its line.
        if (kSiteEdits[i] == "EditPSA" && replacesPondArea(storage.type)) {
            try {
                values.siteValues[i] = StrToFloat(form.editText(kSiteEdits[i]), settings);
            } catch (const ConversionError&) {
                values.siteValues[i] = 0.0;
            }
            continue;
        }
        values.siteValues[i] = strictValue(form, kSiteEdits[i], settings);
    }
    values.dischargeMethod = form.dischargeMethod();
    values.outletValues = outletValues(form, settings);
    if (values.dischargeMethod == static_cast<int>(DischargeMethod::MultiStageOutlet)) {
        if (std::optional<ExtensionSection> outlet =
                outletSectionOf(form.outletDevices(), settings))
            addSection(values.extension, std::move(*outlet));
    }
    if (values.dischargeMethod == static_cast<int>(DischargeMethod::StageDischargeTable)) {
        captured.stageDischarge =
            captureStageDischarge(form.stageGrid(), captured.stageRowCount, settings);
        const StageDischargeTable& table = captured.stageDischarge;
        requireFileHolds(table.pairCount, kMaxStagePairs, "The stage-discharge table", "pairs",
                         "stageDisch");
        for (int i = 0; i < table.pairCount; ++i)
            values.stagePairs.emplace_back(table.stages[static_cast<std::size_t>(i)],
                                           table.discharges[static_cast<std::size_t>(i)]);
    }
    // Each section where the file keeps it: the storage, the outlet, the criteria.
    if (std::optional<ExtensionSection> section = sectionOfStorage(storage, settings)) {
        requireSectionFits(*section, "The pond storage");
        addSection(values.extension, std::move(*section));
    }
    if (std::optional<ExtensionSection> criteria = criteriaSection(form.criteria(), settings))
        addSection(values.extension, std::move(*criteria));
    return values;
}

OpenedProject::OpenedProject()
    : sgMethodOne(defaultRainfallGridHeadings()), stageDisch(defaultStageGridHeadings()) {}

std::string OpenedProject::editText(std::string_view control) const {
    return controls.*editField(control);
}

void OpenedProject::setEditText(std::string_view control, const std::string& text) {
    controls.*editField(control) = text;
}

std::string OpenedProject::userIntensity(int event) const {
    return controls.sgUsrNtnsty.at(static_cast<std::size_t>(event));
}

void OpenedProject::setUserIntensity(int event, const std::string& text) {
    controls.sgUsrNtnsty.at(static_cast<std::size_t>(event)) = text;
}

StringGrid defaultRainfallGridHeadings() {
    std::vector<std::string> headings{"Time(hrs)"};
    for (int years : kReturnPeriodYears)
        headings.push_back(std::to_string(years) + "yr Rainfall(in)");
    return StringGrid(std::vector<std::vector<std::string>>{headings});
}

StringGrid defaultStageGridHeadings() {
    return StringGrid(std::vector<std::vector<std::string>>{{"Stage(ft)", "Dich.(cfs)"}});
}

OpenedProject openIntoControls(const ReadResult& read) {
    OpenedProject opened;
    opened.stageRowCount = openProjectInto(read, opened, opened.stageRowCount);
    return opened;
}

CapturedTables captureOpenedProject(OpenedProject& project, const FormatSettings& settings) {
    CapturedTables captured;
    captured.stageRowCount = project.stageRowCount;
    captureForResults(project.sgMethodOne, project.stageDisch,
                      project.controls.ComboBoxSelDischMethd, captured, settings);
    project.stageRowCount = captured.stageRowCount;
    return captured;
}

ProjectValues saveProjectValues(OpenedProject& project, const FormatSettings& settings) {
    CapturedTables captured;
    captured.stageRowCount = project.stageRowCount;
    ProjectValues values =
        saveProjectValues(static_cast<ProjectForm&>(project), captured, settings);
    project.stageRowCount = captured.stageRowCount;
    return values;
}

} // namespace velmora
