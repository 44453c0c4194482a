#include "report/devicesheet.h"

#include "design/deviceflows.h"
#include "report/reportpage.h"

#include <algorithm>
#include <array>
#include <string>

namespace velmora {

namespace {

// Positions on the sheet, in pixels from its top-left corner, as on the design sheet.
constexpr int kTextLeft = 10;
constexpr int kFrameLeft = 5;
constexpr int kFrameRight = 695;
constexpr int kTitleTop = 31;
constexpr int kRuleTop = 47;
constexpr int kHeadingRuleBelow = 29; // the rule under the headings, below the top rule
constexpr int kHeading1Below = 2;
constexpr int kHeading2Below = 15;
constexpr int kFirstRowBelow = 32;
constexpr int kRowPitch = 16;
constexpr int kCellLeftPad = 5;
constexpr int kChartGap = 8;           // pixels between the table and the chart
constexpr int kLeastChartHeight = 150; // pixels: a shorter chart shows nothing readable
constexpr int kChartBottom = 525;
constexpr int kLowestRowTop = 505; // no device row starts below this

// No., device, control, then the five events.
constexpr std::array kColumns{5, 30, 300, 360, 427, 494, 561, 628, 695};

std::string eventHeading(int returnPeriod) {
    return std::to_string(kReturnPeriodYears[static_cast<std::size_t>(returnPeriod)]) + "-year";
}

void drawRule(Canvas& canvas, int x1, int y1, int x2, int y2) {
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
}

void cell(Canvas& canvas, std::size_t column, int top, const std::string& text) {
    canvas.TextOut(kColumns[column] + kCellLeftPad, top, text);
}

int rowTop(int row) {
    return kRuleTop + kFirstRowBelow + kRowPitch * row;
}

// Rows of the table: the devices that fit, then the total and the governing device.
int devicesThatFit(std::size_t devices) {
    const int room = (kLowestRowTop - rowTop(0)) / kRowPitch + 1 - 2;
    return std::min(static_cast<int>(devices), std::max(room, 0));
}

std::string fixed(double value, int digits, const FormatSettings& settings) {
    return FloatToStrF(value, ffFixed, 15, digits, settings);
}

} // namespace

bool hasDeviceSheet(const DesignSheet& sheet) {
    return isMultiStage(outletOf(sheet.check.routed));
}

void drawDeviceSheet(Canvas& target, const ResultsRun& run, const DesignSheet& sheet,
                     const FormatSettings& settings, int top) {
    drawSheetHeading(target, run, settings, top);
    const auto move = [top](int y) {
        return y + top;
    };
    const Outlet outlet = outletOf(sheet.check.routed);
    const auto devices = outlet.devices();
    const auto atPeaks = deviceFlowsAtPeaks(sheet.check.routed, sheet.check.events);
    target.TextOut(kTextLeft, move(kTitleTop),
                   "OUTLET DEVICES: each device's discharge (cfs) at each event's peak stage; "
                   "the device that discharges the most governs");

    const int shown = devicesThatFit(devices.size());
    const int rows = shown + 3; // the peak stage, the devices, the total and the governing one
    const int bottom = move(rowTop(rows));
    drawRule(target, kFrameLeft, move(kRuleTop), kFrameRight, move(kRuleTop));
    drawRule(target, kFrameLeft, move(kRuleTop + kHeadingRuleBelow), kFrameRight,
             move(kRuleTop + kHeadingRuleBelow));
    drawRule(target, kFrameLeft, bottom, kFrameRight, bottom);
    for (std::size_t c = 1; c + 1 < kColumns.size(); ++c)
        drawRule(target, kColumns[c], move(kRuleTop), kColumns[c], bottom);
    const std::array<std::pair<const char*, const char*>, 3> headings{
        {{"No.", ""}, {"Device", ""}, {"Control", "(ft)"}}};
    for (std::size_t c = 0; c < headings.size(); ++c) {
        cell(target, c, move(kRuleTop + kHeading1Below), headings[c].first);
        cell(target, c, move(kRuleTop + kHeading2Below), headings[c].second);
    }
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        cell(target, 3 + static_cast<std::size_t>(p), move(kRuleTop + kHeading1Below),
             eventHeading(p));
        cell(target, 3 + static_cast<std::size_t>(p), move(kRuleTop + kHeading2Below), "(cfs)");
    }

    cell(target, 1, move(rowTop(0)), "Peak stage (ft)");
    for (int p = 0; p < kReturnPeriodCount; ++p)
        cell(target, 3 + static_cast<std::size_t>(p), move(rowTop(0)),
             fixed(atPeaks[static_cast<std::size_t>(p)].peakStage, 2, settings));
    for (int d = 0; d < shown; ++d) {
        const auto index = static_cast<std::size_t>(d);
        const int y = move(rowTop(d + 1));
        cell(target, 0, y, std::to_string(d + 1));
        cell(target, 1, y, describeDevice(devices[index], OutletWording::DesignSheet, settings));
        const std::optional<OutletControl> control =
            lowestControl(Outlet(std::vector<OutletDevice>{devices[index]}));
        cell(target, 2, y, control ? fixed(control->elevation, 2, settings) : "-");
        for (int p = 0; p < kReturnPeriodCount; ++p) {
            const DeviceFlowsAtPeak& at = atPeaks[static_cast<std::size_t>(p)];
            const bool governs = at.governing == index;
            cell(target, 3 + static_cast<std::size_t>(p), y,
                 fixed(at.flows[index], 2, settings) + (governs ? " *" : ""));
        }
    }
    const int totalRow = move(rowTop(shown + 1));
    cell(target, 1, totalRow,
         shown < static_cast<int>(devices.size())
             ? "Outlet total (" + std::to_string(devices.size() - static_cast<std::size_t>(shown)) +
                   " more devices: velmora-cli run lists them)"
             : std::string("Outlet total"));
    for (int p = 0; p < kReturnPeriodCount; ++p)
        cell(target, 3 + static_cast<std::size_t>(p), totalRow,
             fixed(sheet.check.events[static_cast<std::size_t>(p)].peakOutflow, 2, settings));
    const int governsRow = move(rowTop(shown + 2));
    cell(target, 1, governsRow, "Governs (marked *)");
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        const DeviceFlowsAtPeak& at = atPeaks[static_cast<std::size_t>(p)];
        cell(target, 3 + static_cast<std::size_t>(p), governsRow,
             at.governing ? "device " + std::to_string(*at.governing + 1) : std::string("none"));
    }
}

std::optional<SheetArea> deviceSheetChartArea(const DesignSheet& sheet) {
    const auto devices = outletOf(sheet.check.routed).devices().size();
    const int tableBottom = rowTop(devicesThatFit(devices) + 3);
    const int chartTop = tableBottom + kChartGap;
    if (kChartBottom - chartTop < kLeastChartHeight)
        return std::nullopt;
    return SheetArea{kTextLeft, chartTop, kFrameRight - kCellLeftPad, kChartBottom};
}

} // namespace velmora
