/*
 * Reads and writes whole files through QFile.
 */
#include "FileContents.h"

#include <QFile>

QByteArray FileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFileContents(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Write may only fill QFile's buffer; flush brings out a late failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}
