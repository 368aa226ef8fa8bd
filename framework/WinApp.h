#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "CmdTarget.h"
#include "files/FileStatus.h"

class CDocTemplate;
class CDocument;
class CFrameWnd;
class CRecentFileList;
class QFileDialog;
class QApplication;
class QPrinter;
class QWidget;
struct ResourceSet;

// What the command line asks for: a new document, or a file to open.
struct CCommandLineInfo {
    enum Shell { FileNew, FileOpen };
    Shell m_nShellCommand = FileNew;
    QString m_strFileName;
};

// The application: one object per program. Run makes the GUI application, calls InitInstance
// (false ends the program) and runs the event loop. It handles New, Open, Print Setup, the
// recent files and Exit, the last stop of every routed command.
class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const ResourceSet& resources);
    ~CWinApp() override;

    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    int Run(int argc, char** argv);
    // Runs the program; when its start fails, says why on stderr ("name: reason").
    int Main(int argc, char** argv);
    virtual bool InitInstance() = 0;
    // Why the start failed (the command line could not be processed), for Main to say.
    const QString& StartupFailure() const { return m_startupFailure; }
    // Gives back the windows and documents, before the GUI application goes.
    void ExitInstance();

    const ResourceSet& Resources() const { return m_resources; }
    QString AppName() const;

    void SetRegistryKey(const QString& key);
    void LoadStdProfileSettings(int maxFiles);
    CRecentFileList* RecentFiles() const { return m_recentFiles.get(); }
    void AddToRecentFileList(const QString& path);
    // The folder File, Open starts in while the recent-file list is empty (the installed
    // sample pictures, say); afterwards, and when empty, the dialog's own choice.
    void SetFirstOpenFolder(QString folder) { m_firstOpenFolder = std::move(folder); }
    QString OpenFolder() const;
    // Runs a file dialog (Open, Save As) at the size the user last gave one, kept in the
    // program's settings, or at one that shows the list's columns; its result.
    int ExecFileDialog(QFileDialog& dialog);

    void AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);

    // The command line that InitInstance parses: the program's name and the file to open, if
    // any, as main (or a test) gives them; names in FileName.h's form.
    void SetCommandLine(QStringList arguments) { m_arguments = std::move(arguments); }
    void ParseCommandLine(CCommandLineInfo& info) const;
    bool ProcessShellCommand(const CCommandLineInfo& info);
    // Opens the file in a new window (or shows the window it is open in); null when it cannot.
    virtual CDocument* OpenDocumentFile(const QString& path);
    // Why the last file OpenDocumentFile could not open was refused, as the document that tried
    // found it; Ok when the file was taken, and what failed was its window.
    FileStatus OpenFailure() const;
    // The Open dialog's filters, the first chosen at the start; none lists every file.
    virtual QStringList OpenFilters() const { return {}; }

    void SetMainWnd(std::unique_ptr<CFrameWnd> frame);
    QPrinter* Printer();

    CFrameWnd* m_pMainWnd = nullptr;

protected:
    const MessageMap* GetMessageMap() const override;
    void SetStartupFailure(QString why) { m_startupFailure = std::move(why); }

    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    void OnOpenRecentFile(int id);
    void OnUpdateRecentFile(CCmdUI& ui);

private:
    const ResourceSet& m_resources;
    QString m_registryKey;
    QString m_firstOpenFolder;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    std::unique_ptr<CFrameWnd> m_mainFrame;
    std::unique_ptr<QPrinter> m_printer;
    QStringList m_arguments;
    QString m_startupFailure;
};

CWinApp* AfxGetApp();
QWidget* AfxGetMainWnd();
