/*
 * Sends the parsed command line either to the render or to the window application, and returns
 * that path's result as the exit status.
 */
#include <cstdio>

#include "FileName.h"
#include "ScriptCommandLine.h"
#include "VorlampApp.h"
#include "VorlampRender.h"

int main(int argc, char** argv)
{
    ProgramArguments arguments(argc, argv);
    if (!arguments.IsWindowCommandLine())
        return RunRender(arguments);

    CVorlampApp app;
    app.SetCommandLine(arguments.ForWindow());
    const int status = app.Run(arguments.ToolkitCount(), arguments.Toolkit());
    // A nonzero status with no failure text is still returned, but prints nothing.
    if (status != 0 && !app.StartupFailure().isEmpty())
        std::fprintf(stderr, "vorlamp: %s\n", FileNameBytes(app.StartupFailure()).constData());
    return status;
}
