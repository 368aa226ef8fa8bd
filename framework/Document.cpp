/*
 * Keeps a document's title, path and views, and passes changes on to those views. The views are
 * not owned here, yet they decide how long the document lives: when the last one is removed, the
 * template is asked to destroy it.
 */
#include "Document.h"

#include <algorithm>

#include <QFileInfo>

#include "CommandIds.h"
#include "DocTemplate.h"
#include "FileName.h"
#include "View.h"

CDocument::CDocument() = default;

CDocument::~CDocument() = default;

const MessageMap* CDocument::GetMessageMap() const
{
    static const MessageMap map{CCmdTarget::GetMessageMap(),
                                {
                                    OnCommand(CommandIds::FileClose, &CDocument::OnFileClose),
                                }};
    return &map;
}

bool CDocument::OnNewDocument()
{
    m_strPathName.clear();
    return true;
}

bool CDocument::OnOpenDocument(const QString&)
{
    return true;
}

bool CDocument::RefuseFile(const FileStatus& why)
{
    m_openFailure = why;
    return false;
}

void CDocument::UpdateAllViews(CView* sender, long hint)
{
    for (CView* view : m_views) {
        if (view != sender)
            view->OnUpdate(sender, hint);
    }
}

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    for (CView* view : m_views)
        view->OnDocumentTitleChanged();
}

void CDocument::SetPathName(const QString& path)
{
    m_strPathName = AbsoluteFileName(path);
    SetTitle(QFileInfo(path).fileName());
}

void CDocument::AddView(CView* view)
{
    m_views.push_back(view);
}

void CDocument::RemoveView(CView* view)
{
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // RemoveDocument destroys this object, so no member may be touched after the call.
    if (m_views.empty() && m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::OnFileClose()
{
    // Closing every view closes the document; copy first, views remove themselves.
    const std::vector<CView*> views = m_views;
    // The loop reads only the local copy, since the document may be gone once its last view has
    // closed.
    for (CView* view : views)
        view->CloseFrame();
}
