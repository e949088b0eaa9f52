#pragma once
// The article catalogue ("Almacen de Productos"): articles with prices, VAT,
// stock and minimum stock. While an article is edited the sale price follows
// the margin typed and the margin the sale price typed; the family comes
// from the family window and the picture from a file of the user's choice.
#include <functional>

#include "platform/Database.h"
#include "shell/RecordWindow.h"

class QLabel;
class QPushButton;

namespace dunvar {

class FrmAlmacen : public RecordWindow {
    Q_OBJECT
public:
    FrmAlmacen();

    // The command array's handler: 0 new, 1 modify, 2 save, 3 search by
    // description, 4 delete, 5 cancel, 6 close, 7 delete the articles
    // without stock.
    void CmdAlm_Click(int index) { commandClick(index); }
    void CmdBuscarFamilia_Click();
    void CmdBuscarImagen_Click();

    // The family picked in the family window, written into the family box
    // while an article is being edited (a pick after the edit ended changes
    // nothing).
    void takeFamily(const QString& name);

protected:
    void doNew() override;
    void doSave() override;
    void doSearch() override;
    void doDelete() override;
    void doCancel() override;
    void doOther(int index) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void deriveSalePrice();
    void deriveMargin();
    void showPicture();
    void deleteWith(const QString& question, const std::function<dv::SqlResult()>& statement);
    bool checkNumbers();

    QLabel* picture_ = nullptr;
    QPushButton* family_ = nullptr;
    QPushButton* supplier_ = nullptr;
    QPushButton* image_ = nullptr;
};

}  // namespace dunvar
