// The storages beyond the prism: a table of elevations (with areas or with cumulative volumes)
// and a basin of given dimensions. Each answers the questions of every storage (storage.h):
// the volume above the permanent pool at a stage, the stage of such a volume (its own volume
// law inverted in closed form, or by Newton's method to well below 1e-9 ft), and the area of
// the water surface at a stage.
//
// Elevations in feet, areas in acres, volumes in acre-feet above the permanent pool; a basin's
// lengths in feet. Build them from a definition that storageProblems() finds sound
// (storagecheck.h): a constructor takes its rows as given.
#pragma once

#include "engine/storagetypes.h"

#include <memory>
#include <span>

namespace velmora {

// A storage table: elevation-area rows with the conic or the average-end-area law between
// them, or elevation-volume rows with the volume linear between them. Above its last row the
// pond rises with vertical walls (the last row's area, or the last span's dV/dh); below its
// first row it holds nothing. Copies share the table.
class TableStorage {
  public:
    // At least two rows, elevations strictly increasing, areas 0 or more and the last above 0.
    static TableStorage elevationArea(std::span<const StorageRow> rows, StorageMethod method,
                                      double permPoolElev);
    // At least two rows, elevations and volumes strictly increasing.
    static TableStorage elevationVolume(std::span<const StorageRow> rows, double permPoolElev);

    double permPoolElev() const { return permPoolElev_; }
    double stageAt(double volume) const;
    double volumeAt(double stage) const;
    double areaAt(double stage) const;
    double top() const; // ft, the last row's elevation

  private:
    struct Spans;
    TableStorage(std::shared_ptr<const Spans> spans, double permPoolElev);
    double volumeFromBottom(double stage) const; // ac-ft above the first row

    std::shared_ptr<const Spans> spans_;
    double permPoolElev_ = 0;
    double volumeAtPool_ = 0; // ac-ft from the first row up to the permanent pool
};

// A basin of rectangular bottom (length L by width W, ft) and side slope Z (horizontal per
// vertical): at depth d above its bottom it holds L W d + (L + W) Z d^2 + 4/3 Z^2 d^3 ft3
// and its surface is (L + 2 Z d)(W + 2 Z d) ft2. Below its bottom it holds nothing.
class BasinStorage {
  public:
    // Lengths and slope 0 or more, the bottom at or below the pool, and some area above it.
    BasinStorage(double bottomElev, double length, double width, double sideSlope,
                 double permPoolElev);

    double permPoolElev() const { return permPoolElev_; }
    double stageAt(double volume) const;
    double volumeAt(double stage) const;
    double areaAt(double stage) const;

  private:
    double cubicFeetAtDepth(double depth) const;
    double squareFeetAtDepth(double depth) const;
    double depthOfCubicFeet(double cubicFeet) const;

    double bottomElev_ = 0;
    double length_ = 0;
    double width_ = 0;
    double sideSlope_ = 0;
    double permPoolElev_ = 0;
    double cubicFeetAtPool_ = 0; // ft3 from the bottom up to the permanent pool
};

} // namespace velmora
