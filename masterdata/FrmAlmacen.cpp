/*
 * Builds the article window on top of RecordWindow: a data control over T_Almacen of the company
 * database, a grid, one text box per kBoxes entry, picker buttons, and a command array whose
 * actions RecordWindow dispatches to the do* overrides. Boxes are reached by the Box enum, whose
 * values index kBoxes. While an article is edited, key releases in the margin and sale-price boxes
 * work out the other value through the Articles helpers. A new current row or a typed code works
 * out the margin again. A save first checks the required boxes, the number texts and that the code
 * is free, and only then calls storeRow.
 */
#include "masterdata/FrmAlmacen.h"

#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include "masterdata/Articles.h"
#include "masterdata/FrmFamilias.h"
#include "platform/DataControl.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/FileDialog.h"
#include "platform/Files.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

namespace {

const QString kDataTitle = QStringLiteral("Error en entrada de datos");

// Box index -> column, label.
struct BoxSpec {
    const char* column;
    const char* label;
};
// The order must match the Box enum: the loop below names box i "TxtAlm_i" and binds it to
// kBoxes[i].
const BoxSpec kBoxes[] = {{"COD_ART", "Codigo"},    {"DES_ART", "Articulo"},      {"FAM_ART", "Familia"},
                          {"PRO_ART", "Proveedor"}, {"PVD_ART", "Pr. Compra"},    {"MAR1_ART", "Margen"},
                          {"MAR2_ART", "Margen 2"}, {"PVP1_ART", "Pr. Venta"},    {"PVP2_ART", "PVP 2"},
                          {"STK_ART", "Stock"},     {"STKM_ART", "Stock Minimo"}, {"IMG_ART", "Imagen"},
                          {"IVA_ART", "IVA"}};

// Vat must stay the last value, because the box loop runs from 0 up to and including Vat.
enum Box {
    Code = 0,
    Description = 1,
    Family = 2,
    Supplier = 3,
    Purchase = 4,
    Margin = 5,
    Margin2 = 6,
    Sale = 7,
    Sale2 = 8,
    Stock = 9,
    MinStock = 10,
    Image = 11,
    Vat = 12
};

// Every refusal of typed data uses the same title.
void refuse(const QString& text) {
    dv::msgBox(text, dv::MsgButtons::Ok, dv::MsgIcon::Information, kDataTitle);
}

QString gridNumber(const QVariant& v) {
    // A null column shows as empty instead of 0,00.
    return v.isNull() ? QString() : dv::formatNumber(v.toDouble(), QStringLiteral("###,##0.00 "));
}

}  // namespace

FrmAlmacen::FrmAlmacen()
    : RecordWindow(QStringLiteral("FrmAlmacen"), QStringLiteral("Almacen de Productos")) {
    setTitleLabel(QStringLiteral("ARTICULOS"));
    setDataPanelCaption(QStringLiteral("Datos del Articulo"));
    // The database is passed as a function, so the data control fetches companyDb() itself each
    // time it calls it.
    createDataControl(
        QStringLiteral("ADO_Almacen"), QStringLiteral("DTA_Almacen"), QStringLiteral("LISTADO DE ARTICULOS"),
        [] { return companyDb(); }, QStringLiteral("T_Almacen"));
    setGridColumns({{QStringLiteral("COD_ART"), QStringLiteral("Codigo")},
                    {QStringLiteral("DES_ART"), QStringLiteral("Articulo")},
                    {QStringLiteral("FAM_ART"), QStringLiteral("Familia")},
                    {QStringLiteral("PRO_ART"), QStringLiteral("Proveedor")},
                    {QStringLiteral("PVD_ART"), QStringLiteral("PVD")},
                    {QStringLiteral("MAR1_ART"), QStringLiteral("Margen")},
                    {QStringLiteral("MAR2_ART"), QStringLiteral("Margen 2")},
                    {QStringLiteral("IVA_ART"), QStringLiteral("IVA")},
                    {QStringLiteral("PVP2_ART"), QStringLiteral("PVP 2")},
                    {QStringLiteral("STK_ART"), QStringLiteral("Stock")},
                    {QStringLiteral("STKM_ART"), QStringLiteral("Stock Minino")},
                    {QStringLiteral("PVP1_ART"), QStringLiteral("PVP")}});
    // Only these five columns get number formatting; the sale price and the stock columns show as
    // stored.
    for (const char* c : {"PVD_ART", "MAR1_ART", "MAR2_ART", "IVA_ART", "PVP2_ART"})
        setGridFormatter(QString::fromLatin1(c), gridNumber);

    for (int i = 0; i <= Vat; ++i) {
        // Only the code and description boxes get a width, the catalogue's limits; every other box
        // gets 0.
        const int width = i == Code ? kArticleCodeLength : i == Description ? kArticleDescriptionLength : 0;
        addTextBox(QStringLiteral("TxtAlm_%1").arg(i), QString::fromLatin1(kBoxes[i].column),
                   QString::fromLatin1(kBoxes[i].label), width);
    }
    textBox(Margin2)->setToolTip(QStringLiteral("Cantidad de euros que desea tener de ganancia"));

    // Prices, stock and VAT go into their number columns; a box left empty
    // leaves its column as it was (empty on a new article). The texts were
    // checked before the save copies them.
    for (int i : {Purchase, Margin, Margin2, Sale, Sale2, Stock, MinStock}) {
        const QString column = QString::fromLatin1(kBoxes[i].column);
        // An empty box hands back the row's current value, so saving leaves that column unchanged.
        // An unreadable text would become 0, but checkNumbers refuses it before any save.
        setBoxConversion(textBox(i), {}, [this, column](const QString& t) {
            if (t.trimmed().isEmpty()) return dataControl()->field(column);
            return QVariant(dv::parseNumber(t).value_or(0.0));
        });
    }
    // VAT goes through dv::toInt16; a text it cannot take becomes a null value.
    setBoxConversion(textBox(Vat), {}, [](const QString& t) {
        const auto v = dv::toInt16(t);
        return v ? QVariant(*v) : QVariant();
    });

    family_ = new QPushButton(QStringLiteral("..."));
    family_->setObjectName(QStringLiteral("CmdBuscarFamilia"));
    family_->setToolTip(QStringLiteral("Elegir la familia"));
    addBesideBox(textBox(Family), family_);
    supplier_ = new QPushButton(QStringLiteral("..."));
    supplier_->setObjectName(QStringLiteral("CmdBuscarProveedor"));
    addBesideBox(textBox(Supplier), supplier_);
    // The supplier's name is typed: this picker is never offered.
    supplier_->hide();
    image_ = new QPushButton(QStringLiteral("..."));
    image_->setObjectName(QStringLiteral("CmdBuscarImagen"));
    image_->setToolTip(QStringLiteral("Elegir la imagen"));
    addBesideBox(textBox(Image), image_);
    picture_ = new QLabel;
    picture_->setObjectName(QStringLiteral("ImgArt"));
    picture_->setFixedSize(64, 64);
    picture_->setScaledContents(true);
    picture_->setFrameShape(QFrame::StyledPanel);
    addBesideBox(textBox(Image), picture_);
    for (QWidget* w :
         {static_cast<QWidget*>(family_), static_cast<QWidget*>(supplier_), static_cast<QWidget*>(image_)})
        addEditingControl(w);
    // The family button opens the family window; the pick comes back later through takeFamily.
    connect(family_, &QPushButton::clicked, this, [this] { CmdBuscarFamilia_Click(); });
    connect(image_, &QPushButton::clicked, this, [this] { CmdBuscarImagen_Click(); });

    // The array is named "CmdAlm" with indexes 0 to 7; index 7 (Other) reaches doOther.
    const QString array = QStringLiteral("CmdAlm");
    addCommand(array, 0, RecordAction::New, QStringLiteral("Agregar nuevo producto"));
    addCommand(array, 1, RecordAction::Modify, QStringLiteral("Modificar un producto existente"));
    addCommand(array, 2, RecordAction::Save, QStringLiteral("Grabar un producto que estemos introduciendo"));
    addCommand(array, 3, RecordAction::Search,
               QStringLiteral("Buscar un producto o varios segun el nombre de este"));
    addCommand(array, 4, RecordAction::Delete, QStringLiteral("Borrar Producto"));
    addCommand(array, 5, RecordAction::Cancel, QStringLiteral("Cancelar al introducir un nuevo producto"));
    addCommand(array, 6, RecordAction::Close, QStringLiteral("Cerrar esta ventana"));
    addCommand(array, 7, RecordAction::Other, QStringLiteral("Eliminar Productos sin Stock"),
               QStringLiteral("Sin stock"));
    // The edit starts in the description box; doNew fills the code itself.
    setFirstEditBox(textBox(Description));

    // Enter walks code, description, family, supplier, purchase price and
    // margin, then stock and minimum stock, and ends on the save button.
    dv::setEnterChain({textBox(Code), textBox(Description), textBox(Family), textBox(Supplier),
                       textBox(Purchase), textBox(Margin), textBox(Stock), textBox(MinStock),
                       commandButton(2)});
    // Only these four price boxes turn a typed dot into a comma; the second sale price does not.
    for (int i : {Purchase, Margin, Margin2, Sale}) dv::installCommaForDot(textBox(i));

    // Routes the key events of these two boxes through eventFilter below.
    textBox(Margin)->installEventFilter(this);
    textBox(Sale)->installEventFilter(this);
    // The margin shown is the one the prices imply: worked out again for
    // every row shown and for every code typed.
    connect(textBox(Code), &QLineEdit::textEdited, this, [this] { deriveMargin(); });
    // A new current row means new prices, so the margin shown is recomputed from them.
    connect(dataControl(), &dv::DataControl::currentChanged, this, [this] { deriveMargin(); });
    // textChanged also fires when code or browsing writes the box, so the picture follows both the
    // picker and row changes.
    connect(textBox(Image), &QLineEdit::textChanged, this, [this] { showPicture(); });
}

void FrmAlmacen::Form_Load() {
    RecordWindow::Form_Load();
    // The whole catalogue is listed once the base load has run.
    list(QStringLiteral("Select * from T_Almacen"));
}

bool FrmAlmacen::eventFilter(QObject* watched, QEvent* event) {
    // Each key in the margin box prices the article; each key in the sale
    // price box gives its margin. Only while editing: a browsed row shows what
    // is stored.
    if (event->type() == QEvent::KeyRelease && isEditing()) {
        // On key release the box already holds the key's character, so the price is worked out
        // from the full text.
        if (watched == textBox(Margin)) deriveSalePrice();
        if (watched == textBox(Sale)) {
            // A margin that cannot be derived leaves the margin box as it was.
            if (auto m = marginFromSalePrice(boxText(Sale), boxText(Purchase), boxText(Vat)))
                textBox(Margin)->setText(*m);
        }
    }
    // The event always goes on to the base class; nothing is consumed here.
    return RecordWindow::eventFilter(watched, event);
}

void FrmAlmacen::deriveSalePrice() {
    if (auto s = salePriceFromMargin(boxText(Purchase), boxText(Margin), boxText(Vat)))
        textBox(Sale)->setText(*s);
}

void FrmAlmacen::deriveMargin() {
    // If any of the three boxes is empty, the margin is cleared rather than kept. This differs
    // from the key handling, which leaves it alone.
    if (boxText(Sale).isEmpty() || boxText(Purchase).isEmpty() || boxText(Vat).isEmpty()) {
        textBox(Margin)->clear();
        return;
    }
    if (auto m = marginFromSalePrice(boxText(Sale), boxText(Purchase), boxText(Vat)))
        textBox(Margin)->setText(*m);
}

void FrmAlmacen::showPicture() {
    const QString path = boxText(Image);
    if (path.isEmpty()) {
        picture_->clear();
        return;
    }
    QPixmap p;
    // If the file cannot be loaded, the picture shown before stays.
    if (p.load(dv::resolvePath(path))) picture_->setPixmap(p);
}

void FrmAlmacen::doNew() {
    // The list in code order, on its last article, as the user expects to
    // see where the new one goes.
    list(QStringLiteral("select * from T_Almacen order by 1"));
    // moveLast runs only when the list has rows.
    if (dataControl()->recordCount() > 0) dataControl()->moveLast();
    const auto code = nextArticleCode(companyDb());
    // A failed read stops before beginEditing, so no edit starts and no code is ever guessed.
    if (!code) {
        dv::msgBox(dv::fullText(code.outcome(), QStringLiteral("\n")), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical, kDataTitle);
        return;
    }
    beginEditing(true);
    textBox(Code)->setText(*code);
    // Because the sale box is empty, deriveMargin below clears the margin box.
    textBox(Sale)->clear();
    textBox(Sale2)->clear();
    textBox(Purchase)->setText(QStringLiteral("0"));
    // A new article starts with the program's default VAT.
    textBox(Vat)->setText(QString::number(state().IVA_DEFAULT));
    deriveMargin();
    textBox(Description)->setFocus(Qt::OtherFocusReason);
}

bool FrmAlmacen::checkNumbers() {
    for (int i : {Purchase, Margin, Margin2, Sale, Sale2, Stock, MinStock, Vat}) {
        const QString t = boxText(i).trimmed();
        if (t.isEmpty()) continue;
        // VAT must be a whole number that dv::toInt16 takes; the other boxes may hold any number.
        const bool ok = i == Vat ? dv::toInt16(t).has_value() : dv::parseNumber(t).has_value();
        if (ok) continue;
        refuse(QStringLiteral("El valor de \"%1\" no es un número: %2")
                   .arg(QString::fromLatin1(kBoxes[i].label), t));
        textBox(i)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void FrmAlmacen::doSave() {
    // Does nothing without a current row.
    if (dataControl()->currentRow() < 0) return;
    // Code, description, sale price and VAT are required; the other boxes may stay empty.
    if (boxText(Description).trimmed().isEmpty() || boxText(Code).trimmed().isEmpty() ||
        boxText(Sale).trimmed().isEmpty() || boxText(Vat).trimmed().isEmpty()) {
        refuse(QStringLiteral("Faltan datos por introducir"));
        return;
    }
    if (!checkNumbers()) return;
    const QString code = boxText(Code);
    const bool adding = dataControl()->isNewRow();
    // The lookup runs only when adding or when the code was changed. An unchanged code is false
    // without a query, so a row is never in clash with itself.
    const auto inUse = (adding || code != dataControl()->field(QStringLiteral("COD_ART")).toString())
                           ? articleCodeInUse(companyDb(), code)
                           : dv::Result<bool>(false);
    // If the lookup fails, the save stops with the database's error instead of treating the code
    // as free.
    if (!inUse) {
        dv::msgBox(dv::fullText(inUse.outcome(), QStringLiteral("\n")), dv::MsgButtons::Ok,
                   dv::MsgIcon::Critical);
        return;
    }
    if (*inUse) {
        refuse(
            QStringLiteral("El codigo del articulo introducido esta ya usado. Los codigos de articulos no "
                           "pueden repetirse. Cambie el codigo y vuelva a grabar los datos"));
        textBox(Code)->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A row the database refuses is not stored: the user sees why and goes
    // on editing.
    if (!storeRow()) return;
    // The window leaves editing only after the row was stored.
    showBrowseState();
}

void FrmAlmacen::doSearch() {
    const QString text = askSearchText(QStringLiteral("Introduce el articulo a buscar"),
                                       QStringLiteral("Busqueda de articulo"));
    // The text is wrapped in % so it matches anywhere in the description; an empty text lists
    // every article.
    list(QStringLiteral("select * from T_Almacen where DES_ART like ? order by DES_ART,FAM_ART"),
         {QLatin1Char('%') + text + QLatin1Char('%')});
}

void FrmAlmacen::deleteWith(const QString& question, const std::function<dv::SqlResult()>& statement) {
    if (refuseEmptyDelete()) return;
    if (dv::msgBox(question, dv::MsgButtons::YesNo, dv::MsgIcon::None, QStringLiteral("Atencion")) !=
        dv::MsgResult::Yes)
        return;
    // The row is taken before the statement runs, so relistAt can come back near the same place.
    const int row = dataControl()->currentRow();
    const dv::SqlResult r = statement();
    // The error is shown, but the list is still rebuilt.
    if (!r.ok)
        dv::msgBox(r.error, dv::MsgButtons::Ok, dv::MsgIcon::None,
                   QStringLiteral("Se ha producido un error:"));
    relistAt(row);
}

void FrmAlmacen::doDelete() {
    // The code is read before the question is asked, and the lambda holds it by value.
    const QString code = dataControl()->field(QStringLiteral("COD_ART")).toString();
    deleteWith(QStringLiteral("¿Desea borrar el registro?"),
               [code] { return deleteArticle(companyDb(), code); });
}

void FrmAlmacen::doOther(int index) {
    // Only index 7, "Sin stock", has an action here.
    if (index != 7) return;
    deleteWith(QStringLiteral("Se borraran todos los articulos sin stock, ¿Desea continuar?"),
               [] { return purgeArticlesWithoutStock(companyDb()); });
}

void FrmAlmacen::doCancel() {
    cancelEditing();
    // The refresh reloads the rows after the edit was dropped.
    dataControl()->refresh();
}

void FrmAlmacen::CmdBuscarFamilia_Click() {
    auto* families = dv::form<FrmFamilias>();
    families->Llamado = QStringLiteral("Almacen");
    families->showAndActivate();
}

void FrmAlmacen::CmdBuscarImagen_Click() {
    // A cancelled dialog returns an empty name and leaves the box as it was.
    const QString file = dv::openFileName(this, QString(), dv::programFolder());
    if (!file.isEmpty()) textBox(Image)->setText(file);
    // Every relative file name of the program resolves in the program folder.
    const QString folder = state().Ruta_Programa.isEmpty() ? dv::programFolder() : state().Ruta_Programa;
    // Runs whether or not a file was chosen. Ruta_Programa is used when set, else the program
    // folder.
    QDir::setCurrent(folder);
}

void FrmAlmacen::takeFamily(const QString& name) {
    // Outside editing, a pick is ignored.
    if (isEditing()) textBox(Family)->setText(name);
}

}  // namespace dunvar
