#include "engine/resultsrun.h"

#include "engine/basincalcs.h"
#include "engine/calculationerror.h"
#include "engine/dischargemethods.h"
#include "engine/outletdevicetext.h"
#include "engine/rainfall.h"
#include "engine/storagetext.h"

#include <cstddef>
#include <exception>
#include <utility>

namespace velmora {

RunError::RunError(std::string detail, std::string control, int row, int column)
    : std::runtime_error("CHECK DATA!"), detail_(std::move(detail)), control_(std::move(control)),
      row_(row), column_(column) {}

namespace {

// One numeric control by the reading rule; the failure names the control.
double readControl(const std::string& text, const std::string& controlName,
                   const FormatSettings& settings) {
    try {
        return readNumber(text, settings);
    } catch (const ConversionError& error) {
        throw RunError(controlName + ": " + error.what(), controlName);
    }
}

// One cell of the intensity grid by the reading rule; `row` counts the events from 1.
double readIntensity(const std::string& text, int row, const FormatSettings& settings) {
    try {
        return readNumber(text, settings);
    } catch (const ConversionError& error) {
        throw RunError("sgUsrNtnsty row " + std::to_string(row) + ": " + error.what(),
                       "sgUsrNtnsty", row);
    }
}

// A criterion's number, or none when its field is empty; any other text must convert.
std::optional<double> readCriterion(const std::string& text, const char* control,
                                    const FormatSettings& settings) {
    if (text.empty())
        return std::nullopt;
    try {
        return StrToFloat(text, settings);
    } catch (const ConversionError& error) {
        throw RunError(std::string(control) + ": " + error.what(), control);
    }
}

DesignCriteria readCriteria(const CriteriaControls& c, const FormatSettings& settings) {
    DesignCriteria criteria;
    criteria.recoveryHours = readCriterion(c.recoveryHours, kRecoveryHoursControl, settings);
    criteria.recoveryOf = c.recoveryOf == "half" ? RecoveryShare::Half : RecoveryShare::Full;
    criteria.topOfBank = readCriterion(c.topOfBank, kTopOfBankControl, settings);
    criteria.freeboard = readCriterion(c.freeboard, kFreeboardControl, settings);
    return criteria;
}

[[noreturn]] void throwStorageProblem(const StorageProblem& problem) {
    throw RunError(storageFailureText(problem), std::string(kPondStorageName), problem.row);
}

// The storage of Tools > Pond Storage: its texts converted, then its numbers checked against
// the permanent pool, the first problem failing the run.
StorageDefinition readStorage(const PondStorageText& text, double permPoolElev,
                              const FormatSettings& settings) {
    const StorageReading reading = readPondStorage(text, settings);
    if (!reading.problems.empty())
        throwStorageProblem(reading.problems.front());
    const std::vector<StorageProblem> problems =
        storageProblems(reading.definition, permPoolElev, settings, reading.rowOfEntry);
    if (!problems.empty())
        throwStorageProblem(problems.front());
    return reading.definition;
}

// The devices window of a multi-stage outlet; a failure names the device's row and field, or
// the tailwater.
void readOutletDevicesInto(const OutletDevicesText& text, DesignInputs& in,
                           const FormatSettings& settings) {
    try {
        in.tailwater = readTailwater(text.tailwater, settings);
        in.outletDevices = readOutletDevices(text, settings);
    } catch (const OutletDeviceError& error) {
        throw RunError(
            error.what(),
            std::string(error.concernsTailwater() ? kTailwaterControl : kOutletDevicesControl),
            error.row(), error.field() ? 1 + static_cast<int>(*error.field()) : 0);
    }
}

void readOutletFields(const MainWindowControls& c, DesignInputs& in,
                      const FormatSettings& settings) {
    for (const OutletField& field : dischargeMethodEntry(in.dischargeMethod).fields)
        in.*field.value = readControl(c.*field.text, std::string(field.control), settings);
    if (in.dischargeMethod == DischargeMethod::MultiStageOutlet)
        readOutletDevicesInto(c.outletDevices, in, settings);
}

// Every scalar input in the order the run reads them, so the first control that does not
// convert is the one reported. Outlet fields the method does not read stay 0.
DesignInputs readDesignInputs(const MainWindowControls& c, const FormatSettings& settings) {
    const auto read = [&settings](const std::string& text, const char* name) {
        return readControl(text, name, settings);
    };
    DesignInputs in;
    in.dischargeMethod = normalisedDischargeMethod(c.ComboBoxSelDischMethd);
    in.intensityMethod = c.cbxNtnstyMthd;
    in.designEvent = normalisedDesignEvent(c.grpRainEvnt);
    in.projDescr = c.edtProjDes;
    in.projNo = c.edtProjNo;

    in.preArea = read(c.EditPreCondArea, "EditPreCondArea");
    in.postArea = read(c.EditPostCondArea, "EditPostCondArea");
    in.preC = read(c.EditPreC, "EditPreC");
    in.postC = read(c.EditPostC, "EditPostC");
    // A storage other than the prism stands in for the average surface area, which then goes
    // unread.
    if (!replacesPondArea(c.pondStorage.type))
        in.pondArea = read(c.EditPSA, "EditPSA");
    in.preTc = read(c.EditPreTc, "EditPreTc");
    in.permRate = read(c.EditRPerm, "EditRPerm");
    in.permPoolElev = read(c.EditpermpoolElev, "EditpermpoolElev");
    in.storage = readStorage(c.pondStorage, in.permPoolElev, settings);

    if (in.intensityMethod == IntensityMethod::UserSupplied) {
        for (std::size_t p = 0; p < in.userIntensity.size(); ++p)
            in.userIntensity[p] =
                readIntensity(c.sgUsrNtnsty[p], static_cast<int>(p) + 1, settings);
    }
    readOutletFields(c, in, settings);
    in.criteria = readCriteria(c.criteria, settings);
    in.projDate = c.edtDisProjDate;
    return in;
}

// Adds to the routed rows what the report prints beside them: the duration and the depth of
// the run's own rainfall table (after the replacement of negative previous depths), and
// Delta-R.
RoutingTable routingTable(std::vector<RoutingRow> rows, const RainfallTable& rainfall,
                          const std::vector<double>& deltaR) {
    RoutingTable table;
    table.rowCount = static_cast<int>(rows.size() / kReturnPeriodCount);
    const auto n = static_cast<std::size_t>(table.rowCount);
    for (std::size_t p = 0; p < static_cast<std::size_t>(kReturnPeriodCount); ++p) {
        for (std::size_t k = 0; k < n; ++k) {
            RoutingRow& row = rows[p * n + k];
            row.duration = rainfall.durations[k];
            row.rainfall = rainfall.depths[p][k];
            row.deltaR = deltaR[p * n + k];
        }
    }
    table.rows = std::move(rows);
    return table;
}

ResultsRun runEngine(DesignInputs inputs, const CapturedTables& captured,
                     const FormatSettings& settings) {
    ResultsRun run;
    inputs.designEvent = normalisedDesignEvent(inputs.designEvent);
    run.inputs = std::move(inputs);
    const DesignInputs& in = run.inputs;
    const basinCalcs engine = routingEngineFor(in);
    const Storage storage = storageFor(in);

    // The run's own copies: the replacement of negative depths never reaches the capture.
    run.rainfall = captured.rainfall;
    run.stageDischarge = captured.stageDischarge;

    run.maxDuration = basinCalcs::maxDuration(run.rainfall);
    run.infiltrationRate = infiltrationRate(storage.areaAt(storage.permanentPool()), in.permRate);
    const std::vector<double> deltaR = basinCalcs::rainIncrements(run.rainfall);
    const std::vector<double> deltaT = basinCalcs::deltaTSeries(run.rainfall);
    basinCalcs::requirePercolationOfEveryStep(deltaT, run.infiltrationRate);
    const std::vector<double> inflow = engine.inflowVolumes(deltaR);
    run.routing =
        routingTable(engine.route(deltaT, inflow, storage, outletFor(in, run.stageDischarge)),
                     run.rainfall, deltaR);

    run.eventExponent = eventExponent(in.designEvent);
    run.eventLabel = eventLabel(in.designEvent, run.maxDuration, settings);
    run.eventUserIntensity = eventUserIntensity(in.designEvent, in.userIntensity);
    run.preDevRate = preDevelopmentRate(in.intensityMethod, in.preArea, in.preC, in.preTc,
                                        run.eventExponent, run.eventUserIntensity);
    run.summary = summarize(run.routing.event(in.designEvent));
    return run;
}

// Every failure of a run becomes a RunError: the engine's own, and anything else (such as
// memory running out on a huge table), which still fails the run as a whole rather than
// escaping into the paint.
template <class Run> ResultsRun failingAsRunError(Run run) {
    try {
        return run();
    } catch (const RunError&) {
        throw;
    } catch (const CalculationError& error) {
        throw RunError(error.what(), error.control());
    } catch (const std::exception& error) {
        throw RunError(error.what());
    }
}

} // namespace

ResultsRun performResultsRun(const MainWindowControls& controls, const CapturedTables& captured,
                             const FormatSettings& settings) {
    return failingAsRunError(
        [&] { return runEngine(readDesignInputs(controls, settings), captured, settings); });
}

ResultsRun performResultsRun(const DesignInputs& inputs, const CapturedTables& captured,
                             const FormatSettings& settings) {
    return failingAsRunError([&] { return runEngine(inputs, captured, settings); });
}

Outlet outletOf(const ResultsRun& run) {
    return outletFor(run.inputs, run.stageDischarge);
}

} // namespace velmora
