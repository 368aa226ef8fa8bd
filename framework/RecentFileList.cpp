#include "RecentFileList.h"

#include <climits>
#include <memory>

#include <QSettings>

#include "FileName.h"
#include "ProgramSettings.h"

namespace {

const QString Group = QStringLiteral("Recent File List");

QString Key(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

// A UTF-8 name is kept as text, readable in the settings file; any other is kept as its bytes
// (@ByteArray(...)), which text would turn into another name.
QVariant Stored(const QString& path)
{
    return IsUtf8FileName(path) ? QVariant(path) : QVariant(FileNameBytes(path));
}

QString Restored(const QVariant& value)
{
    return value.typeId() == QMetaType::QByteArray ? FileNameText(value.toByteArray()) : value.toString();
}

} // namespace

CRecentFileList::CRecentFileList(QString organisation, QString application, int maxFiles)
    : m_organisation(std::move(organisation)),
      m_application(std::move(application)),
      m_maxFiles(maxFiles)
{
    Load();
}

void CRecentFileList::Add(const QString& path)
{
    const QString absolute = AbsoluteFileName(path);
    m_files.removeAll(absolute);
    m_files.prepend(absolute);
    while (m_files.size() > m_maxFiles)
        m_files.removeLast();
    Save();
}

void CRecentFileList::Remove(int index)
{
    if (index < 0 || index >= m_files.size())
        return;
    m_files.removeAt(index);
    Save();
}

void CRecentFileList::Load()
{
    const std::unique_ptr<QSettings> settings = OpenProgramSettings(m_organisation, m_application);
    if (!settings)
        return;
    settings->beginGroup(Group);
    for (int i = 0; i < m_maxFiles; ++i) {
        const QString path = Restored(settings->value(Key(i)));
        // No real file has a longer name; a longer entry would only slow every menu down.
        if (FileNameBytes(path).size() >= PATH_MAX)
            continue;
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

void CRecentFileList::Save() const
{
    const std::unique_ptr<QSettings> settings = OpenProgramSettings(m_organisation, m_application);
    if (!settings)
        return;
    settings->beginGroup(Group);
    for (int i = 0; i < m_maxFiles; ++i) {
        if (i < m_files.size())
            settings->setValue(Key(i), Stored(m_files[i]));
        else
            settings->remove(Key(i));
    }
}
