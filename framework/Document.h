#pragma once

#include <vector>

#include <QString>

#include "CmdTarget.h"
#include "files/FileStatus.h"

class CDocTemplate;
class CView;

// A document: what one open file (or one new, empty document) holds, shown by one or more
// views. The document's template owns it and closes it with its last view.
class CDocument : public CCmdTarget {
public:
    CDocument();
    ~CDocument() override;

    virtual bool OnNewDocument();
    virtual bool OnOpenDocument(const QString& path);
    // Why OnOpenDocument last refused a file, as this document found it while it tried; Ok
    // while it has refused none.
    const FileStatus& OpenFailure() const { return m_openFailure; }

    // Calls OnUpdate of every view but the sender.
    void UpdateAllViews(CView* sender, long hint = 0);

    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);
    const QString& GetPathName() const { return m_strPathName; }
    void SetPathName(const QString& path);

    const std::vector<CView*>& Views() const { return m_views; }
    void AddView(CView* view);
    void RemoveView(CView* view);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CDocTemplate* docTemplate) { m_pDocTemplate = docTemplate; }

protected:
    const MessageMap* GetMessageMap() const override;
    // For OnOpenDocument: keeps why the file is refused, and returns false.
    bool RefuseFile(const FileStatus& why);

    void OnFileClose();

private:
    QString m_strTitle;
    QString m_strPathName;
    std::vector<CView*> m_views;
    CDocTemplate* m_pDocTemplate = nullptr;
    FileStatus m_openFailure;
};
