/*
 * Checks how text is counted, cut, composed and displayed in terms of the characters a reader sees
 * rather than code points or bytes. The counting cases are a table run through one parameterised
 * test, which checks the count and then cuts the same text at every length. Counting and composing
 * are skipped when the transliterator is unavailable, while the test of displayed names runs in
 * both builds and picks its expected string accordingly.
 */
#include <gtest/gtest.h>

#include "text/transliterate.h"
#include "text/unicodeText.h"

namespace lumivane {
namespace {

struct CountCase {
    const char* name;
    std::string text;
    int characters;  // what a user sees
};

class CountCharactersTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountCharactersTest, CountsWhatTheUserSees)
{
    if (!TTransliterator::Available())
        GTEST_SKIP() << "built without ICU";
    const CountCase& c = GetParam();
    EXPECT_EQ(CountCharacters(c.text), c.characters);
    // Cutting after each count keeps whole characters.
    for (int n = 0; n <= c.characters; ++n)
        EXPECT_EQ(CountCharacters(FirstCharacters(c.text, n)), n) << n;
    // A limit one past the end must give back the whole text unchanged.
    EXPECT_EQ(FirstCharacters(c.text, c.characters + 1), c.text);
}

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// In "family", two U+200D joiners bind three people into one character, so with the space, "o" and
// "k" the count is 4. The two code points of "flag" count as 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, CountCharactersTest,
    ::testing::Values(CountCase{"empty", "", 0}, CountCase{"ascii", "Open 9-17", 9},
                      CountCase{"latin", "Łódź", 4},
                      // Outside the 16-bit plane: two UTF-16 units each.
                      CountCase{"emoji", Repeated("\U0001F600", 500) + "0123456789", 510},
                      CountCase{"decomposed", "Cafe\u0301", 4},
                      CountCase{"family", "\U0001F468\u200D\U0001F469\u200D\U0001F467 ok", 4},
                      CountCase{"flag", "\U0001F1F8\U0001F1F0", 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UnicodeText, ComposesDecomposedLetters)
{
    if (!TTransliterator::Available())
        GTEST_SKIP() << "built without ICU";
    // The S and the last e each merge with the mark after them; the U+00E9 in between is already
    // composed and must come through unchanged.
    EXPECT_EQ(ComposeText(U"S\u030Ck\u00E9 e\u0301"), U"\u0160k\u00E9 \u00E9");
}

TEST(UnicodeText, ShownCharacterNamesWhatHasNoGlyphOfItsOwn)
{
    const struct {
        char32_t ch;
        const char* icu;    // with ICU
        const char* plain;  // without
    } cases[] = {
        {U'A', "A", "A"},
        {U'\u2603', "\u2603", "\u2603"},
        {U'\x1b', "U+001B control character", "U+001B control character"},
        {U'\x9d', "U+009D control character", "U+009D control character"},
        // Without Unicode's names what draws nothing is still never written as it is.
        {U'\u200D', "U+200D ZERO WIDTH JOINER", "U+200D invisible character"},
        {U'\uFEFF', "U+FEFF ZERO WIDTH NO-BREAK SPACE", "U+FEFF invisible character"},
        {U'\uE000', "U+E000 private use character", "\uE000"},
        {U'\u0378', "U+0378 unassigned character", "\u0378"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownCharacter(c.ch), TTransliterator::Available() ? c.icu : c.plain) << c.icu;
}

}  // namespace
}  // namespace lumivane
