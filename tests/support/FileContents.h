#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QByteArray>
#include <QString>

// A file's bytes as Qt tests read and write them whole.

// The file's bytes; empty when it cannot be read.
QByteArray FileContents(const QString& path);

// Makes the file hold the bytes; false when it cannot.
bool WriteFileContents(const QString& path, const QByteArray& bytes);

// Makes the file hold the bytes, for the tools that write fixtures and pictures; false, with the
// file's name and the reason in `failure`, when it cannot.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& failure);
