#include "WinApp.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <new>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <QSettings>

#include "CommandIds.h"
#include "cli/CommandLine.h"
#include "DocTemplate.h"
#include "text/ErrorReport.h"
#include "Document.h"
#include "files/FileIdentity.h"
#include "FileName.h"
#include "FrameWnd.h"
#include "PaintHelperThread.h"
#include "PaintReports.h"
#include "ProgramSettings.h"
#include "RecentFileList.h"
#include "Resources.h"
#include "View.h"

namespace {

CWinApp* s_app = nullptr;

} // namespace

CWinApp* AfxGetApp()
{
    return s_app;
}

QWidget* AfxGetMainWnd()
{
    return s_app ? s_app->m_pMainWnd : nullptr;
}

CWinApp::CWinApp(const ResourceSet& resources) : m_resources(resources)
{
    s_app = this;
}

CWinApp::~CWinApp()
{
    ExitInstance();
    if (s_app == this)
        s_app = nullptr;
}

void CWinApp::ExitInstance()
{
    // Windows hold views, views hold documents: windows first, then the templates.
    m_pMainWnd = nullptr;
    m_mainFrame.reset();
    m_templates.clear();
    m_printer.reset();
}

const MessageMap* CWinApp::GetMessageMap() const
{
    static const MessageMap map{
        CCmdTarget::GetMessageMap(),
        {
            OnCommand(CommandIds::FileNew, &CWinApp::OnFileNew),
            OnCommand(CommandIds::FileOpen, &CWinApp::OnFileOpen),
            OnCommand(CommandIds::FilePrintSetup, &CWinApp::OnFilePrintSetup),
            OnCommand(CommandIds::AppExit, &CWinApp::OnAppExit),
            OnCommandRange(CommandIds::FileMru1, CommandIds::FileMruLast, &CWinApp::OnOpenRecentFile),
            OnUpdateRange(CommandIds::FileMru1, CommandIds::FileMruLast, &CWinApp::OnUpdateRecentFile),
        }};
    return &map;
}

namespace {

// The last stop for an allocation that fails inside an event handler: the user hears of it and
// the program goes on, instead of ending with the exception.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            ReportError(ENOMEM, "Not enough memory.");
            return false;
        }
    }
};

} // namespace

int CWinApp::Main(int argc, char** argv)
{
    const int status = Run(argc, argv);
    if (status != 0 && !m_startupFailure.isEmpty())
        SayProblem(FileNameBytes(AppName().toLower()).constData(), FileNameBytes(m_startupFailure).toStdString());
    return status;
}

int CWinApp::Run(int argc, char** argv)
{
    GuardedApplication application(argc, argv);
    QApplication::setApplicationName(AppName());
    if (!StartPaintHelperThread()) {
        SetStartupFailure(QStringLiteral("not enough memory to start"));
        return 1;
    }
    // Messages from the library and the program appear in message boxes while it runs, those
    // of a paint once the paint is over.
    struct MessageBoxSink {
        ErrorSink previous = SetErrorSink(DeferWhilePainting([](const std::string& caption, const std::string& text) {
            QMessageBox::warning(AfxGetMainWnd(), QString::fromStdString(caption), QString::fromStdString(text));
        }));
        ~MessageBoxSink() { SetErrorSink(std::move(previous)); }
    } sink;
    if (!InitInstance()) {
        ExitInstance();
        return 1;
    }
    const int status = application.exec();
    ExitInstance();
    return status;
}

QString CWinApp::AppName() const
{
    return m_resources.String(CommandIds::AppName);
}

void CWinApp::SetRegistryKey(const QString& key)
{
    m_registryKey = key;
}

void CWinApp::LoadStdProfileSettings(int maxFiles)
{
    m_recentFiles = std::make_unique<CRecentFileList>(m_registryKey, AppName(), maxFiles);
}

void CWinApp::AddToRecentFileList(const QString& path)
{
    if (m_recentFiles)
        m_recentFiles->Add(path);
}

void CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info) const
{
    // The program's name, then the file to open, if any: main has taken Qt's options and the
    // program's own out already.
    if (m_arguments.size() > 1) {
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
        info.m_strFileName = m_arguments[1];
        return;
    }
    info.m_nShellCommand = CCommandLineInfo::FileNew;
}

bool CWinApp::ProcessShellCommand(const CCommandLineInfo& info)
{
    if (info.m_nShellCommand == CCommandLineInfo::FileOpen)
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    if (m_templates.empty())
        return false;
    return m_templates.front()->OpenDocumentFile(QString()) != nullptr;
}

CDocument* CWinApp::OpenDocumentFile(const QString& path)
{
    if (m_templates.empty())
        return nullptr;
    // A file that is open already, under this name or through a link: show its window
    // instead of opening it twice.
    const QByteArray name = FileNameBytes(path);
    for (const auto& docTemplate : m_templates) {
        for (CDocument* document : docTemplate->Documents()) {
            if (!document->GetPathName().isEmpty() && !document->Views().empty() &&
                IsSameFile(FileNameBytes(document->GetPathName()).constData(), name.constData())) {
                if (m_pMainWnd)
                    m_pMainWnd->ActivateView(document->Views().front());
                return document;
            }
        }
    }
    CDocument* document = m_templates.front()->OpenDocumentFile(path);
    if (document)
        AddToRecentFileList(path);
    return document;
}

FileStatus CWinApp::OpenFailure() const
{
    return m_templates.empty() ? FileStatus{} : m_templates.front()->OpenFailure();
}

void CWinApp::SetMainWnd(std::unique_ptr<CFrameWnd> frame)
{
    m_mainFrame = std::move(frame);
    m_pMainWnd = m_mainFrame.get();
}

QPrinter* CWinApp::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return m_printer.get();
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(QString());
}

QString CWinApp::OpenFolder() const
{
    const bool opened = m_recentFiles && !m_recentFiles->Files().isEmpty();
    return opened ? QString() : m_firstOpenFolder;
}

void CWinApp::OnFileOpen()
{
    // Without filters every file is listed, and the readers decide.
    QFileDialog dialog(AfxGetMainWnd(), QStringLiteral("Open"), OpenFolder(), OpenFilters().join(QStringLiteral(";;")));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecFileDialog(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        OpenDocumentFile(dialog.selectedFiles().front());
}

namespace {

const QString FileDialogSizeKey = QStringLiteral("File Dialog/Size");
// Wide enough for the list's name, size, type and date columns; Qt's own is not.
constexpr QSize FileDialogDefaultSize(900, 540);

// Qt's own dialog cuts the modification dates short: the date column gets the width of a
// date and time written as the list writes them, in the user's language.
void WidenDateColumn(QFileDialog& dialog)
{
    auto* list = dialog.findChild<QTreeView*>();
    if (!list || list->header()->count() < 4)
        return;
    const QString sample = QLocale().toString(QDateTime(QDate(2026, 12, 22), QTime(22, 22, 22)), QLocale::ShortFormat);
    const int padding =
        2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin) + list->fontMetrics().averageCharWidth();
    const int width = list->fontMetrics().horizontalAdvance(sample) + padding;
    list->header()->resizeSection(3, std::max(width, list->header()->sectionSize(3)));
}

} // namespace

int CWinApp::ExecFileDialog(QFileDialog& dialog)
{
    const std::unique_ptr<QSettings> settings =
        m_registryKey.isEmpty() ? nullptr : OpenProgramSettings(m_registryKey, AppName());
    QSize size = FileDialogDefaultSize;
    if (settings) {
        const QSize kept = settings->value(FileDialogSizeKey).toSize();
        if (kept.isValid())
            size = kept;
    }
    // Whatever the settings say, within the screen the dialog opens on.
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
    WidenDateColumn(dialog);
    const int result = dialog.exec();
    if (settings)
        settings->setValue(FileDialogSizeKey, dialog.size());
    return result;
}

void CWinApp::OnFilePrintSetup()
{
    // The printer, and through its properties the paper and orientation, kept for Print and the
    // preview. Qt's page setup dialog alone offers no printer and refuses printers that are not
    // the system's own (the PDF printer).
    QPrintDialog dialog(Printer(), AfxGetMainWnd());
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    dialog.exec();
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd)
        m_pMainWnd->close();
}

void CWinApp::OnOpenRecentFile(int id)
{
    if (!m_recentFiles)
        return;
    const int index = id - CommandIds::FileMru1;
    const QStringList& files = m_recentFiles->Files();
    if (index >= files.size())
        return;
    const QString path = files[index];
    if (!OpenDocumentFile(path))
        m_recentFiles->Remove(index);
}

void CWinApp::OnUpdateRecentFile(CCmdUI& ui)
{
    const int index = ui.m_nID - CommandIds::FileMru1;
    ui.Enable(m_recentFiles && index < m_recentFiles->Files().size());
}
