#pragma once

#include <QString>
#include <QStringList>

// The most recently opened files, newest first, kept in the program's settings under
// "Recent File List" as File1, File2, ...
class CRecentFileList {
public:
    CRecentFileList(QString organisation, QString application, int maxFiles);

    void Add(const QString& path);
    void Remove(int index);
    const QStringList& Files() const { return m_files; }

private:
    void Load();
    void Save() const;

    QString m_organisation;
    QString m_application;
    int m_maxFiles;
    QStringList m_files;
};
