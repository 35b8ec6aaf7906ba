// Big amounts: the display table, parsing, the float products, division (with its two mends),
// powers, offline income and the decimal float helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/data/big_num_extension.h"
#include "log_capture.h"

namespace gf {
namespace {

using B = BigNumExtension;

// The symbol table is static state of BigNumExtension, so the constructor installs a known one and
// the destructor clears it. A test may therefore clear or replace the table without changing what
// the next test sees.
class BigNums : public ::testing::Test {
protected:
    BigNums() { B::SetBigNumSymbol({{3, "K"}, {6, "M"}, {9, "B"}}); }
    ~BigNums() override { B::ClearSymbols(); }
    LogCapture log;
};

TEST_F(BigNums, DisplayTexts) {
    // Amounts are held in hundredths and shown with up to three leading digits, cut and not
    // rounded: 123456 is 1234.56 units, so 1.23K, and 12345 is 123.45 units, so 123.
    const std::pair<const char*, const char*> rows[] = {
        {"0", "0"},
        {"5", "0.05"},
        {"100", "1"},
        {"150", "1.50"},
        {"12345", "123"},
        {"100000", "1.00K"},
        {"123456", "1.23K"},
        {"12345678", "123K"},
        {"123456789", "1.23M"},
        {"1234567890123", "12.3B"},
        {"99", "0.99"},
        {"123456789012345678", "1.23B"},  // past the last symbol: the last one
    };
    for (auto [amount, text] : rows) EXPECT_EQ(B::BigToString(BigNum(amount)), text) << amount;
}

TEST_F(BigNums, DisplayWithoutATableWarnsAndGivesNothing) {
    B::ClearSymbols();
    EXPECT_EQ(B::BigToString(123456), "");
    EXPECT_TRUE(log.has("大数据表未配置"));
    // The table is already empty here, so the empty text below shows that the refused entry was
    // not installed.
    B::SetBigNumSymbol({{1, "X"}});
    EXPECT_EQ(B::BigToString(123456), "") << "a step below 2 is refused";
}

TEST_F(BigNums, ParsingAndDigits) {
    // The fraction is dropped before the scaling to hundredths, so 12.5 gives 1200 and not 1250. A
    // refused text gives 0, which the result alone cannot tell from a real zero.
    EXPECT_EQ(B::GetPowByString("12.5", true, true), 1200);
    EXPECT_EQ(B::GetPowByString("12.5", false, true), 0);
    EXPECT_EQ(B::GetPowByString("", true, true), 0);
    EXPECT_EQ(B::GetPowByString("-42", false), -42);
    EXPECT_EQ(B::GetPowByString("12a", true), 0);
    EXPECT_EQ(B::GetPowByString("123456789012345678901234567890", false),
              BigNum("123456789012345678901234567890"));
    // Counted on whole units: 123456 is 1234.56 units, in the thousands, hence 3; 50 is less than
    // one unit and gives 0, not a negative power.
    EXPECT_EQ(B::GetDigit(123456), 3);
    EXPECT_EQ(B::GetDigit(50), 0);
}

TEST_F(BigNums, ProductsWithFloats) {
    EXPECT_EQ(B::MulityWithFloat(10000, 1.5), 15000);
    EXPECT_EQ(B::MulityWithFloat(10000, 0.0), 0);
    EXPECT_EQ(B::MulityWithFloat(10000, 1.5f), 15000);
    EXPECT_EQ(B::MulityWithFloat(10000, -0.25), -2500);
    EXPECT_EQ(B::MulityWithFloat(100, 0.1), 10) << "exact in decimal, not 9";
    // 1e20 does not fit in 64 bits, so the product must not pass through a built-in integer.
    EXPECT_EQ(B::MulityWithFloat(1, 1e20), BigNum("100000000000000000000"));
    EXPECT_GT(B::MulityWithFloat(1, std::numeric_limits<double>::infinity()), 0);
    EXPECT_GT(B::MulityWithFloat(1, -std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(B::MulityWithTest(1, 0.5), 1) << "a product that rounds to 0 gives 1";
    EXPECT_EQ(B::MulityWithTest(1000, 0.5), 500);
}

// The ratio a / b comes from q = 100 * b / a in whole numbers, then 100 / q. For 50 and 100, q is
// 200 and the result 0.5; for 300 and 100, q is 33 and the result about 3.03, not 3.
TEST_F(BigNums, Division) {
    EXPECT_EQ(B::Division(BigNum(0), BigNum(5)), 0.f);
    EXPECT_EQ(B::Division(BigNum(5), BigNum(0)), 0.f);
    EXPECT_FLOAT_EQ(B::Division(BigNum(50), BigNum(100)), 0.5f);
    EXPECT_FLOAT_EQ(B::Division(BigNum(300), BigNum(100)), 100.f / 33) << "q = 33, cut to whole";
    // a > 100 b: q is 0, the plain ratio instead of infinity.
    EXPECT_FLOAT_EQ(B::Division(BigNum(1000), BigNum(1)), 1000.f);
    EXPECT_TRUE(std::isfinite(B::Division(BigNum(1000000), BigNum(3))));
    // The float divisor counts in hundredths: 2.5 is 250, and 1000 * 100 / 250 is 400.
    EXPECT_EQ(B::Division(BigNum(1000), 2.5f), 400);
    // A divisor below 0.01 would divide by zero.
    EXPECT_EQ(B::Division(BigNum(1000), 0.005f), 0);
}

TEST_F(BigNums, Powers) {
    EXPECT_EQ(B::Pow(BigNum(100000), 2.f), BigNum(1000000) * 100);  // 1000^2
    EXPECT_EQ(B::Pow(BigNum(200), 1.f), BigNum(200));
    EXPECT_EQ(B::Pow(BigNum(0), 2.f), 0);
}

// Boost rates are in ten-thousandths, and a boost counts just where it overlaps the offline span:
// {5, 20, 10000} covers 5 of the 10 steps and adds 5 * 100. In the last case two boosts of 5000 on
// a base of 1 add up to one whole; divided one by one, each would be cut to 0.
TEST_F(BigNums, OfflineIncome) {
    const BigNum base = 100;
    EXPECT_EQ(B::OfflineGain(0, 10, base, {}), 1000);
    // Half the interval at +100 %: 500 more.
    EXPECT_EQ(B::OfflineGain(0, 10, base, {{5, 20, 10000}}), 1500);
    EXPECT_EQ(B::OfflineGain(0, 10, base, {{10, 20, 10000}}), 1000) << "no overlap";
    log.clear();
    EXPECT_EQ(B::OfflineGain(0, 10, base, {{3, 3, 10000}}), 1000);
    EXPECT_TRUE(log.has("离线增量收益结束时间不能小于开始时间"));
    // The division by 10000 comes once, at the end.
    EXPECT_EQ(B::OfflineGain(0, 1, 1, {{0, 1, 5000}, {0, 1, 5000}}), 2);
}

// The comparisons are exact on purpose, since a tolerant one would also accept the plain binary
// results. 1e20 less 1 stays 1e20 because a double has no closer value.
TEST_F(BigNums, DecimalFloatHelpers) {
    EXPECT_EQ(B::MultiplyFloat(0.1, 3), 0.3);
    EXPECT_NE(0.1 * 3, 0.3);
    EXPECT_EQ(B::ReductDouble(0.3, 0.1), 0.2);
    EXPECT_EQ(B::ReductDouble(1.0, 1.0), 0.0);
    EXPECT_EQ(B::MultiplyFloat(1.1, 1.1), 1.21);
    EXPECT_EQ(B::ReductDouble(1e20, 1), 1e20);
    EXPECT_EQ(B::MultiplyFloat(-2.5, 4), -10.0);
}

}  // namespace
}  // namespace gf
