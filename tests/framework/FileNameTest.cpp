// File names carried through QString without loss: every byte string comes back as it was, and
// valid UTF-8 reads as Qt reads it.
#include <QtTest>

#include "FileName.h"

// Runs a table of byte strings through FileNameText and back through FileNameBytes, and checks
// that IsUtf8FileName can tell from the text alone whether the bytes were valid UTF-8. The second
// test puts a name with an invalid byte through AbsoluteFileName, where the byte has to survive
// the cleaning of the path.
class FileNameTest : public QObject {
    Q_OBJECT

private slots:
    void bytesComeBack_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("utf8");
        QTest::newRow("ASCII") << QByteArray("/tmp/scene.bmp") << true;
        QTest::newRow("two, three and four bytes")
            << QByteArray("/tmp/\xc3\xa9t\xc3\xa9-\xe2\x82\xac-\xf0\x9f\x93\xba.bmp") << true;
        QTest::newRow("Latin-1") << QByteArray("/tmp/bad-\xff\xfe.bmp") << false;
        // The z also ends the hex escape in the literal; a letter from a to f there would be read
        // as part of it.
        QTest::newRow("stray continuation") << QByteArray("a\x80z") << false;
        QTest::newRow("truncated at the end") << QByteArray("a\xe2\x82") << false;
        QTest::newRow("truncated before ASCII") << QByteArray("\xe2\x82z") << false;
        QTest::newRow("overlong slash") << QByteArray("\xc0\xaf") << false;
        QTest::newRow("overlong three bytes") << QByteArray("\xe0\x80\xaf") << false;
        QTest::newRow("surrogate U+DC80 as UTF-8") << QByteArray("\xed\xb2\x80") << false;
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80") << false;
        QTest::newRow("five-byte lead") << QByteArray("\xf8\x88\x80\x80\x80") << false;
        // The valid four-byte character takes two UTF-16 units in a QString, the second a low
        // surrogate, so whatever stands for the stray 0xff comes directly after one.
        QTest::newRow("escape after a character outside the BMP") << QByteArray("\xf0\x9f\x93\xba\xff") << false;
    }

    void bytesComeBack()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, utf8);
        const QString name = FileNameText(bytes);
        QCOMPARE(FileNameBytes(name), bytes);
        QCOMPARE(IsUtf8FileName(name), utf8);
        // Only valid rows are compared with Qt's decoder, which puts replacement characters where
        // the bytes are malformed.
        if (utf8)
            QCOMPARE(name, QString::fromUtf8(bytes));
    }

    void absoluteNamesKeepTheirBytes()
    {
        // "dir/.." cancels out, so the expected path is the working folder followed directly by
        // the file name.
        const QByteArray bytes("dir/../bad-\xff.bmp");
        const QString absolute = AbsoluteFileName(FileNameText(bytes));
        QCOMPARE(FileNameBytes(absolute), QFile::encodeName(QDir::currentPath()) + "/bad-\xff.bmp");
    }
};

// A QCoreApplication is enough here, as no widget is made.
QTEST_GUILESS_MAIN(FileNameTest)
#include "FileNameTest.moc"
