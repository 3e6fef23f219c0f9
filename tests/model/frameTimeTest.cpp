// Times typed in seconds, to ticks and to preview steps.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "model/frameTime.h"

namespace lumivane {
namespace {

constexpr std::optional<int> kNotANumber;

struct TicksCase {
    const char* text;
    std::optional<int> ticks;
};

void PrintTo(const TicksCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class TicksTest : public ::testing::TestWithParam<TicksCase> {};

TEST_P(TicksTest, RoundsHalfToEvenAndClampsToAByte)
{
    EXPECT_EQ(TicksFromSeconds(GetParam().text), GetParam().ticks) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, TicksTest,
                         ::testing::Values(
                             // Exact halves of a tick go to the even neighbour.
                             TicksCase{"0.008192", 0}, TicksCase{"0.024576", 2}, TicksCase{"0.057344", 4},
                             // Either decimal mark, blanks around the number, a sign, an exponent.
                             TicksCase{"0,7", 43}, TicksCase{" 0.7 ", 43}, TicksCase{"+1", 61},
                             TicksCase{"7e-1", 43}, TicksCase{".5", 31},
                             // The byte's limits, reached without an integer overflow on the way.
                             TicksCase{"4.1779", 255}, TicksCase{"4.177", 255}, TicksCase{"4.1", 250},
                             TicksCase{"1e300", 255}, TicksCase{"inf", 255}, TicksCase{"-0.001", 0},
                             TicksCase{"-1", 0}, TicksCase{"-1e300", 0}, TicksCase{"-inf", 0},
                             // Not numbers; nor is one past the range of a double.
                             TicksCase{"", kNotANumber}, TicksCase{" ", kNotANumber},
                             TicksCase{"x", kNotANumber}, TicksCase{"nan", kNotANumber},
                             TicksCase{"-nan", kNotANumber}, TicksCase{"1.2.3", kNotANumber},
                             TicksCase{"0,7s", kNotANumber}, TicksCase{"0x1", kNotANumber},
                             TicksCase{"1,000.5", kNotANumber}, TicksCase{"1e400", kNotANumber},
                             TicksCase{"++1", kNotANumber}));

struct StepCase {
    const char* text;
    int milliseconds;
};

void PrintTo(const StepCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class StepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(StepTest, TakesTheSecondsAsShown)
{
    EXPECT_EQ(StepInterval(GetParam().text), GetParam().milliseconds) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Texts, StepTest,
                         ::testing::Values(StepCase{"0.70", 700}, StepCase{"0,51", 510},
                                           StepCase{"4.18", 4180}, StepCase{"0.00", 0}, StepCase{"0.0005", 0},
                                           StepCase{"0.0015", 2}, StepCase{"0.0025", 2}, StepCase{"-1", 0},
                                           StepCase{"1e300", 2147483647}, StepCase{"", 500},
                                           StepCase{"x", 500}, StepCase{"nan", 500}));

}  // namespace
}  // namespace lumivane
