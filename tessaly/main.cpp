/*
 * Runs either the headless export or the windowed application, as the command line decides, and
 * returns its exit status.
 */
#include "TessalyApp.h"
#include "TessalyExport.h"
#include "ScriptCommandLine.h"

int main(int argc, char** argv)
{
    ProgramArguments arguments(argc, argv);
    if (!arguments.IsWindowCommandLine())
        return RunExport(arguments);
    CTessalyApp app;
    app.SetCommandLine(arguments.ForWindow());
    return app.Main(arguments.ToolkitCount(), arguments.Toolkit());
}
