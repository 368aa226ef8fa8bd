#include "picture/RasterBlit.h"

#include <algorithm>
#include <array>
#include <optional>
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
TV_VECTOR_CLONES void ReadRow(const QImage& source, int row, int x0, int count, const std::array<QRgb, 256>& table,
                              QRgb* out)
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
    default: // 32-bit: blue, green, red and a byte nothing reads
        for (int i = 0; i < count; ++i)
            out[i] = Opaque | reinterpret_cast<const QRgb*>(line)[x0 + i];
        break;
    }
}

// Where a direct copy lands: the target's image, the copy's place in it held to the image and
// to the region being painted, and the magnification. Null when the direct path does not take
// the case.
struct Landing {
    QImage* image = nullptr;
    QRect placed;
    QRegion region;
    int m = 1;
    int dx = 0; // the painter's move of the origin
};

Landing Land(QPainter& painter, const QRect& target, const QImage& source, const QRect& from)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || painter.hasClipping() ||
        painter.compositionMode() != QPainter::CompositionMode_Source)
        return {};
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return {};
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return {};
    const QTransform transform = painter.deviceTransform();
    if (transform.type() > QTransform::TxTranslate || transform.dx() != int(transform.dx()) ||
        transform.dy() != int(transform.dy()))
        return {};
    const QImage::Format format = source.format();
    if (format != QImage::Format_BGR888 && format != QImage::Format_RGB32 && format != QImage::Format_Indexed8)
        return {};
    if (from.isEmpty() || target.width() % from.width() != 0 || target.height() % from.height() != 0 ||
        target.width() / from.width() != target.height() / from.height() ||
        !QRect(0, 0, source.width(), source.height()).contains(from))
        return {};

    Landing landing;
    landing.image = image;
    landing.m = target.width() / from.width();
    landing.dx = int(transform.dx());
    landing.placed = target.translated(landing.dx, int(transform.dy()));
    landing.region = QRegion(landing.placed).intersected(image->rect());
    if (const QRegion system = engine->systemClip(); !system.isEmpty())
        landing.region = landing.region.intersected(system);
    return landing;
}

// The colour table of an 8-bit picture as opaque pixels; zeros for other pictures.
std::array<QRgb, 256> OpaqueTable(const QImage& source)
{
    std::array<QRgb, 256> table{};
    if (source.format() == QImage::Format_Indexed8) {
        const QList<QRgb> colours = source.colorTable();
        for (int i = 0; i < std::min<int>(256, int(colours.size())); ++i)
            table[i] = Opaque | colours[i];
    }
    return table;
}

// Writes the image columns [x0, x1) of the copy's rows from one picture. Each source row is
// read and widened once; its m rows on screen are copies.
class RowWriter {
public:
    RowWriter(const QImage& source, const std::array<QRgb, 256>& table, const QRect& from, const Landing& landing,
              int x0, int x1)
        : m_source(source),
          m_table(table),
          m_m(landing.m),
          m_width(std::size_t(x1 - x0))
    {
        // The source columns that the columns show, the first from this phase of its block.
        const int offset = x0 - landing.placed.left();
        const int first = offset / m_m;
        m_first = from.left() + first;
        m_columns = (x1 - 1 - landing.placed.left()) / m_m - first + 1;
        m_phase = offset % m_m;
        if (m_m > 1) {
            m_row.resize(std::size_t(m_columns));
            m_line.resize(m_width);
        }
    }

    // out: the image row's pixel x0.
    void Write(int sourceRow, QRgb* out)
    {
        if (m_m == 1) {
            ReadRow(m_source, sourceRow, m_first, m_columns, m_table, out);
            return;
        }
        if (sourceRow != m_cachedRow) {
            ReadRow(m_source, sourceRow, m_first, m_columns, m_table, m_row.data());
            std::size_t k = 0;
            for (int c = 0, phase = m_phase; c < m_columns && k < m_width; ++c, phase = 0) {
                for (int r = phase; r < m_m && k < m_width; ++r)
                    m_line[k++] = m_row[std::size_t(c)];
            }
            m_cachedRow = sourceRow;
        }
        std::copy_n(m_line.begin(), m_width, out);
    }

private:
    const QImage& m_source;
    const std::array<QRgb, 256>& m_table;
    int m_m;
    std::size_t m_width;
    int m_first = 0;
    int m_columns = 0;
    int m_phase = 0;
    std::vector<QRgb> m_row;
    std::vector<QRgb> m_line;
    int m_cachedRow = -1;
};

} // namespace

bool RasterBlit(QPainter& painter, const QRect& target, const QImage& source, const QRect& from, int blankedParity)
{
#if defined(TV_NO_SIMD)
    // Qt's own drawing does every copy.
    return false;
#endif
    const Landing landing = Land(painter, target, source, from);
    if (!landing.image)
        return false;
    const std::array<QRgb, 256> table = OpaqueTable(source);
    const QRgb blank = source.format() == QImage::Format_Indexed8 ? table[0] : Opaque;
    const auto blanked = [blankedParity](int sourceRow) { return (sourceRow & 1) == blankedParity; };
    for (const QRect& rect : landing.region) {
        RowWriter writer(source, table, from, landing, rect.left(), rect.right() + 1);
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const int sourceRow = from.top() + (y - landing.placed.top()) / landing.m;
            auto* out = reinterpret_cast<QRgb*>(landing.image->scanLine(y)) + rect.left();
            if (blanked(sourceRow))
                std::fill_n(out, rect.width(), blank);
            else
                writer.Write(sourceRow, out);
        }
    }
    return true;
}

bool RasterBlitSplit(QPainter& painter, const QRect& target, const QImage& left, const QImage& right, const QRect& from,
                     int divider, QRgb line)
{
#if defined(TV_NO_SIMD)
    return false;
#endif
    if (left.format() != right.format() || left.size() != right.size())
        return false;
    const Landing landing = Land(painter, target, left, from);
    if (!landing.image)
        return false;
    const std::array<QRgb, 256> leftTable = OpaqueTable(left), rightTable = OpaqueTable(right);
    const int column = divider + landing.dx;
    for (const QRect& rect : landing.region) {
        // Each row in one pass: the left picture, the line, the right picture.
        const int end = rect.right() + 1;
        const int leftEnd = std::clamp(column, rect.left(), end), rightStart = std::clamp(column + 1, rect.left(), end);
        std::optional<RowWriter> leftPart, rightPart;
        if (rect.left() < leftEnd)
            leftPart.emplace(left, leftTable, from, landing, rect.left(), leftEnd);
        if (rightStart < end)
            rightPart.emplace(right, rightTable, from, landing, rightStart, end);
        const bool lineShows = column >= rect.left() && column < end;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            const int sourceRow = from.top() + (y - landing.placed.top()) / landing.m;
            auto* out = reinterpret_cast<QRgb*>(landing.image->scanLine(y));
            if (leftPart)
                leftPart->Write(sourceRow, out + rect.left());
            if (lineShows)
                out[column] = Opaque | line;
            if (rightPart)
                rightPart->Write(sourceRow, out + rightStart);
        }
    }
    return true;
}
