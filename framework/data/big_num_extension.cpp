/*
 * Integer arithmetic on amounts of unlimited size, with helpers for text, floating-point factors
 * and offline income. Several methods treat an amount as hundredths, so 12345 stands for 123.45,
 * and divide by 100 to get whole units. Floating-point factors are first turned into decimal
 * digits, which keeps the large operand exact; integer divisions drop the remainder. The symbol
 * table is the state shared between calls: SetBigNumSymbol() must have filled it before
 * BigToString() can give any text.
 */
#include "framework/data/big_num_extension.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "engine/core/log.h"
#include "framework/data/clog.h"

namespace gf {

namespace {

// An optional sign and decimal digits, nothing else.
bool ReadInteger(std::string_view text, BigNum& out) {
    std::string_view digits = text;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
        digits.remove_prefix(1);
    if (digits.empty()) return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    // GMP's parser does not accept a leading plus, so it is dropped; a minus stays.
    std::string s(text.front() == '+' ? text.substr(1) : text);
    return out.set_str(s, 10) == 0;
}

BigNum TenTo(unsigned long n) {
    BigNum r;
    mpz_ui_pow_ui(r.get_mpz_t(), 10, n);
    return r;
}

// The ordinary text form of a number: the shortest digits that read back as the same value,
// fixed-point unless the decimal exponent is 15 or more or below -5; those are written with
// two decimals in fixed-point form instead.
template <class F>
std::string FactorText(F value) {
    // Room enough for the largest double in fixed form, which has 309 digits before the point.
    char buf[512];
    auto sci = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string s(buf, sci.ptr);
    auto e = s.find('e');
    const int exponent = std::atoi(s.c_str() + e + 1);
    if (exponent >= 15 || exponent < -5) {
        // A factor as small as 0.000001 becomes "0.00" here, so multiplying by it gives 0.
        auto fixed = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
        return std::string(buf, fixed.ptr);
    }
    std::string mantissa = s.substr(0, e);
    const bool negative = mantissa.front() == '-';
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    std::string out;
    if (exponent >= 0) {
        // 1500 has digits "15" and exponent 3, so two zeros are appended. 12.5 has "125" and
        // exponent 1, so the point goes after two digits. 0.05 has "5" and exponent -2, so one
        // zero follows the point.
        if (int(digits.size()) <= exponent + 1) {
            out = digits + std::string(exponent + 1 - digits.size(), '0');
        } else {
            out = digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
        }
    } else {
        out = "0." + std::string(-exponent - 1, '0') + digits;
    }
    return negative ? "-" + out : out;
}

// Works on the factor's shortest text, so 0.1f counts as exactly 0.1. For 1000 times 1.25 the
// digits are 125 with two after the point: 1000 * 125 / 100 = 1250. Dividing last means the result
// is truncated just once.
template <class F>
BigNum MultiplyByFactor(const BigNum& amount, F factor) {
    if (std::isinf(factor)) factor = std::numeric_limits<F>::max();
    if (std::isnan(factor)) return 0;
    const std::string text = FactorText(factor);
    std::string digits;
    int after = 0;
    bool seenPoint = false;
    for (char c : text) {
        if (c == '.') {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            digits += c;
            if (seenPoint) ++after;
        }
    }
    BigNum d(digits, 10);
    if (factor < 0) d = -d;
    return amount * d / TenTo(after);
}

// A double as digits × 10^exponent, rounded to 15 significant digits.
struct Decimal {
    BigNum digits;
    long exponent = 0;
};

Decimal ToDecimal(double v) {
    if (!std::isfinite(v) || v == 0) return {0, 0};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", v);
    std::string s(buf);
    auto e = s.find('e');
    std::string digits;
    for (std::size_t i = 0; i < e; ++i)
        if ((s[i] >= '0' && s[i] <= '9') || s[i] == '-') digits += s[i];
    // Fourteen digits follow the point in the text, and taking the point out scales by 10^14; the
    // exponent makes up for it. 1.5 becomes 150000000000000 with exponent -14.
    return {BigNum(digits, 10), std::atol(s.c_str() + e + 1) - 14};
}

double ToDouble(const Decimal& d) {
    std::string text = d.digits.get_str() + "e" + std::to_string(d.exponent);
    return std::strtod(text.c_str(), nullptr);
}

}  // namespace

// A rejected table leaves the earlier one in force. The first power is also the step between
// symbols: a table starting at 3 moves on one symbol per three digits.
void BigNumExtension::SetBigNumSymbol(const std::vector<std::pair<int, std::string>>& table) {
    if (table.empty() || table.front().first < 2) {
        CLog::Error("大数据表格式错误：第一个幂次必须至少为2");
        return;
    }
    symbolTable_ = table;
    symbols_.clear();
    for (const auto& [power, symbol] : table) symbols_.push_back(symbol);
    symbolStep_ = table.front().first;
}

void BigNumExtension::ClearSymbols() {
    symbolTable_.clear();
    symbols_.clear();
    symbolStep_ = 0;
}

BigNum BigNumExtension::GetPowByString(std::string_view text, bool scale) {
    BigNum v;
    // Unreadable text gives 0, the same as a real zero. With scale, "12" becomes 1200 hundredths.
    if (!ReadInteger(text, v)) return 0;
    return scale ? BigNum(v * 100) : v;
}

BigNum BigNumExtension::GetPowByString(std::string_view text, bool cutAtPoint, bool scale) {
    if (!cutAtPoint) return GetPowByString(text, scale);
    if (text.empty()) return 0;
    auto point = text.find('.');
    // "12.75" is read as 12. Without a point, substr takes the whole text.
    return GetPowByString(text.substr(0, point), scale);
}

// The power of ten of the whole part: 12345 has whole part 123 and gives 2. Amounts below one unit
// give 0.
int BigNumExtension::GetDigit(const BigNum& amount) {
    BigNum whole = amount / 100;
    std::string s = BigNum(abs(whole)).get_str();
    return int(s.size()) - 1;
}

BigNum BigNumExtension::MulityWithFloat(const BigNum& amount, float factor) {
    return MultiplyByFactor(amount, factor);
}

BigNum BigNumExtension::MulityWithFloat(const BigNum& amount, double factor) {
    return MultiplyByFactor(amount, factor);
}

// The factor keeps seven decimals, and a result of 0 is raised to 1: 5 times 0.1 truncates to 0
// and returns 1. A zero amount or factor also returns 1.
BigNum BigNumExtension::MulityWithTest(const BigNum& amount, double factor) {
    BigNum f(std::trunc(factor * 1e7));
    BigNum r = amount * f / BigNum(10000000);
    return r == 0 ? BigNum(1) : r;
}

float BigNumExtension::Division(const BigNum& a, const BigNum& b) {
    if (a == 0 || b == 0) return 0;
    // Works through the inverse ratio in hundredths, so the result is approximate: for 3 / 1, q is
    // 100 / 3 = 33 and the answer 100 / 33, about 3.03.
    BigNum q = b * 100 / a;
    // A quotient below 1 would read as 0 and give infinity: the plain ratio instead.
    if (q == 0) return static_cast<float>(a.get_d() / b.get_d());
    std::string s = q.get_str().substr(0, 7);
    float f = std::strtof(s.c_str(), nullptr);
    return 100.f / f;
}

BigNum BigNumExtension::Division(const BigNum& amount, float divisor) {
    // The divisor keeps two decimals: 300 by 1.5 is 300 * 100 / 150 = 200.
    BigNum d(std::trunc(double(divisor) * 100.0));
    if (d == 0) return 0;  // no division by zero for a divisor below 0.01
    return amount * 100 / d;
}

// Splits the whole part into a three-digit mantissa and a power of ten, so the large part of the
// result is an integer and cannot overflow a float. For 10000 (100.00) and exponent 0.75, p is 2 *
// 0.75 = 1.5: base is 10, the rest 10^0.5 is about 3.162, and 31 whole units return as 3100.
BigNum BigNumExtension::Pow(const BigNum& amount, float exponent) {
    BigNum whole = amount / 100;
    if (whole <= 0) return 0;
    std::string s = whole.get_str();
    std::string mantissa{s[0], '.', s.size() > 1 ? s[1] : '0', s.size() > 2 ? s[2] : '0'};
    float m = std::pow(std::strtof(mantissa.c_str(), nullptr), exponent);
    const float p = float(s.size() - 1) * exponent;
    const float i = std::trunc(p);
    const float r = p - i;
    BigNum base = i < 0 ? BigNum(0) : TenTo(static_cast<unsigned long>(i));
    return MulityWithFloat(base, m * std::pow(10.f, r)) * 100;
}

std::string BigNumExtension::BigToString(const BigNum& amount) {
    if (symbols_.empty()) {
        CLog::Warning("大数据表未配置");
        return {};
    }
    if (amount == 0) return "0";
    const std::string s = amount.get_str();
    const std::size_t n = std::size_t(symbolStep_);
    std::string text, symbol;
    // True when the whole part has more digits than one step. With step 3, 123456789 has whole
    // part 1234567: g is 2, the second symbol is used, and "1.234567" is cut to "1.23".
    if (s.size() > n + 2) {
        std::string t = BigNum(amount / 100).get_str();
        const std::size_t L = t.size();
        std::size_t g = L / n;
        // An exact multiple would put the point in front of the first digit. Six digits at step 3
        // use one group instead: "123.456" is cut to "123.", and the bare point is removed at the
        // end.
        if (L % n == 0) --g;
        symbol = g - 1 < symbols_.size() ? symbols_[g - 1] : symbols_.back();
        t.insert(L - g * n, ".");
        text = t.substr(0, 4);
    } else {
        // Pads so that two digits follow the point: 5 becomes "05", then ".05", and finally
        // "0.05".
        std::string p = s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
        p.insert(p.size() - 2, ".");
        if (s.size() > 3)
            text = p.substr(0, 4);
        else
            text = p.size() < 4 ? std::string(4 - p.size(), '0') + p : p;
    }
    // Drops a fraction made up of zeros, so 1200 shows as "12", while 150 keeps "1.50".
    if (s.size() <= 5) {
        auto point = text.find('.');
        if (point != std::string::npos &&
            text.find_first_not_of('0', point + 1) == std::string::npos)
            text.resize(point);
    }
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + symbol;
}

BigNum BigNumExtension::OfflineGain(std::int32_t startTime, std::int32_t endTime,
                                    const BigNum& baseIncome,
                                    const std::vector<OfflineAdd>& records) {
    // Widened to 64 bits before subtracting, as the difference of two 32-bit times may not fit in
    // 32.
    BigNum base = BigNum(std::int64_t(endTime) - std::int64_t(startTime)) * baseIncome;
    BigNum extra = 0;
    for (const auto& r : records) {
        // Records that merely touch the window add nothing. This test comes first, so a reversed
        // record outside the window is skipped without a warning.
        if (startTime >= r.endTime || r.starTime >= endTime) continue;
        if (r.starTime >= r.endTime) {
            eng::log::warning("离线增量收益结束时间不能小于开始时间");
            continue;
        }
        const std::int64_t overlap = std::int64_t(std::min(endTime, r.endTime)) -
                                     std::int64_t(std::max(startTime, r.starTime));
        extra += BigNum(overlap) * baseIncome * r.multiple;
    }
    // multiple counts ten-thousandths. For a window of 0 to 100, income 10 and a record of 50 to
    // 150 with multiple 5000, the extra is 50 * 10 * 5000 / 10000 = 250 on top of 1000. Dividing
    // the sum once loses less than dividing per record.
    return base + extra / 10000;
}

// Multiplies in decimal, so 0.1 times 3 gives 0.3 where binary doubles give 0.30000000000000004.
// Zero, infinity and NaN count as 0.
double BigNumExtension::MultiplyFloat(double a, double b) {
    Decimal x = ToDecimal(a), y = ToDecimal(b);
    return ToDouble({x.digits * y.digits, x.exponent + y.exponent});
}

double BigNumExtension::ReductDouble(double a, double b) {
    Decimal x = ToDecimal(a), y = ToDecimal(b);
    // Both numbers are brought to the smaller exponent by multiplying, which loses no digits. For
    // 10 - 0.5 the exponents are -13 and -15, so the digits of 10 are multiplied by 100.
    const long e = std::min(x.exponent, y.exponent);
    BigNum d = x.digits * TenTo(x.exponent - e) - y.digits * TenTo(y.exponent - e);
    return ToDouble({d, e});
}

}  // namespace gf
