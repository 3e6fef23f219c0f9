// Frame times as the time column shows them, read back in every locale,
// including those that write numbers with digits of their own.
#include <gtest/gtest.h>

#include <QLocale>

#include "editor/widgets/timeText.h"

namespace lumivane::testing {
namespace {

// Checks that frame times, counted in ticks of 0.016384 s, turn into seconds with two decimals and
// back under several default locales. The conversions are passed no locale, so the fixture sets
// the application's default before each parameterised test and puts the old one back afterwards.
// The Arabic test at the end does the same by hand.
struct LocaleCase {
    const char* name;
    QLocale::Language language;
    QLocale::Territory territory;
};

void PrintTo(const LocaleCase& c, std::ostream* os)
{
    *os << c.name;
}

class TimeTextTest : public ::testing::TestWithParam<LocaleCase> {
protected:
    void SetUp() override
    {
        saved_ = QLocale();
        QLocale::setDefault(QLocale(GetParam().language, GetParam().territory));
    }
    void TearDown() override { QLocale::setDefault(saved_); }

private:
    QLocale saved_;
};

TEST_P(TimeTextTest, EveryTimeShownReadsBackAsItself)
{
    // Two decimals are enough to tell neighbouring ticks apart, as rounding shifts a time by at
    // most 0.005 s, less than half a tick. 31 ticks are 0.507904 s, shown as 0.51, and 0.51 /
    // 0.016384 = 31.13 goes back to 31.
    for (int ticks = 0; ticks <= 255; ++ticks) {
        const QString shown = TimeText(ticks);
        EXPECT_EQ(TimeTextTicks(shown), ticks) << shown.toStdString();
        // The preview lasts exactly what the column says, to the millisecond.
        const double seconds = QLocale::c().toDouble(QLocale::c().toString(ticks * 0.016384, 'f', 2));
        // The step follows the rounded text, so 31 ticks give 510 ms, not 508.
        EXPECT_EQ(TimeTextStep(shown), qRound(seconds * 1000)) << shown.toStdString();
    }
}

TEST_P(TimeTextTest, AsciiDigitsWithAPointOrACommaAreTakenEverywhere)
{
    // 0.5 / 0.016384 is 30.52, and the nearest tick is 31.
    EXPECT_EQ(TimeTextTicks(QStringLiteral("0.5")), 31);
    EXPECT_EQ(TimeTextTicks(QStringLiteral("0,5")), 31);
    EXPECT_EQ(TimeTextTicks(QStringLiteral(" 1 ")), 61);
    EXPECT_EQ(TimeTextTicks(QStringLiteral("")), std::nullopt);
    EXPECT_EQ(TimeTextTicks(QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(TimeTextTicks(QStringLiteral("1\u00B2")), std::nullopt) << "a superscript is no digit";
    // Unreadable text still gives a step, 500 ms, where TimeTextTicks returns no value.
    EXPECT_EQ(TimeTextStep(QStringLiteral("?")), 500);
}

INSTANTIATE_TEST_SUITE_P(Locales, TimeTextTest,
                         ::testing::Values(LocaleCase{"C", QLocale::C, QLocale::AnyTerritory},
                                           LocaleCase{"German", QLocale::German, QLocale::Germany},
                                           LocaleCase{"ArabicEgypt", QLocale::Arabic, QLocale::Egypt},
                                           LocaleCase{"PersianIran", QLocale::Persian, QLocale::Iran},
                                           LocaleCase{"BengaliBangladesh", QLocale::Bengali,
                                                      QLocale::Bangladesh},
                                           LocaleCase{"MarathiIndia", QLocale::Marathi, QLocale::India}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeTextArabicTest, DigitsOfTheirOwnAreShownAndTyped)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    const QString shown = TimeText(122);
    EXPECT_NE(shown, QStringLiteral("2.00")) << "the locale writes its own digits";
    EXPECT_EQ(TimeTextTicks(QString::fromUtf8("\u0662\u066B\u0660")), 122);  // "٢٫٠"
    // The leading U+200F is an invisible right-to-left mark, which must not stop the digits from
    // being read.
    EXPECT_EQ(TimeTextTicks(QString::fromUtf8("\u200F\u0660\u066B\u0665")), 31);
    // The default locale is shared by the whole process. The checks above are EXPECT, which carry
    // on after a failure, so this line is still reached; a failed ASSERT would return before it.
    QLocale::setDefault(saved);
}

}  // namespace
}  // namespace lumivane::testing
