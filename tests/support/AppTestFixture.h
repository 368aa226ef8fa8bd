#pragma once

#include <algorithm>
#include <memory>
#include <utility>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "CommandIds.h"
#include "ErrorCapture.h"
#include "FileContents.h"
#include "FrameCommands.h"
#include "FrameWnd.h"
#include "View.h"

// Lets the windows closed or deleted later go and what was posted arrive.
void Settle();

// Drawing units, which a view's client rectangle, scroll position and drawing count (device
// pixels for a scrolling view), in the widget units that Qt's sizes and pointer positions take.
// The app tests say in drawing units what a window shows where, so that the same figures hold
// on a desktop at any scale.
template <typename Drawing>
Drawing InWidgetUnits(const CView& view, Drawing drawing)
{
    return drawing / view.ToDrawingLength(1.0);
}

// Scroll bars take their room from the window: grows it until the client rectangle is exactly
// `client` (drawing units).
void FitClient(CView& view, QSize client);

// A pattern picture (PatternPicture.h) written as a BMP file named `name` into the folder; its
// path, or an empty one when it could not be written.
QString WritePatternFile(const QTemporaryDir& folder, const QString& name, QSize size, int depth = 3);

// A view of its own on the document, shown at an exact client size (drawing units); null when
// it never showed.
template <class View, class Document>
std::unique_ptr<View> StandaloneView(Document& document, QSize client)
{
    auto view = std::make_unique<View>(&document);
    view->OnInitialUpdate();
    view->resize(InWidgetUnits(*view, client));
    view->show();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    FitClient(*view, client);
    return view;
}

// A program on the framework as its app test drives it, on the offscreen platform: started with
// its arguments and its main window shown, given commands as its menu gives them, its settings
// emptied before each test, its reports recorded instead of shown, a folder for the test's
// files. A test class derives from QObject and from this, and calls BeginTest() from init()
// and Stop() from cleanup().
template <class App, class MainFrame = CFrameWnd>
class AppTestFixture {
protected:
    // `program` is the command line's first word, `settings` the name its settings go under.
    AppTestFixture(QString program, QString settings) : m_program(std::move(program)), m_settings(std::move(settings))
    {
        QStandardPaths::setTestModeEnabled(true);
    }

    void BeginTest()
    {
        QVERIFY(m_folder.isValid());
        ProgramSettings()->clear();
        m_reports.Clear();
    }

    // Ends the program and lets its windows go.
    void Stop()
    {
        m_app.reset();
        Settle();
    }

    void Start() { Start({m_program}); }

    // `arguments` start with the program's name, as argv does.
    void Start(const QStringList& arguments)
    {
        QVERIFY(TryStart(arguments));
        QVERIFY(QTest::qWaitForWindowExposed(Frame()));
    }

    // Makes the program and runs its start without waiting for a window; false when it refused.
    bool TryStart(const QStringList& arguments)
    {
        m_app = std::make_unique<App>();
        m_app->SetCommandLine(arguments);
        return m_app->InitInstance();
    }

    MainFrame* Frame() const { return static_cast<MainFrame*>(m_app->m_pMainWnd); }

    void Route(int id) { RouteAndUpdate(*Frame(), id); }
    bool Checked(int id) { return IsChecked(*Frame(), id); }
    bool Enabled(int id) { return IsEnabled(*Frame(), id); }

    // Where the program keeps its settings (its recent-file list).
    std::unique_ptr<QSettings> ProgramSettings() const
    {
        return std::make_unique<QSettings>(QStringLiteral("Local AppWizard-Generated Applications"), m_settings);
    }

    // A pattern picture written as a BMP file into the test's folder; its path.
    QString PatternFile(const QString& name, QSize size, int depth = 3) const
    {
        return WritePatternFile(m_folder, name, size, depth);
    }

    // A file of these bytes in the test's folder; its path.
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = m_folder.filePath(name);
        return WriteFileContents(path, bytes) ? path : QString();
    }

    // File, Print without its dialog, into a PDF file of the name in the test's folder; its path.
    QString PrintToPdf(const QString& name)
    {
        const QString pdf = m_folder.filePath(name);
        QPrinter* printer = m_app->Printer();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        Route(CommandIds::FilePrintDirect);
        return pdf;
    }

    // A file that starts as a BMP file does and is none opens no window and says nothing.
    void VerifyAnUnreadableFileOpensNoWindow()
    {
        const QString broken = WriteFile("broken.bmp", "BM not really a picture");
        QVERIFY(!broken.isEmpty());
        const qsizetype before = Frame()->MdiArea()->subWindowList().size();
        QVERIFY(!m_app->OpenDocumentFile(broken));
        QCOMPARE(Frame()->MdiArea()->subWindowList().size(), before);
        QVERIFY(m_reports.Texts().isEmpty());
    }

    // Help, About opens a box of the title with the program's icon and its version line, and Esc
    // closes it.
    void VerifyAboutBox(const QString& title, const QString& version)
    {
        QTimer::singleShot(0, [title, version] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), title);
            const QList<QLabel*> labels = box->findChildren<QLabel*>();
            QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel* label) { return label->text() == version; }));
            QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* label) { return !label->pixmap().isNull(); }));
            QTest::keyClick(box, Qt::Key_Escape);
        });
        Route(CommandIds::AppAbout);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // Opens the picture and closes every window twenty times over: no widget is left behind (the
    // menu bar keeps no menus of the document type it no longer shows).
    void VerifyOpeningAndClosingLeavesNoWidgets(const QString& picture)
    {
        const auto openAndClose = [&] {
            QVERIFY(m_app->OpenDocumentFile(picture));
            for (QMdiSubWindow* window : Frame()->MdiArea()->subWindowList())
                window->close();
            Settle();
        };
        openAndClose();
        const qsizetype widgets = QApplication::allWidgets().size();
        for (int i = 0; i < 20; ++i)
            openAndClose();
        QCOMPARE(QApplication::allWidgets().size(), widgets);
    }

    // The two document windows show the one loaded icon: an icon of its own each would leave
    // its scaled copies in Qt's pixmap cache when the window goes.
    void VerifyTwoWindowsShareOneIcon()
    {
        const QList<QMdiSubWindow*> windows = Frame()->MdiArea()->subWindowList();
        QCOMPARE(windows.size(), 2);
        QVERIFY(!windows[0]->windowIcon().isNull());
        QCOMPARE(windows[0]->windowIcon().pixmap(16).cacheKey(), windows[1]->windowIcon().pixmap(16).cacheKey());
    }

    // Ctrl+F4 closes the active window of two on the picture the arguments open; the other stays.
    void VerifyCtrlF4ClosesTheActiveWindow(const QStringList& arguments)
    {
        Start(arguments);
        QMdiSubWindow* first = Frame()->MdiArea()->activeSubWindow();
        Route(CommandIds::WindowNew);
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        Settle();
        QCOMPARE(Frame()->MdiArea()->subWindowList().size(), 2);
        QTest::keyClick(Frame()->GetActiveView()->viewport(), Qt::Key_F4, Qt::ControlModifier);
        Settle();
        QCOMPARE(Frame()->MdiArea()->subWindowList(), QList<QMdiSubWindow*>{first});
    }

    QTemporaryDir m_folder;
    std::unique_ptr<App> m_app;
    ErrorCapture m_reports;

private:
    QString m_program;
    QString m_settings;
};
