#pragma once
// The window of one party table (customers, suppliers and creditors, staff):
// codes proposed as the highest plus one, the name required, the identity
// number completed with its check letter on Enter, the party's account kept
// in the chart on every save, and a delete refused while documents name the
// party. FrmClientes, FrmProveedores and FrmPersonal set it up with their
// own texts and differences.
#include <QStringList>

#include "masterdata/Parties.h"
#include "shell/RecordWindow.h"

class QCheckBox;

namespace dunvar {

class PartyWindow : public RecordWindow {
    Q_OBJECT
public:
    // The table listed and edited; set by the openers before the window loads.
    QString Tabla;

    // The command array's handler by index (0 new ... 6 close).
    void CmdCliente_Click(int index) { commandClick(index); }

    // The texts of one party window.
    struct Setup {
        QString formName, caption, title, gridCaption, panelCaption, searchTitle;
        QStringList labels;  // of TxtCliente_0 .. TxtCliente_n
        QList<int> maxLengths;
        QStringList tips;  // of CmdCliente_0 .. CmdCliente_6 (empty: no tips)
        // Customers and staff share one layout of ten boxes.
        void usePersonBoxes();
    };

protected:
    PartyWindow(const PartyTable& table, const Setup& setup, QWidget* parent = nullptr);

    const PartyTable& party() const { return party_; }
    QCheckBox* check() const { return check_; }
    QSqlDatabase db() const;

    // The account a new party gets (empty when it has none).
    virtual QString proposedAccount(int code) const;
    // Last words before the boxes go into the row (code already checked).
    virtual void beforeStore(int code) { Q_UNUSED(code); }
    // Fills what new puts in the boxes besides the code.
    virtual void fillNew(int code);

    void doNew() override;
    void doSave() override;
    void doSearch() override;
    void doDelete() override;
    void Form_Load() override;

    // New: the list by code and the next code, or a message when none is left.
    bool startNew();

private:
    QString listTable() const;
    bool checkCode(int* code);
    bool completeNif();
    void chartChanged();

    const PartyTable& party_;
    QString searchTitle_;
    QCheckBox* check_ = nullptr;
};

}  // namespace dunvar
