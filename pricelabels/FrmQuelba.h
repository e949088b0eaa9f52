#pragma once
// Quelba's only window: a preview of one label to type into, the queue of
// labels below it, and a miniature sheet whose tick marks the first free
// label. Closing it ends the program.
#include <QList>

#include "platform/Form.h"
#include "pricelabels/LabelSheet.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QToolButton;

namespace quelba {

class FrmQuelba : public dv::Form {
    Q_OBJECT
public:
    FrmQuelba();

    QFrame* Shape1;
    QLineEdit* Text1[2];
    QFrame* Line1;
    QFrame* Shape2;
    QLineEdit* Text2;
    QLabel* Label1;
    QLineEdit* Text3;
    QFrame* Shape3;
    QCheckBox* Check1[kSheetPositions];
    QToolButton* CmdACont;
    QToolButton* CmdPrincipal;
    QToolButton* CmdBorrar;
    QToolButton* CmdCancelar;
    QListWidget* LstCampo1;
    QListWidget* LstCampo2;
    QListWidget* LstPrecio;
    QListWidget* LstOtros;

    void CmdACont_Click();
    void CmdBorrar_Click();
    void CmdPrincipal_Click();
    void Check1_Click(int index);

    // The queue as the four lists hold it, row by row.
    QList<Label> queue() const;
    SheetTicks ticks() const;
    const SheetCursor& cursor() const { return cursor_; }

private:
    QList<QListWidget*> queueLists() const;
    void selectRow(int row);
    void setTicks(const SheetTicks& ticks);

    SheetCursor cursor_;
};

}  // namespace quelba
