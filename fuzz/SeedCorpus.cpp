// Writes the seed corpus of the fuzz targets: small good files of every kind the readers take,
// and near misses of each, one file per input; for the importer, small PNG, JPEG, TIFF, WebP,
// GIF and BMP files made through Qt's writers and our own encoders, and the hostile kinds.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QImage>

#include "formats/BmpWriter.h"
#include "picture/DibImage.h"
#include "FileContents.h"
#include "Fixtures.h"
#include "PcxWriter.h"
#include "PictureFixtures.h"

namespace {

// A seed written, or the program ended with the file and the reason: a missing seed would
// leave a reader's fuzzing without the kind it stands for.
void Write(const std::filesystem::path& folder, const std::string& name, const Bytes& bytes)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::string failure = folder.string() + ": " + error.message();
    if (error || !WriteFileBytes((folder / name).string(), bytes, failure)) {
        std::fprintf(stderr, "seedcorpus: %s\n", failure.c_str());
        std::exit(1);
    }
}

void Pattern(DibImage& image)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width() * image.BytesPerPixel(); ++x)
            image.Row(y)[x] = std::uint8_t((x / 3) % 2 ? x * 7 + y : y);
    const std::vector<RgbQuad> table = GreyTable(256);
    image.SetColourTable(0, 256, table.data());
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: seedcorpus FOLDER\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{1, 1}, Size{3, 2}, Size{13, 5}, Size{300, 3}}) {
        const std::string tag = std::to_string(size.width) + "x" + std::to_string(size.height);
        for (int depth : {1, 3, 4}) {
            DibImage image;
            if (!image.Create(size.width, size.height, depth))
                return 1;
            Pattern(image);
            Write(root / "bmp", tag + "-" + std::to_string(8 * depth) + ".bmp", EncodeBmp(image));
            if (depth != 1)
                continue;
            const Bytes rle = EncodeBmp(image, BmpCoding::RunLength8);
            Write(root / "bmp", tag + "-rle8.bmp", rle);
            Bytes codes(rle.begin() + 14 + 40 + 1024, rle.end());
            codes.insert(codes.begin(), {std::uint8_t(size.width - 1), std::uint8_t(size.height - 1)});
            if (size.width <= 256 && size.height <= 256)
                Write(root / "rle8", tag + ".rle", codes);
            Write(root / "pcx", tag + ".pcx", EncodePcx(image));
        }
    }
    // Near misses: a top-down picture, a colour table of 16, a jump code, a 3-plane PCX.
    BmpFixture topDown;
    topDown.width = 2;
    topDown.height = -2;
    topDown.pixels = BmpRows({{1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}});
    Write(root / "bmp", "top-down.bmp", topDown.Encode());
    BmpFixture sixteen;
    sixteen.width = 4;
    sixteen.height = 1;
    sixteen.bitsPerPixel = 8;
    sixteen.coloursUsed = 16;
    sixteen.colourTable = GreyTable(16);
    sixteen.pixels = {1, 2, 3, 15};
    Write(root / "bmp", "sixteen-colours.bmp", sixteen.Encode());
    Write(root / "rle8", "jump.rle", {3, 1, 0, 2, 1, 1, 3, 9, 0, 0, 0, 1});
    PcxFixture planes;
    planes.xMax = 1;
    planes.planes = 3;
    planes.bytesPerLine = 2;
    planes.data = {0xC2, 4, 0xC2, 5, 0xC2, 6};
    Write(root / "pcx", "three-planes.pcx", planes.Encode());
    // Every kind that Qt's readers are asked for, and a header claiming a huge picture.
    std::string failure;
    if (!WriteImportFixtures((root / "import").string(), failure)) {
        std::fprintf(stderr, "seedcorpus: %s\n", failure.c_str());
        return 1;
    }
    Write(root / "import", "claims-huge.png", ClaimingPng(100000, 100000));
    // The hostile kinds just past their bounds: a logical screen larger than the image, a chunk
    // longer than the file, markers and scans beyond what a picture needs.
    Write(root / "import", "screen.gif", ScreenGif(16385, 16385));
    Write(root / "import", "long-text.png", PngWithLongChunk("tEXt", 0x7ffffff0));
    Write(root / "import", "comments.jpg", JpegWithMarkers(0xFE, 1001));
    Write(root / "import", "exif-after-scan.jpg", JpegWithMarkers(0xE1, 1001, true));
    QImage flat(16, 16, QImage::Format_RGB32);
    flat.fill(qRgb(90, 140, 200));
    Write(root / "import", "scans.jpg", ProgressiveJpeg(flat, 501));
    return 0;
}
