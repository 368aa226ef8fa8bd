#pragma once

// A small program of the framework's own for its tests: a multiple-document application with a
// menu of commands that each kind of target handles, a picture document and a scrolling view
// that draws the picture at its top left on grey, a main frame with toolbar and status bar,
// a dialog template and a single-document variant.

#include <memory>

#include <QStringList>

#include "picture/DibImage.h"
#include "Document.h"
#include "MDIChildWnd.h"
#include "MDIFrameWnd.h"
#include "Resources.h"
#include "ScrollView.h"
#include "StatusBar.h"
#include "ToolBar.h"
#include "WinApp.h"

namespace TestIds {

inline constexpr int MainFrame = 128;
inline constexpr int DocumentType = 129;
inline constexpr int Dialog = 100;

// Commands of the Test menu, each handled by one kind of target.
inline constexpr int ViewCommand = 32771;
inline constexpr int DocumentCommand = 32772;
inline constexpr int ChildCommand = 32773;
inline constexpr int FrameCommand = 32774;
inline constexpr int AppCommand = 32775;
inline constexpr int ViewAndDocument = 32776; // both handle it: the view is asked first
inline constexpr int CheckedCommand = 32777;  // its update handler checks it
inline constexpr int DisabledCommand = 32778; // a command handler, greyed by its update handler
inline constexpr int Unhandled = 32779;       // nobody handles it
inline constexpr int RangeFirst = 32780;      // a range, the handler gets the id
inline constexpr int RangeLast = 32782;
inline constexpr int SubmenuCommand = 32783;  // inside a submenu
inline constexpr int PromptedCommand = 32784; // the only one with a prompt

inline constexpr int DialogButton = 1001;
inline constexpr int DialogSlider = 1002;
inline constexpr int DialogEdit = 1003;

} // namespace TestIds

// The commands that ran, in order, as "target id".
QStringList& CommandLog();

const ResourceSet& TestResources();

class CTestDoc : public CDocument {
public:
    bool OnOpenDocument(const QString& path) override;
    const DibImage& Picture() const { return m_picture; }

protected:
    const MessageMap* GetMessageMap() const override;

private:
    void OnDocumentCommand();
    void OnShared();

    DibImage m_picture;
};

class CTestView : public CScrollView {
    Q_OBJECT
public:
    explicit CTestView(CDocument* document);

    CTestDoc* GetDocument() const { return static_cast<CTestDoc*>(CView::GetDocument()); }
    void OnUpdate(CView* sender, long hint) override;
    // The picture at the top left, grey around it.
    void OnDraw(CDC* dc) override;

protected:
    const MessageMap* GetMessageMap() const override;

private:
    void OnViewCommand();
    void OnShared();
    void OnRange(int id);
    void OnSubmenuCommand();
    void OnPrompted();
    void OnUpdateChecked(CCmdUI& ui);
    void OnDisabled();
    void OnUpdateDisabled(CCmdUI& ui);
};

class CTestChildFrame : public CMDIChildWnd {
    Q_OBJECT

protected:
    const MessageMap* GetMessageMap() const override;

private:
    void OnChildCommand();
};

class CTestMainFrame : public CMDIFrameWnd {
    Q_OBJECT
public:
    int OnCreate() override;
    CStatusBar& StatusBar() { return m_statusBar; }

protected:
    const MessageMap* GetMessageMap() const override;

private:
    void OnFrameCommand();

    CStatusBar m_statusBar;
    CToolBar m_toolBar;
};

class CTestApp : public CWinApp {
public:
    CTestApp();
    bool InitInstance() override;
    CTestMainFrame* Frame() const { return static_cast<CTestMainFrame*>(m_pMainWnd); }

protected:
    const MessageMap* GetMessageMap() const override;

private:
    void OnAppCommand();
};
