// The word wrap of printed descriptions: the rule every ticket, document and
// till layout prints its descriptions through.
#include <QTest>

#include "docprint/TextWrap.h"
#include "support/TestMain.h"

using namespace dunvar;

// Each data row gives a text, a width and the exact pieces wrapText must return; the test function
// checks the pieces and that they rejoin to the text.
class TestTextWrap : public QObject {
    Q_OBJECT
private slots:
    void wrapsAtEachWidth_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("short, one piece") << "TORNILLO" << 23 << QStringList{"TORNILLO"};
        // The text is exactly 23 characters and its 23rd is a blank, so the whole text stays one
        // piece.
        QTest::newRow("22 and a blank, one piece")
            << "ABCDEFGHIJ KLMNOPQRSTU " << 23 << QStringList{"ABCDEFGHIJ KLMNOPQRSTU "};
        // A full piece not ending in a blank is cut at its last blank even
        // when nothing follows: the rule looks at the piece, not at the rest.
        QTest::newRow("exactly 23, ending in a word")
            << "ABCDEFGHIJ KLMNOPQRSTUV" << 23 << QStringList{"ABCDEFGHIJ ", "KLMNOPQRSTUV"};
        // The first 23 characters are "TORNILLO HEXAGONAL DE A". Their last blank is the 22nd
        // character, so the cut falls just after it and the blank ends the first piece.
        QTest::newRow("cut after the last blank, which stays")
            << "TORNILLO HEXAGONAL DE ACERO 8MM" << 23 << QStringList{"TORNILLO HEXAGONAL DE ", "ACERO 8MM"};
        // The four words and their blanks fill 22 characters (4+1+4+1+5+1+5+1). The 23rd
        // character, S, starts a word, so the cut goes back to the blank before it.
        QTest::newRow("words of 4 4 5 5 7")
            << "ABCD EFGH IJKLM NOPQR STUVWXY" << 23 << QStringList{"ABCD EFGH IJKLM NOPQR ", "STUVWXY"};
        QTest::newRow("23rd character a blank, no looking back")
            << "ABCDEFGHIJKLMNOPQRSTUV WXYZ" << 23 << QStringList{"ABCDEFGHIJKLMNOPQRSTUV ", "WXYZ"};
        // There is no blank to go back to, so the 51 characters split as 23, 23 and the 5 left
        // over.
        QTest::newRow("run without a blank is cut hard")
            << "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKLMNO" << 23
            << QStringList{"ABCDEFGHIJKLMNOPQRSTUVW", "XYZ0123456789ABCDEFGHIJ", "KLMNO"};
        // After the cut at "CABLE ", the remaining run has no blank in its first 23 characters, so
        // it is cut hard at 23.
        QTest::newRow("long run after a word")
            << "CABLE HDMI-HDMI-2.1-ULTRA-HIGH-SPEED-3M" << 23
            << QStringList{"CABLE ", "HDMI-HDMI-2.1-ULTRA-HIG", "H-SPEED-3M"};
        QTest::newRow("empty still takes a row") << "" << 23 << QStringList{""};
        QTest::newRow("document width")
            << "PORTATIL 15,6 PULGADAS CON PROCESADOR DE OCHO NUCLEOS Y 16 GB" << 42
            << QStringList{"PORTATIL 15,6 PULGADAS CON PROCESADOR DE ", "OCHO NUCLEOS Y 16 GB"};
        QTest::newRow("document width, no blank")
            << QString(50, 'X') << 42 << QStringList{QString(42, 'X'), QString(8, 'X')};
        // The prefix is 36 characters, so the first 170 characters are the prefix and 134 a's. The
        // prefix's last blank is the cut, and the 150 a's then fit in one piece.
        const QString legal = QStringLiteral("De acuerdo con la normativa vigente ") + QString(150, 'a');
        QTest::newRow("legal width") << legal << 170
                                     << QStringList{"De acuerdo con la normativa vigente ",
                                                    QString(150, 'a')};
        // Cut hard with no blank: 400 = 170 + 170 + 60.
        QTest::newRow("legal width, no blank")
            << QString(400, 'z') << 170
            << QStringList{QString(170, 'z'), QString(170, 'z'), QString(60, 'z')};
    }
    void wrapsAtEachWidth() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, pieces);
        const QStringList got = wrapText(text, width);
        QCOMPARE(got, pieces);
        QCOMPARE(got.join(QString()), text);  // nothing lost, nothing added
    }
};

DV_TEST_CLASS(TestTextWrap)
#include "tst_text_wrap.moc"
