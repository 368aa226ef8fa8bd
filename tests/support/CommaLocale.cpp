/*
 * Finds or makes a locale with a decimal comma and switches the process to it and back. The search
 * runs once, on the first call that needs it, and its result serves every later call. Switch
 * changes both the C library and Qt, so a test should call Restore afterwards, or later tests
 * would inherit the comma.
 */
#include "CommaLocale.h"

#include <clocale>
#include <cstdlib>
#include <memory>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Found {
    bool available = false;
    QString path;
    QString why;
};

bool HasCommaAsDecimalPoint()
{
    return std::localeconv()->decimal_point[0] == ',';
}

// Whether the C library has the locale, back in the C locale after asking.
bool SystemHas()
{
    // A locale of that name is not enough: its decimal point must really be a comma.
    const bool has = std::setlocale(LC_ALL, CommaLocale::Name) && HasCommaAsDecimalPoint();
    std::setlocale(LC_ALL, "C");
    return has;
}

Found Make()
{
    // Static, because LOCPATH points into the folder after this function returns.
    static std::unique_ptr<QTemporaryDir> folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return {false, {}, QStringLiteral("no temporary folder")};
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"),
                    {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                     folder->filePath(QString::fromLatin1(CommaLocale::Name))});
    if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit)
        return {false, {}, QStringLiteral("localedef could not be run")};
    qputenv("LOCPATH", QFile::encodeName(folder->path()));
    // localedef's exit code is not consulted; whether the locale now loads decides.
    if (!SystemHas()) {
        qunsetenv("LOCPATH");
        return {false, {}, QStringLiteral("no de_DE.UTF-8 locale, and localedef could not make one")};
    }
    return {true, folder->path(), {}};
}

const Found& Find()
{
    static const Found found = SystemHas() ? Found{true, {}, {}} : Make();
    return found;
}

} // namespace

bool CommaLocale::Available(QString* why)
{
    if (why)
        *why = Find().why;
    return Find().available;
}

QString CommaLocale::Path()
{
    return Find().path;
}

bool CommaLocale::Switch()
{
    if (!Available() || !std::setlocale(LC_ALL, Name))
        return false;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    return HasCommaAsDecimalPoint();
}

void CommaLocale::Restore()
{
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(QLocale::c());
}
