/*
 * Reads and writes whole files through QFile; a write counts as done only after a flush, because
 * QFile buffers what it is given and a full disk may show only then.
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
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& failure)
{
    QFile file(QString::fromStdString(path));
    if (file.open(QIODevice::WriteOnly) &&
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size()) &&
        file.flush())
        return true;
    // The reason of whichever step failed: open, write or flush.
    failure = path + ": " + file.errorString().toStdString();
    return false;
}
