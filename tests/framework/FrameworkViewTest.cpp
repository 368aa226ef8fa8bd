// A scrolling view's pixels on screen and on paper, at any scale of the desktop (the test runs
// once as it is and once with QT_SCALE_FACTOR=2): one device pixel per picture pixel, windows
// within the screen, a printout that holds the picture exactly, Print Setup, and the mouse
// reaching the view's handlers in those device pixels.
#include <QAbstractPrintDialog>
#include <QComboBox>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>

#include "AppTestFixture.h"
#include "CommandIds.h"
#include "PatternPicture.h"
#include "TestApp.h"

namespace {

QStringList g_warnings;

void RecordWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings << text;
}

// Every pixel of the picture's rectangle at the top left of shot, read in device pixels.
QString FirstDifference(const QImage& shot, QSize picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((shot.pixel(x, y) | 0xff000000) != PatternColour(x, y))
                return QStringLiteral("%1,%2").arg(x).arg(y);
    return QString();
}

// A scrolling view that writes down what its mouse handlers are given; its wheel handler takes
// the turns made with Ctrl held.
class MouseLogView : public CScrollView {
public:
    MouseLogView() : CScrollView(nullptr) { viewport()->setMouseTracking(true); }

    QStringList log;

protected:
    void OnDraw(CDC*) override {}
    void OnMouseMove(MouseFlags flags, QPointF point) override { Write("move", flags, point); }
    void OnLButtonDown(MouseFlags flags, QPointF point) override { Write("down", flags, point); }
    void OnLButtonUp(MouseFlags flags, QPointF point) override { Write("up", flags, point); }
    bool OnMouseWheel(MouseFlags flags, int delta, QPointF point) override
    {
        Write(QStringLiteral("wheel %1").arg(delta), flags, point);
        return flags.modifiers & Qt::ControlModifier;
    }
    void OnMouseLeave() override { log << "leave"; }

private:
    void Write(const QString& what, MouseFlags flags, QPointF point)
    {
        log << QStringLiteral("%1 %2%3 %4,%5")
                   .arg(what)
                   .arg(flags.buttons & Qt::LeftButton ? "L" : "-")
                   .arg(flags.modifiers & Qt::ControlModifier ? "C" : "-")
                   .arg(point.x())
                   .arg(point.y());
    }
};

} // namespace

class FrameworkViewTest : public QObject, public AppTestFixture<CTestApp, CTestMainFrame> {
    Q_OBJECT

public:
    FrameworkViewTest() : AppTestFixture("testapp", "Testapp") {}

private:
    // The program with a pattern picture of this size open.
    void Start(QSize picture)
    {
        const QString path = PatternFile("picture.bmp", picture);
        QVERIFY(!path.isEmpty());
        AppTestFixture::Start({"testapp", path});
    }

    CView* View() const { return Frame()->GetActiveView(); }

private slots:
    void init() { BeginTest(); }
    void cleanup() { Stop(); }

    void onePicturePixelPerDevicePixel_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("100 x 50") << QSize(100, 50);
        QTest::newRow("odd sizes") << QSize(33, 17);
        QTest::newRow("larger than the window: the top left") << QSize(1500, 1200);
    }

    void onePicturePixelPerDevicePixel()
    {
        QFETCH(QSize, picture);
        Start(picture);
        auto* view = static_cast<CScrollView*>(View());
        const qreal ratio = view->viewport()->devicePixelRatioF();
        const QImage shot = view->viewport()->grab().toImage();
        QCOMPARE(shot.size(), (QSizeF(view->viewport()->size()) * ratio).toSize());
        QCOMPARE(view->GetTotalSize(), picture);
        QCOMPARE(view->GetClientRect().size(), shot.size());
        const QSize shown = picture.boundedTo(shot.size());
        QCOMPARE(FirstDifference(shot, shown), QString());
        const QRgb grey = qRgb(192, 192, 192);
        if (picture.width() < shot.width())
            QCOMPARE(shot.pixel(picture.width(), 0) | 0xff000000, grey);
        if (picture.height() < shot.height())
            QCOMPARE(shot.pixel(0, picture.height()) | 0xff000000, grey);
    }

    // Each mouse message reaches its handler with the point in drawing units (device pixels)
    // and the buttons and keys held; a wheel turn that the handler does not take scrolls the
    // window.
    void mouseReachesTheHandlersInDrawingUnits()
    {
        MouseLogView view;
        view.SetScrollSizes(QSize(3000, 3000));
        view.resize(200, 150);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const qreal ratio = view.viewport()->devicePixelRatioF();
        const QPointF at(30, 20);
        const QString point = QStringLiteral("%1,%2").arg(30 * ratio).arg(20 * ratio);
        QWidget* viewport = view.viewport();
        const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                              Qt::KeyboardModifiers keys) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, keys);
            QApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        send(QEvent::MouseButtonPress, Qt::RightButton, Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
        send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::LeftButton, Qt::NoModifier);
        send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);

        const auto wheel = [&](Qt::KeyboardModifiers keys) {
            QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, keys,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &event);
        };
        wheel(Qt::ControlModifier);
        QCOMPARE(view.GetDeviceScrollPosition(), QPoint(0, 0));
        wheel(Qt::NoModifier);
        QVERIFY(view.verticalScrollBar()->value() > 0);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&view, &leave);

        QCOMPARE(view.log, QStringList({"move -- " + point, "down LC " + point, "move L- " + point, "up -- " + point,
                                        "wheel -120 -C " + point, "wheel -120 -- " + point, "leave"}));
    }

    void windowsOpenWithinTheScreen()
    {
        Start(QSize(100, 50));
        QCoreApplication::processEvents();
        const QRect screen = Frame()->screen()->availableGeometry();
        QVERIFY2(Frame()->frameGeometry().width() <= screen.width() &&
                     Frame()->frameGeometry().height() <= screen.height(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(Frame()->frameGeometry().width())
                                .arg(Frame()->frameGeometry().height())
                                .arg(screen.width())
                                .arg(screen.height())));
        QMdiSubWindow* window = Frame()->MdiArea()->activeSubWindow();
        QVERIFY(QRect(QPoint(0, 0), Frame()->MdiArea()->viewport()->size()).contains(window->geometry()));
    }

    // Through the real print path (File, Print without the dialog) to a PDF file, whose embedded
    // picture must be the picture itself: a JPEG would change the very colours the programs show.
    void printsThePictureExactly()
    {
        const QString tool = QStandardPaths::findExecutable("pdfimages");
        if (tool.isEmpty())
            QSKIP("pdfimages (poppler-utils) is not installed");
        const QSize picture(120, 80);
        Start(picture);
        const QString pdf = PrintToPdf("page.pdf");
        QVERIFY(QFile::exists(pdf));

        QProcess list;
        list.start(tool, {"-list", pdf});
        QVERIFY(list.waitForFinished());
        const QString listing = QString::fromUtf8(list.readAllStandardOutput());
        QVERIFY2(!listing.contains("jpeg") && !listing.contains("dct"), qPrintable(listing));

        QProcess extract;
        extract.start(tool, {"-png", pdf, m_folder.filePath("embedded")});
        QVERIFY(extract.waitForFinished());
        QCOMPARE(extract.exitCode(), 0);
        // The picture is the one image of its size; the grey around it is a fill, not an image.
        QImage found;
        for (const QString& name : QDir(m_folder.path()).entryList({"embedded-*.png"})) {
            const QImage image(m_folder.filePath(name));
            if (image.size() == picture)
                found = image;
        }
        QVERIFY2(!found.isNull(), qPrintable(listing));
        // The picture's rows may be stored bottom-up, as its memory holds them.
        const QImage upright = FirstDifference(found, picture).isEmpty() ? found : found.mirrored();
        QCOMPARE(FirstDifference(upright, picture), QString());
    }

    // The printed page, rendered as a reader sees it, shows the picture upright: its first row
    // at the top, its first column at the left.
    void printsThePictureUpright()
    {
        const QString tool = QStandardPaths::findExecutable("pdftoppm");
        if (tool.isEmpty())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        const QSize picture(120, 80);
        Start(picture);
        const QString pdf = PrintToPdf("upright.pdf");
        QVERIFY(QFile::exists(pdf));

        QProcess render;
        // The page's top-left part, finely enough that each picture pixel has a middle of its own.
        render.start(tool, {"-r", "800", "-x", "0", "-y", "0", "-W", "2400", "-H", "1800", "-png", "-singlefile", pdf,
                            m_folder.filePath("upright")});
        QVERIFY(render.waitForFinished());
        QCOMPARE(render.exitCode(), 0);
        const QImage page(m_folder.filePath("upright.png"));
        QVERIFY(!page.isNull());

        // The picture is what is neither the paper's white nor the surround's grey.
        // (Between the grey and the paper the renderer blends them: greys too.)
        const auto background = [](QRgb p) { return qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) && qRed(p) >= 192; };
        QRect printed;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (!background(page.pixel(x, y)))
                    printed |= QRect(x, y, 1, 1);
        QVERIFY2(printed.width() >= picture.width() / 2, qPrintable(QString::number(printed.width())));
        const double scale = double(printed.width()) / picture.width();
        QVERIFY2(std::abs(printed.height() - scale * picture.height()) <= 2 * scale + 1,
                 qPrintable(QStringLiteral("%1x%2").arg(printed.width()).arg(printed.height())));
        // Each picture pixel's centre on the page has its colour, near enough for the resampling.
        for (int y = 2; y < picture.height(); y += 9)
            for (int x = 2; x < picture.width(); x += 9) {
                const QRgb want = PatternColour(x, y);
                const QRgb seen =
                    page.pixel(printed.left() + int((x + 0.5) * scale), printed.top() + int((y + 0.5) * scale));
                const int off = std::max({std::abs(qRed(want) - qRed(seen)), std::abs(qGreen(want) - qGreen(seen)),
                                          std::abs(qBlue(want) - qBlue(seen))});
                QVERIFY2(off <= 12, qPrintable(QStringLiteral("picture pixel %1,%2 printed as %3 instead of %4")
                                                   .arg(x)
                                                   .arg(y)
                                                   .arg(seen, 8, 16)
                                                   .arg(want, 8, 16)));
            }
    }

    void printSetupOffersPrinterAndPage()
    {
        Start(QSize(10, 10));
        g_warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(RecordWarnings);
        QString title;
        bool isPrintDialog = false;
        int printers = 0;
        bool properties = false;
        QTimer::singleShot(0, this, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            title = dialog->windowTitle();
            isPrintDialog = qobject_cast<QAbstractPrintDialog*>(dialog) != nullptr;
            for (QComboBox* box : dialog->findChildren<QComboBox*>())
                printers = std::max(printers, int(box->count()));
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                properties = properties || button->text().remove('&') == "Properties";
            static_cast<QDialog*>(dialog)->reject();
        });
        Frame()->RouteCommand(CommandIds::FilePrintSetup);
        qInstallMessageHandler(previous);
        QCOMPARE(title, QString("Print Setup"));
        QVERIFY(isPrintDialog);
        QVERIFY(printers >= 1);
        QVERIFY(properties);
        QVERIFY2(g_warnings.filter("QPageSetupDialog").isEmpty(), qPrintable(g_warnings.join('\n')));
    }
};

QTEST_MAIN(FrameworkViewTest)
#include "FrameworkViewTest.moc"
