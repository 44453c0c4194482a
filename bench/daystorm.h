// The day-long storm of the benchmarks: the example's retail site and weir under a smooth
// storm of one-minute rows (1,440 a event), written to a scratch file while a benchmark runs.
#pragma once

#include "engine/inputs.h"

#include <filesystem>

namespace velmora::bench {

inline constexpr int kDayMinutes = 1440; // rows of the storm, one a minute

// The storm's table in `rows` equal steps over the day: every event's cumulative depth rises
// smoothly, the 5-year to 4 in. and each longer event an inch more.
RainfallTable dayStormTable(int rows);

// The project written to a scratch file that goes when the benchmark ends.
class DayStormFile {
  public:
    DayStormFile();
    ~DayStormFile();
    DayStormFile(const DayStormFile&) = delete;
    DayStormFile& operator=(const DayStormFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

} // namespace velmora::bench
