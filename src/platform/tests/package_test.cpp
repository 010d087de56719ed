/*
 * Checks the package reader against ZIP archives that the test builds in memory.
 * ExtractPackageEntry writes one named entry into a temporary folder as a file prefixed qtemp_ and
 * returns that file's path, or an empty string on any failure. PackageArchive opens an archive
 * once and returns entries as bytes, or nothing. The fixture writes every archive to the same file
 * in a fresh folder and keeps a temp subfolder for extraction. The cases cover stored and deflated
 * entries, exact name matching, damaged or missing archives, announced and actual size limits, and
 * paths too long for a buffer.
 */
#include "platform/package.h"

#include <gtest/gtest.h>

#include "platform/paths.h"
#include "platform/tests/temp_folder.h"
#include "platform/tests/zip_builder.h"

namespace zelk {
namespace {

using testing::BuildZip;
using testing::TempFolder;
using testing::ZipEntrySpec;

class PackageTest : public ::testing::Test {
protected:
    // The marker file makes the temp subfolder exist before any test extracts into it, since Write
    // creates missing folders on the way.
    void SetUp() override { root.Write("temp\\.keep", ""); }

    // Each spec gives a name, the content, whether to deflate, and an optional size to announce in
    // the header instead of the real one. Every call overwrites the same titan.zelktheme, so a
    // test that writes twice reads only the second archive.
    std::string WritePackage(const std::vector<ZipEntrySpec>& entries) {
        root.Write("titan.zelktheme", BuildZip(entries));
        return root / "titan.zelktheme";
    }
    // Ends in a backslash, so expected paths are built by plain concatenation with the file name.
    std::string TempFolderPath() const { return root / "temp\\"; }

    TempFolder root;
};

TEST_F(PackageTest, ExtractsStoredAndDeflatedEntriesUnderTheirFileName) {
    const std::string xml = "<config>" + std::string(5000, 'x') + "</config>";
    static constexpr char kPngStart[] = "\x89PNG\r\n\x1a\n\0\0binary";
    // Built with an explicit length because the bytes include NULs, which would cut a C-string
    // conversion short; subtracting one drops only the literal's own terminator.
    const std::string png(kPngStart, sizeof kPngStart - 1);
    const std::string package = WritePackage({
        {"config.xml", xml, true, {}},
        {"images/bg.png", png, false, {}},
        {"readme.txt", "hello", true, {}},
    });

    struct Case { const char* entry; const char* fileName; std::string content; };
    // Only the last name component, with the qtemp_ prefix, names the extracted file, so
    // images\\bg.png lands as qtemp_bg.png beside the others in the same folder.
    const Case cases[] = {
        {"config.xml", "qtemp_config.xml", xml},
        // Stored names use slashes; Zelk names entries inside folders with backslashes.
        {"images\\bg.png", "qtemp_bg.png", png},
        {"readme.txt", "qtemp_readme.txt", "hello"},
    };
    for (const Case& c : cases) {
        const std::string extracted = ExtractPackageEntry(package, c.entry, TempFolderPath());
        EXPECT_EQ(extracted, TempFolderPath() + c.fileName) << c.entry;
        std::string content;
        EXPECT_TRUE(ReadWholeFile(extracted, content)) << c.entry;
        EXPECT_EQ(content, c.content) << c.entry;
    }
}

TEST_F(PackageTest, ASecondExtractionReplacesTheFirstFile) {
    const std::string package = WritePackage({{"config.xml", "<new/>", true, {}}});
    // The stale file is longer than the new content, so a leftover tail would show if the old file
    // were only overwritten in place.
    root.Write("temp\\qtemp_config.xml", "an older and much longer extraction");
    // The temporary folder as the system gives it, without a trailing separator here.
    const std::string extracted = ExtractPackageEntry(package, "config.xml", root / "temp");
    // The result has exactly one backslash before the file name, so the separator is added when
    // the given folder lacks it.
    EXPECT_EQ(extracted, TempFolderPath() + "qtemp_config.xml");
    EXPECT_EQ(root.Read("temp\\qtemp_config.xml"), "<new/>");
}

TEST_F(PackageTest, NamesAreComparedExactly) {
    const std::string package = WritePackage({{"images/bg.png", "png", true, {}}, {"config.xml", "x", true, {}}});
    // Each of these misses: a different case, forward slashes, the bare name without its folder,
    // an empty name, and an absent one.
    for (const char* entry : {"Config.xml", "images/bg.png", "bg.png", "images\\BG.png", "", "missing.xml"})
        EXPECT_EQ(ExtractPackageEntry(package, entry, TempFolderPath()), "") << entry;
    // An archive with no entries at all also yields nothing.
    EXPECT_EQ(ExtractPackageEntry(WritePackage({}), "config.xml", TempFolderPath()), "");
}

TEST_F(PackageTest, AnythingButAReadableZipGivesNothing) {
    root.Write("text.zelktheme", "this is not a ZIP archive, just some text that is long enough");
    std::string truncated = BuildZip({{"config.xml", std::string(1000, 'c'), true, {}}});
    // Halving drops the end of the archive, where the ZIP format keeps its central directory, so
    // the entry list cannot be found.
    truncated.resize(truncated.size() / 2);
    root.Write("truncated.zelktheme", truncated);
    root.Write("empty.zelktheme", "");
    for (const char* name : {"text.zelktheme", "truncated.zelktheme", "empty.zelktheme", "missing.zelktheme"})
        EXPECT_EQ(ExtractPackageEntry(root / name, "config.xml", TempFolderPath()), "") << name;
}

TEST_F(PackageTest, OversizeEntriesAreRefusedAndLeaveNoFile) {
    // An entry announcing more than 64 MiB is not even started.
    const uint32_t overLimit = static_cast<uint32_t>(kMaxPackageEntrySize + 1);
    // The header announces kMaxPackageEntrySize + 1 while the data is four bytes, so the refusal
    // rests on the announced size alone.
    EXPECT_EQ(ExtractPackageEntry(WritePackage({{"huge.bin", "tiny", true, overLimit}}), "huge.bin", TempFolderPath()), "");
    EXPECT_FALSE(root.Exists("temp\\qtemp_huge.bin"));

    // A header claiming less than the data holds is caught by what is actually inflated.
    const std::string data(100000, 'z');
    // Tried deflated and stored: the header claims 1000 bytes while 100000 are present, and in
    // both cases the call fails without leaving an output file.
    for (bool deflate : {true, false}) {
        const std::string package = WritePackage({{"liar.bin", data, deflate, 1000u}});
        EXPECT_EQ(ExtractPackageEntry(package, "liar.bin", TempFolderPath()), "") << deflate;
        EXPECT_FALSE(root.Exists("temp\\qtemp_liar.bin")) << deflate;
    }
}

TEST_F(PackageTest, TheLimitIsInclusive) {
    const std::string package = WritePackage({{"image.bmp", std::string(4096, 'b'), true, {}}});
    // The request form sets the limit per call: an entry of exactly 4096 bytes passes at maxSize
    // 4096 and fails at 4095.
    PackageEntryRequest request{package, "image.bmp", TempFolderPath(), 4096};
    EXPECT_EQ(ExtractPackageEntry(request), TempFolderPath() + "qtemp_image.bmp");
    request.maxSize = 4095;
    EXPECT_EQ(ExtractPackageEntry(request), "");
}

TEST_F(PackageTest, PathsBeyondTheBufferAreRefused) {
    const std::string package = WritePackage({{"config.xml", "x", true, {}}});
    // Adding kMaxPath characters to the destination folder or to the package path makes each too
    // long for a path buffer, so both calls return an empty string instead of a cut path.
    EXPECT_EQ(ExtractPackageEntry(package, "config.xml", TempFolderPath() + std::string(kMaxPath, 'd')), "");
    EXPECT_EQ(ExtractPackageEntry(package + std::string(kMaxPath, 'p'), "config.xml", TempFolderPath()), "");
}

TEST_F(PackageTest, AnOpenArchiveReadsEntriesIntoMemoryByTheirBackslashedNames) {
    const std::string xml = "<config>" + std::string(5000, 'x') + "</config>";
    // Two entries share the name images/bg.png, first stored and then deflated, so the cases can
    // show which one a lookup finds.
    const std::string package = WritePackage({
        {"config.xml", xml, true, {}},
        {"images/bg.png", "stored bytes", false, {}},
        {"images/bg.png", "a later entry of the same name", true, {}},
        {"liar.bin", std::string(100000, 'z'), true, 1000u},
    });
    // Opened once and then read many times; IsOpen tells whether the open succeeded.
    PackageArchive archive(package);
    ASSERT_TRUE(archive.IsOpen());
    struct Case {
        const char* entry;
        unsigned long long maxSize;
        std::optional<std::string> bytes;
    };
    const Case cases[] = {
        {"config.xml", kMaxPackageEntrySize, xml},
        {"images\\bg.png", kMaxPackageEntrySize, std::string("stored bytes")},  // the first of that name
        {"images/bg.png", kMaxPackageEntrySize, std::nullopt},  // names are compared with backslashes
        {"CONFIG.XML", kMaxPackageEntrySize, std::nullopt},
        {"config.xml", xml.size(), xml},  // the limit is inclusive
        {"config.xml", xml.size() - 1, std::nullopt},
        {"liar.bin", kMaxPackageEntrySize, std::nullopt},  // inflates beyond what its header says
        {"config.xml", kMaxPackageEntrySize, xml},  // reading again after a failure
    };
    // A read that fails, whether from a name miss, the limit or an oversize inflation, must not
    // disturb later reads on the same open archive.
    for (const Case& c : cases) EXPECT_EQ(archive.Read(c.entry, c.maxSize), c.bytes) << c.entry << " " << c.maxSize;
    // Reading into memory writes nothing to the temp folder: the marker survives and no qtemp_
    // file appears.
    EXPECT_TRUE(root.Exists("temp\\.keep"));
    EXPECT_FALSE(root.Exists("temp\\qtemp_config.xml"));
}

TEST_F(PackageTest, AnArchiveThatCannotBeOpenedReadsNothing) {
    root.Write("plain.txt", "not a zip");
    // Three ways to fail opening: a file that is not a ZIP, a file that does not exist, and a path
    // longer than the buffer; each leaves the archive closed, and Read then returns nullopt.
    for (const std::string& path : {root / "plain.txt", root / "missing.zelktheme", root / std::string(kMaxPath, 'p')}) {
        PackageArchive archive(path);
        EXPECT_FALSE(archive.IsOpen()) << path;
        EXPECT_EQ(archive.Read("config.xml", kMaxPackageEntrySize), std::nullopt) << path;
    }
}

}  // namespace
}  // namespace zelk
