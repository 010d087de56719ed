/*
 * Decodes and encodes UTF-8 a code point at a time, and converts between UTF-8 and UTF-16.
 * ReadUtf8Char is the one decoder: validation, repair, counting, stepping back and conversion to
 * UTF-16 all walk the text with it. They rely on its rule that an ill-formed byte reads as U+FFFD
 * of length one, so every loop advances. AppendUtf8 is the one encoder, and the UTF-16 readers
 * feed it.
 */
#include "framework/utf8.h"

namespace zelk {

Utf8Char ReadUtf8Char(std::string_view text, size_t at) {
    const Utf8Char bad{kReplacementCharacter, 1, false};
    // Length 0 past the end; callers loop only while the offset is inside the text.
    if (at >= text.size()) return {0, 0, false};
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    size_t length;
    char32_t minimum;
    char32_t code;
    // The lead byte's high bits give the length and its low bits the top of the code: 0xC3 keeps
    // 0x03, and with the continuation 0xA9 the code becomes (0x03 << 6) | 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        length = 2, minimum = 0x80, code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, minimum = 0x800, code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, minimum = 0x10000, code = lead & 0x07;
    } else {
        return bad;
    }
    // The offset is below the size here, so the subtraction cannot wrap.
    if (text.size() - at < length) return bad;
    for (size_t k = 1; k < length; ++k) {
        const unsigned char next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0) != 0x80) return bad;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points beyond Unicode are not UTF-8.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return bad;
    return {code, length, true};
}

bool IsValidUtf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const Utf8Char c = ReadUtf8Char(text, i);
        if (!c.valid) return false;
        i += c.length;
    }
    return true;
}

std::string ToValidUtf8(std::string_view text) {
    // Valid input is copied whole, without the per-character walk.
    if (IsValidUtf8(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        const Utf8Char c = ReadUtf8Char(text, i);
        if (c.valid)
            out.append(text.substr(i, c.length));
        else
            AppendUtf8(out, kReplacementCharacter);
        i += c.length;
    }
    return out;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = kReplacementCharacter;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

size_t PreviousUtf8Start(std::string_view text, size_t at) {
    if (at > text.size()) at = text.size();
    if (at == 0) return 0;
    // A well-formed character is at most four bytes long: try the starts that could end at `at`.
    for (size_t back = 2; back <= 4 && back <= at; ++back) {
        const Utf8Char c = ReadUtf8Char(text, at - back);
        if (c.valid && c.length == back) return at - back;
    }
    // No valid character of two to four bytes ends at `at`, so the last byte stands alone, as an
    // ASCII or ill-formed byte does.
    return at - 1;
}

size_t CountUtf8Chars(std::string_view text) {
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += ReadUtf8Char(text, i).length) ++count;
    return count;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Utf8Char c = ReadUtf8Char(text, i);
        // Code points above the basic plane become a surrogate pair: U+1F600 gives v = 0xF600,
        // high 0xD800 + 0x3D = 0xD83D and low 0xDC00 + 0x200 = 0xDE00.
        if (c.code >= 0x10000) {
            const char32_t v = c.code - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(c.code);
        }
        i += c.length;
    }
    return out;
}

namespace {

// Reads UTF-16 into UTF-8; false at the first lone surrogate when `exact`, else U+FFFD there.
bool AppendFromUtf16(std::string& out, std::u16string_view text, bool exact) {
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A high surrogate counts only when a low one follows it; the pair is rebuilt as 0x10000
        // plus ten bits from each.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            if (exact) return false;
            AppendUtf8(out, kReplacementCharacter);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return true;
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    AppendFromUtf16(out, text, false);
    return out;
}

std::optional<std::string> Utf16ToUtf8Exactly(std::u16string_view text) {
    // A zero unit is refused before conversion, since it would otherwise pass through as U+0000.
    if (text.find(u'\0') != std::u16string_view::npos) return std::nullopt;
    std::string out;
    if (!AppendFromUtf16(out, text, true)) return std::nullopt;
    return out;
}

}  // namespace zelk
