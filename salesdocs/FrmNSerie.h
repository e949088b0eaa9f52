#pragma once
// The serial-number register ("Area de Numeros de Serie"): one row per unit
// of an article sold with a serial number, from its entry with a purchase
// invoice to its sale on an invoice or ticket line. From the menu the user
// keeps the register; an invoice line or a ticket line opens it to assign a
// unit to that line; the purchase list opens it on a new row.
#include <QDate>
#include <QString>

#include "shell/RecordWindow.h"

class QLineEdit;
class QPushButton;

namespace dunvar {

class FrmNSerie : public RecordWindow {
    Q_OBJECT
public:
    FrmNSerie();

    // Public variables of the callers' protocol.
    // The register's table as callers name it; every statement uses the
    // register's one table whatever name is set here.
    QString Tabla = QStringLiteral("T_NSerie");
    QDate Fecha_Baja;               // sale date the assignment writes
    qint64 CodFactura = 0;          // invoice or ticket number it writes
    qint64 ID_Articulo = 0;         // line key it writes
    QString Articulo_Seleccionado;  // the line's description, shown by the serial search
    QString NumFactAnterior;        // purchase invoice of each new row
    QString FechaAnterior;          // entry date of each new row
    // The article of the row saved last (the repeat-article button).
    QString Ultima_Descripcion;
    QString Ultimo_Articulo;

    // The text boxes by their design index: 0 serial number, 1 description,
    // 2 entry date, 3 line key, 4 sales document, 5 sale date, 6 key
    // (hidden), 7 purchase invoice, 8 article code.
    QLineEdit* TxtCliente[9] = {};
    QPushButton* CmdAsignar = nullptr;
    QPushButton* CmdBuscarArticulo = nullptr;
    QPushButton* Command1 = nullptr;  // today's date into the entry date
    QPushButton* Command2 = nullptr;  // repeat the article of the row saved last

    // The command array: 0 new, 1 modify, 2 save, 3 search by serial number,
    // 4 delete, 5 cancel, 6 close, 7 search by sales document, 8 by
    // description, 9 by entry date, 10 by purchase invoice.
    void CmdCliente_Click(int index) { commandClick(index); }
    void Pulsar_Boton(int index) { CmdCliente_Click(index); }

    // The menu's opening: the register to keep, never to assign. Whatever
    // an earlier caller handed over is forgotten and the assign button hides.
    void openFromMenu();
    // An invoice or ticket line's opening: the unit picked is assigned to
    // that line of that document on that date. Shows the serial search.
    void openForLine(const QDate& saleDate, qint64 documentNumber, qint64 lineId, const QString& description);

    void Listar_Sin_Vender();
    // The assignment of the current row to the caller's line.
    void CmdAsignar_Click();
    void Command1_Click();
    void Command2_Click();
    // Opens the article lookup for the row being entered.
    void CmdBuscarArticulo_Click();

    // Whether the register may assign (opened for a line).
    bool canAssign() const { return canAssign_; }

protected:
    void doNew() override;
    void doModify() override;
    void doSave() override;
    void doSearch() override;
    void doDelete() override;
    void doCancel() override;
    void doOther(int index) override;
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(int button);
    void moveToLastRow();
    bool canAssign_ = false;
};

}  // namespace dunvar
