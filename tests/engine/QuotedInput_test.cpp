#include "engine/QuotedInput.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using engine::clippedInput;
using engine::quotedInput;

struct QuoteCase {
    std::string text;
    std::string quoted;
};
void PrintTo(const QuoteCase& c, std::ostream* os) {
    *os << c.quoted.substr(0, 40);
}

class QuotedInputTest : public ::testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedInputTest, ShowsTheInputOnOneLineAndCutsItShort) {
    EXPECT_EQ(quotedInput(GetParam().text), GetParam().quoted);
}

const std::string k200(200, 'a');

std::string repeated(const std::string& part, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, QuotedInputTest,
    ::testing::Values(QuoteCase{"", "\"\""}, QuoteCase{"GamePlay", "\"GamePlay\""},
                      QuoteCase{"a\\b \"c\"", "\"a\\b \"c\"\""},
                      QuoteCase{"\x1b[31mred\r\n\tx", "\"\\x1b[31mred\\r\\n\\tx\""},
                      QuoteCase{std::string("\0\x7f", 2), "\"\\x00\\x7f\""},
                      QuoteCase{"caf\xc3\xa9", "\"caf\xc3\xa9\""}, // UTF-8 passes as it is
                      QuoteCase{k200, "\"" + k200 + "\""},
                      QuoteCase{k200 + "b", "\"" + k200 + "...\" (201 characters)"},
                      // Escapes count as the one input character they stand for.
                      QuoteCase{std::string(300, '\n'),
                                "\"" + repeated("\\n", 200) + "...\" (300 characters)"}));

TEST(QuotedInputTest, ACutNeverSplitsACharacter) {
    // 199 bytes, then a two-byte character across the limit.
    const std::string text = std::string(199, 'a') + "\xc3\xa9" + "tail";
    EXPECT_EQ(clippedInput(text), std::string(199, 'a') + "...");
    // Bytes that make no characters are still shown: the cut backs off three bytes at most.
    const std::string garbage(1000, '\x80');
    EXPECT_EQ(clippedInput(garbage), std::string(197, '\x80') + "...");
}

} // namespace
