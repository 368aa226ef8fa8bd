#pragma once

#include <QMdiSubWindow>

#include "CmdTarget.h"

class CView;

// A document window inside the MDI frame: one view of one document. Commands reach its view
// (and so the document) first, then the child frame itself.
class CMDIChildWnd : public QMdiSubWindow, public CCmdTarget {
    Q_OBJECT
public:
    CMDIChildWnd();

    CView* GetActiveView() const;
    bool OnCmdMsg(int id, CmdRequest request, CCmdUI* ui) override;

    // The resource id of the document type: its menu shows while this window is active.
    int TemplateId() const { return m_templateId; }
    void SetTemplateId(int id) { m_templateId = id; }

protected:
    const MessageMap* GetMessageMap() const override;
    // Ctrl+F4: the window closes as its close button closes it.
    void OnChildClose();

private:
    int m_templateId = 0;
};
