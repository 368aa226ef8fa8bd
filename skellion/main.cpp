/*
 * Checks the arguments before Qt or SDL starts, then selects and converts the picture, sets up the
 * display and runs the message loop, whose result is the exit status. A cancelled selection or a
 * display that cannot be set up ends the program with 0.
 */
#include <QApplication>
#include <QMessageBox>

#include <SDL.h>

#include "cli/CommandLine.h"
#include "DisplaySetup.h"
#include "text/ErrorReport.h"
#include "MessageLoop.h"
#include "PictureSelection.h"
#include "Skellion.h"

int main(int argc, char** argv)
{
    const ProgramInfo info{
        "skellion", "skellion [options]",
        "Shows interlaceimage.bmp from the current directory full screen at 800 x 600,\n"
        "alternating its two fields on the vertical blank.",
        "Qt's window options (-style, -reverse, ...) apply to the message boxes and the file dialog."};
    SplitArguments arguments = SplitCommandLine(argc, argv, QtWindowOptions());
    if (const std::optional<int> status = CheckArguments(arguments, info))
        return *status;
    // Qt Widgets for the message boxes and the open-file dialog; SDL for the display.
    QApplication application(arguments.toolkitCount, arguments.toolkit.data());
    SetErrorSink([](const std::string& caption, const std::string& text) {
        QMessageBox::warning(nullptr, QString::fromStdString(caption), QString::fromStdString(text));
    });
    // The destructor runs SDL_Quit on the early returns as well, and before the QApplication goes.
    struct SdlSession {
        SdlSession() { SDL_Init(SDL_INIT_EVENTS); }
        ~SdlSession() { SDL_Quit(); }
    } sdl;

    if (!SelectPicture())
        return 0;
    ConvertPictureToTrueColour();
    Window window;
    if (InitDisplay(window) != 0)
        return 0;
    const int status = RunMessageLoop(window);
    // Released here because the globals would otherwise be destroyed after main, when SDL has
    // already quit.
    ReleaseDisplay();
    g_image.Release();
    SetErrorSink(nullptr);
    return status;
}
