// The pre-development intensity of each design storm at the site's time of concentration, read
// off the rainfall table: the depth of a storm as long as Tc over Tc.
#pragma once

#include "engine/inputs.h"

#include <array>
#include <stdexcept>

namespace velmora {

// A time of concentration the table cannot answer: outside its durations, or between rows whose
// depths are not above 0. what() is the message the user sees.
class IntensityAtTcError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The depth (in) of each event for a storm of `tcMinutes`, interpolated on a straight line in
// log(duration) and log(depth) between the two rows around it (the rows taken in order of
// duration; a row at Tc itself gives its depth); then i = P(Tc) / (Tc / 60) in in/h. Throws
// IntensityAtTcError for a Tc that is not above 0 or lies outside the table's durations, and
// for depths around Tc that are not above 0.
std::array<double, kReturnPeriodCount> intensitiesAtTc(const RainfallTable& table,
                                                       double tcMinutes);

} // namespace velmora
