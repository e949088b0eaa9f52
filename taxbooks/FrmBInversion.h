#pragma once
// The fixed-asset register ("Area de Bienes de Inversion"): one row per
// depreciable asset in T_BINVERSION, kept in the record-window pattern. Saving
// a row runs the depreciation calculator first and gives the asset's account
// its name in the chart of accounts. The year-end depreciation entries read
// what it stores.
#include <QDate>

#include "platform/Outcome.h"
#include "shell/RecordWindow.h"
#include "windowparts/DropCalendar.h"

class QPushButton;
class QToolButton;

namespace dunvar {

class FrmBInversion : public RecordWindow {
    Q_OBJECT
public:
    FrmBInversion();

    // The register's table, set by the caller before the window loads.
    QString Tabla;

    // 0 new, 1 modify, 2 save, 3 search, 4 delete, 5 cancel, 6 close.
    void CmdCliente_Click(int index) { commandClick(index); }
    void Cargar_Bienes();
    void Buscar_Bien();

    // The depreciation calculator on the boxes: fills the end date, the year's
    // amount and the total, or says why it cannot.
    enum class Calculation { Done, MissingData, Refused };
    Calculation CmdCalcularValores_Click();

    // The date buttons: Command1 disposal, Command2 acquisition, Command3 last
    // depreciation, Command4 start (a copy of the acquisition date when there
    // is one).
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    // The calendar's pick: the date goes into the box the last button named.
    void Calendario_Click(const QDate& date);

    // Box `index` of the edit panel (0 to 19, 8 unused).
    QLineEdit* TxtCliente(int index) const;
    DropCalendar* Calendario() const { return calendar_; }
    // Which box the calendar writes: 1 acquisition, 2 start, 3 last
    // depreciation, 4 disposal; 0 before any button was pressed.
    int calendarTarget() const { return target_; }

protected:
    void doSave() override;
    void doSearch() override;
    void doDelete() override;
    void Form_Load() override;

private:
    QLineEdit* addBox(int index, const QString& column, const QString& label, int maxLength = 0);
    void addDateBox(int index, const QString& column, const QString& label);
    void addNumberBox(int index, const QString& column, const QString& label);
    QToolButton* addDateButton(int index, const QString& name);
    void showCalendar(int target, const QDate& startDate);
    bool typedValuesReadable();
    dv::Outcome storeAsset();
    QString listTable() const;

    QLineEdit* boxes_[20] = {};
    QPushButton* calculate_ = nullptr;
    DropCalendar* calendar_ = nullptr;
    int target_ = 0;
};

}  // namespace dunvar
