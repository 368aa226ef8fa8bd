#include <cstdio>

#include "TessalyApp.h"
#include "TessalyExport.h"

int main(int argc, char** argv)
{
    if (IsExportCommandLine(argc, argv))
        return RunExport(argc, argv);

    CTessalyApp app;
    const int status = app.Run(argc, argv);
    if (status != 0 && !app.StartupFailure().isEmpty())
        std::fprintf(stderr, "tessaly: %s\n", app.StartupFailure().toLocal8Bit().constData());
    return status;
}
