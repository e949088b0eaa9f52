#pragma once
// The list and the editor that the numbered registers (workshop intake
// records, receipts) share. The list numbers and opens a new record, opens
// the current one, deletes it, re-lists and prints; it is disabled while its
// editor is open. The editor saves through the register's rules, and a
// refused save keeps it open with the reason.
#include <QList>
#include <QSqlRecord>
#include <optional>

#include "platform/Form.h"
#include "platform/GridView.h"
#include "purchases/NumberedRecords.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace dv {
class DataControl;
}

namespace dunvar {

class NumberedRecordEditor;

class NumberedRecordList : public dv::Form {
    Q_OBJECT
public:
    dv::DataControl* ADO_Listado;
    QTableView* DTA_1;
    QLineEdit* TxtCodigo;
    QPushButton* CmdPrincipal[7];
    QLabel* Label1;

    // 0 new, 1 modify, 2 search by date (no action), 3 re-list, 4 delete,
    // 5 print, 6 close; other indexes do nothing.
    void CmdPrincipal_Click(int index);
    // The editor saved the record of this number: re-list and stand on it.
    void recordSaved(qint64 number);
    std::optional<QSqlRecord> currentRecord() const;

protected:
    NumberedRecordList(const QString& name, const QString& caption, const QString& heading,
                       const NumberedTable& table, const QList<dv::GridColumn>& grid);
    void Form_Load() override;
    void Mostrar_Todos();
    // The register's editor (made on first use).
    virtual NumberedRecordEditor* editor() = 0;
    virtual void printCurrent() = 0;

private:
    void openEditor(std::optional<qint64> number);
    void deleteCurrent();

    const NumberedTable& table_;
};

class NumberedRecordEditor : public dv::Form {
    Q_OBJECT
public:
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;

    // Fills the boxes: a new record (the next number and today's date) or
    // the stored one. False, after saying why, when it cannot.
    bool startNew();
    bool startModify(qint64 number);
    void CmdAceptar_Click();

protected:
    NumberedRecordEditor(const NumberedTable& table, const QString& messageTitle);
    // The boxes in column order, the date box (-1 for none) and the box the
    // user types into first; the accept and cancel buttons are made here.
    void setBoxes(const QList<QLineEdit*>& boxes, int dateBox, int firstBox, QWidget* buttonParent);
    virtual NumberedRecordList* listWindow() const = 0;
    void Form_Unload() override;

private:
    const NumberedTable& table_;
    QString title_;
    QList<QLineEdit*> boxes_;
    int dateBox_ = -1;
    int firstBox_ = 0;
    std::optional<qint64> original_;
};

}  // namespace dunvar
