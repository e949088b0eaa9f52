/*
 * Builds the receipt editor on top of the shared numbered-record editor. It lays out a panel like
 * the printed receipt, puts six boxes in column order and shows the company logo when the window
 * loads. Numbering, filling and saving live in the base class and work only once setBoxes has the
 * boxes. This class adds the layout and a button that puts today's date in the date box. It also
 * names the receipt list as the window to re-enable and refresh.
 */
#include "purchases/FrmRecibos.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "platform/Files.h"
#include "platform/Spanish.h"
#include "purchases/FrmPrincipalRecibos.h"
#include "purchases/Receipts.h"
#include "shell/ProgramState.h"
#include "windowparts/ControlFactories.h"

namespace dunvar {

FrmRecibos::FrmRecibos() : NumberedRecordEditor(receiptTable(), QStringLiteral("Recibos")) {
    setObjectName(QStringLiteral("FrmRecibos"));
    setCaption(QStringLiteral("Recibo"));
    Frame1 = centredPanel(this, QStringLiteral("RECIBO"));
    // The panel helper makes the title under the name LblTitulo, so the lookup has to come before
    // the rename on the next line.
    LbLTitulo = Frame1->findChild<QLabel*>(QStringLiteral("LblTitulo"));
    LbLTitulo->setObjectName(QStringLiteral("LbLTitulo"));
    auto* grid = static_cast<QGridLayout*>(Frame1->layout());
    // The title stands right of the logo, as on paper.
    grid->removeWidget(LbLTitulo);
    Image1 = new QLabel(Frame1);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The logo takes columns 0 and 1 and the title columns 2 and 3 of row 0; every later row spans
    // the same four columns.
    grid->addWidget(Image1, 0, 0, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(LbLTitulo, 0, 2, 1, 2, Qt::AlignCenter);

    // Caption 6 follows the shaded amount-in-words box on the same row, and caption 7 follows the
    // figure box at the bottom, so both carry the currency word.
    const char* captions[8] = {"RECIBO Nº",      "FECHA", "RECIBI DE D./Dñ", "LA CANTIDAD DE",
                               "EN CONCEPTO DE", "SON",   "€UROS",           "€UROS"};
    for (int i = 0; i < 8; ++i) {
        Label1[i] = new QLabel(QString::fromUtf8(captions[i]), Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    // All six boxes are placed below and handed to setBoxes, so kReceiptFieldCount has to cover
    // every slot of TxtCampo.
    for (int i = 0; i < kReceiptFieldCount; ++i) {
        TxtCampo[i] = new QLineEdit(Frame1);
        TxtCampo[i]->setObjectName(QStringLiteral("TxtCampo_%1").arg(i));
    }
    // The shaded bands of the printed receipt.
    for (int i : {3, 5})
        TxtCampo[i]->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(192, 192, 192); }"));
    // Box 0 is the number and box 5 the amount in figures; both are right-aligned like numbers.
    for (int i : {0, 5}) {
        TxtCampo[i]->setAlignment(Qt::AlignRight);
        TxtCampo[i]->setFixedWidth(120);
    }
    TxtCampo[1]->setFixedWidth(120);
    for (int i : {2, 3, 4}) TxtCampo[i]->setMinimumWidth(420);
    Command1 = pictureButton(Frame1, QStringLiteral("Command1"), QStyle::SP_ArrowDown,
                             QStringLiteral("Poner la fecha de hoy"), QStringLiteral("Hoy"));
    // Only the date box changes; nothing is stored until the accept button is pressed.
    connect(Command1, &QPushButton::clicked, this,
            [this] { TxtCampo[1]->setText(dv::formatDate(QDate::currentDate())); });

    auto* number = new QHBoxLayout;
    number->addStretch(1);
    number->addWidget(Label1[0]);
    number->addWidget(TxtCampo[0]);
    grid->addLayout(number, 1, 0, 1, 4);
    auto* date = new QHBoxLayout;
    date->addStretch(1);
    date->addWidget(Label1[1]);
    date->addWidget(TxtCampo[1]);
    date->addWidget(Command1);
    grid->addLayout(date, 2, 0, 1, 4);
    grid->addWidget(Label1[2], 3, 0);
    grid->addWidget(TxtCampo[2], 3, 1, 1, 3);
    grid->addWidget(Label1[3], 4, 0);
    grid->addWidget(TxtCampo[3], 4, 1, 1, 2);
    grid->addWidget(Label1[6], 4, 3);
    grid->addWidget(Label1[4], 5, 0);
    grid->addWidget(TxtCampo[4], 5, 1, 1, 3);
    grid->addWidget(Label1[5], 6, 0);
    Label2 = new QLabel(QStringLiteral("Fdo."), Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    auto* figure = new QHBoxLayout;
    figure->addWidget(TxtCampo[5]);
    figure->addWidget(Label1[7]);
    figure->addStretch(1);
    figure->addWidget(Label2);
    figure->addSpacing(160);
    grid->addLayout(figure, 6, 1, 1, 3);

    // Box 1 is the date that startNew fills with today, and box 2, the customer, gets the focus.
    // The accept and cancel buttons are created inside this call, so the button row below can only
    // be built after it.
    setBoxes(QList<QLineEdit*>(std::begin(TxtCampo), std::end(TxtCampo)), 1, 2, Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdAceptar);
    buttons->addWidget(CmdCancelar);
    grid->addLayout(buttons, 7, 0, 1, 4);
}

void FrmRecibos::Form_Load() {
    // The company's logo, as on the printed receipt; none when it is not set
    // or cannot be read.
    Image1->clear();
    // The label was cleared just above, before this early return, so an unset logo leaves it empty
    // instead of keeping one read earlier.
    const QString logo = state().Logo;
    if (logo.isEmpty()) return;
    // A relative logo path is resolved by the platform helper first; auto-transform applies the
    // orientation stored in the image itself.
    QImageReader reader(dv::resolvePath(logo));
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A picture that cannot be read stays as the cleared label. A readable one is scaled to fit
    // 160 by 80 and keeps its proportions: a 400 by 100 logo becomes 160 by 40.
    if (!image.isNull())
        Image1->setPixmap(
            QPixmap::fromImage(image.scaled(160, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Null when the list window does not exist. The editor then neither re-enables nor refreshes a
// list after it unloads or saves.
NumberedRecordList* FrmRecibos::listWindow() const {
    return dv::formIfExists<FrmPrincipalRecibos>();
}

}  // namespace dunvar
