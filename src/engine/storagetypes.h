// The pond's storage as the user describes it: the prism of the main window's average surface
// area, an elevation-area table, an elevation-volume table or a basin's dimensions. Two forms:
// the texts the user typed in Tools > Pond Storage (what the window and a project file hold),
// and the numbers a results run reads from them.
//
// Elevations in feet, areas in acres, volumes in acre-feet, basin lengths in feet; the stored
// volume counts from the permanent pool up.
#pragma once

#include <string>
#include <vector>

namespace velmora {

// The kind of storage, by item index of the storage window's list.
enum class StorageType : int {
    Prism = 0,           // the main window's average surface area on the permanent pool
    ElevationArea = 1,   // rows of elevation and water-surface area
    ElevationVolume = 2, // rows of elevation and cumulative volume
    Basin = 3,           // bottom elevation, bottom length and width, side slope
};
inline constexpr int kStorageTypeCount = 4;

// How an elevation-area table's area and volume run between two rows.
enum class StorageMethod : int {
    Conic = 0,          // the square root of the area varies linearly: the frustum's volume
    AverageEndArea = 1, // the area varies linearly: the trapezoid's volume
};
inline constexpr int kStorageMethodCount = 2;

// One row of a storage table: an elevation (ft) and an area (ac) or a cumulative volume
// (ac-ft).
struct StorageRow {
    double elevation = 0;
    double value = 0;
    bool operator==(const StorageRow&) const = default;
};

// The storage of a results run, every number read. The table rows serve the two tables, the
// four dimensions the basin; the type says which a run reads.
struct StorageDefinition {
    StorageType type = StorageType::Prism;
    StorageMethod method = StorageMethod::Conic;
    std::vector<StorageRow> rows;
    double bottomElev = 0; // ft
    double length = 0;     // ft, of the basin's bottom
    double width = 0;      // ft, of the basin's bottom
    double sideSlope = 0;  // horizontal per vertical
    bool operator==(const StorageDefinition&) const = default;
};

// One row of the storage window's table as typed.
struct StorageRowText {
    std::string elevation;
    std::string value;
    bool operator==(const StorageRowText&) const = default;
};

// The storage as the user typed it, numbers in the user's decimal format. The window keeps the
// table and the basin's fields both, so switching the type loses nothing; a project file holds
// only what its type reads.
struct PondStorageText {
    StorageType type = StorageType::Prism;
    StorageMethod method = StorageMethod::Conic;
    std::vector<StorageRowText> rows;
    std::string bottomElev;
    std::string length;
    std::string width;
    std::string sideSlope;
    bool operator==(const PondStorageText&) const = default;
};

// Whether a storage other than the prism is in use: the main window's pond area then goes
// unread.
constexpr bool usesStorageTable(StorageType type) {
    return type == StorageType::ElevationArea || type == StorageType::ElevationVolume;
}
constexpr bool replacesPondArea(StorageType type) {
    return type != StorageType::Prism;
}

} // namespace velmora
