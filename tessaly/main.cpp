#include <QMessageBox>

#include <cstdio>

#include "ErrorReport.h"
#include "TessalyApp.h"
#include "TessalyExport.h"

int main(int argc, char** argv)
{
    if (IsExportCommandLine(argc, argv))
        return RunExport(argc, argv);

    CTessalyApp app;
    // Platform failures while a picture is made reach the user in a message box.
    SetErrorSink([](const std::string& caption, const std::string& text) {
        QMessageBox::warning(AfxGetMainWnd(), QString::fromStdString(caption), QString::fromStdString(text));
    });
    const int status = app.Run(argc, argv);
    SetErrorSink(nullptr);
    if (status != 0 && !app.StartupFailure().isEmpty())
        std::fprintf(stderr, "tessaly: %s\n", app.StartupFailure().toLocal8Bit().constData());
    return status;
}
