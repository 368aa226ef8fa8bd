/*
 * Writes a picture to a file without a window, in the state a view could have. RunExport declares
 * its options, parses, checks the two values, then hands ExportRows a callback that fills in the
 * row source once the picture is known. If the shown picture does not fit the output format, the
 * callback leaves the rows untouched and the reason in why.
 */
#include "PlexwickExport.h"

#include "formats/PictureRowSource.h"
#include "picture/DibImage.h"
#include "ExportCommandLine.h"
#include "FieldPicture.h"
#include "files/FileStatus.h"
#include "PlexwickCommands.h"

namespace {

constexpr int Fields[] = {0, 1};

} // namespace

int Plexwick::RunExport(ProgramArguments& arguments)
{
    ExportCommandLine command(arguments, "plexwick",
                              QStringLiteral("Shows a picture as one field of an interlaced display shows it."));
    const QCommandLineOption fieldOption(
        "field", "Interlacing on, with the rows of parity N (0 or 1) blanked; without it, interlacing off.", "N");
    // The default "1" gives an absent option a valid value, so no isSet test is needed as for the
    // field.
    const QCommandLineOption magnificationOption(
        "magnification",
        QStringLiteral("Screen pixels per picture pixel: %1.")
            .arg(ExportCommandLine::ValueList(PlexwickCommands::Magnifications, &MagnificationItem::value)),
        "M", "1");
    command.Parser().addOption(fieldOption);
    command.Parser().addOption(magnificationOption);
    if (const auto done = command.Parse())
        return *done;

    const bool interlace = command.Parser().isSet(fieldOption);
    // Without --field the 0 only keeps the optional filled, so that the check below refuses
    // nothing; IsBlankedRow ignores the field while interlacing is off.
    const std::optional<int> field = interlace ? command.NumberOneOf(fieldOption, Fields) : 0;
    const std::optional<int> magnification =
        command.NumberOneOf(magnificationOption, PlexwickCommands::Magnifications, &MagnificationItem::value);
    if (!field)
        return command.UnknownValue(fieldOption);
    if (!magnification)
        return command.UnknownValue(magnificationOption);

    // Written band by band: 16x of a large picture would otherwise be held whole, up to 4 GiB.
    return command.ExportRows(
        [interlace, field = *field, magnification = *magnification](const DibImage& picture, const char* outName,
                                                                    PictureRowSource& rows, FileStatus& why) {
            if (ShownPictureFits(picture, magnification, outName, &why))
                rows = ShownPictureRows(picture, interlace, field, magnification);
        });
}
