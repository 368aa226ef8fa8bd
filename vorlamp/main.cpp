#include <cstdio>

#include "VorlampApp.h"
#include "VorlampRender.h"

int main(int argc, char** argv)
{
    if (IsRenderCommandLine(argc, argv))
        return RunRender(argc, argv);

    CVorlampApp app;
    const int status = app.Run(argc, argv);
    if (status != 0 && !app.StartupFailure().isEmpty())
        std::fprintf(stderr, "vorlamp: %s\n", app.StartupFailure().toLocal8Bit().constData());
    return status;
}
