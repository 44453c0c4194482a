#include "engine/storageshapes.h"

#include <algorithm>
#include <array>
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

// One span between two rows of a table, with the slopes its laws run by, worked out once.
struct Span {
    double bottom = 0;      // ft
    double height = 0;      // ft
    double volumeBelow = 0; // ac-ft from the table's first row up to the span's bottom
    double areaBottom = 0;  // ac
    double areaTop = 0;     // ac
    double areaSlope = 0;   // ac per ft, of the linear law
    double rootBottom = 0;  // sqrt(ac), of the conic law
    double rootSlope = 0;   // sqrt(ac) per ft
    double rootCubed = 0;   // rootBottom^3
    // The cube root of the conic law by Halley's iteration from the chord between the ends'
    // cubes: the steps that reach a double's precision for the ratio of the ends' roots (0:
    // too wide a ratio, std::cbrt instead), and the chord's slope.
    int halleySteps = 0;
    double chordSlope = 0; // sqrt(ac) per ac^1.5
};

// Halley's steps from the chord to a double's precision, by the largest ratio of a span's end
// roots they serve: the chord's start is off by 4e-5 at a ratio of 1.5, 1e-3 at 2, 0.28 at 10,
// and each step cubes the error.
struct HalleyReach {
    double mostRatio;
    int steps;
};
constexpr std::array<HalleyReach, 3> kHalleyReach{{{1.5, 2}, {3.0, 3}, {10.0, 4}}};

Span spanOf(double bottom, double top, double areaBottom, double areaTop, double volumeBelow) {
    Span span;
    span.bottom = bottom;
    span.height = top - bottom;
    span.volumeBelow = volumeBelow;
    span.areaBottom = areaBottom;
    span.areaTop = areaTop;
    span.areaSlope = (areaTop - areaBottom) / span.height;
    span.rootBottom = std::sqrt(std::max(areaBottom, 0.0));
    span.rootSlope = (std::sqrt(std::max(areaTop, 0.0)) - span.rootBottom) / span.height;
    span.rootCubed = span.rootBottom * span.rootBottom * span.rootBottom;
    const double rootTop = std::sqrt(std::max(areaTop, 0.0));
    const double low = std::min(span.rootBottom, rootTop);
    const double high = std::max(span.rootBottom, rootTop);
    if (low > 0.0 && high > low) {
        for (const HalleyReach& reach : kHalleyReach)
            if (high <= reach.mostRatio * low) {
                span.halleySteps = reach.steps;
                break;
            }
        span.chordSlope =
            (rootTop - span.rootBottom) / (rootTop * rootTop * rootTop - span.rootCubed);
    }
    return span;
}

// s with s^3 = cube for a cube between the span's end roots' cubes. std::cbrt would cost a
// fifth of a whole run through the table; a few of Halley's steps from the chord cost less and
// end as close (the rare span too wide for them, or from a point of no area, takes std::cbrt).
double rootOfCube(const Span& span, double cube) {
    if (span.rootSlope == 0.0)
        return span.rootBottom;
    if (span.halleySteps == 0)
        return std::cbrt(cube);
    double s = span.rootBottom + (cube - span.rootCubed) * span.chordSlope;
    for (int step = 0; step < span.halleySteps; ++step) {
        const double s3 = s * s * s;
        s *= (s3 + 2 * cube) / (2 * s3 + cube);
    }
    return s;
}

double areaIn(const Span& span, SpanLaw law, double rise) {
    if (law == SpanLaw::Linear)
        return span.areaBottom + rise * span.areaSlope;
    const double root = span.rootBottom + rise * span.rootSlope;
    return root * root;
}

// The volume (ac-ft) from the span's bottom up to `rise` ft above it.
double volumeIn(const Span& span, SpanLaw law, double rise) {
    if (law == SpanLaw::Linear)
        return rise * (span.areaBottom + areaIn(span, law, rise)) / 2;
    // dh / 3 x (A1 + A + sqrt(A1 x A)), the frustum, exact for this law; sqrt(A1 x A) is the
    // product of the two roots.
    const double root = span.rootBottom + rise * span.rootSlope;
    return rise * kThird * (span.areaBottom + root * root + span.rootBottom * root);
}

// The rise (ft) above the span's bottom that holds `volume` ac-ft, 0 < volume <= the span's,
// each law's volume equation solved in closed form, in the form that keeps its digits where the
// ends' areas are nearly equal.
double riseIn(const Span& span, SpanLaw law, double volume) {
    double rise = 0;
    if (law == SpanLaw::Linear) {
        // A1 r + m r^2 / 2 = v, m the area's slope: the area at r is sqrt(A1^2 + 2 m v).
        const double area = std::sqrt(
            std::max(span.areaBottom * span.areaBottom + 2 * span.areaSlope * volume, 0.0));
        rise = 2 * volume / (span.areaBottom + area);
    } else {
        // With s = sqrt(A) = s1 + k r, k the root's slope: v = (s^3 - s1^3) / (3 k), so
        // s^3 = s1^3 + 3 k v and r = 3 v / (s^2 + s s1 + s1^2).
        const double s1 = span.rootBottom;
        const double s =
            rootOfCube(span, std::max(span.rootCubed + 3 * span.rootSlope * volume, 0.0));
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
    double spansPerFoot = 0;        // of the table's height, on the mean
    double spansPerAcreFoot = 0;    // of the table's volume, on the mean

    void index() {
        for (const Span& span : spans) {
            bottoms.push_back(span.bottom);
            volumesTop.push_back(span.volumeBelow + volumeIn(span, law, span.height));
        }
    }

    // Once the top and its volume are known: the means the searches start from.
    void means() {
        const auto count = static_cast<double>(spans.size());
        spansPerFoot = count / (top - bottoms.front());
        spansPerAcreFoot = volumeTop > 0.0 ? count / volumeTop : 0.0;
    }

    // The span of a stage above the first row and below the top: the last whose bottom is at
    // or below it. A table's rows mostly stand evenly apart, so the span the mean height puts
    // the stage in is tried first, then its neighbours; bisection finds any other.
    std::size_t spanOfStage(double stage) const {
        const auto holds = [&](std::size_t i) {
            return bottoms[i] <= stage && (i + 1 == bottoms.size() || stage < bottoms[i + 1]);
        };
        const std::size_t guess = guessed((stage - bottoms.front()) * spansPerFoot);
        for (const std::size_t i : {guess, guess - 1, guess + 1})
            if (i < bottoms.size() && holds(i))
                return i;
        return static_cast<std::size_t>(std::upper_bound(bottoms.begin(), bottoms.end(), stage) -
                                        bottoms.begin()) -
               1;
    }

    // The span of a volume (ac-ft from the first row) above 0 and below the top's: the first
    // whose top holds it, so that a span of no area (its top's volume that of the span below)
    // is passed over and the stage is the lowest that holds the volume. Searched as above.
    std::size_t spanOfVolume(double volume) const {
        const auto holds = [&](std::size_t i) {
            return volume <= volumesTop[i] && (i == 0 || volumesTop[i - 1] < volume);
        };
        const std::size_t guess = guessed(volume * spansPerAcreFoot);
        for (const std::size_t i : {guess, guess - 1, guess + 1})
            if (i < volumesTop.size() && holds(i))
                return i;
        return static_cast<std::size_t>(
            std::lower_bound(volumesTop.begin(), volumesTop.end(), volume) - volumesTop.begin());
    }

    // A span's index from a share of the spans, held within them (0 for a share that is not a
    // number).
    std::size_t guessed(double share) const {
        const double last = static_cast<double>(spans.size() - 1);
        return share > 0.0 ? static_cast<std::size_t>(std::min(share, last)) : 0;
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
    spans->means();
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
    spans->means();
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
    const Span& span = s.spans[s.spanOfStage(stage)];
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
    const Span& span = s.spans[s.spanOfVolume(fromBottom)];
    return span.bottom + riseIn(span, s.law, fromBottom - span.volumeBelow);
}

double TableStorage::areaAt(double stage) const {
    const Spans& s = *spans_;
    if (stage >= s.top)
        return s.wallArea;
    if (!(stage > s.bottoms.front()))
        return s.spans.front().areaBottom;
    // At a row's own elevation, the span above it.
    const Span& span = s.spans[s.spanOfStage(stage)];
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
    // The start: a depth that holds at least the volume, that of the bottom and the slopes'
    // wedges alone (a quadratic), or of the corners' pyramid alone where there are no others.
    double depth = HUGE_VAL;
    const double bottom = length_ * width_;
    const double wedges = (length_ + width_) * sideSlope_;
    if (bottom > 0.0 || wedges > 0.0)
        depth = 2 * cubicFeet / (bottom + std::sqrt(bottom * bottom + 4 * wedges * cubicFeet));
    else if (sideSlope_ > 0.0)
        depth = std::cbrt(cubicFeet / (kFourThirds * sideSlope_ * sideSlope_));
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
