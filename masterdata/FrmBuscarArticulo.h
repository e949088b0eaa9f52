#pragma once
// Lookup of an article: lists the articles with their sale price and VAT,
// narrows the list by code and by description as the user types, and hands
// the chosen article to the window that opened it (chosen by the caller
// word), then closes.
#include <QString>

#include "platform/Outcome.h"
#include "windowparts/LookupWindow.h"

class QLineEdit;

namespace dunvar {

class FrmBuscarArticulo : public LookupWindow {
    Q_OBJECT
public:
    FrmBuscarArticulo();

    // Caller word, set by every caller; it keeps its value when the dialog closes.
    static inline QString Llamado;

    dv::DataControl* ADO_Articulos;
    QTableView* DTA_Articulos;
    QLineEdit* TxtBuscarRef;
    QLineEdit* TxtBuscarNom;
    QPushButton* Command1;
    QPushButton* CmdCerrar;

    // The hand-off: hands the current row to the caller, or shows
    // "Producto no encontrado" when the list is empty; then closes.
    void DTA_Articulos_DblClick();
    // Lists the articles narrowed by the two search boxes.
    void Filtrar_Articulos();

    // The silent lookup of a code typed in a caller's line: sets the caller
    // word and, when articles have that code, hands the first (by
    // description) over as a pick would, closing the dialog if it is open.
    // Returns false when no article has the code: nothing is handed over, an
    // open dialog is left on the whole table, and the caller gives its own
    // message. A failure when the articles cannot be read: nothing is handed
    // over and an open dialog is left as it is.
    static dv::Result<bool> handOffByCode(const QString& llamado, const QString& code);

protected:
    void handOverCurrent() override { DTA_Articulos_DblClick(); }
    void relist() override { Filtrar_Articulos(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace dunvar
