#include "report/storagesheet.h"

#include "engine/storage.h"
#include "engine/storagetext.h"
#include "report/designsheet.h"
#include "report/storagechart.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace velmora {

namespace {

// Positions on the sheet, in pixels from its top-left corner.
constexpr int kListLeft = 5;
constexpr int kListRight = 272;
constexpr std::array kListColumns{5, 80, 165, 272};
constexpr int kCellPad = 5;
constexpr int kListTop = 48;     // the first line under the sheet's title
constexpr int kLinePitch = 14;   // between lines of the listing
constexpr int kListBottom = 512; // no line starts below this
constexpr ChartBox kChartBox{284, 48, 690, 524};
constexpr int kBasinStages = 12; // at most, of the basin's foot-by-foot listing

struct Texts {
    const FormatSettings& settings;
    std::string general(double value) const { return FloatToStr(value, settings); }
    std::string fixed(double value, int digits) const {
        return FloatToStrF(value, ffFixed, 15, digits, settings);
    }
};

// Draws the lines of the listing down the left of the sheet.
class Listing {
  public:
    Listing(Canvas& canvas, int sheetTop) : canvas_(canvas), sheetTop_(sheetTop) {}

    int linesLeft() const { return (kListBottom - y_) / kLinePitch + 1; }

    void text(const std::string& line) {
        canvas_.TextOut(kListLeft + kCellPad, sheetTop_ + y_, line);
        y_ += kLinePitch;
    }

    void rule() {
        const int y = sheetTop_ + y_ + 1;
        canvas_.MoveTo(kListLeft, y);
        canvas_.LineTo(kListRight, y);
        y_ += 3;
    }

    void cells(const std::array<std::string, 3>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c)
            canvas_.TextOut(kListColumns[c] + kCellPad, sheetTop_ + y_, cells[c]);
        y_ += kLinePitch;
    }

  private:
    Canvas& canvas_;
    int sheetTop_;
    int y_ = kListTop;
};

// The rows as typed, each with the storage above the pool at its elevation; rows that do not
// fit are counted at the end.
void listTable(Listing& listing, const StorageDefinition& d, const Storage& storage,
               const Texts& t) {
    const bool areas = d.type == StorageType::ElevationArea;
    listing.cells({"Elevation", areas ? "Area" : "Volume", "Storage above"});
    listing.cells({"(ft)", areas ? "(ac)" : "(ac-ft)", "the pool (ac-ft)"});
    listing.rule();
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        const std::size_t rest = d.rows.size() - i;
        if (rest > 1 && listing.linesLeft() <= 1) {
            listing.text("... and " + std::to_string(rest) + " more rows");
            return;
        }
        const StorageRow& row = d.rows[i];
        listing.cells({t.general(row.elevation), t.general(row.value),
                       t.fixed(storage.volumeAt(row.elevation), 4)});
    }
}

// A basin's dimensions, then its area and storage at whole steps of the stage.
void listBasin(Listing& listing, const StorageDefinition& d, const Storage& storage, double highest,
               const Texts& t) {
    listing.text("Bottom elevation: " + t.general(d.bottomElev) + " ft");
    listing.text("Bottom: " + t.general(d.length) + " ft long, " + t.general(d.width) + " ft wide");
    listing.text("Side slope: " + t.general(d.sideSlope) + " horizontal to 1 vertical");
    listing.text("");
    listing.cells({"Stage", "Area", "Storage above"});
    listing.cells({"(ft)", "(ac)", "the pool (ac-ft)"});
    listing.rule();
    const double depth = std::max(highest - d.bottomElev, 1.0);
    const double step = std::max(1.0, std::ceil(depth / kBasinStages));
    for (double stage = d.bottomElev; stage <= highest + step && listing.linesLeft() > 0;
         stage += step)
        listing.cells({t.general(stage), t.fixed(storage.areaAt(stage), 4),
                       t.fixed(storage.volumeAt(stage), 4)});
}

std::string eventName(int returnPeriod) {
    return std::to_string(kReturnPeriodYears[static_cast<std::size_t>(returnPeriod)]) + "-year";
}

} // namespace

bool hasStorageSheet(const ResultsRun& run) {
    return replacesPondArea(run.inputs.storage.type);
}

void drawStorageSheet(Canvas& canvas, const ResultsRun& run, const FormatSettings& settings,
                      int top) {
    const Texts t{settings};
    const DesignInputs& in = run.inputs;
    const StorageDefinition& d = in.storage;
    drawFollowingSheetFrame(
        canvas, run,
        "POND STORAGE: " + describeStorage(d, StorageWording::CommandLine, settings) +
            "; permanent pool at " + t.general(in.permPoolElev) + " ft",
        settings, top);
    const Storage storage = storageFor(in);
    Listing listing(canvas, top);
    StorageCurve curve = storageCurve(d, in.permPoolElev, in.pondArea, run.summary.peakStage);
    if (usesStorageTable(d.type))
        listTable(listing, d, storage, t);
    else
        listBasin(listing, d, storage, curve.points.back().stage, t);
    curve.peakStage = run.summary.peakStage;
    curve.peakLabel = eventName(in.designEvent) + " peak";
    drawStorageChart(canvas, curve,
                     {kChartBox.left, kChartBox.top + top, kChartBox.right, kChartBox.bottom + top},
                     settings);
}

} // namespace velmora
