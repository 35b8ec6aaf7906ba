// BigNumExtension: amounts beyond 64 bits for idle-style games, held as GMP integers times 100
// (1234.56 is 123456), shown with unit symbols ("1.23K"), and offline income with timed
// multipliers.
//
//   gf::BigNumExtension::SetBigNumSymbol({{3, "K"}, {6, "M"}, {9, "B"}});
//   gf::BigNumExtension::BigToString(123456);                  // "1.23K"
//   gf::BigNum x = gf::BigNumExtension::MulityWithFloat(10000, 1.5);   // 15000
//   double d = gf::BigNumExtension::MultiplyFloat(0.1, 3);     // the double nearest 0.3
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gmpxx.h>

namespace gf {

using BigNum = mpz_class;

struct OfflineAdd {
    std::int32_t starTime = 0;
    std::int32_t endTime = 0;
    std::int32_t multiple = 0;  // ten-thousandths: 10000 adds 100 % of the base income
};

class BigNumExtension {
public:
    // Power of ten → symbol, in display order; the first power is the step (at least 2).
    static void SetBigNumSymbol(const std::vector<std::pair<int, std::string>>& table);

    static BigNum GetPowByString(std::string_view text, bool scale);
    static BigNum GetPowByString(std::string_view text, bool cutAtPoint, bool scale);
    static int GetDigit(const BigNum& amount);
    static BigNum MulityWithFloat(const BigNum& amount, float factor);
    static BigNum MulityWithFloat(const BigNum& amount, double factor);
    static BigNum MulityWithTest(const BigNum& amount, double factor);
    static float Division(const BigNum& a, const BigNum& b);
    static BigNum Division(const BigNum& amount, float divisor);
    static BigNum Pow(const BigNum& amount, float exponent);
    static std::string BigToString(const BigNum& amount);
    static BigNum OfflineGain(std::int32_t startTime, std::int32_t endTime,
                              const BigNum& baseIncome, const std::vector<OfflineAdd>& records);
    static double MultiplyFloat(double a, double b);
    static double ReductDouble(double a, double b);

    // Forgets the symbol table (a fresh start of the program).
    static void ClearSymbols();

private:
    static inline std::vector<std::pair<int, std::string>> symbolTable_;
    static inline std::vector<std::string> symbols_;
    static inline int symbolStep_ = 0;
};

}  // namespace gf
