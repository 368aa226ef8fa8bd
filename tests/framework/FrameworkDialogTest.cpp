// Dialogs built from templates, and the single-document template, on the offscreen platform.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "CommandIds.h"
#include "Dialog.h"
#include "FrameWnd.h"
#include "PatternPicture.h"
#include "SingleDocTemplate.h"
#include "SliderCtrl.h"
#include "TestApp.h"

using namespace TestIds;

namespace {

// The test dialog: its extra button and its slider say what reached them.
class CTestDialog : public CDialog {
public:
    CTestDialog() : CDialog(Dialog) {}

    // Ties m_slider to the template's slider item, so that the test can drive it through the
    // member.
    void DoDataExchange() override { DDX_Control(DialogSlider, m_slider); }
    // Logs the scroll code and then the position, so a page step that ends at 70 reads "scroll 3
    // 70".
    void OnHScroll(int code, int position, CSliderCtrl*) override
    {
        CommandLog() << QStringLiteral("scroll %1 %2").arg(code).arg(position);
    }

    CSliderCtrl m_slider;

protected:
    const MessageMap* GetMessageMap() const override
    {
        // Built once and handed out by address, so it must be static. It names the base class's
        // map as its parent, which keeps the base's own commands reachable beside the extra
        // button.
        static const MessageMap map{CDialog::GetMessageMap(), {OnCommand(DialogButton, &CTestDialog::OnButton)}};
        return &map;
    }

private:
    void OnButton() { CommandLog() << "button"; }
};

// One document in the main window, with a plain view.
class CTestSdiApp : public CWinApp {
public:
    CTestSdiApp() : CWinApp(TestResources()) {}
    bool InitInstance() override
    {
        // The document and frame factories pass ownership on in a unique_ptr; the view factory
        // returns a plain pointer to a view made for the given document.
        AddDocTemplate(std::make_unique<CSingleDocTemplate>(
            MainFrame, QStringLiteral("Testapp\n\n\n\n\nTestapp.Document\nTest Document"),
            [] { return std::make_unique<CTestDoc>(); }, [] { return std::make_unique<CFrameWnd>(); },
            [](CDocument* document) { return new CTestView(document); }));
        CCommandLineInfo commandLine;
        // The parsed command line decides what the program starts with; given just the program's
        // name, it starts with an untitled document.
        ParseCommandLine(commandLine);
        return ProcessShellCommand(commandLine);
    }
};

} // namespace

class FrameworkDialogTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

private slots:
    void initTestCase()
    {
        // Sends the standard locations to test folders, so a run leaves the user's own files
        // alone.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_folder.isValid());
    }

    // The log is shared by the dialogs and outlives them; it is emptied before each test function
    // and each data row.
    void init() { CommandLog().clear(); }

    void templateItems_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("type");
        // Positions are in dialog units and turned into pixels by the dialog itself, so the rows
        // hold whatever font is in use.
        QTest::addColumn<QRect>("units");
        QTest::newRow("default button") << int(CDialog::IDOK) << "QPushButton" << QRect(143, 7, 50, 14);
        QTest::newRow("button") << DialogButton << "QPushButton" << QRect(143, 41, 50, 14);
        QTest::newRow("slider") << DialogSlider << "QSlider" << QRect(7, 20, 100, 15);
        QTest::newRow("read-only edit") << DialogEdit << "QLineEdit" << QRect(7, 40, 10, 14);
    }

    void templateItems()
    {
        QFETCH(int, id);
        QFETCH(QString, type);
        QFETCH(QRect, units);
        CTestApp app;
        CTestDialog dialog;
        QCOMPARE(dialog.windowTitle(), QString("Test Dialog"));
        const QPoint size = dialog.MapDialogUnits(200, 100);
        QCOMPARE(dialog.size(), QSize(size.x(), size.y()));
        QWidget* item = dialog.GetDlgItem(id);
        QVERIFY(item);
        QCOMPARE(QString(item->metaObject()->className()), type);
        const QPoint topLeft = dialog.MapDialogUnits(units.x(), units.y());
        // The size is mapped by itself, not as the difference of two mapped corners, which could
        // round differently.
        const QPoint extent = dialog.MapDialogUnits(units.width(), units.height());
        QCOMPARE(item->geometry(), QRect(topLeft.x(), topLeft.y(), extent.x(), extent.y()));
        if (auto* edit = qobject_cast<QLineEdit*>(item))
            QVERIFY(edit->isReadOnly());
    }

    void buttons_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("ran");
        QTest::newRow("OK accepts") << int(CDialog::IDOK) << int(QDialog::Accepted) << QStringList{};
        QTest::newRow("Cancel rejects") << int(CDialog::IDCANCEL) << int(QDialog::Rejected) << QStringList{};
        QTest::newRow("another runs its command") << DialogButton << -1 << QStringList{"button"};
    }

    void buttons()
    {
        QFETCH(int, id);
        QFETCH(int, result);
        QFETCH(QStringList, ran);
        CTestApp app;
        CTestDialog dialog;
        // Neither Accepted (1) nor Rejected (0), so a button that leaves the dialog open is seen
        // by the -1 still standing.
        dialog.setResult(-1);
        static_cast<QPushButton*>(dialog.GetDlgItem(id))->click();
        QCOMPARE(dialog.result(), result);
        QCOMPARE(CommandLog(), ran);
    }

    // A number wider than its box is shown whole, in a smaller font, from its first character.
    void valueBoxKeepsItsNumberWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("fits") << "0.5";
        QTest::newRow("wider than the box") << "-300.000";
    }

    void valueBoxKeepsItsNumberWhole()
    {
        QFETCH(QString, text);
        CTestApp app;
        CTestDialog dialog;
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(DialogEdit));
        QVERIFY(edit);
        // Taken before the text is set, to tell afterwards whether the box changed its font.
        const QFont original = edit->font();
        edit->setText(text);
        QVERIFY(QFontMetrics(edit->font()).horizontalAdvance(text) <= edit->width() - 8);
        QCOMPARE(edit->cursorPosition(), 0);
        // A text that fitted in the original font must not have been made smaller; the limit is
        // the same width less 8 pixels as above.
        if (QFontMetrics(original).horizontalAdvance(text) <= edit->width() - 8)
            QCOMPARE(edit->font(), original);
    }

    // A box of the template too narrow for its widest value in the dialog's font: the dialog is
    // laid out wider, so that the value fits whole in the dialog's own font, whatever its figures.
    void valueBoxesHoldTheWidestValueInTheDialogsFont()
    {
        CTestApp app;
        CTestDialog dialog;
        auto* edit = qobject_cast<QLineEdit*>(dialog.GetDlgItem(DialogEdit));
        QVERIFY(edit);
        const QFontMetrics metrics(dialog.font());
        for (char figure = '0'; figure <= '9'; ++figure) {
            // Each %1 is replaced by the same figure, so '7' gives "-7.777". Figures may differ in
            // width, which is why all ten are tried.
            const QString value = QString("-%1.%1%1%1").arg(figure);
            edit->setText(value);
            QVERIFY2(metrics.horizontalAdvance(value) <= edit->width() - 8, qPrintable(value));
            QCOMPARE(edit->font(), dialog.font());
        }
        // The extra width comes from larger dialog units: the dialog is still 200 units wide in
        // its own measure.
        QCOMPARE(dialog.width(), dialog.MapDialogUnits(200, 100).x());
    }

    void boundSliderReportsItsMoves()
    {
        CTestApp app;
        CTestDialog dialog;
        // The dialog is never run here, so the test initialises it itself before it uses the bound
        // slider.
        dialog.OnInitDialog();
        dialog.m_slider.SetRange(0, 100);
        dialog.m_slider.SetPos(50);
        // A page step of 20, a fifth of the range, moves 50 to 70. The log must hold that one
        // entry, so SetRange and SetPos must not report anything.
        dialog.m_slider.Slider()->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(CommandLog(), QStringList({"scroll 3 70"}));
        QCOMPARE(dialog.m_slider.GetPos(), 70);
        dialog.SetDlgItemText(DialogEdit, "12");
        QCOMPARE(static_cast<QLineEdit*>(dialog.GetDlgItem(DialogEdit))->text(), QString("12"));
    }

    void singleDocumentKeepsItsOneDocument()
    {
        // Settings kept from an earlier run could change how the program starts, so they are
        // cleared first.
        QSettings("Local AppWizard-Generated Applications", "Testapp").clear();
        const QString path = m_folder.filePath("one.bmp");
        QVERIFY(WritePatternPicture(path, 20, 10));

        CTestSdiApp app;
        app.SetCommandLine({"testapp"});
        QVERIFY(app.InitInstance());
        CFrameWnd* frame = app.m_pMainWnd;
        QVERIFY(frame);
        CDocument* document = frame->GetActiveDocument();
        QCOMPARE(frame->windowTitle(), QString("Untitled - Testapp"));

        // The same pointer comes back: the file is read into the existing document, and no second
        // one is made.
        QCOMPARE(app.OpenDocumentFile(path), document);
        QCOMPARE(frame->windowTitle(), QString("one.bmp - Testapp"));
        QCOMPARE(static_cast<CTestDoc*>(document)->Picture().Width(), 20);
        QCOMPARE(static_cast<CScrollView*>(frame->GetActiveView())->GetTotalSize(), QSize(20, 10));

        // A failed open returns null and must leave the title and the document's identity as they
        // were.
        QVERIFY(!app.OpenDocumentFile(m_folder.filePath("missing.bmp")));
        QCOMPARE(frame->windowTitle(), QString("one.bmp - Testapp"));
        QCOMPARE(frame->GetActiveDocument(), document);

        // New empties the same document object; its path goes too, so it counts as untitled again.
        frame->RouteCommand(CommandIds::FileNew);
        QCOMPARE(frame->GetActiveDocument(), document);
        QCOMPARE(frame->windowTitle(), QString("Untitled - Testapp"));
        QVERIFY(document->GetPathName().isEmpty());
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated moc code has to be included
// after it.
QTEST_MAIN(FrameworkDialogTest)
#include "FrameworkDialogTest.moc"
