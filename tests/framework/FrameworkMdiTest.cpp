// The framework as the multiple-document programs use it, on the offscreen platform: command
// routing and update handlers, accelerators, menus and the window list, recent files, status
// texts, the title, and where new and cascaded windows go.
#include <tuple>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QListWidget>
#include <QLocale>
#include <QScreen>
#include <QTreeView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QScrollBar>
#include <QSet>
#include <QSettings>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include "AppTestFixture.h"
#include "CommandIds.h"
#include "files/FileStatus.h"
#include "MessageBox.h"
#include "RecentFileList.h"
#include "TestApp.h"

using namespace TestIds;

using Sizes = QList<QSize>;

// The fixture supplies the program, its main frame and a temporary folder. A test calls Start,
// sends commands with Route and calls Settle before it checks what follows from them; what the
// handlers did is read from the shared CommandLog.
class FrameworkMdiTest : public QObject, public AppTestFixture<CTestApp, CTestMainFrame> {
    Q_OBJECT

public:
    FrameworkMdiTest() : AppTestFixture("testapp", "Testapp") {}

private:
    QMdiArea* Area() const { return Frame()->MdiArea(); }

    QString Picture(QSize size)
    {
        // The size is part of the name, so each size has its own file and the title can be
        // foretold: 100 by 50 gives c100x50.bmp. Asking twice for one size names the same file.
        return PatternFile(QStringLiteral("c%1x%2.bmp").arg(size.width()).arg(size.height()), size);
    }

    // The folder File, Open's dialog shows, read while the dialog runs; then it is cancelled.
    QString OpenDialogFolder()
    {
        // Returned unchanged if no file dialog is up when the timer fires, so a caller can tell
        // that from a real folder.
        QString folder = QStringLiteral("(no dialog)");
        // The timer has to be set before the command, because the command does not return while
        // the dialog runs; the dialog's own event loop then fires it. Capturing folder by
        // reference holds for the same reason.
        QTimer::singleShot(0, [&folder] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                folder = dialog->directory().absolutePath();
                dialog->reject();
            }
        });
        Route(CommandIds::FileOpen);
        return folder;
    }

    QMenu* MenuNamed(const QString& text) const
    {
        // Searched afresh on each call, since the menu bar changes with the active window. The
        // text must match in full, ampersand included.
        for (QAction* action : Frame()->menuBar()->actions())
            if (action->text() == text)
                return action->menu();
        return nullptr;
    }

    QStringList MenuTitles() const
    {
        QStringList titles;
        for (QAction* action : Frame()->menuBar()->actions())
            titles << action->text();
        return titles;
    }

    // The text of the frame's own message pane, which is not what QStatusBar::currentMessage
    // gives.
    QString PaneText() const { return Frame()->StatusBar().MessageText(); }

    // Every window lies inside the area's visible part.
    void VerifyInsideArea()
    {
        // Window positions are relative to the viewport, so the visible part always starts at (0,
        // 0), even when the area is scrolled.
        const QRect area(QPoint(0, 0), Area()->viewport()->size());
        // A failing QVERIFY2 returns from this helper only; the test is marked as failed but its
        // remaining lines still run.
        for (QMdiSubWindow* window : Area()->subWindowList())
            QVERIFY2(area.contains(window->geometry()), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 is outside %6x%7")
                                                                       .arg(window->windowTitle())
                                                                       .arg(window->x())
                                                                       .arg(window->y())
                                                                       .arg(window->width())
                                                                       .arg(window->height())
                                                                       .arg(area.width())
                                                                       .arg(area.height())));
    }

private slots:
    void init()
    {
        BeginTest();
        // The log is shared by the tests, and they compare it as a whole, so entries of an earlier
        // test must not remain.
        CommandLog().clear();
    }

    // Runs after a failed test as well, so the next one does not start beside a program still
    // running.
    void cleanup() { Stop(); }

    // A file that is open already, by its own name or through a link, is not opened again: its
    // window comes forward.
    void anOpenFileComesForwardThroughItsLinks_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the same name") << "name";
        QTest::newRow("a symbolic link") << "symbolic";
        QTest::newRow("a hard link") << "hard";
    }

    void anOpenFileComesForwardThroughItsLinks()
    {
        QFETCH(QString, how);
        Start();
        // The row's name is part of each file name because the rows share one folder, and a link
        // cannot be made where a file already stands.
        const QString first = PatternFile("first-" + how + ".bmp", QSize(20, 10));
        CDocument* opened = m_app->OpenDocumentFile(first);
        QVERIFY(opened);
        // A second file takes the active place; without it the last check would pass even if the
        // first window never came forward.
        QVERIFY(m_app->OpenDocumentFile(PatternFile("second-" + how + ".bmp", QSize(30, 10))));
        const auto windows = Area()->subWindowList().size();
        QString again = first;
        if (how == "symbolic") {
            again = m_folder.filePath("soft-" + how + ".bmp");
            // The first argument is the existing file and the second the link to be made.
            QVERIFY(QFile::link(first, again));
        } else if (how == "hard") {
            again = m_folder.filePath("hard-" + how + ".bmp");
            // QFile::link makes symbolic links, so the hard link needs the system call, which
            // takes encoded byte names and returns 0 on success.
            QCOMPARE(::link(QFile::encodeName(first).constData(), QFile::encodeName(again).constData()), 0);
        }
        // The same document pointer and an unchanged number of windows together show that nothing
        // was opened twice.
        QCOMPARE(m_app->OpenDocumentFile(again), opened);
        QCOMPARE(Area()->subWindowList().size(), windows);
        QCOMPARE(Frame()->GetActiveView()->GetDocument(), opened);
    }

    void routing_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("ran");
        // Each handler logs who it is and the id it was given, so a row states both where the
        // command ended and what arrived there.
        QTest::newRow("view") << ViewCommand << QStringList{"view 32771"};
        QTest::newRow("document") << DocumentCommand << QStringList{"document 32772"};
        QTest::newRow("child frame") << ChildCommand << QStringList{"child 32773"};
        QTest::newRow("main frame") << FrameCommand << QStringList{"frame 32774"};
        QTest::newRow("application") << AppCommand << QStringList{"app 32775"};
        // Both the view and the document have a handler for this id; the single entry shows that
        // routing stops at the first taker.
        QTest::newRow("view before document") << ViewAndDocument << QStringList{"view 32776"};
        // A range has one handler for several ids and must pass on the actual one: RangeFirst + 1
        // arrives as 32781, not as the start of the range.
        QTest::newRow("range gets its id") << RangeFirst + 1 << QStringList{"view 32781"};
        QTest::newRow("range's last id") << RangeLast << QStringList{"view 32782"};
        QTest::newRow("greyed by its update handler") << DisabledCommand << QStringList{};
        QTest::newRow("nobody's") << Unhandled << QStringList{};
    }

    void routing()
    {
        QFETCH(int, id);
        QFETCH(QStringList, ran);
        Start();
        Route(id);
        // The whole log is compared, so a command handled twice fails as surely as one not
        // handled.
        QCOMPARE(CommandLog(), ran);
    }

    void commandStates_data()
    {
        QTest::addColumn<bool>("withWindow");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        QTest::newRow("handled") << true << ViewCommand << true << false;
        // An update handler may check an item that has no command handler; the check shows, yet
        // the item stays greyed because nothing would run.
        QTest::newRow("checked, no command handler") << true << CheckedCommand << false << true;
        QTest::newRow("disabled by its update handler") << true << DisabledCommand << false << false;
        QTest::newRow("no handler") << true << Unhandled << false << false;
        QTest::newRow("edit item") << true << int(CommandIds::EditUndo) << false << false;
        // Only a view that writes what it shows saves: a document has no Save of its own, and
        // Ctrl+S in a program whose view does not save is greyed.
        QTest::newRow("Save, the view not saving") << true << int(CommandIds::FileSave) << false << false;
        // With no document window there is no view to ask, so its command is greyed, while the
        // application's in the next row stays enabled.
        QTest::newRow("the view's, no window") << false << ViewCommand << false << false;
        QTest::newRow("the application's, no window") << false << AppCommand << true << false;
        QTest::newRow("toolbar shown") << false << int(CommandIds::ViewToolbar) << true << true;
    }

    void commandStates()
    {
        QFETCH(bool, withWindow);
        QFETCH(int, id);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        Start();
        // Start opens a document window, so the rows about an empty area close it first.
        if (!withWindow) {
            Area()->closeAllSubWindows();
            Settle();
        }
        // Refreshes the actions at once, so the checks below read their present state.
        Frame()->UpdateCommandUI();
        QCOMPARE(Frame()->ActionFor(id)->isEnabled(), enabled);
        QCOMPARE(Frame()->ActionFor(id)->isChecked(), checked);
    }

    // Why a file was refused is what the document that tried found, kept after the document
    // is gone; a file taken afterwards leaves no reason behind.
    void openFailureIsTheRefusingDocumentsReason()
    {
        Start();
        QFile text(m_folder.filePath("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        // Closed before it is opened as a document, so that the written bytes have left the
        // buffer.
        text.close();
        QVERIFY(!m_app->OpenDocumentFile(text.fileName()));
        QCOMPARE(m_app->OpenFailure().fault, FileFault::NotAPicture);
        // A different fault follows the first, which shows that each attempt replaces the reason.
        // The successful open at the end must clear it.
        QVERIFY(!m_app->OpenDocumentFile(m_folder.filePath("missing.bmp")));
        QCOMPARE(m_app->OpenFailure().fault, FileFault::NoSuchFile);
        QVERIFY(m_app->OpenDocumentFile(Picture(QSize(4, 3))));
        QVERIFY(m_app->OpenFailure().Ok());
    }

    void barCommandsToggleBarsAndChecks()
    {
        Start();
        // The command is sent twice: the first hides the bar and clears the check, the second must
        // bring back both.
        Route(CommandIds::ViewStatusBar);
        QVERIFY(!Frame()->StatusBar().isVisible());
        QVERIFY(!Frame()->ActionFor(CommandIds::ViewStatusBar)->isChecked());
        Route(CommandIds::ViewStatusBar);
        QVERIFY(Frame()->StatusBar().isVisible());
        QVERIFY(Frame()->ActionFor(CommandIds::ViewStatusBar)->isChecked());
    }

    void accelerators_data()
    {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<QStringList>("ran");
        // Ctrl+N writes nothing to the log, so the number of windows shows that it ran: one from
        // the start and one new.
        QTest::addColumn<int>("windows");
        QTest::newRow("F2, the view's") << QKeyCombination(Qt::Key_F2) << QStringList{"view 32771"} << 1;
        QTest::newRow("Ctrl+M, an item in a submenu") << (Qt::CTRL | Qt::Key_M) << QStringList{"view 32783"} << 1;
        QTest::newRow("F3, greyed") << QKeyCombination(Qt::Key_F3) << QStringList{} << 1;
        QTest::newRow("Ctrl+Z, nobody's") << (Qt::CTRL | Qt::Key_Z) << QStringList{} << 1;
        QTest::newRow("Ctrl+N, the application's") << (Qt::CTRL | Qt::Key_N) << QStringList{} << 2;
    }

    void accelerators()
    {
        QFETCH(QKeyCombination, key);
        QFETCH(QStringList, ran);
        QFETCH(int, windows);
        Start();
        Frame()->activateWindow();
        // Shortcuts work in the active window only, so the key must wait until the frame is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        Settle();
        // The key goes to the view, where a user's typing would arrive, and has to reach the
        // frame's accelerators from there.
        QTest::keyClick(Frame()->GetActiveView()->viewport(), key.key(), key.keyboardModifiers());
        Settle();
        QCOMPARE(CommandLog(), ran);
        QCOMPARE(Area()->subWindowList().size(), windows);
    }

    // Ctrl+F4 closes the active document window only; with none left the frame's own menu shows.
    void ctrlF4ClosesTheActiveWindow()
    {
        Start();
        // A second window on the same document, which becomes the active one and so is the one
        // that the first Ctrl+F4 closes.
        Route(CommandIds::WindowNew);
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        Settle();
        QCOMPARE(Area()->subWindowList().size(), 2);
        QMdiSubWindow* first = Area()->subWindowList(QMdiArea::CreationOrder).front();
        // A QPointer turns null when its window is deleted, so the check after the key press does
        // not touch a dead object.
        QPointer<QMdiSubWindow> second = Area()->subWindowList(QMdiArea::CreationOrder).back();
        QCOMPARE(Area()->activeSubWindow(), second.data());
        QTest::keyClick(Frame()->GetActiveView()->viewport(), Qt::Key_F4, Qt::ControlModifier);
        Settle();
        QVERIFY(!second);
        QCOMPARE(Area()->subWindowList(), QList<QMdiSubWindow*>{first});
        QCOMPARE(Area()->activeSubWindow(), first);
        // The same key closes the last window. After that the frame is back to its own menu and
        // Close is greyed, as there is nothing left to close.
        QTest::keyClick(Frame()->GetActiveView()->viewport(), Qt::Key_F4, Qt::ControlModifier);
        Settle();
        QVERIFY(Area()->subWindowList().isEmpty());
        QCOMPARE(Frame()->CurrentMenuId(), MainFrame);
        QVERIFY(!Frame()->ActionFor(CommandIds::ChildClose)->isEnabled());
    }

    void menusFollowTheActiveWindow()
    {
        Start();
        QCOMPARE(Frame()->CurrentMenuId(), DocumentType);
        QCOMPARE(MenuTitles(), QStringList({"&File", "&Test", "&Window"}));
        QCOMPARE(Frame()->windowTitle(), QString("Testapp - Test1"));
        // Closing the last window must change three things together: the menu id, the menu titles
        // and the name in the title bar.
        Area()->closeAllSubWindows();
        Settle();
        QCOMPARE(Frame()->CurrentMenuId(), MainFrame);
        QCOMPARE(MenuTitles(), QStringList({"&File", "&View"}));
        QCOMPARE(Frame()->windowTitle(), QString("Testapp"));
    }

    void windowListChecksTheActiveWindow()
    {
        Start();
        Route(CommandIds::FileNew);
        // Test2 now has two windows and so gets ":1" and ":2" in its titles, while Test1, with one
        // window, keeps its bare name.
        Route(CommandIds::WindowNew);
        QMenu* window = MenuNamed("&Window");
        QVERIFY(window);
        // The menu is never shown here, so the signal that brings its window list up to date is
        // sent by hand.
        emit window->aboutToShow();
        QStringList entries;
        // Being checkable tells the window entries from the menu's commands and separators.
        for (QAction* action : window->actions())
            if (action->isCheckable())
                entries << action->text() + (action->isChecked() ? " *" : "");
        QCOMPARE(entries, QStringList({"&1 Test1", "&2 Test2:1", "&3 Test2:2 *"}));
    }

    // The Window menu's entries of the windows, with " *" after the checked one, and its More
    // Windows item (null when there is none).
    QStringList WindowEntries(QAction** more = nullptr)
    {
        // Null when the frame shows its own menu, which has no Window entry; the result is then an
        // empty list.
        QMenu* window = MenuNamed("&Window");
        if (!window)
            return {};
        emit window->aboutToShow();
        QStringList entries;
        // Cleared before the search, so a pointer from an earlier call is not taken for a present
        // item. Callers that do not want the item pass null.
        if (more)
            *more = nullptr;
        for (QAction* action : window->actions()) {
            if (action->isCheckable())
                entries << action->text() + (action->isChecked() ? " *" : "");
            else if (action->text() == "&More Windows..." && more)
                *more = action;
        }
        return entries;
    }

    // Twelve windows: Test1:1 to Test1:12, the last one active.
    void OpenTwelveWindows()
    {
        Start();
        // Start has opened one window, so eleven more make twelve.
        for (int i = 0; i < 11; ++i)
            Route(CommandIds::WindowNew);
        QCOMPARE(Area()->subWindowList().size(), 12);
    }

    // Picks a row of the More Windows dialog once it runs, then OK (or Cancel).
    void ChooseInMoreWindows(QAction* more, int row, bool ok, QStringList* rows = nullptr)
    {
        // Stays false if no dialog with a list came up, which the check after the trigger turns
        // into a failure.
        bool seen = false;
        // Set before the trigger, which does not return until the dialog is closed. The captures
        // by reference stay valid for that time.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            auto* list = dialog ? dialog->findChild<QListWidget*>() : nullptr;
            if (!list)
                return;
            seen = true;
            if (rows) {
                // The rows are read before a new one is picked, so the " *" marks the row that the
                // dialog itself had made current.
                for (int i = 0; i < list->count(); ++i)
                    *rows << list->item(i)->text() + (i == list->currentRow() ? " *" : "");
            }
            list->setCurrentRow(row);
            ok ? dialog->accept() : dialog->reject();
        });
        more->trigger();
        QVERIFY(seen);
        Settle();
    }

    // The first nine windows are listed, numbered 1 to 9 (an ampersand in a title is shown as
    // it is), then More Windows.
    void windowListShowsNineThenMoreWindows()
    {
        OpenTwelveWindows();
        // A single ampersand in a menu text would mark a shortcut letter, so the menu has to
        // double it: "R&D" becomes "R&&D" and is shown as the title was.
        Area()->subWindowList().front()->setWindowTitle("R&D");
        // Index 2 is the third window, so the check is expected at "&3".
        Area()->setActiveSubWindow(Area()->subWindowList().at(2));
        QAction* more = nullptr;
        const QStringList entries = WindowEntries(&more);
        QCOMPARE(entries.size(), 9);
        QCOMPARE(entries[0], "&1 R&&D");
        QCOMPARE(entries[2], "&3 Test1:3 *");
        QCOMPARE(entries[8], "&9 Test1:9");
        QVERIFY(more);
        QCOMPARE(more->statusTip(), "List every window to activate one");
    }

    // An active window past the ninth takes the ninth place, so the check shows.
    void windowListKeepsTheActiveWindowPastTheNinth()
    {
        OpenTwelveWindows();
        // Window 12 is active and takes the place of Test1:9. The number 9 before it is its place
        // in the menu, not the number in its title.
        const QStringList entries = WindowEntries();
        QCOMPARE(entries.size(), 9);
        QCOMPARE(entries[7], "&8 Test1:8");
        QCOMPARE(entries[8], "&9 Test1:12 *");
    }

    // Nine windows need no More Windows.
    void nineWindowsHaveNoMoreWindows()
    {
        Start();
        // With the window from Start this makes nine, the largest number listed in full.
        for (int i = 0; i < 8; ++i)
            Route(CommandIds::WindowNew);
        QAction* more = nullptr;
        QCOMPARE(WindowEntries(&more).size(), 9);
        QVERIFY(!more);
    }

    // More Windows lists every window, the active one current; OK activates the one chosen,
    // Cancel leaves the active window as it was.
    void moreWindowsActivatesTheChosenWindow()
    {
        OpenTwelveWindows();
        QAction* more = nullptr;
        WindowEntries(&more);
        QVERIFY(more);
        QStringList rows;
        // Row 10 of the dialog counts from 0, so it is the eleventh window, the same as index 10
        // here.
        QMdiSubWindow* eleventh = Area()->subWindowList().at(10);
        ChooseInMoreWindows(more, 10, true, &rows);
        QCOMPARE(rows.size(), 12);
        QCOMPARE(rows[0], "Test1:1");
        QCOMPARE(rows[11], "Test1:12 *");
        QCOMPARE(Area()->activeSubWindow(), eleventh);
        QCOMPARE(Area()->activeSubWindow()->windowTitle(), QString("Test1:11"));

        // The Window menu is brought up to date again and the item fetched anew, so the pointer
        // from before the activation is not reused.
        WindowEntries(&more);
        QVERIFY(more);
        // A row other than the active window's is chosen and then cancelled; had Cancel been taken
        // for OK, the fourth window would be active.
        ChooseInMoreWindows(more, 3, false);
        QCOMPARE(Area()->activeSubWindow(), eleventh);
    }

    // The title names the active document whatever window has the focus, minimised too, and
    // a title that a view set stays until another document window becomes active.
    void titleAndMenuStayWhenTheFocusGoesElsewhere()
    {
        Start({"testapp", Picture(QSize(100, 50))});
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        QCOMPARE(Frame()->windowTitle(), QString("Testapp - c100x50.bmp"));
        // A second top-level window that takes the focus from the frame, so that no document
        // window has it.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        Settle();
        QCOMPARE(Frame()->windowTitle(), QString("Testapp - c100x50.bmp"));
        Frame()->showMinimized();
        // The window state may change only after some events, so it is awaited rather than checked
        // once.
        QTRY_VERIFY(Frame()->isMinimized());
        Settle();
        QCOMPARE(Frame()->windowTitle(), QString("Testapp - c100x50.bmp"));
        QCOMPARE(Frame()->CurrentMenuId(), DocumentType);
        QVERIFY(Frame()->GetActiveDocument());
        Frame()->showNormal();
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        // Stands for a title set by a view. Minimising and restoring deactivates and activates the
        // frame, but the active document window stays the same, so the frame must not write its
        // own title over it.
        Frame()->setWindowTitle("Set by the view");
        Frame()->showMinimized();
        QTRY_VERIFY(Frame()->isMinimized());
        Settle();
        Frame()->showNormal();
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
        Settle();
        QCOMPARE(Frame()->windowTitle(), QString("Set by the view"));
    }

    void recentFiles_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("newest first") << QStringList{"a", "b"} << QStringList{"b", "a"};
        // The fourth file pushes out the oldest: after a, b, c, d the list is d, c, b.
        QTest::newRow("at most three") << QStringList{"a", "b", "c", "d"} << QStringList{"d", "c", "b"};
        // A file already listed moves up instead of appearing twice, so the list keeps its three
        // entries and c falls to second place.
        QTest::newRow("again moves to the top") << QStringList{"a", "b", "c", "a"} << QStringList{"a", "c", "b"};
    }

    void recentFiles()
    {
        QFETCH(QStringList, opened);
        QFETCH(QStringList, listed);
        Start();
        for (const QString& name : opened)
            m_app->AddToRecentFileList(m_folder.filePath(name));
        QStringList expected;
        for (const QString& name : listed)
            expected << m_folder.filePath(name);
        QCOMPARE(m_app->RecentFiles()->Files(), expected);
        // Kept in the settings, and read back by the next run.
        Stop();
        Start();
        QCOMPARE(m_app->RecentFiles()->Files(), expected);
        // Entries are numbered from 1 in the settings, and File1 holds the newest.
        QCOMPARE(ProgramSettings()->value("Recent File List/File1").toString(), expected.front());
    }

    // With a picture in the list the dialog goes where it would anyway (its own last folder or
    // the working one); with the list empty, to the first folder.
    void openStartsInTheFirstFolderWhileNothingWasOpened()
    {
        // A folder apart from the fixture's own, so the two paths cannot be the same by chance.
        QTemporaryDir samples;
        Start();
        m_app->SetFirstOpenFolder(samples.path());
        m_app->AddToRecentFileList(Picture(QSize(10, 10)));
        const QString withRecent = OpenDialogFolder();
        QVERIFY(withRecent != samples.path());
        // The text for a missing dialog also differs from the samples folder, so it has to be
        // ruled out separately.
        QVERIFY(withRecent != "(no dialog)");
        // Takes out the one entry added above, which leaves the list empty.
        m_app->RecentFiles()->Remove(0);
        QCOMPARE(OpenDialogFolder(), samples.path());
    }

    // The Open dialog opens wide enough for the list's size, type and date columns (Qt's own
    // size cuts them), and at the size the user gave it last, kept for the next run; a size in
    // the settings larger than the screen is held to the screen.
    void openDialogOpensAtTheSizeLastGiven()
    {
        Start();
        // Opens the dialog once, notes its measures and cancels it. An invalid size, as QSize()
        // is, means leave the dialog's size alone.
        const auto openDialog = [this](QSize resizeTo) {
            // columns is not the size of anything: its width is that of all the columns together
            // and its height the space left over in the date column.
            QSize shown, columns, list;
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                // Read before the resize below, so this is the size the dialog opened with.
                shown = dialog->size();
                if (auto* view = dialog->findChild<QTreeView*>()) {
                    int width = 0;
                    for (int column = 0; column < view->header()->count(); ++column)
                        width += view->header()->sectionSize(column);
                    // The width of the columns, and how much wider the date column is than a date.
                    const QString date =
                        QLocale().toString(QDateTime(QDate(2026, 12, 22), QTime(22, 22, 22)), QLocale::ShortFormat);
                    // Section 3 is the date column of Qt's file list, after name, size and type. A
                    // result above 0 means that a date with two figures in each of day, month,
                    // hour and minute still fits.
                    columns =
                        QSize(width, view->header()->sectionSize(3) - view->fontMetrics().horizontalAdvance(date));
                    list = view->viewport()->size();
                }
                if (resizeTo.isValid())
                    dialog->resize(resizeTo);
                // The dialog is cancelled each time, yet the size given to it must be remembered:
                // the next call expects 700 by 450.
                dialog->reject();
            });
            Route(CommandIds::FileOpen);
            return std::tuple{shown, columns, list};
        };
        const auto [first, columns, list] = openDialog(QSize(700, 450));
        QVERIFY(first.width() > 624);
        QVERIFY2(columns.height() > 0, "the dates are cut short");
        QVERIFY2(columns.width() <= list.width(),
                 qPrintable(QString("columns %1 wide in a list %2 wide").arg(columns.width()).arg(list.width())));
        QCOMPARE(std::get<0>(openDialog(QSize())), QSize(700, 450));
        // Stopping and starting again makes a new run, which can know the size only from what was
        // saved.
        Stop();
        Start();
        QCOMPARE(std::get<0>(openDialog(QSize())), QSize(700, 450));

        // Far larger than the screen, so a dialog that took the stored size as it is would fail
        // both comparisons below.
        ProgramSettings()->setValue("File Dialog/Size", QSize(100000, 100000));
        const QSize screen = Frame()->screen()->availableGeometry().size();
        const QSize held = std::get<0>(openDialog(QSize()));
        QVERIFY(held.width() <= screen.width() && held.height() <= screen.height());
    }

    void recentFileThatFailsLeavesTheList()
    {
        Start();
        const QString good = Picture(QSize(10, 10));
        m_app->AddToRecentFileList(good);
        // Added last, so the missing file is first in the list and the good one second.
        m_app->AddToRecentFileList(m_folder.filePath("gone.bmp"));
        QMenu* file = MenuNamed("&File");
        // The entries' texts are brought up to date when the menu is about to show, so the signal
        // comes before the texts are read.
        emit file->aboutToShow();
        QCOMPARE(Frame()->ActionFor(CommandIds::FileMru1)->text(), "&1 " + m_folder.filePath("gone.bmp"));
        QVERIFY(Frame()->ActionFor(CommandIds::FileMru1 + 1)->isEnabled());
        // Opening the missing file fails and drops it, so the good file moves up to first place.
        // That is why the same command id, sent once more, opens the good one.
        Route(CommandIds::FileMru1);
        QCOMPARE(m_app->RecentFiles()->Files(), QStringList({good}));
        Route(CommandIds::FileMru1);
        QCOMPARE(Frame()->GetActiveDocument()->GetPathName(), good);
    }

    void messageBoxesCarryTheProgramsName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << "Something to say.";
        QTest::newRow("two lines") << "First.\nSecond.";
    }

    void messageBoxesCarryTheProgramsName()
    {
        QFETCH(QString, text);
        Start();
        // The message is caught by the fixture's reports, so the call comes back without anyone
        // pressing a button.
        AfxMessageBox(text);
        QCOMPARE(m_reports.Reports().size(), 1u);
        QCOMPARE(m_reports.Reports().front().caption, std::string("Testapp"));
        // The text has to arrive whole, with its line break, and as a single message.
        QCOMPARE(m_reports.Texts(), QStringList({text}));
    }

    void statusTexts_data()
    {
        QTest::addColumn<QString>("menu");
        // The items to step through from the opened menu; an item with a submenu is followed by
        // one inside it.
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("text");
        QTest::newRow("a prompt") << "&Test" << QStringList{"&Prompted"} << "Run the prompted command";
        QTest::newRow("a standard prompt") << "&File" << QStringList{"&New\tCtrl+N"} << "Create a new document";
        // A command without a prompt leaves the pane empty while it is highlighted; "Ready" comes
        // back only after the menu closes.
        QTest::newRow("a command without prompt") << "&Test" << QStringList{"&View"} << "";
        QTest::newRow("a submenu") << "&Test" << QStringList{"&More"} << "";
        QTest::newRow("inside the submenu") << "&Test" << QStringList{"&More", "&Inside\tCtrl+M"} << "";
        QTest::newRow("a window of the list") << "&Window" << QStringList{"&1 Test1"} << "Activate this window";
    }

    // A document window's system menu says what each of its items does.
    void systemMenuPrompts_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("restore") << "&Restore"
                                 << "Restore the window to normal size";
        QTest::newRow("move") << "&Move"
                              << "Change the window position";
        QTest::newRow("size") << "&Size"
                              << "Change the window size";
        QTest::newRow("minimise") << "Mi&nimize"
                                  << "Reduce the window to an icon";
        QTest::newRow("maximise") << "Ma&ximize"
                                  << "Enlarge the window to full size";
        // The key is the frame's accelerator; the item still names it.
        QTest::newRow("close") << "&Close\tCtrl+F4"
                               << "Close the active window and prompts to save the documents";
    }

    void systemMenuPrompts()
    {
        QFETCH(QString, item);
        QFETCH(QString, text);
        Start();
        // The frame has not been activated here, and the current window does not depend on that as
        // the active one does.
        QMdiSubWindow* child = Area()->currentSubWindow();
        QVERIFY(child);
        QMenu* menu = child->systemMenu();
        QVERIFY(menu);
        // popup returns at once, unlike exec, so the test can go on while the menu is open.
        menu->popup(child->mapToGlobal(QPoint(0, 0)));
        QTRY_VERIFY(menu->isVisible());
        QAction* action = nullptr;
        for (QAction* candidate : menu->actions())
            if (candidate->text() == item)
                action = candidate;
        QVERIFY2(action, qPrintable(item));
        // Some items are greyed in a window of normal size, Restore among them; enabling the item
        // lets every row be highlighted in the same way.
        action->setEnabled(true);
        // Highlighting the item is what sends its status tip to the frame; the item is not
        // triggered.
        menu->setActiveAction(action);
        QCOMPARE(PaneText(), text);
        menu->close();
        QTRY_COMPARE(PaneText(), QString("Ready"));
    }

    // The standard prompts and indicator texts that no program's menu names.
    void standardStrings_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        // In the two-part texts the part before the line break is the status prompt and the part
        // after it the tooltip. The last row's halves are the ones that the print preview test
        // finds on its Close button.
        const std::pair<int, const char*> rows[] = {
            {57605, "Change the printing options\nPage Setup"},
            {57632, "Erase the selection\nErase"},
            {57633, "Erase everything\nErase All"},
            {57636, "Find the specified text\nFind"},
            {57640, "Repeat the last action\nRepeat"},
            {57641, "Replace specific text with different text\nReplace"},
            {57642, "Select the entire document\nSelect All"},
            {57644, "Redo the previously undone action\nRedo"},
            {57652, "Arrange windows as non-overlapping tiles\nTile Windows"},
            {57653, "Split the active window into panes\nSplit"},
            {57680, "Switch to the next window pane\nNext Pane"},
            {57681, "Switch back to the previous window pane\nPrevious Pane"},
            {59136, "EXT"},
            {59140, "OVR"},
            {59141, "REC"},
            {61184, "Change the window size"},
            {61185, "Change the window position"},
            {61186, "Reduce the window to an icon"},
            {61187, "Enlarge the window to full size"},
            {61188, "Switch to the next document window"},
            {61189, "Switch to the previous document window"},
            {61190, "Close the active window and prompts to save the documents"},
            {61202, "Restore the window to normal size"},
            {61203, "Activate Task List"},
            {61445, "Close print preview mode\nCancel Preview"},
        };
        for (const auto& [id, text] : rows)
            QTest::newRow(QByteArray::number(id).constData()) << id << QString(text);
    }

    void standardStrings()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        Start();
        QCOMPARE(m_app->Resources().String(id), text);
    }

    void statusTexts()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, path);
        QFETCH(QString, text);
        Start();
        // The resting text is checked first, so a later match cannot be something left in the pane
        // from the start.
        QCOMPARE(PaneText(), QString("Ready"));
        QMenu* popup = MenuNamed(menu);
        QVERIFY(popup);
        // Making the menu's title active opens the menu, as pressing it would.
        Frame()->menuBar()->setActiveAction(popup->menuAction());
        QTRY_VERIFY(popup->isVisible());
        for (const QString& step : path) {
            QAction* item = nullptr;
            for (QAction* action : popup->actions())
                if (action->text() == step)
                    item = action;
            QVERIFY2(item, qPrintable(step));
            popup->setActiveAction(item);
            // The search moves into the submenu once it is visible, so the next step is looked up
            // there: "&More" first, then "&Inside\tCtrl+M" among its items.
            if (item->menu()) {
                popup = item->menu();
                QTRY_VERIFY(popup->isVisible());
            }
        }
        QCOMPARE(PaneText(), text);
        // In the message pane itself, where "Ready" stands, not over it.
        QCOMPARE(Frame()->StatusBar().currentMessage(), QString());
        // The first Escape closes the open popup and the second leaves the menu bar; the pane must
        // then go back to "Ready".
        QTest::keyClick(popup, Qt::Key_Escape);
        QTest::keyClick(Frame()->menuBar(), Qt::Key_Escape);
        Frame()->menuBar()->setActiveAction(nullptr);
        QTRY_COMPARE(PaneText(), QString("Ready"));
    }

    void toolbarButtonShowsItsPromptThenReady()
    {
        Start();
        // The event that Qt sends when the pointer enters a button, made by hand so that no real
        // mouse is needed.
        QStatusTipEvent tip(Frame()->ActionFor(PromptedCommand)->statusTip());
        QCoreApplication::sendEvent(Frame(), &tip);
        QCOMPARE(PaneText(), QString("Run the prompted command"));
        // An empty tip is what Qt sends when the pointer leaves. The braces matter: with round
        // brackets this line would declare a function.
        QStatusTipEvent rest{QString()};
        QCoreApplication::sendEvent(Frame(), &rest);
        QCOMPARE(PaneText(), QString("Ready"));
    }

    // The preview's toolbar has Close, with its prompt, and Close leaves the preview.
    void printPreviewClosesFromItsToolbar()
    {
        Start({"testapp", Picture(QSize(40, 30))});
        // Filled in while the preview is open and compared after it has closed, when its toolbar
        // can no longer be asked.
        QString tooltip, prompt;
        bool found = false;
        QTimer::singleShot(0, this, [&] {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            QToolBar* toolBar = preview ? preview->findChild<QToolBar*>() : nullptr;
            // Without a preview or a toolbar the loop runs over an empty list, and found stays
            // false for the check below.
            for (QAction* action : toolBar ? toolBar->actions() : QList<QAction*>()) {
                if (action->text() != "&Close")
                    continue;
                found = true;
                tooltip = action->toolTip();
                QStatusTipEvent tip(action->statusTip());
                // Sent to the button inside the preview, so the tip has to find its way from there
                // to the main frame's pane.
                QCoreApplication::sendEvent(toolBar->widgetForAction(action), &tip);
                // The prompt has to be read before the trigger, which closes the preview.
                prompt = PaneText();
                action->trigger();
            }
            // If there was no Close item, the dialog is closed here; otherwise the command below
            // would never return and the test would hang instead of failing.
            if (QWidget* still = QApplication::activeModalWidget(); still && !found)
                still->close();
        });
        Route(CommandIds::FilePrintPreview);
        QVERIFY(found);
        QCOMPARE(tooltip, QString("Cancel Preview"));
        QCOMPARE(prompt, QString("Close print preview mode"));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void maximisedWindowsTitleInBrackets()
    {
        Start({"testapp", Picture(QSize(100, 50))});
        QCOMPARE(Frame()->windowTitle(), QString("Testapp - c100x50.bmp"));
        Area()->activeSubWindow()->showMaximized();
        // Only the document's part of the title gets brackets, and they go again when the window
        // returns to its normal size.
        QTRY_COMPARE(Frame()->windowTitle(), QString("Testapp - [c100x50.bmp]"));
        Area()->activeSubWindow()->showNormal();
        QTRY_COMPARE(Frame()->windowTitle(), QString("Testapp - c100x50.bmp"));
    }

    void newWindowsStayInsideTheArea_data()
    {
        QTest::addColumn<Sizes>("pictures");
        QTest::addColumn<int>("newWindows");
        QTest::newRow("a large picture after two") << Sizes{{640, 480}, {100, 50}, {1000, 700}} << 0;
        QTest::newRow("more than the cascade holds")
            << Sizes{{500, 400}, {500, 400}, {500, 400}, {500, 400}, {500, 400}, {500, 400}, {500, 400}} << 0;
        QTest::newRow("new windows on one picture") << Sizes{{600, 400}} << 6;
    }

    void newWindowsStayInsideTheArea()
    {
        QFETCH(Sizes, pictures);
        QFETCH(int, newWindows);
        Start();
        // Begins with an empty area, so that the first picture's window is the one expected at the
        // origin.
        Area()->closeAllSubWindows();
        Settle();
        // The files are named by index, not by size: several pictures of a row have the same size,
        // and a file already open would get no new window.
        for (int i = 0; i < pictures.size(); ++i)
            QVERIFY(m_app->OpenDocumentFile(PatternFile(QString("p%1.bmp").arg(i), pictures[i])));
        for (int i = 0; i < newWindows; ++i)
            Route(CommandIds::WindowNew);
        Settle();
        VerifyInsideArea();
        // Each window one step down and right of the one before, or back at the origin.
        const QList<QMdiSubWindow*> windows = Area()->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(windows.front()->pos(), QPoint(0, 0));
        for (int i = 1; i < windows.size(); ++i) {
            // Equal steps to the right and down make the cascade; a window that has gone back to
            // the origin is allowed at any point after the first.
            const QPoint step = windows[i]->pos() - windows[i - 1]->pos();
            QVERIFY2(windows[i]->pos() == QPoint(0, 0) || (step.x() > 0 && step.x() == step.y()),
                     qPrintable(QString("window %1 at %2,%3").arg(i).arg(windows[i]->x()).arg(windows[i]->y())));
        }
    }

    void newWindowShowsTheWholePictureWhenTheAreaAllows_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("client");
        QTest::newRow("fits") << QSize(640, 480) << QSize(640, 480);
        // A picture smaller than the least window still gets a client area of 320 by 240.
        QTest::newRow("small: the least window") << QSize(100, 50) << QSize(320, 240);
        // The empty size is a mark for "as large as the area", which is not known until the frame
        // is laid out.
        QTest::newRow("too large: the area") << QSize(3000, 2500) << QSize();
    }

    void newWindowShowsTheWholePictureWhenTheAreaAllows()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, client);
        Start({"testapp", Picture(picture)});
        Settle();
        QMdiSubWindow* window = Area()->activeSubWindow();
        if (client.isEmpty()) {
            // The area as the frame's layout gave it before the frame first showed.
            const QSize spare = Area()->viewport()->size() - window->size();
            // The window may fall short of the area by up to 2 pixels each way but must not exceed
            // it, so a negative difference fails.
            QVERIFY(spare.width() >= 0 && spare.width() <= 2 && spare.height() >= 0 && spare.height() <= 2);
        } else
            QCOMPARE(Frame()->GetActiveView()->viewport()->size(), client);
        VerifyInsideArea();
    }

    void cascadeKeepsSizesAndStartsAtTheVisibleOrigin()
    {
        Start();
        Area()->closeAllSubWindows();
        Settle();
        for (const QSize size : {QSize(300, 200), QSize(500, 300), QSize(200, 100)})
            QVERIFY(m_app->OpenDocumentFile(Picture(size)));
        Settle();
        // Noted before the cascade, to show afterwards that it moved the windows without resizing
        // them.
        QList<QSize> sizes;
        for (QMdiSubWindow* window : Area()->subWindowList(QMdiArea::CreationOrder))
            sizes << window->size();
        // One window dragged past the right edge: the area scrolls to it.
        QMdiSubWindow* far = Area()->subWindowList(QMdiArea::CreationOrder).at(1);
        // Leaves just 100 pixels of the window's left part inside the viewport, so the area needs
        // a horizontal scroll bar.
        far->move(Area()->viewport()->width() - 100, 40);
        Settle();
        QScrollBar* bar = Area()->horizontalScrollBar();
        // Makes sure that there is something to scroll; without it the check for 0 after the
        // cascade would prove nothing.
        QVERIFY(bar->maximum() > 0);
        // Scrolled to the far end, so the origin is out of sight when the cascade begins.
        bar->setValue(bar->maximum());
        Settle();

        Route(CommandIds::WindowCascade);
        Settle();
        QCOMPARE(bar->value(), 0);
        // Stacking order begins with the lowest window, so the one at the back gets the origin and
        // those above it follow.
        const QList<QMdiSubWindow*> windows = Area()->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(windows.front()->pos(), QPoint(0, 0));
        for (QMdiSubWindow* window : windows)
            QVERIFY(sizes.contains(window->size()));
        VerifyInsideArea();
    }

    // After Tile the windows are as tall as the area; Cascade still staggers their title bars.
    void cascadeAfterTileKeepsEveryTitleBarInSight()
    {
        Start();
        // Two windows are needed, since a single one could not show whether title bars are
        // staggered.
        Route(CommandIds::WindowNew);
        Settle();
        Route(CommandIds::WindowTileHorz);
        Settle();
        Route(CommandIds::WindowCascade);
        Settle();
        const QList<QMdiSubWindow*> windows = Area()->subWindowList(QMdiArea::StackingOrder);
        QCOMPARE(windows.size(), 2);
        // A set keeps equal positions once, so its size reaches 2 only if the two windows have
        // different tops.
        QSet<int> tops;
        for (QMdiSubWindow* window : windows)
            tops.insert(window->y());
        QCOMPARE(tops.size(), 2);
        VerifyInsideArea();
    }

    void cascadeHoldsTooLargeWindowsToTheArea()
    {
        Start();
        QMdiSubWindow* window = Area()->activeSubWindow();
        // Larger than the area both ways, so moving the window is not enough: to pass the check at
        // the end the cascade must also make it smaller.
        window->resize(Area()->viewport()->size() + QSize(300, 200));
        Route(CommandIds::WindowCascade);
        Settle();
        QCOMPARE(window->pos(), QPoint(0, 0));
        VerifyInsideArea();
    }
};

QTEST_MAIN(FrameworkMdiTest)
#include "FrameworkMdiTest.moc"
