/*
 * Runs the program from command line to exit status: a picture is selected and converted before
 * the display is opened, then the message loop runs until it hands back the status.
 */
#include <QApplication>
#include <QMessageBox>

#include <SDL.h>

#include "cli/CommandLine.h"
#include "DisplaySetup.h"
#include "text/ErrorReport.h"
#include "MessageLoop.h"
#include "PictureSelection.h"
#include "SignalEnd.h"
#include "Skellion.h"
#include "SkellionArguments.h"

int main(int argc, char** argv)
{
    SplitArguments arguments = SplitCommandLine(argc, argv, QtWindowOptions());
    if (const std::optional<int> status = TakeArguments(arguments))
        return *status;
    // Qt Widgets for the message boxes and the open-file dialog; SDL for the display.
    QApplication application(arguments.toolkitCount, arguments.toolkit.data());
    SetErrorSink([](const std::string& caption, const std::string& text) {
        QMessageBox::warning(nullptr, QString::fromStdString(caption), QString::fromStdString(text));
    });
    // Needs the application, on whose loop the watcher queues the end, and must precede SDL_Init
    // so that its hint is in force.
    InstallSignalEnd();
    // Declared after the application, so each return below quits SDL before Qt is torn down.
    struct SdlSession {
        SdlSession() { SDL_Init(SDL_INIT_EVENTS); }
        ~SdlSession() { SDL_Quit(); }
    } sdl;

    if (!SelectPicture())
        return 0;
    ConvertPictureToTrueColour();
    Window window;
    if (InitDisplay(window) != 0) {
        EndIfSignalled();
        return 0;
    }
    const int status = RunMessageLoop(window);
    ReleaseDisplay();
    g_image.Release();
    SetErrorSink(nullptr);
    // After a signal this does not return and no destructor runs, hence the releases above it.
    EndIfSignalled();
    return status;
}
