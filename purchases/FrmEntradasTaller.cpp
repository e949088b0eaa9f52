#include "purchases/FrmEntradasTaller.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Money.h"
#include "platform/Spanish.h"
#include "purchases/FrmPrincipalEntradasTaller.h"
#include "purchases/WorkshopIntake.h"
#include "salesdocs/DocumentWindowParts.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {
const QString kTitle = QStringLiteral("Entradas a Taller");
}

FrmEntradasTaller::FrmEntradasTaller() {
    setObjectName(QStringLiteral("FrmEntradasTaller"));
    setCaption(QStringLiteral("Entrada a Taller"));
    Frame1 = centredPanel(this, QStringLiteral("ENTRADAS A TALLER"));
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
        const int length = workshopFieldLengths().at(i);
        if (length > 0) TxtCampo[i]->setMaxLength(length);
        if (i == 0 || i == 10) {
            TxtCampo[i]->setAlignment(Qt::AlignRight);
            TxtCampo[i]->setFixedWidth(110);
        } else {
            TxtCampo[i]->setMinimumWidth(length >= 50 ? 380 : 180);
        }
        grid->addWidget(label, 1 + i, 0);
        grid->addWidget(TxtCampo[i], 1 + i, 1, Qt::AlignLeft);
    }
    CmdAceptar = pictureButton(Frame1, QStringLiteral("CmdAceptar"), QStyle::SP_DialogSaveButton,
                               QStringLiteral("Grabar datos, cuando estamos introduciendo un cliente"),
                               QStringLiteral("Aceptar"));
    CmdCancelar = pictureButton(Frame1, QStringLiteral("CmdCancelar"), QStyle::SP_DialogCancelButton,
                                QStringLiteral("Cancelar al introducir o modificar un cliente"),
                                QStringLiteral("Cancelar"));
    setCancelButton(CmdCancelar);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdAceptar);
    buttons->addWidget(CmdCancelar);
    grid->addLayout(buttons, 1 + kWorkshopFieldCount, 0, 1, 2);
    connect(CmdAceptar, &QPushButton::clicked, this, &FrmEntradasTaller::CmdAceptar_Click);
    connect(CmdCancelar, &QPushButton::clicked, this, [this] { unloadForm(); });
}

bool FrmEntradasTaller::startNew() {
    const auto next = nextWorkshopNumber(companyDb());
    if (!next) {
        dv::msgBox(dv::fullText(next.outcome()), dv::MsgButtons::Ok, dv::MsgIcon::Critical, kTitle);
        return false;
    }
    original_.reset();
    for (QLineEdit* b : TxtCampo) b->clear();
    TxtCampo[0]->setText(QString::number(next.value()));
    TxtCampo[1]->setText(dv::formatDate(QDate::currentDate()));
    TxtCampo[2]->setFocus();
    return true;
}

bool FrmEntradasTaller::startModify(qint64 number) {
    const auto rows =
        dv::sqlRows(companyDb(), QStringLiteral("SELECT * FROM T_ENTRADATALLER WHERE COD_ENT = ?"), {number});
    if (rows.isEmpty()) {
        dv::msgBox(QStringLiteral("No se encuentra la entrada a taller numero %1.").arg(number),
                   dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kTitle);
        return false;
    }
    original_ = number;
    for (int i = 0; i < kWorkshopFieldCount; ++i) {
        const QVariant v = rows.first().value(i);
        TxtCampo[i]->setText(v.isNull() ? QString()
                             : i == 10  ? dv::Money::fromVariant(v).toString(2)
                                        : v.toString());
    }
    TxtCampo[2]->setFocus();
    return true;
}

void FrmEntradasTaller::CmdAceptar_Click() {
    WorkshopBoxes b;
    for (QLineEdit* box : TxtCampo) b.texts << box->text();
    const dv::Outcome saved = storeWorkshopRecord(companyDb(), b, original_);
    if (!saved) {
        dv::msgBox(dv::fullText(saved), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kTitle);
        return;
    }
    const qint64 number = TxtCampo[0]->text().trimmed().toLongLong();
    unloadForm();
    if (auto* list = dv::formIfExists<FrmPrincipalEntradasTaller>()) list->recordSaved(number);
}

void FrmEntradasTaller::Form_Unload() {
    if (auto* list = dv::formIfExists<FrmPrincipalEntradasTaller>()) list->setEnabled(true);
}

}  // namespace dunvar
