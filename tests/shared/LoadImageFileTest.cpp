/*
 * Loads BMP and PCX files from disk with LoadImageFile and checks the pixels on success, or the
 * emptied picture and the stated reason on failure. SmallBmp and SmallPcx build valid files in
 * memory, WithByte changes a single byte of one, and WriteTempFile puts the bytes on disk and
 * returns the path to load. Folders, links, a locked file and a FIFO are made for real, since the
 * loader has to turn those away as well.
 */
#include <chrono>
#include <filesystem>
#include <functional>
#include <future>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "picture/DibImage.h"
#include "files/FileStatus.h"
#include "Fixtures.h"
#include "formats/ImageFile.h"

namespace {

Bytes SmallBmp()
{
    BmpFixture f;
    f.width = 2;
    f.height = 1;
    // Two 3-byte pixels take 6 bytes, and two zeros pad the row to 8, a multiple of four.
    f.pixels = {1, 2, 3, 4, 5, 6, 0, 0};
    return f.Encode();
}

Bytes SmallPcx()
{
    PcxFixture f;
    // Inclusive, so columns 0 and 1 make a width of 2. The data bytes 7 and 8 are below 0xC0 and
    // stand for themselves.
    f.xMax = 1;
    f.bytesPerLine = 2;
    f.data = {7, 8};
    return f.Encode();
}

std::string TempFolder()
{
    // The empty file is written only to learn which folder WriteTempFile uses.
    return std::filesystem::path(WriteTempFile("x", {})).parent_path().string();
}

TEST(LoadImageFile, ReadsBmpAndPcxFiles)
{
    DibImage image;
    ASSERT_TRUE(LoadImageFile(WriteTempFile("small.bmp", SmallBmp()).c_str(), image));
    EXPECT_EQ(image.BytesPerPixel(), 3);
    EXPECT_EQ(image.Row(0)[5], 6);
    // The name does not matter: the content decides.
    ASSERT_TRUE(LoadImageFile(WriteTempFile("small.bmp.pcx", SmallPcx()).c_str(), image));
    EXPECT_EQ(image.BytesPerPixel(), 1);
    EXPECT_EQ(image.Row(0)[1], 8);
}

TEST(LoadImageFile, FailureEmptiesAPictureHeldBefore)
{
    Bytes broken = SmallBmp();
    broken[28] = 16; // 16 bits per pixel: refused as BMP, and no PCX either
    const std::string missing = WriteTempFile("x", {}) + ".does-not-exist";
    for (const std::string& path : {WriteTempFile("broken.bmp", broken), WriteTempFile("empty.bmp", {}), missing,
                                    std::filesystem::temp_directory_path().string()}) {
        DibImage image;
        ASSERT_TRUE(image.Create(3, 3, 3));
        EXPECT_FALSE(LoadImageFile(path.c_str(), image)) << path;
        EXPECT_FALSE(image.IsValid());
    }
    DibImage image;
    EXPECT_FALSE(LoadImageFile(nullptr, image));
}

// The path comes from a function so that the file is created when its test runs, not when the
// table of cases is built.
struct ReasonCase {
    const char* name;
    std::function<std::string()> make; // returns the path to load
    const char* reason;
};

// Works on its own copy of the bytes, so the caller's stay as they are. The index is not checked
// and must be inside the file.
Bytes WithByte(Bytes bytes, std::size_t at, std::uint8_t value)
{
    bytes[at] = value;
    return bytes;
}

class LoadImageFileSays : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(LoadImageFileSays, WhyItRefusesAFile)
{
    DibImage image;
    FileStatus status;
    EXPECT_FALSE(LoadImageFile(GetParam().make().c_str(), image, &status));
    EXPECT_EQ(status.Text(), GetParam().reason);
}

// The reason is the one of the format that the file claims to be.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadImageFileSays,
    ::testing::Values(ReasonCase{"Missing", [] { return TempFolder() + "/none.bmp"; }, "no such file"},
                      ReasonCase{"Folder", [] { return TempFolder(); }, "not a regular file"},
                      ReasonCase{"SymbolicLinkLoop",
                                 [] {
                                     // The link points to itself. One left by an earlier run is
                                     // removed first, because symlink fails when the name exists.
                                     const std::string loop = TempFolder() + "/loop.bmp";
                                     ::unlink(loop.c_str());
                                     ::symlink(loop.c_str(), loop.c_str());
                                     return loop;
                                 },
                                 "too many levels of symbolic links"},
                      ReasonCase{"Empty", [] { return WriteTempFile("empty.bmp", {}); }, "not a BMP or PCX picture"},
                      ReasonCase{"Text", [] { return WriteTempFile("text.bmp", Bytes(200, 'a')); },
                                 "not a BMP or PCX picture"},
                      ReasonCase{"BmpV5Header", [] { return WriteTempFile("v5.bmp", WithByte(SmallBmp(), 14, 124)); },
                                 "BMP header of 124 bytes: only 40-byte headers are read"},
                      ReasonCase{"FourBitBmp", [] { return WriteTempFile("4.bmp", WithByte(SmallBmp(), 28, 4)); },
                                 "4-bit BMP: only 8, 24 and 32 bits are read"},
                      ReasonCase{"CutBmp",
                                 [] {
                                     const Bytes bmp = SmallBmp();
                                     // The header still promises 8 pixel bytes, but only 4 are
                                     // left.
                                     return WriteTempFile("cut.bmp", Bytes(bmp.begin(), bmp.end() - 4));
                                 },
                                 "file ends inside the pixel data"},
                      ReasonCase{"RunPastRow17",
                                 [] {
                                     BmpFixture f;
                                     f.width = 4;
                                     f.height = 20;
                                     f.bitsPerPixel = 8;
                                     f.compression = 1;
                                     f.colourTable = GreyTable(2);
                                     f.coloursUsed = 2;
                                     // Each group is a run of four pixels of index 1 and an
                                     // end-of-line code, which fills one 4-pixel row; the loop
                                     // covers rows 0 to 16.
                                     for (int row = 0; row < 17; ++row)
                                         f.pixels.insert(f.pixels.end(), {4, 1, 0, 0});
                                     // Row 17, counted from 0 in file order, gets a run of five.
                                     // Two good rows follow, the last closed by the end-of-bitmap
                                     // code 0, 1, so the long run is the only fault.
                                     f.pixels.insert(f.pixels.end(), {5, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1});
                                     return WriteTempFile("rle.bmp", f.Encode());
                                 },
                                 "RLE8 run passes the end of row 17"},
                      ReasonCase{"ThreePlanePcx", [] { return WriteTempFile("3.pcx", WithByte(SmallPcx(), 65, 3)); },
                                 "PCX with 3 planes: only 1 is read"},
                      ReasonCase{"PlanesOfANonPcx",
                                 [] { return WriteTempFile("3.dat", WithByte(WithByte(SmallPcx(), 65, 3), 0, 0)); },
                                 "not a BMP or PCX picture"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadImageFile, ModeZeroFileIsRefusedAsUnreadable)
{
    // Root bypasses the permission bits, so mode 0 would not stop the load.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const std::string path = WriteTempFile("locked.bmp", SmallBmp());
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    DibImage image;
    FileStatus status;
    EXPECT_FALSE(LoadImageFile(path.c_str(), image, &status));
    EXPECT_EQ(status.Text(), "permission denied");
}

TEST(LoadImageFile, FifoIsRefusedAtOnce)
{
    const std::string fifo = TempFolder() + "/picture.fifo";
    ::unlink(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for reading can block until a writer comes, so the load runs in its own
    // thread and is given ten seconds.
    auto load = std::async(std::launch::async, [&] {
        DibImage image;
        FileStatus status;
        const bool loaded = LoadImageFile(fifo.c_str(), image, &status);
        return std::make_pair(loaded, status.fault);
    });
    const bool finished = load.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // A future from std::async waits for its thread when destroyed, so a load still blocked would
    // hang the test as it leaves at the assertion below.
    if (!finished) {
        // Let a blocked open go, so that the test can end and report.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        // With no reader at the other end, the non-blocking open fails at once and there is
        // nothing to close.
        if (writer >= 0)
            ::close(writer);
    }
    ASSERT_TRUE(finished) << "opening a FIFO blocked";
    const auto [loaded, fault] = load.get();
    EXPECT_FALSE(loaded);
    EXPECT_EQ(fault, FileFault::NotRegularFile);
}

} // namespace
