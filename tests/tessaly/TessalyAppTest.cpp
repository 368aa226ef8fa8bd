// Tessaly as a user drives it, on the offscreen platform: the shell, its menus and lists, the
// view's commands, drawing and printing.
#include <filesystem>
#include <functional>
#include <system_error>

#include <QAction>
#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QStatusTipEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <cmath>

#include <sys/stat.h>
#include <unistd.h>

#include "AppTestFixture.h"
#include "formats/BmpWriter.h"
#include "CommandIds.h"
#include "DecimationEngine.h"
#include "picture/DeviceContext.h"
#include "picture/DibImage.h"
#include "MdiMainFrame.h"
#include "MdiShellResources.h"
#include "PictureDifference.h"
#include "PixelColour.h"
#include "PixelReadout.h"
#include "ProgramRun.h"
#include "FileName.h"
#include "RecentFileList.h"
#include "StatusBar.h"
#include "TessalyApp.h"
#include "TessalyCommands.h"
#include "TessalyDoc.h"
#include "TessalyView.h"

using namespace TessalyCommands;

namespace {

// Three different values, so that exchanged red and blue bytes show up. As qRgb sets the alpha to
// 255, a pixel read from a grabbed image gets its alpha forced to 255 before it is compared.
const QRgb PictureColour = qRgb(10, 200, 30);
// The surround that the view paints around a picture smaller than its window.
const QRgb Grey = qRgb(192, 192, 192);

// The name has to match an entry of Channels exactly. An unknown one gives -1, from which
// ChannelCommand makes the number before the first channel's, so callers pass only names that are
// in the table.
int ChannelIndex(const char* name)
{
    for (int i = 0; i < ChannelCount; ++i)
        if (QByteArray(Channels[i].name) == name)
            return i;
    return -1;
}

int ChannelCommand(const char* name)
{
    return ChannelFirst + ChannelIndex(name);
}

// The command number counts positions in FactorTable, not factors: the factor at index i has the
// command FactorFirst + i. A factor that is not in the table gives -1, which is no command of this
// group.
int FactorCommand(int factor)
{
    for (int i = 0; i < int(FactorTable.size()); ++i)
        if (FactorTable[i] == factor)
            return FactorFirst + i;
    return -1;
}

// Works as FactorCommand does, over the table of gains, with -1 for a gain that the program does
// not offer.
int GainCommand(int gain)
{
    for (int i = 0; i < int(DifferenceGains.size()); ++i)
        if (DifferenceGains[i] == gain)
            return GainFirst + i;
    return -1;
}

// The difference model: |a - b| x gain, clipped, per red, green and blue.
QRgb DifferenceOf(QRgb a, QRgb b, int gain)
{
    // The difference is multiplied first and clipped afterwards: 10 against 200 is 190 at gain 1,
    // while at gain 4 it is 760 and becomes 255.
    const auto one = [gain](int x, int y) { return std::min(255, std::abs(x - y) * gain); };
    return qRgb(one(qRed(a), qRed(b)), one(qGreen(a), qGreen(b)), one(qBlue(a), qBlue(b)));
}

// The view painted straight into an image of its client size, as a window's backing store is:
// the path that a window repaint takes, beside the grab's.
QImage PaintedDirectly(CView& view)
{
    // The image's memory starts undefined, so a pixel that OnDraw leaves out holds whatever was
    // there. FirstWrongPixel looks at the surround as well as the picture, and so can notice it.
    QImage window(view.GetClientRect().size(), QImage::Format_RGB32);
    QPainter painter(&window);
    DeviceContext dc(painter);
    view.OnPrepareDC(&dc);
    view.OnDraw(&dc);
    return window;
}

// The first pixel of shot (the client rectangle's device pixels) that is not what
// expected(column, picture pixel) says it should be, the picture pixel being (-1, -1) outside
// the picture; empty when every one is.
template <typename Expected>
QString FirstWrongPixel(const CPictureView& view, QSize picture, const QImage& shot, Expected expected)
{
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            // The centre of the device pixel is converted, not its corner, so that a small
            // rounding error on a scaled desktop cannot move the point into the neighbouring
            // picture pixel.
            const QPointF point = view.PicturePointAt(InWidgetUnits(view, QPointF(x + 0.5, y + 0.5)));
            // Rounds down instead of towards zero: a point at -0.25, just left of the picture, has
            // to become column -1, where a plain cast would make it column 0.
            QPoint pixel(int(std::floor(point.x())), int(std::floor(point.y())));
            if (!QRect(QPoint(0, 0), picture).contains(pixel))
                pixel = QPoint(-1, -1);
            // Tests count pixels inside expected, so it runs once for each pixel up to and
            // including the first wrong one. The counts are complete only after this function has
            // returned an empty text, and callers check that first.
            const QRgb want = expected(x, pixel);
            const QRgb seen = shot.pixel(x, y) | 0xff000000;
            if (seen != want)
                return QString("at %1, %2: %3 instead of %4").arg(x).arg(y).arg(seen, 8, 16).arg(want, 8, 16);
        }
    return QString();
}

} // namespace

class TessalyAppTest : public QObject, public AppTestFixture<CTessalyApp, CMainFrame> {
    Q_OBJECT

public:
    TessalyAppTest() : AppTestFixture("tessaly", "Tessaly") {}

private:
    // The cast is unchecked. It holds because the document windows of this program contain views
    // of this one class, and callers use the result only while such a window is open.
    CTessalyView* ActiveView() const { return static_cast<CTessalyView*>(Frame()->GetActiveView()); }

    // Writes a 24-bit picture of the one PictureColour into the test's folder and returns its full
    // path. A flat picture suits tests of position, size and files; where a channel must visibly
    // change something, the tests take PatternFile instead.
    QString WritePicture(const QString& name, int width = 100, int height = 50)
    {
        DibImage image;
        image.Create(width, height, 3);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* p = image.Row(y) + 3 * x;
                p[0] = qBlue(PictureColour);
                p[1] = qGreen(PictureColour);
                p[2] = qRed(PictureColour);
            }
        const QString path = m_folder.filePath(name);
        WriteBmp(image, QFile::encodeName(path).constData());
        return path;
    }

    // The titles keep their ampersands, so a comparison with them also covers the access keys.
    QStringList MenuTitles() const
    {
        QStringList titles;
        for (QAction* action : Frame()->menuBar()->actions())
            titles << action->text();
        return titles;
    }

    // A view of its own on the document at an exact client size: the channel at the factor, what
    // `also` does (Difference, a gain), then the magnification and the scroll position.
    static std::unique_ptr<CTessalyView> ProcessedView(CTessalyDoc& document, const QString& channel, int factor,
                                                       int magnificationIndex, QSize client, QPoint scroll,
                                                       const std::function<void(CTessalyView&)>& also = {})
    {
        // Gives null when the view could not be made, so callers check the pointer before they use
        // it.
        auto view = StandaloneView<CTessalyView>(document, client);
        if (!view)
            return nullptr;
        view->OnChannel(ChannelCommand(channel.toLatin1().constData()));
        view->OnFactor(FactorCommand(factor));
        // Runs after the channel and the factor are set, so that what it switches on already
        // belongs to the processed picture under test.
        if (also)
            also(*view);
        view->OnMagnification(Magnifications[magnificationIndex].id);
        // The magnification changes the total size, and scroll bars that come or go take room from
        // the client area. The size is therefore fitted again here, and the scroll position is set
        // last, when its range is final.
        FitClient(*view, client);
        view->ScrollToPosition(scroll);
        return view;
    }

    // The files dragged onto the main window, which takes them, and dropped there.
    void DropOnFrame(const QList<QUrl>& urls)
    {
        // The events hold only a pointer to the data, so it has to outlive both of them.
        QMimeData data;
        data.setUrls(urls);
        const QPoint centre = Frame()->rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &enter);
        // Qt delivers a drop only where the drag was accepted, so that is checked first. A failure
        // here returns from this helper alone: the test is marked as failed but goes on with its
        // next line.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Frame(), &drop);
    }

    // A drag of the left button across the view's viewport, from column from to column to
    // (drawing units).
    static void Drag(CView& view, int from, int to)
    {
        QWidget* viewport = view.viewport();
        const auto send = [&view, viewport](QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons held) {
            // Half a unit is added to aim at the middle of the column. The row is fixed, so a view
            // has to be more than five units high for the drag to land in it.
            const QPointF at = InWidgetUnits(view, QPointF(x + 0.5, 5.5));
            QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        // Press and release name the button that changed, while moves name none and report only
        // what is held. On release the held buttons are already empty, as with a real mouse. The
        // stop halfway makes the drag more than one jump.
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }

private slots:
    // Qt Test calls init before, and cleanup after, every test function and every data row, even
    // when a check has failed and returned early. Tests therefore need not stop the program
    // themselves.
    void init() { BeginTest(); }
    void cleanup() { Stop(); }

    // The installed samples are found from the program's folder, wherever the tree was put.
    void samplesFolderBesideTheProgram_data()
    {
        // The first folder of each row is the one the program would lie in. An empty expectation
        // means that no samples folder is found: in the last row the samples lie beside bin, not
        // under share.
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("expected");
        QTest::newRow("installed") << QStringList{"usr/bin", "usr/share/tv-colour/samples"}
                                   << "usr/share/tv-colour/samples";
        QTest::newRow("moved elsewhere") << QStringList{"opt/tv/bin", "opt/tv/share/tv-colour/samples"}
                                         << "opt/tv/share/tv-colour/samples";
        QTest::newRow("build tree") << QStringList{"build/bin", "build/samples"} << "";
    }

    void samplesFolderBesideTheProgram()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, expected);
        QTemporaryDir root;
        for (const QString& folder : folders)
            QVERIFY(QDir(root.path()).mkpath(folder));
        const QString found = CMdiShellApp::SamplesFolder(root.filePath(folders.front()));
        // An empty expectation is compared as an empty string and not passed through filePath,
        // which would put the temporary folder's path in front of it.
        QCOMPARE(found, expected.isEmpty() ? QString() : root.filePath(expected));
    }

    // Menu 129 belongs to a frame with a document window and has six titles; menu 128 remains with
    // three when the last window is closed. Untitled documents are numbered onwards, so the second
    // new one is Tessal2.
    void startsWithOneNewDocumentAndMenu129()
    {
        Start();
        QCOMPARE(Frame()->MdiArea()->subWindowList().size(), 1);
        QCOMPARE(ActiveView()->GetDocument()->GetTitle(), QString("Tessal1"));
        QCOMPARE(Frame()->windowTitle(), QString("Tessaly - Tessal1"));
        QCOMPARE(Frame()->CurrentMenuId(), 129);
        QCOMPARE(MenuTitles(), QStringList({"&File", "&Edit", "&Channels", "&View", "&Window", "&Help"}));

        Route(CommandIds::FileNew);
        QCOMPARE(ActiveView()->GetDocument()->GetTitle(), QString("Tessal2"));

        // subWindowList returns a copy, so closing windows inside the loop does not disturb the
        // iteration.
        for (QMdiSubWindow* window : Frame()->MdiArea()->subWindowList())
            window->close();
        Settle();
        QCOMPARE(Frame()->CurrentMenuId(), 128);
        QCOMPARE(MenuTitles(), QStringList({"&File", "&View", "&Help"}));
        QCOMPARE(Frame()->windowTitle(), QString("Tessaly"));
    }

    // The magnification items, by their numbers, as the View menu shows them.
    void viewMenuHasTheMagnificationItems()
    {
        Start({"tessaly", WritePicture("a.bmp")});
        // The numbers are written out instead of being read from Magnifications, so that a
        // renumbered command fails here.
        const std::pair<int, QString> items[] = {{32771, "&1x Magnification"},
                                                 {32772, "&2x Magnification"},
                                                 {32801, "&3x Magnification"},
                                                 {32802, "&4x Magnification"}};
        for (const auto& [id, text] : items)
            QCOMPARE(Frame()->ActionFor(id)->text(), text);
    }

    // Checks the settings a new view starts with: None, factor 3 and 1x. One neighbour in each of
    // the three groups must be unchecked, which shows that a group does not mark everything.
    void newViewChecksNoneThreeAndOne()
    {
        Start({"tessaly", WritePicture("a.bmp")});
        QVERIFY(Checked(ChannelCommand("None")));
        QVERIFY(Checked(FactorCommand(3)));
        QVERIFY(Checked(Magnifications[0].id));
        QVERIFY(!Checked(ChannelCommand("Y")));
        QVERIFY(!Checked(FactorCommand(4)));
        QVERIFY(!Checked(Magnifications[1].id));
    }

    // The commands step to the neighbour in FactorTable and do not double or halve: from 4 down is
    // 3, and from 3 down is 2. At the two ends, 1 and 1024, the factor stays where it is.
    void increaseAndDecrease_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("expected");
        QTest::newRow("512 up") << 512 << Increase << 1024;
        QTest::newRow("1024 up stays") << 1024 << Increase << 1024;
        QTest::newRow("4 down") << 4 << Decrease << 3;
        QTest::newRow("3 down") << 3 << Decrease << 2;
        QTest::newRow("1 down stays") << 1 << Decrease << 1;
        QTest::newRow("3 up") << 3 << Increase << 4;
    }

    void increaseAndDecrease()
    {
        QFETCH(int, start);
        QFETCH(int, command);
        QFETCH(int, expected);
        Start({"tessaly", WritePicture("a.bmp")});
        // A new view stands at 3, so each row first goes to its own starting factor. After the
        // step the check mark has to have moved along with the value that the view reports.
        Route(FactorCommand(start));
        Route(command);
        QCOMPARE(ActiveView()->Factor(), expected);
        QVERIFY(Checked(FactorCommand(expected)));
    }

    // The number in brackets is the base-2 logarithm of the factor, to one decimal: 3 gives 1.585,
    // shown as 1.6, while 1024 gives 10.0 and 1 gives 0.0. None also shows its factor, although it
    // changes no pixel.
    void titleShowsChannelAndFactor_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("title");
        QTest::newRow("Y 3") << "Y" << 3 << "Y(1.6)";
        QTest::newRow("None 1024") << "None" << 1024 << "None(10.0)";
        QTest::newRow("UV 1") << "UV" << 1 << "UV(0.0)";
    }

    void titleShowsChannelAndFactor()
    {
        QFETCH(QString, channel);
        QFETCH(int, factor);
        QFETCH(QString, title);
        Start({"tessaly", WritePicture("a.bmp")});
        Route(FactorCommand(factor));
        Route(ChannelCommand(channel.toLatin1().constData()));
        QCOMPARE(Frame()->windowTitle(), title);
    }

    // At 3x the 100 x 50 picture is 300 x 150 in a client of 500 x 400. The margins are (500 -
    // 300) / 2 = 100 and (400 - 150) / 2 = 125, so the picture covers columns 100 to 399 and rows
    // 125 to 274.
    void drawsCentredOnGrey()
    {
        Start();
        CTessalyDoc document;
        QVERIFY(document.OnOpenDocument(WritePicture("p.bmp", 100, 50)));
        auto view = StandaloneView<CTessalyView>(document, QSize(500, 400));
        QVERIFY(view);
        QCOMPARE(view->GetClientRect().size(), QSize(500, 400));
        view->OnMagnification(Magnifications[2].id);
        const QImage shot = view->viewport()->grab().toImage();
        // The first two pixels are opposite corners inside the picture. The next four lie one step
        // outside an edge each (left, right, top, bottom), so a shift or a wrong size by a single
        // pixel is caught.
        QCOMPARE(QRgb(shot.pixel(100, 125) | 0xff000000), PictureColour);
        QCOMPARE(QRgb(shot.pixel(399, 274) | 0xff000000), PictureColour);
        QCOMPARE(QRgb(shot.pixel(99, 125) | 0xff000000), Grey);
        QCOMPARE(QRgb(shot.pixel(400, 274) | 0xff000000), Grey);
        QCOMPARE(QRgb(shot.pixel(100, 124) | 0xff000000), Grey);
        QCOMPARE(QRgb(shot.pixel(100, 275) | 0xff000000), Grey);
        QCOMPARE(QRgb(shot.pixel(0, 0) | 0xff000000), Grey);
    }

    // The window shows the processed picture, each pixel where the readout finds it: with odd
    // margins, starting on an odd device pixel, scrolled, at each magnification. Sizes and
    // scroll positions are in device pixels, even where a scaled desktop needs it.
    void showsTheProcessedPictureWhereTheReadoutFindsIt_data()
    {
        // The picture is 25 x 21. At 1x in 68 x 46 the leftover 43 and 25 are odd. At 2x the left
        // margin is (88 - 50) / 2 = 19, and at 4x the top margin is (114 - 84) / 2 = 15. The
        // scroll of 13 at 3x is no multiple of 3, so the window begins inside a picture pixel.
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("magnificationIndex");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("scroll");
        QTest::newRow("I at 1x, odd margins") << "I" << 0 << QSize(68, 46) << QPoint();
        QTest::newRow("U at 2x, starting on an odd column") << "U" << 1 << QSize(88, 62) << QPoint();
        QTest::newRow("Q at 3x, scrolled") << "Q" << 2 << QSize(40, 30) << QPoint(13, 7);
        QTest::newRow("V at 4x, scrolled across, starting on an odd row") << "V" << 3 << QSize(90, 114) << QPoint(7, 0);
    }

    void showsTheProcessedPictureWhereTheReadoutFindsIt()
    {
        QFETCH(QString, channel);
        QFETCH(int, magnificationIndex);
        QFETCH(QSize, client);
        QFETCH(QPoint, scroll);
        Start();
        CTessalyDoc document;
        QVERIFY(document.OnOpenDocument(PatternFile("pattern.bmp", {25, 21})));
        const auto view = ProcessedView(document, channel, 8, magnificationIndex, client, scroll);
        QVERIFY(view);
        // The client size and the scroll position are confirmed first. A clamped scroll or a
        // scroll bar that takes room would otherwise test another arrangement than the row
        // describes.
        QCOMPARE(view->GetClientRect().size(), client);
        QCOMPARE(view->GetDeviceScrollPosition(), scroll);
        const QImage shot = view->viewport()->grab().toImage();
        const DibImage& processed = view->DecimatedImage();
        QVERIFY(processed.IsValid());

        int differing = 0;
        // Besides giving the wanted colour, this counts the shown pixels that the channel has
        // changed. Without the count, the test would also pass if the view drew the source, in a
        // case where the channel changes nothing.
        const auto expected = [&](int, QPoint pixel) {
            if (pixel.x() < 0)
                return Grey;
            const QRgb want = PixelColour(processed, pixel);
            differing += want != PixelColour(document.Picture(), pixel);
            return want;
        };
        QCOMPARE(FirstWrongPixel(*view, QSize(processed.Width(), processed.Height()), shot, expected), QString());
        QVERIFY2(differing > 0, "the channel left every shown pixel as it was");
    }

    // Difference shows |processed - source| x gain in the processed picture's place, with odd
    // margins, scrolled, at each magnification, on the screen and through a window's paint.
    void differenceShowsWhereTheProcessedPictureDeparts_data()
    {
        // At 2x the picture is 50 wide in a client of 42, so it can scroll by up to 8, of which 5
        // are used, while its 42 rows are centred in 72 with a margin of 15. The four rows cover
        // each magnification once and the gains 1, 4 and 16.
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("magnificationIndex");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<int>("gain");
        QTest::newRow("U at 1x, gain 4, odd margins") << "U" << 0 << QSize(68, 46) << QPoint() << 4;
        QTest::newRow("IQ at 2x, gain 1, scrolled across") << "IQ" << 1 << QSize(42, 72) << QPoint(5, 0) << 1;
        QTest::newRow("Q at 3x, gain 16, scrolled") << "Q" << 2 << QSize(40, 30) << QPoint(13, 7) << 16;
        QTest::newRow("R at 4x, gain 16, scrolled across, starting on an odd row")
            << "R" << 3 << QSize(90, 114) << QPoint(7, 0) << 16;
    }

    void differenceShowsWhereTheProcessedPictureDeparts()
    {
        QFETCH(QString, channel);
        QFETCH(int, magnificationIndex);
        QFETCH(QSize, client);
        QFETCH(QPoint, scroll);
        QFETCH(int, gain);
        Start();
        CTessalyDoc document;
        QVERIFY(document.OnOpenDocument(PatternFile("pattern.bmp", {25, 21})));
        // A row that has the default gain sends no gain command, and so also checks the gain that
        // a view starts with.
        const auto difference = [gain](CTessalyView& shown) {
            shown.OnDifference();
            if (gain != DefaultDifferenceGain)
                shown.OnGain(GainCommand(gain));
        };
        const auto view = ProcessedView(document, channel, 8, magnificationIndex, client, scroll, difference);
        QVERIFY(view);
        QCOMPARE(view->GetClientRect().size(), client);
        QCOMPARE(view->GetDeviceScrollPosition(), scroll);
        const DibImage& source = document.Picture();
        const DibImage& processed = view->DecimatedImage();
        QVERIFY(processed.IsValid());

        int bright = 0;
        const auto expected = [&](int, QPoint pixel) {
            if (pixel.x() < 0)
                return Grey;
            // The wanted colour is worked out from the source and the processed picture, not read
            // from the view's own difference picture, so a mistake in that picture is found as
            // well.
            const QRgb difference = DifferenceOf(PixelColour(source, pixel), PixelColour(processed, pixel), gain);
            bright += difference != qRgb(0, 0, 0);
            return difference;
        };
        const QSize size(source.Width(), source.Height());
        QCOMPARE(FirstWrongPixel(*view, size, view->viewport()->grab().toImage(), expected), QString());
        // The same model is held against both ways of painting. The counter bright adds up over
        // the two passes, and only whether it is above zero matters.
        QCOMPARE(FirstWrongPixel(*view, size, PaintedDirectly(*view), expected), QString());
        QVERIFY2(bright > 0, "the difference shows nothing");
    }

    // Split: the source left of the divider, the processed picture (or its difference) right of
    // it and the divider a line of the surround's inverse, where the left button drags it;
    // starting in the middle; with Split off again the window is as it was.
    void splitShowsTheSourceLeftOfTheDivider_data()
    {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<int>("magnificationIndex");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("dragTo");
        QTest::addColumn<int>("divider");
        QTest::addColumn<bool>("difference");
        QTest::addColumn<bool>("sourceShown");
        // The divider starts in the middle of the columns it may take: the picture's where the
        // window is wider (the 41 columns from 13 at 1x, the 82 from 19 at 2x), the window's
        // where the picture scrolls under it; a drag into the surround stops at the picture.
        QTest::newRow("U at 1x, odd margins, dragged left")
            << "U" << 0 << QSize(68, 46) << QPoint() << 33 << 20 << 20 << false << true;
        QTest::newRow("V at 2x, scrolled, inside a pixel")
            << "V" << 1 << QSize(50, 30) << QPoint(7, 3) << 25 << 33 << 33 << false << true;
        QTest::newRow("IQ at 3x, scrolled, difference")
            << "IQ" << 2 << QSize(70, 50) << QPoint(13, 7) << 35 << 50 << 50 << true << true;
        QTest::newRow("Y at 4x, scrolled, at the left edge")
            << "Y" << 3 << QSize(90, 98) << QPoint(21, 0) << 45 << 0 << 0 << true << false;
        QTest::newRow("B at 2x, dragged into the surround")
            << "B" << 1 << QSize(120, 90) << QPoint() << 60 << 10 << 19 << false << false;
    }

    void splitShowsTheSourceLeftOfTheDivider()
    {
        QFETCH(QString, channel);
        QFETCH(int, magnificationIndex);
        QFETCH(QSize, client);
        QFETCH(QPoint, scroll);
        QFETCH(int, start);
        QFETCH(int, dragTo);
        QFETCH(int, divider);
        QFETCH(bool, difference);
        QFETCH(bool, sourceShown);
        Start();
        CTessalyDoc document;
        QVERIFY(document.OnOpenDocument(PatternFile("pattern.bmp", {41, 31})));
        const auto also = [difference](CTessalyView& shown) {
            if (difference)
                shown.OnDifference();
        };
        const auto view = ProcessedView(document, channel, 4, magnificationIndex, client, scroll, also);
        QVERIFY(view);
        QCOMPARE(view->GetDeviceScrollPosition(), scroll);
        const QImage plain = view->viewport()->grab().toImage();

        view->OnSplit();
        QVERIFY(view->IsSplit());
        QCOMPARE(view->DividerColumn(), start);
        // Pressed away from the divider, the button leaves it; pressed on it, it drags it.
        Drag(*view, start + 12, dragTo);
        QCOMPARE(view->DividerColumn(), start);
        Drag(*view, start, dragTo);
        QCOMPARE(view->DividerColumn(), divider);

        const DibImage& source = document.Picture();
        const DibImage& right = difference ? view->DifferenceImage() : view->DecimatedImage();
        QVERIFY(right.IsValid());
        int left = 0, shown = 0;
        const auto expected = [&](int x, QPoint pixel) {
            if (x == divider)
                return qRgb(63, 63, 63);
            if (pixel.x() < 0)
                return Grey;
            const QRgb want = PixelColour(x < divider ? source : right, pixel);
            left += x < divider;
            shown += x > divider && want != PixelColour(source, pixel);
            return want;
        };
        const QSize size(source.Width(), source.Height());
        QCOMPARE(FirstWrongPixel(*view, size, view->viewport()->grab().toImage(), expected), QString());
        QCOMPARE(FirstWrongPixel(*view, size, PaintedDirectly(*view), expected), QString());
        QVERIFY2(shown > 0, "the right side shows the source");
        QCOMPARE(left > 0, sourceShown);

        view->OnSplit();
        QCOMPARE(view->viewport()->grab().toImage(), plain);
    }

    // A window made wider (maximised) keeps the divider on the picture column it was on, and
    // inside the picture; narrower than the picture, the divider keeps its share of the window.
    void dividerKeepsItsPlaceOnThePicture()
    {
        Start();
        CTessalyDoc document;
        QVERIFY(document.OnOpenDocument(PatternFile("pattern.bmp", {41, 31})));
        const auto view = ProcessedView(document, "U", 4, 0, QSize(68, 46), QPoint());
        QVERIFY(view);
        view->OnSplit();
        Drag(*view, view->DividerColumn(), 20);
        QCOMPARE(view->DividerColumn() - 13, 7);
        FitClient(*view, QSize(400, 46));
        QCOMPARE(view->DividerColumn() - (400 - 41) / 2, 7);
        FitClient(*view, QSize(20, 46));
        QCOMPARE(view->DividerColumn(), int(std::floor((7 + 0.5) / 41 * 20)));
    }

    void smallWindowStartsAtTheOriginAndScrolls()
    {
        Start();
        CTessalyDoc document;
        QVERIFY(document.OnOpenDocument(WritePicture("p.bmp", 100, 50)));
        auto view = StandaloneView<CTessalyView>(document, QSize(200, 100));
        QVERIFY(view);
        view->OnMagnification(Magnifications[2].id);
        // The magnification has made the content larger than the window, so the client size is
        // fitted again after the scroll bars have appeared. The picture is now 300 x 150 in 200 x
        // 100, which leaves 100 and 50 to scroll.
        FitClient(*view, QSize(200, 100));
        QCOMPARE(view->GetClientRect().size(), QSize(200, 100));
        QCOMPARE(view->GetTotalSize(), QSize(300, 150));
        QCOMPARE(view->horizontalScrollBar()->maximum(), 100);
        QCOMPARE(view->verticalScrollBar()->maximum(), 50);
        QImage shot = view->viewport()->grab().toImage();
        // Larger than the window in both directions, the picture has no margin: its colour has to
        // reach both the first and the last pixel.
        QCOMPARE(QRgb(shot.pixel(0, 0) | 0xff000000), PictureColour);
        QCOMPARE(QRgb(shot.pixel(199, 99) | 0xff000000), PictureColour);

        // Scrolled to the end, the picture's far corner sits at the window's corner.
        view->horizontalScrollBar()->setValue(100);
        view->verticalScrollBar()->setValue(50);
        shot = view->viewport()->grab().toImage();
        // Were the view able to scroll past the picture's end, this corner would show the grey
        // surround.
        QCOMPARE(QRgb(shot.pixel(199, 99) | 0xff000000), PictureColour);
    }

    // Ctrl + wheel steps through 1x to 4x keeping the picture point under the pointer where the
    // scroll range allows; the plain wheel scrolls and keeps the magnification.
    void ctrlWheelZoomsAroundThePointer_data()
    {
        // One notch of a usual wheel is 120, positive away from the user. The last row checks that
        // 4x is the end: the magnification neither passes it nor starts again at 1x.
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<int>("notch");
        QTest::addColumn<int>("endIndex");
        QTest::newRow("1x up to 2x") << 0 << 120 << 1;
        QTest::newRow("3x down to 2x") << 2 << -120 << 1;
        QTest::newRow("4x stays at the top") << 3 << 120 << 3;
    }

    void ctrlWheelZoomsAroundThePointer()
    {
        QFETCH(int, startIndex);
        QFETCH(int, notch);
        QFETCH(int, endIndex);
        Start();
        CTessalyDoc document;
        QVERIFY(document.OnOpenDocument(WritePicture("z.bmp", 400, 300)));
        auto view = StandaloneView<CTessalyView>(document, QSize(200, 150));
        QVERIFY(view);
        view->OnMagnification(Magnifications[startIndex].id);
        FitClient(*view, QSize(200, 150));
        view->horizontalScrollBar()->setValue(60);
        view->verticalScrollBar()->setValue(40);
        const QPointF pointer(80, 50); // drawing units, as the scroll position
        const double m = Magnifications[startIndex].value, n = Magnifications[endIndex].value;
        // The picture point under the pointer is (pointer + scroll) / magnification. From 1x it is
        // (140, 90), and to keep it in place at 2x the view has to scroll to 2 x 140 - 80 = 200
        // and 2 x 90 - 50 = 130.
        const QPointF point((pointer.x() + 60) / m, (pointer.y() + 40) / m);

        const QPointF at = InWidgetUnits(*view, pointer);
        QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, notch), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QCOMPARE(view->Magnification(), int(n));
        const QPoint scroll = view->GetDeviceScrollPosition();
        // Scroll positions are whole device pixels, so the point may be off by half of one, which
        // is 0.5 / n picture pixels. From 3x down to 2x the ideal is 13.33: a scroll of 13 leaves
        // an error of 0.17, within the 0.25 allowed. The tiny addend covers floating-point
        // rounding.
        QVERIFY(std::abs((pointer.x() + scroll.x()) / n - point.x()) <= 0.5 / n + 1e-9);
        QVERIFY(std::abs((pointer.y() + scroll.y()) / n - point.y()) <= 0.5 / n + 1e-9);

        // The same wheel without Ctrl, turned towards the user: the view moves down and the
        // magnification stays.
        QWheelEvent plain(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &plain);
        QCOMPARE(view->Magnification(), int(n));
        QVERIFY(view->GetDeviceScrollPosition().y() > scroll.y());
    }

    // A picture whose processed copy cannot be made (a 24-bit row of 100 million pixels is more
    // than the drawing surface takes): reported once, and the paints that follow do not try
    // again, so no stream of message boxes; a channel command tries again. At 4x its width
    // passes an int.
    void aRunThatCannotBeMadeIsReportedOnce()
    {
        // Puts the picture into the document directly, without a file. A row of 90,000,000 pixels
        // takes 720,000,000 bits at 8 bits a pixel, but 2,160,000,000 at 24, which is more than
        // the 2,147,483,647 that an int can hold. The source is therefore valid while its
        // processed copy fails.
        struct WidePicture : CTessalyDoc {
            WidePicture() { m_image.Create(90000000, 1, 1); } // mapped, never touched
        };
        Start();
        // Only messages that come after this point are counted.
        m_reports.Clear();
        WidePicture document;
        QVERIFY(document.Picture().IsValid());
        // The document is declared before the view and so destroyed after it, as the view points
        // to it.
        auto view = std::make_unique<CTessalyView>(&document);
        view->OnInitialUpdate();
        view->OnChannel(ChannelCommand("U"));
        view->OnMagnification(Magnifications[3].id);
        view->resize(200, 100);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        for (int paint = 0; paint < 3; ++paint)
            view->viewport()->repaint();
        // Showing the window and three forced paints have passed since the channel command, and
        // still there has been one attempt and one message. The attempt is counted although it
        // failed.
        QCOMPARE(m_reports.Texts().size(), 1);
        QCOMPARE(view->ComputationCount(), 1);
        // A command lifts the block after the failure: one more attempt and one more message, and
        // the paint that follows adds neither.
        view->OnChannel(ChannelCommand("V"));
        view->viewport()->repaint();
        QCOMPARE(view->ComputationCount(), 2);
        QCOMPARE(m_reports.Texts().size(), 2);
    }

    // Without a picture the view draws as if it had one of 1 x 1. In a client of 102 the margin is
    // (102 - 1) / 2 = 50, rounded down, so the single black pixel is at (50, 50) and the one
    // beside it is grey.
    void emptyDocumentShowsOneBlackPixelOnGrey()
    {
        Start();
        CTessalyDoc document;
        auto view = StandaloneView<CTessalyView>(document, QSize(102, 102));
        QVERIFY(view);
        QCOMPARE(view->GetTotalSize(), QSize(1, 1));
        const QImage shot = view->viewport()->grab().toImage();
        QCOMPARE(QRgb(shot.pixel(50, 50) | 0xff000000), qRgb(0, 0, 0));
        QCOMPARE(QRgb(shot.pixel(49, 50) | 0xff000000), Grey);
    }

    // ComputationCount grows with each run of the engine. Painting, magnifying and scrolling have
    // to make do with the picture already processed, while a channel or factor command runs the
    // engine even when its choice does not change.
    void onlyChannelAndFactorCommandsRecompute()
    {
        Start({"tessaly", WritePicture("a.bmp", 400, 300)});
        CTessalyView* view = ActiveView();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        // Brings the first paint about, so that the count starts from a view that has been drawn.
        view->UpdateWindow();
        const int first = view->ComputationCount();
        QCOMPARE(first, 1);

        Route(ChannelCommand("U"));
        // Read before anything is painted, so a run put off until the next paint would fail here.
        QCOMPARE(view->ComputationCount(), 2); // at once, inside the command
        view->UpdateWindow();
        view->viewport()->repaint();
        Route(Magnifications[3].id);
        view->UpdateWindow();
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        view->UpdateWindow();
        QCOMPARE(view->ComputationCount(), 2);

        Route(Increase);
        QCOMPARE(view->ComputationCount(), 3);
        Route(ChannelCommand("U")); // the same channel again still refreshes
        QCOMPARE(view->ComputationCount(), 4);
    }

    // The address of the pixels is compared, not their values: an equal picture computed afresh
    // into other memory would show as a different address. At 4x the 40 x 20 picture measures 160
    // x 80.
    void magnificationRedrawsTheSameProcessedPicture()
    {
        Start({"tessaly", WritePicture("a.bmp", 40, 20)});
        CTessalyView* view = ActiveView();
        Route(ChannelCommand("IQ"));
        const std::uint8_t* pixels = view->DecimatedImage().Bits();
        Route(Magnifications[3].id);
        view->UpdateWindow();
        QCOMPARE(view->Magnification(), 4);
        QCOMPARE(view->GetTotalSize(), QSize(160, 80));
        QCOMPARE(view->DecimatedImage().Bits(), pixels);
        QVERIFY(Checked(Magnifications[3].id));
        QVERIFY(!Checked(Magnifications[0].id));
    }

    void twoWindowsKeepTheirOwnChannels()
    {
        Start({"tessaly", WritePicture("a.bmp")});
        CTessalyView* first = ActiveView();
        Route(ChannelCommand("Y"));
        Route(CommandIds::WindowNew);
        CTessalyView* second = ActiveView();
        QVERIFY(second != first);
        QCOMPARE(second->GetDocument(), first->GetDocument());
        // The new window starts with None and does not take over the channel of the window it was
        // opened from.
        QCOMPARE(second->Channel(), NoneChannel);
        Route(ChannelCommand("B"));
        Route(Decrease);
        // Decrease takes the new view from 3 to 2, whose logarithm is 1.0. The first window still
        // has Y and 3 below, so the commands reached the active view alone.
        QCOMPARE(Frame()->windowTitle(), QString("B(1.0)"));
        QCOMPARE(first->Channel(), ChannelIndex("Y"));
        QCOMPARE(first->Factor(), 3);
        QCOMPARE(second->Channel(), ChannelIndex("B"));
        QCOMPARE(second->Factor(), 2);
        // The sub-windows are listed in the order they were made, so index 1 is the second one,
        // and the document's second window carries the number 2 after its name.
        QCOMPARE(Frame()->MdiArea()->subWindowList().at(1)->windowTitle(), QString("a.bmp:2"));
    }

    void ctrlF4ClosesTheActiveWindow() { VerifyCtrlF4ClosesTheActiveWindow({"tessaly", WritePicture("a.bmp")}); }

    void recentFilesNewestFirstAtMostFour()
    {
        Start();
        QStringList paths;
        for (int i = 0; i < 5; ++i) {
            paths << WritePicture(QString("r%1.bmp").arg(i));
            QVERIFY(m_app->OpenDocumentFile(paths.last()));
        }
        // Five pictures were opened and the list holds four: the oldest, paths[0], has dropped off
        // the end.
        QCOMPARE(m_app->RecentFiles()->Files(), QStringList({paths[4], paths[3], paths[2], paths[1]}));
        const int windows = Frame()->MdiArea()->subWindowList().size();
        QVERIFY(m_app->OpenDocumentFile(paths[2])); // open already: its window comes forward
        QCOMPARE(Frame()->MdiArea()->subWindowList().size(), windows);
        QCOMPARE(ActiveView()->GetDocument()->GetPathName(), paths[2]);
        const auto settings = ProgramSettings();
        // File1 is still paths[4], although paths[2] was opened again since: bringing an open
        // window forward has left the stored list as it was.
        QCOMPARE(settings->value("Recent File List/File1").toString(), paths[4]);
        QVERIFY(!settings->contains("Recent File List/File5"));
    }

    // Entries no file could have are dropped as the list is read; a FIFO on the list is
    // refused at once when chosen, and opens no window.
    void recentFileListDropsOverlongEntriesAndRefusesAFifo()
    {
        // Opening a FIFO for reading waits until something opens it for writing. Nothing does so
        // here, so a program that simply opened the file would hang instead of failing.
        const QString fifo = m_folder.filePath("picture.fifo");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        {
            // The block ends the settings object, and with it any unsaved values are written,
            // before the program starts and reads the list.
            const auto settings = ProgramSettings();
            settings->setValue("Recent File List/File1", QString(PATH_MAX + 10, 'a'));
            settings->setValue("Recent File List/File2", fifo);
        }
        Start();
        // The overlong first entry is gone and the FIFO has moved up into its place, so the first
        // recent-file command now stands for the FIFO.
        QCOMPARE(m_app->RecentFiles()->Files(), QStringList({fifo}));
        const int before = Frame()->MdiArea()->subWindowList().size();
        Route(CommandIds::FileMru1);
        QCOMPARE(Frame()->MdiArea()->subWindowList().size(), before);
        QVERIFY(m_reports.Texts().isEmpty());
        ::unlink(QFile::encodeName(fifo).constData());
    }

    // A name that is not UTF-8 opens from the command line, stays on the recent-file list as its
    // bytes (a UTF-8 name as readable text) and opens again from there, and opens when dropped.
    void namesThatAreNotUtf8OpenEverywhere()
    {
        // The bytes FF and FE occur in no valid UTF-8 text, so this name cannot be carried through
        // an ordinary conversion to text and back.
        const QByteArray bytes = QFile::encodeName(m_folder.path()) + "/bad-\xff\xfe.bmp";
        // A copy, not a link: a link is the same file, and opening it again shows its window.
        std::error_code copyError;
        // The copy is made with byte paths from end to end, as the target's name has no plain text
        // form. With an error code passed in, a failure gives false and does not throw.
        QVERIFY(std::filesystem::copy_file(QFile::encodeName(WritePicture("plain.bmp")).toStdString(),
                                           bytes.toStdString(), copyError));
        // A local object, so its end of life comes with the function's, also when a failed check
        // returns early.
        const RemovedAtEnd removal({bytes});
        const QString name = FileNameText(bytes);
        // Named relative to the current folder, as on a command line.
        const QString here = QDir::currentPath();
        // The program must find the relative name while it starts, so the current folder changes
        // just around Start and is put back before the checks. The document's path is then
        // expected to be the full one.
        QDir::setCurrent(m_folder.path());
        Start({"tessaly", FileNameText("bad-\xff\xfe.bmp")});
        QDir::setCurrent(here);
        QCOMPARE(Frame()->MdiArea()->subWindowList().size(), 1);
        QCOMPARE(ActiveView()->GetDocument()->GetPathName(), name);
        QVERIFY(m_app->OpenDocumentFile(m_folder.filePath("plain.bmp")));
        {
            const auto settings = ProgramSettings();
            // plain.bmp was opened later and so comes first. It is stored as readable text, while
            // the other name is read back as a byte array and has to match byte for byte.
            QCOMPARE(settings->value("Recent File List/File1").toString(), m_folder.filePath("plain.bmp"));
            QCOMPARE(settings->value("Recent File List/File2").toByteArray(), bytes);
        }
        Stop();

        Start();
        // The program has been stopped and started again, so this list was read from the settings:
        // the bytes must have turned back into the same internal name.
        QCOMPARE(m_app->RecentFiles()->Files().value(1), name);
        const int before = Frame()->MdiArea()->subWindowList().size();
        Route(CommandIds::FileMru1 + 1);
        QCOMPARE(Frame()->MdiArea()->subWindowList().size(), before + 1);
        QCOMPARE(ActiveView()->GetDocument()->GetPathName(), name);
        // The window has to close before the drop below. A picture that is already open only has
        // its window brought forward, and the count of windows would not grow.
        Route(CommandIds::FileClose);
        Settle();
        QCOMPARE(Frame()->MdiArea()->subWindowList().size(), before);

        // The URL is built from percent-encoded bytes, with the slashes kept as they are: the byte
        // FF travels as %FF and needs no text form on the way.
        DropOnFrame({QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"))});
        QCOMPARE(Frame()->MdiArea()->subWindowList().size(), before + 1);
        QCOMPARE(ActiveView()->GetDocument()->GetPathName(), name);
        QVERIFY(m_reports.Texts().isEmpty());
    }

    // A picture opened and closed again and again leaves nothing behind: the menu bar keeps no
    // menus of the document type it no longer shows.
    void openingAndClosingLeavesNoWidgetsBehind()
    {
        Start();
        VerifyOpeningAndClosingLeavesNoWidgets(WritePicture("cycle.bmp"));
    }

    // Every document window shows the one loaded icon: an icon of its own each would leave its
    // scaled copies in Qt's pixmap cache when the window goes.
    void documentWindowsShareOneIcon()
    {
        Start({"tessaly", WritePicture("a.bmp")});
        QVERIFY(m_app->OpenDocumentFile(WritePicture("b.bmp")));
        VerifyTwoWindowsShareOneIcon();
    }

    // With a picture open, the four editing commands stay grey while saving, printing and Increase
    // are available. The toolbar command is a switch, so its check mark and the toolbar itself
    // have to go together.
    void editItemsAreGreyedWithOrWithoutDocuments()
    {
        Start({"tessaly", WritePicture("a.bmp")});
        for (int id : {CommandIds::EditUndo, CommandIds::EditCut, CommandIds::EditCopy, CommandIds::EditPaste})
            QVERIFY(!Enabled(id));
        QVERIFY(Enabled(CommandIds::FileSave));
        QVERIFY(Enabled(CommandIds::FilePrint));
        QVERIFY(Enabled(Increase));
        QVERIFY(Checked(CommandIds::ViewToolbar));
        Route(CommandIds::ViewToolbar);
        QVERIFY(!Checked(CommandIds::ViewToolbar));
        QVERIFY(!Frame()->ToolBar().isVisible());
    }

    void unreadableFileOpensNoWindow()
    {
        Start();
        VerifyAnUnreadableFileOpensNoWindow();
    }

    void commandLineFileThatCannotBeOpenedEndsStartUp()
    {
        // The start fails, but the program object stays, and the reason can be read from it. The
        // message box names the file without its folder.
        QVERIFY(!TryStart({"tessaly", m_folder.filePath("missing.bmp")}));
        QVERIFY(m_app->StartupFailure().contains("no such file"));
        // Started from a desktop menu there is no terminal: a message box says it too.
        QCOMPARE(m_reports.Texts(), QStringList{"Cannot open missing.bmp: no such file."});
    }

    void saveWritesTheProcessedPictureButNeverThePictureItself()
    {
        const QString picture = WritePicture("keep.bmp", 8, 8);
        // The bytes are kept from before the program starts. They must not be empty, as otherwise
        // two failed reads would compare as equal further down.
        const QByteArray before = FileContents(picture);
        QVERIFY(!before.isEmpty());

        Start({"tessaly", picture});
        Route(ChannelCommand("G"));
        CTessalyView* view = ActiveView();
        // Saving over the opened picture fails with one message and leaves the file's bytes
        // untouched.
        QVERIFY(!view->SavePicture(picture));
        QCOMPARE(m_reports.Texts().size(), 1);
        QVERIFY(m_reports.Texts().front().contains("keep.bmp is the picture that is open"));
        QCOMPARE(FileContents(picture), before);

        const QString out = m_folder.filePath("out.bmp");
        QVERIFY(view->SavePicture(out));
        // The saved file is read back through the program itself, and the processed picture turns
        // out to have 24 bits a pixel.
        QVERIFY(m_app->OpenDocumentFile(out));
        QCOMPARE(static_cast<CTessalyDoc*>(ActiveView()->GetDocument())->Picture().BytesPerPixel(), 3);
    }

    // Save As suggests NAME-CHANNEL-FACTOR.bmp beside the picture, offers BMP pictures, adds
    // the extension, and refuses the opened picture before any question of replacing it.
    void saveAsSuggestsANameAddsTheExtensionAndRefusesThePictureFirst()
    {
        const QString picture = WritePicture("keep.bmp", 8, 8);
        Start({"tessaly", picture});
        Route(ChannelCommand("U"));
        QVERIFY(Enabled(CommandIds::FileSaveAs));
        QStringList filters;
        QString suggested;
        // Starts as false, so the check after the dialog also fails if the timer's function never
        // got that far.
        bool stayedOpen = false;
        // Set before the command, because Route does not return while the dialog is open. The
        // timer fires inside the dialog's own event loop and plays the user there.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            suggested = dialog->selectedFiles().value(0);
            dialog->selectFile(picture);
            // accept is not public in QFileDialog, so it is called by name. The direct connection
            // runs it at once, and the next line already sees the outcome.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            // Still open and with no message box in front: the refusal came from the program,
            // before any question about replacing the file.
            stayedOpen = dialog->isVisible() && !qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            dialog->selectFile(m_folder.filePath("saved_uv3"));
            // This name is acceptable, so the dialog closes and the command returns to the test.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        Route(CommandIds::FileSaveAs);
        QCOMPARE(filters, (QStringList{"BMP pictures (*.bmp)", "PNG pictures (*.png)"}));
        // The parts are the picture's name, the channel just chosen and the factor 3 of a new
        // view.
        QCOMPARE(suggested, m_folder.filePath("keep-U-3.bmp"));
        QVERIFY(stayedOpen);
        QCOMPARE(m_reports.Texts().size(), 1);
        QVERIFY(m_reports.Texts().front().contains("keep.bmp is the picture that is open"));
        QVERIFY(QFile::exists(m_folder.filePath("saved_uv3.bmp")));
        // The extension has to be added before the file is written: no second file without it may
        // be left behind.
        QVERIFY(!QFile::exists(m_folder.filePath("saved_uv3")));

        // PNG chosen: the name gets .png and the file is a PNG of the processed picture; a name
        // of another kind is refused and the dialog stays open.
        m_reports.Clear();
        // Another timer for the second dialog: first a name ending in .jpg, which is refused, and
        // then the PNG filter with a name that has no extension, where the chosen filter decides
        // which one is added.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(m_folder.filePath("saved.jpg"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            stayedOpen = dialog->isVisible();
            dialog->selectNameFilter("PNG pictures (*.png)");
            dialog->selectFile(m_folder.filePath("saved_png"));
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
        });
        Route(CommandIds::FileSaveAs);
        QVERIFY(stayedOpen);
        QCOMPARE(
            m_reports.Texts(),
            QStringList{
                "saved.jpg: pictures are written as .bmp or .png files.\nChoose a name that ends in .bmp or .png."});
        const QImage png(m_folder.filePath("saved_png.png"));
        QCOMPARE(png.size(), QSize(8, 8));
        const DibImage& processed = ActiveView()->DecimatedImage();
        // Pixel (3, 3) of the processed picture. Its bytes are blue, green, red, so they are
        // passed to qRgb in reverse.
        const std::uint8_t* p = processed.Row(3) + 3 * processed.BytesPerPixel();
        QCOMPARE(png.pixel(3, 3), qRgb(p[2], p[1], p[0]));
        QVERIFY(!QFile::exists(m_folder.filePath("saved.jpg")));
    }

    // Dropped files open as File, Open opens them; what no reader takes opens nothing, silently.
    void droppedFilesOpenAsFileOpenWould_data()
    {
        // The last column is the text expected in the message pane. In the mixed row the refused
        // file comes first and the picture after it, so the reason has to survive a later success.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<int>("newWindows");
        QTest::addColumn<QString>("says");
        const QString why = "notes.txt: not a picture this program reads";
        QTest::newRow("two pictures") << QStringList{"drop1.bmp", "drop2.bmp"} << 2 << "Ready";
        QTest::newRow("not a picture") << QStringList{"notes.txt"} << 0 << why;
        QTest::newRow("a picture and not") << QStringList{"notes.txt", "drop1.bmp"} << 1 << why;
    }

    void droppedFilesOpenAsFileOpenWould()
    {
        QFETCH(QStringList, names);
        QFETCH(int, newWindows);
        QFETCH(QString, says);
        QVERIFY(!WriteFile("notes.txt", "not a picture").isEmpty());
        Start();
        const int before = Frame()->MdiArea()->subWindowList().size();
        QList<QUrl> urls;
        // Only the pictures are written here; notes.txt was made above in every row, whether the
        // row uses it or not.
        for (const QString& name : names)
            urls << QUrl::fromLocalFile(name.endsWith(".bmp") ? WritePicture(name) : m_folder.filePath(name));
        DropOnFrame(urls);
        QCOMPARE(Frame()->MdiArea()->subWindowList().size(), before + newWindows);
        QVERIFY(m_reports.Texts().isEmpty());
        QCOMPARE(Frame()->StatusBar().MessageText(), says);
    }

    // Every kind that Qt's readers are asked for opens in the document with the pixels of Qt's
    // own decode.
    void picturesOfEveryKindOpen_data()
    {
        QTest::addColumn<QString>("name");
        // BMPs are read by our own readers, whose kinds have tests of their own: Qt's decode of
        // odd bit fields is not the reference.
        for (const QString& name :
             QDir(TV_TEST_PICTURES).entryList({"*.png", "*.jpg", "*.tif", "*.webp", "*.gif"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(name)) << name;
    }

    void picturesOfEveryKindOpen()
    {
        QFETCH(QString, name);
        const QString path = QString(TV_TEST_PICTURES) + "/" + name;
        Start();
        auto* document = static_cast<CTessalyDoc*>(m_app->OpenDocumentFile(path));
        QVERIFY(document);
        QCOMPARE(ActiveView()->GetDocument(), document);
        QImageReader reader(path);
        // Applies a rotation stored in the file, as cameras write it. The document has to do so
        // too, or the sizes or pixels will not match.
        reader.setAutoTransform(true);
        const QImage expected = reader.read().convertToFormat(QImage::Format_ARGB32);
        const DibImage& picture = document->Picture();
        QCOMPARE(QSize(picture.Width(), picture.Height()), expected.size());
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const std::uint8_t* p = picture.Row(y) + x * picture.BytesPerPixel();
                // The alpha of Qt's decode is set to 255, so only the colours are compared. The
                // document's side is read as blue, green, red, three bytes at least for each
                // pixel.
                QCOMPARE(qRgb(p[2], p[1], p[0]), expected.pixel(x, y) | 0xFF000000u);
            }
        QCOMPARE(m_app->RecentFiles()->Files().value(0), path);
    }

    // Open meets a file that no reader takes: no message box, the reason in the message pane
    // until the next prompt; the pane's own return to "Ready" leaves it.
    void aReasonStaysInTheMessagePaneUntilTheNextPrompt()
    {
        Start();
        // The length is given because the text contains zero bytes, at which a plain C string
        // would end: 13 characters and 4 further bytes make 17.
        const QString scene = WriteFile("scene.xcf", QByteArray("gimp xcf file\0\0\0\1", 17));
        QVERIFY(!scene.isEmpty());
        QVERIFY(!m_app->OpenDocumentFile(scene));
        QVERIFY(m_reports.Texts().isEmpty());
        const QString why = "scene.xcf: not a picture this program reads";
        QCOMPARE(Frame()->StatusBar().MessageText(), why);
        // An empty status tip is what Qt sends when the pointer leaves a menu item. Straight after
        // a refusal it must not wipe the reason away; further down, after a real prompt, the same
        // event brings back "Ready".
        QStatusTipEvent ended{QString()};
        QApplication::sendEvent(Frame(), &ended);
        QCOMPARE(Frame()->StatusBar().MessageText(), why);
        QStatusTipEvent prompt{QStringLiteral("Open an existing document")};
        QApplication::sendEvent(Frame(), &prompt);
        QCOMPARE(Frame()->StatusBar().MessageText(), QString("Open an existing document"));
        QApplication::sendEvent(Frame(), &ended);
        QCOMPARE(Frame()->StatusBar().MessageText(), QString("Ready"));
        // A missing file gets a reason of its own, and it replaces "Ready" without a new prompt.
        QVERIFY(!m_app->OpenDocumentFile(m_folder.filePath("gone.png")));
        QCOMPARE(Frame()->StatusBar().MessageText(), QString("gone.png: no such file"));
    }

    // A picture whose file gives another colour space opens converted to sRGB, and the message
    // pane says from what; one that says nothing opens without a word.
    void aConvertedPictureSaysFromWhat()
    {
        Start();
        QImage p3(4, 3, QImage::Format_RGB32);
        p3.fill(qRgb(200, 100, 50));
        p3.setColorSpace(QColorSpace::DisplayP3);
        const QString tagged = m_folder.filePath("p3.png");
        QVERIFY(p3.save(tagged));
        auto* document = static_cast<CTessalyDoc*>(m_app->OpenDocumentFile(tagged));
        QVERIFY(document);
        QCOMPARE(Frame()->StatusBar().MessageText(), QString("p3.png: colours converted from Display P3 to sRGB"));
        const std::uint8_t* p = document->Picture().Row(0);
        const QColor srgb =
            QColorSpace(QColorSpace::DisplayP3).transformationToColorSpace(QColorSpace::SRgb).map(QColor(200, 100, 50));
        QCOMPARE(qRgb(p[2], p[1], p[0]), srgb.rgb());

        QStatusTipEvent prompt{QStringLiteral("Open an existing document")}, ended{QString()};
        QApplication::sendEvent(Frame(), &prompt);
        QApplication::sendEvent(Frame(), &ended);
        p3.setColorSpace(QColorSpace());
        const QString plain = m_folder.filePath("plain.png");
        QVERIFY(p3.save(plain));
        QVERIFY(m_app->OpenDocumentFile(plain));
        QCOMPARE(Frame()->StatusBar().MessageText(), QString("Ready"));
    }

    void openDialogListsEveryPictureFirst()
    {
        Start();
        QStringList filters;
        // As with Save As, the timer works inside the dialog that Route is waiting for. It notes
        // the filters and cancels, so that no document is opened.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            dialog->reject();
        });
        Route(CommandIds::FileOpen);
        QCOMPARE(filters, (QStringList{"Pictures (*.bmp *.pcx *.png *.jpg *.jpeg *.tif *.tiff *.webp *.gif)",
                                       "BMP pictures (*.bmp)", "PCX pictures (*.pcx)", "PNG pictures (*.png)",
                                       "JPEG pictures (*.jpg *.jpeg)", "TIFF pictures (*.tif *.tiff)",
                                       "WebP pictures (*.webp)", "GIF pictures (*.gif)", "All files (*)"}));
    }

    // The pixel under the pointer, source and processed, in the pixel pane; the loss of the
    // processed picture in the loss pane, measured once per engine run.
    void statusPanesShowThePixelAndTheLoss()
    {
        Start({"tessaly", WritePicture("p.bmp", 100, 50)});
        CTessalyView* view = ActiveView();
        view->resize(300, 200);
        Settle();
        Route(ChannelCommand("U"));
        view->viewport()->repaint();
        Frame()->UpdateCommandUI();
        const QString loss = Frame()->StatusBar().GetPaneText(PicturePanes::Loss);
        QCOMPARE(loss, QString::fromStdString(view->Loss().PaneText()));
        QVERIFY(loss == "identical" || loss.startsWith("PSNR "));

        // The picture is centred: its top-left pixel lies where the grey ends.
        const QRect client = view->GetClientRect();
        const int m = view->Magnification();
        const QPoint topLeft((client.width() - m * 100) / 2, (client.height() - m * 50) / 2);
        const QPointF inside = InWidgetUnits(*view, QPointF(topLeft + QPoint(3 * m, 2 * m)));
        QMouseEvent move(QEvent::MouseMove, inside, view->viewport()->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        const QString pixel = Frame()->StatusBar().GetPaneText(PicturePanes::Pixel);
        QVERIFY2(pixel.startsWith("3, 2: R 10 G 200 B 30 \u2192 R "), qPrintable(pixel));
        QVERIFY2(pixel.contains("; Y 0."), qPrintable(pixel));
        // The status bar's next update keeps what the pointer shows.
        Frame()->UpdateCommandUI();
        QCOMPARE(Frame()->StatusBar().GetPaneText(PicturePanes::Pixel), pixel);

        const QPointF outside(1, 1);
        QMouseEvent away(QEvent::MouseMove, outside, view->viewport()->mapToGlobal(outside), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &away);
        QCOMPARE(Frame()->StatusBar().GetPaneText(PicturePanes::Pixel), QString());
    }

    // The picture scrolled under a pointer that stays where it is (the wheel, the scroll bars,
    // the arrow keys): the readout names the pixel that is under the pointer now.
    void readoutFollowsThePictureScrolledUnderThePointer()
    {
        Start({"tessaly", WritePicture("p.bmp", 100, 50)});
        CTessalyView* view = ActiveView();
        view->OnMagnification(Magnifications[3].id);
        view->resize(200, 100);
        Settle();
        QCOMPARE(view->Magnification(), 4);
        const QPointF pointer = InWidgetUnits(*view, QPointF(10, 10));
        QMouseEvent move(QEvent::MouseMove, pointer, view->viewport()->mapToGlobal(pointer), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        const auto pane = [this] { return Frame()->StatusBar().GetPaneText(PicturePanes::Pixel); };
        QVERIFY2(pane().startsWith("2, 2: "), qPrintable(pane()));

        view->verticalScrollBar()->setValue(40);
        QVERIFY2(pane().startsWith("2, 12: "), qPrintable(pane()));
        view->horizontalScrollBar()->setValue(20);
        QVERIFY2(pane().startsWith("7, 12: "), qPrintable(pane()));

        // Zoomed where nothing scrolls (the whole picture in the window), the pixel under the
        // pointer changes too.
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(0);
        view->OnMagnification(Magnifications[0].id);
        view->resize(500, 400);
        Settle();
        const QPointF over = InWidgetUnits(*view, QPointF(210, 185));
        const QRect client = view->GetClientRect();
        const QPoint corner((client.width() - 100) / 2, (client.height() - 50) / 2);
        QMouseEvent moveOver(QEvent::MouseMove, over, view->viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &moveOver);
        const auto at = [](QPoint pixel) { return QString("%1, %2: ").arg(pixel.x()).arg(pixel.y()); };
        QVERIFY2(pane().startsWith(at(QPoint(210, 185) - corner)), qPrintable(pane()));
        QWheelEvent wheel(over, view->viewport()->mapToGlobal(over), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &wheel);
        QCOMPARE(view->Magnification(), 2);
        QCOMPARE(view->GetDeviceScrollPosition(), QPoint(0, 0));
        const QPoint zoomedCorner((client.width() - 200) / 2, (client.height() - 100) / 2);
        const QPoint zoomed = QPoint(210, 185) - zoomedCorner;
        QVERIFY2(pane().startsWith(at(QPoint(zoomed.x() / 2, zoomed.y() / 2))), qPrintable(pane()));

        // Gone from the window, the pointer names nothing, scrolled or not.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view, &leave);
        view->verticalScrollBar()->setValue(0);
        QCOMPARE(pane(), QString());
    }

    // The status bar never sets the window's size: a long prompt leaves the width alone, the
    // window fits the screen (at any scale) and can be made narrower than all the panes, the
    // readout and loss panes giving way whole while the message pane keeps room for "Ready".
    // Under Split the readout names the side the pointer is on; with Difference on it adds the
    // difference pixel that the window shows.
    void readoutNamesTheSideAndTheDifference()
    {
        Start({"tessaly", PatternFile("pattern.bmp", {40, 30})});
        CTessalyView* view = ActiveView();
        view->resize(300, 200);
        Settle();
        Route(ChannelCommand("U"));
        Route(Difference);
        Route(Split);
        const int divider = view->DividerColumn();
        const QRect client = view->GetClientRect();
        const QPoint corner((client.width() - 40) / 2, (client.height() - 30) / 2);
        const auto readoutAt = [&](int column) {
            const QPointF at = InWidgetUnits(*view, QPointF(column + 0.5, corner.y() + 5.5));
            QMouseEvent move(QEvent::MouseMove, at, view->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &move);
            return Frame()->StatusBar().GetPaneText(PicturePanes::Pixel);
        };
        const auto differenceText = [&](QPoint pixel) {
            const QRgb d = DifferenceOf(PixelColour(view->GetDocument()->Picture(), pixel),
                                        PixelColour(view->DecimatedImage(), pixel), 4);
            return QString(" (4x difference R %1 G %2 B %3); ").arg(qRed(d)).arg(qGreen(d)).arg(qBlue(d));
        };
        const int leftColumn = divider - 7, rightColumn = divider + 6;
        const QPoint leftPixel(leftColumn - corner.x(), 5), rightPixel(rightColumn - corner.x(), 5);
        QString text = readoutAt(leftColumn);
        QVERIFY2(text.startsWith(QString("Source: %1, 5: R ").arg(leftPixel.x())), qPrintable(text));
        QVERIFY2(text.contains(differenceText(leftPixel)), qPrintable(text));
        text = readoutAt(rightColumn);
        QVERIFY2(text.startsWith(QString("Difference: %1, 5: R ").arg(rightPixel.x())), qPrintable(text));
        QVERIFY2(text.contains(differenceText(rightPixel)), qPrintable(text));

        // The divider's own column shows the processed side's line: named as that side.
        text = readoutAt(divider);
        QVERIFY2(text.startsWith(QString("Difference: %1, 5: R ").arg(divider - corner.x())), qPrintable(text));

        Route(Difference);
        text = readoutAt(rightColumn);
        QVERIFY2(text.startsWith(QString("Processed: %1, 5: R ").arg(rightPixel.x())), qPrintable(text));
        text = readoutAt(divider);
        QVERIFY2(text.startsWith(QString("Processed: %1, 5: R ").arg(divider - corner.x())), qPrintable(text));
        QVERIFY2(!text.contains("difference"), qPrintable(text));
        Route(Split);
        text = readoutAt(rightColumn);
        QVERIFY2(text.startsWith(QString("%1, 5: R ").arg(rightPixel.x())), qPrintable(text));
    }

    // The pointer moved down the picture a device pixel at a time, as the window system reports
    // it to the window, names every row of the picture at 1x once, in order, on a scaled desktop
    // too, where Qt hands a widget only whole units of twice the size.
    void readoutNamesEveryRowUnderThePointer()
    {
        Start({"tessaly", PatternFile("pattern.bmp", {16, 40})});
        CTessalyView* view = ActiveView();
        view->resize(InWidgetUnits(*view, QSize(100, 120)));
        Settle();
        const QRect client = view->GetClientRect();
        const QPoint corner((client.width() - 16) / 2, (client.height() - 40) / 2);
        QWindow* window = Frame()->windowHandle();
        QStringList rows;
        for (int y = corner.y(); y < corner.y() + 40; ++y) {
            const QPointF inView = InWidgetUnits(*view, QPointF(corner.x() + 3.5, y + 0.5));
            const QPointF inWindow = view->viewport()->mapTo(Frame(), inView);
            QMouseEvent move(QEvent::MouseMove, inWindow, window->mapToGlobal(inWindow), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QApplication::sendEvent(window, &move);
            const QString pane = Frame()->StatusBar().GetPaneText(PicturePanes::Pixel);
            rows << pane.section(QStringLiteral(": "), 0, 0);
        }
        QStringList expected;
        for (int y = 0; y < 40; ++y)
            expected << QStringLiteral("3, %1").arg(y);
        QCOMPARE(rows, expected);
    }

    // Whatever changes what the view shows, by key (the pointer stays) or by menu (the pointer
    // leaves for the menu and comes back), the readout then names what the view shows at the
    // pointer: the export's processed or difference pixel there, and under Split its side.
    void readoutFollowsEveryChangeOfTheView_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("by key") << false;
        QTest::newRow("by menu") << true;
    }

    void readoutFollowsEveryChangeOfTheView()
    {
        QFETCH(bool, byMenu);
        Start({"tessaly", PatternFile("pattern.bmp", {40, 30})});
        CTessalyView* view = ActiveView();
        view->resize(300, 200);
        Settle();
        Route(ChannelCommand("U"));
        Route(FactorCommand(4));
        const QRect client = view->GetClientRect();
        const QPoint corner((client.width() - 40) / 2, (client.height() - 30) / 2);
        const QPoint pixel(29, 7);
        const QPointF pointer = InWidgetUnits(*view, QPointF(corner + pixel) + QPointF(0.5, 0.5));
        QMouseEvent move(QEvent::MouseMove, pointer, view->viewport()->mapToGlobal(pointer), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &move);
        const auto expected = [&] {
            const DibImage& source = view->GetDocument()->Picture();
            DibImage processed, difference;
            DecimateImage(source, view->Channel(), view->Factor(), processed);
            const bool yiq = Channels[view->Channel()].space == ChannelSpace::Yiq;
            QString text = DescribePixel(source, &processed, pixel, yiq);
            if (view->IsDifference()) {
                [&] { QVERIFY(MakeDifferencePicture(source, processed, view->Gain(), difference)); }();
                text = DescribePixel(source, &processed, ShownDifference{difference, view->Gain()}, pixel, yiq);
            }
            if (view->IsSplit())
                text.prepend(corner.x() + pixel.x() < view->DividerColumn() ? "Source: "
                             : view->IsDifference()                         ? "Difference: "
                                                                            : "Processed: ");
            return text;
        };
        const auto pane = [this] { return Frame()->StatusBar().GetPaneText(PicturePanes::Pixel); };
        QCOMPARE(pane(), expected());
        const int steps[] = {Decrease,   Difference,       GainCommand(16),
                             Split,      Increase,         ChannelCommand("I"),
                             Difference, FactorCommand(8), Split};
        for (const int command : steps) {
            if (byMenu) {
                QEvent leave(QEvent::Leave);
                QApplication::sendEvent(view, &leave);
            }
            Route(command);
            if (byMenu) {
                const QPointF inView = view->viewport()->mapTo(view, pointer);
                QEnterEvent enter(inView, inView, view->mapToGlobal(inView));
                QApplication::sendEvent(view, &enter);
            }
            QCOMPARE(pane(), expected());
        }
    }

    // The commands' checks, the gains greyed while there is no difference to show them, and a
    // new window that starts without either, as it starts with None.
    void differenceAndSplitAreEachWindowsOwn()
    {
        Start({"tessaly", PatternFile("pattern.bmp", {16, 12})});
        QVERIFY(!Checked(Difference));
        QVERIFY(!Checked(Split));
        QVERIFY(Checked(GainCommand(4)));
        // Before Difference is on, all gains are grey, although the one of 4 carries the check
        // mark: the choice exists but has nothing to act on.
        for (int gain : DifferenceGains)
            QVERIFY(!Enabled(GainCommand(gain)));
        Route(Difference);
        Route(GainCommand(16));
        Route(Split);
        QVERIFY(Checked(Difference));
        QVERIFY(Checked(Split));
        QVERIFY(Checked(GainCommand(16)));
        QVERIFY(!Checked(GainCommand(4)));
        QVERIFY(Enabled(GainCommand(1)));
        CTessalyView* first = ActiveView();
        QCOMPARE(first->Gain(), 16);

        Route(CommandIds::WindowNew);
        CTessalyView* second = ActiveView();
        QVERIFY(second != first);
        QVERIFY(!second->IsDifference() && !second->IsSplit());
        QCOMPARE(second->Gain(), 4);
        // Menus follow the active window, so the marks set for the first window are gone while the
        // second is in front. The first view keeps its own state, as the last of these checks
        // reads from it directly.
        QVERIFY(!Checked(Difference));
        QVERIFY(!Enabled(GainCommand(16)));
        QVERIFY(first->IsDifference() && first->IsSplit());

        // The keys as the menu gives them.
        QVERIFY(Frame()->ActionFor(Difference)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_D)));
        QVERIFY(Frame()->ActionFor(Split)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_L)));
    }

    // Save As, with Difference on, suggests a name that says so and writes the difference.
    void saveWritesTheDifferenceWhenItIsShown()
    {
        const QString picture = PatternFile("shown.bmp", {16, 12});
        Start({"tessaly", picture});
        Route(ChannelCommand("V"));
        Route(Difference);
        CTessalyView* view = ActiveView();
        // The parts are the picture's name, the channel, the factor 3 and, only because Difference
        // is on, the gain.
        QCOMPARE(view->SuggestedSaveName(), m_folder.filePath("shown-V-3-diff4.bmp"));
        const QString out = m_folder.filePath("difference.png");
        QVERIFY(view->SavePicture(out));
        const QImage written(out);
        QCOMPARE(written.size(), QSize(16, 12));
        int bright = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const QRgb want = DifferenceOf(PixelColour(view->GetDocument()->Picture(), QPoint(x, y)),
                                               PixelColour(view->DecimatedImage(), QPoint(x, y)), 4);
                // Each pixel of the written file is compared with the model, not with the view's
                // own difference picture. PNG keeps the pixels without loss, so they have to match
                // exactly.
                QCOMPARE(written.pixel(x, y), want);
                bright += want != qRgb(0, 0, 0);
            }
        QVERIFY(bright > 0);
    }

    // The printed page holds the difference picture, exactly.
    void printsTheDifference()
    {
        // The test needs an outside tool to take the images out of the PDF, and is skipped where
        // that is not installed.
        const QString tool = QStandardPaths::findExecutable("pdfimages");
        if (tool.isEmpty())
            QSKIP("pdfimages (poppler-utils) is not installed");
        Start({"tessaly", PatternFile("printed.bmp", {24, 20})});
        Route(ChannelCommand("Q"));
        Route(Difference);
        const QString pdf = PrintToPdf("difference.pdf");
        QProcess extract;
        extract.start(tool, {"-png", pdf, m_folder.filePath("printed")});
        QVERIFY(extract.waitForFinished());
        QCOMPARE(extract.exitCode(), 0);
        const DibImage& difference = ActiveView()->DifferenceImage();
        QVERIFY(difference.IsValid());
        QImage found;
        // The extracted files are numbered after the given prefix, and the PDF may hold more than
        // one image, so the page's picture is recognised by its size of 24 x 20. The source,
        // printed.bmp, does not fit the pattern.
        for (const QString& name : QDir(m_folder.path()).entryList({"printed-*.png"}))
            if (const QImage image(m_folder.filePath(name)); image.size() == QSize(24, 20))
                found = image.convertToFormat(QImage::Format_RGB32);
        QVERIFY(!found.isNull());
        const auto same = [&](const QImage& image) {
            for (int y = 0; y < 20; ++y)
                for (int x = 0; x < 24; ++x)
                    if (image.pixel(x, y) != PixelColour(difference, QPoint(x, y)))
                        return false;
            return true;
        };
        // The rows may be stored bottom-up, as the picture's memory holds them.
        QVERIFY(same(found) || same(found.mirrored()));
    }

    void statusBarNeverWidensTheWindow()
    {
        Start({"tessaly", WritePicture("p.bmp", 100, 50)});
        CStatusBar& bar = Frame()->StatusBar();
        const QRect available = Frame()->screen()->availableGeometry();
        Settle();
        QVERIFY2(Frame()->frameGeometry().width() <= available.width(),
                 qPrintable(QString("%1 > %2").arg(Frame()->frameGeometry().width()).arg(available.width())));
        QVERIFY(Frame()->minimumSizeHint().width() < 400);

        const int width = Frame()->width();
        const QString prompt = m_app->Resources().Prompt(CommandIds::AppAbout) + " " +
                               m_app->Resources().Prompt(CommandIds::AppExit).repeated(8);
        QStatusTipEvent tip(prompt);
        QCoreApplication::sendEvent(Frame(), &tip);
        Settle();
        QCOMPARE(bar.MessageText(), prompt);
        QCOMPARE(Frame()->width(), width);
        QVERIFY(Frame()->minimumSizeHint().width() < 400);

        Frame()->resize(360, 300);
        Settle();
        QCOMPARE(Frame()->width(), 360);
        const QLabel* readout = nullptr;
        const QLabel* message = nullptr;
        for (const QLabel* label : bar.findChildren<QLabel*>()) {
            if (label->text() == prompt)
                message = label;
            if (label->objectName() == m_app->Resources().String(PicturePanes::Pixel))
                readout = label;
        }
        QVERIFY(message && readout);
        QVERIFY(!readout->isVisible());
        QVERIFY(message->isVisible());
        QVERIFY(message->width() >= message->fontMetrics().horizontalAdvance("Ready"));
        QVERIFY(bar.geometry().right() < Frame()->width());

        // Where there is room for every pane, every pane shows.
        Frame()->resize(readout->parentWidget()->sizeHint().width() + 100, 300);
        Settle();
        QVERIFY(readout->isVisible());
    }

    // A picture larger than the area opens in a window as large as the area, and it stays so
    // once the frame has shown and the first paint has put the loss into the status bar: the
    // area shows no scroll bars of its own, so the window's title buttons and scroll bars are in
    // sight. (Offscreen the frame is held to a small screen, which fits the windows again; the
    // display test runs this on a screen that holds the frame.)
    void aLargePictureWindowStaysInsideTheArea()
    {
        Start({"tessaly", WritePicture("large.bmp", 2000, 1500)});
        Settle();
        Frame()->UpdateCommandUI();
        Settle();
        QVERIFY(!Frame()->StatusBar().GetPaneText(PicturePanes::Loss).isEmpty());
        QMdiArea* area = Frame()->MdiArea();
        const QRect visible(QPoint(0, 0), area->viewport()->size());
        QMdiSubWindow* window = area->activeSubWindow();
        QVERIFY2(visible.contains(window->geometry()), qPrintable(QString("%1x%2 in %3x%4")
                                                                      .arg(window->width())
                                                                      .arg(window->height())
                                                                      .arg(visible.width())
                                                                      .arg(visible.height())));
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
    }

    void pixelReadoutTexts_data()
    {
        // The picture has two pixels in one row. Full red gives Y 0.299; the 24-bit pixel gives
        // (0.299 x 9 + 0.587 x 8 + 0.114 x 7) / 255 = 0.032. Column 2 is the first one past the
        // right edge and row -1 the first above, and both give an empty text.
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("processed");
        QTest::addColumn<bool>("yiq");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("text");
        // Pixel (1, 0): index 7 of a table whose entry 7 is red 255; as 24 bits blue 7 green 8 red 9.
        QTest::newRow("8-bit, YUV") << 1 << false << false << QPoint(1, 0)
                                    << "1, 0: R 255 G 0 B 0 (index 7); Y 0.299 U -0.147 V 0.615";
        QTest::newRow("8-bit, YIQ") << 1 << false << true << QPoint(1, 0)
                                    << "1, 0: R 255 G 0 B 0 (index 7); Y 0.299 I 0.596 Q 0.211";
        QTest::newRow("24-bit and processed")
            << 3 << true << false << QPoint(1, 0) << "1, 0: R 9 G 8 B 7 \u2192 R 9 G 8 B 7; Y 0.032 U -0.002 V 0.003";
        QTest::newRow("outside") << 3 << false << false << QPoint(2, 0) << "";
        QTest::newRow("above") << 3 << false << false << QPoint(0, -1) << "";
    }

    void pixelReadoutTexts()
    {
        QFETCH(int, depth);
        QFETCH(bool, processed);
        QFETCH(bool, yiq);
        QFETCH(QPoint, at);
        QFETCH(QString, text);
        DibImage picture;
        QVERIFY(picture.Create(2, 1, depth));
        if (depth == 1) {
            // The entry is written blue, green, red, reserved, so this is pure red. Only entry 7
            // is set, the one that pixel (1, 0) refers to.
            RgbQuad red{0, 0, 255, 0};
            picture.SetColourTable(7, 1, &red);
            picture.Row(0)[1] = 7;
        } else {
            // Bytes 3 to 5 are the second pixel, blue first, so the readout has to give them back
            // in the order 9, 8, 7.
            picture.Row(0)[3] = 7;
            picture.Row(0)[4] = 8;
            picture.Row(0)[5] = 9;
        }
        // The same picture serves as source and processed, so both halves of the text show equal
        // values.
        QCOMPARE(DescribePixel(picture, processed ? &picture : nullptr, at, yiq), text);
    }

    // A start without a file does open a document window, but its document holds no picture, and
    // that alone has to keep both save commands grey.
    void saveIsGreyedWithoutAPicture()
    {
        Start();
        QVERIFY(!Enabled(CommandIds::FileSave));
        QVERIFY(!Enabled(CommandIds::FileSaveAs));
    }

    void printsToAPdfFile()
    {
        Start({"tessaly", WritePicture("a.bmp")});
        // A PDF file begins with these four characters. This shows only that a PDF came out; what
        // is on the page is checked in printsTheDifference.
        QVERIFY(FileContents(PrintToPdf("page.pdf")).startsWith("%PDF"));
    }

    void aboutBoxHasItsCaptionAndVersion()
    {
        Start();
        VerifyAboutBox("About Tessaly", "Tessaly Version 1.0");
    }
};

// Creates the QApplication and runs every test slot. The include after it brings in the code that
// Qt's meta-object compiler makes for the class, needed here because the class is declared in a
// source file and not in a header.
QTEST_MAIN(TessalyAppTest)
#include "TessalyAppTest.moc"
