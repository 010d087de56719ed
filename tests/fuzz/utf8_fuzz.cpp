// UTF-8 read from outside: every byte string reads, steps back and converts without fault, and
// what comes out of a conversion is well formed.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t count = 0;
    for (size_t i = 0; i < text.size(); i += zelk::ReadUtf8Char(text, i).length) ++count;
    if (count != zelk::CountUtf8Chars(text)) std::abort();
    size_t back = 0;
    for (size_t at = text.size(); at > 0; at = zelk::PreviousUtf8Start(text, at)) ++back;
    if (zelk::IsValidUtf8(text) && back != count) std::abort();
    const std::string valid = zelk::ToValidUtf8(text);
    if (!zelk::IsValidUtf8(valid)) std::abort();
    const std::string round = zelk::Utf16ToUtf8(zelk::Utf8ToUtf16(text));
    if (round != valid) std::abort();
    return 0;
}
