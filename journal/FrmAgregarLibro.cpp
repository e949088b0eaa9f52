/*
 * Builds and drives the posting sheet: a grid of kRows rows of five line edits, with running debit
 * and credit totals below them and accept and close buttons. Every change to an amount box
 * recomputes the totals through postingSums over all rows, and accepting gathers the same rows and
 * hands them to postEntry for the current year. Every box is filtered by this object, which is
 * where F1 in a date box and F2 in an account box are caught. setRow and row are how other code
 * writes and reads a row.
 */
#include "journal/FrmAgregarLibro.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "masterdata/FrmCuentas.h"
#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Spanish.h"
#include "shell/ProgramState.h"

namespace dunvar {

FrmAgregarLibro::FrmAgregarLibro() {
    setObjectName(QStringLiteral("FrmAgregarLibro"));
    setCaption(QStringLiteral("Agregar Asiento al Libro Diario"));
    auto* main = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const QStringList headings = {QStringLiteral("Fecha"), QStringLiteral("Cuenta"),
                                  QStringLiteral("Descripcion"), QStringLiteral("Debe"),
                                  QStringLiteral("Haber")};
    for (int c = 0; c < headings.size(); ++c) grid->addWidget(new QLabel(headings.at(c), this), 0, c);
    // Makes one box named after its array and row, such as "TxtCuenta_3". A maxLength of 0 sets no
    // limit, which is how the amount boxes are made. Each box gets this form as event filter so
    // that eventFilter sees its F1 and F2 presses.
    auto make = [this](const QString& array, int i, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("%1_%2").arg(array).arg(i));
        if (maxLength > 0) e->setMaxLength(maxLength);
        e->installEventFilter(this);
        return e;
    };
    QList<QWidget*> chain;
    for (int i = 0; i < kRows; ++i) {
        TxtFecha[i] = make(QStringLiteral("TxtFecha"), i, 10);
        TxtCuenta[i] = make(QStringLiteral("TxtCuenta"), i, 9);
        TxtDescripcion[i] = make(QStringLiteral("TxtDescripcion"), i, 50);
        TxtDebe[i] = make(QStringLiteral("TxtDebe"), i, 0);
        TxtHaber[i] = make(QStringLiteral("TxtHaber"), i, 0);
        TxtFecha[i]->setToolTip(QStringLiteral("F1: fecha de hoy"));
        TxtCuenta[i]->setToolTip(QStringLiteral("F2: elegir la cuenta"));
        for (QLineEdit* amount : {TxtDebe[i], TxtHaber[i]}) {
            amount->setAlignment(Qt::AlignRight);
            dv::installCommaForDot(amount);
            // The totals follow every keystroke in either amount box, so the labels are never
            // behind what the sheet holds.
            connect(amount, &QLineEdit::textChanged, this, [this] { showTotals(); });
        }
        dv::attachCalendar(TxtFecha[i]);
        int c = 0;
        // Columns are filled in this order, and the same order builds the Enter chain, so Enter
        // moves across a row and then on to the next row.
        for (QLineEdit* e : {TxtFecha[i], TxtCuenta[i], TxtDescripcion[i], TxtDebe[i], TxtHaber[i]}) {
            grid->addWidget(e, i + 1, c++);
            chain << e;
        }
    }
    grid->setColumnStretch(2, 3);
    main->addLayout(grid);

    auto* totals = new QHBoxLayout;
    auto label = [this](const QString& name) {
        auto* l = new QLabel(this);
        l->setObjectName(name);
        l->setAlignment(Qt::AlignRight);
        return l;
    };
    LblTotalDebe = label(QStringLiteral("LblTotalDebe"));
    LblTotalHaber = label(QStringLiteral("LblTotalHaber"));
    LblDescuadre = label(QStringLiteral("LblDescuadre"));
    totals->addWidget(new QLabel(QStringLiteral("Total Debe"), this));
    totals->addWidget(LblTotalDebe);
    totals->addWidget(new QLabel(QStringLiteral("Total Haber"), this));
    totals->addWidget(LblTotalHaber);
    totals->addWidget(new QLabel(QStringLiteral("Descuadre"), this));
    totals->addWidget(LblDescuadre);
    totals->addStretch(1);
    CmdAceptar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QStringLiteral("Aceptar"), this);
    CmdAceptar->setObjectName(QStringLiteral("CmdAceptar"));
    CmdCerrar =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Cerrar"), this);
    CmdCerrar->setObjectName(QStringLiteral("CmdCerrar"));
    totals->addWidget(CmdAceptar);
    totals->addWidget(CmdCerrar);
    main->addLayout(totals);
    connect(CmdAceptar, &QPushButton::clicked, this, [this] { CmdAceptar_Click(); });
    connect(CmdCerrar, &QPushButton::clicked, this, [this] { unloadForm(); });

    // The accept button closes the chain, so Enter after the last credit box lands on it.
    chain << CmdAceptar;
    dv::setEnterChain(chain);
    dv::installFocusColours(this);
    // Run once so that the labels show the sums of the empty sheet rather than staying blank.
    showTotals();
}

void FrmAgregarLibro::setRow(int i, const PostingRow& values) {
    // An index outside 0..kRows-1 is ignored, so callers filling more rows than the sheet has lose
    // the extra rows silently.
    if (i < 0 || i >= kRows) return;
    TxtFecha[i]->setText(values.fecha);
    TxtCuenta[i]->setText(values.cuenta);
    TxtDescripcion[i]->setText(values.descripcion);
    TxtDebe[i]->setText(values.debe);
    TxtHaber[i]->setText(values.haber);
}

PostingRow FrmAgregarLibro::row(int i) const {
    // Out of range gives an empty PostingRow rather than reading past the arrays.
    if (i < 0 || i >= kRows) return {};
    return {TxtFecha[i]->text(), TxtCuenta[i]->text(), TxtDescripcion[i]->text(), TxtDebe[i]->text(),
            TxtHaber[i]->text()};
}

void FrmAgregarLibro::showTotals() {
    // The posting rule's own sums, so that the sheet never shows an entry as
    // balanced that posting refuses, nor the other way round.
    QList<PostingRow> rows;
    for (int i = 0; i < kRows; ++i) rows << row(i);
    const PostingSums sums = postingSums(rows);
    LblTotalDebe->setText(sums.debe.toString(2));
    LblTotalHaber->setText(sums.haber.toString(2));
    // The imbalance is debit minus credit. For example, 150 debited and 100 credited show 50, and
    // an excess on the credit side shows as negative.
    LblDescuadre->setText((sums.debe - sums.haber).toString(2));
}

void FrmAgregarLibro::CmdAceptar_Click() {
    ensureLoaded();
    QList<PostingRow> rows;
    for (int i = 0; i < kRows; ++i) rows << row(i);
    // The same eight rows that showTotals sums are posted, so what the labels show and what
    // postEntry judges come from one set of data.
    const PostingResult r = postEntry(companyDb(), state().AnoActual, rows);
    if (r) {
        // The sheet is unloaded before the confirmation, so the message appears with the sheet
        // already gone.
        unloadForm();
        dv::msgBox(QStringLiteral("Los datos se han agregado correctamente."), dv::MsgButtons::Ok,
                   dv::MsgIcon::Information, QStringLiteral("Insercion Correcta"));
        return;
    }
    if (r.is(PostingRefusal::Unbalanced)) {
        dv::msgBox(r.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Asiento descuadrado"));
        return;
    }
    if (r.is(PostingRefusal::NothingToPost) || r.is(PostingRefusal::BadRow)) {
        dv::msgBox(r.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Error en entrada de datos"));
        // refusedRow gives -1 when the refusal names no row. Otherwise the date box of that row
        // takes the focus, so the user starts again at the row's first column.
        if (const int row = refusedRow(r); row >= 0) TxtFecha[row]->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The rows stay on the sheet so that nothing typed is lost.
    dv::msgBox(r.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
               QStringLiteral("Se ha producido un error:"));
}

void FrmAgregarLibro::pickAccount(int i) {
    if (i < 0 || i >= kRows) return;
    // What the account box already holds is passed along, and the row index tells the chart which
    // row to fill.
    dv::form<FrmCuentas>()->pickForPostingSheet(i, TxtCuenta[i]->text());
}

bool FrmAgregarLibro::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Every row is checked, because the filter does not know which row's box sent the key. The
        // key is consumed only when it is F2 on an account box or F1 on a date box.
        for (int i = 0; i < kRows; ++i) {
            if (key == Qt::Key_F2 && watched == TxtCuenta[i]) {
                pickAccount(i);
                return true;
            }
            if (key == Qt::Key_F1 && watched == TxtFecha[i]) {
                TxtFecha[i]->setText(dv::formatDate(QDate::currentDate()));
                return true;
            }
        }
    }
    // Any other event, and any other key, goes on to the base form's filter.
    return dv::Form::eventFilter(watched, event);
}

}  // namespace dunvar
