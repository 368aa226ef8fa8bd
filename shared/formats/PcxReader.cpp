#include "formats/PcxReader.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <span>
#include <vector>

#include "files/ByteStream.h"
#include "picture/DibImage.h"
#include "files/FileStatus.h"
#include "formats/PcxHeader.h"
#include "formats/WholeRead.h"

#if defined(__x86_64__) && !defined(TV_NO_SIMD)
#define TV_PCX_SIMD 1
#include <immintrin.h>
#else
#define TV_PCX_SIMD 0
#endif

namespace {

constexpr int PaletteEntries = PcxHeader::PaletteEntries;
constexpr int PaletteSize = PcxHeader::PaletteSize;
constexpr std::uint8_t RunFlag = PcxHeader::RunFlag;
constexpr int MaxRun = PcxHeader::MaxRun;

// Before the picture is made: a supported layout, and enough coded bytes in the file for every
// line, each byte giving at most 63 / 2 pixels (a run code and its value). A refused header
// without ZSoft's mark is most likely no PCX file at all, and is called so.
bool IsPlausible(const PcxHeader& h, std::int64_t fileSize, FileStatus* status)
{
    const bool marked = h.manufacturer == PcxHeader::ZSoft;
    auto refuse = [&](FileFault fault, std::int64_t detail = 0) {
        return Fail(status, marked ? fault : FileFault::NotAPicture, detail);
    };
    if (h.Width() <= 0 || h.Height() <= 0)
        return refuse(FileFault::PcxSize);
    if (!DibImage::CanHold(h.Width(), h.Height(), 1))
        return refuse(FileFault::PictureTooLarge);
    if (h.bitsPerPixel != 8)
        return refuse(FileFault::PcxBitDepth, h.bitsPerPixel);
    if (h.planes != 1)
        return refuse(FileFault::PcxPlanes, h.planes);
    if (h.bytesPerLine < h.Width())
        return refuse(FileFault::PcxBytesPerLine);
    if (fileSize < PaletteSize + 1)
        return refuse(FileFault::PcxNoPalette);
    const std::int64_t leastBytesPerLine = (2 * std::int64_t(h.bytesPerLine) + MaxRun - 1) / MaxRun;
    if (leastBytesPerLine * h.Height() > fileSize - PcxHeader::Size)
        return refuse(FileFault::EndsInPixels);
    return true;
}

// One code at x: a run of up to 63 copies of the next byte, held to the picture's width, or
// one literal pixel (the filler bytes beyond the width come only as literals). Runs through
// the stream a byte at a time; used where the buffer holds less than two bytes.
bool DecodeCode(ByteStream& stream, const PcxHeader& header, std::uint8_t* line, int& x, int row, FileStatus* status)
{
    std::uint8_t code;
    if (!stream.ReadByte(code))
        return Fail(status, FileFault::EndsInPixels);
    if ((code & RunFlag) != RunFlag) {
        line[std::min(x++, header.Width())] = code; // the filler, all at the width
        return true;
    }
    const int count = code & MaxRun;
    std::uint8_t value;
    if (!stream.ReadByte(value))
        return Fail(status, FileFault::EndsInPixels);
    if (x + count > header.Width())
        return Fail(status, FileFault::PcxRunPastWidth, row);
    std::memset(line + x, value, static_cast<std::size_t>(count));
    x += count;
    return true;
}

// The bulk decoders take the coded bytes 64 at a time and find their run codes at once, so
// that no code waits for the one before it to be read.
constexpr std::ptrdiff_t Block = 64;
// Literals are copied and runs filled 16 bytes at a time; most are shorter.
constexpr std::ptrdiff_t Step = 16;
// How far past a block's start they read: a copy of literals begins inside the block.
constexpr std::ptrdiff_t Reach = Block + Step;
// Room past the line's width for their stores (and the careful loop's eight bytes).
constexpr int LineSlack = 2 * Step;

// Bit i set where p[i] has both top bits set, for the 64 bytes at p.
std::uint64_t HighBytes(const std::uint8_t* p)
{
    std::uint64_t mask = 0;
#if TV_PCX_SIMD
    for (int k = 0; k < Block / 16; ++k) {
        // Each byte's bit 6 moved to bit 7 (the 16-bit shift carries nothing into a byte's top
        // bit), and with the byte's own bit 7 the top bit is set exactly for both.
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        const __m128i both = _mm_and_si128(bytes, _mm_slli_epi16(bytes, 1));
        mask |= std::uint64_t(std::uint32_t(_mm_movemask_epi8(both))) << (16 * k);
    }
#else
    for (int i = 0; i < Block; ++i)
        mask |= std::uint64_t((p[i] & RunFlag) == RunFlag) << i;
#endif
    return mask;
}

// The run codes among the high bytes of a block that starts where a code does. In a stretch of
// high bytes, the first is a code, the second its value, the third a code again, and so on:
// the codes are the bits at an even distance from their stretch's start.
std::uint64_t RunCodes(std::uint64_t high)
{
    constexpr std::uint64_t Even = 0x5555555555555555ull;
    const std::uint64_t starts = high & ~(high << 1);
    // Adding a stretch's start bit clears the stretch, so what the sum clears is the stretches
    // that start at an even bit.
    const std::uint64_t evenStretches = high & ~(high + (starts & Even));
    return (evenStretches & Even) | (high & ~evenStretches & ~Even);
}

// Where a bulk decoder is: the first literal not yet stored, the next pixel, and the end of
// the pixels it may decode. Its stores reach up to a step past the last pixel.
struct Cursor {
    const std::uint8_t* literals;
    std::uint8_t* to;
    const std::uint8_t* limit;

    // The literals before `end`, if they fit.
    bool CopyLiterals(const std::uint8_t* end)
    {
        const std::ptrdiff_t count = end - literals;
        if (limit - to < count)
            return false;
        CopySteps(count);
        literals = end;
        return true;
    }

    // The literals before the code at `code` and the code's run, if they fit.
    bool DecodeRun(const std::uint8_t* code)
    {
        const std::ptrdiff_t literalCount = code - literals;
        const std::ptrdiff_t count = *code & MaxRun;
        if (limit - to < literalCount + count)
            return false;
        CopySteps(literalCount);
        std::ptrdiff_t i = 0;
#if TV_PCX_SIMD
        const __m128i copies = _mm_set1_epi8(char(code[1]));
        do
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), copies);
        while ((i += Step) < count);
#else
        const std::uint64_t eight = code[1] * 0x0101010101010101ull;
        do {
            std::memcpy(to + i, &eight, sizeof eight);
            std::memcpy(to + i + sizeof eight, &eight, sizeof eight);
        } while ((i += Step) < count);
#endif
        to += count;
        literals = code + 2;
        return true;
    }

    // The codes of the mask (bit i for base[i]) with the literals before each, while they fit.
    bool DecodeRuns(const std::uint8_t* base, std::uint64_t codes)
    {
        for (; codes != 0; codes &= codes - 1) {
            if (!DecodeRun(base + std::countr_zero(codes)))
                return false;
        }
        return true;
    }

private:
    // A step is stored whatever the count: most are short, and a branch on none would be
    // guessed wrong often.
    void CopySteps(std::ptrdiff_t count)
    {
        std::ptrdiff_t i = 0;
        do
            std::memcpy(to + i, literals + i, Step);
        while ((i += Step) < count);
        to += count;
    }
};

// Decodes whole codes from p, where a code starts, while every read stays before end and
// every pixel before limit; stops, with p at the first code not decoded and out at its pixel,
// before a code that would pass the limit (the line's end, its filler or a fault, for the
// careful loop). The cursor is a local: in the caller's memory, every pixel store might alias it.
void DecodeBlocks(const std::uint8_t*& p, const std::uint8_t* end, std::uint8_t*& out, const std::uint8_t* limit)
{
    Cursor c{p, out, limit};
    for (const std::uint8_t* block = p; end - block >= Reach;) {
        if (!c.DecodeRuns(block, RunCodes(HighBytes(block))))
            break;
        block += Block;
        if (c.literals > block)
            block = c.literals;          // the block's last byte was a code: its value opens the next
        else if (!c.CopyLiterals(block)) // so that no literal waits longer than a block
            break;
    }
    p = c.literals;
    out = c.to;
}

#if TV_PCX_SIMD
// Where pixel j's running sum, probed at each pixel's probe, has not passed j: the step.
__attribute__((target("avx2"))) __m256i Passed(__m256i sums, __m256i probe, int step)
{
    const __m256i pixel = _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                           22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
    return _mm256_andnot_si256(_mm256_cmpgt_epi8(_mm256_shuffle_epi8(sums, probe), pixel),
                               _mm256_set1_epi8(char(step)));
}

// Sixteen coded bytes at a time, all their pixels placed by one shuffle where they are at most
// 32: the pixels each byte gives (one for a literal, none for a code, the count for a run's
// value) summed along the bytes, and for every pixel the byte it comes from found by a binary
// search of those sums. Fewer literals and runs of one byte, but more pixels, are decoded as
// DecodeBlocks does. The same stopping rule and bytes as DecodeBlocks.
__attribute__((target("avx2"))) void DecodeChunks(const std::uint8_t*& p, const std::uint8_t* end, std::uint8_t*& out,
                                                  const std::uint8_t* limit)
{
    constexpr int Chunk = 16;
    constexpr int Shuffled = 32;
    const __m128i bits = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
    const __m128i spread = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1);
    const __m128i countBits = _mm_set1_epi8(MaxRun), one = _mm_set1_epi8(1);
    Cursor c{p, out, limit};
    const std::uint8_t* resume = p; // where a code starts after the last chunk decoded
    __m128i previousBytes = _mm_setzero_si128(), previousCodes = _mm_setzero_si128();
    std::uint64_t carry = 0; // the last block's last byte was a code
    for (const std::uint8_t* block = p; end - block >= Reach; block += Block) {
        const std::uint64_t codes = RunCodes(HighBytes(block) & ~carry);
        const std::uint64_t values = codes << 1 | carry;
        carry = codes >> 63;
        for (int k = 0; k < Block / Chunk; ++k) {
            const std::uint8_t* in = block + Chunk * k;
            const std::uint32_t chunkCodes = std::uint32_t(codes >> (Chunk * k)) & 0xFFFF;
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i before = _mm_alignr_epi8(bytes, previousBytes, 15);
            const __m128i isCode =
                _mm_cmpeq_epi8(_mm_and_si128(_mm_shuffle_epi8(_mm_cvtsi32_si128(int(chunkCodes)), spread), bits), bits);
            const __m128i isValue = _mm_alignr_epi8(isCode, previousCodes, 15);
            previousBytes = bytes;
            previousCodes = isCode;
            // Pixels per byte, and their running sum (saturated, so that a large sum stays large).
            const __m128i pixels = _mm_or_si128(_mm_and_si128(_mm_and_si128(before, countBits), isValue),
                                                _mm_andnot_si128(_mm_or_si128(isCode, isValue), one));
            __m128i sums = _mm_adds_epu8(pixels, _mm_slli_si128(pixels, 1));
            sums = _mm_adds_epu8(sums, _mm_slli_si128(sums, 2));
            sums = _mm_adds_epu8(sums, _mm_slli_si128(sums, 4));
            sums = _mm_adds_epu8(sums, _mm_slli_si128(sums, 8));
            const int count = _mm_extract_epi8(sums, 15);
            if (count <= Shuffled && c.limit - c.to >= count) {
                // Pixel j comes from the first byte whose running sum passes j.
                const __m256i ends = _mm256_broadcastsi128_si256(sums);
                __m256i source = Passed(ends, _mm256_set1_epi8(7), 8);
                source = _mm256_add_epi8(source, Passed(ends, _mm256_add_epi8(source, _mm256_set1_epi8(3)), 4));
                source = _mm256_add_epi8(source, Passed(ends, _mm256_add_epi8(source, _mm256_set1_epi8(1)), 2));
                source = _mm256_add_epi8(source, Passed(ends, source, 1));
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(c.to),
                                    _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(bytes), source));
                c.to += count;
            } else {
                // A run whose code ended the chunk before, the codes before the last byte, and
                // the literals up to it: a code there leaves its run to the next chunk.
                const bool carried = (values >> (Chunk * k) & 1) != 0;
                c.literals = carried ? in - 1 : in;
                if ((carried && !c.DecodeRun(in - 1)) || !c.DecodeRuns(in, chunkCodes & 0x7FFF) ||
                    !c.CopyLiterals(in + Chunk - (chunkCodes >> 15))) {
                    resume = c.literals;
                    goto done;
                }
            }
            resume = in + Chunk - (chunkCodes >> 15);
        }
    }
done:
    p = resume;
    out = c.to;
}
#endif

// Whole codes from p while they fit before limit, as DecodeBlocks; in chunks where AVX2 is.
void DecodeBulk(const std::uint8_t*& p, const std::uint8_t* end, std::uint8_t*& out, const std::uint8_t* limit)
{
#if TV_PCX_SIMD
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        DecodeChunks(p, end, out, limit);
#endif
    // What the chunks leave before the limit, a code at a time.
    DecodeBlocks(p, end, out, limit);
}

// Decodes one scan line of bytesPerLine bytes, straight from the stream's buffer while it
// holds at least a code and its value.
bool DecodeScanLine(ByteStream& stream, const PcxHeader& header, std::uint8_t* line, int row, FileStatus* status)
{
    const int width = header.Width();
    int x = 0;
    while (x < header.bytesPerLine) {
        const std::span<const std::uint8_t> bytes = stream.Buffered();
        if (bytes.size() < 2) {
            if (!DecodeCode(stream, header, line, x, row, status))
                return false;
            continue;
        }
        const std::uint8_t* p = bytes.data();
        std::uint8_t* out = line + x;
        DecodeBulk(p, p + bytes.size(), out, line + width);
        x = int(out - line);
        const std::uint8_t* last = bytes.data() + bytes.size() - 1; // a run's value byte is always there
        while (x < header.bytesPerLine && p < last) {
            // One code without a branch on its kind: a literal is a run of one of itself.
            // Eight copies are stored whatever the count (the line has room past its end, and
            // the next code overwrites the extra ones); only longer runs take memset.
            const std::uint8_t code = *p;
            const bool run = (code & RunFlag) == RunFlag;
            const int count = run ? code & MaxRun : 1;
            const std::uint8_t value = run ? p[1] : code;
            p += run ? 2 : 1;
            // Asked in this order, the test is one predictable branch: a literal inside the
            // width never passes it.
            if (x + count > width && run)
                return Fail(status, FileFault::PcxRunPastWidth, row);
            if (count <= 8) {
                // The filler is stored at the width, and all of it overwritten there.
                const std::uint64_t eight = value * 0x0101010101010101ull;
                std::memcpy(line + std::min(x, width), &eight, sizeof eight);
            } else {
                std::memset(line + x, value, static_cast<std::size_t>(count));
            }
            x += count;
        }
        stream.Skip(static_cast<std::size_t>(p - bytes.data()));
    }
    return true;
}

bool ReadPalette(ByteStream& stream, DibImage& image, FileStatus* status)
{
    std::uint8_t marker;
    std::uint8_t palette[PaletteSize];
    if (!stream.Seek(-(PaletteSize + 1), SeekOrigin::End) || !stream.ReadByte(marker) ||
        marker != PcxHeader::PaletteMarker || !stream.Read(palette, sizeof palette))
        return Fail(status, FileFault::PcxNoPalette);
    RgbQuad entries[PaletteEntries];
    for (int k = 0; k < PaletteEntries; ++k)
        entries[k] = RgbQuad{palette[3 * k + 2], palette[3 * k + 1], palette[3 * k], 0};
    image.SetColourTable(0, PaletteEntries, entries);
    return true;
}

bool ReadPcxInto(ByteStream& stream, DibImage& image, FileStatus* status)
{
    std::uint8_t bytes[PcxHeader::Size];
    if (!stream.Read(bytes, sizeof bytes))
        return Fail(status, FileFault::NotAPicture);
    PcxHeader header;
    header.Parse(bytes);
    if (!IsPlausible(header, stream.Size(), status))
        return false;
    const int width = header.Width(), height = header.Height();
    if (!image.Create(width, height, 1, DibImage::InitialBytes::Undefined))
        return FailWithError(status, errno);
    // Lines are decoded straight into their rows. The stores that reach past a row's pixels
    // land on the bytes after it (its padding and the row above, decoded already), which are
    // put back afterwards; the row last in memory, with no such bytes after it, is decoded
    // into a line of its own and copied.
    const std::uint8_t* const end = image.Bits() + std::size_t(image.Stride()) * std::size_t(height);
    std::vector<std::uint8_t> line(static_cast<std::size_t>(width) + LineSlack);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* const row = image.Row(y);
        const bool inPlace = end - (row + width) >= LineSlack;
        std::uint8_t after[LineSlack];
        if (inPlace)
            std::memcpy(after, row + width, sizeof after);
        if (!DecodeScanLine(stream, header, inPlace ? row : line.data(), y, status))
            return false;
        if (inPlace)
            std::memcpy(row + width, after, sizeof after);
        else
            std::memcpy(row, line.data(), static_cast<std::size_t>(width));
    }
    return ReadPalette(stream, image, status);
}

} // namespace

bool ReadPcx(ByteStream& stream, DibImage& image, FileStatus* status)
{
    return WholeRead(image, status, [&] { return ReadPcxInto(stream, image, status); });
}
