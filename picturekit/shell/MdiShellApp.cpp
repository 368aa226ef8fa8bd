/*
 * Starts an MDI picture program and puts into words how opening a file went. The constructor keeps
 * the program's factories; InitInstance gives them to a document template, makes the main frame,
 * carries out the command line, and shows the frame only when that succeeded. OpenDocumentFile
 * adds a status-bar line to the base class's opening. OpenFailureText supplies the reason both
 * there and for a failed start.
 */
#include "MdiShellApp.h"

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "MdiAboutDialog.h"
#include "ChildFrame.h"
#include "CommandIds.h"
#include "Document.h"
#include "FileName.h"
#include "files/FileStatus.h"
#include "MdiMainFrame.h"
#include "MdiShellResources.h"
#include "MessageBox.h"
#include "PictureDoc.h"
#include "formats/PictureFile.h"
#include "Resources.h"
#include "View.h"

// The icons live in a static library: their resources are registered by hand.
static void RegisterShellIcons()
{
    // The linker may drop a library's resource object that nothing refers to, and ":/icons/" names
    // would then find nothing. The macro must be used outside any namespace, hence a static
    // function.
    Q_INIT_RESOURCE(icons);
}

CMdiShellApp::CMdiShellApp(const ResourceSet& resources, int recentFiles, CDocTemplate::DocumentFactory documents,
                           CDocTemplate::ViewFactory views)
    : CWinApp(resources),
      m_recentFiles(recentFiles),
      m_documents(std::move(documents)),
      m_views(std::move(views))
{
    RegisterShellIcons();
}

const MessageMap* CMdiShellApp::GetMessageMap() const
{
    // Built on the first call and kept, so the returned pointer stays valid. The base class's map
    // is chained in, which keeps its commands working.
    static const MessageMap map{CWinApp::GetMessageMap(), {OnCommand(CommandIds::AppAbout, &CMdiShellApp::OnAppAbout)}};
    return &map;
}

QString CMdiShellApp::SamplesFolder(const QString& programFolder)
{
    const QDir folder(QDir(programFolder).filePath(QStringLiteral(TV_SAMPLES_FROM_BINDIR)));
    // cleanPath takes out the steps upwards: "bin/../share" becomes "share".
    return folder.exists() ? QDir::cleanPath(folder.absolutePath()) : QString();
}

bool CMdiShellApp::InitInstance()
{
    // Embedded controls and the 3D look of dialogs are what Qt Widgets give anyway.
    SetRegistryKey(QStringLiteral("Local AppWizard-Generated Applications"));
    // Comes after SetRegistryKey, which settles where the settings are read from.
    LoadStdProfileSettings(m_recentFiles);
    SetFirstOpenFolder(SamplesFolder(QCoreApplication::applicationDirPath()));

    // The template must be in place before ProcessShellCommand, which needs it to make or open a
    // document.
    AddDocTemplate(std::make_unique<CMultiDocTemplate>(
        ShellIds::DocumentType, Resources().String(ShellIds::DocumentType), m_documents, [] { return new CChildFrame; },
        m_views));

    auto mainFrame = std::make_unique<CMainFrame>();
    // The plain pointer is taken before the move empties mainFrame; the application owns the frame
    // from then on.
    CMainFrame* frame = mainFrame.get();
    SetMainWnd(std::move(mainFrame));
    if (!frame->LoadFrame(ShellIds::MainFrame, CMainFrame::DefaultStyle))
        return false;
    frame->ResizeWithinScreen(QSize(900, 680));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine)) {
        const QString& file = commandLine.m_strFileName;
        if (commandLine.m_nShellCommand != CCommandLineInfo::FileOpen) {
            // The failure is recorded before the message box, which holds up the program until it
            // is closed.
            SetStartupFailure(QStringLiteral("cannot make a new document"));
            AfxMessageBox(QStringLiteral("Cannot make a new document."));
        } else {
            const QString reason = OpenFailureText();
            // The record names the file as it was given; the box below shows only its last part.
            SetStartupFailure(QStringLiteral("cannot open %1: %2").arg(file, reason));
            // Started from a desktop menu, the program would otherwise end without a word.
            AfxMessageBox(QStringLiteral("Cannot open %1: %2.").arg(QFileInfo(file).fileName(), reason));
        }
        return false;
    }
    // Shown last, so a start that fails never puts up an empty window.
    frame->show();
    frame->UpdateCommandUI();
    return true;
}

CDocument* CMdiShellApp::OpenDocumentFile(const QString& path)
{
    CDocument* document = CWinApp::OpenDocumentFile(path);
    // Null when there is no main window yet or it is of another class; the document is then
    // returned without a message.
    auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (!frame || path.isEmpty())
        return document;
    const QString name = QFileInfo(path).fileName();
    if (!document) {
        // OpenFailureText must be asked before another open replaces the reason. A document that
        // opened without colour conversion leaves the status bar alone.
        frame->StatusBar().ShowMessage(QStringLiteral("%1: %2").arg(name, OpenFailureText()));
    } else if (const auto* picture = dynamic_cast<const CPictureDoc*>(document);
               picture && !picture->ConvertedFrom().isEmpty()) {
        // The programs' formulas take sRGB: the user is told the file's own colours were converted.
        frame->StatusBar().ShowMessage(
            QStringLiteral("%1: colours converted from %2 to sRGB").arg(name, picture->ConvertedFrom()));
    }
    return document;
}

QStringList CMdiShellApp::OpenFilters() const
{
    return QString::fromLatin1(PictureOpenFilter).split(QStringLiteral(";;"));
}

// Meaningful only after an open that gave no document: an Ok status then means that the reading
// itself went well.
QString CMdiShellApp::OpenFailureText() const
{
    // The picture was read: what failed was its window.
    const FileStatus why = OpenFailure();
    if (why.Ok())
        return QStringLiteral("its window could not be made");
    return QString::fromStdString(why.Text());
}

void CMdiShellApp::OnAppAbout()
{
    // The box can live on the stack because DoModal returns only once it is closed.
    CAboutDialog about(AfxGetMainWnd());
    about.DoModal();
}
