#include "fuzz/filepaths.h"

#include "charts/chartseries.h"
#include "design/designcheck.h"
#include "design/sizing.h"
#include "engine/intensityattc.h"
#include "engine/resultsrun.h"
#include "projectcontrols/projectcontrols.h"
#include "projectcontrols/rainfallimport.h"
#include "projectfile/precipitationcsv.h"
#include "report/designsheet.h"
#include "report/reportjson.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::fuzzing {

namespace {

void noteFirstFailure(PathOutcome& outcome, PathEnd end, std::string message) {
    if (outcome.end == PathEnd::Drawn) {
        outcome.end = end;
        outcome.message = std::move(message);
    }
}

// `run --event`, the points `plot` draws, then `report -o page.json` of one design event; the
// 5-year event's report also carries the design sheet, whose one-minute sub-steps are the
// path's costliest step.
void runEvent(const OpenedProject& opened, const CapturedTables& captured, int event,
              const FormatSettings& settings, PathOutcome& outcome) {
    MainWindowControls controls = opened.controls;
    controls.grpRainEvnt = event;
    ResultsRun run;
    try {
        run = performResultsRun(controls, captured, settings);
        DesignCheck check = checkDesign(run, std::nullopt, settings);
        // Every event's recovery after the storm, as `run --format json` gives it, once.
        if (event == rp5Year) {
            addRecoveryAndCriteria(run, check);
            for (const EventRecovery& recovery :
                 check.recovery.value_or(std::array<EventRecovery, kReturnPeriodCount>{}))
                for (const DrawdownPoint& point : recovery.drawdown)
                    if (!std::isfinite(point.hours) || !std::isfinite(point.stage))
                        ++outcome.notFiniteResults;
        }
    } catch (const RunError& e) {
        noteFirstFailure(outcome, PathEnd::RunFailed, std::string(e.what()) + " " + e.detail());
        return;
    } catch (const RefinementError& e) {
        noteFirstFailure(outcome, PathEnd::RunFailed, e.what());
        return;
    }
    // `plot` and the hydrograph sheet: the event's rates and stage as chart points.
    for (const auto& series :
         {inflowRateSeries(run, event), outletRateSeries(run, event), stageSeries(run, event)}) {
        for (const ChartPoint& point : series) {
            if (!std::isfinite(point.hours) || !std::isfinite(point.value))
                ++outcome.notFinitePoints;
        }
    }
    const auto notFinite = [](double value) {
        return std::isfinite(value) ? 0 : 1;
    };
    for (const RoutingRow& row : run.routing.rows) {
        for (const double value :
             {row.duration, row.rainfall, row.deltaT, row.deltaR, row.inflowVol, row.stage1,
              row.discharge, row.outflowVol, row.incremVol, row.cumVol, row.stage2, row.outflow,
              row.volOut, row.infiltrationVol})
            outcome.notFiniteResults += notFinite(value);
    }
    for (const double value : {run.summary.peakStage, run.summary.peakOutflow,
                               run.summary.peakVolOut, run.summary.maxStorage, run.maxDuration,
                               run.infiltrationRate, run.preDevRate.value_or(0.0)})
        outcome.notFiniteResults += notFinite(value);
    const int stageRows = opened.stageDisch.rowCount();
    outcome.drawnBytes += reportDrawListJson(run, stageRows, settings).size();
    if (event == rp5Year) {
        try {
            const DesignSheet sheet = designSheetFor(reviewDesign(run, settings));
            outcome.drawnBytes += reportDrawListJson(run, stageRows, settings, &sheet).size();
        } catch (const RunError& e) {
            noteFirstFailure(outcome, PathEnd::RunFailed, std::string(e.what()) + " " + e.detail());
        }
    }
}

} // namespace

FormatSettings pointSettings() {
    return cLocaleSettings();
}

FormatSettings commaSettings() {
    return FormatSettings{',', "dd.MM.yyyy"};
}

std::string readResultFault(const ReadResult& read) {
    if (read.ok())
        return read.error.empty() ? std::string()
                                  : "a whole read with the error '" + read.error + "'";
    if (read.error.empty())
        return "a failed read without a message";
    if (read.errorLine < 0)
        return "the failure '" + read.error + "' names line " + std::to_string(read.errorLine);
    return {};
}

std::string saveRoundTripFault(const ReadResult& read, const FormatSettings& settings) {
    const auto savedText = [&settings](const ReadResult& opened) -> std::optional<std::string> {
        OpenedProject project = openIntoControls(opened);
        try {
            return formatProjectFile(saveProjectValues(project, settings), settings);
        } catch (const ConversionError& e) {
            if (std::string_view(e.what()).empty())
                throw std::logic_error("Save refused a value without a message");
            return std::nullopt;
        }
    };
    const std::optional<std::string> saved = savedText(read);
    if (!saved)
        return {};
    for (const std::string_view word : {"NAN", "INF", "nan", "inf"}) {
        // The description and the project number are the user's own texts.
        if (read.words.description.find(word) == std::string::npos &&
            read.words.projectNumber.text.find(word) == std::string::npos &&
            saved->find(word) != std::string::npos)
            return "Save wrote '" + std::string(word) + "'";
    }
    const ReadResult reread = parseProjectFile(*saved, settings);
    if (!reread.ok())
        return "the saved file does not open: " + reread.error + " (line " +
               std::to_string(reread.errorLine) + ")";
    const std::optional<std::string> savedAgain = savedText(reread);
    if (!savedAgain)
        return "the saved file opens with a value Save refuses";
    if (*savedAgain != *saved)
        return "the saved file saves to another text";
    return {};
}

std::string sizingFault(const MainWindowControls& controls, const CapturedTables& captured,
                        const FormatSettings& settings) {
    const ResultsRun run = performResultsRun(controls, captured, settings);
    std::vector<SizingRequest> requests;
    if (openingName(outletOf(run)))
        requests.push_back({SizedValue::Opening, {}, {true, true, true, true, true}});
    // A multi-stage outlet: its first device with an opening.
    const auto& devices = run.inputs.outletDevices;
    const auto sizable = std::find_if(devices.begin(), devices.end(), [](const auto& device) {
        return openingOf(device).has_value();
    });
    if (sizable != devices.end())
        requests.push_back({SizedValue::Opening,
                            {},
                            {true, true, true, true, true},
                            static_cast<int>(sizable - devices.begin())});
    requests.push_back({SizedValue::PondArea, {}, {true, true, true, true, true}});
    requests.push_back({SizedValue::PondArea,
                        {SizingTarget::Kind::PeakStage, run.summary.peakStage},
                        {true, true, true, true, true}});
    for (const SizingRequest& request : requests) {
        const SizingResult result = sizeDesign(run.inputs, captured, request, settings);
        const SizingRange& range = sizingRange(request.value);
        if (result.value && !(*result.value >= range.low && *result.value <= range.high))
            return "a sized value of " + std::to_string(*result.value) + " outside its range";
    }
    return {};
}

PathOutcome followFilePath(std::string_view bytes, const FormatSettings& settings) {
    PathOutcome outcome;
    outcome.read = parseProjectFile(bytes, settings);
    outcome.saveFault = saveRoundTripFault(outcome.read, settings);
    // The desktop program keeps what a failed read delivered in its window, and the Results
    // command then captures and runs it.
    OpenedProject opened = openIntoControls(outcome.read);
    CapturedTables captured;
    try {
        captured = captureOpenedProject(opened, settings);
    } catch (const ConversionError& e) {
        outcome.end = PathEnd::CaptureFailed;
        outcome.message = e.what();
        return outcome;
    }
    for (int event = 0; event < kReturnPeriodCount; ++event)
        runEvent(opened, captured, event, settings, outcome);
    if (outcome.end == PathEnd::Drawn)
        outcome.sizingFault = sizingFault(opened.controls, captured, settings);
    return outcome;
}

std::string precipitationCsvFault(std::string_view bytes) {
    constexpr double kTcMinutes = 45.0;
    PrecipitationTable table;
    try {
        table = parsePrecipitationCsv(bytes);
    } catch (const PrecipitationCsvError& e) {
        return std::string(e.what()).empty() ? "a refused table without a message" : "";
    }
    for (const PrecipitationRow& row : table.rows) {
        if (!(row.hours > 0.0) || !std::isfinite(row.hours))
            return "a duration that is not a positive number: " + row.label;
        for (double depth : row.depths)
            if (!std::isfinite(depth))
                return "a depth that is not finite in " + row.label;
    }
    std::vector<PrecipitationRow> rows;
    try {
        rows = rowsUpTo(table, kDefaultImportHours);
    } catch (const PrecipitationCsvError&) {
        return {};
    }
    for (const FormatSettings& settings : {pointSettings(), commaSettings()}) {
        StringGrid grid = defaultRainfallGridHeadings();
        fillRainfallGrid(grid, rows, settings);
        RainfallTable captured;
        try {
            captured = captureRainfall(grid, settings);
        } catch (const ConversionError& e) {
            return std::string("an imported cell that does not convert: ") + e.what();
        }
        try {
            for (double intensity : intensitiesAtTc(captured, kTcMinutes))
                if (!std::isfinite(intensity))
                    return "an intensity at Tc that is not finite";
        } catch (const IntensityAtTcError& e) {
            if (std::string(e.what()).empty())
                return "a refused Tc without a message";
        }
    }
    return {};
}

std::string pathOutcomeFault(const PathOutcome& outcome) {
    if (std::string fault = readResultFault(outcome.read); !fault.empty())
        return fault;
    if (outcome.end != PathEnd::Drawn && outcome.message.empty())
        return "a failed capture or run without a message";
    if (outcome.notFinitePoints > 0)
        return std::to_string(outcome.notFinitePoints) + " chart points that are not finite";
    if (outcome.notFiniteResults > 0)
        return std::to_string(outcome.notFiniteResults) + " results that are not finite";
    if (!outcome.saveFault.empty())
        return outcome.saveFault;
    return outcome.sizingFault;
}

} // namespace velmora::fuzzing
