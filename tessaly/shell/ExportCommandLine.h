#pragma once

#include <functional>
#include <optional>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>

class DibImage;
struct FileStatus;

// The headless command line that the MDI programs share:
//     PROGRAM [its own options] --export OUT PICTURE
// with --help and --version. It parses, reads the picture and writes the result, a BMP or a
// PNG by OUT's extension; the program adds its options and makes the picture to write. Exit
// status: 0 done, 1 the picture could not be read, made or written, or OUT is the picture
// (one line on stderr), 2 bad arguments, an OUT that ends in neither .bmp nor .png among them
// (with the usage, and no file made).
class ExportCommandLine {
public:
    // Makes the (windowless) application of the command line.
    ExportCommandLine(int& argc, char** argv, const char* program, const QString& description);

    // True when the arguments ask for this command line rather than the window program: any
    // option that starts with two dashes, or -h, -v, -?. Qt's own window options have one dash.
    static bool IsExportCommandLine(int argc, char** argv);

    QCommandLineParser& Parser() { return m_parser; }

    // The application's arguments parsed: an exit status when the command is done already
    // (help, version, a bad command line), nothing when the export is to run.
    std::optional<int> Parse();

    // Says what is wrong and gives the usage: 2.
    int Usage(const QString& problem) const;
    // Says why the export failed, on one line: 1.
    int Fail(const QString& reason) const;

    // Makes from a picture what is written; leaves the result empty when it cannot, with the
    // reason in `why` where it is not a lack of memory.
    using Processing = std::function<void(const DibImage& picture, DibImage& result, FileStatus& why)>;

    // Reads PICTURE, makes the result and writes it to OUT as an uncompressed BMP or a PNG;
    // refuses an OUT that is PICTURE itself (device and inode). 0, or Fail's status.
    int Export(const Processing& process) const;

private:
    int ExportFiles(const Processing& process) const;

    QCoreApplication m_application;
    QCommandLineParser m_parser;
    QCommandLineOption m_export;
};
