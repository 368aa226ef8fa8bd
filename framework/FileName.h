#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names are bytes on Linux and need not be UTF-8, while Qt carries them as QString and
// decodes invalid bytes to U+FFFD, which names another file or none. These two carry any name
// through a QString and back without loss: UTF-8 is decoded as usual, and each byte that is not
// part of valid UTF-8 becomes the lone surrogate U+DC80..U+DCFF (the "surrogateescape" of other
// systems), which valid UTF-8 never yields. Every name that reaches a system call goes through
// FileNameBytes.
QString FileNameText(QByteArrayView bytes);
QByteArray FileNameBytes(const QString& name);

// The name made absolute against the current folder and cleaned of "." and "..", by string
// operations only: QFileInfo's absolute path decodes the bytes again and loses escaped ones.
QString AbsoluteFileName(const QString& name);

// True when the name is plain UTF-8, holding no escaped byte.
bool IsUtf8FileName(const QString& name);
