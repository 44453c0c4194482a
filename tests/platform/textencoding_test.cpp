#include "platform/conversions.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string utf8;
};

class Utf8Text : public ::testing::TestWithParam<EncodingCase> {};

// UTF-8 stays as it is; anything else was written under an 8-bit code page and is read as
// Windows-1252, byte for character, so no byte of the user's text is lost.
TEST_P(Utf8Text, KeepsUtf8AndReadsOtherBytesAsWindows1252) {
    EXPECT_EQ(utf8Text(GetParam().bytes), GetParam().utf8);
    EXPECT_TRUE(isUtf8(utf8Text(GetParam().bytes)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Text,
    ::testing::Values(EncodingCase{"Ascii", "Pond P-101", "Pond P-101"},
                      EncodingCase{"Empty", "", ""},
                      EncodingCase{"Utf8Accents",
                                   "\xC3\x89tang Stra\xC3\x9F"
                                   "e",
                                   "\xC3\x89tang Stra\xC3\x9F"
                                   "e"},
                      EncodingCase{"Utf8FourBytes", "\xF0\x9F\x8C\xA7", "\xF0\x9F\x8C\xA7"},
                      EncodingCase{"Latin1Accents",
                                   "\xC9tang Stra\xDF"
                                   "e",
                                   "\xC3\x89tang Stra\xC3\x9F"
                                   "e"},
                      EncodingCase{"Windows1252Quotes",
                                   "\x93"
                                   "Pond\x94 \x80"
                                   "5",
                                   "\xE2\x80\x9CPond\xE2\x80\x9D \xE2\x82\xAC"
                                   "5"},
                      EncodingCase{"UnassignedByteKeepsItsValue",
                                   "a\x81"
                                   "b",
                                   "a\xC2\x81"
                                   "b"},
                      EncodingCase{"NonBreakingSpace",
                                   "1\xA0"
                                   "000",
                                   "1\xC2\xA0"
                                   "000"},
                      EncodingCase{"TruncatedSequence", "Pond \xC3", "Pond \xC3\x83"},
                      EncodingCase{"OverlongSlash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
                      EncodingCase{"Surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
                      EncodingCase{"BeyondU10FFFF", "\xF4\x90\x80\x80",
                                   "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace velmora
