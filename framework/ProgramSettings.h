#pragma once

#include <memory>

#include <QString>

class QSettings;

// The program's own settings file, opened by name so that no other file is read (the
// organisation's and the system's fallbacks of QSettings); null when it or the lock file that
// QSettings takes for writing is not a regular file, so that a FIFO or a device in its place
// never blocks the program.
std::unique_ptr<QSettings> OpenProgramSettings(const QString& organisation, const QString& application);
