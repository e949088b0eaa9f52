/*
 * Builds what the A4 document tests print and look for. configureShop fills the program state with
 * a shop's letterhead, footers and legal text, and shopOptions matches its two decimals.
 * insertDocument, insertDocLine and insertSerial write header rows, line rows and serial numbers
 * straight into the open company's tables; insertSampleInvoice uses all three, so the company
 * database must be open first. placed and textEndingAt search a recorded page for a text by its
 * top and an x anchor, within 0,01.
 */
#include "DocumentPrintFixtures.h"

#include <QTest>

#include "platform/Database.h"
#include "salesdocs/SalesDocuments.h"
#include "shell/ProgramState.h"
#include "support/Sql.h"

using namespace dunvar;

namespace dvtest {

namespace {

// Gives the x that `at` names: a text at x 100 that is 20 wide anchors at 100 (Left), 120 (Right)
// or 110 (Centre).
double anchor(const dv::RecordedText& t, At at) {
    switch (at) {
        case At::Left:
            return t.x;
        case At::Right:
            return t.x + t.width;
        case At::Centre:
            return t.x + t.width / 2;
    }
    // Only reached for a value outside the three enumerators; it falls back to the start.
    return t.x;
}

}  // namespace

// Returns the first match in the page's drawing order; text, top and anchor must all agree.
const dv::RecordedText* placed(const dv::RecordedPage& page, const QString& text, At at, double x, double y) {
    for (const dv::RecordedText& t : page.texts)
        if (t.text == text && near(t.y, y, 0.01) && near(anchor(t, at), x, 0.01)) return &t;
    return nullptr;
}

// Empty texts are skipped, so a blank piece ending at x never counts as a printed value there.
const dv::RecordedText* textEndingAt(const dv::RecordedPage& page, double x, double y) {
    for (const dv::RecordedText& t : page.texts)
        if (!t.text.isEmpty() && near(t.y, y, 0.01) && near(t.x + t.width, x, 0.01)) return &t;
    return nullptr;
}

// Barcode and warranty printing are off and the logo and background names are empty; a test that
// wants any of them sets it after this call.
void configureShop() {
    ProgramState& s = state();
    s.Empresa = QStringLiteral("Ferretería Olmo");
    s.Actividad = QStringLiteral("Ferretería y reparaciones");
    s.CIF = QStringLiteral("CIF B12345678");
    s.Direccion = QStringLiteral("C/ Mayor, 12");
    s.Poblacion = QStringLiteral("28013 Madrid");
    s.Telefono = QStringLiteral("Tel. 912 345 678");
    s.Pie_Pagina1 = QStringLiteral("Gracias por su confianza");
    s.Pie_Pagina2 = QStringLiteral("Forma de pago: transferencia");
    s.Pie_PaginaP1 = QStringLiteral("Presupuesto valido durante 30 dias");
    s.Pie_PaginaP2 = QStringLiteral("Precios sin IVA");
    s.LeyPD = QStringLiteral("Sus datos se tratan conforme a la ley.");
    s.ControlGarantia = QStringLiteral("0");
    s.ImprimirCodigoBarras = QStringLiteral("0");
    s.Logo.clear();
    s.formato.clear();
    s.Decimales = 2;
}

DocumentPrintOptions shopOptions() {
    DocumentPrintOptions o;
    // Two decimals, matching Decimales above.
    o.priceFormat = priceFormat(2);
    return o;
}

void insertDocument(const DocumentKind& kind, qint64 number, const QString& isoDate, int cliente,
                    const QString& formaPago, const QString& obser) {
    // TIPO is always 'Venta'; an empty observation is stored as NULL rather than an empty string.
    exec(QStringLiteral("INSERT INTO \"%1\" (COD_FACTV, FECHA, CLIENTE, TIPO, FORMA_PAGO, OBSER) "
                        "VALUES (?, ?, ?, 'Venta', ?, ?)")
             .arg(kind.headerTable),
         {number, isoDate, cliente, formaPago, obser.isEmpty() ? QVariant() : QVariant(obser)});
}

qint64 insertDocLine(const DocumentKind& kind, qint64 number, const DocLine& l) {
    const QString table = kind.lineTable;
    // NLINEA is one more than the number of lines this document already has, e.g. its third line
    // gets 3.
    const int next =
        dvtest::scalar(companyDb(),
                       QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE COD_ART = ?").arg(table), {number})
            .toInt() +
        1;
    exec(QStringLiteral(
             "INSERT INTO \"%1\" (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, GAR_ART, "
             "NLINEA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
             .arg(table),
         {number, l.ref, l.concepto, l.unid, l.preunid, l.iva, l.retencion, l.req, l.garantia, next});
    // The new row's ID is read back as the table's largest ID.
    return dvtest::scalar(companyDb(), QStringLiteral("SELECT MAX(ID) FROM \"%1\"").arg(table)).toLongLong();
}

// CPER_NS takes the invoice number and IDPER_NS the line ID; the FBAJA_NS date is the same for
// every serial.
void insertSerial(const QString& serial, qint64 invoice, qint64 lineId) {
    exec(QStringLiteral(
             "INSERT INTO T_NSerie (COD_NS, FBAJA_NS, CPER_NS, IDPER_NS) VALUES (?, '2031-03-07', ?, ?)"),
         {serial, invoice, lineId});
}

void insertSampleInvoice(qint64 number) {
    const DocumentKind& k = invoiceKind();
    insertDocument(k, number, QStringLiteral("2031-03-07"), 1, QStringLiteral("Contado"),
                   QStringLiteral("Entrega e instalacion en el domicilio del cliente"));
    insertDocLine(k, number,
                  {QStringLiteral("100001"),
                   QStringLiteral("ORDENADOR PORTATIL 15,6 PULGADAS CORE I5 16 GB 512 GB SSD"), 2, 612.5, 21,
                   0, 0, QStringLiteral("2 años")});
    // The monitor line's ID is kept so that both serial numbers attach to that line.
    const qint64 monitor =
        insertDocLine(k, number,
                      {QStringLiteral("100002"), QStringLiteral("MONITOR 24 PULGADAS FULL HD IPS"), 2, 120,
                       21, 0, 0, QStringLiteral("2 años")});
    insertSerial(QStringLiteral("MN24-88123"), number, monitor);
    insertSerial(QStringLiteral("MN24-88124"), number, monitor);
    // No reference and DocLine's default 21 % VAT; the coffee line after it adds a 10 % rate.
    insertDocLine(k, number, {QString(), QStringLiteral("INSTALACION Y CONFIGURACION DEL EQUIPO"), 1, 45});
    insertDocLine(k, number, {QStringLiteral("100011"), QStringLiteral("CAFE SOLO"), 2, 1, 10});
}

}  // namespace dvtest
