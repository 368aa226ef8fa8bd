// Vorlamp as a user drives it, on the offscreen platform: the single-document shell, the
// Colours and View commands, New and Open keeping the colour, Save writing the picture.
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QStatusBar>
#include <QToolBar>
#include <QtTest>

#include <sys/stat.h>

#include "AppTestFixture.h"
#include "CommandIds.h"
#include "picture/DibImage.h"
#include "FrameWnd.h"
#include "formats/ImageFile.h"
#include "PrintInfo.h"
#include "RecentFileList.h"
#include "VorlampApp.h"
#include "VorlampDoc.h"
#include "VorlampIds.h"
#include "VorlampView.h"
#include "WaveformPicture.h"

using namespace VorlampIds;

// QtTest keeps the values of a data table as QVariant, so addColumn<ColourTriple> and QFETCH
// further down compile only once the type is declared as a metatype. The macro has to stand at
// global scope and before those uses.
Q_DECLARE_METATYPE(ColourTriple)

class VorlampAppTest : public QObject, public AppTestFixture<CVorlampApp> {
    Q_OBJECT

public:
    VorlampAppTest() : AppTestFixture("vorlamp", "Vorlamp") {}

private:
    // The cast is unchecked, so this may be called only after Start() and while the active view is
    // a CVorlampView. The view is looked up afresh on each call, and Doc() goes the same way.
    CVorlampView* View() const { return static_cast<CVorlampView*>(Frame()->GetActiveView()); }
    CVorlampDoc* Doc() const { return View()->GetDocument(); }

    // What the window shows now, one pixel per client pixel.
    QImage Screen() { return View()->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

private slots:
    // QtTest calls init before and cleanup after each test function, and again for each row of a
    // data table. A failed QVERIFY or QCOMPARE returns from the test at once, so Stop() belongs in
    // cleanup, not at the end of each test.
    void init() { BeginTest(); }
    void cleanup() { Stop(); }

    void startsUntitledOnYellowWithBothChecks()
    {
        Start();
        QCOMPARE(Frame()->windowTitle(), QString("Untitled - Vorlamp"));
        QStringList menus;
        for (QAction* action : Frame()->menuBar()->actions())
            menus << action->text();
        QCOMPARE(menus, QStringList({"&File", "&Colours", "&View", "&Help"}));
        QVERIFY(Checked(ShowDetails));
        QVERIFY(Checked(ClipVoltage));
        QCOMPARE(Doc()->m_colour, ColourTriple(1, 1, 0));
        QVERIFY(Frame()->findChildren<QToolBar*>().isEmpty());
        QVERIFY(!Frame()->findChild<QStatusBar*>());
        // The top right pixel shows the colour itself while details are on and white while they
        // are off. The column comes from the view's width but the image from its viewport, so the
        // check needs the two to be equally wide.
        QCOMPARE(Screen().pixel(View()->width() - 1, 0), qRgb(255, 255, 0));
    }

    void fileMenuShowsTheKeysThatRunItsItems()
    {
        Start();
        QMenu* file = Frame()->menuBar()->actions().front()->menu();
        QVERIFY(file);
        QStringList items;
        // Separators enter the list as "-", so that one comparison covers the items, their order
        // and their grouping.
        for (QAction* action : file->actions())
            items << (action->isSeparator() ? QString("-") : action->text());
        QCOMPARE(items, QStringList({"Save &As...\tCtrl+S", "-", "&Print...\tCtrl+P", "Print Pre&view",
                                     "P&rint Setup...", "-", "E&xit"}));
        // Ctrl+S is Save's key, which the view runs as Save As.
        QVERIFY(Frame()->ActionFor(CommandIds::FileSave)->shortcuts().contains(QKeySequence("Ctrl+S")));
        QVERIFY(Frame()->ActionFor(CommandIds::FilePrint)->shortcuts().contains(QKeySequence("Ctrl+P")));
    }

    void colourCommandsSetTheColourOnly_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<ColourTriple>("colour");
        QTest::newRow("Red") << Red << ColourTriple(1, 0, 0);
        QTest::newRow("Green") << Green << ColourTriple(0, 1, 0);
        QTest::newRow("Blue") << Blue << ColourTriple(0, 0, 1);
        QTest::newRow("Cyan") << Cyan << ColourTriple(0, 1, 1);
        QTest::newRow("Magenta") << Magenta << ColourTriple(1, 0, 1);
        QTest::newRow("Yellow") << Yellow << ColourTriple(1, 1, 0);
        QTest::newRow("White") << White << ColourTriple(1, 1, 1);
        QTest::newRow("Black") << Black << ColourTriple(0, 0, 0);
    }

    void colourCommandsSetTheColourOnly()
    {
        QFETCH(int, command);
        QFETCH(ColourTriple, colour);
        Start();
        // Turning details off first moves the flag away from its starting value; a colour command
        // that put the settings back to their defaults would then be caught below.
        Route(ShowDetails);
        // The second pass sends the command for a colour that is already set: it must neither
        // toggle away, nor disable the item, nor check it. For the Yellow row even the first pass
        // does this, as the program starts on yellow.
        for (int i = 0; i < 2; ++i) {
            Route(command);
            QCOMPARE(Doc()->m_colour, colour);
            QVERIFY(!Doc()->m_bShowDetails);
            QVERIFY(Doc()->m_bClipVoltage);
            QVERIFY(Enabled(command));
            QVERIFY(!Frame()->ActionFor(command)->isChecked());
        }
    }

    void showDetailsAndClipVoltageToggleAtOnce()
    {
        Start();
        const int right = View()->width() - 1;
        Route(ShowDetails);
        QVERIFY(!Checked(ShowDetails));
        QCOMPARE(Screen().pixel(right, 0), qRgb(255, 255, 255));
        // For clipping only the flag and the check mark are tested; the pixel comparisons here
        // follow the details setting.
        Route(ClipVoltage);
        QVERIFY(!Checked(ClipVoltage));
        QVERIFY(!Doc()->m_bClipVoltage);
        Route(ShowDetails);
        Route(ClipVoltage);
        QVERIFY(Checked(ShowDetails) && Checked(ClipVoltage));
        QCOMPARE(Screen().pixel(right, 0), qRgb(255, 255, 0));
        QCOMPARE(Doc()->m_colour, ColourTriple(1, 1, 0));
    }

    // The check item, its prompt, and the window showing the picture Save As and --render write.
    void vectorscopeTogglesThePaneOfTheView()
    {
        Start();
        QVERIFY(!Checked(Vectorscope));
        QCOMPARE(Frame()->ActionFor(Vectorscope)->text(), QString("&Vectorscope"));
        QVERIFY(!Frame()->ActionFor(Vectorscope)->statusTip().isEmpty());
        Route(Red);
        Route(Vectorscope);
        QVERIFY(Checked(Vectorscope));
        QVERIFY(Doc()->Settings().showVectorscope);
        // The expected picture must be made at the viewport's size, as the pixels are compared one
        // to one with what the window shows.
        const QSize client = View()->viewport()->size();
        DibImage expected;
        QVERIFY(MakeWaveformPicture(client.width(), client.height(), Doc()->Settings(), expected));
        const QImage screen = Screen();
        for (int y = 0; y < client.height(); ++y)
            for (int x = 0; x < client.width(); ++x) {
                // A row holds three bytes a pixel in the order blue, green, red, so pixel x starts
                // at byte 3 * x and its red is p[2].
                const std::uint8_t* p = expected.Row(y) + 3 * x;
                if (screen.pixel(x, y) != qRgb(p[2], p[1], p[0]))
                    QFAIL(qPrintable(QString("pixel %1, %2 differs").arg(x).arg(y)));
            }
        Route(Vectorscope);
        QVERIFY(!Checked(Vectorscope));
        // This pixel lies in the corner the pane covers while it is shown: in a 640 x 300 client
        // the pane takes 120 pixels from (520, 180), and the pixel is (638, 298). White here means
        // the pane is gone.
        QCOMPARE(Screen().pixel(client.width() - 2, client.height() - 2), qRgb(255, 255, 255));
    }

    void newKeepsTheOneDocumentAndItsColour()
    {
        Start();
        // Kept to compare the pointers after New: the same object must be reused, with its
        // settings, and not replaced by a fresh document with equal values.
        CVorlampDoc* document = Doc();
        Route(Cyan);
        Route(ShowDetails);
        Route(CommandIds::FileNew);
        QCOMPARE(Doc(), document);
        QCOMPARE(Doc()->m_colour, ColourTriple(0, 1, 1));
        QVERIFY(!Doc()->m_bShowDetails);
        QCOMPARE(Frame()->windowTitle(), QString("Untitled - Vorlamp"));
    }

    void openTakesOnlyTheName()
    {
        const QString path = WriteFile("notes.txt", "not a picture\n");
        Start();
        Route(Magenta);
        QVERIFY(m_app->OpenDocumentFile(path));
        QCOMPARE(Frame()->windowTitle(), QString("notes.txt - Vorlamp"));
        QCOMPARE(Doc()->m_colour, ColourTriple(1, 0, 1));
        // The newest file comes first, under its absolute path. On an empty list value(0) gives an
        // empty string, so the comparison fails instead of reading out of range.
        QCOMPARE(m_app->RecentFiles()->Files().value(0), QFileInfo(path).absoluteFilePath());
        // With the file opened above, these five make six names in all, two more than the list
        // keeps.
        for (int i = 0; i < 5; ++i)
            m_app->AddToRecentFileList(QString("/holds/%1.txt").arg(i));
        QCOMPARE(m_app->RecentFiles()->Files().size(), 4); // the list holds 4
        Route(CommandIds::FileNew);
        QCOMPARE(Frame()->windowTitle(), QString("Untitled - Vorlamp"));
        QVERIFY(Doc()->GetPathName().isEmpty());
    }

    void openRefusesWhatIsNotARegularReadableFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << "none.txt"
                                 << "no such file";
        QTest::newRow("folder") << "."
                                << "not a regular file";
        QTest::newRow("fifo") << "pipe"
                              << "not a regular file";
        QTest::newRow("under a file") << "notes.txt/x.bmp"
                                      << "a part of the path is not a folder";
    }

    void openRefusesWhatIsNotARegularReadableFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString path = m_folder.filePath(name);
        // The pipe is made for its own row only, and one that already exists will do. Opening a
        // FIFO for reading normally blocks until a writer comes, and none does here, so the
        // refusal has to come without such an open.
        if (name == "pipe")
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 || QFileInfo::exists(path));
        // Needed by the "under a file" row, where notes.txt must be a regular file for the path
        // below it to fail for the stated reason.
        WriteFile("notes.txt", "not a folder\n");
        // On the command line: the program does not start, and says why.
        QVERIFY(!TryStart({"vorlamp", path}));
        // At startup the text is a whole sentence with the path in it; OpenFailure(), checked at
        // the end, holds the reason alone, such as "no such file".
        QCOMPARE(m_app->StartupFailure(), QString("cannot open %1: %2").arg(path, reason));
        Stop();
        // From a running program: nothing changes.
        Start();
        QVERIFY(!m_app->OpenDocumentFile(path));
        QCOMPARE(Frame()->windowTitle(), QString("Untitled - Vorlamp"));
        QCOMPARE(QString::fromStdString(m_app->OpenFailure().Text()), reason);
    }

    void editAndPaneKeysDoNothing()
    {
        Start();
        for (int id : {CommandIds::EditUndo, CommandIds::EditCopy, CommandIds::EditCut, CommandIds::EditPaste,
                       CommandIds::NextPane, CommandIds::PrevPane}) {
            // The commands are disabled, yet their actions exist and keep their shortcuts. The id
            // is printed because a failure in the loop would not otherwise tell which command it
            // was.
            QVERIFY2(!Enabled(id), qPrintable(QString::number(id)));
            QVERIFY(!Frame()->ActionFor(id)->shortcuts().isEmpty());
        }
        QVERIFY(Enabled(CommandIds::FileSave));
        QVERIFY(Enabled(CommandIds::FileSaveAs));
        QVERIFY(Enabled(CommandIds::FilePrint));
    }

    void saveWritesThePictureOfTheWindow()
    {
        Start();
        Route(Blue);
        const QString out = m_folder.filePath("blue.bmp");
        QVERIFY(View()->SavePicture(out));
        DibImage written, expected;
        QVERIFY(LoadImageFile(QFile::encodeName(out).constData(), written));
        const QSize client = View()->viewport()->size();
        QVERIFY(MakeWaveformPicture(client.width(), client.height(), Doc()->Settings(), expected));
        // Depth and size are checked before the rows, since the loop below reads 3 * width bytes
        // from each row of both images.
        QCOMPARE(written.BytesPerPixel(), 3);
        QCOMPARE(QSize(written.Width(), written.Height()), client);
        for (int y = 0; y < client.height(); ++y)
            QCOMPARE(QByteArray(reinterpret_cast<const char*>(written.Row(y)), 3 * client.width()),
                     QByteArray(reinterpret_cast<const char*>(expected.Row(y)), 3 * client.width()));
        QVERIFY(m_reports.Texts().isEmpty());
    }

    void saveNeverWritesTheOpenedFile_data()
    {
        QTest::addColumn<QString>("name");
        // Vorlamp opens any file: the refusal calls it the file that is open, picture or not.
        QTest::newRow("text") << "notes.txt";
        QTest::newRow("picture") << "kept.bmp";
    }

    // Three attempts are made on the opened file: by its own path, through a symbolic link, and
    // through the Save As dialog. Each must be refused with exactly one message, and the contents
    // are compared at the end.
    void saveNeverWritesTheOpenedFile()
    {
        QFETCH(QString, name);
        const QString opened = WriteFile(name, "the opened file\n");
        // The link reaches the same file under a different path, so comparing path strings would
        // not be enough to refuse it.
        const QString link = m_folder.filePath("link to " + name);
        QVERIFY(QFile::link(opened, link));
        Start({"vorlamp", opened});
        // The message names the path that was chosen, not the one that was opened: for the link it
        // begins "link to notes.txt is the file that is open."
        const auto refusal = [](const QString& shown) {
            return QStringList{QString("%1 is the file that is open.\nChoose another name to save the picture as "
                                       "this window shows it.")
                                   .arg(QFileInfo(shown).fileName())};
        };
        for (const QString& path : {opened, link}) {
            m_reports.Clear();
            QVERIFY(!View()->SavePicture(path));
            QCOMPARE(m_reports.Texts(), refusal(path));
        }
        // The dialog refuses it in the same words and stays open.
        m_reports.Clear();
        bool stayedOpen = false;
        // Route(FileSaveAs) does not return while the modal dialog is open, so the steps are
        // queued beforehand and run from the dialog's own event loop. A QVERIFY that fails in here
        // leaves only the lambda; stayedOpen then stays false and the check after Route fails.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->selectFile(opened);
            // accept is a protected slot of QFileDialog, hence the call by name. The direct
            // connection finishes it before isVisible() is read.
            QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
            stayedOpen = dialog->isVisible();
            // Ends the dialog's loop; without it Route below would never return.
            dialog->reject();
        });
        Route(CommandIds::FileSaveAs);
        QVERIFY(stayedOpen);
        QCOMPARE(m_reports.Texts(), refusal(opened));
        QCOMPARE(FileContents(opened), QByteArray("the opened file\n"));
    }

    void saveSaysWhyItCannotWrite()
    {
        Start();
        QVERIFY(!View()->SavePicture(m_folder.filePath("no/such/folder/x.bmp")));
        // The count comes first, because front() may not be called on an empty list.
        QCOMPARE(m_reports.Texts().size(), 1);
        QVERIFY(m_reports.Texts().front().startsWith("Could not write"));
    }

    void printsThePictureOfTheWindow()
    {
        Start();
        const QString pdf = m_folder.filePath("print.pdf");
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        CPrintInfo info;
        View()->PrintTo(printer, info);
        QCOMPARE(info.m_rectDraw.size(), View()->viewport()->size());
        // The size shows only that a document of some substance was written; what is on the page
        // is not compared.
        QVERIFY(QFileInfo(pdf).size() > 1000);
    }

    void tinyAndEmptyWindowsPaint()
    {
        Start();
        // A second view on the same document, apart from the frame's own. As a local it is
        // destroyed before cleanup() calls Stop().
        CVorlampView view(Doc());
        view.show();
        for (const QSize& size : {QSize(3, 2), QSize(1, 1), QSize(0, 0)}) {
            view.setFixedSize(size);
            view.viewport()->repaint();
            CCmdUI save(CommandIds::FileSave);
            // The update request goes straight to this view, as Route and Enabled are not tied to
            // it. Save must be enabled at 1 x 1 and disabled at 0 x 0, where there is no picture
            // to write.
            view.OnCmdMsg(CommandIds::FileSave, CmdRequest::Update, &save);
            QCOMPARE(save.m_bEnabled, !size.isEmpty());
        }
    }

    void aboutBoxShowsTheVersionAndClosesWithEscape()
    {
        Start();
        VerifyAboutBox("About Vorlamp", "Vorlamp Version 1.0");
    }

    void setColoursOpensTheDialogOnTheColour()
    {
        Start();
        Route(Red);
        // Queued before the command for the same reason as in the Save As test: the dialog is
        // modal, and the Escape sent here is what lets Route return.
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Set Colour"));
            QStringList numbers;
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
                numbers << edit->text();
            // For red, 0.299 * 1 + 0.587 * 0 + 0.114 * 0 = 0.299. Finding it among the edits shows
            // that the dialog opened on the document's colour, not on the yellow of the start.
            QVERIFY(numbers.contains("0.299")); // red's Y
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        Route(SetColours);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Doc()->m_colour, ColourTriple(1, 0, 0));
    }
};

// Runs the private slots as tests in the order they are declared. As the Q_OBJECT class is defined
// in a .cpp file, the moc output has to be included after it, or its meta-object is missing at
// link time.
QTEST_MAIN(VorlampAppTest)
#include "VorlampAppTest.moc"
