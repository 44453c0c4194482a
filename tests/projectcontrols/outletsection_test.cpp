// The multi-stage outlet through Open and Save: the [outlet] section into the devices window's
// texts and back, through velmora-cli's copy of the window.
#include "projectcontrols/outletsection.h"

#include "engine/outletdevicekinds.h"
#include "projectcontrols/projectcontrols.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The example's original layout with the method line 4 and `outlet` after it.
std::string projectWithOutlet(const std::string& outlet) {
    std::string text = bytesOf(fs::path(VELMORA_EXAMPLES_DIR) / "multi-stage-outlet.vlm");
    return text.substr(0, text.find("[outlet]")) + outlet;
}

const std::string kEveryKind = "[outlet]\r\n"
                               "tailwater 24.25\r\n"
                               "device rectangular-weir 26.5 18.25 3.33 2\r\n"
                               "device vnotch-weir 25.75 60 2.5\r\n"
                               "device broad-weir 27.50 240 3.0\r\n"
                               "device circular-orifice 24.00 6 0.6\r\n"
                               "device rectangular-orifice 24.5 12 6.5 0.62\r\n"
                               "device circular-riser 1e1 36 3.33 0.6\r\n";

// Every kind opens into the devices window and saves back to the same bytes, numbers as typed,
// under a point and under a comma.
TEST(OutletSection, EveryKindOpensAndSavesBackByteForByte) {
    for (const FormatSettings& settings : {cLocaleSettings(), FormatSettings{',', "M/d/yyyy"}}) {
        const std::string text = projectWithOutlet(kEveryKind);
        const ReadResult read = parseProjectFile(text, settings);
        ASSERT_TRUE(read.ok()) << read.error;
        OpenedProject opened = openIntoControls(read);
        EXPECT_EQ(opened.controls.ComboBoxSelDischMethd, 4);
        const OutletDevicesText& devices = opened.controls.outletDevices;
        ASSERT_EQ(devices.devices.size(), 6U);
        EXPECT_EQ(devices.tailwater, settings.decimalSeparator == ',' ? "24,25" : "24.25");
        const OutletDeviceText& orifice = devices.devices[4];
        EXPECT_EQ(orifice.kind, "rectangular-orifice");
        EXPECT_EQ(orifice.cells[static_cast<std::size_t>(DeviceField::Length)], "12");
        EXPECT_EQ(orifice.cells[static_cast<std::size_t>(DeviceField::Height)],
                  settings.decimalSeparator == ',' ? "6,5" : "6.5");
        EXPECT_EQ(orifice.cells[static_cast<std::size_t>(DeviceField::Diameter)], "");
        EXPECT_EQ(formatProjectFile(saveProjectValues(opened, settings), settings), text);
    }
}

TEST(OutletSection, TheExampleSavesBackByteForByte) {
    const fs::path path = fs::path(VELMORA_EXAMPLES_DIR) / "multi-stage-outlet.vlm";
    const ReadResult read = readProjectFile(path, cLocaleSettings());
    ASSERT_TRUE(read.ok()) << read.error;
    OpenedProject opened = openIntoControls(read);
    EXPECT_EQ(formatProjectFile(saveProjectValues(opened, cLocaleSettings()), cLocaleSettings()),
              bytesOf(path));
}

// A project of another method writes no section, whatever the devices window holds; Open of a
// file without one leaves no device from the project before.
TEST(OutletSection, OnlyTheMultiStageOutletWritesIt) {
    const ReadResult read = parseProjectFile(projectWithOutlet(kEveryKind), cLocaleSettings());
    OpenedProject opened = openIntoControls(read);
    opened.controls.ComboBoxSelDischMethd = 0;
    for (const char* edit : {"EditWCEl", "EditWCoef", "EditNoEC", "EditWeirLength"})
        opened.setEditText(edit, "1");
    const ProjectValues values = saveProjectValues(opened, cLocaleSettings());
    EXPECT_TRUE(values.extension.empty());

    const ReadResult plain =
        parseProjectFile(formatProjectFile(values, cLocaleSettings()), cLocaleSettings());
    ASSERT_TRUE(plain.ok());
    openProjectInto(plain, opened, 0);
    EXPECT_EQ(opened.controls.outletDevices, OutletDevicesText{});

    // Blank rows and no tailwater: nothing to write
    opened.controls.ComboBoxSelDischMethd = 4;
    opened.controls.outletDevices.devices.resize(2);
    EXPECT_TRUE(saveProjectValues(opened, cLocaleSettings()).extension.empty());
}

struct RefusedCase {
    const char* name;
    OutletDevicesText devices;
    std::string message;
    std::string control;
    int row;
    int column; // of the devices grid: 0 the kind, 1 + DeviceField a field
    std::string place;
};

class SaveOfTheDevices : public ::testing::TestWithParam<RefusedCase> {};

// Save stops at the first cell the file cannot hold, naming the device and the field.
TEST_P(SaveOfTheDevices, StopsAtACellThatDoesNotConvert) {
    const RefusedCase& c = GetParam();
    const ReadResult read = parseProjectFile(projectWithOutlet(kEveryKind), cLocaleSettings());
    OpenedProject opened = openIntoControls(read);
    opened.controls.outletDevices = c.devices;
    try {
        saveProjectValues(opened, cLocaleSettings());
        ADD_FAILURE() << "saved";
    } catch (const DeviceConversionError& error) {
        EXPECT_EQ(error.what(), c.message);
        EXPECT_EQ(error.control(), c.control);
        EXPECT_EQ(error.row(), c.row);
        EXPECT_EQ(error.column(), c.column);
        EXPECT_EQ(error.place(), c.place);
    }
}

OutletDeviceText row(const char* kind, DeviceField field, const char* text) {
    OutletDeviceText device;
    device.kind = kind;
    const auto entry = deviceKindNamed(kind);
    if (entry)
        for (const DeviceFieldEntry& f : deviceKindEntry(*entry).fields)
            device.cells[static_cast<std::size_t>(f.field)] = "1";
    device.cells[static_cast<std::size_t>(field)] = text;
    return device;
}

INSTANTIATE_TEST_SUITE_P(
    EachCell, SaveOfTheDevices,
    ::testing::Values(RefusedCase{"Diameter",
                                  {"",
                                   {row("circular-orifice", DeviceField::Diameter, "1"),
                                    row("circular-riser", DeviceField::Diameter, "big")}},
                                  "'big' is not a valid floating point value",
                                  "sgOutletDevices",
                                  2,
                                  1 + static_cast<int>(DeviceField::Diameter),
                                  "Outlet device 2 (circular riser), diameter (in)"},
                      RefusedCase{"EmptyCoefficient",
                                  {"", {row("broad-weir", DeviceField::WeirCoef, "")}},
                                  "'' is not a valid floating point value",
                                  "sgOutletDevices",
                                  1,
                                  1 + static_cast<int>(DeviceField::WeirCoef),
                                  "Outlet device 1 (broad-crested weir), weir coefficient"},
                      RefusedCase{"UnknownKind",
                                  {"", {row("culvert", DeviceField::Elevation, "24")}},
                                  "'culvert' is not a kind of device",
                                  "sgOutletDevices",
                                  1,
                                  0,
                                  "Outlet device 1"},
                      RefusedCase{"Tailwater",
                                  {"high", {row("circular-orifice", DeviceField::Diameter, "6")}},
                                  "'high' is not a valid floating point value",
                                  "edtTailwater",
                                  0,
                                  0,
                                  "Tailwater elevation (ft)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OutletSection, NumbersAreWrittenAsTyped) {
    const FormatSettings comma{',', "d.M.yyyy"};
    EXPECT_EQ(extensionNumberText(" 24,50 ", 24.5, comma), "24.50");
    EXPECT_EQ(extensionNumberText("1E1", 10, comma), "1E1");
    EXPECT_EQ(extensionNumberText("+3", 3, cLocaleSettings()), "+3");
}

} // namespace
} // namespace velmora
