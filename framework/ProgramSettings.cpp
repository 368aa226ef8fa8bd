#include "ProgramSettings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

// A name that is absent (the first write makes the file) or names a regular file. A FIFO, a
// device, a socket or a link to one would block the open or never hold settings; a link that
// leads nowhere is not absent either. Only the file's status is read, nothing is opened.
bool IsRegularFileOrAbsent(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() || (!info.exists() && !info.isSymLink());
}

} // namespace

std::unique_ptr<QSettings> OpenProgramSettings(const QString& organisation, const QString& application)
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                         QStringLiteral("/%1/%2.conf").arg(organisation, application);
    if (!IsRegularFileOrAbsent(path) || !IsRegularFileOrAbsent(path + QStringLiteral(".lock")))
        return nullptr;
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
