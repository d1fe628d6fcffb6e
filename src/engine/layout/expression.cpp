/*
 * Replaces the "${...}" parts of a text with the values of variables or with worked-out numbers.
 * substitute cuts out each expression, and evaluate returns a variable's text as it stands or
 * hands the arithmetic to Calculator. Faults are thrown as std::invalid_argument.
 */
#include "engine/layout/expression.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "engine/strings.h"

namespace tw {
namespace {

// Reads with one method for each level of binding: comparison calls sum, sum calls product, and
// product calls operand. Each takes what it understands from the front of _rest and leaves the
// remainder to its caller.
class Calculator {
public:
    Calculator(std::string_view source, const LayoutVariables& variables)
        : _source(source), _rest(source), _variables(variables) {}

    double result() {
        const double value = comparison();
        // Text left over is a fault, as in "2 3", and so is a result without a finite value, as in
        // "1 / 0".
        if (!trimmed(_rest).empty() || !std::isfinite(value)) fail("cannot be worked out");
        return value;
    }

private:
    [[noreturn]] void fail(std::string_view fault) const {
        throw std::invalid_argument(fmt::format("${{{}}} {}", _source, fault));
    }

    bool take(std::string_view token) {
        _rest = trimmed(_rest);
        if (!_rest.starts_with(token)) return false;
        _rest.remove_prefix(token.size());
        return true;
    }

    double comparison() {
        const double left = sum();
        // Gives 1 or 0. Only one comparison is read at a level, so "1 < 2 < 3" leaves "< 3" over
        // and fails, while "(1 < 2) < 3" works.
        if (take("==")) return left == sum();
        if (take("!=")) return left != sum();
        if (take("<")) return left < sum();
        if (take(">")) return left > sum();
        return left;
    }

    double sum() {
        // Working from the left makes "10 - 4 - 3" come to 3.
        for (double value = product();;) {
            if (take("+")) {
                value += product();
            } else if (take("-")) {
                value -= product();
            } else {
                return value;
            }
        }
    }

    double product() {
        for (double value = operand();;) {
            if (take("*")) {
                // Has to be tried before "/", which would take the first stroke and leave the
                // second as a faulty operand. The result is rounded down, so "-7 // 2" is -4.
                value *= operand();
            } else if (take("//")) {
                value = std::floor(value / operand());
            } else if (take("/")) {
                value /= operand();
            } else if (take("%")) {
                value = std::fmod(value, operand());
            } else {
                return value;
            }
        }
    }

    double operand() {
        if (take("-")) return -operand();
        if (take("(")) {
            const double value = comparison();
            if (!take(")")) fail("lacks a closing bracket");
            return value;
        }
        const auto inWord = [](unsigned char letter) { return std::isalnum(letter) || letter == '_' || letter == '.'; };
        std::size_t length = 0;
        while (length < _rest.size() && inWord(_rest[length])) ++length;
        const std::string_view word = _rest.substr(0, length);
        _rest.remove_prefix(length);

        const auto variable = _variables.find(word);
        const std::string_view digits = variable == _variables.end() ? word : variable->second;
        double value = 0;
        const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
        // The whole word must be a number. A variable's text is not worked out in turn, so one
        // that holds "2+1" fails here.
        if (error != std::errc() || end != digits.end())
            fail(fmt::format("needs \"{}\" to be a number or a parameter", word));
        return value;
    }

    std::string_view _source;
    std::string_view _rest;
    const LayoutVariables& _variables;
};

std::string evaluate(std::string_view expression, const LayoutVariables& variables) {
    // An exact name comes first, so a variable may hold any text, and "007" keeps its zeros. With
    // blanks around the name it is arithmetic, and gives 7.
    if (const auto variable = variables.find(expression); variable != variables.end()) return variable->second;
    const std::size_t colon = expression.find(':');
    const double value = Calculator(expression.substr(0, colon), variables).result() + 0.0;  // never "-0"
    if (colon == expression.npos) return fmt::format("{:.10g}", value);
    // With i at 7, "i:02" gives "07". The value is rounded to a whole number, and the width after
    // the colon cannot use variables.
    return fmt::format("{:0{}}", std::lround(value),
                       std::lround(Calculator(expression.substr(colon + 1), {}).result()));
}

}  // namespace

std::string substitute(std::string_view text, const LayoutVariables& variables) {
    std::string result;
    for (std::size_t open = text.find("${"); open != text.npos; open = text.find("${")) {
        const std::size_t close = text.find('}', open);
        if (close == text.npos) throw std::invalid_argument("\"${\" is never closed");
        result += text.substr(0, open);
        result += evaluate(text.substr(open + 2, close - open - 2), variables);
        // Moves past the bracket, so a "${" that came from a variable's value is not replaced
        // again.
        text.remove_prefix(close + 1);
    }
    return result += text;
}

}  // namespace tw
