#include "report/recoverysheet.h"

#include "report/designsheet.h"
#include "report/reportpage.h"
#include "report/shiftedcanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace velmora {

namespace {

constexpr int kTextLeft = 10;
constexpr int kFrameLeft = 5;
constexpr int kFrameRight = 695;
constexpr int kVerdictTop = 31;
constexpr int kTableTitleTop = 50;
constexpr int kTableTop = 64;
constexpr int kHeadingBelow = 2;
constexpr int kHeading2Below = 15;
constexpr int kHeadingRuleBelow = 29;
constexpr int kFirstRowBelow = 32;
constexpr int kRowPitch = 16;
constexpr int kCellLeftPad = 5;
constexpr int kChartTitleTop = 226;
constexpr int kTickLength = 4; // pixels
constexpr int kAxisTicks = 5;  // intervals along each axis
constexpr int kLabelRight = 6; // pixels from an axis to its tick labels
constexpr int kTextHalfHeight = 6;
constexpr int kSignificantDigits = 15;

constexpr std::array kColumns{5, 65, 140, 215, 290, 365, 445, 525, 605, 695};

struct Heading {
    const char* line1;
    const char* line2;
};

constexpr std::array<Heading, 9> kHeadings{{{"Event", ""},
                                            {"Peak storage", "(ac-ft)"},
                                            {"Base storage", "(ac-ft)"},
                                            {"Half back", "after peak (h)"},
                                            {"All back", "after peak (h)"},
                                            {"Recovery", "criterion"},
                                            {"Peak stage", "(ft)"},
                                            {"Highest", "allowed (ft)"},
                                            {"Freeboard", "criterion"}}};

std::string eventName(int returnPeriod) {
    return std::to_string(kReturnPeriodYears[static_cast<std::size_t>(returnPeriod)]) + "-year";
}

std::string fixed(double value, int digits, const FormatSettings& settings) {
    return FloatToStrF(value, ffFixed, kSignificantDigits, digits, settings);
}

std::string hoursText(const std::optional<double>& hours, const FormatSettings& settings) {
    return hours ? fixed(*hours, 1, settings) : "> 30 days";
}

std::string metText(const std::optional<bool>& met) {
    return met ? (*met ? "met" : "NOT MET") : "-";
}

void rule(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

std::string criteriaText(const DesignCriteria& criteria, const FormatSettings& settings) {
    std::string text;
    if (criteria.recoveryHours)
        text += std::string(criteria.recoveryOf == RecoveryShare::Half ? "half" : "all") +
                " of the storage back within " + FloatToStr(*criteria.recoveryHours, settings) +
                " h of the peak";
    if (criteria.topOfBank)
        text += std::string(text.empty() ? "" : "; ") + "peak stage at or below the top of bank " +
                FloatToStr(*criteria.topOfBank, settings) + " ft less " +
                FloatToStr(criteria.freeboard.value_or(0.0), settings) + " ft of freeboard";
    return text;
}

void drawVerdict(Canvas& canvas, const ResultsRun& run, const DesignCheck& check,
                 const FormatSettings& settings) {
    const bool met = check.meetsCriteria();
    canvas.TextOut(kTextLeft, kVerdictTop,
                   std::string(met ? "CRITERIA MET" : "CRITERIA NOT MET") + ": " +
                       criteriaText(run.inputs.criteria, settings));
}

void drawTable(Canvas& canvas, const ResultsRun& run, const DesignCheck& check,
               const FormatSettings& settings) {
    canvas.TextOut(kTextLeft, kTableTitleTop,
                   "RECOVERY after the storm, on one-minute steps, to the storage at the "
                   "outlet's lowest control; the CRITERIA per event");
    const int bottom = kTableTop + kFirstRowBelow + kReturnPeriodCount * kRowPitch;
    canvas.Rectangle(kFrameLeft, kTableTop, kFrameRight, bottom);
    for (std::size_t c = 1; c + 1 < kColumns.size(); ++c)
        rule(canvas, kColumns[c], kTableTop, kColumns[c], bottom);
    rule(canvas, kFrameLeft, kTableTop + kHeadingRuleBelow, kFrameRight,
         kTableTop + kHeadingRuleBelow);
    for (std::size_t c = 0; c < kHeadings.size(); ++c) {
        canvas.TextOut(kColumns[c] + kCellLeftPad, kTableTop + kHeadingBelow, kHeadings[c].line1);
        canvas.TextOut(kColumns[c] + kCellLeftPad, kTableTop + kHeading2Below, kHeadings[c].line2);
    }
    const DesignCriteria& criteria = run.inputs.criteria;
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        const auto event = static_cast<std::size_t>(p);
        const int y = kTableTop + kFirstRowBelow + p * kRowPitch;
        std::array<std::string, kHeadings.size()> cells;
        cells[0] = eventName(p);
        if (check.recovery) {
            const EventRecovery& r = (*check.recovery)[event];
            cells[1] = fixed(r.peakStorage, 4, settings);
            cells[2] = fixed(r.baseStorage, 4, settings);
            cells[3] = hoursText(r.halfHours, settings);
            cells[4] = hoursText(r.fullHours, settings);
        }
        if (check.criteria) {
            cells[5] = metText((*check.criteria)[event].recoveryMet);
            cells[8] = metText((*check.criteria)[event].freeboardMet);
        }
        cells[6] = fixed(check.events[event].peakStage, 2, settings);
        cells[7] = criteria.topOfBank
                       ? fixed(*criteria.topOfBank - criteria.freeboard.value_or(0.0), 2, settings)
                       : "-";
        for (std::size_t c = 0; c < cells.size(); ++c)
            canvas.TextOut(kColumns[c] + kCellLeftPad, y, cells[c]);
    }
    if (!check.recovery)
        canvas.TextOut(kTextLeft, bottom + 3,
                       "The recovery could not be routed: " + check.recoveryFailure);
}

// Stage against hours for every event, storm and recovery, each line named at its end.
void drawDrawdown(Canvas& canvas, const DesignCheck& check, const FormatSettings& settings) {
    canvas.TextOut(kTextLeft, kChartTitleTop,
                   "DRAWDOWN: the pond's stage (ft) from the storm's start (h), every event");
    canvas.Rectangle(kDrawdownLeft, kDrawdownTop, kDrawdownRight, kDrawdownBottom);
    if (!check.recovery)
        return;
    double lastHour = 0;
    double low = check.recovery->front().baseStage;
    double high = low;
    for (const EventRecovery& r : *check.recovery) {
        for (const DrawdownPoint& point : r.drawdown) {
            lastHour = std::max(lastHour, point.hours);
            low = std::min(low, point.stage);
            high = std::max(high, point.stage);
        }
    }
    if (!(lastHour > 0.0) || !std::isfinite(lastHour) || !std::isfinite(high - low))
        return;
    if (!(high > low))
        high = low + 1.0;
    const double width = kDrawdownRight - kDrawdownLeft;
    const double height = kDrawdownBottom - kDrawdownTop;
    const auto x = [&](double hours) {
        return kDrawdownLeft + static_cast<int>(std::lround(hours / lastHour * width));
    };
    const auto y = [&](double stage) {
        return kDrawdownBottom -
               static_cast<int>(std::lround((stage - low) / (high - low) * height));
    };
    for (int i = 0; i <= kAxisTicks; ++i) {
        const double hours = lastHour * i / kAxisTicks;
        const double stage = low + (high - low) * i / kAxisTicks;
        rule(canvas, x(hours), kDrawdownBottom, x(hours), kDrawdownBottom + kTickLength);
        canvas.TextOut(x(hours) - kCellLeftPad, kDrawdownBottom + kTickLength + 1,
                       fixed(hours, 0, settings));
        rule(canvas, kDrawdownLeft - kTickLength, y(stage), kDrawdownLeft, y(stage));
        canvas.TextOut(kTextLeft, y(stage) - kTextHalfHeight, fixed(stage, 2, settings));
    }
    // The base: the stage the recovery counts down to.
    const int base = y(check.recovery->front().baseStage);
    for (int dash = kDrawdownLeft; dash < kDrawdownRight; dash += 2 * kTickLength)
        rule(canvas, dash, base, std::min(dash + kTickLength, kDrawdownRight), base);
    for (const EventRecovery& r : *check.recovery) {
        if (r.drawdown.empty())
            continue;
        int lastX = x(r.drawdown.front().hours);
        int lastY = y(r.drawdown.front().stage);
        canvas.MoveTo(lastX, lastY);
        for (const DrawdownPoint& point : r.drawdown) {
            const int px = x(point.hours);
            const int py = y(point.stage);
            if (px == lastX && py == lastY)
                continue; // a month of minutes draws a line a pixel at a time
            canvas.LineTo(px, py);
            lastX = px;
            lastY = py;
        }
        const auto peak = std::max_element(
            r.drawdown.begin(), r.drawdown.end(),
            [](const DrawdownPoint& a, const DrawdownPoint& b) { return a.stage < b.stage; });
        canvas.TextOut(
            x(peak->hours) + kLabelRight, y(peak->stage) - kTextHalfHeight,
            std::to_string(kReturnPeriodYears[static_cast<std::size_t>(r.returnPeriod)]));
    }
}

} // namespace

void drawRecoverySheet(Canvas& target, const ResultsRun& run, const DesignCheck& check,
                       const FormatSettings& settings, int top) {
    ShiftedCanvas canvas(target, top);
    canvas.SetPatternBrush(PatternBrush::plainWhite(kReportPatternWidth, kReportPatternHeight));
    canvas.Rectangle(0, 0, kReportPageWidth, kDesignSheetHeight);
    drawSheetHeader(canvas, run, settings);
    drawVerdict(canvas, run, check, settings);
    drawTable(canvas, run, check, settings);
    drawDrawdown(canvas, check, settings);
}

} // namespace velmora
