/*
 * Builds the label window at fixed pixel positions converted from twips. It holds a preview of one
 * label, a miniature sheet of check boxes and four parallel lists that make up the print queue.
 * Adding copies the four preview texts into one item in each list, and selection, scrolling and
 * deletion are mirrored across all four so each row stays one label. Printing hands the queue, a
 * copy of the ticks and the window's cursor to printQueue, and writes the moved tick back only
 * after a printed run. The sheet boxes behave as one choice: clicking a box unticks every other
 * box.
 */
#include "pricelabels/FrmQuelba.h"

#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>

#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/PrintRun.h"

namespace quelba {

namespace {

const QString kTitle = QStringLiteral("Quelba");
const QColor kWindowGreen(192, 255, 192);
const QColor kYellow(255, 255, 0);

// The window was drawn in twips; 15 of them make a pixel on a 96 dpi screen.
QRect twips(int left, int top, int width, int height) {
    // Integer division truncates each value separately; for example 375 twips give 25 px and 4095
    // give 273 px.
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

QFont arial(double points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Base is set as well as Window, because line edits paint their inside with Base.
void setBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The boxes have no frame and no margins, so their text sits directly on the painted label shapes.
QLineEdit* previewBox(QWidget* parent, const QString& name, const QRect& geometry, const QFont& font,
                      Qt::Alignment alignment, const QColor& background = Qt::white) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFrame(false);
    box->setFont(font);
    box->setAlignment(alignment | Qt::AlignVCenter);
    box->setTextMargins(0, 0, 0, 0);
    setBackground(box, background);
    return box;
}

QFrame* shape(QWidget* parent, const QString& name, const QRect& geometry, const QString& style) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    // The rule is scoped to the frame's own object name, so child widgets do not inherit the
    // border or background.
    frame->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(name, style));
    return frame;
}

// The style has no printer among its pictures, and a floppy disk would say
// "save"; without an icon theme a small printer is drawn.
QIcon printerIcon() {
    // A 32 x 32 transparent picture: the paper, the printer body, the printed sheet with two text
    // lines, and a green lamp.
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(70, 70, 70), 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9.5, 3.5, 13, 9));
    p.setBrush(QColor(95, 100, 110));
    p.drawRoundedRect(QRectF(2.5, 10.5, 27, 12), 3, 3);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 18.5, 17, 11));
    p.drawLine(QPointF(10.5, 22.5), QPointF(21.5, 22.5));
    p.drawLine(QPointF(10.5, 25.5), QPointF(18.5, 25.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 210, 70));
    p.drawEllipse(QRectF(24, 13, 3, 3));
    return QIcon(picture);
}

QToolButton* pictureButton(QWidget* parent, const QString& name, const QRect& geometry,
                           const QString& caption, const QString& tip, const QString& theme,
                           const QIcon& fallback) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setText(caption);
    button->setToolTip(tip);
    // The theme icon is used when the desktop provides it; otherwise the given fallback is used.
    button->setIcon(QIcon::fromTheme(theme, fallback));
    button->setIconSize(QSize(28, 28));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    return button;
}

QListWidget* queueList(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A scroll bar under one list only would shift its rows against the
    // others'; a long text shows whole in its tip instead.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return list;
}

}  // namespace

FrmQuelba::FrmQuelba() {
    setObjectName(QStringLiteral("FrmQuelba"));
    setTopLevel(true);
    setCaption(kTitle);
    setBackground(this, kWindowGreen);
    // The designed window is 7500 x 5970 twips with its frame; this is its
    // inside, just round the queue lists.
    setFixedSize(7455 / 15, 5880 / 15);

    // Shapes first: whatever is made later lies on top of them.
    Shape1 = shape(this, QStringLiteral("Shape1"), twips(240, 240, 4095, 2835),
                   QStringLiteral("background: white; border: 1px dotted black;"));
    Shape2 = shape(this, QStringLiteral("Shape2"), twips(360, 1320, 3855, 1335),
                   QStringLiteral("background: rgb(255, 255, 0); border: none;"));
    // A 2 px black bar centred on the 1200-twip mark, running from 360 to 4200 twips, which is 256
    // px wide.
    Line1 = shape(this, QStringLiteral("Line1"), QRect(360 / 15, 1200 / 15 - 1, (4200 - 360) / 15, 2),
                  QStringLiteral("background: black; border: none;"));
    Shape3 = shape(this, QStringLiteral("Shape3"), twips(4560, 240, 1215, 1455),
                   QStringLiteral("background: white; border: 1px solid black;"));

    const QFont lineFont = arial(15.75);
    Text1[0] =
        previewBox(this, QStringLiteral("Text1_0"), twips(360, 360, 3855, 375), lineFont, Qt::AlignLeft);
    Text1[1] =
        previewBox(this, QStringLiteral("Text1_1"), twips(360, 720, 3855, 375), lineFont, Qt::AlignLeft);
    Text1[0]->setPlaceholderText(QStringLiteral("Primera línea"));
    Text1[1]->setPlaceholderText(QStringLiteral("Segunda línea"));
    Text2 = previewBox(this, QStringLiteral("Text2"), twips(480, 1680, 3135, 855), arial(36, true),
                       Qt::AlignRight, kYellow);
    Text2->setText(QStringLiteral("0,00"));
    Text2->setToolTip(QStringLiteral("Precio"));
    Label1 = new QLabel(QStringLiteral("€"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(twips(3720, 1920, 495, 615));
    Label1->setFont(arial(20.25));
    // The euro sign is drawn straight over the yellow shape, with no background of its own.
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Text3 =
        previewBox(this, QStringLiteral("Text3"), twips(360, 2760, 3855, 255), arial(9.75), Qt::AlignHCenter);
    Text3->setPlaceholderText(QStringLiteral("Línea inferior"));

    for (int n = 0; n < kSheetPositions; ++n) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("Check1_%1").arg(n));
        // Three boxes per row, 24 px apart across and 16 px down; for example box 4 is column 1,
        // row 1, at (336, 40).
        box->setGeometry(4680 / 15 + 24 * (n % kSheetColumns), 360 / 15 + 16 * (n / kSheetColumns), 17, 17);
        box->setToolTip(QStringLiteral("Posición %1 de la hoja").arg(n + 1));
        setBackground(box, Qt::white);
        // clicked fires only on a user click, not on setChecked, so setTicks and the default tick
        // never run Check1_Click.
        connect(box, &QCheckBox::clicked, this, [this, n] { Check1_Click(n); });
        Check1[n] = box;
    }
    // The sheet starts with the first position as the first free label.
    Check1[0]->setChecked(true);

    CmdACont = pictureButton(this, QStringLiteral("CmdACont"), twips(6120, 240, 1095, 975),
                             QStringLiteral("Añadir"), QStringLiteral("Añadir la etiqueta a la cola"),
                             QStringLiteral("list-add"), style()->standardIcon(QStyle::SP_ArrowDown));
    CmdPrincipal = pictureButton(this, QStringLiteral("CmdPrincipal"), twips(6120, 1200, 1095, 975),
                                 QStringLiteral("Imprimir"), QStringLiteral("Imprimir la cola de etiquetas"),
                                 QStringLiteral("document-print"), printerIcon());
    CmdBorrar = pictureButton(this, QStringLiteral("CmdBorrar"), twips(4920, 2160, 1215, 975),
                              QStringLiteral("Eliminar"), QStringLiteral("Eliminar"),
                              QStringLiteral("edit-delete"), style()->standardIcon(QStyle::SP_TrashIcon));
    CmdCancelar =
        pictureButton(this, QStringLiteral("CmdCancelar"), twips(6120, 2160, 1095, 975),
                      QStringLiteral("Cerrar"), QStringLiteral("Cerrar esta ventana"),
                      QStringLiteral("window-close"), style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(CmdACont, &QToolButton::clicked, this, [this] { CmdACont_Click(); });
    connect(CmdPrincipal, &QToolButton::clicked, this, [this] { CmdPrincipal_Click(); });
    connect(CmdBorrar, &QToolButton::clicked, this, [this] { CmdBorrar_Click(); });
    // Cerrar unloads the form rather than only hiding it.
    connect(CmdCancelar, &QToolButton::clicked, this, [this] { unloadForm(); });

    LstCampo1 = queueList(this, QStringLiteral("LstCampo1"), twips(120, 3360, 2055, 2400));
    LstCampo2 = queueList(this, QStringLiteral("LstCampo2"), twips(2160, 3360, 2055, 2400));
    LstPrecio = queueList(this, QStringLiteral("LstPrecio"), twips(4200, 3360, 1095, 2400));
    LstOtros = queueList(this, QStringLiteral("LstOtros"), twips(5280, 3360, 2055, 2400));
    for (QListWidget* list : queueLists()) {
        // Choosing a row in any list selects the same row in all four.
        connect(list, &QListWidget::currentRowChanged, this, [this](int row) { selectRow(row); });
        // The four lists scroll as one, so a row reads across as one label.
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            // Setting a value a bar already holds emits nothing, so the mirrored scrolling stops
            // after one round.
            for (QListWidget* other : queueLists()) other->verticalScrollBar()->setValue(value);
        });
    }

    // Enter moves from box to box and ends on the add button; the tab order follows the same path.
    dv::setEnterChain({Text1[0], Text1[1], Text2, Text3, CmdACont});
    setTabOrder(Text1[0], Text1[1]);
    setTabOrder(Text1[1], Text2);
    setTabOrder(Text2, Text3);
    setTabOrder(Text3, CmdACont);
    Text1[0]->setFocus();
}

QList<QListWidget*> FrmQuelba::queueLists() const {
    // The order matches the fields of Label and the texts taken in CmdACont_Click; queue() relies
    // on the same order.
    return {LstCampo1, LstCampo2, LstPrecio, LstOtros};
}

void FrmQuelba::CmdACont_Click() {
    const QString texts[] = {Text1[0]->text(), Text1[1]->text(), Text2->text(), Text3->text()};
    const QList<QListWidget*> lists = queueLists();
    // One item goes into each of the four lists, so all the lists keep the same row count.
    for (int i = 0; i < 4; ++i) {
        auto* item = new QListWidgetItem(texts[i]);
        item->setToolTip(texts[i]);
        lists[i]->addItem(item);
    }
    // The preview keeps its texts for the next, similar label.
    Text1[0]->setFocus();
}

void FrmQuelba::CmdBorrar_Click() {
    const int row = LstCampo1->currentRow();
    // After selectRow(-1) nothing is current or selected, so the click does nothing until a row is
    // chosen again.
    if (row < 0 || !LstCampo1->item(row)->isSelected()) return;
    for (QListWidget* list : queueLists()) {
        // Signals are blocked so that each removal does not call selectRow while the lists still
        // hold different row counts.
        const QSignalBlocker block(list);
        delete list->takeItem(row);
    }
    // Nothing stays selected, so a second click removes nothing more.
    selectRow(-1);
}

void FrmQuelba::selectRow(int row) {
    for (QListWidget* list : queueLists()) {
        const QSignalBlocker block(list);
        // Signals are blocked so that making a row current does not feed back through
        // currentRowChanged into this same method.
        list->setCurrentRow(row);
        if (row < 0) list->clearSelection();
    }
}

// A click on the box already ticked leaves it unticked and clears the others too, which leaves no
// start position.
void FrmQuelba::Check1_Click(int index) {
    for (int n = 0; n < kSheetPositions; ++n)
        if (n != index) Check1[n]->setChecked(false);
}

SheetTicks FrmQuelba::ticks() const {
    SheetTicks ticks{};
    for (int n = 0; n < kSheetPositions; ++n) ticks[n] = Check1[n]->isChecked();
    return ticks;
}

void FrmQuelba::setTicks(const SheetTicks& ticks) {
    for (int n = 0; n < kSheetPositions; ++n) Check1[n]->setChecked(ticks[n]);
}

// Reads every list at the same row, which holds because rows are only added and removed in all
// four lists together.
QList<Label> FrmQuelba::queue() const {
    QList<Label> labels;
    for (int row = 0; row < LstCampo1->count(); ++row)
        labels.append({LstCampo1->item(row)->text(), LstCampo2->item(row)->text(),
                       LstPrecio->item(row)->text(), LstOtros->item(row)->text()});
    return labels;
}

void FrmQuelba::CmdPrincipal_Click() {
    // A copy: printQueue moves the tick in it, and it is written back to the boxes only when the
    // run printed.
    SheetTicks sheet = ticks();
    // On a machine without a printer the sheets go to a PDF file; the user
    // is told where when the run ends, or the print seems lost.
    const dv::PrintRun run(
        {QStringLiteral("Las etiquetas se han guardado en el archivo:\n%1"),
         QStringLiteral("No se han podido guardar las etiquetas en el archivo:\n%1"),
         QStringLiteral("Las etiquetas se han guardado en %1 archivos de la carpeta:\n%2\n\n"
                        "Desde %3\nhasta %4"),
         kTitle});
    // cursor_ is passed by reference, so the cursor stays with the window from one run to the
    // next.
    switch (printQueue(queue(), sheet, cursor_)) {
        case PrintRun::EmptyQueue:
            return;
        // No box is ticked, so nothing is printed and the cursor is left unchanged.
        case PrintRun::NoStartPosition:
            dv::msgBox(QStringLiteral(
                           "Marque en la hoja la posición de la primera etiqueta libre antes de imprimir."),
                       dv::MsgButtons::Ok, dv::MsgIcon::Exclamation, kTitle);
            return;
        case PrintRun::Printed:
            // The sheet now shows the tick on the position after the last label printed.
            setTicks(sheet);
            return;
    }
}

}  // namespace quelba
