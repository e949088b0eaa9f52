/*
 * Asks which printer, how many copies and whether to print to a file, either through a chooser set
 * by setPrintChooser or through a modal dialog built in askUser. choosePrint offers the current
 * printer's device name first and raises any copies below 1 to 1. choosePrinterForPaper builds on
 * it: it refuses a choice to print to a file and makes the chosen printer the current one through
 * selectPrinter. The chooser lives in one function-local static that every call shares.
 */
#include "platform/PrintDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

#include "platform/Dialogs.h"
#include "platform/PrinterCatalog.h"

namespace dv {

namespace {

// Empty until setPrintChooser installs a function; while it is empty, choosePrint shows the
// dialog.
PrintChooser& chooser() {
    static PrintChooser c;
    return c;
}

std::optional<PrintChoice> askUser(QWidget* parent, const QString& proposed) {
    QDialog d(parent);
    d.setObjectName(QStringLiteral("DialogoImprimir"));
    d.setWindowTitle(QStringLiteral("Imprimir"));
    auto* form = new QFormLayout(&d);
    auto* printers = new QComboBox(&d);
    printers->setObjectName(QStringLiteral("CmbImpresora"));
    printers->addItems(printerNames());
    // findText gives -1 when the proposed name is not listed, for example a printer removed since
    // it became current, and qMax turns that into the first entry.
    printers->setCurrentIndex(qMax(0, printers->findText(proposed)));
    auto* copies = new QSpinBox(&d);
    copies->setObjectName(QStringLiteral("TxtCopias"));
    // The range keeps copies at 1 or more, so the dialog itself never needs the clamp in
    // choosePrint.
    copies->setRange(1, 99);
    auto* toFile = new QCheckBox(QStringLiteral("Imprimir a un archivo"), &d);
    toFile->setObjectName(QStringLiteral("ChkArchivo"));
    form->addRow(QStringLiteral("Impresora:"), printers);
    form->addRow(QStringLiteral("Copias:"), copies);
    form->addRow(QString(), toFile);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Imprimir"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    form->addRow(buttons);
    printers->setFocus();
    // With no printers listed, currentText is empty, and accepting counts as a cancel.
    if (d.exec() != QDialog::Accepted || printers->currentText().isEmpty()) return std::nullopt;
    return PrintChoice{printers->currentText(), copies->value(), toFile->isChecked()};
}

}  // namespace

std::optional<PrintChoice> choosePrint(QWidget* parent) {
    const QString proposed = currentPrinter().deviceName();
    std::optional<PrintChoice> c = chooser() ? chooser()(proposed) : askUser(parent, proposed);
    // A chooser set by a test may answer 0 or a negative count; it becomes 1.
    if (c && c->copies < 1) c->copies = 1;
    return c;
}

QString printToFileMessage() {
    return QStringLiteral("No es posible imprimir en archivo, pruebe a imprimir en la impresora.");
}

std::optional<PrintChoice> choosePrinterForPaper(QWidget* parent) {
    const auto choice = choosePrint(parent);
    if (!choice) return std::nullopt;
    if (choice->toFile) {
        msgBox(printToFileMessage(), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("ERROR EN IMPRESION"));
        return std::nullopt;
    }
    // A new printer object is made only for a different name. Choosing the current printer keeps
    // the existing object and any job it has open.
    if (choice->printer != currentPrinter().deviceName() && !selectPrinter(choice->printer)) {
        msgBox(QStringLiteral("No se encuentra la impresora seleccionada"), MsgButtons::Ok, MsgIcon::Critical,
               QStringLiteral("Impresiones"));
        return std::nullopt;
    }
    return choice;
}

// After the swap the new chooser is in place and c holds the old one, which is returned; an empty
// function brings back the dialog.
PrintChooser setPrintChooser(PrintChooser c) {
    std::swap(chooser(), c);
    return c;
}

}  // namespace dv
