/*
 * Tests the BMP writer by encoding small generated pictures and comparing what comes back, in
 * memory or on disk, with the original. Fill makes a repeatable picture, EncodeBmp gives the bytes
 * that serve as the reference, and those are read back with ReadBmp or compared with the file
 * WriteBmp leaves at a path. Other tests turn to the file system: links, permissions, names that
 * are not regular files, and refusals reported through FileStatus. Tests that need a free name
 * take it from TempPath, which must run before the link, pipe or folder is made there.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "formats/BmpReader.h"
#include "formats/BmpWriter.h"
#include "picture/DibImage.h"
#include "files/FileStatus.h"
#include "Fixtures.h"
#include "formats/ImageFile.h"
#include "files/MemoryStream.h"

namespace {

// Gets a usable path by letting WriteTempFile create an empty file and then removing it, so
// nothing exists under the name on return. symlink, mkfifo and the checks that no file was made
// depend on that.
std::string TempPath(const std::string& name)
{
    const std::string path = WriteTempFile(name, {});
    std::filesystem::remove(path);
    return path;
}

// A file that cannot be opened gives empty Bytes, so a comparison with the expected contents fails
// instead of the helper reporting an error.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A picture with runs, lone bytes, stretches of differing bytes and odd widths, in every depth.
void Fill(DibImage& image)
{
    // The fixed seed makes the same picture on every run, and unsigned arithmetic lets the
    // multiplication wrap without undefined behaviour.
    std::uint32_t seed = 7;
    for (int y = 0; y < image.Height(); ++y) {
        std::uint8_t* row = image.Row(y);
        for (int x = 0; x < image.Width() * image.BytesPerPixel(); ++x) {
            seed = seed * 1103515245u + 12345u;
            // The pattern goes in stretches of seven bytes, one in three constant. In row 0 bytes
            // 0 to 6 are all 0, bytes 7 to 20 are pseudo-random, and bytes 21 to 27 are 0 again.
            // Adding y shifts the pattern by a stretch per row.
            row[x] = (x / 7 + y) % 3 == 0 ? std::uint8_t(y) : std::uint8_t(seed >> 24);
        }
    }
    // Only one byte per pixel uses a colour table. The three channels run differently, entry 10
    // being 10, 245, 5, so swapped channels would show in a comparison.
    if (image.BytesPerPixel() == 1) {
        RgbQuad table[256];
        for (int i = 0; i < 256; ++i)
            table[i] = RgbQuad{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 2), 0};
        image.SetColourTable(0, 256, table);
    }
}

// The ASSERT macros return from this helper only, so a calling test goes on after a mismatch,
// although it is still marked as failed.
void ExpectSamePicture(const DibImage& a, const DibImage& b)
{
    ASSERT_EQ(a.Width(), b.Width());
    ASSERT_EQ(a.Height(), b.Height());
    ASSERT_EQ(a.BytesPerPixel(), b.BytesPerPixel());
    // Counts picture bytes alone, so padding at the end of a row in memory may differ: a row 13
    // pixels wide at one byte each compares 13 bytes.
    const int rowBytes = a.Width() * a.BytesPerPixel();
    for (int y = 0; y < a.Height(); ++y)
        ASSERT_EQ(Bytes(a.Row(y), a.Row(y) + rowBytes), Bytes(b.Row(y), b.Row(y) + rowBytes)) << y;
    if (a.BytesPerPixel() == 1) {
        RgbQuad ta[256], tb[256];
        a.GetColourTable(0, 256, ta);
        b.GetColourTable(0, 256, tb);
        // Compares whole entries, so the fourth byte of each must survive the round trip as well.
        EXPECT_EQ(0, std::memcmp(ta, tb, sizeof ta));
    }
}

// RunLength8 goes with one byte per pixel only; EncodeBmp returns nothing for it at three bytes.
struct WriterCase {
    int width, height, bytesPerPixel;
    BmpCoding coding;
};

class BmpWriterRoundTrip : public ::testing::TestWithParam<WriterCase> {};

TEST_P(BmpWriterRoundTrip, ReadsBackTheSamePicture)
{
    const WriterCase c = GetParam();
    DibImage original;
    ASSERT_TRUE(original.Create(c.width, c.height, c.bytesPerPixel));
    Fill(original);
    const Bytes file = EncodeBmp(original, c.coding);
    // Empty output is how EncodeBmp refuses a picture. Stopping here keeps a writer's refusal from
    // looking like a reader's failure.
    ASSERT_FALSE(file.empty());
    MemoryStream stream(file);
    DibImage read;
    ASSERT_TRUE(ReadBmp(stream, read));
    ExpectSamePicture(original, read);
}

// The widths cover different amounts of filler: 13 bytes need three to reach a multiple of four,
// 13 x 3 = 39 need one, and 3 x 4 = 12 need none. The 600-byte rows make the run-length coder
// switch many times between runs and mixed bytes.
INSTANTIATE_TEST_SUITE_P(
    Depths, BmpWriterRoundTrip,
    ::testing::Values(WriterCase{1, 1, 1, BmpCoding::Uncompressed}, WriterCase{13, 5, 1, BmpCoding::Uncompressed},
                      WriterCase{13, 5, 3, BmpCoding::Uncompressed}, WriterCase{3, 4, 4, BmpCoding::Uncompressed},
                      WriterCase{1, 1, 1, BmpCoding::RunLength8}, WriterCase{2, 3, 1, BmpCoding::RunLength8},
                      WriterCase{600, 7, 1, BmpCoding::RunLength8}),
    [](const auto& info) {
        // The coding has to be part of the name, since test names must be unique within a suite:
        // the two 1 x 1 cases become 1x1x1 and 1x1x1Rle8.
        const WriterCase& c = info.param;
        return std::to_string(c.width) + "x" + std::to_string(c.height) + "x" + std::to_string(c.bytesPerPixel) +
               (c.coding == BmpCoding::RunLength8 ? "Rle8" : "");
    });

TEST(BmpWriter, RefusesWhatItCannotWrite)
{
    // A DibImage on which Create was not called stands for the empty picture.
    DibImage empty, trueColour;
    EXPECT_TRUE(EncodeBmp(empty).empty());
    ASSERT_TRUE(trueColour.Create(2, 2, 3));
    EXPECT_TRUE(EncodeBmp(trueColour, BmpCoding::RunLength8).empty());
    // One status serves both calls, so the second check also shows that a later fault replaces the
    // earlier one.
    FileStatus status;
    EXPECT_FALSE(WriteBmp(trueColour, "/nonexistent-folder/out.bmp", BmpCoding::Uncompressed, &status));
    EXPECT_EQ(status.fault, FileFault::NoSuchFile);
    EXPECT_FALSE(WriteBmp(empty, TempPath("empty.bmp").c_str(), BmpCoding::Uncompressed, &status));
    EXPECT_EQ(status.fault, FileFault::EmptyPicture);
}

TEST(BmpWriter, WritesAFileThatLoads)
{
    DibImage original;
    ASSERT_TRUE(original.Create(5, 3, 3));
    Fill(original);
    // The path already holds three bytes, so this covers replacing an existing file as well as
    // writing it.
    const std::string path = WriteTempFile("written.bmp", {1, 2, 3});
    ASSERT_TRUE(WriteBmp(original, path.c_str()));
    DibImage read;
    ASSERT_TRUE(LoadImageFile(path.c_str(), read));
    ExpectSamePicture(original, read);
}

// Whatever the padding of the rows in memory holds, the file's filler bytes are zero and the
// file is the same.
TEST(BmpWriter, FillerIsZeroWhateverThePaddingHolds)
{
    for (const BmpCoding coding : {BmpCoding::Uncompressed, BmpCoding::RunLength8}) {
        DibImage image;
        ASSERT_TRUE(image.Create(5, 3, 1));
        Fill(image);
        // The reference must be encoded before the padding is overwritten below.
        const Bytes clean = EncodeBmp(image, coding);
        // A row of five bytes is padded to eight, so bytes 5 to 7 are the padding that gets filled
        // with 0xAB.
        for (int y = 0; y < 3; ++y)
            std::memset(image.Row(y) + 5, 0xAB, 3);
        EXPECT_EQ(EncodeBmp(image, coding), clean);
        const std::string path = TempPath("padded.bmp");
        ASSERT_TRUE(WriteBmp(image, path.c_str(), coding));
        EXPECT_EQ(ReadFile(path), clean);
    }
}

TEST(BmpWriter, ReaderLeavesNoFileFillerInThePadding)
{
    BmpFixture f;
    f.width = 1;
    f.height = 2;
    // Two rows of one three-byte pixel, each followed by a filler byte of 0xEE to make four.
    f.pixels = {1, 2, 3, 0xEE, 4, 5, 6, 0xEE};
    const Bytes file = f.Encode();
    MemoryStream stream(file);
    DibImage image;
    ASSERT_TRUE(ReadBmp(stream, image));
    // Index 3 is the first byte after the pixel, where 0xEE would turn up if the reader copied
    // whole file rows.
    EXPECT_EQ(image.Row(0)[3], 0);
    EXPECT_EQ(image.Row(1)[3], 0);
}

TEST(BmpWriter, KeepsLinksAndPermissions)
{
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 3));
    const std::string target = WriteTempFile("target.bmp", {1});
    // Sets the mode explicitly, so that the check below does not depend on the process's umask.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const std::string link = TempPath("link.bmp");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(WriteBmp(image, link.c_str()));
    struct stat linkInfo {
    }, targetInfo{};
    // lstat describes the link itself, while stat follows it to the target. Both are needed to
    // tell a kept link from one replaced by a regular file.
    ASSERT_EQ(::lstat(link.c_str(), &linkInfo), 0);
    EXPECT_TRUE(S_ISLNK(linkInfo.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &targetInfo), 0);
    EXPECT_EQ(targetInfo.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadFile(target), EncodeBmp(image));
    // Nothing is left beside it.
    int files = 0;
    // Counts every name ending in .tmp in the shared folder, so a fixture with such a name would
    // make this test fail.
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(target).parent_path()))
        files += entry.path().string().ends_with(".tmp");
    EXPECT_EQ(files, 0);
}

// A link whose target does not exist yet stays a link, and the target is made.
TEST(BmpWriter, DanglingLinkGetsItsTargetMade)
{
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 3));
    // TempPath leaves no file here, which is what makes the link dangle.
    const std::string target = TempPath("later.bmp");
    const std::string link = TempPath("to-later.bmp");
    ASSERT_EQ(::symlink("later.bmp", link.c_str()), 0); // relative to the link's folder
    ASSERT_TRUE(WriteBmp(image, link.c_str()));
    struct stat linkInfo {};
    ASSERT_EQ(::lstat(link.c_str(), &linkInfo), 0);
    EXPECT_TRUE(S_ISLNK(linkInfo.st_mode));
    EXPECT_EQ(ReadFile(target), EncodeBmp(image));
}

TEST(BmpWriter, NameThatIsNotARegularFileIsLeftAlone)
{
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 3));
    const std::string fifo = TempPath("out.fifo");
    // Opening a pipe for writing blocks until a reader comes, so a writer that opened the name
    // before looking at its type would hang here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = TempPath("out-folder.bmp");
    std::filesystem::create_directory(folder);
    const std::string device = SpareDevice("out-device.bmp");
    ASSERT_FALSE(device.empty()) << "no device node can be made here";
    for (const std::string& name : {fifo, folder, device}) {
        // Inode and mode are taken before and after. A file renamed over the name would have
        // another inode, and the mode holds the file type besides the permissions.
        struct stat before {};
        ASSERT_EQ(::stat(name.c_str(), &before), 0);
        FileStatus status;
        EXPECT_FALSE(WriteBmp(image, name.c_str(), BmpCoding::Uncompressed, &status)) << name;
        EXPECT_EQ(status.Text(), "not a regular file");
        struct stat after {};
        ASSERT_EQ(::stat(name.c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino) << name;
        EXPECT_EQ(after.st_mode, before.st_mode) << name;
    }
}

// A read-only file is not replaced, although the folder would allow the rename; by root
// neither.
TEST(BmpWriter, ReadOnlyFileIsLeftAlone)
{
    DibImage image;
    ASSERT_TRUE(image.Create(2, 2, 3));
    const std::string path = WriteTempFile("read-only.bmp", {1, 2, 3});
    // Root passes the system's own permission checks, so under root the refusal can only come from
    // looking at the mode bits.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    FileStatus status;
    EXPECT_FALSE(WriteBmp(image, path.c_str(), BmpCoding::Uncompressed, &status));
    EXPECT_EQ(status.Text(), "permission denied");
    EXPECT_EQ(ReadFile(path), (Bytes{1, 2, 3}));
}

// A picture whose rows are made while they are written gives the same file, byte for byte, as
// the same picture held whole: odd widths (filler), every depth, several bands of rows, a
// row wider than a band. The rows are asked for bottom-up, each once.
TEST(BmpWriter, RowsMadeWhileWritingGiveTheSameFile)
{
    struct Shape {
        int width, height, bytesPerPixel;
    };
    // 1500 x 3 x 2000 is 9,000,000 bytes in many rows, while 1 << 23 is a single row of 8,388,608
    // bytes. The small shapes bring the filler: 7 x 3 = 21 bytes need three more.
    for (const Shape shape : {Shape{1, 1, 1}, Shape{13, 5, 1}, Shape{7, 3, 3}, Shape{1500, 2000, 3},
                              Shape{1100, 1000, 4}, Shape{1 << 23, 1, 1}}) {
        DibImage whole;
        ASSERT_TRUE(whole.Create(shape.width, shape.height, shape.bytesPerPixel));
        Fill(whole);
        PictureRowSource rows;
        rows.width = shape.width;
        rows.height = shape.height;
        rows.bytesPerPixel = shape.bytesPerPixel;
        whole.GetColourTable(0, 256, rows.colourTable.data());
        std::vector<int> asked;
        // Copies the picture bytes only, leaving any filler to the writer. The lambda holds
        // references to this pass's locals, so rows must not be used after the pass ends.
        rows.makeRow = [&](int y, std::uint8_t* row) {
            asked.push_back(y);
            std::memcpy(row, whole.Row(y), std::size_t(shape.width) * std::size_t(shape.bytesPerPixel));
        };
        const std::string path = TempPath("rows.bmp");
        ASSERT_TRUE(WriteBmp(rows, path.c_str())) << shape.width;
        EXPECT_EQ(ReadFile(path), EncodeBmp(whole)) << shape.width << " x " << shape.height;
        // For a height of 3 this is 2, 1, 0. Comparing the whole list catches a row asked for
        // twice or left out, as well as a wrong order.
        std::vector<int> bottomUp(std::size_t(shape.height));
        for (int i = 0; i < shape.height; ++i)
            bottomUp[std::size_t(i)] = shape.height - 1 - i;
        EXPECT_EQ(asked, bottomUp);
    }
}

TEST(BmpWriter, RowsMadeWhileWritingAreRefusedAsAPictureIs)
{
    // Both faults are present at first, no makeRow and too large a size, and the missing makeRow
    // is the one reported.
    PictureRowSource rows;
    rows.width = 65536;
    rows.height = 65537;
    rows.bytesPerPixel = 1;
    FileStatus status;
    const std::string path = TempPath("rows-refused.bmp");
    EXPECT_FALSE(WriteBmp(rows, path.c_str(), &status));
    EXPECT_EQ(status.fault, FileFault::EmptyPicture); // nothing makes the rows
    // With makeRow set, the size is the remaining fault: 65536 x 65537 is 4,295,032,832, above the
    // 4,294,967,295 that 32 bits hold.
    rows.makeRow = [](int, std::uint8_t*) { FAIL() << "no row is made for a refused file"; };
    EXPECT_FALSE(WriteBmp(rows, path.c_str(), &status));
    EXPECT_EQ(status.fault, FileFault::TooLargeForBmp);
    // One row of 65536 bytes fits, which leaves the device as the only reason to refuse.
    rows.height = 1;
    const std::string device = SpareDevice("rows-device.bmp");
    ASSERT_FALSE(device.empty()) << "no device node can be made here";
    EXPECT_FALSE(WriteBmp(rows, device.c_str(), &status));
    EXPECT_EQ(status.fault, FileFault::NotRegularFile);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// 65536 x 65537 bytes: more than BMP's 32-bit sizes hold. The memory is mapped but never
// touched, since the size is refused before any row is read.
TEST(BmpWriter, RefusesAFileLargerThanItsSizeFields)
{
    DibImage huge;
    ASSERT_TRUE(huge.Create(65536, 65537, 1));
    FileStatus status;
    const std::string path = TempPath("huge.bmp");
    EXPECT_FALSE(WriteBmp(huge, path.c_str(), BmpCoding::Uncompressed, &status));
    EXPECT_EQ(status.fault, FileFault::TooLargeForBmp);
    // A refusal on size must come before anything is created under the name.
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
