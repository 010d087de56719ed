// Owns GDI+ for the lifetime of the object: images are decoded and drawn only while one exists.
#pragma once

#include <windows.h>

namespace zelk {

class GdiplusSession {
public:
    GdiplusSession();
    ~GdiplusSession();
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

    bool Started() const { return token_ != 0; }

private:
    ULONG_PTR token_ = 0;
};

}  // namespace zelk
