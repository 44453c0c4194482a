// How the pond gives its storage back after the storm, and the permit criteria a reviewer asks
// for beside the pre-development rates: recovery within so many hours, and the peak stage below
// the top of the bank by the required freeboard.
#pragma once

#include "engine/resultsrun.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

inline constexpr double kRecoveryStepMinutes = 1.0;        // min: the storm's and the recovery's
inline constexpr double kRecoveryLimitHours = 30.0 * 24.0; // h after the storm: 30 days
inline constexpr double kHalfRecoveryShare = 0.5;          // of the peak storage above the base
inline constexpr double kFullRecoveryShare = 0.01; // what is left when the pond counts as back

// A point of the drawdown: hours from the storm's start, and the stage (ft) as a step ends.
struct DrawdownPoint {
    double hours = 0;
    double stage = 0;
};

struct EventRecovery {
    int returnPeriod = rp5Year;
    // The storage (acre-feet above the permanent pool) at the outlet's lowest control: water
    // below it leaves only by percolation. 0 when the control lies at or below the pool.
    double baseStorage = 0;
    double baseStage = 0;   // ft
    double peakStorage = 0; // acre-feet above the permanent pool, on one-minute steps
    double peakHours = 0;   // h from the storm's start
    double stormHours = 0;  // h: the storm's length
    // Hours from the peak until the storage above the base has fallen to half and to 1 % of
    // its peak value; none when it does not within 30 days of the storm's end.
    std::optional<double> halfHours;
    std::optional<double> fullHours;
    std::vector<DrawdownPoint> drawdown; // the storm, then the recovery
};

// Routes every event's storm on one-minute sub-steps and then, with no inflow, on one-minute
// steps through the same storage, outlet and percolation, until the pond is back within 1 % of
// its base or 30 days pass. Throws RefinementError for a storm too long to split into minutes,
// and RunError when a step fails.
std::array<EventRecovery, kReturnPeriodCount> recoveryOf(const ResultsRun& run);

// The outlet's lowest control elevation (ft): the lowest crest or invert of its devices; for a
// stage-discharge table, the last stage with no discharge below the first stage with one, in
// stage order. None for an outlet that never discharges.
std::optional<double> lowestControlElevation(const ResultsRun& run);

// Each criterion of one event: met, not met, or none when the project does not set it.
struct EventCriteria {
    int returnPeriod = rp5Year;
    std::optional<bool> recoveryMet;
    std::optional<bool> freeboardMet;
    bool met() const { return recoveryMet.value_or(true) && freeboardMet.value_or(true); }
};

// The criteria of an event, from its recovery and its peak stage (ft). A recovery that does
// not come within 30 days misses any recovery criterion.
EventCriteria checkCriteria(const DesignCriteria& criteria, const EventRecovery& recovery,
                            double peakStage);

// "recovers half in 18.6 h, fully in 41.2 h", or "does not recover within 30 days", with the
// settings' decimal separator.
std::string recoveryText(const EventRecovery& recovery, const FormatSettings& settings);

} // namespace velmora
