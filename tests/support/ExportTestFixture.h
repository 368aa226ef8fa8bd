#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "ProgramRun.h"

// What the export tests of the two picture programs share, their --export being one command
// line: the program run as a script runs it, a folder with a pattern picture of each depth and
// the other files the cases name, and the cases that both refuse alike. A test class derives
// from QObject and from this, and calls MakeFiles() from initTestCase().
class ExportTestFixture {
protected:
    // `program` is the name its messages start with, `pictures` the pattern pictures' size.
    ExportTestFixture(QString program, QString executable, QSize pictures);

    void MakeFiles();

    ProgramResult Run(const QStringList& arguments) const;

    // The columns arguments, status and says of a _data function, and the rows of the options
    // and files that both programs refuse alike.
    void AddSharedRefusals() const;

    // The arguments are refused: the exit status, one line "program: ..." on stderr that says
    // `says`, and no file in the folder made, changed or removed.
    void VerifyRefused(const QStringList& arguments, int status, const QString& says) const;

    // --version names the program and its version; --help the options.
    void VerifyHelpAndVersion(const QStringList& options) const;

    QTemporaryDir m_folder;
    QString m_picture8;
    QString m_picture24;
    QString m_picture32;
    QString m_png;     // a picture as PNG
    QString m_link;    // a symbolic link to the 8-bit picture
    QString m_fifo;    // a FIFO named as a picture
    QString m_cut;     // the 32-bit picture less its last bytes
    QString m_refused; // the output the refusals name: never made

private:
    // Every entry of the folder with its kind, inode, link target, size and contents' digest.
    QStringList DescribeFolder() const;

    QString m_program;
    QString m_executable;
    QSize m_pictures;
};
