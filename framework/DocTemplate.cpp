/*
 * Creates documents and keeps them alive: m_documents owns them, and callers get plain pointers
 * that last until removal. OpenDocumentFile fills the document first and then builds its frame and
 * view; a failure at either step drops the document again. Removal also starts from the document
 * itself, when its last view goes.
 */
#include "DocTemplate.h"

#include <algorithm>

#include <QStringList>

#include "Document.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "View.h"
#include "WinApp.h"

CDocTemplate::CDocTemplate(int resourceId, QString templateString, DocumentFactory documents, ViewFactory views)
    : m_viewFactory(std::move(views)),
      m_nIDResource(resourceId),
      m_docStrings(templateString.split(QLatin1Char('\n'))),
      m_documentFactory(std::move(documents))
{}

CDocTemplate::~CDocTemplate() = default;

QString CDocTemplate::GetDocString(DocStringIndex index) const
{
    // A string with fewer fields gives empty text for the rest: from "Main\nCube", docName (1) is
    // "Cube" and filterName (3) is empty.
    return index < m_docStrings.size() ? m_docStrings[index] : QString();
}

std::vector<CDocument*> CDocTemplate::Documents() const
{
    std::vector<CDocument*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

CDocument* CDocTemplate::MakeDocument(const QString& path)
{
    m_documents.push_back(m_documentFactory());
    CDocument* document = m_documents.back().get();
    document->SetDocTemplate(this);
    if (path.isEmpty()) {
        // The counter rises before use, so "Cube" gives "Cube1", then "Cube2". A number is spent
        // even when OnNewDocument refuses.
        document->SetTitle(GetDocString(docName) + QString::number(++m_nUntitledCount));
        if (!document->OnNewDocument()) {
            DropDocument(document);
            return nullptr;
        }
        return document;
    }
    if (!OpenFile(document, path)) {
        DropDocument(document);
        return nullptr;
    }
    return document;
}

bool CDocTemplate::OpenFile(CDocument* document, const QString& path)
{
    m_openFailure = {};
    if (!document->OnOpenDocument(path)) {
        // Copied now, because MakeDocument destroys the refused document right after this returns.
        m_openFailure = document->OpenFailure();
        return false;
    }
    document->SetPathName(path);
    return true;
}

void CDocTemplate::DropDocument(CDocument* document)
{
    // With no template set, CDocument::RemoveView cannot call RemoveDocument for a document that
    // is already being dropped.
    document->SetDocTemplate(nullptr);
    RemoveDocument(document);
}

void CDocTemplate::RemoveDocument(CDocument* document)
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [document](const auto& owned) { return owned.get() == document; });
    // A document that is not in the list, or has already been taken out, is left alone, so a
    // repeated call does nothing.
    if (found == m_documents.end())
        return;
    // Take it out of the list first: its destruction may come back here.
    std::unique_ptr<CDocument> closing = std::move(*found);
    m_documents.erase(found);
}

CMultiDocTemplate::CMultiDocTemplate(int resourceId, QString templateString, DocumentFactory documents,
                                     FrameFactory frames, ViewFactory views)
    : CDocTemplate(resourceId, std::move(templateString), std::move(documents), std::move(views)),
      m_frameFactory(std::move(frames))
{}

CDocument* CMultiDocTemplate::OpenDocumentFile(const QString& path)
{
    CDocument* document = MakeDocument(path);
    if (!document)
        return nullptr;
    if (!CreateNewFrame(document)) {
        DropDocument(document);
        return nullptr;
    }
    return document;
}

CMDIChildWnd* CMultiDocTemplate::CreateNewFrame(CDocument* document)
{
    auto* mainFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetApp()->m_pMainWnd);
    // The cast also gives null when there is no main window yet; OpenDocumentFile then drops the
    // document.
    if (!mainFrame)
        return nullptr;
    CMDIChildWnd* frame = m_frameFactory();
    frame->SetTemplateId(ResourceId());
    frame->setWidget(m_viewFactory(document));
    mainFrame->AddChild(frame);
    RetitleFrames(document);
    return frame;
}

void CMultiDocTemplate::RetitleFrames(CDocument* document)
{
    const std::vector<CView*>& views = document->Views();
    for (std::size_t i = 0; i < views.size(); ++i) {
        QString title = document->GetTitle();
        // A lone view shows the bare title; two views on "cube.png" read "cube.png:1" and
        // "cube.png:2".
        if (views.size() > 1)
            title += QStringLiteral(":%1").arg(i + 1);
        if (QWidget* frame = views[i]->parentWidget())
            frame->setWindowTitle(title);
    }
}
