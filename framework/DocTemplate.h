#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "CmdTarget.h"
#include "files/FileStatus.h"

class CDocument;
class CMDIChildWnd;
class CView;

// Makes and owns the documents of one type, with the frames and views that show them. Its
// resource id names the type's menu, accelerators, icon and its seven-field template string.
class CDocTemplate : public CCmdTarget {
public:
    using DocumentFactory = std::function<std::unique_ptr<CDocument>()>;
    using ViewFactory = std::function<CView*(CDocument*)>;

    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };

    CDocTemplate(int resourceId, QString templateString, DocumentFactory documents, ViewFactory views);
    ~CDocTemplate() override;

    int ResourceId() const { return m_nIDResource; }
    QString GetDocString(DocStringIndex index) const;

    // An empty path makes a new document; otherwise the file is opened. Null when that fails,
    // and then no document or window is left behind.
    virtual CDocument* OpenDocumentFile(const QString& path) = 0;
    // Why the last file given to OpenDocumentFile was refused, as its document kept it (the
    // document itself may be gone); Ok when the file was taken, and what failed was its window.
    const FileStatus& OpenFailure() const { return m_openFailure; }

    void RemoveDocument(CDocument* document);
    std::vector<CDocument*> Documents() const;

protected:
    // A new or opened document, titled; null when it refused.
    CDocument* MakeDocument(const QString& path);
    // Opens the file into the document and gives it the file's name; false, with the reason the
    // document kept in OpenFailure, when the document refuses it.
    bool OpenFile(CDocument* document, const QString& path);
    void DropDocument(CDocument* document);

    ViewFactory m_viewFactory;

private:
    int m_nIDResource;
    QStringList m_docStrings;
    DocumentFactory m_documentFactory;
    std::vector<std::unique_ptr<CDocument>> m_documents;
    int m_nUntitledCount = 0;
    FileStatus m_openFailure;
};

// Documents shown in MDI child frames, any number of them at once.
class CMultiDocTemplate : public CDocTemplate {
public:
    using FrameFactory = std::function<CMDIChildWnd*()>;

    CMultiDocTemplate(int resourceId, QString templateString, DocumentFactory documents, FrameFactory frames,
                      ViewFactory views);

    CDocument* OpenDocumentFile(const QString& path) override;
    // Another child frame with a new view on the document.
    CMDIChildWnd* CreateNewFrame(CDocument* document);

private:
    void RetitleFrames(CDocument* document);

    FrameFactory m_frameFactory;
};
