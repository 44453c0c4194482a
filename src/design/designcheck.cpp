#include "design/designcheck.h"

#include "engine/calculationerror.h"

#include <algorithm>
#include <numeric>

namespace velmora {

bool DesignCheck::meetsPreDevelopment() const {
    return std::all_of(events.begin(), events.end(),
                       [](const EventCheck& event) { return event.meetsPreDev.value_or(false); });
}

bool DesignCheck::meetsCriteria() const {
    return !criteria || std::all_of(criteria->begin(), criteria->end(),
                                    [](const EventCriteria& event) { return event.met(); });
}

void addRecoveryAndCriteria(const ResultsRun& run, DesignCheck& check) {
    try {
        check.recovery = recoveryOf(run);
    } catch (const RefinementError& e) {
        check.recoveryFailure = e.what();
    } catch (const RunError& e) {
        check.recoveryFailure = std::string(e.what()) + " " + e.detail();
    }
    const DesignCriteria& criteria = run.inputs.criteria;
    if (!criteria.any())
        return;
    std::array<EventCriteria, kReturnPeriodCount> met{};
    for (std::size_t p = 0; p < met.size(); ++p) {
        EventRecovery none;
        none.returnPeriod = static_cast<int>(p);
        met[p] = checkCriteria(criteria, check.recovery ? (*check.recovery)[p] : none,
                               check.events[p].peakStage);
    }
    check.criteria = met;
}

DesignCheck checkDesign(const ResultsRun& run, std::optional<double> maxStepMinutes,
                        const FormatSettings& settings) {
    DesignCheck check;
    check.maxStepMinutes = maxStepMinutes;
    if (maxStepMinutes) {
        RefinedRun refined = refinedRun(run, *maxStepMinutes);
        check.routed = std::move(refined.run);
        check.sourceRows = std::move(refined.sourceRows);
    } else {
        check.routed = run;
        check.sourceRows.resize(static_cast<std::size_t>(run.routing.rowCount));
        std::iota(check.sourceRows.begin(), check.sourceRows.end(), 0);
    }
    try {
        check.events = checkEvents(check.routed);
    } catch (const CalculationError& error) {
        throw RunError(error.what(), error.control());
    }
    for (int p = 0; p < kReturnPeriodCount; ++p)
        check.balances[static_cast<std::size_t>(p)] = massBalance(check.routed.routing.event(p), p);

    check.warnings = inputWarnings(run, settings);
    const RoutedSteps steps{check.routed, check.sourceRows, maxStepMinutes.has_value()};
    const std::vector<DesignWarning> events = eventWarnings(steps, check.balances, settings);
    check.warnings.insert(check.warnings.end(), events.begin(), events.end());
    return check;
}

DesignReview reviewDesign(const ResultsRun& run, const FormatSettings& settings) {
    DesignReview review;
    review.check = checkDesign(run, std::nullopt, settings);
    // The recovery sheet follows the design sheet of a project that sets criteria.
    if (run.inputs.criteria.any())
        addRecoveryAndCriteria(run, review.check);
    try {
        review.refinedEvents = checkEvents(refinedRun(run, kReviewSubStepMinutes).run);
    } catch (const RefinementError& e) {
        review.refinementFailure = e.what();
    } catch (const RunError& e) {
        review.refinementFailure = std::string(e.what()) + " " + e.detail();
    } catch (const CalculationError& e) {
        review.refinementFailure = e.what();
    }
    return review;
}

} // namespace velmora
