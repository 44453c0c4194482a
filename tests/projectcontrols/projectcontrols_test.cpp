// Open and Save between the project file and the window's controls, through velmora-cli's copy
// of the window.
#include "projectcontrols/projectcontrols.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every example opens and writes back byte for byte through the Save command's conversion.
TEST(ProjectControls, ExamplesOpenAndSaveBackByteForByte) {
    const FormatSettings settings;
    for (const char* name :
         {"detention-pond.vlm", "worked-example-weir.vlm", "worked-example-stage-table.vlm",
          "worked-example-circular-orifice.vlm"}) {
        const fs::path path = fs::path(VELMORA_EXAMPLES_DIR) / name;
        const ReadResult read = readProjectFile(path, settings);
        ASSERT_TRUE(read.ok()) << name << ": " << read.error;
        OpenedProject opened = openIntoControls(read);
        const ProjectValues values = saveProjectValues(opened, settings);
        EXPECT_EQ(formatProjectFile(values, settings), bytesOf(path)) << name;
    }
}

// A project whose every value but the outlet converts, with the discharge method `method`.
OpenedProject projectOfMethod(int method) {
    OpenedProject project;
    for (const std::string_view edit : kSiteEdits)
        project.setEditText(edit, "1");
    for (int p = 0; p < kReturnPeriodCount; ++p)
        project.setUserIntensity(p, "4");
    project.controls.ComboBoxSelDischMethd = method;
    return project;
}

struct OutletEdits {
    const char* name;
    int method;
    std::vector<std::pair<std::string_view, std::string>> edits;
    std::vector<double> saved; // the outlet values in the file's order
    std::string crestAfter;    // EditWCEl after the save
};

class SaveOfTheOutlet : public ::testing::TestWithParam<OutletEdits> {};

TEST_P(SaveOfTheOutlet, WritesTheValuesItsMethodHolds) {
    const OutletEdits& c = GetParam();
    OpenedProject project = projectOfMethod(c.method);
    for (const auto& [edit, text] : c.edits)
        project.setEditText(edit, text);
    EXPECT_EQ(saveProjectValues(project, cLocaleSettings()).outletValues, c.saved);
    EXPECT_EQ(project.editText("EditWCEl"), c.crestAfter);
}

const std::vector<std::pair<std::string_view, std::string>> kEveryOutletEdit{
    {"EditWCEl", "25.5"},        {"EditWCoef", "3.1"},    {"EditNoEC", "2"},
    {"EditWeirLength", "18.25"}, {"edtOrifCoef", "0.61"}, {"edtOrifHt", "4.5"}};

INSTANTIATE_TEST_SUITE_P(
    EachMethod, SaveOfTheOutlet,
    ::testing::Values(
        OutletEdits{"Weir", 0, kEveryOutletEdit, {25.5, 3.1, 2, 18.25}, "25.5"},
        // An empty weir edit reads as 0, and the empty crest receives "0.0".
        OutletEdits{"EmptyWeir", 0, {}, {0, 0, 0, 0}, "0.0"},
        // The circular orifice has no end contractions: the file holds 0 in their place.
        OutletEdits{"CircularOrifice", 1, kEveryOutletEdit, {25.5, 3.1, 0, 18.25, 0.61}, "25.5"},
        OutletEdits{
            "RectangularOrifice", 2, kEveryOutletEdit, {25.5, 3.1, 2, 18.25, 0.61, 4.5}, "25.5"},
        OutletEdits{"StageDischargeTable", 3, kEveryOutletEdit, {}, "25.5"},
        OutletEdits{"NoMethod", -1, kEveryOutletEdit, {}, "25.5"}),
    [](const ::testing::TestParamInfo<OutletEdits>& info) { return std::string(info.param.name); });

// Only the weir reads an empty edit as 0; the orifices convert every edit they hold strictly.
TEST(SaveOfTheOutlet, AnOrificesEmptyEditStopsTheSave) {
    for (const int method : {1, 2}) {
        OpenedProject project = projectOfMethod(method);
        for (const auto& [edit, text] : kEveryOutletEdit)
            project.setEditText(edit, text);
        project.setEditText("EditWeirLength", "");
        try {
            saveProjectValues(project, cLocaleSettings());
            ADD_FAILURE() << "saved method " << method;
        } catch (const EditConversionError& error) {
            EXPECT_EQ(error.control(), "EditWeirLength") << method;
        }
    }
}

} // namespace
} // namespace velmora
