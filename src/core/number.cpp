/*
 * Does arithmetic on whole numbers held as groups of three digits, the lowest first, with `_top`
 * as the index of the highest. Text, integers and products are cut into such groups. Sums and
 * differences work group by group, while a multiplication goes through `double` and comes back
 * rounded. Comparison looks at `_top` before any digit, so a result whose groups are filled needs
 * a matching `setTop`. Sums, products and digit strings that are too large become `largest`.
 */
#include "core/number.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <ostream>

#include "core/big_number.h"
#include "engine/layout/layout_value.h"

namespace tw {
namespace {

constexpr int kBase = 1000;
constexpr int kGroupDigits = 3;
// `BZ` has index 55, so there are 56 groups and 168 digits.
constexpr int kMaxDigits = Number::kMaxGroups * kGroupDigits;
constexpr int kProductDigits = 15;
/// Below this, a whole number has no more than `kProductDigits` digits.
constexpr double kExactProducts = 1e15;
/// Keeping 15 digits moves a product by less than this share of it.
constexpr double kNearHalf = 1e-14;
constexpr int kBillion = 1'000'000'000;
constexpr int kLargestValueBeforeUnit = 32767;
constexpr float kSliverOfABar = 0.01f;

__extension__ using Wide = unsigned __int128;
// Twelve groups are 36 digits, which 128 bits can hold. A thirteenth group could overflow.
constexpr int kGroupsInWide = 12;

bool isDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

// Does not check for overflow: callers pass three digits at most, a group or the exponent of a
// double.
int valueOfDigits(std::string_view digits) {
    int value = 0;
    for (const char digit : digits) value = value * 10 + (digit - '0');
    return value;
}

/// For a number of no more than `kGroupsInWide` groups.
Wide toWide(const Number& number) {
    Wide value = 0;
    for (int i = static_cast<int>(number.units()); i >= 0; --i) value = value * kBase + number[i];
    return value;
}

}  // namespace

Number::Number(std::string_view text) {
    std::string withoutSigns(text);
    std::erase(withoutSigns, '-');
    // From here `text` views the local copy, which lives until the constructor returns. The groups
    // keep no view of it.
    text = withoutSigns;
    if (const std::size_t space = text.find(' '); space != text.npos) {
        *this = fromValueAndUnit(text.substr(0, space), text.substr(space + 1));
    } else if (!text.empty() && isDigits(text)) {
        *this = fromDigits(text);
    }
}

Number Number::largest() {
    Number result;
    result._groups.fill(kBase - 1);
    result.setTop(kMaxGroups - 1);
    return result;
}

Number Number::fromDigits(std::string_view digits) {
    if (digits.size() > kMaxDigits) return largest();
    // Leading zeros count as groups, and so raise the unit.
    Number result;
    // `1234567` is cut from the right into 567, 234 and 1, so the top index is 2. The text must
    // not be empty, which the constructor checks, or there would be no top group.
    int count = 0;
    while (!digits.empty()) {
        const std::size_t length = std::min<std::size_t>(digits.size(), kGroupDigits);
        result._groups[count++] = valueOfDigits(digits.substr(digits.size() - length));
        digits.remove_suffix(length);
    }
    result.setTop(count - 1);
    return result;
}

// `1.5 K` puts 1 in group 1 and, with its decimals padded to 500, 500 in group 0: 1500. Decimals
// after the third are cut off, and with the unit `N` all of them are.
Number Number::fromValueAndUnit(std::string_view value, std::string_view unitName) {
    const std::size_t point = value.find('.');
    const std::string_view wholeDigits = value.substr(0, point);
    std::string decimals(point == value.npos ? "" : value.substr(point + 1));
    const std::optional<NumberUnits> unit = enumFromName<NumberUnits>(unitName);
    if (!unit || !isDigits(wholeDigits) || !isDigits(decimals)) return Zero;

    Number result;
    result.setTop(static_cast<int>(*unit));
    // The whole part goes into one group undivided, up to the cap, so `1500 K` holds 1500 there
    // until a sum carries the excess upward.
    result[*unit] = std::min(Number(wholeDigits).ConvertNumberToInt(), kLargestValueBeforeUnit);
    decimals.resize(kGroupDigits, '0');
    if (result._top > 0) result._groups[result._top - 1] = valueOfDigits(decimals);
    return result;
}

// The value must be above zero and not NaN, which `operator*` ensures, because the first printed
// character is read as a digit.
Number Number::fromProduct(double value) {
    if (std::isinf(value)) return largest();
    // Printing rounds halves to even, so print spare digits and round by hand. The text reads "d.ddd...e+dd".
    constexpr int kDecimals = kProductDigits + 6;
    char text[32];
    const char* end = std::to_chars(text, std::end(text), value, std::chars_format::scientific, kDecimals).ptr;
    const char* decimals = text + 2;
    std::uint64_t kept = text[0] - '0';
    for (int i = 0; i < kProductDigits - 1; ++i) kept = kept * 10 + (decimals[i] - '0');
    // Fifteen nines may round up to a sixteen-digit number. The steps below take `kept` as a count
    // of 10^`zeros`, so the extra digit needs no special case.
    if (decimals[kProductDigits - 1] >= '5') ++kept;

    const char* exponent = decimals + kDecimals;
    const int power = valueOfDigits({exponent + 2, end}) * (exponent[1] == '-' ? -1 : 1);
    const int zeros = power - (kProductDigits - 1);
    if (zeros < 0) {
        // The kept digits reach below the units, and are rounded once more, to a whole number.
        if (zeros < -(kProductDigits + 1)) return Zero;
        // For 1234.5, `kept` is 123450000000000 and `zeros` is -11. Dividing by 10^11 gives 1234
        // with exactly half left over, so the result is 1235. The scale is at most 10^16 here,
        // which fits.
        std::uint64_t scale = 1;
        for (int i = zeros; i < 0; ++i) scale *= 10;
        const std::uint64_t whole = kept / scale + (kept % scale * 2 >= scale ? 1 : 0);
        return Number(whole);
    }
    // Moves the odd zeros into `kept`, so that the rest are whole groups. For 2e18 `zeros` is 4:
    // one zero goes into `kept`, and filling starts at group 1 and ends with a 2 in group 6.
    for (int i = 0; i < zeros % kGroupDigits; ++i) kept *= 10;
    Number result;
    int index = zeros / kGroupDigits;
    for (; kept > 0; kept /= kBase) {
        if (index >= kMaxGroups) return largest();
        result._groups[index++] = kept % kBase;
    }
    result.setTop(index - 1);
    return result;
}

void Number::setWhole(std::uint64_t value) {
    int count = 0;
    // The body runs once even for 0, so zero still gets a group.
    do {
        _groups[count++] = value % kBase;
        value /= kBase;
    } while (value > 0);
    setTop(count - 1);
}

void Number::setTop(int index) {
    _top = index;
    _count = index + 1;
}

void Number::AddUnits(std::uint16_t num) {
    // After `setTop` this is the group above the top, and on a default number it is group 0. `at`
    // throws once all groups are taken.
    _groups.at(_count) = num;
    ++_count;
}

Number Number::plus(const Number& other) const {
    Number sum;
    int top = std::max(_top, other._top);
    int carry = 0;
    for (int i = 0; i <= top; ++i) {
        const int total = carry + groupOrZero(i) + other.groupOrZero(i);
        sum._groups[i] = total % kBase;
        carry = total / kBase;
    }
    // 999 + 1 leaves 0 in group 0 and a carry that opens group 1.
    if (carry > 0) {
        if (++top == kMaxGroups) return largest();
        sum._groups[top] = carry;
    }
    sum.setTop(top);
    return sum;
}

Number Number::minus(const Number& other) const {
    if (*this < other) return Zero;
    Number difference;
    int borrow = 0;
    for (int i = 0; i <= _top; ++i) {
        const int group = _groups[i] - borrow - other.groupOrZero(i);
        borrow = group < 0 ? 1 : 0;
        difference._groups[i] = group + borrow * kBase;
        // The last nonzero group sets the top, so 1000 - 1 ends as 999 with top 0, not with an
        // empty group above it. Equal numbers leave the default top of 0.
        if (difference._groups[i] != 0) difference.setTop(i);
    }
    return difference;
}

Number Number::operator*(float factor) const {
    const double product = ConvertNumberToDouble() * factor;
    if (std::isnan(product) || product <= 0) return Zero;
    // Only 15 digits are kept before the product is rounded to a whole number. That changes the result only near a
    // half, so elsewhere the product is rounded as it is.
    if (product < kExactProducts) {
        const double fraction = product - std::floor(product);
        // 1250 times the float 0.01, which lies just under a hundredth, is about 12.4999997. That
        // is far enough from the half to be rounded directly, to 12.
        if (std::abs(fraction - 0.5) > product * kNearHalf) return Number(std::llround(product));
    }
    return fromProduct(product);
}

std::strong_ordering Number::operator<=>(const Number& other) const {
    if (_top != other._top) return _top <=> other._top;
    int i = _top;
    while (i > 0 && _groups[i] == other._groups[i]) --i;
    return _groups[i] <=> other._groups[i];
}

int Number::DivTowNumber(const Number& a, const Number& b, int max) {
    Number big = a > b ? a : b;
    const Number& small = a > b ? b : a;
    int count = 0;
    for (; count < max; ++count) {
        // 10 and 3 leave 7, 4 and then 1, where the loop stops with a count of 2. Equal numbers
        // give 0. If the smaller is zero and the larger is not, only `max` ends the loop.
        big -= small;
        if (big <= small) break;
    }
    return count;
}

float Number::ModTwoNumber(const Number& a, const Number& b) {
    if (a._top > b._top) return 1;
    // 5 of 2000 is below a hundredth, 20, and shows 0.01. 500 of 2000 goes on to the division and
    // gives 0.25.
    if (a._top < b._top && a < b / 100) return kSliverOfABar;
    // Comes before the divisions so that zero out of zero is 0 and not NaN.
    if (a._top == b._top && (a == Zero || b == Zero)) return 0;
    if (b < kBillion) return static_cast<float>(a.ConvertNumberToInt()) / static_cast<float>(b.ConvertNumberToInt());
    return static_cast<float>(a.ConvertNumberToDouble() / b.ConvertNumberToDouble());
}

std::string Number::ConvertNumberToString() const {
    // Starts at the higher of the two marks, so groups from `AddUnits` are written too. Lower
    // groups are padded: 5, 0 and 1 from the lowest up read "1000005".
    int i = std::max<int>(_top, _count - 1);
    while (i > 0 && _groups[i] == 0) --i;
    std::string text = std::to_string(_groups[i]);
    while (--i >= 0) fmt::format_to(std::back_inserter(text), "{:03}", _groups[i]);
    return text;
}

int Number::ConvertNumberToInt() const {
    return static_cast<int>(std::min<std::int64_t>(ConvertNumberToLong(), INT_MAX));
}

std::int64_t Number::ConvertNumberToLong() const {
    return _top < kGroupsInWide ? static_cast<std::int64_t>(std::min<Wide>(toWide(*this), INT64_MAX)) : INT64_MAX;
}

double Number::ConvertNumberToDouble() const {
    if (_top < kGroupsInWide) return static_cast<double>(toWide(*this));
    // Parsing the full text rounds once, to the nearest double. Adding up the groups in a `double`
    // could round at each step.
    const std::string digits = ConvertNumberToString();
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

std::string Number::ToString() const {
    if (*this < kBillion) return BigNumber::getBigNumber(ConvertNumberToInt());
    std::string text = std::to_string(_groups[_top]);
    // A number that gets here has a group below its top. The decimals are cut, not rounded:
    // 1999999999 shows 1.999 and the unit. As they are not all zeros, stripping zeros stops before
    // the point.
    if (const int decimals = _groups[_top - 1]; decimals != 0) {
        text += fmt::format(".{:03}", decimals);
        text.erase(text.find_last_not_of('0') + 1);
    }
    return text + BigNumber::unitName(units());
}

std::ostream& operator<<(std::ostream& stream, const Number& number) {
    return stream << number.ConvertNumberToString();
}

void readField(const LayoutValue& value, Number& field) {
    field = Number(value.text());
    // Unreadable text also parses to zero, so a zero is accepted only when written as "0"; "00" is
    // reported.
    if (field == Number::Zero && value.text() != "0") value.fail("is neither digits nor a value and a unit");
}

}  // namespace tw
