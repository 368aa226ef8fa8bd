#include "ExportCommandLine.h"
#include "TessalyApp.h"
#include "TessalyExport.h"

int main(int argc, char** argv)
{
    if (ExportCommandLine::IsExportCommandLine(argc, argv))
        return RunExport(argc, argv);
    CTessalyApp app;
    return app.Main(argc, argv);
}
