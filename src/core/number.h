#pragma once

#include <fmt/format.h>

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/enum.h"

namespace tw {

class LayoutValue;

/// The names of the powers of a thousand. `BD` and `BE` are the same power.
TW_ENUM(NumberUnits, N, K, M, B, T, AA, AB, AC, AD, AE, AF, AG, AH, AI, AJ, AK, AL, AM, AN, AO, AP, AQ, AR, AS, AT, AU,
        AV, AW, AX, AY, AZ, BA, BB, BC, BD, BE = 34, BF, BG, BH, BI, BJ, BK, BL, BM, BN, BO, BP, BQ, BR, BS, BT, BU, BV,
        BW, BX, BY, BZ);

/// A big whole number that is never negative: gold, experience, prices and stats. It is a plain value, kept in groups
/// of three digits.
///
/// Sums and differences are exact; a difference stops at zero and everything stops just below 1000^56. A product goes
/// through a 32-bit factor and keeps 15 digits, and a quotient is a product with the reciprocal, so 1250 / 100 is 12.
/// The game's balance rests on that. An int operand counts by its absolute value.
class Number {
public:
    static constexpr int kMaxGroups = static_cast<int>(NumberUnits::BZ) + 1;
    static const Number Zero;

    constexpr Number() = default;
    template <std::integral Int>
    requires(!std::same_as<Int, bool>) Number(Int value) {
        const auto bits = static_cast<std::uint64_t>(value);
        setWhole(value > 0 ? bits : 0 - bits);
    }
    /// From digits ("1500") or a value and a unit ("1.5 K"). Minus signs are ignored; any other text is zero.
    explicit Number(std::string_view text);

    friend Number operator+(const Number& a, const Number& b) { return a.plus(b); }
    friend Number operator-(const Number& a, const Number& b) { return a.minus(b); }
    /// Keeps 15 significant digits, then the whole number, each rounded half up. A factor of 0 or less gives zero.
    Number operator*(float factor) const;
    /// A divisor of 0 gives zero.
    Number operator/(float divisor) const { return divisor == 0 ? Zero : *this * (1 / divisor); }
    Number& operator+=(const Number& other) { return *this = *this + other; }
    Number& operator-=(const Number& other) { return *this = *this - other; }
    Number& operator*=(float factor) { return *this = *this * factor; }
    Number& operator/=(float divisor) { return *this = *this / divisor; }

    std::strong_ordering operator<=>(const Number& other) const;
    bool operator==(const Number& other) const { return (*this <=> other) == 0; }

    /// How often the smaller can be taken from the larger and still leave more than itself, up to `max`.
    static int DivTowNumber(const Number& a, const Number& b, int max);
    /// How full a bar of `a` out of `b` is. It may exceed 1, and is at least 0.01 when `b` has more groups than `a`.
    static float ModTwoNumber(const Number& a, const Number& b);

    /// The plain digits that a record stores.
    std::string ConvertNumberToString() const;
    /// These two stop at the largest value of their type.
    int ConvertNumberToInt() const;
    std::int64_t ConvertNumberToLong() const;
    double ConvertNumberToDouble() const;
    static std::string ConvertNumberToString(const Number& number) { return number.ConvertNumberToString(); }
    static int ConvertNumberToInt(const Number& number) { return number.ConvertNumberToInt(); }
    static std::int64_t ConvertNumberToLong(const Number& number) { return number.ConvertNumberToLong(); }
    static double ConvertNumberToDouble(const Number& number) { return number.ConvertNumberToDouble(); }
    /// The short text that the player sees, in the current language: "9999", "12.3K", "1.234B". Formatting gives it
    /// too.
    std::string ToString() const;

    // The groups, least significant first.

    /// The index of the most significant group.
    NumberUnits units() const { return static_cast<NumberUnits>(_top); }
    std::uint16_t operator[](int index) const { return _groups.at(index); }
    std::uint16_t& operator[](int index) { return _groups.at(index); }
    std::uint16_t operator[](NumberUnits unit) const { return (*this)[static_cast<int>(unit)]; }
    std::uint16_t& operator[](NumberUnits unit) { return (*this)[static_cast<int>(unit)]; }
    /// Appends a group above the present ones, without changing `units`.
    void AddUnits(std::uint16_t num);
    void CopyNumber(const Number& num) { *this = num; }

private:
    static Number largest();
    static Number fromDigits(std::string_view digits);
    static Number fromValueAndUnit(std::string_view value, std::string_view unitName);
    static Number fromProduct(double value);

    void setWhole(std::uint64_t value);
    void setTop(int index);
    int groupOrZero(int index) const { return index <= _top ? _groups[index] : 0; }
    Number plus(const Number& other) const;
    Number minus(const Number& other) const;

    std::array<std::uint16_t, kMaxGroups> _groups{};
    std::uint8_t _top = 0;
    std::uint8_t _count = 0;
};

inline constexpr Number Number::Zero{};

/// Writes every digit.
std::ostream& operator<<(std::ostream& stream, const Number& number);
void readField(const LayoutValue& value, Number& field);

}  // namespace tw

template <>
struct fmt::formatter<tw::Number> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const tw::Number& number, Context& context) const {
        return formatter<std::string_view>::format(number.ToString(), context);
    }
};
