/*
 * Builds the families window on T_Familias and runs both of its uses. Form_Load lists every family
 * and, according to Llamado, shows buttons 0 to 5 for the menu or hides them for the article
 * window. The pick is reached from the accept button, a grid double click, or Enter on the grid
 * when not editing. It hands the current family's name to a loaded FrmAlmacen through takeFamily
 * and closes, but only when Llamado is "Almacen"; with any other word the pick does nothing. After
 * a delete the list moves back to its first row when any rows remain.
 */
#include "masterdata/FrmFamilias.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "masterdata/FrmAlmacen.h"
#include "platform/DataControl.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {
// These are the two caller words compared against Llamado.
const QString kFromMenu = QStringLiteral("PADRE");
const QString kFromArticles = QStringLiteral("Almacen");
}  // namespace

FrmFamilias::FrmFamilias()
    : RecordWindow(QStringLiteral("FrmFamilias"), QStringLiteral("Familias de Productos")) {
    setTitleLabel(QStringLiteral("FAMILIAS DE PRODUCTOS"));
    createDataControl(
        QStringLiteral("ADO_Familias"), QStringLiteral("DTA_Familias"),
        QStringLiteral("Familias de Articulos"), [] { return companyDb(); }, QStringLiteral("T_Familias"));
    setGridColumns({{QStringLiteral("ID_FAM"), QStringLiteral("CODIGO")},
                    {QStringLiteral("NOM_FAM"), QStringLiteral("NOMBRE")}});
    grid()->setToolTip(QStringLiteral("Pulse doble click o enter sobre la familia a elegir"));
    // The grid filter lets Enter act as a pick.
    grid()->installEventFilter(this);

    QLineEdit* name = addTextBox(QStringLiteral("TxtFamilia"), QStringLiteral("NOM_FAM"),
                                 QStringLiteral("NOMBRE DE LA FAMILIA"));
    name->setToolTip(QStringLiteral("Introduzca la familia"));
    setFirstEditBox(name);

    const QString array = QStringLiteral("CmdFamilia");
    addCommand(array, 0, RecordAction::New, QStringLiteral("Agregar un nuevo cliente"));
    addCommand(array, 1, RecordAction::Modify, QStringLiteral("Modificar un cliente existente"));
    addCommand(array, 2, RecordAction::Save,
               QStringLiteral("Grabar datos, cuando estamos introduciendo un cliente"));
    addCommand(array, 3, RecordAction::Search, QStringLiteral("Buscar uno o varios clientes, por su nombre"));
    addCommand(array, 4, RecordAction::Delete, QStringLiteral("Borrar un cliente"));
    addCommand(array, 5, RecordAction::Cancel,
               QStringLiteral("Cancelar al introducir o modificar un cliente"));
    addCommand(array, 6, RecordAction::Close, QStringLiteral("Cerrar esta ventana"));

    // The pick sits in its own frame, centred under the list.
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* row = new QHBoxLayout(frame);
    accept_ =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Aceptar"), frame);
    accept_->setObjectName(QStringLiteral("CmdAceptar"));
    accept_->setToolTip(QStringLiteral("Elegir la familia"));
    row->addWidget(accept_);
    mainLayout()->addWidget(frame, 0, Qt::AlignHCenter);
    connect(accept_, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
}

void FrmFamilias::Form_Load() {
    RecordWindow::Form_Load();
    // The opening lists the whole table without any ordering.
    list(QStringLiteral("select * from T_Familias"));
    // The buttons that keep the families are for the main menu's caller; the
    // picker offers the list, the pick and the close button.
    if (Llamado == kFromMenu || Llamado == kFromArticles) {
        // "PADRE" shows buttons 0 to 5 and "Almacen" hides them; close (6) is untouched either
        // way. Any other word leaves the buttons as they were built.
        for (int i = 0; i <= 5; ++i) commandButton(i)->setVisible(Llamado == kFromMenu);
    }
}

void FrmFamilias::doSearch() {
    const QString text = askSearchText(QStringLiteral("Introduce el nombre o parte del nombre a buscar"),
                                       QStringLiteral("Busqueda de Familias"));
    // The text matches anywhere in the name, so "bebi" becomes "%bebi%".
    list(QStringLiteral("select * from T_Familias where NOM_FAM like ? order by NOM_FAM"),
         {QLatin1Char('%') + text + QLatin1Char('%')});
}

void FrmFamilias::doDelete() {
    RecordWindow::doDelete();
    // An empty table leaves the cursor where the base delete put it.
    if (dataControl()->recordCount() > 0) dataControl()->moveFirst();
}

void FrmFamilias::CmdAceptar_Click() {
    ensureLoaded();
    // The pick acts only for the article window's caller; for "PADRE" the window stays open.
    if (Llamado != kFromArticles) return;
    // The name reaches the article window only when it exists and is loaded; box 0 holds the
    // family name.
    if (auto* articles = dv::formIfExists<FrmAlmacen>(); articles && articles->isLoaded())
        articles->takeFamily(boxText(0));
    // Closing drops a family typed but not saved.
    unloadForm();
}

void FrmFamilias::onGridDoubleClick() {
    CmdAceptar_Click();
}

bool FrmFamilias::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and Enter are consumed even while editing, when the pick is skipped; all other
        // keys go on to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (!isEditing()) CmdAceptar_Click();
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

}  // namespace dunvar
