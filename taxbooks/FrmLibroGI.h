#pragma once
// The income and expense book ("Libro de Gastos e Ingresos"), kept by hand in
// the record-window pattern: new, modify, save, search, delete, cancel, close.
#include "platform/Money.h"
#include "shell/RecordWindow.h"

namespace dunvar {

class FrmLibroGI : public RecordWindow {
    Q_OBJECT
public:
    FrmLibroGI();

    // 0 new, 1 modify, 2 save, 3 search, 4 delete, 5 cancel, 6 close.
    void CmdCliente_Click(int index) { commandClick(index); }

    // The sales-document list shows the entries that mention a document and
    // the document's total.
    Q_INVOKABLE void Busqueda_en_facturas(const QString& texto, dv::Money total);

    // The main window's command: shown in front, on the latest entry.
    void openFromMenu();

protected:
    void doNew() override;
    void doModify() override;
    void doSave() override;
    void doSearch() override;
    void doDelete() override;
    void beforeRowStored() override;
    void Form_Load() override;

private:
    void showList(const QString& sql, const QVariantList& params);
    void sizeColumns();
    // The amounts as they stood when modifying began: an amount box the user
    // left alone keeps the stored value, whatever its text shows.
    QString shownIncome_, shownExpense_;
    QVariant storedIncome_, storedExpense_;
};

}  // namespace dunvar
