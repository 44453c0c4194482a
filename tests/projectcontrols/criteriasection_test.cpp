// The permit criteria between the file's [criteria] section and the controls: opened into the
// controls as written, saved back as typed (a point for the user's decimal comma), and a text
// that is not a number refused naming its field.
#include "projectcontrols/criteriasection.h"
#include "projectcontrols/projectcontrols.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace velmora {
namespace {

std::string exampleFile() {
    std::ifstream in(VELMORA_EXAMPLES_DIR "/detention-pond.vlm", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::string kCriteria = "[criteria]\r\nrecovery-hours 72\r\nrecovery-of half\r\n"
                              "top-of-bank 27.5\r\nfreeboard 1\r\n";

TEST(CriteriaSection, OpensIntoTheControlsAndSavesBackTheSameBytes) {
    for (const FormatSettings& settings : {cLocaleSettings(), FormatSettings{',', "dd.MM.yyyy"}}) {
        const std::string file = exampleFile() + kCriteria;
        const ReadResult read = parseProjectFile(file, settings);
        ASSERT_TRUE(read.ok()) << read.error;
        OpenedProject project = openIntoControls(read);
        const CriteriaControls& criteria = project.controls.criteria;
        EXPECT_EQ(criteria.recoveryHours, "72");
        EXPECT_EQ(criteria.recoveryOf, "half");
        EXPECT_EQ(criteria.topOfBank, settings.decimalSeparator == ',' ? "27,5" : "27.5");
        const std::string saved = formatProjectFile(saveProjectValues(project, settings), settings);
        EXPECT_EQ(saved.substr(saved.size() - kCriteria.size()), kCriteria);
    }
}

TEST(CriteriaSection, WrittenOnlyWhenSetAndAsTyped) {
    const FormatSettings comma{',', "dd.MM.yyyy"};
    EXPECT_FALSE(criteriaSection(CriteriaControls{}, comma).has_value());
    CriteriaControls typed;
    typed.topOfBank = " 27,25 ";
    typed.freeboard = "1e0";
    const std::optional<ExtensionSection> section = criteriaSection(typed, comma);
    ASSERT_TRUE(section.has_value());
    EXPECT_EQ(formatExtension({*section}), "[criteria]\r\ntop-of-bank 27.25\r\nfreeboard 1e0\r\n");

    typed.freeboard = "1.5"; // a point under a decimal comma does not convert
    try {
        criteriaSection(typed, comma);
        FAIL() << "a freeboard of 1.5 under a decimal comma must be refused";
    } catch (const EditConversionError& e) {
        EXPECT_EQ(e.control(), "edtFreeboard");
        EXPECT_STREQ(e.what(), "'1.5' is not a valid floating point value");
    }
}

} // namespace
} // namespace velmora
