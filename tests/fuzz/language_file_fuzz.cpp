// A language file as LanguageTable reads it: any bytes, lines of ID and text.
#include <cstdint>
#include <string>

#include "platform/language_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zelk::LanguageTable texts;
    texts.LoadText(std::string(reinterpret_cast<const char*>(data), size));
    for (const char* id : {"DIALOG_ERROR", "CREATEDIRFAILED", "LANGUAGE_USE", "THEME_USE", ""}) (void)texts.Text(id);
    return 0;
}
