// A language file as LanguageTable reads it: any bytes (UTF-8 with or without a byte-order mark,
// or a legacy code page), lines of ID and text. Whatever the bytes, every text read is UTF-8, and
// a file that is UTF-8 reads the same with a mark put before it.
#include <cstdint>
#include <string>

#include "framework/utf8.h"
#include "fuzz_support.h"
#include "platform/code_page.h"
#include "platform/language_table.h"

namespace {

const char* const kIds[] = {"DIALOG_ERROR", "CREATEDIRFAILED", "LANGUAGE_USE", "THEME_USE", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file(reinterpret_cast<const char*>(data), size);
    zelk::LanguageTable texts;
    texts.LoadText(file);
    for (const char* id : kIds) ZELK_FUZZ_REQUIRE(zelk::IsValidUtf8(texts.Text(id)));
    ZELK_FUZZ_REQUIRE(zelk::IsValidUtf8(zelk::TextFileToUtf8(file)));

    // Only one mark is dropped: a file that has its own already would keep the second one.
    if (zelk::IsValidUtf8(file) && file.rfind("\xEF\xBB\xBF", 0) != 0) {
        zelk::LanguageTable marked;
        marked.LoadText("\xEF\xBB\xBF" + file);
        for (const char* id : kIds) ZELK_FUZZ_REQUIRE(marked.Text(id) == texts.Text(id));
    }
    return 0;
}
