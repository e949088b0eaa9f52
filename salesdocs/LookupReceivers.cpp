/*
 * Builds the hand-off writes that carry a picked article or customer into the sales windows, and
 * registers them under the caller words the lookups receive. Each receiver only returns writes
 * addressed by window and control name (text, focus, call, enable, flag or row field); it touches
 * no window itself. The two editor article receivers differ only in whether a new line is opened
 * first.
 */
#include "salesdocs/LookupReceivers.h"

#include "masterdata/LookupReceivers.h"
#include "masterdata/PartyHandOff.h"

namespace dunvar {

namespace {

// With openLine true ("Facturas") the call to the editor's Command1_Click comes before the code
// write, so the code lands in the newly opened line; with false ("FacturasAuto") the line already
// open keeps its code and only the rest is filled.
QList<HandOffWrite> articleIntoEditorLine(const ArticlePick& pick, bool openLine) {
    const QString editor = QStringLiteral("FrmAgregar");
    QList<HandOffWrite> w;
    if (openLine) {
        // A new line is opened first; the article then goes into it.
        w << callStep(editor, QStringLiteral("Command1_Click"))
          << textWrite(editor, QStringLiteral("TxtArticulo_1"), pick.row.code);
    }
    // The price box gets netPriceText of the row's price and the pick's VAT; focus moves to
    // TxtArticulo_3 only after description, price and VAT are written.
    w << textWrite(editor, QStringLiteral("TxtArticulo_2"), pick.row.description)
      << textWrite(editor, QStringLiteral("TxtArticulo_4"), netPriceText(pick.row.price, pick.vat))
      << textWrite(editor, QStringLiteral("TxtArticulo_6"), QString::number(pick.vat))
      << focusStep(editor, QStringLiteral("TxtArticulo_3"));
    return w;
}

// Box 0 takes the row's first field by position; boxes 1 to 6 take the fields named at positions 1
// to 6 of lookupBoxColumns, so that list needs at least seven entries.
QList<HandOffWrite> customerIntoEditor(const QSqlRecord& row) {
    const QString editor = QStringLiteral("FrmAgregar");
    const QStringList& fields = lookupBoxColumns();
    QList<HandOffWrite> w;
    w << textWrite(editor, QStringLiteral("TxtCliente_0"), fieldText(row, 0));
    for (int i = 1; i <= 6; ++i)
        w << textWrite(editor, QStringLiteral("TxtCliente_%1").arg(i), fieldText(row, fields.at(i)));
    w << HandOffWrite{editor, QStringLiteral("ADO_NuevaFac"), HandOffWrite::Kind::RowField, row.value(0), 2};
    w << surchargeWrites(editor, row);
    w << HandOffWrite{editor, QStringLiteral("Command1"), HandOffWrite::Kind::Enable, true}
      << HandOffWrite{editor, QStringLiteral("Command4"), HandOffWrite::Kind::Enable, true}
      << HandOffWrite{editor, QStringLiteral("ValidoParaModificar"), HandOffWrite::Kind::Flag, true};
    return w;
}

}  // namespace

// The FRMNSERIE receiver fills the register's article code (box 8) and description (box 1), then
// focuses its save command.
void registerSalesdocsReceivers() {
    registerArticleReceiver(QStringLiteral("Facturas"),
                            [](const ArticlePick& pick) { return articleIntoEditorLine(pick, true); });
    registerArticleReceiver(QStringLiteral("FacturasAuto"),
                            [](const ArticlePick& pick) { return articleIntoEditorLine(pick, false); });
    registerArticleReceiver(QStringLiteral("FRMNSERIE"), [](const ArticlePick& pick) {
        const QString serials = QStringLiteral("FrmNSerie");
        return QList<HandOffWrite>{textWrite(serials, QStringLiteral("TxtCliente_8"), pick.row.code),
                                   textWrite(serials, QStringLiteral("TxtCliente_1"), pick.row.description),
                                   focusStep(serials, QStringLiteral("CmdCliente_2"))};
    });
    // Only the "Facturas" caller word gets a customer receiver here; "FacturasAuto" receives
    // articles alone.
    registerPartyReceiver(QStringLiteral("T_Clientes"), QStringLiteral("Facturas"), customerIntoEditor);
}

}  // namespace dunvar
