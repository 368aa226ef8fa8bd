#pragma once

#include <map>
#include <vector>

#include <QMainWindow>

#include "CmdTarget.h"

class CDocument;
class CView;
class QKeySequence;
class QMenu;
struct MenuItem;
struct ResourceSet;

// A main window built from resources: its menu, accelerators, icon and title. Menu items,
// toolbar buttons and accelerators all become one QAction per command id; triggering one
// routes the command (active view, its document, this frame, the application), and before a
// menu opens, and after every command, each command's update handler sets its state. A command
// that no target handles is greyed.
class CFrameWnd : public QMainWindow, public CCmdTarget {
    Q_OBJECT
public:
    // Adds the active document's title to the window title.
    static constexpr unsigned FWS_ADDTOTITLE = 0x00008000;
    // With FWS_ADDTOTITLE: the document's title first, "Document - Program".
    static constexpr unsigned FWS_PREFIXTITLE = 0x00004000;

    CFrameWnd();
    ~CFrameWnd() override;

    // Builds the frame from resource id and calls OnCreate; false when that fails. Of the
    // Windows style only the title bits (FWS_) matter here; the rest is kept for the programs.
    bool LoadFrame(int resourceId, unsigned style);
    virtual int OnCreate();

    virtual CView* GetActiveView() const;
    CDocument* GetActiveDocument() const;

    // Routes to the active target, then this frame, then the application.
    bool OnCmdMsg(int id, CmdRequest request, CCmdUI* ui) override;

    // Runs a command when some target handles it and it is enabled.
    void RouteCommand(int id);
    // The state of a command as its update handlers leave it.
    CCmdUI QueryCommand(int id);
    // Brings every action up to date.
    void UpdateCommandUI();
    // Coalesces updates into one, run when the event loop is next idle.
    void DelayUpdateCommandUI();

    // Takes this size, or as much of it as the screen's available area holds with the
    // decoration that the window system adds: a window never opens larger than the screen. The
    // decoration is known once the window shows, and then the window is held to the screen again.
    void ResizeWithinScreen(QSize size);

    QAction* ActionFor(int id);
    void ShowMenu(int menuId);
    int CurrentMenuId() const { return m_menuId; }
    int ResourceId() const { return m_resourceId; }
    void RegisterBar(int id, QWidget* bar);
    virtual void OnUpdateFrameTitle();

protected:
    const MessageMap* GetMessageMap() const override;
    // What hears commands before the frame: the active view here, the active child frame in
    // an MDI frame.
    virtual CCmdTarget* ActiveCommandTarget() const;
    // A popup is about to open: MDI frames add the list of windows to the Window menu.
    virtual void OnMenuAboutToShow(QMenu* menu);
    virtual void BuildRecentFileItems(QMenu* menu);

    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window has just been made smaller to fit the screen: an MDI frame keeps its document
    // windows inside the smaller area.
    virtual void OnHeldToScreen() {}

    void OnBarCheck(int id);
    void OnUpdateControlBarMenu(CCmdUI& ui);

    QString m_strTitle;
    unsigned m_style = 0;

private:
    void AddMenuItems(QMenu* menu, const std::vector<MenuItem>& items);
    // Makes the window as small as the screen's available area needs and moves it inside.
    void HoldToScreen();
    // The disabled command that has this key as an accelerator, or 0.
    int DisabledAcceleratorCommand(const QKeySequence& key) const;

    std::map<int, QAction*> m_actions;
    std::map<int, QWidget*> m_bars;
    int m_menuId = 0;
    bool m_updatePending = false;
    int m_resourceId = 0;
    bool m_bHeldToScreen = false;
};
