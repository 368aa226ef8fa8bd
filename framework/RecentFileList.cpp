#include "RecentFileList.h"

#include <climits>

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

const QString Group = QStringLiteral("Recent File List");

QString Key(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

CRecentFileList::CRecentFileList(QString organisation, QString application, int maxFiles)
    : m_organisation(std::move(organisation)), m_application(std::move(application)), m_maxFiles(maxFiles)
{
    Load();
}

void CRecentFileList::Add(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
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
    QSettings settings(m_organisation, m_application);
    settings.beginGroup(Group);
    for (int i = 0; i < m_maxFiles; ++i) {
        const QString path = settings.value(Key(i)).toString();
        // No real file has a longer name; a longer entry would only slow every menu down.
        if (QFile::encodeName(path).size() >= PATH_MAX)
            continue;
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

void CRecentFileList::Save() const
{
    QSettings settings(m_organisation, m_application);
    settings.beginGroup(Group);
    for (int i = 0; i < m_maxFiles; ++i) {
        if (i < m_files.size())
            settings.setValue(Key(i), m_files[i]);
        else
            settings.remove(Key(i));
    }
}
