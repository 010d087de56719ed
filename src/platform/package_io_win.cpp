#include "platform/package_io.h"

#include <windows.h>

#include <cstring>
#include <memory>

// After ioapi.h, which it builds on without including it.
#include <minizip/iowin32.h>

#include "framework/handles_win.h"

namespace zelk {
namespace {

// A package is read through a view of the whole file: the ZIP reader asks for a few bytes at a
// time (one header field per read), and under Wine every read of a file is a trip to the system;
// the central directory of a 47-entry theme package took 11 ms that way. Files written (entries
// extracted) keep the system's file functions.
class MappedFile {
public:
    bool Open(const char* path) {
        file_.Reset(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
        LARGE_INTEGER size{};
        if (!file_ || !GetFileSizeEx(file_.Get(), &size) || size.QuadPart <= 0) return false;
        mapping_.Reset(CreateFileMappingA(file_.Get(), nullptr, PAGE_READONLY, 0, 0, nullptr));
        if (!mapping_) return false;
        view_ = static_cast<const unsigned char*>(MapViewOfFile(mapping_.Get(), FILE_MAP_READ, 0, 0, 0));
        size_ = static_cast<ZPOS64_T>(size.QuadPart);
        return view_ != nullptr;
    }
    ~MappedFile() {
        if (view_) UnmapViewOfFile(view_);
    }
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    uLong Read(void* buffer, uLong count) {
        const ZPOS64_T left = position_ < size_ ? size_ - position_ : 0;
        const uLong copied = static_cast<uLong>(count < left ? count : left);
        if (copied > 0) std::memcpy(buffer, view_ + position_, copied);
        position_ += copied;
        return copied;
    }
    ZPOS64_T Tell() const { return position_; }
    long Seek(ZPOS64_T offset, int origin) {
        ZPOS64_T base = 0;
        if (origin == ZLIB_FILEFUNC_SEEK_CUR) {
            base = position_;
        } else if (origin == ZLIB_FILEFUNC_SEEK_END) {
            base = size_;
        } else if (origin != ZLIB_FILEFUNC_SEEK_SET) {
            return -1;
        }
        // Past the end reads nothing, as a file does; a position that wraps is refused.
        if (offset > ~ZPOS64_T{0} - base) return -1;
        position_ = base + offset;
        return 0;
    }

private:
    ScopedHandle file_;
    ScopedHandle mapping_;
    const unsigned char* view_ = nullptr;
    ZPOS64_T size_ = 0;
    ZPOS64_T position_ = 0;
};

// What the ZIP reader holds: a mapped package, or a file of the system's functions.
struct PackageStream {
    std::unique_ptr<MappedFile> mapped;
    voidpf system = nullptr;
};

const zlib_filefunc64_def& SystemFunctions() {
    static const zlib_filefunc64_def functions = [] {
        zlib_filefunc64_def filled{};
        fill_win32_filefunc64A(&filled);
        return filled;
    }();
    return functions;
}

voidpf ZCALLBACK OpenStream(voidpf, const void* filename, int mode) {
    auto stream = std::make_unique<PackageStream>();
    if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) == ZLIB_FILEFUNC_MODE_READ) {
        stream->mapped = std::make_unique<MappedFile>();
        if (!filename || !stream->mapped->Open(static_cast<const char*>(filename))) return nullptr;
    } else {
        const zlib_filefunc64_def& system = SystemFunctions();
        stream->system = system.zopen64_file(system.opaque, filename, mode);
        if (!stream->system) return nullptr;
    }
    return stream.release();
}

PackageStream& StreamOf(voidpf stream) { return *static_cast<PackageStream*>(stream); }

uLong ZCALLBACK ReadStream(voidpf, voidpf stream, void* buffer, uLong size) {
    PackageStream& s = StreamOf(stream);
    if (s.mapped) return s.mapped->Read(buffer, size);
    return SystemFunctions().zread_file(SystemFunctions().opaque, s.system, buffer, size);
}

uLong ZCALLBACK WriteStream(voidpf, voidpf stream, const void* buffer, uLong size) {
    PackageStream& s = StreamOf(stream);
    if (s.mapped) return 0;
    return SystemFunctions().zwrite_file(SystemFunctions().opaque, s.system, buffer, size);
}

ZPOS64_T ZCALLBACK TellStream(voidpf, voidpf stream) {
    PackageStream& s = StreamOf(stream);
    if (s.mapped) return s.mapped->Tell();
    return SystemFunctions().ztell64_file(SystemFunctions().opaque, s.system);
}

long ZCALLBACK SeekStream(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    PackageStream& s = StreamOf(stream);
    if (s.mapped) return s.mapped->Seek(offset, origin);
    return SystemFunctions().zseek64_file(SystemFunctions().opaque, s.system, offset, origin);
}

int ZCALLBACK CloseStream(voidpf, voidpf stream) {
    std::unique_ptr<PackageStream> s(static_cast<PackageStream*>(stream));
    if (s->mapped) return 0;
    return SystemFunctions().zclose_file(SystemFunctions().opaque, s->system);
}

int ZCALLBACK StreamError(voidpf, voidpf stream) {
    PackageStream& s = StreamOf(stream);
    if (s.mapped) return 0;
    return SystemFunctions().zerror_file(SystemFunctions().opaque, s.system);
}

}  // namespace

void FillPackageFileFunctions(zlib_filefunc64_def& functions) {
    functions.zopen64_file = &OpenStream;
    functions.zread_file = &ReadStream;
    functions.zwrite_file = &WriteStream;
    functions.ztell64_file = &TellStream;
    functions.zseek64_file = &SeekStream;
    functions.zclose_file = &CloseStream;
    functions.zerror_file = &StreamError;
    functions.opaque = nullptr;
}

}  // namespace zelk
