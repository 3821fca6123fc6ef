// Text as 16-bit units: output encoding and conversions.
#include <gtest/gtest.h>

#include "host/bbstring.h"
#include "host/error.h"

namespace {

TEST(Text, PrintWritesUtf8OneUnitAtATime) {
    testing::internal::CaptureStdout();
    bbPrint(String(u"A\u00e9\u20ac") + char16_t(0xD83D) + char16_t(0xDE00));
    // An empty debug string still ends its line, so the expected output closes with two newlines,
    // one from each call.
    bbDebugLog(u"");
    std::string out = testing::internal::GetCapturedStdout();
    // Surrogates are not combined: each becomes a three-byte sequence.
    EXPECT_EQ(out, "A\xC3\xA9\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80\n\n");
}

TEST(Text, PathsCombineSurrogatePairs) {
    // Here the pair becomes one code point: 0xD83D and 0xDE00 give U+1F600, written as four bytes.
    EXPECT_EQ(bbPathUtf8(String(u"a") + char16_t(0xD83D) + char16_t(0xDE00)), "a\xF0\x9F\x98\x80");
}

TEST(Text, NumbersAndLowBytes) {
    EXPECT_EQ(bbStringFromInt(-42), u"-42");
    EXPECT_EQ(bbStringFromInt(0), u"0");
    EXPECT_EQ(bbStringFromInt(1000), u"1000");
    EXPECT_EQ(bbStringFromInt(2147483647), u"2147483647");
    EXPECT_EQ(bbStringFromInt(-2147483647 - 1), u"-2147483648");
    EXPECT_EQ(bbStringFromFloat(1.0f), u"1.0");
    // The float is widened to double and printed with 17 significant digits, which exposes its
    // rounding.
    EXPECT_EQ(bbStringFromFloat(2.8f), u"2.7999999523162842");
    EXPECT_EQ(bbStringFromFloat(0.5f), u"0.5");
    EXPECT_EQ(bbStringFromFloat(1e30f), u"1.0000000150474662e+30");
    // Only the low byte of a unit is kept: 0x1E9 becomes 0xE9.
    EXPECT_EQ(bbLowBytes(String(u"a") + char16_t(0x1E9)), std::string("a\xE9"));
}

}  // namespace
