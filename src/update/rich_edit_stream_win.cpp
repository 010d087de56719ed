#include "update/rich_edit_stream_win.h"

#include <richedit.h>

#include <cstring>

#include "framework/wide_text_win.h"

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
    // Plain text goes in as UTF-16, which the control takes in every script; RTF is ASCII (its
    // characters beyond ASCII are \uN escapes) and goes in as it is.
    std::string bytes;
    if (format == RichTextFormat::PlainText) {
        const std::wstring wide = Widen(content);
        bytes.assign(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
    }
    StreamSource source{format == RichTextFormat::PlainText ? &bytes : &content};
    EDITSTREAM stream{};
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(&source);
    stream.pfnCallback = &ReadChunk;
    const WPARAM kind = format == RichTextFormat::Rtf ? SF_RTF : SF_TEXT | SF_UNICODE;
    SendMessageW(richEdit, EM_STREAMIN, kind, reinterpret_cast<LPARAM>(&stream));
}

}  // namespace zelk
