/*
 * Exercises the zlib-style function table that FillPackageFileFunctions fills. Opened for reading,
 * a package answers reads, tells and seeks like a file, and it refuses writes. A missing or empty
 * file does not open for reading. A stream opened to create and write produces an ordinary file
 * with the written bytes.
 */
#include "platform/package_io.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/paths.h"
#include "platform/tests/temp_folder.h"

namespace zelk {
namespace {

using testing::TempFolder;

// The reader sees a package as a file: reads stop at its end, seeks go from the start, the
// current position or the end, and a position past the end reads nothing.
TEST(PackageIoWin, APackageReadsLikeAFileFromEachPositionAndStopsAtItsEnd) {
    TempFolder folder;
    const std::string path = folder / "package.zelktheme";
    ASSERT_TRUE(WriteFileAtomically(path, "0123456789"));
    zlib_filefunc64_def functions{};
    FillPackageFileFunctions(functions);
    voidpf stream = functions.zopen64_file(functions.opaque, path.c_str(),
                                           ZLIB_FILEFUNC_MODE_READ | ZLIB_FILEFUNC_MODE_EXISTING);
    ASSERT_NE(stream, nullptr);
    const auto read = [&](uLong count) {
        std::string bytes(count, '\0');
        // zread_file returns the number of bytes it delivered, so shrinking the buffer to that
        // count leaves exactly what was read; at the end the count is zero and the string empty.
        bytes.resize(functions.zread_file(functions.opaque, stream, bytes.data(), count));
        return bytes;
    };
    const auto seek = [&](ZPOS64_T offset, int origin) {
        return functions.zseek64_file(functions.opaque, stream, offset, origin);
    };
    EXPECT_EQ(read(4), "0123");
    EXPECT_EQ(functions.ztell64_file(functions.opaque, stream), 4u);
    // After four bytes are read the position is 4; skipping two from there puts it at 6, so the
    // next three bytes are "678".
    EXPECT_EQ(seek(2, ZLIB_FILEFUNC_SEEK_CUR), 0);
    EXPECT_EQ(read(3), "678");
    // Five bytes asked for at position 9 give only the last one, and the next read gives nothing.
    EXPECT_EQ(read(5), "9");
    EXPECT_EQ(read(5), "");
    EXPECT_EQ(seek(0, ZLIB_FILEFUNC_SEEK_END), 0);
    EXPECT_EQ(functions.ztell64_file(functions.opaque, stream), 10u);
    EXPECT_EQ(seek(1, ZLIB_FILEFUNC_SEEK_SET), 0);
    EXPECT_EQ(read(2), "12");
    // Seeking to 100, past the 10-byte end, succeeds; only reading there yields nothing.
    EXPECT_EQ(seek(100, ZLIB_FILEFUNC_SEEK_SET), 0);
    EXPECT_EQ(read(1), "");
    // A position that would wrap around is refused and leaves the position as it was.
    EXPECT_EQ(seek(~ZPOS64_T{0}, ZLIB_FILEFUNC_SEEK_END), -1);
    // The refused seek left the position at 100, where the earlier seek put it.
    EXPECT_EQ(functions.ztell64_file(functions.opaque, stream), 100u);
    // A stream opened for reading accepts no bytes.
    EXPECT_EQ(functions.zwrite_file(functions.opaque, stream, "x", 1), 0u);
    EXPECT_EQ(functions.zclose_file(functions.opaque, stream), 0);
}

TEST(PackageIoWin, AMissingOrEmptyPackageDoesNotOpenAndWrittenFilesAreTheSystemsOwn) {
    TempFolder folder;
    zlib_filefunc64_def functions{};
    FillPackageFileFunctions(functions);
    const std::string missing = folder / "missing.zelktheme";
    EXPECT_EQ(functions.zopen64_file(functions.opaque, missing.c_str(), ZLIB_FILEFUNC_MODE_READ), nullptr);
    const std::string empty = folder / "empty.zelktheme";
    ASSERT_TRUE(WriteFileAtomically(empty, ""));
    // An empty file does not open for reading either.
    EXPECT_EQ(functions.zopen64_file(functions.opaque, empty.c_str(), ZLIB_FILEFUNC_MODE_READ), nullptr);

    const std::string written = folder / "entry.png";
    // Opened with create and write, the stream writes to the named file itself; its content is
    // checked only after the close.
    voidpf stream = functions.zopen64_file(functions.opaque, written.c_str(),
                                           ZLIB_FILEFUNC_MODE_CREATE | ZLIB_FILEFUNC_MODE_WRITE);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(functions.zwrite_file(functions.opaque, stream, "picture", 7), 7u);
    EXPECT_EQ(functions.zclose_file(functions.opaque, stream), 0);
    std::string content;
    EXPECT_TRUE(ReadWholeFile(folder / "entry.png", content));
    EXPECT_EQ(content, "picture");
}

}  // namespace
}  // namespace zelk
