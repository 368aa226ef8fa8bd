// The vectorscope pane against the signal model computed here apart from the code: a colour's
// point and the bar targets at U = 0.492 (B - Y), V = 0.877 (R - Y), the limit circle at the
// amplitude Fix saturation pulls back to, in the picture the view paints.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include "CompositeSignal.h"
#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "Vectorscope.h"
#include "WaveformPicture.h"

namespace {

constexpr int Side = 400;
// The pane of a 400 x 400 picture: 160 pixels from (240, 240); centre (320, 320); 79 pixels
// for 0.75 of amplitude.
constexpr int CentreX = 320;
constexpr int CentreY = 320;
constexpr double Scale = 79 / 0.75;

struct Chroma {
    double y, u, v;
};

Chroma Model(double r, double g, double b)
{
    const double y = 0.299 * r + 0.587 * g + 0.114 * b;
    return {y, 0.492 * (b - y), 0.877 * (r - y)};
}

// The two conversions one a line.
// clang-format off
int Column(const Chroma& c) { return CentreX + static_cast<int>(c.u * Scale); }
int Row(const Chroma& c) { return CentreY - static_cast<int>(c.v * Scale); }
// clang-format on

QColor Pixel(const DibImage& image, int x, int y)
{
    const std::uint8_t* p = image.Row(y) + 3 * x;
    return QColor(p[2], p[1], p[0]);
}

std::unique_ptr<DibImage> Render(const ColourTriple& colour, bool vectorscope = true)
{
    auto image = std::make_unique<DibImage>();
    EXPECT_TRUE(MakeWaveformPicture(Side, Side, {colour, true, true, vectorscope}, *image));
    return image;
}

struct MenuColour {
    const char* name;
    ColourTriple rgb;
};

class MenuColours : public ::testing::TestWithParam<MenuColour> {};

TEST_P(MenuColours, PointLiesAtTheColoursChroma)
{
    const ColourTriple& rgb = GetParam().rgb;
    const Chroma c = Model(rgb.first, rgb.second, rgb.third);
    const auto image = Render(rgb);
    // A black square of 7 x 7 around the point.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            EXPECT_EQ(Pixel(*image, Column(c) + dx, Row(c) + dy), QColor(0, 0, 0)) << dx << "," << dy;
    EXPECT_EQ(ChromaPixel(VectorscopePane(QRect(0, 0, Side, Side)), rgb), QPoint(Column(c), Row(c)));
}

TEST_P(MenuColours, CircleLiesAtTheAmplitudeFixSaturationPullsBackTo)
{
    const ColourTriple& rgb = GetParam().rgb;
    const Chroma c = Model(rgb.first, rgb.second, rgb.third);
    const double limit = std::min(1.2 - c.y, c.y + 0.2);
    const auto image = Render(rgb);
    // The circle crosses the U axis on both sides, and the V axis, at the limit.
    const int reach = static_cast<int>(limit * Scale);
    EXPECT_EQ(Pixel(*image, CentreX + reach, CentreY), QColor(200, 0, 0));
    EXPECT_EQ(Pixel(*image, CentreX - reach, CentreY), QColor(200, 0, 0));
    EXPECT_EQ(Pixel(*image, CentreX, CentreY - reach), QColor(200, 0, 0));

    double r = rgb.first, g = rgb.second, b = rgb.third;
    FixSaturation(r, g, b);
    const Chroma fixed = Model(r, g, b);
    if (CompositeExcursion(rgb.first, rgb.second, rgb.third) != 0.0) {
        EXPECT_NEAR(std::hypot(fixed.u, fixed.v), limit, 0.002);
    }
}

// Every black pixel of the pane that is no target box's outline and not the colour's point is
// a label's ink: it lies in the place found for its label, off the limit circle, and outside
// and apart from every target box, whatever the face and size of the font.
TEST_P(MenuColours, LabelsKeepClearOfTheTargetsAndTheCircle)
{
    const ColourTriple& rgb = GetParam().rgb;
    const Chroma c = Model(rgb.first, rgb.second, rgb.third);
    const double reach = std::min(1.2 - c.y, c.y + 0.2) * Scale;
    std::vector<QPoint> boxes;
    for (const BarTarget& target : BarTargets()) {
        const Chroma t = Model(target.rgb.first, target.rgb.second, target.rgb.third);
        boxes.emplace_back(Column(t), Row(t));
    }
    const QFont standard = QGuiApplication::font();
    for (const auto& [family, pixels] : {std::pair{"DejaVu Sans", 12},
                                         {"DejaVu Sans", 7},
                                         {"DejaVu Sans", 20},
                                         {"DejaVu Serif", 14},
                                         {"DejaVu Sans Mono", 16}}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(pixels);
        QGuiApplication::setFont(font);
        const auto image = Render(rgb);
        DibImage probe;
        ASSERT_TRUE(probe.Create(1, 1, 3));
        const std::vector<QRect> places = PlaceLabels(VectorscopePane(QRect(0, 0, Side, Side)), rgb,
                                                      probe.DrawingContext()->Painter()->fontMetrics());
        if (pixels <= 14) {
            EXPECT_EQ(std::count_if(places.begin(), places.end(), [](const QRect& r) { return !r.isEmpty(); }), 6)
                << family << " " << pixels;
        }
        int ink = 0;
        for (int y = 241; y < Side; ++y) {
            for (int x = 241; x < Side; ++x) {
                if (Pixel(*image, x, y) != QColor(0, 0, 0))
                    continue;
                const auto onOutline = [&](QPoint b) {
                    return std::max(std::abs(x - b.x()), std::abs(y - b.y())) == 4;
                };
                if (std::max(std::abs(x - Column(c)), std::abs(y - Row(c))) <= 3 ||
                    std::any_of(boxes.begin(), boxes.end(), onOutline))
                    continue;
                ++ink;
                const QString where = QStringLiteral("%1 %2 px, ink at %3,%4").arg(family).arg(pixels).arg(x).arg(y);
                EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](const QRect& r) {
                    return r.adjusted(-1, -1, 1, 1).contains(x, y);
                })) << where.toStdString();
                EXPECT_GE(std::abs(std::hypot(x - CentreX, y - CentreY) - reach), 1.5) << where.toStdString();
                for (const QPoint& b : boxes)
                    EXPECT_GT(std::max(std::abs(x - b.x()), std::abs(y - b.y())), 5) << where.toStdString();
            }
        }
        if (pixels <= 14) {
            EXPECT_GT(ink, 6 * 10) << family << " " << pixels;
        }
    }
    QGuiApplication::setFont(standard);
}

INSTANTIATE_TEST_SUITE_P(Colours, MenuColours,
                         ::testing::Values(MenuColour{"Red", {1, 0, 0}}, MenuColour{"Green", {0, 1, 0}},
                                           MenuColour{"Blue", {0, 0, 1}}, MenuColour{"Cyan", {0, 1, 1}},
                                           MenuColour{"Magenta", {1, 0, 1}}, MenuColour{"Yellow", {1, 1, 0}},
                                           MenuColour{"White", {1, 1, 1}}, MenuColour{"Black", {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Vectorscope, TargetsBoxTheSeventyFivePercentBars)
{
    const double bars[6][3] = {{0.75, 0.75, 0}, {0, 0.75, 0.75}, {0, 0.75, 0},
                               {0.75, 0, 0.75}, {0.75, 0, 0},    {0, 0, 0.75}};
    const auto image = Render({0.5, 0.5, 0.5});
    ASSERT_EQ(BarTargets().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const Chroma c = Model(bars[i][0], bars[i][1], bars[i][2]);
        for (const auto& [dx, dy] : {std::pair{-4, -4}, {4, -4}, {4, 4}, {-4, 4}, {0, -4}, {-4, 0}})
            EXPECT_EQ(Pixel(*image, Column(c) + dx, Row(c) + dy), QColor(0, 0, 0)) << i << ": " << dx << "," << dy;
        const ColourTriple& target = BarTargets()[i].rgb;
        EXPECT_EQ((std::array{target.first, target.second, target.third}),
                  (std::array{bars[i][0], bars[i][1], bars[i][2]}));
    }
}

struct Axis {
    const char* name;
    double degrees; // from U, counter-clockwise
};

class Axes : public ::testing::TestWithParam<Axis> {};

// Each axis runs through the centre at its angle, both ways: every few pixels out along it, clear
// of the targets, their labels and black's small circle (its point is the centre), some pixel
// within one pixel of the line and two along it has the axis colour (the dotted I and Q leave
// gaps between their dots).
TEST_P(Axes, RunAtTheirAngles)
{
    const ColourTriple black{0, 0, 0};
    const auto image = Render(black);
    const QRect pane = VectorscopePane(QRect(0, 0, Side, Side));
    DibImage probe;
    ASSERT_TRUE(probe.Create(1, 1, 3));
    const std::vector<QRect> labels = PlaceLabels(pane, black, probe.DrawingContext()->Painter()->fontMetrics());
    const double circle = 0.2 * Scale;
    const double angle = GetParam().degrees * std::acos(-1.0) / 180;
    const double ex = std::cos(angle), ey = -std::sin(angle);
    int seen = 0;
    for (const int side : {1, -1}) {
        for (int out = 26; out <= 74; out += 3) {
            const double x = CentreX + side * out * ex, y = CentreY + side * out * ey;
            const QPoint at(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
            const bool nearTarget = std::any_of(BarTargets().begin(), BarTargets().end(), [&](const BarTarget& t) {
                const Chroma c = Model(t.rgb.first, t.rgb.second, t.rgb.third);
                return std::max(std::abs(at.x() - Column(c)), std::abs(at.y() - Row(c))) <= 7;
            });
            const bool onLabel = std::any_of(labels.begin(), labels.end(),
                                             [&](const QRect& r) { return r.adjusted(-3, -3, 3, 3).contains(at); });
            if (nearTarget || onLabel || std::abs(out - circle) < 3)
                continue;
            ++seen;
            bool found = false;
            for (int dy = -3; dy <= 3 && !found; ++dy) {
                for (int dx = -3; dx <= 3 && !found; ++dx) {
                    const double px = at.x() + dx - CentreX, py = at.y() + dy - CentreY;
                    const double along = px * ex + py * ey, across = px * ey - py * ex;
                    found = std::abs(across) <= 1 && std::abs(along - side * out) <= 2 &&
                            Pixel(*image, at.x() + dx, at.y() + dy) == QColor(200, 200, 200);
                }
            }
            EXPECT_TRUE(found) << GetParam().name << " axis, " << side * out << " pixels out, at " << at.x() << ","
                               << at.y();
        }
    }
    EXPECT_GE(seen, 20) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(UVIQ, Axes, ::testing::Values(Axis{"U", 0}, Axis{"V", 90}, Axis{"I", 123}, Axis{"Q", 33}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Vectorscope, PaneCoversTheLowerRightAndNothingElse)
{
    const auto with = Render({1, 0, 0});
    const auto without = Render({1, 0, 0}, false);
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            if (x < 240 || y < 240) {
                ASSERT_EQ(Pixel(*with, x, y), Pixel(*without, x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_EQ(VectorscopePane(QRect(0, 0, 640, 300)), QRect(520, 180, 120, 120));
    EXPECT_TRUE(VectorscopePane(QRect(0, 0, 39, 400)).isEmpty());
    EXPECT_EQ(AmplitudeLimit(1.5), 0.0);
}

} // namespace
