#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "StatusPanes.h"

// The status bar's panes share one row: the message pane takes what the fixed panes leave.
class StatusPanesTest : public QObject {
    Q_OBJECT

private:
    // Lets the panes' posted layout requests arrive.
    static void Settle() { QCoreApplication::sendPostedEvents(); }

private slots:
    // A long message (a reason an open was refused) takes the room of the empty pane next to
    // it, not of a pane that shows something, and the pane comes back when it fills again.
    void emptyPanesGiveWayToALongMessage()
    {
        StatusPanes panes(nullptr);
        QLabel* message = panes.AddMessagePane(QStringLiteral("Ready"));
        QLabel* readout = panes.AddFixedPane(QStringLiteral("000, 000: R 000 G 000 B 000; Y 0.000 U 0.000 V 0.000"));
        QLabel* loss = panes.AddFixedPane(QStringLiteral("PSNR 00.00 dB"));
        loss->setText(QStringLiteral("identical"));
        panes.resize(message->fontMetrics().horizontalAdvance(QStringLiteral("Ready")) + readout->width() +
                         loss->width() + 200,
                     20);
        panes.show();
        Settle();
        QVERIFY(readout->isVisible());
        const int narrow = message->width();

        message->setText(QStringLiteral("a-rather-long-picture-name.xcf: not a picture this program reads"));
        Settle();
        QVERIFY(!readout->isVisible());
        QVERIFY(loss->isVisible());
        QVERIFY(message->width() > narrow);

        readout->setText(QStringLiteral("12, 34: R 1 G 2 B 3"));
        Settle();
        QVERIFY(readout->isVisible());
        QCOMPARE(message->width(), narrow);
    }

    // The readout narrows before any pane gives way, down to its shortest text, then the fixed
    // panes go, nearest the message first, and then it narrows further; it never goes.
    void elasticPaneNarrowsAndStays()
    {
        StatusPanes panes(nullptr);
        QLabel* message = panes.AddMessagePane(QStringLiteral("Ready"));
        const QString shortest = QStringLiteral("000, 000: R 000 G 000 B 000");
        QLabel* readout = panes.AddElasticPane(shortest + QStringLiteral("; Y 0.000 U 0.000 V 0.000"), shortest);
        QLabel* loss = panes.AddFixedPane(QStringLiteral("PSNR 00.00 dB"));
        QLabel* caps = panes.AddFixedPane(QStringLiteral("CAP"));
        readout->setText(QStringLiteral("12, 34: R 1 G 2 B 3; Y 0.010 U 0.000 V -0.004"));
        loss->setText(QStringLiteral("identical"));
        panes.show();
        const int ready = message->fontMetrics().horizontalAdvance(QStringLiteral("Ready")) + 12;
        const int narrowest = readout->fontMetrics().horizontalAdvance(shortest) + 12;
        const auto at = [&](int width) {
            panes.resize(width, 20);
            Settle();
        };
        at(panes.sizeHint().width() + 50);
        QVERIFY(readout->isVisible() && loss->isVisible() && caps->isVisible());
        const int widest = readout->width();
        QVERIFY(widest > narrowest);

        // Narrower than all the panes at their widths: the readout alone gives.
        at(ready + narrowest + loss->width() + caps->width() + 3 * 2 + 10);
        QVERIFY(loss->isVisible() && caps->isVisible());
        QVERIFY(readout->width() < widest && readout->width() >= narrowest);
        QVERIFY(message->width() >= ready);

        // Narrower still: the loss pane, nearest the message, goes first, then the lock key.
        at(ready + narrowest + caps->width() + 2 * 2 + 5);
        QVERIFY(!loss->isVisible() && caps->isVisible());
        at(ready + narrowest + 2 + 5);
        QVERIFY(!caps->isVisible());
        QVERIFY(readout->isVisible() && readout->width() >= narrowest);

        // Narrower than the readout's shortest text: it takes the message's room, and stays.
        at(narrowest / 2);
        QVERIFY(readout->isVisible());
        QVERIFY(readout->width() > 0 && readout->width() <= narrowest / 2);
        QVERIFY(readout->geometry().right() < panes.width());
    }

    // The row is as high with text in its panes as without: the bar must not grow when the
    // first pane fills, after the frame has given its windows their sizes.
    void heightStaysWhenPanesFill()
    {
        StatusPanes panes(nullptr);
        panes.AddMessagePane(QStringLiteral("Ready"));
        QLabel* loss = panes.AddFixedPane(QStringLiteral("PSNR 00.00 dB"));
        QLabel* caps = panes.AddFixedPane(QStringLiteral("CAP"));
        const int empty = panes.sizeHint().height();
        QCOMPARE(panes.minimumSizeHint().height(), empty);

        loss->setText(QStringLiteral("identical"));
        QCOMPARE(panes.sizeHint().height(), empty);
        caps->setText(QStringLiteral("CAP"));
        QCOMPARE(panes.sizeHint().height(), empty);
        QCOMPARE(panes.minimumSizeHint().height(), empty);
        QVERIFY(empty >= loss->sizeHint().height());
    }
};

QTEST_MAIN(StatusPanesTest)
#include "StatusPanesTest.moc"
