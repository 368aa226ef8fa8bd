// Plexwick as a user drives it, on the offscreen platform: what a window shows for each state,
// the commands and their check marks, windows with their own state, the resources, Save As.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include <unistd.h>

#include "AppTestFixture.h"
#include "CommandIds.h"
#include "picture/DibImage.h"
#include "formats/ImageFile.h"
#include "PixelColour.h"
#include "picture/DeviceContext.h"
#include "MdiMainFrame.h"
#include "PlexwickApp.h"
#include "PlexwickCommands.h"
#include "PlexwickDoc.h"
#include "PlexwickView.h"
#include "PrintInfo.h"
#include "RecentFileList.h"
#include "Resources.h"

using namespace PlexwickCommands;

namespace {

// ExpectedWindow starts from this background, and showsTheField tells picture from margin by it,
// so no corner of a test picture may have this colour.
const QRgb Grey = qRgb(192, 192, 192);
const QRgb White = qRgb(255, 255, 255);

// The commands for 1x, 2x, 4x, 8x and 16x have consecutive ids, so the exponent of the power of
// two is the offset from the first: 8 has three trailing zero bits and gives MagnificationFirst +
// 3. Only powers of two may be passed; 6 would give the command of 2x.
int MagnificationCommand(int magnification)
{
    return MagnificationFirst + std::countr_zero(unsigned(magnification));
}

// A blanked row: zero bytes, so black, or entry 0 of an 8-bit picture's colour table.
QRgb BlankColour(const DibImage& picture)
{
    // The entry is filled by GetColourTable and read only when that reports success; every other
    // case falls through to black.
    RgbQuad entry;
    if (picture.BytesPerPixel() == 1 && picture.GetColourTable(0, 1, &entry))
        return qRgb(entry.red, entry.green, entry.blue);
    return qRgb(0, 0, 0);
}

// What a window of the client size, scrolled to scroll, shows at each pixel: the picture's rows
// blanked for the field, each picture pixel m × m, centred on grey.
QImage ExpectedWindow(const DibImage& picture, int m, bool interlace, int field, QSize client, QSize total,
                      QPoint scroll)
{
    // The expected picture is worked out pixel by pixel from the window's side, without the view's
    // own placement code, so that a mistake there cannot hide in both. An invalid picture leaves
    // it all grey.
    QImage expected(client, QImage::Format_RGB32);
    expected.fill(Grey);
    if (!picture.IsValid())
        return expected;
    // The drawing is the larger of window and scroll extent in each direction on its own. A 150 x
    // 100 client with an extent of 400 x 40 gives 400 x 100: no margin across, and (100 - 40) / 2
    // = 30 rows of grey above the picture.
    const QSize area = client.expandedTo(total);
    // The integer division leaves the odd unit on the right and below: 42 - 11 = 31 spare columns
    // put the picture at 15, with 16 after it.
    const int x0 = (area.width() - m * picture.Width()) / 2;
    const int y0 = (area.height() - m * picture.Height()) / 2;
    for (int y = 0; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x) {
            // From window pixel to drawing by adding the scroll position, then to the magnified
            // picture by taking off its corner. The range is tested before the division by m,
            // because integer division rounds towards zero: -1 / 4 is 0 and would show the first
            // picture pixel in the margin.
            const int px = x + scroll.x() - x0, py = y + scroll.y() - y0;
            if (px < 0 || py < 0 || px >= m * picture.Width() || py >= m * picture.Height())
                continue;
            // The field's number is the parity of the picture rows that are blanked, counted in
            // picture rows and not window rows: at 16x, py = 20 lies in row 1, blank for field 1
            // and shown for field 0.
            const bool blanked = interlace && ((py / m) & 1) == field;
            expected.setPixel(x, y, blanked ? BlankColour(picture) : PixelColour(picture, {px / m, py / m}));
        }
    return expected;
}

// The first pixel where two window pictures differ, for the failure message.
QString FirstDifference(const QImage& shown, const QImage& expected)
{
    // Goes row by row, so the topmost difference is reported, and its leftmost pixel. The alpha
    // byte is forced to 0xff on both sides, so only colours count. An empty string means no
    // difference; the loops run over the expected size, so the shown picture must be at least as
    // large.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if ((shown.pixel(x, y) | 0xff000000) != (expected.pixel(x, y) | 0xff000000))
                return QString("(%1, %2) shows %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(shown.pixel(x, y) & 0xffffff, 6, 16, QChar('0'))
                    .arg(expected.pixel(x, y) & 0xffffff, 6, 16, QChar('0'));
    return {};
}

} // namespace

// Runs the application inside the test process. Each test calls Start itself, as the command lines
// differ, then sends commands with Route and reads back menu state and view state; the tests that
// need an exact client size or a page to draw on use a view on a document of their own instead.
// QObject has to stay the first base class, which moc requires.
class PlexwickAppTest : public QObject, public AppTestFixture<CPlexwickApp, CMainFrame> {
    Q_OBJECT

public:
    PlexwickAppTest() : AppTestFixture("plexwick", "Plexwick") {}

private:
    // The cast is unchecked: it holds as long as the active window shows a Plexwick view. With no
    // active view the null pointer stays null.
    CPlexwickView* ActiveView() const { return static_cast<CPlexwickView*>(Frame()->GetActiveView()); }

private slots:
    // Qt Test calls init and cleanup around every test function and every data row. A failed
    // QVERIFY returns from the test at once, and cleanup still runs, so Stop belongs here and not
    // at the end of each test.
    void init() { BeginTest(); }
    void cleanup() { Stop(); }

    void showsTheField_data()
    {
        // The values of a row are streamed in the order in which the columns are added here, and
        // QFETCH finds them by name and type; a changed column has to change in all three places.
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("magnification");
        QTest::addColumn<bool>("interlace");
        QTest::addColumn<int>("nextFields");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<QSize>("extent");
        QTest::addColumn<QRect>("pictureOnScreen");
        // picture, depth, m, interlace, Next Field presses, client, scroll, scroll extent, where it
        // shows; in device pixels, so even on a desktop scaled to twice the size
        QTest::newRow("200x100 at 4x") << QSize(200, 100) << 3 << 4 << false << 0 << QSize(900, 500) << QPoint()
                                       << QSize(800, 400) << QRect(50, 50, 800, 400);
        // The default QSize is invalid, which makes the test skip opening a file, and the empty
        // rectangle selects the check for grey alone. The extent of a document without a picture
        // is 1 x 1, not 0 x 0.
        QTest::newRow("empty document") << QSize() << 3 << 1 << true << 0 << QSize(100, 100) << QPoint() << QSize(1, 1)
                                        << QRect();
        // 30 x 1 at 2x is 60 x 2, so the corner is at (100 - 60) / 2 = 20 and (50 - 2) / 2 = 24.
        // Row 0 is even, so field 0 blanks the whole picture and field 1 none of it.
        QTest::newRow("one row, field 0 black") << QSize(30, 1) << 3 << 2 << true << 0 << QSize(100, 50) << QPoint()
                                                << QSize(60, 2) << QRect(20, 24, 60, 2);
        QTest::newRow("one row, other field shows") << QSize(30, 1) << 3 << 2 << true << 1 << QSize(100, 50) << QPoint()
                                                    << QSize(60, 2) << QRect(20, 24, 60, 2);
        QTest::newRow("bands at 16x") << QSize(6, 5) << 3 << 16 << true << 0 << QSize(120, 100) << QPoint()
                                      << QSize(96, 80) << QRect(12, 10, 96, 80);
        QTest::newRow("odd margin: the left one smaller") << QSize(11, 10) << 3 << 1 << false << 0 << QSize(42, 40)
                                                          << QPoint() << QSize(11, 10) << QRect(15, 15, 11, 10);
        QTest::newRow("wider than the window") << QSize(100, 10) << 3 << 4 << true << 0 << QSize(150, 100) << QPoint()
                                               << QSize(400, 40) << QRect(0, 30, 150, 40);
        // 250 is the end of the range: 400 drawing columns less the 150 in the window.
        QTest::newRow("wider than the window, scrolled to its end")
            << QSize(100, 10) << 3 << 4 << true << 0 << QSize(150, 100) << QPoint(250, 0) << QSize(400, 40)
            << QRect(0, 30, 150, 40);
        // The scroll position is no multiple of the magnification: 157 = 19 * 8 + 5 and 93 = 11 *
        // 8 + 5, so the window begins inside a picture pixel in both directions.
        QTest::newRow("larger both ways, scrolled into the middle")
            << QSize(64, 48) << 4 << 8 << true << 1 << QSize(200, 150) << QPoint(157, 93) << QSize(512, 384)
            << QRect(0, 0, 200, 150);
        QTest::newRow("Next Field twice returns") << QSize(20, 10) << 3 << 2 << true << 2 << QSize(60, 40) << QPoint()
                                                  << QSize(40, 20) << QRect(10, 10, 40, 20);
        // Blanked rows are zero bytes, which in an 8-bit picture select entry 0. With a white
        // entry 0 they must come out white, so a view that painted them black would fail here.
        QTest::newRow("8-bit, entry 0 white") << QSize(20, 10) << 1 << 4 << true << 0 << QSize(100, 60) << QPoint()
                                              << QSize(80, 40) << QRect(10, 10, 80, 40);
        QTest::newRow("32-bit") << QSize(20, 10) << 4 << 1 << true << 1 << QSize(30, 30) << QPoint() << QSize(20, 10)
                                << QRect(5, 10, 20, 10);
    }

    void showsTheField()
    {
        QFETCH(QSize, picture);
        QFETCH(int, depth);
        QFETCH(int, magnification);
        QFETCH(bool, interlace);
        QFETCH(int, nextFields);
        QFETCH(QSize, client);
        QFETCH(QPoint, scroll);
        QFETCH(QSize, extent);
        QFETCH(QRect, pictureOnScreen);

        Start();
        CPlexwickDoc document;
        if (picture.isValid())
            QVERIFY(document.OnOpenDocument(PatternFile("p.bmp", picture, depth)));
        const auto view = StandaloneView<CPlexwickView>(document, client);
        QVERIFY(view);
        // The handler takes the command's id, as a menu would send it, not the magnification.
        view->OnMagnification(MagnificationCommand(magnification));
        if (interlace)
            view->OnInterlace();
        for (int i = 0; i < nextFields; ++i)
            view->OnNextField();
        // The client is fitted once the magnification has set the extent, and before scrolling: a
        // scroll bar clamps setValue to its range, which depends on both sizes. The comparison of
        // the scroll position below shows that nothing was clamped.
        FitClient(*view, client);
        QCOMPARE(view->GetClientRect().size(), client);
        QCOMPARE(view->GetTotalSize(), extent);
        view->horizontalScrollBar()->setValue(scroll.x());
        view->verticalScrollBar()->setValue(scroll.y());
        QCOMPARE(view->GetDeviceScrollPosition(), scroll);

        const QImage shown = view->viewport()->grab().toImage();
        // Each press switches between field 0 and field 1, so only the parity of the number of
        // presses matters.
        const QImage expected =
            ExpectedWindow(document.Picture(), magnification, interlace, nextFields & 1, client, extent, scroll);
        const QString difference = FirstDifference(shown, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        // The model above is checked against the rows' own figures: grey just outside, picture inside.
        if (pictureOnScreen.isEmpty()) {
            // The middle of the 100 x 100 client, where a centred picture would show first.
            QCOMPARE(shown.pixel(50, 50) | 0xff000000, Grey);
            return;
        }
        const QRect window(QPoint(), client);
        // QRect's bottomRight is the last pixel inside, so adding (1, 1) gives the first one
        // diagonally beyond it. Points outside the window are skipped: for a picture at (0, 30) of
        // 150 x 40 in a 150 x 100 client, both (-1, 30) and (150, 70) are.
        for (const QPoint outside :
             {pictureOnScreen.topLeft() - QPoint(1, 0), pictureOnScreen.bottomRight() + QPoint(1, 1)})
            if (window.contains(outside))
                QCOMPARE(shown.pixel(outside) | 0xff000000, Grey);
        for (const QPoint inside : {pictureOnScreen.topLeft(), pictureOnScreen.bottomRight()})
            QVERIFY(shown.pixel(inside) != Grey);
        // With a single row the field decides the whole picture: black before any press, the row's
        // own colour after one.
        if (picture.height() == 1)
            QCOMPARE(shown.pixel(pictureOnScreen.topLeft()) | 0xff000000,
                     nextFields == 0 ? qRgb(0, 0, 0) : PixelColour(document.Picture(), {0, 0}));
    }

    // A page shows the whole drawing from its origin, whatever the window is scrolled to: the
    // grey stays off the picture there too.
    void printedDrawingIgnoresTheWindowsScrollPosition()
    {
        Start();
        CPlexwickDoc document;
        QVERIFY(document.OnOpenDocument(PatternFile("p.bmp", {40, 30})));
        const auto view = StandaloneView<CPlexwickView>(document, QSize(100, 200));
        QVERIFY(view);
        view->OnMagnification(MagnificationCommand(4));
        view->OnInterlace();
        FitClient(*view, QSize(100, 200));
        // Any position other than 0 would do: were it carried over to the page, the picture would
        // be 37 columns off.
        view->horizontalScrollBar()->setValue(37);
        QCOMPARE(view->GetDeviceScrollPosition(), QPoint(37, 0));

        // The drawing: the picture's 160 wide by the window's 200 high, grey above and below.
        QImage page(QSize(160, 200), QImage::Format_RGB32);
        // White is neither the margin's grey nor left to chance, so a part of the page that the
        // view does not paint shows up as a difference.
        page.fill(Qt::white);
        {
            // The painter lives in a block of its own, so that it has finished with the page
            // before the page is compared.
            QPainter painter(&page);
            CDC dc(painter);
            CPrintInfo info;
            view->OnPrepareDC(&dc, &info);
            view->OnDraw(&dc);
        }
        // Page, client and extent are one size and the scroll is zero: the 160 x 120 picture lies
        // at x 0 and y (200 - 120) / 2 = 40.
        const QImage expected = ExpectedWindow(document.Picture(), 4, true, 0, page.size(), page.size(), QPoint());
        const QString difference = FirstDifference(page, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void newViewAndItsCommands()
    {
        Start({"plexwick", PatternFile("a.bmp", {20, 10})});
        CPlexwickView* view = ActiveView();
        QVERIFY(!Checked(Interlace));
        QVERIFY(!Enabled(NextField));
        QVERIFY(Checked(MagnificationCommand(1)));

        Route(NextField); // Up while interlacing is off changes nothing
        QCOMPARE(view->Field(), 0);

        Route(Interlace);
        QVERIFY(Checked(Interlace));
        QVERIFY(Enabled(NextField));
        Route(NextField);
        QCOMPARE(view->Field(), 1);
        Route(Interlace); // off keeps the field, so on again blanks the same rows
        QVERIFY(!Enabled(NextField));
        Route(NextField);
        QCOMPARE(view->Field(), 1);
        Route(Interlace);
        QCOMPARE(view->Field(), 1);

        // 1 comes last because the view starts with it: this way each step is a change, including
        // the one from 16x back to 1x. The inner loop requires the check mark to leave the
        // previous item as well as reach the new one.
        for (int m : {2, 4, 8, 16, 1}) {
            Route(MagnificationCommand(m));
            QCOMPARE(view->Magnification(), m);
            for (int other : {1, 2, 4, 8, 16})
                QCOMPARE(Checked(MagnificationCommand(other)), other == m);
        }
    }

    // Up is Next Field's key even while the command is greyed: it never scrolls the view.
    void upBelongsToNextFieldEvenWhileItIsGreyed()
    {
        Start({"plexwick", PatternFile("tall.bmp", {40, 600})});
        // Qt delivers a window's shortcuts only while that window is active, so the key clicks
        // below would prove nothing without this wait.
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        CPlexwickView* view = ActiveView();
        // Makes the window much shorter than the 600 rows of the picture, so that there is
        // something to scroll.
        view->parentWidget()->resize(200, 200);
        Settle();
        QScrollBar* bar = view->verticalScrollBar();
        QVERIFY(bar->maximum() > 100);
        // Starts away from the top: at 0 an Up key that wrongly scrolled the view could not be
        // seen.
        bar->setValue(100);
        QVERIFY(!Enabled(NextField));
        QTest::keyClick(view->viewport(), Qt::Key_Up);
        Settle();
        QCOMPARE(bar->value(), 100);
        QCOMPARE(view->Field(), 0);

        // The same key with the command enabled: now the field changes, and the scroll position
        // still does not.
        Route(Interlace);
        Settle();
        QTest::keyClick(view->viewport(), Qt::Key_Up);
        Settle();
        QCOMPARE(view->Field(), 1);
        QCOMPARE(bar->value(), 100);
        // Down is nobody's accelerator: the view scrolls as usual.
        QTest::keyClick(view->viewport(), Qt::Key_Down);
        Settle();
        QVERIFY(bar->value() > 100);
    }

    void ctrlF4ClosesTheActiveWindow()
    {
        VerifyCtrlF4ClosesTheActiveWindow({"plexwick", PatternFile("a.bmp", {20, 10})});
    }

    void emptyDocumentStillTogglesItsItems()
    {
        Start();
        QCOMPARE(ActiveView()->GetDocument()->GetTitle(), QString("Plexwi1"));
        QVERIFY(!Enabled(NextField));
        // Interlacing and magnification belong to the view, so they can be set with no picture
        // loaded; the extent stays at 1 x 1 even at 8x.
        Route(Interlace);
        QVERIFY(Checked(Interlace));
        QVERIFY(Enabled(NextField));
        Route(MagnificationCommand(8));
        QVERIFY(Checked(MagnificationCommand(8)));
        QCOMPARE(ActiveView()->GetTotalSize(), QSize(1, 1));
        QVERIFY(!Enabled(CommandIds::FileSave)); // nothing to save
        QVERIFY(!Enabled(CommandIds::FileSaveAs));
    }

    void twoWindowsKeepTheirOwnState()
    {
        Start({"plexwick", PatternFile("a.bmp", {20, 10})});
        CPlexwickView* first = ActiveView();
        Route(Interlace);
        Route(MagnificationCommand(4));
        // Opens a second view on the same document. It starts with the defaults instead of copying
        // the first view's state, and the check marks follow it, as it is now the active one.
        Route(CommandIds::WindowNew);
        CPlexwickView* second = ActiveView();
        QVERIFY(second != first);
        QCOMPARE(second->GetDocument(), first->GetDocument());
        QCOMPARE(second->IsInterlaced(), false);
        QCOMPARE(second->Magnification(), 1);
        QVERIFY(!Checked(Interlace));
        QVERIFY(!Enabled(NextField));

        // From here on the commands reach the second view. All three settings are given values
        // that the first view does not have, so a setting shared by the two would show in the
        // first.
        Route(Interlace);
        Route(NextField);
        Route(MagnificationCommand(16));
        QCOMPARE(first->IsInterlaced(), true);
        QCOMPARE(first->Field(), 0);
        QCOMPARE(first->Magnification(), 4);
        QCOMPARE(second->Field(), 1);
        QCOMPARE(second->Magnification(), 16);
    }

    void menusKeysAndAboutBox()
    {
        Start({"plexwick", PatternFile("a.bmp", {20, 10})});
        QCOMPARE(Frame()->CurrentMenuId(), 129);
        QMenu* view = nullptr;
        QStringList titles;
        for (QAction* action : Frame()->menuBar()->actions()) {
            titles << action->text();
            if (action->text() == "&View")
                view = action->menu();
        }
        QCOMPARE(titles, QStringList({"&File", "&Edit", "&View", "&Window", "&Help"}));
        QVERIFY(view);
        QStringList items;
        // A separator has no text of its own, so it is written as a dash to keep its place in the
        // comparison.
        for (QAction* action : view->actions())
            items << (action->isSeparator() ? QString("-") : action->text());
        // The part after the tab is only the label of the key; that the key works is a matter of
        // the action's shortcuts, checked below. 16x has its mnemonic on the 6, as the 1 is taken
        // by 1x.
        QCOMPARE(items, QStringList({"&Toolbar", "&Status Bar", "-", "&Interlace\tCtrl+I", "&Next Field\tUp", "-",
                                     "&1x Magnification", "&2x Magnification", "&4x Magnification", "&8x Magnification",
                                     "1&6x Magnification"}));
        QVERIFY(Frame()->ActionFor(Interlace)->shortcuts().contains(QKeySequence("Ctrl+I")));
        QVERIFY(Frame()->ActionFor(NextField)->shortcuts().contains(QKeySequence(Qt::Key_Up)));
        QVERIFY(m_app->Resources().Prompt(Interlace).isEmpty());
        VerifyAboutBox("About Plexwick", "Plexwick Version 1.0");
    }

    void recentFilesKeepSixteen()
    {
        Start();
        QStringList paths;
        // One file more than the list holds: r0 to r16 are opened, and r0, the oldest, has to drop
        // out.
        for (int i = 0; i < 17; ++i) {
            paths << PatternFile(QString("r%1.bmp").arg(i), {4, 4});
            QVERIFY(m_app->OpenDocumentFile(paths.last()));
        }
        QStringList newestFirst;
        for (int i = 16; i >= 1; --i)
            newestFirst << paths[i];
        QCOMPARE(m_app->RecentFiles()->Files(), newestFirst);
        // Only the first nine have a digit as their mnemonic.
        for (QAction* action : Frame()->menuBar()->actions())
            if (action->text() == "&File")
                emit action->menu()->aboutToShow();
        // Entries count from 1 and their ids are consecutive. The newest file is paths[16], so
        // entry n shows paths[17 - n]: entry 9 is paths[8] and entry 16 is paths[1]. They are read
        // after the File menu's aboutToShow has been emitted by hand, since no menu is opened
        // here.
        const auto entry = [this](int n) { return Frame()->ActionFor(CommandIds::FileMru1 + n - 1)->text(); };
        QCOMPARE(entry(1), "&1 " + paths[16]);
        QCOMPARE(entry(9), "&9 " + paths[8]);
        QCOMPARE(entry(10), "10 " + paths[7]);
        QCOMPARE(entry(16), "16 " + paths[1]);
    }

    // A picture opened and closed again and again leaves nothing behind: the menu bar keeps no
    // menus of the document type it no longer shows, and every window shows the one loaded
    // icon (an icon of its own each would leave its scaled copies in Qt's pixmap cache).
    void openingAndClosingLeavesNothingBehind()
    {
        Start();
        const QString path = PatternFile("cycle.bmp", {20, 10});
        VerifyOpeningAndClosingLeavesNoWidgets(path);
        QVERIFY(m_app->OpenDocumentFile(path));
        QVERIFY(m_app->OpenDocumentFile(PatternFile("other.bmp", {20, 10})));
        VerifyTwoWindowsShareOneIcon();
    }

    void unreadableFileOpensNoWindowAndSaysNothing()
    {
        Start();
        VerifyAnUnreadableFileOpensNoWindow();
    }

    void printsThePictureWithoutLossyCoding()
    {
        Start({"plexwick", PatternFile("a.bmp", {64, 48})});
        Route(Interlace);
        const QByteArray bytes = FileContents(PrintToPdf("page.pdf"));
        QVERIFY(bytes.startsWith("%PDF"));
        // Shows that the picture is in the page as an image at all; without this the missing JPEG
        // filter below would prove nothing.
        QVERIFY(bytes.contains("/Subtype /Image"));
        QVERIFY(!bytes.contains("/DCTDecode")); // no JPEG
    }

    void saveWritesWhatTheWindowShowsButNeverThePicture_data()
    {
        // Bytes per pixel, not bits.
        QTest::addColumn<int>("depth");
        QTest::newRow("8-bit with its colour table") << 1;
        QTest::newRow("24-bit") << 3;
        QTest::newRow("32-bit") << 4;
    }

    void saveWritesWhatTheWindowShowsButNeverThePicture()
    {
        QFETCH(int, depth);
        const QString picture = PatternFile("keep.bmp", {7, 5}, depth);
        const QString link = m_folder.filePath("keep-link.bmp");
        // This test runs once for each depth, and link() fails when the new name already exists.
        QFile::remove(link);
        // A hard link is a second name for the same file, which comparing paths cannot reveal.
        QCOMPARE(::link(QFile::encodeName(picture).constData(), QFile::encodeName(link).constData()), 0);
        const QByteArray before = FileContents(picture);
        QVERIFY(!before.isEmpty());

        Start({"plexwick", picture});
        Route(Interlace);
        Route(NextField);
        Route(MagnificationCommand(2));
        CPlexwickView* view = ActiveView();
        // The suggested name carries the field and the magnification, so it differs from the
        // picture's own name.
        QCOMPARE(QFileInfo(view->SuggestedSaveName()).fileName(), QString("keep-field1-2x.bmp"));
        // Both names of the open picture must be refused, each with one report, and its bytes must
        // be the same afterwards.
        for (const QString& same : {picture, link})
            QVERIFY(!view->SavePicture(same));
        QCOMPARE(m_reports.Texts().size(), 2);
        QVERIFY(m_reports.Texts().front().contains("keep.bmp is the picture that is open"));
        QCOMPARE(FileContents(picture), before);

        const QString out = m_folder.filePath("shown.bmp");
        QVERIFY(view->SavePicture(out));
        DibImage source, written;
        QVERIFY(LoadImageFile(QFile::encodeName(picture).constData(), source));
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        QCOMPARE(written.BytesPerPixel(), depth);
        QCOMPARE(QSize(written.Width(), written.Height()), QSize(14, 10));
        // Client and extent are both the magnified size, 7 * 2 by 5 * 2, so there is no margin:
        // the saved file must hold the picture alone, without any grey.
        const QImage expected = ExpectedWindow(source, 2, true, 1, QSize(14, 10), QSize(14, 10), QPoint());
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 14; ++x)
                QCOMPARE(PixelColour(written, {x, y}), expected.pixel(x, y) | 0xff000000);
        // Checks one blanked pixel against a fixed colour, apart from the model: row 2 at 2x is
        // picture row 1, which field 1 blanks. Entry 0 of the 8-bit picture is white.
        QCOMPARE(PixelColour(written, {0, 2}), depth == 1 ? White : qRgb(0, 0, 0));
    }
};

// QTEST_MAIN sets up a QApplication, which widgets need.
QTEST_MAIN(PlexwickAppTest)
#include "PlexwickAppTest.moc"
