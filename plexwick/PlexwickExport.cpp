#include "PlexwickExport.h"

#include "formats/BmpWriter.h"
#include "picture/DibImage.h"
#include "ExportCommandLine.h"
#include "FieldPicture.h"
#include "files/FileStatus.h"
#include "ScriptCommandLine.h"

namespace {

const int Magnifications[] = {1, 2, 4, 8, 16};

// The number when the text is one of the values, -1 otherwise.
template <std::size_t N>
int OneOf(const QString& text, const int (&values)[N])
{
    const std::optional<int> number = PlainNumber(text);
    for (int value : values) {
        if (number == value)
            return value;
    }
    return -1;
}

} // namespace

int Plexwick::RunExport(ProgramArguments& arguments)
{
    ExportCommandLine command(arguments, "plexwick",
                              QStringLiteral("Shows a picture as one field of an interlaced display shows it."));
    const QCommandLineOption fieldOption(
        "field", "Interlacing on, with the rows of parity N (0 or 1) blanked; without it, interlacing off.", "N");
    const QCommandLineOption magnificationOption("magnification", "Screen pixels per picture pixel: 1, 2, 4, 8 or 16.",
                                                 "M", "1");
    command.Parser().addOption(fieldOption);
    command.Parser().addOption(magnificationOption);
    if (const auto done = command.Parse())
        return *done;

    const bool interlace = command.Parser().isSet(fieldOption);
    const int field = interlace ? OneOf(command.Parser().value(fieldOption), {0, 1}) : 0;
    const int magnification = OneOf(command.Parser().value(magnificationOption), Magnifications);
    if (field < 0)
        return command.Usage(QStringLiteral("unknown field '%1'").arg(command.Parser().value(fieldOption)));
    if (magnification < 0)
        return command.Usage(
            QStringLiteral("unknown magnification '%1'").arg(command.Parser().value(magnificationOption)));

    // Written band by band: 16x of a large picture would otherwise be held whole, up to 4 GiB.
    return command.ExportRows([=](const DibImage& picture, BmpRowSource& rows, FileStatus& why) {
        if (!ShownPictureFitsBmp(picture, magnification))
            why = {FileFault::TooLargeForBmp, 0};
        else
            rows = ShownPictureRows(picture, interlace, field, magnification);
    });
}
