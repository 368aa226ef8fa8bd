#pragma once

#include <QAbstractScrollArea>

#include "CmdTarget.h"

class CDocument;
class DeviceContext;
class QPrinter;
struct CPrintInfo;
using CDC = DeviceContext;

// A view: a window onto a document that draws it with OnDraw on the screen, a printer or a
// print preview alike. It never erases its background: OnDraw paints the whole window.
// Commands reach the view first, then its document.
class CView : public QAbstractScrollArea, public CCmdTarget {
    Q_OBJECT
public:
    explicit CView(CDocument* document);
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // Called once before the first paint; by default OnUpdate.
    virtual void OnInitialUpdate();
    // Runs OnInitialUpdate unless it has run.
    void EnsureInitialUpdate();
    // The size the view would like for its drawing; empty when it has no preference.
    virtual QSize IdealSize() const { return QSize(); }
    // The document has changed; by default the whole window is repainted.
    virtual void OnUpdate(CView* sender, long hint);
    virtual void OnDraw(CDC* dc) = 0;
    // Sets up the context before OnDraw: a scrolling view moves the origin.
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);

    virtual bool OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);

    // Shows the print dialog unless the job is direct or a preview; false when cancelled.
    bool DoPreparePrinting(CPrintInfo* info);
    // Prints one page: the screen drawing at its size on screen, reduced to fit the page.
    void PrintTo(QPrinter& printer, CPrintInfo& info);

    // The client rectangle, origin (0, 0).
    QRect GetClientRect() const;

    bool OnCmdMsg(int id, CmdRequest request, CCmdUI* ui) override;

    void OnDocumentTitleChanged();
    void CloseFrame();

    // Paints now, as a synchronous update of the window does.
    void UpdateWindow();
    // Asks for a repaint of the whole client area.
    void Invalidate();

protected:
    const MessageMap* GetMessageMap() const override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

    void OnFilePrint(int id);
    void OnFilePrintPreview();

    // The size the drawing takes, for printing: the client area by default.
    virtual QSize DrawingSize() const;

private:
    CDocument* m_pDocument;
    bool m_bInitialUpdateDone = false;
};
