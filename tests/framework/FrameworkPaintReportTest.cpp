// Messages reported while a view paints: shown after the paint, once per run of failing paints,
// on the offscreen platform with the sink that the programs install.
#include <optional>

#include <QtTest>

#include "ErrorCapture.h"
#include "picture/DeviceContext.h"
#include "text/ErrorReport.h"
#include "PaintReports.h"
#include "View.h"

namespace {

// A view whose drawing reports a failure while `failing` is set, and says whether it is drawing.
class CReportingView : public CView {
public:
    CReportingView() : CView(nullptr) {}

    void OnDraw(CDC* dc) override
    {
        drawing = true;
        dc->FillRect(GetClientRect(), QColor(192, 192, 192));
        // Testing failing in the loop condition means a paint with it cleared reports nothing,
        // whatever reportsPerPaint holds.
        for (int i = 0; i < reportsPerPaint && failing; ++i)
            ReportError(12, "CreateDIBSection failed.");
        drawing = false;
    }

    bool failing = false;
    int reportsPerPaint = 1;
    bool drawing = false;
};

} // namespace

class FrameworkPaintReportTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CReportingView> m_first;
    std::unique_ptr<CReportingView> m_second;
    // What the sink that the programs install shows.
    std::optional<ErrorCapture> m_shown;
    // Counts messages that reached the inner sink while either view was inside OnDraw; it must
    // stay 0.
    int m_shownWhileDrawing = 0;

    // Paints the view now, then lets the event loop run the queued calls.
    static void PaintAndSettle(CReportingView& view)
    {
        // Unlike update(), repaint() paints before it returns and is not merged with other
        // requests, so each call is one separate paint.
        view.viewport()->repaint();
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        m_shownWhileDrawing = 0;
        // Goes in before the views exist, so their first paints already run under this sink; the
        // null tests below cover that time.
        m_shown.emplace([this](ErrorSink show) {
            return DeferWhilePainting([this, show](const std::string& caption, const std::string& text) {
                // The check sits inside the deferred sink, so it samples drawing when a message is
                // shown, not when it is reported. The bool adds 0 or 1.
                m_shownWhileDrawing += (m_first && m_first->drawing) || (m_second && m_second->drawing);
                show(caption, text);
            });
        });
        for (auto* view : {&m_first, &m_second}) {
            *view = std::make_unique<CReportingView>();
            (*view)->resize(200, 100);
            (*view)->show();
            QVERIFY(QTest::qWaitForWindowExposed(view->get()));
        }
        QCoreApplication::processEvents();
    }

    void cleanup()
    {
        m_first.reset();
        m_second.reset();
        // Goes last, so the sink is still in place while the views are destroyed.
        m_shown.reset();
    }

    void aReportOfAPaintIsShownOnceThePaintIsOver()
    {
        m_first->failing = true;
        // PaintAndSettle would not do here: the list must be seen empty between the paint and the
        // event loop.
        m_first->viewport()->repaint();
        QVERIFY(m_shown->Texts().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(m_shown->Texts(), QStringList({"CreateDIBSection failed.\nError code is 12."}));
        QCOMPARE(m_shownWhileDrawing, 0);
    }

    void paintsThatFailAgainSayNothingNew()
    {
        m_first->failing = true;
        m_first->reportsPerPaint = 2;
        // Four paints with two reports each make eight reports, of which one is shown.
        for (int i = 0; i < 4; ++i)
            PaintAndSettle(*m_first);
        QCOMPARE(m_shown->Texts().size(), 1);
    }

    void aPaintThatSucceedsEndsTheRun()
    {
        m_first->failing = true;
        PaintAndSettle(*m_first);
        // One good paint between two failing ones splits them into two runs, hence two messages.
        m_first->failing = false;
        PaintAndSettle(*m_first);
        m_first->failing = true;
        PaintAndSettle(*m_first);
        QCOMPARE(m_shown->Texts().size(), 2);
    }

    void eachViewReportsItsOwnFailure()
    {
        m_first->failing = m_second->failing = true;
        m_first->viewport()->repaint();
        m_second->viewport()->repaint();
        QVERIFY(m_shown->Texts().isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(m_shown->Texts().size(), 2);
        // Both views report the same text, yet two messages were shown, so runs are kept per view.
        // Painting each again adds none: the other view's paint in between does not end a run.
        PaintAndSettle(*m_first);
        PaintAndSettle(*m_second);
        QCOMPARE(m_shown->Texts().size(), 2);
    }

    void aReportOutsideAPaintIsShownAtOnce()
    {
        // No event loop runs before the check, so the message must arrive within the call itself.
        ReportError(5, "SelectBitmap failed.");
        QCOMPARE(m_shown->Texts(), QStringList({"SelectBitmap failed.\nError code is 5."}));
    }
};

QTEST_MAIN(FrameworkPaintReportTest)
#include "FrameworkPaintReportTest.moc"
