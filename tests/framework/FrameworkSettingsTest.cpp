// The recent-file list's settings file when it is not a regular file: a FIFO, a socket, a
// device, a link to one of them or to nothing. The list starts empty and nothing is written;
// above all, nothing waits for a FIFO's writer or reads a device that never ends.
#include <csignal>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "Fixtures.h"
#include "RecentFileList.h"

namespace {

const QString Organisation = QStringLiteral("Local AppWizard-Generated Applications");
const QString Application = QStringLiteral("Testapp");

// Ends the test program, saying why, when what it guards has not returned within a minute: a
// start that waits on the settings file would otherwise hang the test run.
class HangGuard {
public:
    HangGuard()
    {
        std::signal(SIGALRM, [](int) {
            const char text[] = "FAIL: the recent-file list waited on its settings file\n";
            [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, text, sizeof text - 1);
            _exit(1);
        });
        alarm(60);
    }
    ~HangGuard() { alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

// A listening-free UNIX socket bound at path (made in its folder: the whole path may be longer
// than a socket address holds).
bool MakeSocket(const QString& path)
{
    const QString previous = QDir::currentPath();
    if (!QDir::setCurrent(QFileInfo(path).path()))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(QFileInfo(path).fileName());
    std::strncpy(address.sun_path, name.constData(), sizeof address.sun_path - 1);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        close(fd);
    QDir::setCurrent(previous);
    return bound;
}

// The file's type and, for a link, where it leads.
QString Describe(const QString& path)
{
    struct stat status {};
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("absent");
    return QStringLiteral("%1 %2").arg(status.st_mode & S_IFMT, 0, 8).arg(QFileInfo(path).symLinkTarget());
}

// Every entry of a folder with its type: what must stay as it was.
QStringList DescribeFolder(const QString& folder)
{
    QStringList entries;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot))
        entries << name + ": " + Describe(folder + "/" + name);
    return entries;
}

} // namespace

class FrameworkSettingsTest : public QObject {
    Q_OBJECT

private:
    QString m_path;
    QString m_fifo;
    std::string m_device = SpareDevice("settings-device");

    void MakeSpecial(const QString& kind, const QString& at)
    {
        if (kind == "fifo")
            QVERIFY(mkfifo(QFile::encodeName(at).constData(), 0600) == 0);
        else if (kind == "socket")
            QVERIFY(MakeSocket(at));
        else if (kind == "directory")
            QVERIFY(QDir().mkpath(at));
        else if (kind == "link to a fifo")
            QVERIFY(QFile::link(m_fifo, at));
        else if (kind == "link to a device")
            QVERIFY(QFile::link(QString::fromStdString(m_device), at));
        else if (kind == "link to nothing")
            QVERIFY(QFile::link(m_path + QStringLiteral(".gone"), at));
    }

    void RemoveAll()
    {
        for (const QString& path : {m_path, m_path + ".lock", m_path + ".gone", m_fifo}) {
            if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
                QDir(path).removeRecursively();
            else
                QFile::remove(path);
        }
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        const QString folder =
            QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/" + Organisation;
        QVERIFY(QDir().mkpath(folder));
        m_path = folder + "/" + Application + ".conf";
        m_fifo = folder + "/elsewhere.fifo";
        RemoveAll();
        QVERIFY2(!m_device.empty(), "no device node can be made here");
        // The name QSettings gives the program's settings is the one the list guards.
        QCOMPARE(QSettings(Organisation, Application).fileName(), m_path);
    }

    void init() { RemoveAll(); }
    void cleanup() { RemoveAll(); }

    void settingsThatAreNotARegularFileAreLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("onTheLock");
        for (const char* kind :
             {"fifo", "link to a fifo", "socket", "link to a device", "link to nothing", "directory"})
            QTest::newRow(kind) << QString(kind) << false;
        // QSettings takes "NAME.lock" before it writes, and reads a lock file that exists.
        QTest::newRow("fifo as the lock") << QString("fifo") << true;
    }

    void settingsThatAreNotARegularFileAreLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(bool, onTheLock);
        if (kind == "link to a fifo")
            MakeSpecial("fifo", m_fifo);
        const QString special = onTheLock ? m_path + ".lock" : m_path;
        MakeSpecial(kind, special);
        const QString folder = QFileInfo(m_path).path();
        const QStringList before = DescribeFolder(folder);

        const HangGuard guard;
        CRecentFileList list(Organisation, Application, 4);
        QVERIFY(list.Files().isEmpty());
        list.Add(QStringLiteral("/pictures/a.bmp"));
        QCOMPARE(list.Files(), QStringList({"/pictures/a.bmp"}));
        list.Remove(0);
        QCOMPARE(DescribeFolder(folder), before);
    }

    void aRegularFileOrALinkToOneIsReadAndWritten_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("regular file") << false;
        QTest::newRow("link to a regular file") << true;
    }

    void aRegularFileOrALinkToOneIsReadAndWritten()
    {
        QFETCH(bool, link);
        const QString file = link ? m_fifo : m_path;
        {
            QSettings settings(file, QSettings::IniFormat);
            settings.setValue("Recent File List/File1", "/pictures/b.bmp");
        }
        if (link)
            QVERIFY(QFile::link(file, m_path));
        CRecentFileList list(Organisation, Application, 4);
        QCOMPARE(list.Files(), QStringList({"/pictures/b.bmp"}));
        list.Add(QStringLiteral("/pictures/c.bmp"));
        QCOMPARE(QSettings(Organisation, Application).value("Recent File List/File2").toString(),
                 QString("/pictures/b.bmp"));
    }
};

QTEST_GUILESS_MAIN(FrameworkSettingsTest)
#include "FrameworkSettingsTest.moc"
