/*
 * Builds the application object on the program's resource set and starts it. InitInstance
 * registers one template that ties document, frame and view together, then lets the command line
 * decide what opens. The template must be registered before ProcessShellCommand, and the main
 * window is used only after that call has succeeded.
 */
#include "VorlampApp.h"

#include "VorlampAboutDialog.h"
#include "CommandIds.h"
#include "files/FileStatus.h"
#include "FrameWnd.h"
#include "VorlampMainFrame.h"
#include "SingleDocTemplate.h"
#include "VorlampDoc.h"
#include "VorlampIds.h"
#include "VorlampResources.h"
#include "TvVersion.h"
#include "VorlampView.h"

namespace {

constexpr int RecentFileCount = 4;

} // namespace

QString VorlampVersion()
{
    return QString::fromLatin1(TvPicturesVersion);
}

CVorlampApp::CVorlampApp() : CWinApp(VorlampResources()) {}

const MessageMap* CVorlampApp::GetMessageMap() const
{
    static const MessageMap map{CWinApp::GetMessageMap(), {OnCommand(CommandIds::AppAbout, &CVorlampApp::OnAppAbout)}};
    return &map;
}

bool CVorlampApp::InitInstance()
{
    // The three-dimensional look of dialog controls is what Qt Widgets give anyway.
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    // Comes after SetRegistryKey, because the settings are read from under that key.
    LoadStdProfileSettings(RecentFileCount);

    // The view maker hands over a plain pointer, unlike the other two, so nothing here deletes the
    // view.
    AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        VorlampIds::MainFrame, Resources().String(VorlampIds::MainFrame),
        [] { return std::make_unique<CVorlampDoc>(); }, [] { return std::make_unique<CMainFrame>(); },
        [](CDocument* document) { return new CVorlampView(document); }));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine)) {
        // No reason of the file's: the file was taken (or none named), and the window failed.
        const FileStatus why = OpenFailure();
        // Both values go into one arg call, so a file name that itself contains %2 is not
        // substituted again.
        SetStartupFailure(why.Ok() ? QStringLiteral("cannot make the main window")
                                   : QStringLiteral("cannot open %1: %2")
                                         .arg(commandLine.m_strFileName, QString::fromStdString(why.Text())));
        return false;
    }
    m_pMainWnd->show();
    m_pMainWnd->UpdateCommandUI();
    return true;
}

void CVorlampApp::OnAppAbout()
{
    CAboutDialog about(AfxGetMainWnd());
    about.DoModal();
}
