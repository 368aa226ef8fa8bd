#include "VorlampRender.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <optional>

#include <QCommandLineParser>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QRegularExpression>

#include "picture/DibImage.h"
#include "FileName.h"
#include "files/FileStatus.h"
#include "PaintHelperThread.h"
#include "formats/PictureWriter.h"
#include "cli/CommandLine.h"
#include "ScriptCommandLine.h"
#include "VorlampApp.h"
#include "WaveformPicture.h"

namespace {

// Large enough for any screen or print, small enough to be made in memory.
constexpr int MaxSide = 16384;

std::optional<QSize> ParseSize(const QString& text)
{
    const qsizetype cross = text.indexOf(QLatin1Char('x'));
    if (cross < 0)
        return std::nullopt;
    const std::optional<int> width = PlainNumber(text.left(cross));
    const std::optional<int> height = PlainNumber(text.mid(cross + 1));
    if (!width || !height || *width < 1 || *height < 1 || *width > MaxSide || *height > MaxSide)
        return std::nullopt;
    return QSize(*width, *height);
}

// 0, 1 or a decimal fraction between them with a point: the form the help shows.
std::optional<double> ParseComponent(const QString& text)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[01](\\.[0-9]+)?")));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const double value = text.toDouble();
    if (value > 1.0)
        return std::nullopt;
    return value;
}

std::optional<ColourTriple> ParseColour(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        return std::nullopt;
    double components[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> component = ParseComponent(parts[i]);
        if (!component)
            return std::nullopt;
        components[i] = *component;
    }
    return ColourTriple(components[0], components[1], components[2]);
}

QtMessageHandler s_qtMessages = nullptr;

// Qt ends the program when it cannot go on (no platform plugin could be loaded, say, when
// there is no memory to map one): the script's one line says so, with status 1. Other messages
// go where they went.
void EndOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        s_qtMessages(type, context, text);
        return;
    }
    SayProblem("vorlamp", text.toLocal8Bit().toStdString());
    std::_Exit(1);
}

// Fontconfig reads its configuration when the first text is measured (or, if none was, when
// the application ends), and where an allocation fails there it goes on with a part of it, or
// none. Measured first, before anything else can fail, a font that did not load is a reason.
bool LoadFonts()
{
    return QFontMetrics(QGuiApplication::font()).height() > 0 && !QFontDatabase::families().isEmpty();
}

int Render(ProgramArguments& arguments)
{
    QGuiApplication application(arguments.NameCount(), arguments.Toolkit());
    QCoreApplication::setApplicationName(QStringLiteral("vorlamp"));
    QCoreApplication::setApplicationVersion(VorlampVersion());
    if (!LoadFonts())
        return ScriptFailure(QStringLiteral("not enough memory for the fonts"));
    if (!StartPaintHelperThread())
        return ScriptFailure(QStringLiteral("not enough memory to start"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws one line of the composite video signal of a colour.\n"
                       "Without --render it opens the program's window, with FILE if one is named\n"
                       "(after -- when its name starts with -); Qt's window options (-display,\n"
                       "-geometry, ...) apply to the window."));
    const QCommandLineOption renderOption("render", "Write the picture to OUT.bmp or OUT.png; no window.", "OUT");
    const QCommandLineOption sizeOption("size", "The picture's width and height in pixels (default 400x400).", "WxH",
                                        "400x400");
    const QCommandLineOption colourOption(
        "colour", "Red, green and blue, each 0, 1 or a fraction such as 0.5 (default 1,1,0).", "R,G,B", "1,1,0");
    const QCommandLineOption noDetailsOption("no-details", "Without the values and the swatch (Show Details off).");
    const QCommandLineOption noClipOption("no-clip", "The trace not cut at -0.2 and 1.2 (Clip Voltage off).");
    const QCommandLineOption vectorscopeOption("vectorscope",
                                               "With the chroma plane in the lower right (View, Vectorscope).");
    parser.addOptions({renderOption, sizeOption, colourOption, noDetailsOption, noClipOption, vectorscopeOption});
    if (const std::optional<int> done = ParseScriptCommandLine(parser, arguments))
        return *done;
    if (!parser.isSet(renderOption) && parser.positionalArguments().size() > 1)
        return ScriptUsage(QStringLiteral("name one file"));
    if (!parser.isSet(renderOption))
        return ScriptUsage(
            QStringLiteral("--size, --colour, --no-details, --no-clip and --vectorscope go with --render"));
    if (!parser.positionalArguments().isEmpty())
        return ScriptUsage(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front()));
    const std::optional<QSize> size = ParseSize(parser.value(sizeOption));
    if (!size)
        return ScriptUsage(
            QStringLiteral("the size must be WxH, each 1 to %1: '%2'").arg(MaxSide).arg(parser.value(sizeOption)));
    if (!IsPictureFileName(FileNameBytes(parser.value(renderOption)).constData()))
        return ScriptUsage(QStringLiteral("%1: %2").arg(
            parser.value(renderOption), QString::fromStdString(FileStatus{FileFault::NotAPictureName, 0}.Text())));
    const std::optional<ColourTriple> colour = ParseColour(parser.value(colourOption));
    if (!colour)
        return ScriptUsage(
            QStringLiteral("the colour must be three numbers 0 to 1, R,G,B: '%1'").arg(parser.value(colourOption)));

    const WaveformSettings settings{*colour, !parser.isSet(noDetailsOption), !parser.isSet(noClipOption),
                                    parser.isSet(vectorscopeOption)};
    const QuietReports quiet;
    // A name the writer would refuse is refused before a picture of up to 1 GiB is drawn.
    const QString out = parser.value(renderOption);
    const QByteArray outName = FileNameBytes(out);
    FileStatus status;
    if (!CanWritePictureFile(outName.constData(), &status))
        return ScriptFailure(QStringLiteral("cannot write %1: %2").arg(out, QString::fromStdString(status.Text())));
    DibImage picture;
    if (!MakeWaveformPicture(size->width(), size->height(), settings, picture))
        return ScriptFailure(
            QStringLiteral("not enough memory for a picture of %1x%2").arg(size->width()).arg(size->height()));

    if (!WritePictureFile(picture, outName.constData(), &status))
        return ScriptFailure(QStringLiteral("cannot write %1: %2").arg(out, QString::fromStdString(status.Text())));
    return 0;
}

} // namespace

int RunRender(ProgramArguments& arguments)
{
    // Text needs fonts, and fonts a GUI application; the render opens no window, so the
    // platform without a display serves.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own event loop rather than GLib's, which ends the program when an allocation fails.
    qputenv("QT_NO_GLIB", "1");
    // Qt's notes about the desktop session (no runtime folder, say) and its plugins (one that
    // could not be mapped) are nothing to a script, whose one line says what failed.
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    s_qtMessages = qInstallMessageHandler(EndOnFatalMessage);
    try {
        return Render(arguments);
    } catch (const std::bad_alloc&) {
        // Qt's own objects (the application, its fonts) throw when their memory runs out.
        return ScriptFailure(QStringLiteral("not enough memory"));
    }
}
