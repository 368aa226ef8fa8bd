#include "ExportCommandLine.h"
#include "PlexwickApp.h"
#include "PlexwickExport.h"

int main(int argc, char** argv)
{
    if (ExportCommandLine::IsExportCommandLine(argc, argv))
        return RunExport(argc, argv);
    CPlexwickApp app;
    return app.Main(argc, argv);
}
