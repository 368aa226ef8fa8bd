#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <ranges>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include "ScriptCommandLine.h"

class DibImage;
struct PictureRowSource;
struct FileStatus;

// The headless command line that the MDI programs share:
//     PROGRAM [its own options] --export OUT [--] PICTURE
// with --help and --version. It parses, reads the picture and writes the result, a BMP or a
// PNG by OUT's extension; the program adds its options and makes the picture to write. Exit
// status: 0 done, 1 the picture could not be read, made or written, or OUT is the picture (one
// line on stderr), 2 bad arguments, an OUT that ends in neither .bmp nor .png among them (one
// line, and no file made).
class ExportCommandLine {
public:
    // Makes the (windowless) application of the command line.
    ExportCommandLine(ProgramArguments& arguments, const char* program, const QString& description);

    QCommandLineParser& Parser() { return m_parser; }

    // The arguments parsed: an exit status when the command is done already (help, version, a
    // bad command line), nothing when the export is to run.
    std::optional<int> Parse();

    // The value of an option that must be one of `values` (each seen through `project`),
    // written as the help writes numbers: plain decimal digits. None when it is not one of them.
    template <std::ranges::input_range Values, typename Projection = std::identity>
    std::optional<int> NumberOneOf(const QCommandLineOption& option, const Values& values,
                                   Projection project = {}) const
    {
        const std::optional<int> number = PlainNumber(m_parser.value(option));
        if (number && std::ranges::find(values, *number, project) == std::ranges::end(values))
            return std::nullopt;
        return number;
    }

    // The values an option takes (each seen through `project`) as its help lists them, from the
    // table the option is parsed with: "1, 4 or 16".
    template <std::ranges::input_range Values, typename Projection = std::identity>
    static QString ValueList(const Values& values, Projection project = {})
    {
        QStringList words;
        for (const auto& value : values)
            words << Word(std::invoke(project, value));
        return JoinAsList(words);
    }

    // Says what is wrong, on one line: 2.
    int Usage(const QString& problem) const;
    // Says that the option's value is none of those it takes ("unknown NAME 'VALUE'"): 2.
    int UnknownValue(const QCommandLineOption& option) const;
    // Says why the export failed, on one line: 1.
    int Fail(const QString& reason) const;

    // Makes from a picture what is written; leaves the result empty when it cannot, with the
    // reason in `why` where it is not a lack of memory.
    using Processing = std::function<void(const DibImage& picture, DibImage& result, FileStatus& why)>;

    // Checks OUT as the writer will (not the picture itself, its folder there and writable, not
    // a device, FIFO or folder) before anything is read, then reads PICTURE, makes the result
    // and writes it to OUT as an uncompressed BMP or a PNG. 0, or Fail's status.
    int Export(const Processing& process) const;

    // Makes from a picture the rows of what is written to the file named `outName`, for results
    // too large to hold whole, which are made while they are written; leaves the rows without
    // makeRow when it cannot, with the reason in `why` where it is not a lack of memory.
    using RowProcessing =
        std::function<void(const DibImage& picture, const char* outName, PictureRowSource& rows, FileStatus& why)>;

    // As Export, with the result written band by band as its rows are made.
    int ExportRows(const RowProcessing& process) const;

private:
    static QString Word(int number) { return QString::number(number); }
    static QString Word(const char* name) { return QString::fromLatin1(name); }
    static QString JoinAsList(const QStringList& words);

    // How far making and writing the result went.
    enum class Outcome { Written, NotMade, NotWritten };
    using MakeAndWrite = std::function<Outcome(const DibImage& picture, const char* outName, FileStatus& why)>;

    int Run(const MakeAndWrite& makeAndWrite) const;
    int ExportFiles(const MakeAndWrite& makeAndWrite) const;

    const ProgramArguments& m_arguments;
    QCoreApplication m_application;
    QCommandLineParser m_parser;
    QCommandLineOption m_export;
};
