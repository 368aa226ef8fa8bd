// Writes the sample pictures into a folder: BMP of 8 (plain and run-length coded), 24 and 32
// bits, and PCX, each picture in the variants that show its effect best.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include "formats/BmpWriter.h"
#include "picture/DibImage.h"
#include "PcxWriter.h"
#include "SamplePictures.h"

namespace {

// The kind settles two things in WriteSample: how many bytes per pixel the picture is converted
// to, and which encoder and coding it then goes through.
enum class Kind { Bmp8, Rle8, Bmp24, Bmp32, Pcx };

struct Sample {
    const char* fileName;
    // Called only from WriteSample, once the application object exists. The table itself is built
    // before main starts, when text could not yet be drawn, so it holds functions and not finished
    // pictures.
    std::function<QImage()> draw;
    Kind kind;
};

const std::vector<Sample> Samples = {
    {"bars100.bmp", [] { return SamplePictures::ColourBars(640, 480, 100); }, Kind::Bmp24},
    {"bars100-small.bmp", [] { return SamplePictures::ColourBars(160, 120, 100); }, Kind::Bmp24},
    {"bars75.bmp", [] { return SamplePictures::ColourBars(640, 480, 75); }, Kind::Bmp24},
    {"bars75-8bit.bmp", [] { return SamplePictures::ColourBars(640, 480, 75); }, Kind::Bmp8},
    {"bars75-rle8.bmp", [] { return SamplePictures::ColourBars(640, 480, 75); }, Kind::Rle8},
    {"bars75.pcx", [] { return SamplePictures::ColourBars(640, 480, 75); }, Kind::Pcx},
    {"sweep.bmp", [] { return SamplePictures::HueSaturationSweep(640, 480); }, Kind::Bmp24},
    {"text.bmp", [] { return SamplePictures::ColouredText(640, 480); }, Kind::Bmp24},
    {"zoneplate.bmp", [] { return SamplePictures::ZonePlate(512, 512); }, Kind::Bmp24},
    {"scene.bmp", [] { return SamplePictures::Scene(640, 480); }, Kind::Bmp24},
    {"scene-32bit.bmp", [] { return SamplePictures::Scene(640, 480); }, Kind::Bmp32},
    {"scene-8bit.bmp", [] { return SamplePictures::Scene(640, 480); }, Kind::Bmp8},
    {"scene-rle8.bmp", [] { return SamplePictures::Scene(640, 480); }, Kind::Rle8},
    {"scene.pcx", [] { return SamplePictures::Scene(640, 480); }, Kind::Pcx},
    {"interlaceimage.bmp", [] { return SamplePictures::Scene(800, 600); }, Kind::Bmp24},
};

int BytesPerPixel(Kind kind)
{
    // Bmp8, Rle8 and Pcx all fall to 1, which makes ToDibImage build the colour table; EncodePcx
    // returns nothing for any other depth.
    return kind == Kind::Bmp24 ? 3 : kind == Kind::Bmp32 ? 4 : 1;
}

// The file written whole, or false with why not in `failure`.
bool WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes, QString& failure)
{
    // An encoder that refuses a picture hands back no bytes, as EncodePcx does; stopping here
    // keeps an empty file from replacing a good one.
    if (bytes.empty()) {
        failure = QStringLiteral("the picture could not be encoded");
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in the target's place only at commit, so a
    // failed open or a short write leaves an existing sample as it was.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size()) &&
        file.commit())
        return true;
    failure = file.errorString();
    return false;
}

bool WriteSample(const Sample& sample, const QDir& folder, QString& failure)
{
    DibImage image;
    if (!SamplePictures::ToDibImage(sample.draw(), BytesPerPixel(sample.kind), image)) {
        failure = QStringLiteral("no memory for the picture");
        return false;
    }
    const QString path = folder.filePath(QString::fromLatin1(sample.fileName));
    switch (sample.kind) {
    case Kind::Pcx:
        return WriteBytes(path, EncodePcx(image), failure);
    case Kind::Rle8:
        return WriteBytes(path, EncodeBmp(image, BmpCoding::RunLength8), failure);
    // Bmp8, Bmp24 and Bmp32 share this call: they differ only in the depth the image already has.
    default:
        return WriteBytes(path, EncodeBmp(image), failure);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Exit status 2 means wrong usage, 1 a folder or sample that failed.
    if (argc != 2) {
        std::fprintf(stderr, "usage: makesamples FOLDER\n");
        return 2;
    }
    // Text needs fonts, and fonts need a GUI application, but no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor reads the platform variable, so it must be set before this line.
    QGuiApplication application(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Also succeeds when the folder already exists, so a second run writes over the earlier
    // samples.
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "makesamples: %s: the folder cannot be made\n", argv[1]);
        return 1;
    }
    for (const Sample& sample : Samples) {
        QString failure;
        // The first failure ends the run; samples written before it stay in the folder.
        if (!WriteSample(sample, folder, failure)) {
            std::fprintf(stderr, "makesamples: %s: %s\n",
                         qPrintable(folder.filePath(QString::fromLatin1(sample.fileName))), qPrintable(failure));
            return 1;
        }
    }
    return 0;
}
