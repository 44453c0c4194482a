// The pond storage through Open and Save: the [storage] section and the storage's texts.
#include "projectcontrols/projectcontrols.h"
#include "projectcontrols/storagesection.h"
#include "projects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace velmora {
namespace {

const FormatSettings kGerman{',', "dd.MM.yyyy"};

// The retail pond as velmora-cli's copy of the window holds it, with `storage`.
OpenedProject retailProject(const PondStorageText& storage) {
    OpenedProject project;
    project.controls = testing::retailPond();
    project.controls.pondStorage = storage;
    return project;
}

std::string savedText(OpenedProject project, const FormatSettings& settings) {
    return formatProjectFile(saveProjectValues(project, settings), settings);
}

// The file's lines after the original layout's last line (the outlet's fourth value).
std::string sectionText(const std::string& file) {
    const std::size_t start = file.find("\r\n[");
    return start == std::string::npos ? std::string() : file.substr(start + 2);
}

struct SectionCase {
    const char* name;
    PondStorageText storage;
    std::string section; // as the file holds it
};

void PrintTo(const SectionCase& c, std::ostream* out) {
    *out << c.name;
}

class StorageSection : public ::testing::TestWithParam<SectionCase> {};

TEST_P(StorageSection, IsWrittenAfterTheLayoutAndOpensToTheSameTexts) {
    const SectionCase& c = GetParam();
    const std::string file = savedText(retailProject(c.storage), cLocaleSettings());
    EXPECT_EQ(sectionText(file), c.section);

    const ReadResult read = parseProjectFile(file, cLocaleSettings());
    ASSERT_TRUE(read.ok()) << read.error;
    OpenedProject opened = openIntoControls(read);
    PondStorageText expected = c.storage;
    if (expected.type != StorageType::Basin) { // a file holds only what its type reads
        expected.bottomElev = expected.length = expected.width = expected.sideSlope = "";
    }
    if (expected.type == StorageType::Basin)
        expected.rows.clear();
    EXPECT_EQ(opened.pondStorage(), expected);
    EXPECT_EQ(savedText(opened, cLocaleSettings()), file);
}

PondStorageText withBasinFieldsToo(PondStorageText storage) {
    const PondStorageText basin = testing::retailBasin();
    storage.bottomElev = basin.bottomElev;
    storage.length = basin.length;
    storage.width = basin.width;
    storage.sideSlope = basin.sideSlope;
    return storage;
}

INSTANTIATE_TEST_SUITE_P(
    EachType, StorageSection,
    ::testing::Values(
        SectionCase{"Prism", PondStorageText{}, ""},
        SectionCase{"Contours", withBasinFieldsToo(testing::retailContours()),
                    "[storage]\r\ntype elevation-area\r\nmethod conic\r\nrow 23 0.85\r\nrow 24 "
                    "1\r\nrow 25 1.2\r\nrow 26 1.45\r\nrow 27 1.75\r\nrow 28 2.1\r\n"},
        SectionCase{"AverageEndArea", testing::retailContours(StorageMethod::AverageEndArea),
                    "[storage]\r\ntype elevation-area\r\nmethod average-end-area\r\nrow 23 "
                    "0.85\r\nrow 24 1\r\nrow 25 1.2\r\nrow 26 1.45\r\nrow 27 1.75\r\nrow 28 "
                    "2.1\r\n"},
        SectionCase{"Volumes", testing::retailVolumes(),
                    "[storage]\r\ntype elevation-volume\r\nrow 23 0\r\nrow 24 0.92\r\nrow 25 "
                    "2.02\r\nrow 26 3.34\r\nrow 27 4.94\r\nrow 28 6.86\r\n"},
        SectionCase{"Basin", testing::retailBasin(),
                    "[storage]\r\ntype basin\r\nbottom 20\r\nlength 250\r\nwidth 160\r\nslope "
                    "3\r\n"}),
    [](const ::testing::TestParamInfo<SectionCase>& info) { return std::string(info.param.name); });

// Numbers go into the file with a point, digits as typed (no rounding), and come back with the
// user's separator; a row left empty is not written.
TEST(StorageSection, KeepsTheDigitsTypedUnderADecimalComma) {
    PondStorageText storage = testing::retailContours();
    storage.rows = {{"23,125", " 0,853 "}, {"", ""}, {"24", "1,0000"}, {"2,8E1", "2,1"}};
    OpenedProject project = retailProject(storage);
    for (const EditField& edit : kProjectEdits) { // the retail pond as typed under a comma
        std::string& text = project.controls.*edit.field;
        std::replace(text.begin(), text.end(), '.', ',');
    }
    for (std::string& intensity : project.controls.sgUsrNtnsty)
        std::replace(intensity.begin(), intensity.end(), '.', ',');
    const std::string file = savedText(project, kGerman);
    EXPECT_EQ(sectionText(file), "[storage]\r\ntype elevation-area\r\nmethod conic\r\nrow 23.125 "
                                 "0.853\r\nrow 24 1.0000\r\nrow 2.8E1 2.1\r\n");
    const ReadResult read = parseProjectFile(file, kGerman);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(openIntoControls(read).pondStorage().rows.front(),
              (StorageRowText{"23,125", "0,853"}));
}

// The pond area edit goes unread while a storage stands in for it: the file keeps its line
// with the number it holds, or 0.000.
TEST(StorageSection, ThePondAreaLineKeepsItsNumberOrZero) {
    for (const auto& [typed, written] :
         {std::pair{"1.25", "1.250"}, {"", "0.000"}, {"x", "0.000"}}) {
        OpenedProject project = retailProject(testing::retailBasin());
        project.controls.EditPSA = typed;
        const ProjectValues values = saveProjectValues(project, cLocaleSettings());
        EXPECT_NE(formatProjectFile(values, cLocaleSettings())
                      .find("\r\n" + std::string(written) + "\r\n24.00\r\n"),
                  std::string::npos)
            << typed;
    }
    OpenedProject prism = retailProject(PondStorageText{});
    prism.controls.EditPSA = "";
    EXPECT_THROW(saveProjectValues(prism, cLocaleSettings()), EditConversionError);
}

TEST(StorageSection, ATextThatIsNotANumberStopsTheSaveAtItsRow) {
    PondStorageText storage = testing::retailVolumes();
    storage.rows[2].value = "2.o2";
    OpenedProject project = retailProject(storage);
    try {
        saveProjectValues(project, cLocaleSettings());
        FAIL() << "saved a volume that is not a number";
    } catch (const EditConversionError& error) {
        EXPECT_EQ(error.control(), kPondStorageName);
        EXPECT_EQ(error.row(), 3);
        EXPECT_STREQ(error.what(), "'2.o2' is not a valid floating point value");
    }
    storage = testing::retailBasin();
    storage.width = "";
    OpenedProject basin = retailProject(storage);
    EXPECT_THROW(saveProjectValues(basin, cLocaleSettings()), EditConversionError);
}

// Open puts the file's storage in place of the one before, the prism for a file without one;
// a file refused whole changes nothing.
TEST(StorageSection, OpenReplacesTheStorageBefore) {
    const std::string withTable =
        savedText(retailProject(testing::retailVolumes()), cLocaleSettings());
    const std::string without = savedText(retailProject(PondStorageText{}), cLocaleSettings());
    OpenedProject project = retailProject(testing::retailBasin());
    openProjectInto(parseProjectFile(withTable, cLocaleSettings()), project, 0);
    EXPECT_EQ(project.pondStorage(), testing::retailVolumes());
    openProjectInto(parseProjectFile(without, cLocaleSettings()), project, 0);
    EXPECT_EQ(project.pondStorage(), PondStorageText{});

    project.setPondStorage(testing::retailBasin());
    const ReadResult refused =
        parseProjectFile(withTable + "[storage-extra]\r\n", cLocaleSettings());
    ASSERT_FALSE(refused.ok());
    openProjectInto(refused, project, 0);
    EXPECT_EQ(project.pondStorage(), testing::retailBasin());
}

// Each part of the section by its line, for messages that name it.
TEST(StorageSection, NamesTheLineOfEachPart) {
    const std::string file = savedText(retailProject(testing::retailContours()), cLocaleSettings());
    const ReadResult read = parseProjectFile(file, cLocaleSettings());
    ASSERT_TRUE(read.ok());
    const ExtensionSection* section = findSection(read.words.extension, kStorageSectionName);
    ASSERT_NE(section, nullptr);
    const StorageLines lines = storageLinesOf(*section);
    EXPECT_EQ(lines.type, section->line + 1);
    EXPECT_EQ(lines.method, section->line + 2);
    ASSERT_EQ(lines.rows.size(), 6u);
    EXPECT_EQ(lines.lineOf({StorageField::Value, 4, ""}), section->line + 6);
    EXPECT_EQ(lines.lineOf({StorageField::Table, 0, ""}), section->line + 3);
    EXPECT_EQ(lines.lineOf({StorageField::Bottom, 0, ""}), section->line + 1);
}

} // namespace
} // namespace velmora
