#pragma once

#include <QPointer>

#include "FrameWnd.h"

class CMDIChildWnd;
class QMdiArea;

// The main window of a multiple-document program: document windows in an MDI area, the
// frame's own menu while none is active and the document type's menu while one is, and the
// Window menu's commands and list of windows. New windows take the size of their drawing as far
// as the area holds it, and cascade from the area's top left, back to it when the next place
// would not hold the window.
class CMDIFrameWnd : public CFrameWnd {
    Q_OBJECT
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    void AddChild(CMDIChildWnd* child);
    CMDIChildWnd* MDIGetActive() const;
    QMdiArea* MdiArea() const { return m_mdiArea; }

    CView* GetActiveView() const override;
    void ActivateView(CView* view) override;
    // "Program - Document", or "Program - [Document]" while the active window is maximised.
    void OnUpdateFrameTitle() override;

protected:
    const MessageMap* GetMessageMap() const override;
    CCmdTarget* ActiveCommandTarget() const override;
    void OnMenuAboutToShow(QMenu* menu) override;
    void OnHeldToScreen() override;

    void OnWindowNew();
    void OnMDIWindowCmd(int id);

private:
    void OnActivated();
    void FitToView(CMDIChildWnd* child);
    // The room the windows have: the area's visible part.
    QSize AreaSize() const;
    // Where a window of this size goes next in the cascade.
    QPoint NextPlace(CMDIChildWnd* child);
    void Cascade();
    void BuildWindowList(QMenu* menu);
    // More Windows: a list of every window, the chosen one activated.
    void ChooseFromAllWindows();

    QMdiArea* m_mdiArea;
    std::vector<QAction*> m_windowListActions;
    QPoint m_nextPlace;
    // The document window whose menu and title the frame shows, and whether it shows one (the
    // pointer empties when that window goes).
    QPointer<CMDIChildWnd> m_pShownChild;
    bool m_bShowingChild = false;
};
