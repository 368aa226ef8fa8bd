/*
 * Splits the arguments first, so that a script command returns its exit status before any
 * application object is made.
 */
#include "PlexwickApp.h"
#include "PlexwickExport.h"
#include "ScriptCommandLine.h"

int main(int argc, char** argv)
{
    ProgramArguments arguments(argc, argv);
    if (!arguments.IsWindowCommandLine())
        return RunExport(arguments);
    CPlexwickApp app;
    app.SetCommandLine(arguments.ForWindow());
    return app.Main(arguments.ToolkitCount(), arguments.Toolkit());
}
