// The Set Colour dialog on the offscreen platform, driven with keys and the mouse: its numbers,
// sliders and buttons, the backups that Undo goes back to, the trace lines, the live repaint.
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QtTest>

#include "AppTestFixture.h"
#include "CommaLocale.h"
#include "FrameWnd.h"
#include "picture/DibImage.h"
#include "SetColourDialog.h"
#include "Vectorscope.h"
#include "VorlampApp.h"
#include "VorlampDoc.h"
#include "VorlampIds.h"
#include "VorlampView.h"
#include "WaveformPicture.h"

using namespace VorlampIds;

// Runs the Set Colour dialog over a live document and view, and checks the document's colour, the
// dialog's boxes, sliders and traces, and the pixels of the view. The program starts once for all
// tests in initTestCase, so a flag that a test sets in the document stays set for the next one. A
// test calls Open, which puts a colour into the document, builds the dialog on a pointer to it and
// empties the trace list; cleanup drops the dialog afterwards. Trace lines reach that list through
// a message handler and a file-level pointer.
Q_DECLARE_METATYPE(ColourTriple)

namespace {

// A message handler is a plain function with no object to hand, so it finds the test's list
// through this pointer. Null before initTestCase and after cleanupTestCase.
QStringList* s_traces = nullptr;
QtMessageHandler s_previousHandler = nullptr;

void RecordTraces(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Trace lines are kept out of the test output; the rest goes on to the handler that was there
    // before. The category is a char pointer, wrapped in a QByteArray to compare text instead of
    // addresses; a null one becomes an empty array and does not match.
    if (s_traces && QByteArray(context.category) == "vorlamp.setcolour")
        s_traces->append(text);
    else if (s_previousHandler)
        s_previousHandler(type, context, text);
}

// Counts the view's paints.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 for a paint and 0 for any other event.
        paints += event->type() == QEvent::Paint;
        // False lets the event go on to the viewport; true would swallow the paint being counted.
        return false;
    }
};

} // namespace

// QObject has to stay the first base, since moc requires it there.
class SetColourDialogTest : public QObject, public AppTestFixture<CVorlampApp> {
    Q_OBJECT

public:
    SetColourDialogTest() : AppTestFixture("vorlamp", "Vorlamp") {}

private:
    // Built on pointers to the document's colour, the view and the frame, so it has to go before
    // Stop ends the program.
    std::unique_ptr<CSetColourDialog> m_dialog;
    QStringList m_traces;

    CVorlampView* View() const { return static_cast<CVorlampView*>(Frame()->GetActiveView()); }
    CVorlampDoc* Doc() const { return View()->GetDocument(); }

    // Opens the dialog on the colour as Set Colours does, without its modal loop.
    void Open(const ColourTriple& colour)
    {
        // The dialog works on the document's colour itself, not on a copy, so the colour is set
        // before the dialog is built and the tests read results back from Doc()->m_colour.
        Doc()->m_colour = colour;
        m_dialog = std::make_unique<CSetColourDialog>(&Doc()->m_colour, View(), Frame());
        // Called by hand, because the modal loop that would lead to it is not run here.
        m_dialog->OnInitDialog();
        m_dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
        // Lines traced while opening are dropped, so a test compares only what its own input
        // causes.
        m_traces.clear();
    }

    QString Text(int id) const { return static_cast<QLineEdit*>(m_dialog->GetDlgItem(id))->text(); }
    QStringList Texts(std::initializer_list<int> ids) const
    {
        QStringList texts;
        for (int id : ids)
            texts << Text(id);
        return texts;
    }
    QStringList RgbTexts() const { return Texts({EditRed, EditGreen, EditBlue}); }
    QStringList HsvTexts() const { return Texts({EditHue, EditSaturation, EditValue}); }
    QStringList YiqTexts() const { return Texts({EditY, EditI, EditQ}); }

    // Positions in the order red, green, blue, hue, saturation, value, so mid(0, 3) is RGB and
    // mid(3) is HSV. Hue is in degrees, the others in hundredths: yellow gives 100, 100, 0, 60,
    // 100, 100.
    QList<int> Sliders() const
    {
        QList<int> positions;
        for (const CSliderCtrl* slider :
             {&m_dialog->m_sliderRed, &m_dialog->m_sliderGreen, &m_dialog->m_sliderBlue, &m_dialog->m_sliderHue,
              &m_dialog->m_sliderSaturation, &m_dialog->m_sliderValue})
            positions << slider->Slider()->value();
        return positions;
    }

    QPushButton* Button(int id) const { return static_cast<QPushButton*>(m_dialog->GetDlgItem(id)); }
    // True only when both buttons are on. Its negation says no more than that one of them is off,
    // so tests that need both off ask each button.
    bool FixesEnabled() const
    {
        return Button(FixLuminanceButton)->isEnabled() && Button(FixSaturationButton)->isEnabled();
    }
    void Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }

    // Where on the slider its thumb stands for the value.
    static QPoint ThumbCentre(QSlider* slider, int value)
    {
        // The option is filled in by hand because QSlider's own initStyleOption is protected, and
        // because the thumb's place is wanted for values the slider does not have yet.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = value;
        option.sliderValue = value;
        return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
    }

    // A thumb drag by the mouse from the slider's value to another, through every step between.
    static void Drag(QSlider* slider, int to)
    {
        const int from = slider->value();
        // The press has to land on the thumb: elsewhere on the groove it would not start a drag.
        QTest::mousePress(slider, Qt::LeftButton, {}, ThumbCentre(slider, from));
        const int step = to < from ? -1 : 1;
        // Runs up to and including the target: from 100 to 50 it sends 99, 98 and so on down to
        // 50. With the target equal to the start it sends no move at all.
        for (int value = from + step; value != to + step; value += step) {
            // As in a real drag, no button causes the move, but the left one is held.
            QMouseEvent move(QEvent::MouseMove, ThumbCentre(slider, value),
                             slider->mapToGlobal(ThumbCentre(slider, value)), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(slider, &move);
        }
        QTest::mouseRelease(slider, Qt::LeftButton, {}, ThumbCentre(slider, to));
    }

private slots:
    void initTestCase()
    {
        s_traces = &m_traces;
        s_previousHandler = qInstallMessageHandler(RecordTraces);
        BeginTest();
        Start();
    }

    void cleanupTestCase()
    {
        // Dialog first, then the program it points into, then the handler, and the list's pointer
        // last, so the handler never loses its list while installed.
        m_dialog.reset();
        Stop();
        qInstallMessageHandler(s_previousHandler);
        s_traces = nullptr;
    }

    // QtTest runs this after a failed test too, so no dialog outlives its test.
    void cleanup() { m_dialog.reset(); }

    void opensOnYellowWithItsNumbersAndSliders()
    {
        Open({1, 1, 0});
        QCOMPARE(m_dialog->windowTitle(), QString("Set Colour"));
        QCOMPARE(Sliders(), QList<int>({100, 100, 0, 60, 100, 100}));
        QCOMPARE(RgbTexts(), QStringList({"1.000", "1.000", "0.000"}));
        QCOMPARE(HsvTexts(), QStringList({"60.000", "1.000", "1.000"}));
        QCOMPARE(YiqTexts(), QStringList({"0.886", "0.321", "-0.311"}));
        // Yellow's signal peaks at 1.33323, above the limit of 1.2, so both fixes have work to do.
        QVERIFY(FixesEnabled());
        QCOMPARE(m_dialog->Backup(), ColourTriple(1, 1, 0));
        QVERIFY(Button(CDialog::IDOK)->hasFocus());
        QVERIFY(static_cast<QLineEdit*>(m_dialog->GetDlgItem(EditY))->isReadOnly());
    }

    // The nine value boxes look alike whatever numbers they hold: one font for all, in which
    // every number is whole.
    void theNineValueBoxesLookAlike_data()
    {
        QTest::addColumn<ColourTriple>("colour");
        QTest::newRow("yellow, hue 60") << ColourTriple(1, 1, 0);
        QTest::newRow("blue, hue 240") << ColourTriple(0, 0, 1);
        QTest::newRow("grey, hue 180") << ColourTriple(0.5, 0.5, 0.5);
        QTest::newRow("red, hue 0") << ColourTriple(1, 0, 0);
    }

    void theNineValueBoxesLookAlike()
    {
        QFETCH(ColourTriple, colour);
        Open(colour);
        QSet<qreal> sizes;
        for (int id : {EditRed, EditGreen, EditBlue, EditHue, EditSaturation, EditValue, EditY, EditI, EditQ}) {
            auto* box = static_cast<QLineEdit*>(m_dialog->GetDlgItem(id));
            sizes << box->font().pointSizeF();
            // At least 8 pixels of the box's width must be left over, or the number might be cut
            // off.
            QVERIFY2(QFontMetrics(box->font()).horizontalAdvance(box->text()) <= box->width() - 8,
                     qPrintable(box->text()));
        }
        QCOMPARE(sizes.size(), 1);
    }

    // The dialog has no minimise box; a window manager that minimises it all the same (and the
    // main window with it) sees it come back.
    void aMinimisedDialogComesBack()
    {
        Open({1, 1, 0});
        m_dialog->showMinimized();
        // The window state changes through the event loop, so the check is repeated until it holds
        // or times out.
        QTRY_VERIFY(!m_dialog->isMinimized());
        QVERIFY(m_dialog->isVisible());
    }

    // The dialog's numbers and the view's details are written in the C locale, whatever the
    // user's: under German "0,886, 0,321263" could not be read.
    void numbersInTheCLocaleWhateverTheUsersIs()
    {
        QString why;
        if (!CommaLocale::Available(&why))
            QSKIP(qPrintable(why));
        QVERIFY(CommaLocale::Switch());
        Open({1, 1, 0});
        // Everything is read while the comma locale is in force and compared only after Restore: a
        // failing QCOMPARE returns at once and would leave that locale to the later tests.
        const QStringList rgb = RgbTexts(), hsv = HsvTexts(), yiq = YiqTexts();
        const std::string details = DetailText({1, 1, 0});
        CommaLocale::Restore();
        QCOMPARE(rgb, QStringList({"1.000", "1.000", "0.000"}));
        QCOMPARE(hsv, QStringList({"60.000", "1.000", "1.000"}));
        QCOMPARE(yiq, QStringList({"0.886", "0.321", "-0.311"}));
        QCOMPARE(QString::fromStdString(details),
                 QString("RGB: 1, 1, 0\nYIQ: 0.886, 0.321263, -0.311135\nComposite amplitude: 0.43877 to 1.33323\n"));
    }

    void fixesAreOffForColoursInsideTheLimits_data()
    {
        QTest::addColumn<ColourTriple>("colour");
        // Green and magenta come close to the limits of -0.2 and 1.2. Green swings 0.590 around
        // 0.587, up to 1.177; magenta swings as far around 0.413, down to -0.177.
        QTest::newRow("green") << ColourTriple(0, 1, 0);
        QTest::newRow("magenta") << ColourTriple(1, 0, 1);
        QTest::newRow("white") << ColourTriple(1, 1, 1);
        QTest::newRow("black") << ColourTriple(0, 0, 0);
    }

    void fixesAreOffForColoursInsideTheLimits()
    {
        QFETCH(ColourTriple, colour);
        Open(colour);
        QVERIFY(!Button(FixLuminanceButton)->isEnabled());
        QVERIFY(!Button(FixSaturationButton)->isEnabled());
    }

    void fixLuminanceThenUndoTwice()
    {
        Open({1, 1, 0});
        Click(FixLuminanceButton);
        // All three parts shrink by one factor: 0.899 times the peak of 1.33323 gives about 1.199,
        // just under 1.2.
        QCOMPARE(RgbTexts(), QStringList({"0.899", "0.899", "0.000"}));
        QCOMPARE(Sliders().mid(0, 3), QList<int>({90, 90, 0}));
        QVERIFY(!Button(FixLuminanceButton)->isEnabled());
        QVERIFY(!Button(FixSaturationButton)->isEnabled());
        // Kept as numbers, since the boxes round to three places and could not prove an exact
        // return.
        const ColourTriple fixed = Doc()->m_colour;
        Click(UndoButton);
        QCOMPARE(Doc()->m_colour, ColourTriple(1, 1, 0));
        QVERIFY(FixesEnabled());
        // Undo exchanges the colour and its backup, so a second click brings the fixed colour
        // back.
        Click(UndoButton);
        QCOMPARE(Doc()->m_colour, fixed);
    }

    void fixSaturationKeepsLuminanceAndTruncatesTheHue()
    {
        Open({1, 1, 0});
        Click(FixSaturationButton);
        // The colour moves towards the grey of its own Y, keeping about 0.7 of its distance: 0.886
        // + 0.7 * 0.114 is 0.966 and 0.886 - 0.7 * 0.886 is 0.266. The swing drops from 0.447 to
        // just under the 0.314 left below 1.2.
        QCOMPARE(RgbTexts(), QStringList({"0.966", "0.966", "0.266"}));
        QCOMPARE(YiqTexts().front(), QString("0.886"));
        QCOMPARE(HsvTexts().front(), QString("59.982"));
        // Hue 59.982 loses its fraction and shows 59, while the others go up here: 96.6 to 97,
        // 26.6 to 27, and the saturation's 72.5 to 73.
        QCOMPARE(Sliders(), QList<int>({97, 97, 27, 59, 73, 97}));
        QVERIFY(!FixesEnabled());
    }

    void aThumbDragIsOneUndoStep()
    {
        Open({1, 1, 0});
        QSlider* red = m_dialog->m_sliderRed.Slider();
        Drag(red, 50);
        QCOMPARE(red->value(), 50);
        QCOMPARE(Doc()->m_colour, ColourTriple(0.5, 1, 0));
        // Fifty moves and a release leave a single Backup, taken before the first change, so one
        // Undo returns to yellow and not to the step before.
        QCOMPARE(m_traces, QStringList({"Backup", "No backup", "No backup"}));
        // The HSV sliders follow.
        QCOMPARE(Sliders().mid(3), QList<int>({90, 100, 100}));
        Click(UndoButton);
        QCOMPARE(Doc()->m_colour, ColourTriple(1, 1, 0));
        QCOMPARE(red->value(), 100);
    }

    void anArrowKeyIsOneUndoStep()
    {
        Open({1, 1, 0});
        QSlider* green = m_dialog->m_sliderGreen.Slider();
        green->setFocus();
        QTest::keyClick(green, Qt::Key_Left);
        QTest::keyClick(green, Qt::Key_Left);
        QCOMPARE(Doc()->m_colour, ColourTriple(1, 0.98, 0));
        // Unlike a drag, each key press takes its own backup, so Undo goes back one hundredth,
        // from 0.98 to 0.99.
        QCOMPARE(m_traces, QStringList({"Other backup", "No backup", "Other backup", "No backup"}));
        Click(UndoButton);
        QCOMPARE(Doc()->m_colour, ColourTriple(1, 0.99, 0));
    }

    void theHueOfAGreyMovesNothing()
    {
        Open({0.5, 0.5, 0.5});
        QSlider* hue = m_dialog->m_sliderHue.Slider();
        hue->setFocus();
        QTest::keyClick(hue, Qt::Key_PageUp);
        // The slider itself moves, but at saturation 0 every hue gives the same RGB, so the colour
        // stays and the box keeps the 180 that a grey shows.
        QVERIFY(hue->value() > 180);
        QCOMPARE(Doc()->m_colour, ColourTriple(0.5, 0.5, 0.5));
        QCOMPARE(HsvTexts().front(), QString("180.000"));
    }

    // The vectorscope's point and circle move with the sliders: the window shows the picture of
    // the colour the dialog has just set.
    void vectorscopeFollowsTheSliders()
    {
        Doc()->m_bShowVectorscope = true;
        Open({1, 0, 0});
        for (int step = 0; step < 3; ++step) {
            // One page is 20 hundredths, so green goes 0.2, 0.4, 0.6.
            QTest::keyClick(m_dialog->m_sliderGreen.Slider(), Qt::Key_PageUp);
            const QSize client = View()->viewport()->size();
            DibImage expected;
            QVERIFY(MakeWaveformPicture(client.width(), client.height(), Doc()->Settings(), expected));
            const QPoint point = ChromaPixel(VectorscopePane(QRect(QPoint(0, 0), client)), Doc()->m_colour);
            // The repaint may come later than the key, so this waits until the point is black at
            // its new place.
            QTRY_COMPARE(View()->viewport()->grab().toImage().pixel(point), qRgb(0, 0, 0));
            const QImage screen = View()->viewport()->grab().toImage();
            // A row holds three bytes a pixel in the order blue, green, red, hence the reversed
            // indices below.
            const std::uint8_t* p = expected.Row(point.y()) + 3 * point.x();
            QCOMPARE(screen.pixel(point), qRgb(p[2], p[1], p[0]));
        }
        QCOMPARE(Doc()->m_colour.second, 0.6);
        // The document is shared by all tests, so the pane is switched off again.
        Doc()->m_bShowVectorscope = false;
    }

    void everyChangeRepaintsTheView()
    {
        Open({1, 1, 0});
        PaintCounter counter;
        View()->viewport()->installEventFilter(&counter);
        // Paints still pending from Open are let through first, so that they do not count for the
        // click.
        QCoreApplication::processEvents();
        counter.paints = 0;
        Click(FixLuminanceButton);
        QTRY_VERIFY(counter.paints > 0);
        counter.paints = 0;
        // A slider move sets the colour from all three RGB positions, so the 0.899 left by the fix
        // becomes 0.9.
        QTest::keyClick(m_dialog->m_sliderBlue.Slider(), Qt::Key_Right);
        QTRY_VERIFY(counter.paints > 0);
        View()->viewport()->removeEventFilter(&counter);
        // The swatch shows the colour the sliders set: 0.9, 0.9, 0.01.
        QCOMPARE(Doc()->m_colour, ColourTriple(90 * 0.01, 90 * 0.01, 1 * 0.01));
        // 0.9 * 255 is 229.5 and gives 230; 0.01 * 255 is 2.55 and gives 3.
        QCOMPARE(QColor(View()->viewport()->grab().toImage().pixel(View()->width() - 1, 0)), QColor(230, 230, 3));
    }

    void closingKeepsTheLastColour_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("OK") << false;
        QTest::newRow("Esc") << true;
    }

    void closingKeepsTheLastColour()
    {
        QFETCH(bool, escape);
        Open({1, 0, 0});
        // Red swings 0.632 around 0.299, down to -0.333 and so below -0.2, which is why this
        // button is on.
        Click(FixSaturationButton);
        const ColourTriple fixed = Doc()->m_colour;
        // The dialog has already written to the document, so Esc does not take the change back any
        // more than OK does.
        if (escape)
            QTest::keyClick(m_dialog.get(), Qt::Key_Escape);
        else
            Click(CDialog::IDOK);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(Doc()->m_colour, fixed);
    }
};

QTEST_MAIN(SetColourDialogTest)
#include "SetColourDialogTest.moc"
