#include "picture/RasterBlit.h"

#include <algorithm>
#include <array>
#include <vector>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

#include "picture/VectorClones.h"

#if defined(__x86_64__) && !defined(TV_NO_SIMD)
#define TV_SSSE3_WIDEN 1
#include <immintrin.h>
#endif

namespace {

constexpr QRgb Opaque = 0xFF000000u;

// Blue, green, red bytes to opaque 32-bit pixels; returns how many pixels it did, leaving the
// rest (never more than five) to the plain loop. Four pixels a step, without reading past the
// row's last pixel.
#if defined(TV_SSSE3_WIDEN)
__attribute__((target("ssse3"))) int WidenBgrSsse3(const uchar* from, QRgb* out, int count)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i alpha = _mm_set1_epi32(int(Opaque));
    int i = 0;
    for (; i + 6 <= count; i += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 3 * i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_shuffle_epi8(bytes, spread), alpha));
    }
    return i;
}

int WidenBgr(const uchar* from, QRgb* out, int count)
{
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    return ssse3 ? WidenBgrSsse3(from, out, count) : 0;
}
#else
int WidenBgr(const uchar*, QRgb*, int)
{
    return 0;
}
#endif

// One source row, in picture order, as 32-bit pixels from x0 for count pixels.
TV_VECTOR_CLONES void ReadRow(const QImage& source, int row, int x0, int count, const std::array<QRgb, 256>& table, QRgb* out)
{
    const uchar* line = source.constScanLine(source.height() - 1 - row);
    switch (source.format()) {
    case QImage::Format_BGR888:
        for (int i = WidenBgr(line + 3 * x0, out, count); i < count; ++i) {
            const uchar* p = line + 3 * (x0 + i);
            out[i] = Opaque | (QRgb(p[2]) << 16) | (QRgb(p[1]) << 8) | p[0];
        }
        break;
    case QImage::Format_Indexed8:
        for (int i = 0; i < count; ++i)
            out[i] = table[line[x0 + i]];
        break;
    default:  // 32-bit: blue, green, red and a byte nothing reads
        for (int i = 0; i < count; ++i)
            out[i] = Opaque | reinterpret_cast<const QRgb*>(line)[x0 + i];
        break;
    }
}

} // namespace

bool RasterBlit(QPainter& painter, const QRect& target, const QImage& source, const QRect& from, int blankedParity)
{
#if defined(TV_NO_SIMD)
    // Qt's own drawing does every copy.
    return false;
#endif
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() ||
        painter.compositionMode() != QPainter::CompositionMode_Source)
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != int(transform.dx()) ||
        transform.dy() != int(transform.dy()))
        return false;
    const QImage::Format format = source.format();
    if (format != QImage::Format_BGR888 && format != QImage::Format_RGB32 && format != QImage::Format_Indexed8)
        return false;
    if (from.isEmpty() || target.width() % from.width() != 0 || target.height() % from.height() != 0 ||
        target.width() / from.width() != target.height() / from.height() ||
        !QRect(0, 0, source.width(), source.height()).contains(from))
        return false;
    const int m = target.width() / from.width();

    // Where the copy lands in the image, held to the image and to the region being painted.
    const QRect placed = target.translated(int(transform.dx()), int(transform.dy()));
    QRegion region = QRegion(placed).intersected(image->rect());
    if (const QRegion system = engine->systemClip(); !system.isEmpty())
        region = region.intersected(system);

    std::array<QRgb, 256> table{};
    if (format == QImage::Format_Indexed8) {
        const QList<QRgb> colours = source.colorTable();
        for (int i = 0; i < std::min<int>(256, int(colours.size())); ++i)
            table[i] = Opaque | colours[i];
    }
    const QRgb blank = format == QImage::Format_Indexed8 ? table[0] : Opaque;
    const auto blanked = [blankedParity](int sourceRow) { return (sourceRow & 1) == blankedParity; };
    std::vector<QRgb> row(std::size_t(from.width()));
    std::vector<QRgb> line(std::size_t(placed.width()));
    for (const QRect& rect : region) {
        // The source columns that this rectangle shows, the first from this phase of its block.
        const int offset = rect.left() - placed.left();
        const int firstColumn = offset / m;
        const int columns = (rect.right() - placed.left()) / m - firstColumn + 1;
        const std::size_t width = std::size_t(rect.width());
        int cachedRow = -1;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const int sourceRow = from.top() + (y - placed.top()) / m;
            auto* out = reinterpret_cast<QRgb*>(image->scanLine(y)) + rect.left();
            if (blanked(sourceRow)) {
                std::fill_n(out, width, blank);
                continue;
            }
            if (m == 1) {
                ReadRow(source, sourceRow, from.left() + firstColumn, columns, table, out);
                continue;
            }
            if (sourceRow != cachedRow) {
                // Read and widen each source row once; its m rows on screen are copies.
                ReadRow(source, sourceRow, from.left() + firstColumn, columns, table, row.data());
                std::size_t k = 0;
                for (int c = 0, phase = offset % m; c < columns && k < width; ++c, phase = 0) {
                    for (int r = phase; r < m && k < width; ++r)
                        line[k++] = row[std::size_t(c)];
                }
                cachedRow = sourceRow;
            }
            std::copy_n(line.begin(), width, out);
        }
    }
    return true;
}
