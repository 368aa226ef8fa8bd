/*
 * Fills three 4096 x 4096 24-bit pictures: a drawn scene, the same scene with Gaussian grain, and
 * random bytes. It stops with false at the first picture that can't be made, leaving later ones
 * unfilled. Fixed seeds make runs repeatable.
 */
#include "CloudPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

#include <QGuiApplication>

#include "picture/DibImage.h"
#include "SamplePictures.h"

bool MakeCloudPictures(int argc, char** argv, DibImage& scene, DibImage& grainy, DibImage& noise)
{
    constexpr int Side = 4096;
    // The scene's sign has text, and text needs a GUI application; no window is opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while constructing this, so the variable must be set before.
    QGuiApplication application(argc, argv);
    if (!SamplePictures::ToDibImage(SamplePictures::Scene(Side, Side), 3, scene))
        return false;
    if (!SamplePictures::ToDibImage(SamplePictures::Scene(Side, Side), 3, grainy))
        return false;
    std::mt19937 grain(5);
    std::normal_distribution<double> level(0.0, 3.0);
    for (int y = 0; y < Side; ++y) {
        std::uint8_t* row = grainy.Row(y);
        // Clamping keeps grain from wrapping: 254 + 3 becomes 255, not 1.
        for (int x = 0; x < 3 * Side; ++x)
            row[x] = std::uint8_t(std::clamp(int(row[x] + std::lround(level(grain))), 0, 255));
    }
    // Undefined contents suffice because the loop below overwrites every pixel.
    if (!noise.Create(Side, Side, 3, DibImage::InitialBytes::Undefined))
        return false;
    std::mt19937 random(23);
    for (int y = 0; y < Side; ++y) {
        std::uint8_t* row = noise.Row(y);
        for (int x = 0; x < 3 * Side; ++x)
            row[x] = std::uint8_t(random());
    }
    return true;
}
