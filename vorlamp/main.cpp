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
    return app.Main(arguments.ToolkitCount(), arguments.Toolkit());
}
