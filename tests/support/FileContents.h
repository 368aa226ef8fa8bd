#pragma once

#include <QByteArray>
#include <QString>

// A file's bytes as Qt tests read and write them whole.

// The file's bytes; empty when it cannot be read.
QByteArray FileContents(const QString& path);

// Makes the file hold the bytes; false when it cannot.
bool WriteFileContents(const QString& path, const QByteArray& bytes);
