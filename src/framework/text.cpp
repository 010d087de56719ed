/*
 * Implements the text helpers over string_view, independent of the C locale. The parsers walk
 * white space, sign and digits by hand and clamp in a wider type. The trimmers and ReplaceAll
 * build new strings. The formatters copy the format byte by byte and expand only %% and %s.
 */
#include "framework/text.h"

#include <climits>

namespace zelk {
namespace {

// These are the six bytes that isspace accepts in the C locale; no byte above 127 counts as space.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

int ParseLeadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The value is kept in a long long and capped at INT_MAX + 1 after each digit, so 99999999999
    // stops at 2147483648. Negated, that is exactly INT_MIN; left positive, the final clamp brings
    // it down to INT_MAX.
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

long ParseLeadingHex(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // The 0x prefix is skipped only when a hex digit follows it, so "0x" alone reads its 0, stops
    // at 'x' and gives 0.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        HexDigit(text[i + 2]) >= 0)
        i += 2;
    long long value = 0;
    for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
        value = value * 16 + HexDigit(text[i]);
        if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;  // a 32-bit long on Windows
    }
    // Because the magnitude is capped at 0x7FFFFFFF before negation, a negative result never goes
    // below -0x7FFFFFFF.
    return static_cast<long>(negative ? -value : value);
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string TrimWhiteLeft(std::string_view text) {
    size_t b = 0;
    while (b < text.size() && IsSpace(text[b])) ++b;
    return std::string(text.substr(b));
}

std::string TrimWhiteRight(std::string_view text) {
    size_t e = text.size();
    while (e > 0 && IsSpace(text[e - 1])) --e;
    return std::string(text.substr(0, e));
}

std::string TrimWhite(std::string_view text) { return TrimWhiteLeft(TrimWhiteRight(text)); }

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    // An empty `from` would match at every position without advancing, so the text comes back
    // unchanged.
    if (from.empty()) return std::string(text);
    size_t pos = 0;
    for (;;) {
        size_t hit = text.find(from, pos);
        if (hit == std::string_view::npos) break;
        out.append(text.substr(pos, hit - pos));
        out.append(to);
        // The search resumes after each match, so inserted text is never searched again and
        // overlapping matches do not count: ReplaceAll("aaa", "aa", "b") gives "ba".
        pos = hit + from.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string FormatTextWith(std::string_view format, std::initializer_list<std::string_view> arguments) {
    std::string out;
    auto next = arguments.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        // A '%' as the last byte is copied as it is, and so is a '%' followed by anything but '%'
        // or 's', or a %s once the arguments have run out.
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (format[i + 1] == 's' && next != arguments.end()) {
                out.append(*next++);
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

std::string FormatText(std::string_view format, std::string_view argument) {
    std::string out;
    bool used = false;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            if (format[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            // Only the first %s takes the argument; later ones are copied literally, so "100%% %s
            // %s" with "x" gives "100% x %s".
            if (format[i + 1] == 's' && !used) {
                out.append(argument);
                used = true;
                ++i;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

}  // namespace zelk
