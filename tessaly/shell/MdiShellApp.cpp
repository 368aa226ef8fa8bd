/*
 * Starts an MDI picture program and ends it with a reason when the start fails. The caller
 * supplies the resources and the document and view factories; InitInstance joins them in one
 * document template, builds the main frame and then carries out the command line. The reason for a
 * failed start travels in m_startupFailure to Main, which prints it once Run has returned.
 */
#include "MdiShellApp.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "AboutDialog.h"
#include "ChildFrame.h"
#include "CommandIds.h"
#include "DibImage.h"
#include "Document.h"
#include "FileStatus.h"
#include "ImageFile.h"
#include "MainFrame.h"
#include "MdiShellResources.h"
#include "Resources.h"
#include "View.h"

// The icons live in a static library: their resources are registered by hand.
static void RegisterShellIcons()
{
    // The macro declares a function of its own, so it must be used outside any namespace or the
    // program would not link.
    Q_INIT_RESOURCE(icons);
}

namespace {

// Why the readers refuse the file, asked once more for the one line that ends the program.
QString ReadFailure(const QString& file)
{
    DibImage scratch;
    FileStatus status;
    // The picture reads now: what failed was its window.
    if (LoadImageFile(QFile::encodeName(file).constData(), scratch, &status))
        return QStringLiteral("its window could not be made");
    return QString::fromStdString(status.Text());
}

} // namespace

CMdiShellApp::CMdiShellApp(const ResourceSet& resources, int recentFiles, CDocTemplate::DocumentFactory documents,
                           CDocTemplate::ViewFactory views)
    : CWinApp(resources), m_recentFiles(recentFiles), m_documents(std::move(documents)), m_views(std::move(views))
{
    RegisterShellIcons();
}

const MessageMap* CMdiShellApp::GetMessageMap() const
{
    // Built on the first call and kept, so the returned pointer stays valid; the base class's map
    // is chained in front.
    static const MessageMap map{CWinApp::GetMessageMap(), {OnCommand(CommandIds::AppAbout, &CMdiShellApp::OnAppAbout)}};
    return &map;
}

QString CMdiShellApp::SamplesFolder(const QString& programFolder)
{
    // A relative path counts from the program's folder, not from the working directory.
    const QDir folder(QDir(programFolder).filePath(QStringLiteral(TV_SAMPLES_FROM_BINDIR)));
    return folder.exists() ? QDir::cleanPath(folder.absolutePath()) : QString();
}

bool CMdiShellApp::InitInstance()
{
    // Embedded controls and the 3D look of dialogs are what Qt Widgets give anyway.
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    LoadStdProfileSettings(m_recentFiles);
    SetFirstOpenFolder(SamplesFolder(QCoreApplication::applicationDirPath()));

    AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        ShellIds::DocumentType, Resources().String(ShellIds::DocumentType), m_documents,
        [] { return new CChildFrame; }, m_views));

    auto mainFrame = std::make_unique<CMainFrame>();
    // Taken before the move below gives the frame away.
    CMainFrame* frame = mainFrame.get();
    SetMainWnd(std::move(mainFrame));
    if (!frame->LoadFrame(ShellIds::MainFrame, CMainFrame::DefaultStyle))
        return false;
    frame->ResizeWithinScreen(QSize(900, 680));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    // The frame is shown only after this succeeds, so a file that cannot be opened leaves no
    // window behind.
    if (!ProcessShellCommand(commandLine)) {
        const QString& file = commandLine.m_strFileName;
        if (commandLine.m_nShellCommand != CCommandLineInfo::FileOpen)
            m_startupFailure = QStringLiteral("cannot make a new document");
        else
            m_startupFailure = QStringLiteral("cannot open %1: %2").arg(file, ReadFailure(file));
        return false;
    }
    frame->show();
    frame->UpdateCommandUI();
    return true;
}

int CMdiShellApp::Main(int argc, char** argv)
{
    const int status = Run(argc, argv);
    // A failure without a recorded reason, such as LoadFrame's, ends with the status alone.
    if (status != 0 && !m_startupFailure.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(AppName().toLower()), qPrintable(m_startupFailure));
    return status;
}

void CMdiShellApp::OnAppAbout()
{
    CAboutDialog about(AfxGetMainWnd());
    about.DoModal();
}
