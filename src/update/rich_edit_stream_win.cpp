#include "update/rich_edit_stream_win.h"

#include <richedit.h>

#include <cstring>

namespace zelk {
namespace {

struct StreamSource {
    const std::string* content;
    std::size_t offset = 0;
};

DWORD CALLBACK ReadChunk(DWORD_PTR cookie, LPBYTE buffer, LONG wanted, LONG* given) {
    auto* source = reinterpret_cast<StreamSource*>(cookie);
    const std::size_t left = source->content->size() - source->offset;
    const std::size_t count = std::min(left, static_cast<std::size_t>(wanted > 0 ? wanted : 0));
    std::memcpy(buffer, source->content->data() + source->offset, count);
    source->offset += count;
    *given = static_cast<LONG>(count);
    return 0;
}

}  // namespace

void StreamIntoRichEdit(HWND richEdit, const std::string& content, RichTextFormat format) {
    StreamSource source{&content};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = &ReadChunk;
    SendMessageA(richEdit, EM_STREAMIN, format == RichTextFormat::Rtf ? SF_RTF : SF_TEXT,
                 reinterpret_cast<LPARAM>(&stream));
}

}  // namespace zelk
