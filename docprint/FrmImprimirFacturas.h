#pragma once
// The document print window ("Preparar Impresiones"): one sales document or a
// range of numbers of the kind the document list shows, in a number of
// copies, on a printer chosen by name. The list opens it for its current
// document and is disabled until the window closes, however it closes.
//
// The print run decides per document where it goes (printOne): on A4, or,
// when the configuration sends invoices to the ticket printer, on the roll.
#include <QImage>
#include <optional>

#include "docprint/DocumentPrint.h"
#include "platform/Form.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace dunvar {

// The command the document list runs to open this window.
inline const QString kDocumentPrintWindow = QStringLiteral("FrmImprimirFacturas");

class FrmImprimirFacturas : public dv::Form {
    Q_OBJECT
public:
    FrmImprimirFacturas();

    QFrame* Frame1;
    QLabel* Label2;
    QLabel* Label1[5];
    QRadioButton* Option1;
    QRadioButton* Option2;
    QLineEdit* TxtCodigo;
    QLineEdit* TxtCodigoINI;
    QLineEdit* TxtCodigoFIN;
    QComboBox* CmbImpresora;
    QLineEdit* TxtCopias;
    QCheckBox* ChkFacturaProforma;
    QCheckBox* ChkFormato;
    QCheckBox* ChkLogo;
    QPushButton* CmdImprimir;
    QPushButton* CmdCerrar;
    QProgressBar* BarProg;
    QProgressBar* BarraTotal;

    // The loaded background and logo pictures (null when none or unreadable).
    QImage Picture1;
    QImage Picture2;
    // The price format of the totals, from the company's decimals.
    QString sdfPrice;

    void CmdImprimir_Click();
    void CmdCerrar_Click();

    // Whether invoices go to the ticket printer: the configuration asks for
    // it and the list shows invoices.
    bool ticketRollMode() const;
    // The header table the window prints from (the list's).
    QString headerTable() const { return headerTable_; }

protected:
    void Form_Load() override;
    void Form_Unload() override;

private:
    bool printSingle();
    bool printRange();
    bool chooseSelectedPrinter();
    // The one choice point of the run: the ticket-roll invoice or A4.
    void printOne(qint64 number);
    // The document of that number with its lines; a document without lines
    // is reported and nothing comes back.
    std::optional<PrintedDocument> documentToPrint(qint64 number) const;
    void Imprimir_Documento(qint64 number);
    void Imprimir_Factura_Ticket(qint64 number);
    DocumentPrintOptions options() const;
    void preselectPrinter();

    QString headerTable_;
    QString lineTable_;
    const DocumentKind* kind_ = nullptr;
    int copies_ = 1;
};

// The copies typed: a whole number (below 1 prints nothing), or nothing when
// the text is not one.
std::optional<int> parseCopies(const QString& text);

}  // namespace dunvar
