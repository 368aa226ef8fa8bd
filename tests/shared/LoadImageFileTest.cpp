#include <filesystem>

#include <gtest/gtest.h>

#include "DibImage.h"
#include "Fixtures.h"
#include "ImageFile.h"

namespace {

Bytes SmallBmp()
{
    BmpFixture f;
    f.width = 2;
    f.height = 1;
    f.pixels = {1, 2, 3, 4, 5, 6, 0, 0};
    return f.Encode();
}

Bytes SmallPcx()
{
    PcxFixture f;
    f.xMax = 1;
    f.bytesPerLine = 2;
    f.data = {7, 8};
    return f.Encode();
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
    broken[28] = 16;  // 16 bits per pixel: refused as BMP, and no PCX either
    const std::string missing = WriteTempFile("x", {}) + ".does-not-exist";
    for (const std::string& path : {WriteTempFile("broken.bmp", broken), WriteTempFile("empty.bmp", {}),
                                    missing, std::filesystem::temp_directory_path().string()}) {
        DibImage image;
        ASSERT_TRUE(image.Create(3, 3, 3));
        EXPECT_FALSE(LoadImageFile(path.c_str(), image)) << path;
        EXPECT_FALSE(image.IsValid());
    }
    DibImage image;
    EXPECT_FALSE(LoadImageFile(nullptr, image));
}

} // namespace
