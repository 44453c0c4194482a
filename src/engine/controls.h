// The main window's inputs as the engine sees them: a snapshot of the controls' texts and
// selections, and the text-grid interface through which the tables are captured.
//
// The desktop program fills the snapshot from its widgets at every paint; velmora-cli fills it
// from a project file. Member names are the controls' names.
#pragma once

#include "engine/inputs.h"
#include "engine/outletdevicekinds.h"
#include "engine/storagetypes.h"

#include <array>
#include <string>
#include <vector>

namespace velmora {

// A grid of text cells addressed as (column, row), row 0 being the heading row. A capture
// reads cells and may lower the row count to drop trailing empty rows.
class TextGrid {
  public:
    virtual ~TextGrid() = default;
    virtual int rowCount() const = 0;
    virtual void setRowCount(int rows) = 0;
    virtual std::string cell(int column, int row) const = 0;
    // Writes a cell, growing the grid when the row lies beyond its end.
    virtual void setCell(int column, int row, const std::string& text) = 0;
};

// A plain in-memory grid: rows of cells, missing cells read as empty text.
class StringGrid final : public TextGrid {
  public:
    StringGrid() = default;
    explicit StringGrid(std::vector<std::vector<std::string>> rows) : rows_(std::move(rows)) {}

    int rowCount() const override { return static_cast<int>(rows_.size()); }
    void setRowCount(int rows) override { rows_.resize(rows < 0 ? 0 : rows); }
    std::string cell(int column, int row) const override;
    void setCell(int column, int row, const std::string& text) override;

  private:
    std::vector<std::vector<std::string>> rows_;
};

// The permit criteria as the user typed them: an empty text sets no criterion. recoveryOf is
// "half" or "full" (the default, when empty).
struct CriteriaControls {
    std::string recoveryHours; // h
    std::string recoveryOf;
    std::string topOfBank; // ft
    std::string freeboard; // ft

    bool any() const {
        return !recoveryHours.empty() || !recoveryOf.empty() || !topOfBank.empty() ||
               !freeboard.empty();
    }
    bool operator==(const CriteriaControls&) const = default;
};

// The names of the criteria's fields, as failures name them.
inline constexpr const char* kRecoveryHoursControl = "edtRecoveryHours";
inline constexpr const char* kTopOfBankControl = "edtTopOfBank";
inline constexpr const char* kFreeboardControl = "edtFreeboard";
// One row of the outlet devices grid as typed: the kind's file word (or the text pasted, when
// it names no kind), then the cells by DeviceField; a cell the kind does not use stays empty.
struct OutletDeviceText {
    std::string kind;
    std::array<std::string, kDeviceFieldCount> cells;

    bool operator==(const OutletDeviceText&) const = default;
};

// The outlet devices window: the tailwater elevation (ft; empty for none) and the devices.
struct OutletDevicesText {
    std::string tailwater;
    std::vector<OutletDeviceText> devices;

    bool operator==(const OutletDevicesText&) const = default;
};

// The texts and selections a results run reads. Selections are item indices, -1 for none.
struct MainWindowControls {
    std::string edtProjDes;
    std::string edtProjNo;
    Date edtDisProjDate{std::chrono::year{2005}, std::chrono::January, std::chrono::day{1}};

    std::string EditPreCondArea;
    std::string EditPostCondArea;
    std::string EditPreC;
    std::string EditPostC;
    std::string EditPreTc;
    std::string EditPSA;
    std::string EditpermpoolElev;
    std::string EditRPerm;

    int cbxNtnstyMthd = IntensityMethod::UserSupplied;
    std::array<std::string, kReturnPeriodCount> sgUsrNtnsty; // column 1, rows 1 to 5
    int grpRainEvnt = rp5Year;

    int ComboBoxSelDischMethd = 0;
    std::string EditWCEl;
    std::string EditWCoef;
    std::string EditNoEC;
    std::string EditWeirLength;
    std::string edtOrifCoef = "0.6";
    std::string edtOrifHt = "6";
    CriteriaControls criteria;

    // Tools > Pond Storage: the prism of EditPSA unless the user describes another storage.
    PondStorageText pondStorage;
    OutletDevicesText outletDevices; // the multi-stage outlet's

    bool operator==(const MainWindowControls&) const = default;
};

} // namespace velmora
