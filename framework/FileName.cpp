/*
 * Converts file names between raw bytes and QString without losing bytes that are not UTF-8, and
 * makes names absolute as text. FileNameText steps through the bytes with DecodeAt and escapes
 * those it cannot decode; FileNameBytes reverses this, and IsUtf8FileName relies on that to find
 * escapes.
 */
#include "FileName.h"

#include <QDir>

namespace {

// An escape is this base plus the byte: 0xE9 becomes U+DCE9.
constexpr char16_t EscapeBase = 0xDC00;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The code point of the valid UTF-8 sequence at `at`, and its length; length 0 when the bytes
// there are not one (a stray continuation, a truncated or overlong sequence, a surrogate, or a
// code point past U+10FFFF).
struct Sequence {
    char32_t codePoint = 0;
    qsizetype length = 0;
};

Sequence DecodeAt(QByteArrayView bytes, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    if (lead < 0x80)
        return {lead, 1};
    struct Form {
        unsigned char mask, marker;
        qsizetype length;
        char32_t least;
    };
    // The last field is the smallest code point that needs the length. It rejects overlong forms:
    // C0 80 decodes to 0, below 0x80.
    static constexpr Form Forms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    for (const Form& form : Forms) {
        if ((lead & form.mask) != form.marker)
            continue;
        if (at + form.length > bytes.size())
            return {};
        // Keeps the lead's payload bits: C3 A9 starts with 3, and the next byte makes it 0xC0 |
        // 0x29 = 0xE9.
        char32_t codePoint = lead & ~form.mask & 0xFF;
        for (qsizetype i = 1; i < form.length; ++i) {
            const auto next = static_cast<unsigned char>(bytes[at + i]);
            if (!IsContinuation(next))
                return {};
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (codePoint < form.least || surrogate || codePoint > 0x10FFFF)
            return {};
        return {codePoint, form.length};
    }
    return {};
}

bool IsEscape(char16_t unit)
{
    // ASCII bytes always decode, so no escape lies below U+DC80.
    return unit >= EscapeBase + 0x80 && unit <= EscapeBase + 0xFF;
}

} // namespace

QString FileNameText(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const Sequence sequence = DecodeAt(bytes, at);
        if (sequence.length == 0) {
            text.append(QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[at]))));
            // Moves one byte only, so that valid text right after a bad byte is kept: E9 41 gives
            // U+DCE9 and "A".
            ++at;
            continue;
        }
        const char32_t codePoint[1] = {sequence.codePoint};
        text.append(QString::fromUcs4(codePoint, 1));
        at += sequence.length;
    }
    return text;
}

QByteArray FileNameBytes(const QString& name)
{
    QByteArray bytes;
    bytes.reserve(name.size());
    qsizetype plainFrom = 0;
    // Runs without escapes go through Qt's encoder; each escape gives back its byte.
    for (qsizetype i = 0; i <= name.size(); ++i) {
        // A low surrogate after a high one is half of a real character, not an escape: U+1F480 is
        // D83D DC80. The extra pass at i == size writes out the last run.
        const bool escape =
            i < name.size() && IsEscape(name[i].unicode()) && (i == 0 || !name[i - 1].isHighSurrogate());
        if (i < name.size() && !escape)
            continue;
        bytes.append(QStringView(name).mid(plainFrom, i - plainFrom).toUtf8());
        if (escape)
            bytes.append(char(name[i].unicode() - EscapeBase));
        plainFrom = i + 1;
    }
    return bytes;
}

QString AbsoluteFileName(const QString& name)
{
    if (name.isEmpty())
        return name;
    const bool absolute = name.startsWith(QLatin1Char('/'));
    return QDir::cleanPath(absolute ? name : QDir::currentPath() + QLatin1Char('/') + name);
}

bool IsUtf8FileName(const QString& name)
{
    // An escaped byte decodes to U+FFFD here, so the comparison fails.
    return QString::fromUtf8(FileNameBytes(name)) == name;
}
