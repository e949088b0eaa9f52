/*
 * Builds the editor for one workshop intake record inside the centred panel from centredPanel. It
 * adds one caption and one line edit per field to the panel's grid, and hands the boxes and the
 * shared accept and cancel buttons to NumberedRecordEditor. The list window it reports back to is
 * FrmPrincipalEntradasTaller.
 */
#include "purchases/FrmEntradasTaller.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "purchases/FrmPrincipalEntradasTaller.h"
#include "purchases/WorkshopIntake.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

FrmEntradasTaller::FrmEntradasTaller()
    : NumberedRecordEditor(workshopTable(), QStringLiteral("Entradas a Taller")) {
    setObjectName(QStringLiteral("FrmEntradasTaller"));
    setCaption(QStringLiteral("Entrada a Taller"));
    Frame1 = centredPanel(this, QStringLiteral("ENTRADAS A TALLER"));
    // The panel's title label is found by its name LblTitulo and then renamed, so any later lookup
    // must use the new name.
    LbLTitulo = Frame1->findChild<QLabel*>(QStringLiteral("LblTitulo"));
    LbLTitulo->setObjectName(QStringLiteral("LbLTitulo"));
    auto* grid = static_cast<QGridLayout*>(Frame1->layout());
    const char* captions[kWorkshopFieldCount] = {"Codigo",
                                                 "Fecha",
                                                 "Nombre",
                                                 "Telefono",
                                                 "Tipo",
                                                 "Modelo",
                                                 "Numero de Serie",
                                                 "Averias o Reparaciones a efectuar",
                                                 "Observaciones",
                                                 "Reparaciones Efectuadas",
                                                 "Total"};
    for (int i = 0; i < kWorkshopFieldCount; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), Frame1);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        TxtCampo[i] = new QLineEdit(Frame1);
        TxtCampo[i]->setObjectName(QStringLiteral("TxtCampo_%1").arg(i));
        // A length of zero or less sets no limit, and the box keeps the line edit's own maximum.
        const int length = workshopFieldLengths().at(i);
        if (length > 0) TxtCampo[i]->setMaxLength(length);
        // The code (field 0) and the total (field 10) are short right-aligned boxes.
        if (i == 0 || i == 10) {
            TxtCampo[i]->setAlignment(Qt::AlignRight);
            TxtCampo[i]->setFixedWidth(110);
        } else {
            // Fields that allow 50 or more characters get a wider box.
            TxtCampo[i]->setMinimumWidth(length >= 50 ? 380 : 180);
        }
        // Field rows start at grid row 1.
        grid->addWidget(label, 1 + i, 0);
        grid->addWidget(TxtCampo[i], 1 + i, 1, Qt::AlignLeft);
    }
    setBoxes(QList<QLineEdit*>(std::begin(TxtCampo), std::end(TxtCampo)), 1, 2, Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdAceptar);
    buttons->addWidget(CmdCancelar);
    // The buttons go in the row under the last field, spanning both columns and pushed to the
    // right by the stretch.
    grid->addLayout(buttons, 1 + kWorkshopFieldCount, 0, 1, 2);
}

NumberedRecordList* FrmEntradasTaller::listWindow() const {
    return dv::formIfExists<FrmPrincipalEntradasTaller>();
}

}  // namespace dunvar
