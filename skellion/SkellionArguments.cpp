/*
 * Turns the split command line into either a status to end with or the picture choice left in the
 * shared globals.
 */
#include "SkellionArguments.h"

#include "cli/CommandLine.h"
#include "Skellion.h"

std::optional<int> TakeArguments(const SplitArguments& arguments)
{
    static const ProgramInfo info{
        "skellion", "skellion [options] [--] [PICTURE]",
        "Shows PICTURE full screen at 800 x 600, alternating its two fields on the\n"
        "vertical blank. PICTURE is a BMP, PCX, PNG, JPEG, TIFF, WebP or GIF picture;\n"
        "without one, interlaceimage.bmp from the current directory.",
        "Qt's window options (-style, -reverse, ...) apply to the message boxes and the file dialog.", 1};
    // A status ends the run before the globals are touched.
    if (const std::optional<int> status = CheckArguments(arguments, info))
        return status;
    // Without a name both globals keep their starting values, so g_pictureNamed stays false.
    if (const std::vector<const char*> names = NamesOf(arguments); !names.empty()) {
        g_fileName = names.front();
        g_pictureNamed = true;
    }
    return std::nullopt;
}
