#include "design/sizing.h"

#include "design/eventcheck.h"
#include "engine/dischargemethods.h"
#include "engine/outletdevices.h"
#include "engine/storagetext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <string>

namespace velmora {

namespace {

// The search runs over the whole steps of the range: step index i is the value i x step.
// The value is taken as i / (1 / step), the double the file's fixed decimals read back as.
class StepGrid {
  public:
    explicit StepGrid(const SizingRange& range)
        : stepsPerUnit_(std::round(1.0 / range.step)),
          first_(std::llround(range.low * stepsPerUnit_)),
          last_(std::llround(range.high * stepsPerUnit_)) {}

    long long first() const { return first_; }
    // The step nearest to a value, held within the range; the first for a value that is not
    // a number.
    long long nearest(double value) const {
        const double index = std::round(value * stepsPerUnit_);
        if (!(index >= static_cast<double>(first_)))
            return first_;
        return index > static_cast<double>(last_) ? last_ : static_cast<long long>(index);
    }
    long long last() const { return last_; }
    double value(long long index) const { return static_cast<double>(index) / stepsPerUnit_; }

  private:
    double stepsPerUnit_;
    long long first_;
    long long last_;
};

// One results run per trial value. A run that fails (such as a weir whose end contractions
// make its effective length negative, so that the pond fills without bound) misses the target.
class Trials {
  public:
    Trials(const DesignInputs& inputs, const CapturedTables& captured, const SizingRequest& request,
           const FormatSettings& settings, const StepGrid& grid)
        : inputs_(inputs), captured_(captured), request_(request), settings_(settings),
          grid_(grid) {}

    bool meets(long long index) {
        ++runs_;
        const DesignInputs sized = withSizedValue(inputs_, request_, grid_.value(index));
        try {
            return meetsTarget(performResultsRun(sized, captured_, settings_), request_);
        } catch (const RunError& error) {
            if (!firstFailure_)
                firstFailure_ = error.detail();
            return false;
        }
    }
    int runs() const { return runs_; }
    const std::optional<std::string>& firstFailure() const { return firstFailure_; }

  private:
    const DesignInputs& inputs_;
    const CapturedTables& captured_;
    const SizingRequest& request_;
    const FormatSettings& settings_;
    const StepGrid& grid_;
    int runs_ = 0;
    std::optional<std::string> firstFailure_;
};

// Between a meeting and a missing index, the meeting index next to the boundary.
long long boundary(Trials& trials, long long meets, long long misses) {
    while (std::llabs(misses - meets) > 1) {
        const long long middle = meets + (misses - meets) / 2;
        (trials.meets(middle) ? meets : misses) = middle;
    }
    return meets;
}

// The next trial from `index`, twice or half as large, held within the grid.
long long nextTrial(const StepGrid& grid, long long index, bool larger) {
    return larger ? std::min(index * 2, grid.last()) : std::max(index / 2, grid.first());
}

// From `start`, trials doubling or halving across the boundary nearest to it, then bisection
// between the last two: the meeting index next to that boundary. From a start that meets, the
// walk goes away from the meeting side; from one that misses, towards it.
std::optional<long long> nearestMeeting(Trials& trials, const StepGrid& grid, long long start,
                                        bool largerMeets, bool& atEnd) {
    const bool startMeets = trials.meets(start);
    const bool larger = startMeets != largerMeets;
    const long long end = larger ? grid.last() : grid.first();
    for (long long index = start; index != end;) {
        const long long next = nextTrial(grid, index, larger);
        if (trials.meets(next) != startMeets)
            return startMeets ? boundary(trials, index, next) : boundary(trials, next, index);
        index = next;
    }
    if (!startMeets)
        return std::nullopt;
    atEnd = true;
    return end;
}

// The device of a multi-stage outlet a request sizes; throws SizingError when there is none to
// size.
std::size_t sizedDevice(const DesignInputs& inputs, const SizingRequest& request) {
    if (!request.device)
        throw SizingError("A multi-stage outlet has an opening per device: choose the device "
                          "to size");
    const int device = *request.device;
    const int count = static_cast<int>(inputs.outletDevices.size());
    if (device < 0 || device >= count)
        throw SizingError("The outlet has no device " + std::to_string(device + 1) + "; it has " +
                          std::to_string(count));
    const auto index = static_cast<std::size_t>(device);
    if (!openingOf(inputs.outletDevices[index]))
        throw SizingError("Device " + std::to_string(device + 1) +
                          " is a V-notch weir, which has no opening to vary");
    return index;
}

bool sizesADevice(const DesignInputs& inputs, const SizingRequest& request) {
    return request.value == SizedValue::Opening &&
           inputs.dischargeMethod == DischargeMethod::MultiStageOutlet;
}

bool meetsInEvent(const EventCheck& check, const SizingTarget& target) {
    if (target.kind == SizingTarget::Kind::PeakStage)
        return check.peakStage <= target.peakStage;
    return check.meetsPreDev.value_or(false);
}

} // namespace

const SizingRange& sizingRange(SizedValue value) {
    return value == SizedValue::Opening ? kOpeningRange : kPondAreaRange;
}

bool meetsTarget(const ResultsRun& run, const SizingRequest& request) {
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        if (request.events[static_cast<std::size_t>(p)] &&
            !meetsInEvent(checkEvent(run, p), request.target))
            return false;
    }
    return true;
}

DesignInputs withSizedValue(DesignInputs inputs, SizedValue value, double size) {
    if (value == SizedValue::Opening)
        inputs.openingSize = size;
    else if (scalesStoragePlan(inputs, value))
        inputs.storage = scaledPlan(inputs.storage, size);
    else
        inputs.pondArea = size;
    return inputs;
}

bool scalesStoragePlan(const DesignInputs& inputs, SizedValue value) {
    return value == SizedValue::PondArea && replacesPondArea(inputs.storage.type);
}

DesignInputs withSizedValue(DesignInputs inputs, const SizingRequest& request, double size) {
    if (!sizesADevice(inputs, request))
        return withSizedValue(std::move(inputs), request.value, size);
    if (double* opening = openingOf(inputs.outletDevices.at(sizedDevice(inputs, request))))
        *opening = size;
    return inputs;
}

double sizedValueOf(const DesignInputs& inputs, const StageDischargeTable& table,
                    const SizingRequest& request) {
    if (request.value == SizedValue::PondArea)
        return scalesStoragePlan(inputs, request.value) ? 1.0 : inputs.pondArea;
    if (sizesADevice(inputs, request))
        return *openingOf(inputs.outletDevices[sizedDevice(inputs, request)]);
    if (!openingName(outletFor(inputs, table)))
        throw SizingError("A stage-discharge table outlet has no opening to size: size the pond "
                          "area instead, or change the table");
    return inputs.openingSize;
}

std::string sizedValueName(const DesignInputs& inputs, const StageDischargeTable& table,
                           const SizingRequest& request) {
    if (request.value == SizedValue::PondArea)
        return scalesStoragePlan(inputs, request.value) ? "plan area factor" : "pond area";
    const Outlet outlet = outletFor(inputs, table);
    if (sizesADevice(inputs, request)) {
        const std::size_t device = sizedDevice(inputs, request);
        return std::string(openingName(outlet.devices()[device]).value_or("opening")) +
               " of device " + std::to_string(device + 1);
    }
    return std::string(openingName(outlet).value_or("opening"));
}

bool largerValueMeetsSooner(const SizingRequest& request) {
    return !(request.value == SizedValue::Opening &&
             request.target.kind == SizingTarget::Kind::PreDevelopmentRate);
}

SizingResult sizeDesign(const DesignInputs& inputs, const CapturedTables& captured,
                        const SizingRequest& request, const FormatSettings& settings) {
    const double current = sizedValueOf(inputs, captured.stageDischarge, request);
    const StepGrid grid(sizingRange(request.value));
    Trials trials(inputs, captured, request, settings, grid);
    SizingResult result;
    const std::optional<long long> index = nearestMeeting(
        trials, grid, grid.nearest(current), largerValueMeetsSooner(request), result.atRangeEnd);
    if (index)
        result.value = grid.value(*index);
    result.runs = trials.runs();
    result.firstFailedRun = trials.firstFailure();
    return result;
}

} // namespace velmora
