/*
 * Shows a message under the application's name, or an empty caption without an application.
 */
#include "MessageBox.h"

#include "text/ErrorReport.h"
#include "WinApp.h"

void AfxMessageBox(const QString& text)
{
    const QString caption = AfxGetApp() ? AfxGetApp()->AppName() : QString();
    ShowMessage(caption.toStdString(), text.toStdString());
}
