#pragma once

#include <QString>
#include <QStringList>

// What a program run as a script runs it gave back.
struct ProgramResult {
    int status;
    QString errors;
    QString output;
};

// Runs the program with the arguments and without a display, to its end (at most a minute).
ProgramResult RunWithoutDisplay(const QString& program, const QStringList& arguments);
