// The projects the tests and the benchmarks share, built field by field: each lives here once.
// Standard library and the engine's and the project file's types only.
#pragma once

#include "engine/capture.h"
#include "engine/controls.h"
#include "engine/outletdevicekinds.h"
#include "projectfile/projectfile.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::testing {

// The worked weir pond: 5 acres at C 0.8 (0.3 before development, Tc 10 minutes, city
// curves) into a 1-acre pond on a pool at 100 ft, a 12-inch weir with its crest half a foot
// above the pool, C 3, no end contractions, no percolation; 25-year design event.
inline MainWindowControls workedWeirPond() {
    MainWindowControls c;
    c.EditPreCondArea = "5";
    c.EditPostCondArea = "5";
    c.EditPreC = "0.3";
    c.EditPostC = "0.8";
    c.EditPreTc = "10";
    c.EditPSA = "1";
    c.EditpermpoolElev = "100";
    c.EditRPerm = "0";
    c.cbxNtnstyMthd = IntensityMethod::CityCurves;
    c.grpRainEvnt = rp25Year;
    c.ComboBoxSelDischMethd = 0;
    c.EditWCEl = "100.5";
    c.EditWCoef = "3";
    c.EditNoEC = "0";
    c.EditWeirLength = "12";
    return c;
}

// A retail site: 12.5 acres at C 0.65 (0.25 before development, Tc 45 minutes) into a
// 1.2-acre pond on a pool at 24 ft, user intensities, an 18-inch weir at 24.5 ft with two end
// contractions, no percolation.
inline MainWindowControls retailPond() {
    MainWindowControls c;
    c.EditPreCondArea = "12.5";
    c.EditPostCondArea = "12.5";
    c.EditPreC = "0.25";
    c.EditPostC = "0.65";
    c.EditPreTc = "45";
    c.EditPSA = "1.2";
    c.EditpermpoolElev = "24";
    c.EditRPerm = "0";
    c.cbxNtnstyMthd = IntensityMethod::UserSupplied;
    c.sgUsrNtnsty = {"4.1", "4.6", "5.4", "6", "6.6"};
    c.ComboBoxSelDischMethd = 0;
    c.EditWCEl = "24.5";
    c.EditWCoef = "3.33";
    c.EditNoEC = "2";
    c.EditWeirLength = "18";
    return c;
}

// Storages of the retail pond around its pool at 24 ft, the last rows at 28 ft.
// Contours: an elevation-area table from 23 ft (0.85 ac) to 28 ft (2.1 ac).
inline PondStorageText retailContours(StorageMethod method = StorageMethod::Conic) {
    PondStorageText s;
    s.type = StorageType::ElevationArea;
    s.method = method;
    s.rows = {{"23", "0.85"}, {"24", "1"},    {"25", "1.2"},
              {"26", "1.45"}, {"27", "1.75"}, {"28", "2.1"}};
    return s;
}

// The same pond as cumulative volumes from 23 ft.
inline PondStorageText retailVolumes() {
    PondStorageText s;
    s.type = StorageType::ElevationVolume;
    s.rows = {{"23", "0"},    {"24", "0.92"}, {"25", "2.02"},
              {"26", "3.34"}, {"27", "4.94"}, {"28", "6.86"}};
    return s;
}

// A basin 250 by 160 ft at its bottom (20 ft) with sides of 3 horizontal to 1 vertical.
inline PondStorageText retailBasin() {
    PondStorageText s;
    s.type = StorageType::Basin;
    s.bottomElev = "20";
    s.length = "250";
    s.width = "160";
    s.sideSlope = "3";
    return s;
}

// One row of the outlet devices grid: the kind's file word and its fields' texts in the file's
// order.
inline OutletDeviceText deviceRow(std::string_view kind, std::vector<std::string> fields) {
    OutletDeviceText row;
    row.kind = std::string(kind);
    const auto entry = deviceKindNamed(kind);
    if (!entry)
        return row;
    const auto kindFields = deviceKindEntry(*entry).fields;
    for (std::size_t i = 0; i < fields.size() && i < kindFields.size(); ++i)
        row.cells[static_cast<std::size_t>(kindFields[i].field)] = fields[i];
    return row;
}

// The retail pond through a multi-stage outlet: an 8-inch orifice at the pool, an 18-inch riser
// at 25.5 ft and a 10-foot spillway at 25.9 ft, into a ditch standing at 24.5 ft. Through the
// smooth day storm the orifice governs the 5-year event, the riser the others, and the
// spillway flows from the 25-year event up.
inline MainWindowControls multiStageRetailPond() {
    MainWindowControls c = retailPond();
    c.ComboBoxSelDischMethd = 4;
    c.outletDevices.tailwater = "24.5";
    c.outletDevices.devices = {
        deviceRow("circular-orifice", {"24", "8", "0.6"}),
        deviceRow("circular-riser", {"25.5", "18", "3.33", "0.6"}),
        deviceRow("broad-weir", {"25.9", "120", "3"}),
    };
    return c;
}

// A rainfall table whose five events share the durations; event p's depths are `depths`
// times (1 + 0.25 p).
inline CapturedTables rainfallOf(const std::vector<double>& durations,
                                 const std::vector<double>& depths) {
    CapturedTables captured;
    RainfallTable& table = captured.rainfall;
    table.rowCount = static_cast<int>(durations.size());
    table.durations = durations;
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        for (double depth : depths)
            table.depths[static_cast<std::size_t>(p)].push_back(depth * (1 + 0.25 * p));
    }
    return captured;
}

// A smooth day-long storm in half-hour rows: the cumulative depth follows an S curve whose
// steepest part (about 1 in/h for the 5-year event) falls at noon.
inline CapturedTables smoothDayStorm() {
    constexpr int kRows = 48;
    constexpr double kRowHours = 0.5;
    constexpr double kNoon = 12.0;    // h
    constexpr double kSpread = 1.5;   // h
    constexpr double kDayDepth = 5.0; // in, 5-year event
    const double half = std::atan(kNoon / kSpread);
    std::vector<double> durations, depths;
    for (int k = 1; k <= kRows; ++k) {
        const double t = kRowHours * k;
        durations.push_back(t);
        depths.push_back(kDayDepth * (std::atan((t - kNoon) / kSpread) + half) / (2 * half));
    }
    return rainfallOf(durations, depths);
}

// A 96-hour storm cut into `rows` rows on the example's site (10 acres, a 0.75-acre pond on a
// pool at 25 ft, user intensities); with `pairs`, a rating table of that many pairs as the
// outlet, else the example's 12-inch weir at 26.5 ft.
inline ProjectValues longStorm(int rows, int pairs = 0) {
    ProjectValues values;
    values.description = "Long tables";
    values.date = std::chrono::year{2007} / std::chrono::March / 15;
    values.projectNumber = "L-1";
    values.userIntensities = {4.5, 5.2, 6.1, 6.8, 7.5};
    constexpr double kStormHours = 96.0;
    for (int k = 1; k <= rows; ++k) {
        const double hours = kStormHours * k / rows;
        std::array<double, 6> row{hours};
        for (int p = 0; p < 5; ++p)
            row[static_cast<std::size_t>(p) + 1] = (3.0 + p) * std::sqrt(hours / kStormHours) + 0.5;
        values.rainfallRows.push_back(row);
    }
    values.siteValues = {10, 10, 0.2, 0.85, 60, 0.75, 25, 0.5};
    if (pairs > 0) {
        values.dischargeMethod = 3;
        for (int k = 0; k < pairs; ++k)
            values.stagePairs.emplace_back(25.0 + 0.01 * k, 0.01 * k); // two decimals in the file
    } else {
        values.dischargeMethod = 0;
        values.outletValues = {26.5, 3.33, 0, 12};
    }
    return values;
}

} // namespace velmora::testing
