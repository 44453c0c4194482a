// The sections after the original layout: read as words by section and key, written back the
// same, and whatever the reader does not know refused, never dropped.
#include "projectfile/projectfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

using ::testing::HasSubstr;

// A stage-discharge project: its pairs run up to the extension.
const std::string kOriginal = "[draft] pond\r\n3/15/2007\r\nP-1\r\n1\r\n"
                              "1.000 2.100 2.500 3.100 3.600 4.100\r\n"
                              "999 *** *** *** *** ***\r\n"
                              "10.00\r\n10.00\r\n0.200\r\n0.850\r\n60.00\r\n0.750\r\n25.00\r\n"
                              "0.50\r\n3\r\n25.00 0.00\r\n26.00 5.50\r\n";

const std::string kExtension = "[storage]\r\n"
                               "type elevation-area\r\n"
                               "method conic\r\n"
                               "row 24.5 0.42\r\n"
                               "row 26 0.75\r\n"
                               "row 27.25 1.1e0\r\n"
                               "[outlet]\r\n"
                               "tailwater 24.8\r\n"
                               "device circular-orifice 24.5 6 0.6\r\n"
                               "device circular-riser 26 36 3.33 0.6\r\n"
                               "device broad-weir 27.5 240 3\r\n"
                               "[criteria]\r\n"
                               "recovery-hours 72\r\n"
                               "recovery-of half\r\n"
                               "top-of-bank 28\r\n"
                               "freeboard 1\r\n";

TEST(ProjectExtension, ReadsEverySectionAndWritesItBackTheSame) {
    const ReadResult read = parseProjectFile(kOriginal + kExtension, cLocaleSettings());
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.words.description, "[draft] pond"); // a "[" before line 4 starts nothing
    ASSERT_EQ(read.words.stagePairs.size(), 2U);       // the pairs stop at the extension
    const auto& sections = read.words.extension;
    ASSERT_EQ(sections.size(), 3U);
    EXPECT_EQ(sections[0].name, "storage");
    EXPECT_EQ(sections[0].line, 18);
    ASSERT_EQ(sections[0].lines.size(), 5U);
    EXPECT_EQ(sections[0].lines[2].key, "row");
    EXPECT_EQ(sections[0].lines[2].words, (std::vector<std::string>{"24.5", "0.42"}));
    EXPECT_EQ(sections[0].lines[2].line, 21);
    const ExtensionSection* outlet = findSection(sections, "outlet");
    ASSERT_NE(outlet, nullptr);
    EXPECT_EQ(outlet->lines[2].words,
              (std::vector<std::string>{"circular-riser", "26", "36", "3.33", "0.6"}));
    EXPECT_EQ(formatExtension(sections), kExtension);

    ProjectValues values;
    values.dischargeMethod = 0;
    values.outletValues = {26.5, 3.33, 0, 12};
    values.extension = sections;
    const std::string text = formatProjectFile(values, cLocaleSettings());
    EXPECT_EQ(text.substr(text.size() - kExtension.size()), kExtension);
}

TEST(ProjectExtension, ComesBackWithTheUsersDecimalSeparator) {
    const ReadResult read =
        parseProjectFile(kOriginal + kExtension, FormatSettings{',', "d.M.yyyy"});
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.words.extension[0].lines[2].words, (std::vector<std::string>{"24,5", "0,42"}));
    EXPECT_EQ(read.words.extension[0].lines[0].words, (std::vector<std::string>{"elevation-area"}));
}

TEST(ProjectExtension, AFileWithoutOneIsWholeAsBefore) {
    const ReadResult read = parseProjectFile(kOriginal, cLocaleSettings());
    EXPECT_TRUE(read.ok()) << read.error;
    EXPECT_TRUE(read.words.extension.empty());
}

struct Refused {
    const char* name;
    std::string extension;
    const char* message;
    int line;
};

class ProjectExtensionRefusal : public testing::TestWithParam<Refused> {};

TEST_P(ProjectExtensionRefusal, IsAReadFailureThatNamesIt) {
    const ReadResult read = parseProjectFile(kOriginal + GetParam().extension, cLocaleSettings());
    EXPECT_FALSE(read.ok());
    // Nothing is delivered: opened and saved again, the file would lose what it held.
    EXPECT_EQ(read.reached, ReadPart::Nothing);
    EXPECT_THAT(read.error, HasSubstr(GetParam().message));
    EXPECT_EQ(read.errorLine, GetParam().line);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProjectExtensionRefusal,
    testing::Values(
        Refused{"UnknownSection", "[pump]\r\nrate 3\r\n",
                "The section [pump] on line 18 is not one this program knows", 18},
        Refused{"UnclosedSection", "[storage\r\n", "The section [storage on line 18", 18},
        Refused{"UnknownKey", "[storage]\r\ntype prism\r\ndepth 3\r\n",
                "Line 20 of [storage]: the key 'depth' is not one of the section [storage]", 20},
        Refused{"CommaNumber", "[storage]\r\nrow 24,5 0.42\r\n",
                "Line 19 of [storage]: '24,5' is not a number written with a point", 19},
        Refused{"TooFewWords", "[storage]\r\nrow 24.5\r\n", "row takes 2 numbers, not 1", 19},
        Refused{"UnknownChoice", "[storage]\r\ntype cone\r\n",
                "type takes prism, elevation-area, elevation-volume or basin, not 'cone'", 19},
        Refused{"UnknownDevice", "[outlet]\r\ndevice sluice-gate 24 3\r\n",
                "device takes rectangular-weir, vnotch-weir", 19},
        Refused{"DeviceWithTooManyNumbers", "[outlet]\r\ndevice broad-weir 27.5 240 3 1\r\n",
                "device broad-weir takes 3 numbers, not 4", 19},
        Refused{"KeyGivenTwice", "[criteria]\r\nfreeboard 1\r\nfreeboard 2\r\n",
                "Line 20 of [criteria]: freeboard is given a second time", 20},
        Refused{"SectionTwice", "[criteria]\r\nfreeboard 1\r\n[criteria]\r\n",
                "The section [criteria] comes a second time on line 20", 20},
        Refused{"NotFinite", "[outlet]\r\ntailwater 1e999\r\n", "'1e999' is not a number", 19},
        Refused{"HexNumber", "[outlet]\r\ntailwater 0x1p3\r\n", "'0x1p3' is not a number", 19}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
