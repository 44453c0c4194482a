#include "engine/storageshapes.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace velmora {

namespace {

constexpr double kAreaUnitSquareFeet = 43560.0; // ft2 per acre, ft3 per acre-foot
constexpr double kThird = 1.0 / 3.0;
constexpr double kFourThirds = 4.0 / 3.0;
// Newton's method on the basin's cubic stops once a step moves the depth by less than this
// share of it (or of a foot, for a shallow depth): far below the 1e-9 ft the stage needs.
constexpr double kDepthTolerance = 1e-13;
constexpr int kMostNewtonSteps = 200;

enum class SpanLaw {
    Conic,  // sqrt(area) linear in the stage: the frustum
    Linear, // area linear in the stage: the trapezoid (and, with equal ends, the prism)
};

// One span between two rows of a table.
struct Span {
    double bottom = 0;      // ft
    double height = 0;      // ft
    double volumeBelow = 0; // ac-ft from the table's first row up to the span's bottom
    double areaBottom = 0;  // ac
    double areaTop = 0;     // ac
    double rootBottom = 0;  // sqrt(ac), of the conic law
    double rootTop = 0;
};

Span spanOf(double bottom, double top, double areaBottom, double areaTop, double volumeBelow) {
    return Span{bottom,
                top - bottom,
                volumeBelow,
                areaBottom,
                areaTop,
                std::sqrt(std::max(areaBottom, 0.0)),
                std::sqrt(std::max(areaTop, 0.0))};
}

double areaIn(const Span& span, SpanLaw law, double rise) {
    const double t = rise / span.height;
    if (law == SpanLaw::Linear)
        return span.areaBottom + t * (span.areaTop - span.areaBottom);
    const double root = span.rootBottom + t * (span.rootTop - span.rootBottom);
    return root * root;
}

// The volume (ac-ft) from the span's bottom up to `rise` ft above it.
double volumeIn(const Span& span, SpanLaw law, double rise) {
    const double area = areaIn(span, law, rise);
    if (law == SpanLaw::Linear)
        return rise * (span.areaBottom + area) / 2;
    // dh / 3 x (A1 + A + sqrt(A1 x A)): the frustum, exact for this law.
    return rise * kThird * (span.areaBottom + area + std::sqrt(span.areaBottom * area));
}

// The rise (ft) above the span's bottom that holds `volume` ac-ft, 0 < volume <= the span's,
// each law's volume equation solved in closed form, in the form that keeps its digits where the
// ends' areas are nearly equal.
double riseIn(const Span& span, SpanLaw law, double volume) {
    double rise = 0;
    if (law == SpanLaw::Linear) {
        // A1 r + (A2 - A1) / (2 H) r^2 = v
        const double slope = (span.areaTop - span.areaBottom) / span.height;
        const double root = std::sqrt(std::max(
            span.areaBottom * span.areaBottom + 2 * slope * volume, 0.0)); // = the area at r
        rise = 2 * volume / (span.areaBottom + root);
    } else {
        // With s = sqrt(A) = s1 + k r / H: v = H / (3 k) (s^3 - s1^3), so
        // s^3 = s1^3 + 3 k v / H and r = 3 v / (s^2 + s s1 + s1^2).
        const double s1 = span.rootBottom;
        const double k = span.rootTop - span.rootBottom;
        const double cube = std::max(s1 * s1 * s1 + 3 * k * volume / span.height, 0.0);
        const double s = std::cbrt(cube);
        rise = 3 * volume / (s * s + s * s1 + s1 * s1);
    }
    return std::clamp(rise, 0.0, span.height);
}

} // namespace

struct TableStorage::Spans {
    SpanLaw law = SpanLaw::Linear;
    std::vector<Span> spans;
    std::vector<double> bottoms;    // ft, the spans' bottoms, for the search by stage
    std::vector<double> volumesTop; // ac-ft from the first row up to each span's top
    double top = 0;                 // ft
    double volumeTop = 0;           // ac-ft from the first row up to the top
    double wallArea = 0;            // ac, of the walls above the top

    void index() {
        for (const Span& span : spans) {
            bottoms.push_back(span.bottom);
            volumesTop.push_back(span.volumeBelow + volumeIn(span, law, span.height));
        }
    }
};

TableStorage::TableStorage(std::shared_ptr<const Spans> spans, double permPoolElev)
    : spans_(std::move(spans)), permPoolElev_(permPoolElev) {
    volumeAtPool_ = volumeFromBottom(permPoolElev);
}

TableStorage TableStorage::elevationArea(std::span<const StorageRow> rows, StorageMethod method,
                                         double permPoolElev) {
    auto spans = std::make_shared<Spans>();
    spans->law = method == StorageMethod::Conic ? SpanLaw::Conic : SpanLaw::Linear;
    double below = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const Span span = spanOf(rows[i - 1].elevation, rows[i].elevation, rows[i - 1].value,
                                 rows[i].value, below);
        below += volumeIn(span, spans->law, span.height);
        spans->spans.push_back(span);
    }
    spans->index();
    spans->top = rows.back().elevation;
    spans->volumeTop = below;
    spans->wallArea = rows.back().value;
    return TableStorage(std::move(spans), permPoolElev);
}

TableStorage TableStorage::elevationVolume(std::span<const StorageRow> rows, double permPoolElev) {
    auto spans = std::make_shared<Spans>();
    spans->law = SpanLaw::Linear;
    const double datum = rows.front().value;
    double area = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // The area in a span is its dV/dh, the same from its bottom to its top.
        area = (rows[i].value - rows[i - 1].value) / (rows[i].elevation - rows[i - 1].elevation);
        spans->spans.push_back(spanOf(rows[i - 1].elevation, rows[i].elevation, area, area,
                                      rows[i - 1].value - datum));
    }
    spans->index();
    // The cumulative volumes as typed, not sums of the spans, so a row's stage holds its volume.
    for (std::size_t i = 1; i < rows.size(); ++i)
        spans->volumesTop[i - 1] = rows[i].value - datum;
    spans->top = rows.back().elevation;
    spans->volumeTop = rows.back().value - datum;
    spans->wallArea = area;
    return TableStorage(std::move(spans), permPoolElev);
}

double TableStorage::top() const {
    return spans_->top;
}

double TableStorage::volumeFromBottom(double stage) const {
    const Spans& s = *spans_;
    if (stage >= s.top)
        return s.volumeTop + (stage - s.top) * s.wallArea;
    if (!(stage > s.bottoms.front()))
        return 0.0;
    // The span whose bottom is the last at or below the stage.
    const auto after = std::upper_bound(s.bottoms.begin(), s.bottoms.end(), stage);
    const Span& span = s.spans[static_cast<std::size_t>(after - s.bottoms.begin()) - 1];
    return span.volumeBelow + volumeIn(span, s.law, stage - span.bottom);
}

double TableStorage::volumeAt(double stage) const {
    return volumeFromBottom(stage) - volumeAtPool_;
}

double TableStorage::stageAt(double volume) const {
    if (volume == 0.0)
        return permPoolElev_;
    const Spans& s = *spans_;
    const double fromBottom = volumeAtPool_ + volume;
    if (!(fromBottom > 0.0))
        return s.bottoms.front();
    if (fromBottom >= s.volumeTop)
        return s.top + (fromBottom - s.volumeTop) / s.wallArea;
    // The first span whose top holds the volume: a span of no area (its volume that of the
    // span below) is passed over, so the stage is the lowest that holds the volume.
    const auto reaching = std::lower_bound(s.volumesTop.begin(), s.volumesTop.end(), fromBottom);
    const Span& span = s.spans[static_cast<std::size_t>(reaching - s.volumesTop.begin())];
    return span.bottom + riseIn(span, s.law, fromBottom - span.volumeBelow);
}

double TableStorage::areaAt(double stage) const {
    const Spans& s = *spans_;
    if (stage >= s.top)
        return s.wallArea;
    if (!(stage > s.bottoms.front()))
        return s.spans.front().areaBottom;
    // At a row's own elevation, the span above it.
    const auto after = std::upper_bound(s.bottoms.begin(), s.bottoms.end(), stage);
    const Span& span = s.spans[static_cast<std::size_t>(after - s.bottoms.begin()) - 1];
    return areaIn(span, s.law, stage - span.bottom);
}

BasinStorage::BasinStorage(double bottomElev, double length, double width, double sideSlope,
                           double permPoolElev)
    : bottomElev_(bottomElev), length_(length), width_(width), sideSlope_(sideSlope),
      permPoolElev_(permPoolElev) {
    cubicFeetAtPool_ = cubicFeetAtDepth(permPoolElev - bottomElev);
}

double BasinStorage::cubicFeetAtDepth(double depth) const {
    if (!(depth > 0.0))
        return 0.0;
    const double z = sideSlope_;
    return depth *
           (length_ * width_ + depth * ((length_ + width_) * z + depth * kFourThirds * z * z));
}

double BasinStorage::squareFeetAtDepth(double depth) const {
    const double d = std::max(depth, 0.0);
    return (length_ + 2 * sideSlope_ * d) * (width_ + 2 * sideSlope_ * d);
}

// Newton's method from above the root: the volume is convex in the depth (its second
// derivative, 2 (L + W) Z + 8 Z^2 d, is never negative), so every step stays above the root
// and the depths fall to it without overshooting.
double BasinStorage::depthOfCubicFeet(double cubicFeet) const {
    double depth = HUGE_VAL;
    if (length_ * width_ > 0.0)
        depth = cubicFeet / (length_ * width_); // the walls' volume alone is never less
    if (sideSlope_ > 0.0)
        depth = std::min(depth, std::cbrt(cubicFeet / (kFourThirds * sideSlope_ * sideSlope_)));
    for (int step = 0; step < kMostNewtonSteps; ++step) {
        const double excess = cubicFeetAtDepth(depth) - cubicFeet;
        const double area = squareFeetAtDepth(depth);
        if (!(excess > 0.0) || !(area > 0.0))
            break;
        const double next = std::max(depth - excess / area, 0.0);
        const bool settled = depth - next <= kDepthTolerance * std::max(depth, 1.0);
        depth = next;
        if (settled)
            break;
    }
    return depth;
}

double BasinStorage::stageAt(double volume) const {
    if (volume == 0.0)
        return permPoolElev_;
    const double cubicFeet = cubicFeetAtPool_ + volume * kAreaUnitSquareFeet;
    if (!(cubicFeet > 0.0))
        return bottomElev_;
    return bottomElev_ + depthOfCubicFeet(cubicFeet);
}

double BasinStorage::volumeAt(double stage) const {
    return (cubicFeetAtDepth(stage - bottomElev_) - cubicFeetAtPool_) / kAreaUnitSquareFeet;
}

double BasinStorage::areaAt(double stage) const {
    return squareFeetAtDepth(stage - bottomElev_) / kAreaUnitSquareFeet;
}

} // namespace velmora
