#pragma once
// What the lists of sales and purchase documents share: the grid over the
// fiscal year's documents, the hidden box with the current number, the
// re-list tick after the editor closes, the column of nine command buttons
// and the searches by date and by name.
#include <QList>
#include <QSqlRecord>
#include <QString>

#include "platform/Form.h"
#include "platform/GridView.h"
#include "windowparts/ControlFactories.h"
#include "windowparts/ListedDocuments.h"

class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace dv {
class DataControl;
}

namespace dunvar {

class DocumentList : public dv::Form {
    Q_OBJECT
public:
    // Public variables.
    QString Nombre_Cap;        // the editor's caption before the number
    int Ultima_Seleccion = 0;  // 1-based row to return to after the editor closes
    QString Llamado_Por;

    dv::DataControl* ADO_Listado;
    QTableView* DTA_Listado;
    QLineEdit* TxtCodigo;  // hidden: the current document's number
    QLabel* Label2;
    QTimer* TimerRefresh;
    QPushButton* CmdPrincipal[9];

    // Commands 0 to 8 of the button column: the searches by date (2) and by
    // name (3), the whole fiscal year (4) and closing (7) are the list's
    // own, the others the window's; other indexes do nothing.
    void CmdPrincipal_Click(int index);
    // True: the name search; false: the fiscal year.
    void Buscar_por_Cliente(bool Buscar);
    // The one re-listing after the editor closed.
    void TimerRefresh_Timer();
    // The current row in list-column order; empty when the list has none.
    QSqlRecord currentListRow() const;

protected:
    DocumentList(const QString& name, const QString& heading, const QList<dv::GridColumn>& columns);

    // The column of buttons: new, open, the two searches, the whole year,
    // delete, the list's own `sixth`, close and its own `ninth`; the grid
    // with its heading takes the rest of the window.
    QLayout* buildCommands(QWidget* parent, CommandButton sixth, CommandButton ninth);
    void placeList(QLayout* commands, int width);
    void placeList(QWidget* commands, int width);

    // The window's own commands of the button column.
    virtual void listCommand(int index) = 0;
    virtual void setList(ListFilter filter, const QString& value) = 0;
    // The fiscal year again, after a search or a change.
    virtual void listFiscalYear() = 0;

    void searchByDate();
    void search(ListFilter filter, const QString& prompt, const QString& title, const QString& notFound);
    // The current number when the user confirms its deletion; nothing (after
    // saying so) when the list has no row.
    std::optional<qint64> numberToDelete(bool hasKind = true);

private:
    void showCurrentNumber();
};

}  // namespace dunvar
