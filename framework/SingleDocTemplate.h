#pragma once

#include <memory>

#include "DocTemplate.h"
#include "FrameWnd.h"

// The one document of a single-document program, in the one main window with its one view.
// New and Open keep the document object and what it holds; they only make it untitled again
// or give it the opened file's name.
class CSingleDocTemplate : public CDocTemplate {
public:
    using FrameFactory = std::function<std::unique_ptr<CFrameWnd>()>;

    // Overlapped window with the document's title before the program's in the title bar.
    static constexpr unsigned DefaultFrameStyle = 0x00CF0000 | CFrameWnd::FWS_ADDTOTITLE | CFrameWnd::FWS_PREFIXTITLE;

    CSingleDocTemplate(int resourceId, QString templateString, DocumentFactory documents, FrameFactory frames,
                       ViewFactory views);

    CDocument* OpenDocumentFile(const QString& path) override;

    CFrameWnd* Frame() const { return m_pFrame; }

private:
    CDocument* CreateFirst(const QString& path);
    bool Reuse(CDocument* document, const QString& path);
    void Retitle(CDocument* document);

    FrameFactory m_frameFactory;
    CFrameWnd* m_pFrame = nullptr;
};
