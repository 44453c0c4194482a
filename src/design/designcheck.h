// The design check of one project: all five events against their pre-development rates,
// the mass balance of each, and the warnings, from one results run on the table's rows or
// on shorter sub-steps.
#pragma once

#include "design/eventcheck.h"
#include "design/massbalance.h"
#include "design/recovery.h"
#include "design/refinement.h"
#include "design/warnings.h"
#include "engine/resultsrun.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct DesignCheck {
    std::optional<double> maxStepMinutes; // the sub-step limit; none on the table's own rows
    ResultsRun routed;                    // the run the events were checked on
    std::vector<int> sourceRows;          // the rainfall row of every routed step of an event
    std::array<EventCheck, kReturnPeriodCount> events;
    std::array<MassBalance, kReturnPeriodCount> balances;
    std::vector<DesignWarning> warnings; // the table's and outlet's first, then by event
    // How each event's pond recovers after the storm, on one-minute steps; none until
    // addRecoveryAndCriteria, or when the storm cannot be routed so, recoveryFailure saying why.
    std::optional<std::array<EventRecovery, kReturnPeriodCount>> recovery;
    std::string recoveryFailure;
    // The project's criteria per event; none when the project sets no criterion.
    std::optional<std::array<EventCriteria, kReturnPeriodCount>> criteria;

    // Whether every event has a pre-development rate and keeps its peak outflow at or below
    // it.
    bool meetsPreDevelopment() const;
    // Whether every event meets every criterion the project sets (true without criteria).
    bool meetsCriteria() const;
};

// Adds to the check each event's recovery after the storm (a month of one-minute steps at the
// most, so it is asked for where it is shown, not with every check) and the criteria the
// project sets. A storm that cannot be routed on minutes leaves the recovery out with the
// reason (recoveryFailure), never the check.
void addRecoveryAndCriteria(const ResultsRun& run, DesignCheck& check);

// Checks the run's five events, routed on its rows or, with `maxStepMinutes`, on sub-steps of
// at most that length (refinedRun). Throws RefinementError and RunError as refinedRun does,
// and RunError when an event's pre-development rate cannot be computed.
DesignCheck checkDesign(const ResultsRun& run, std::optional<double> maxStepMinutes,
                        const FormatSettings& settings);

inline constexpr double kReviewSubStepMinutes = 1.0; // min: the review's refined peaks

// The design check of the table's rows with every event checked once more on one-minute
// sub-steps, the peaks finer steps would give beside the table's: what the design sheet
// shows.
struct DesignReview {
    DesignCheck check; // on the table's rows
    // The same storm on sub-steps of kReviewSubStepMinutes; none when it could not be routed
    // so, refinementFailure saying why.
    std::optional<std::array<EventCheck, kReturnPeriodCount>> refinedEvents;
    std::string refinementFailure;
};

// The review of a run. A storm that cannot be routed on sub-steps leaves the refined events
// out; throws RunError as checkDesign does on the table's rows.
DesignReview reviewDesign(const ResultsRun& run, const FormatSettings& settings);

} // namespace velmora
