/*
 * Tests the print dialog and the chooser hook that can stand in for it. Each dialog test arms a
 * zero-delay timer before calling choosePrint, so the timer runs inside the dialog's modal loop
 * and works the widgets it finds by object name. Results are checked only after choosePrint
 * returns. The chooser test installs a function, keeps the one it replaced, and puts it back
 * before checking.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "platform/PrintDialog.h"
#include "platform/PrinterCatalog.h"
#include "platform/RecordingPrinter.h"
#include "support/TestMain.h"

class TestPrintDialog : public QObject {
    Q_OBJECT

private slots:
    // The program's own dialog: the printers of the catalogue, the current one
    // first, the copies and the file box as the user leaves them.
    void dialogReportsTheUsersChoice() {
        dv::RecordingPrinterScope printers({QStringLiteral("Mostrador"), QStringLiteral("Oficina")});
        QVERIFY(dv::selectPrinter(QStringLiteral("Oficina")));
        QString offered;
        // The single shot fires only once choosePrint has entered the modal loop, so the dialog is
        // already the active modal widget; offered is captured by reference because it is read
        // after the call returns.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->windowTitle(), QStringLiteral("Imprimir"));
            auto* printer = d->findChild<QComboBox*>(QStringLiteral("CmbImpresora"));
            offered = printer->currentText();
            printer->setCurrentIndex(printer->findText(QStringLiteral("Mostrador")));
            d->findChild<QSpinBox*>(QStringLiteral("TxtCopias"))->setValue(3);
            d->findChild<QCheckBox*>(QStringLiteral("ChkArchivo"))->setChecked(true);
            d->accept();
        });
        const auto choice = dv::choosePrint(nullptr);
        QCOMPARE(offered, QStringLiteral("Oficina"));
        QVERIFY(choice);
        QCOMPARE(choice->printer, QStringLiteral("Mostrador"));
        QCOMPARE(choice->copies, 3);
        QVERIFY(choice->toFile);

        // Closing the dialog instead of accepting it must give an empty choice.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QVERIFY(!dv::choosePrint(nullptr));
    }

    void chooserAnswersInstead() {
        const auto previous = dv::setPrintChooser([](const QString& proposed) {
            return dv::PrintChoice{proposed, 0, false};
        });
        const auto choice = dv::choosePrint(nullptr);
        // The previous chooser is restored before any check, because a failing QVERIFY returns at
        // once and would leave this chooser installed.
        dv::setPrintChooser(previous);
        QVERIFY(choice);
        // The chooser answered 0 copies, yet the choice holds 1.
        QCOMPARE(choice->copies, 1);
    }
};

DV_TEST_CLASS(TestPrintDialog)
#include "tst_printdialog.moc"
