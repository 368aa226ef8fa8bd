#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

// What a program run as a script runs it gave back.
struct ProgramResult {
    int status; // the exit status, or 128 + the signal that ended it
    QString errors;
    QString output;
    QByteArray errorBytes; // stderr as the program wrote it
};

// Runs the program with the arguments and without a display, to its end (at most a minute);
// `settings` ("NAME=value") are added to the environment or replace what it has.
ProgramResult RunWithoutDisplay(const QString& program, const QStringList& arguments, const QStringList& settings = {});
// The same with arguments as bytes, for names that are not UTF-8 (QProcess would encode them).
ProgramResult RunWithoutDisplay(const QString& program, const QByteArrayList& arguments,
                                const QStringList& settings = {});

// Removes the files, named by their bytes, when it goes: QTemporaryDir cannot remove a name
// that is not UTF-8, since Qt's names for it are another file's.
class RemovedAtEnd {
public:
    explicit RemovedAtEnd(QByteArrayList names) : m_names(std::move(names)) {}
    ~RemovedAtEnd();
    RemovedAtEnd(const RemovedAtEnd&) = delete;
    RemovedAtEnd& operator=(const RemovedAtEnd&) = delete;

private:
    QByteArrayList m_names;
};
