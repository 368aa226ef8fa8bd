/*
 * Draws sample pictures as 32-bit QImages and turns finished ones into DibImage pixels. Each
 * drawing function starts from a filled picture made by Blank, then paints shapes through a
 * QPainter or computes pixels straight into the scan lines; Scene does both, in that order.
 * ToDibImage is a separate last step that works on a picture of any format. The calls share only
 * constant tables, so nothing carries over from one picture to the next.
 */
#include "SamplePictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "picture/DibImage.h"

namespace SamplePictures {

namespace {

// The components are switches, 0 or 1, which ColourBars multiplies by its level; they are not 0 to
// 255 values.
struct Rgb {
    int r, g, b;
};

// Bars in the usual order, falling luma from left to right.
constexpr std::array<Rgb, 8> BarColours = {{
    {1, 1, 1},
    {1, 1, 0},
    {0, 1, 1},
    {0, 1, 0},
    {1, 0, 1},
    {1, 0, 0},
    {0, 0, 1},
    {0, 0, 0},
}};

// Grounds and inks for the text picture: pairs whose colour differs more than their luma.
struct TextPair {
    QColor ground;
    QColor ink;
};
// ColouredText gives each pair one band and divides the height by the number of pairs, so a
// further pair makes every band narrower.
const std::array<TextPair, 6> TextPairs = {{
    {QColor(0, 160, 0), QColor(255, 0, 0)},
    {QColor(255, 255, 0), QColor(0, 0, 255)},
    {QColor(0, 0, 200), QColor(255, 255, 0)},
    {QColor(0, 200, 0), QColor(255, 0, 255)},
    {QColor(220, 0, 0), QColor(0, 255, 255)},
    {QColor(255, 255, 255), QColor(200, 0, 0)},
}};

// Callers rely on the RGB32 format, since some of them write the scan lines as one QRgb per pixel.
// The fill is needed because a new QImage has undefined contents.
QImage Blank(int width, int height, QColor colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    return picture;
}

} // namespace

QImage ColourBars(int width, int height, int percent)
{
    QImage picture = Blank(width, height, Qt::black);
    // Adding 50 before the division rounds to the nearest level: 75 percent gives (19125 + 50) /
    // 100 = 191.
    const int level = (255 * percent + 50) / 100;
    QPainter painter(&picture);
    for (int i = 0; i < int(BarColours.size()); ++i) {
        // Both edges come from the full width, so one bar ends where the next begins and spare
        // pixels are spread out: width 100 gives edges at 0, 12, 25, 37, 50 and so on up to 100.
        const int left = i * width / 8, right = (i + 1) * width / 8;
        const Rgb& c = BarColours[i];
        painter.fillRect(left, 0, right - left, height, QColor(c.r * level, c.g * level, c.b * level));
    }
    return picture;
}

QImage HueSaturationSweep(int width, int height)
{
    QImage picture = Blank(width, height, Qt::black);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // The max keeps a picture of one row from dividing by zero; in a taller one the bottom row
        // reaches saturation 0, which is white.
        const double saturation = 1.0 - double(y) / std::max(1, height - 1);
        // The hue x / width stays below 1, so the red of the left edge does not return at the
        // right.
        for (int x = 0; x < width; ++x)
            line[x] = QColor::fromHsvF(float(x) / width, float(saturation), 1.0f).rgb();
    }
    return picture;
}

QImage ColouredText(int width, int height)
{
    QImage picture = Blank(width, height, Qt::white);
    QPainter painter(&picture);
    // Rows left over by the division stay white: height 100 gives bands of 16 rows and 4 white
    // ones below. Under six rows a band is still 1 high, and the later bands fall outside the
    // picture.
    const int bandHeight = std::max(1, height / int(TextPairs.size()));
    QFont font("DejaVu Sans");
    for (int i = 0; i < int(TextPairs.size()); ++i) {
        const QRect band(0, i * bandHeight, width, bandHeight);
        painter.fillRect(band, TextPairs[i].ground);
        painter.setPen(TextPairs[i].ink);
        int x = 6;
        // Six sizes, 7 to 22 pixels, placed side by side until one would start beyond the right
        // edge.
        for (int pixels = 7; pixels <= 22 && x < width; pixels += 3) {
            font.setPixelSize(pixels);
            painter.setFont(font);
            const QString text = QStringLiteral("Colour %1px").arg(pixels);
            painter.drawText(QRect(x, band.top(), width - x, band.height()), Qt::AlignVCenter | Qt::AlignLeft, text);
            // The metrics are those of the font set just above, so each sample moves the next by
            // its own width.
            x += painter.fontMetrics().horizontalAdvance(text) + 12;
        }
    }
    return picture;
}

QImage ZonePlate(int width, int height)
{
    QImage picture = Blank(width, height, Qt::black);
    const double cx = width / 2.0, cy = height / 2.0;
    // The rings reach two pixels per cycle at the nearer edge.
    const double radius = std::min(cx, cy);
    // The phase pi * d² / (2 * radius) grows by pi * d / radius per pixel at distance d. At d =
    // radius that is pi, half a cycle per pixel.
    const double pi = std::acos(-1.0);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Half a pixel is added to measure from pixel centres, which keeps the rings symmetric
            // about the middle.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double t = 0.5 + 0.5 * std::cos(pi * (dx * dx + dy * dy) / (2.0 * radius));
            // Blends (255, 60, 0) at t = 1 with (0, 120, 255) at t = 0. Their lumas are near each
            // other, about 111 and 100, so the rings differ mainly in colour.
            line[x] = qRgb(int(255 * t + 0.5), int(60 * t + 120 * (1 - t) + 0.5), int(255 * (1 - t) + 0.5));
        }
    }
    return picture;
}

// Shapes are painted from back to front, each covering what lies behind it. Positions are
// fractions of the size, while the clapboard spacing, pen width and sign corners are fixed in
// pixels.
QImage Scene(int width, int height)
{
    QImage picture = Blank(width, height, Qt::black);
    const double w = width, h = height;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // Below 0.6 of the height the gradient holds its last colour; the hills cover that part.
    QLinearGradient sky(0, 0, 0, h * 0.6);
    sky.setColorAt(0, QColor(40, 90, 190));
    sky.setColorAt(1, QColor(200, 220, 240));
    painter.fillRect(picture.rect(), sky);

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 220, 60));
    painter.drawEllipse(QPointF(w * 0.8, h * 0.18), h * 0.08, h * 0.08);

    QPainterPath far;
    far.moveTo(0, h * 0.62);
    far.cubicTo(w * 0.25, h * 0.45, w * 0.45, h * 0.58, w * 0.7, h * 0.5);
    far.cubicTo(w * 0.85, h * 0.46, w * 0.95, h * 0.55, w, h * 0.52);
    far.lineTo(w, h);
    far.lineTo(0, h);
    painter.setBrush(QColor(70, 130, 60));
    painter.drawPath(far);

    QPainterPath near;
    near.moveTo(0, h * 0.8);
    near.cubicTo(w * 0.3, h * 0.68, w * 0.6, h * 0.86, w, h * 0.72);
    near.lineTo(w, h);
    near.lineTo(0, h);
    QLinearGradient grass(0, h * 0.7, 0, h);
    grass.setColorAt(0, QColor(110, 170, 50));
    grass.setColorAt(1, QColor(40, 90, 30));
    painter.setBrush(grass);
    painter.drawPath(near);

    // A red house with thin white clapboards: fine horizontal detail.
    const QRectF house(w * 0.12, h * 0.5, w * 0.22, h * 0.2);
    painter.setBrush(QColor(190, 30, 30));
    painter.drawRect(house);
    painter.setPen(QPen(QColor(245, 245, 245), 1));
    // Without antialiasing each line stays on one row at full contrast instead of being blended
    // over two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (double y = house.top() + 3; y < house.bottom(); y += 3)
        painter.drawLine(QPointF(house.left(), y), QPointF(house.right(), y));
    painter.setRenderHint(QPainter::Antialiasing);
    // Back to no outline, or the roof, window and trees would get the white clapboard pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(60, 40, 110));
    painter.drawPolygon(
        QPolygonF({QPointF(house.left() - w * 0.02, house.top()), QPointF(house.center().x(), house.top() - h * 0.1),
                   QPointF(house.right() + w * 0.02, house.top())}));
    painter.setBrush(QColor(255, 200, 0));
    painter.drawRect(QRectF(house.left() + house.width() * 0.15, house.top() + house.height() * 0.3,
                            house.width() * 0.2, house.height() * 0.3));

    // Trees.
    for (int i = 0; i < 5; ++i) {
        // The base alternates between 0.66 and 0.68 of the height, so the trees do not stand in
        // one straight row. The crown is drawn after the trunk and hides its top.
        const double x = w * (0.45 + 0.1 * i), base = h * (0.66 + 0.02 * (i % 2));
        painter.setBrush(QColor(100, 60, 30));
        painter.drawRect(QRectF(x - w * 0.005, base - h * 0.04, w * 0.01, h * 0.05));
        painter.setBrush(QColor(20 + 15 * i, 100 + 10 * i, 40));
        painter.drawEllipse(QPointF(x, base - h * 0.07), w * 0.03, h * 0.05);
    }

    // A sign with small coloured lettering.
    const QRectF sign(w * 0.6, h * 0.8, w * 0.32, h * 0.12);
    painter.setBrush(QColor(20, 60, 160));
    painter.drawRoundedRect(sign, 6, 6);
    QFont font("DejaVu Sans");
    font.setPixelSize(std::max(8, int(h * 0.045)));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(255, 230, 0));
    painter.drawText(sign, Qt::AlignCenter, QStringLiteral("COLOUR TV"));
    // Painting must be finished here, because the loop below reads and rewrites the pixels
    // directly.
    painter.end();

    // A little grain, the same every time, so the picture is not flat like a drawing.
    std::uint32_t seed = 12345;
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Unsigned arithmetic wraps modulo 2 to the 32nd, which the generator depends on. The
            // sequence runs on from row to row, so the grain at a place depends on the width too.
            seed = seed * 1664525u + 1013904223u;
            // The top three bits give 0 to 7, hence noise from -4 to 3. The high bits are used
            // because the low bits of such a generator repeat after short periods.
            const int noise = int(seed >> 29) - 4;
            // One noise value serves all three channels, so it changes brightness rather than hue;
            // the clamp stops a channel wrapping round at 0 or 255.
            auto grain = [noise](int v) { return std::clamp(v + noise, 0, 255); };
            line[x] = qRgb(grain(qRed(line[x])), grain(qGreen(line[x])), grain(qBlue(line[x])));
        }
    }
    return picture;
}

bool ToDibImage(const QImage& picture, int bytesPerPixel, DibImage& image)
{
    if (!image.Create(picture.width(), picture.height(), bytesPerPixel))
        return false;
    if (bytesPerPixel == 1) {
        const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::DiffuseDither);
        // Zeroed first, so entries beyond the picture's own colours are black when all 256 are
        // set.
        RgbQuad table[256] = {};
        const QList<QRgb> colours = indexed.colorTable();
        for (int i = 0; i < std::min<int>(256, int(colours.size())); ++i)
            table[i] = RgbQuad{std::uint8_t(qBlue(colours[i])), std::uint8_t(qGreen(colours[i])),
                               std::uint8_t(qRed(colours[i])), 0};
        image.SetColourTable(0, 256, table);
        // Copied row by row and only for the visible width, because QImage pads its lines to 32
        // bits.
        for (int y = 0; y < picture.height(); ++y)
            std::memcpy(image.Row(y), indexed.constScanLine(y), std::size_t(picture.width()));
        return true;
    }
    // The conversion makes the QRgb cast below valid whatever format the caller's picture has.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        std::uint8_t* to = image.Row(y);
        for (int x = 0; x < picture.width(); ++x, to += bytesPerPixel) {
            to[0] = std::uint8_t(qBlue(from[x]));
            to[1] = std::uint8_t(qGreen(from[x]));
            to[2] = std::uint8_t(qRed(from[x]));
            if (bytesPerPixel == 4)
                to[3] = 0;
        }
    }
    return true;
}

} // namespace SamplePictures
