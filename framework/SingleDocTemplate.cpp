#include "SingleDocTemplate.h"

#include "Document.h"
#include "FrameWnd.h"
#include "View.h"
#include "WinApp.h"

namespace {

// A fresh main window's size before the user changes it.
const QSize InitialFrameSize(640, 520);

} // namespace

CSingleDocTemplate::CSingleDocTemplate(int resourceId, QString templateString, DocumentFactory documents,
                                       FrameFactory frames, ViewFactory views)
    : CDocTemplate(resourceId, std::move(templateString), std::move(documents), std::move(views)),
      m_frameFactory(std::move(frames))
{}

CDocument* CSingleDocTemplate::OpenDocumentFile(const QString& path)
{
    const std::vector<CDocument*> documents = Documents();
    if (documents.empty())
        return CreateFirst(path);
    CDocument* document = documents.front();
    return Reuse(document, path) ? document : nullptr;
}

CDocument* CSingleDocTemplate::CreateFirst(const QString& path)
{
    CDocument* document = MakeDocument(path);
    if (!document)
        return nullptr;
    std::unique_ptr<CFrameWnd> frame = m_frameFactory();
    // The frame holds the view, the view the document: the frame goes to the application
    // first, so that a failed start still gives everything back in order.
    m_pFrame = frame.get();
    AfxGetApp()->SetMainWnd(std::move(frame));
    if (!m_pFrame->LoadFrame(ResourceId(), DefaultFrameStyle)) {
        DropDocument(document);
        return nullptr;
    }
    m_pFrame->setCentralWidget(m_viewFactory(document));
    m_pFrame->ResizeWithinScreen(InitialFrameSize);
    Retitle(document);
    return document;
}

bool CSingleDocTemplate::Reuse(CDocument* document, const QString& path)
{
    if (path.isEmpty()) {
        if (!document->OnNewDocument())
            return false;
    } else if (!OpenFile(document, path)) {
        return false;
    }
    Retitle(document);
    document->UpdateAllViews(nullptr);
    return true;
}

void CSingleDocTemplate::Retitle(CDocument* document)
{
    if (document->GetPathName().isEmpty()) {
        // One document at a time: no running number.
        const QString name = GetDocString(docName);
        document->SetTitle(name.isEmpty() ? QStringLiteral("Untitled") : name);
    }
    if (m_pFrame)
        m_pFrame->OnUpdateFrameTitle();
}
