/*
 * Starts GDI+ on construction and shuts it down on destruction, keeping the token only when
 * startup succeeded.
 */
#include "imaging/gdiplus_session_win.h"

#include <gdiplus.h>

namespace zelk {

GdiplusSession::GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) token_ = token;
}

GdiplusSession::~GdiplusSession() {
    if (token_) Gdiplus::GdiplusShutdown(token_);
}

}  // namespace zelk
