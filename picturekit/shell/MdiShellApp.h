#pragma once

#include "DocTemplate.h"
#include "WinApp.h"

// The application of the MDI programs: start-up, the document template, the About command.
// Each program gives its resources, the size of its recent-file list, and its document and
// view classes.
class CMdiShellApp : public CWinApp {
public:
    CMdiShellApp(const ResourceSet& resources, int recentFiles, CDocTemplate::DocumentFactory documents,
                 CDocTemplate::ViewFactory views);

    bool InitInstance() override;
    // Opens the file as CWinApp does; when it cannot, the status bar's message pane says why
    // ("NAME: reason") until the next prompt takes its place. No message box: an Open or a drop
    // that finds no picture is no error to interrupt the user for.
    CDocument* OpenDocumentFile(const QString& path) override;
    QStringList OpenFilters() const override;
    // The installed sample pictures seen from the program's folder; empty when there are none
    // (a program run from the build tree).
    static QString SamplesFolder(const QString& programFolder);

protected:
    const MessageMap* GetMessageMap() const override;
    void OnAppAbout();

private:
    QString OpenFailureText() const;

    int m_recentFiles;
    CDocTemplate::DocumentFactory m_documents;
    CDocTemplate::ViewFactory m_views;
};
