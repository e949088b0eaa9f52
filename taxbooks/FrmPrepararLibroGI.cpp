/*
 * Builds the entry sheet of the income and expense book and writes one entry from it. Its four
 * boxes, TxtCliente 0 to 3, hold date, description, income and expense. CmdACont 0 and 1 route
 * through CmdACont_Click to writeEntry or to closing. writeEntry requires all four boxes, lets
 * readBookEntry turn the texts into a BookEntry and appends it with appendBookEntry. It closes the
 * sheet only when the append succeeded.
 */
#include "taxbooks/FrmPrepararLibroGI.h"

#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/DataEntry.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "shell/ProgramState.h"
#include "taxbooks/IncomeBook.h"

namespace dunvar {

FrmPrepararLibroGI::FrmPrepararLibroGI() {
    setObjectName(QStringLiteral("FrmPrepararLibroGI"));
    setCaption(QStringLiteral("Datos para Libro de Gastos e Ingresos"));

    auto* heading = new QLabel(QStringLiteral("INSERTAR EN LIBRO G/I"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 6);
    heading->setFont(f);
    heading->setAlignment(Qt::AlignCenter);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    const char* captions[4] = {" Fecha", " Descripción", " Ingresos", " Gastos"};
    // The amount boxes take a total of a million or more whole: an amount cut
    // to ten characters would be written wrong.
    const int lengths[4] = {10, kBookDescriptionLength, 16, 16};
    const int widths[4] = {90, 250, 90, 90};
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[i]), Frame1);
        label->setObjectName(QStringLiteral("Label_%1").arg(i + 2));
        // The boxes are numbered by column; registerBookEntryReceivers uses the same indexes to
        // fill them.
        TxtCliente[i] = new QLineEdit(Frame1);
        TxtCliente[i]->setObjectName(QStringLiteral("TxtCliente_%1").arg(i));
        TxtCliente[i]->setMaxLength(lengths[i]);
        TxtCliente[i]->setMinimumWidth(widths[i]);
        label->setBuddy(TxtCliente[i]);
        grid->addWidget(label, 0, i);
        grid->addWidget(TxtCliente[i], 1, i);
    }
    grid->setColumnStretch(1, 1);
    // Only the amount boxes, 2 and 3, are right-aligned and get dv::installCommaForDot.
    for (int i : {2, 3}) {
        TxtCliente[i]->setAlignment(Qt::AlignRight);
        dv::installCommaForDot(TxtCliente[i]);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    const char* tips[2] = {"Insertar la entrada en el libro", "Cerrar sin insertar"};
    const char* texts[2] = {"Aceptar", "Cerrar"};
    const QStyle::StandardPixmap icons[2] = {QStyle::SP_DialogApplyButton, QStyle::SP_DialogCloseButton};
    for (int i = 0; i < 2; ++i) {
        CmdACont[i] = new QPushButton(style()->standardIcon(icons[i]), QString::fromUtf8(texts[i]), Frame1);
        CmdACont[i]->setObjectName(QStringLiteral("CmdACont_%1").arg(i));
        CmdACont[i]->setToolTip(QString::fromUtf8(tips[i]));
        CmdACont[i]->setIconSize(QSize(32, 32));
        CmdACont[i]->setMinimumSize(73, 60);
        // Each button passes its own index, captured by value, so 0 writes and 1 closes.
        connect(CmdACont[i], &QPushButton::clicked, this, [this, i] { CmdACont_Click(i); });
        buttons->addWidget(CmdACont[i]);
    }
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 0, 1, 4);

    auto* main = new QVBoxLayout(this);
    main->addWidget(heading);
    main->addWidget(Frame1, 0, Qt::AlignHCenter);
    main->addStretch(1);
    resize(640, 260);
}

void FrmPrepararLibroGI::Form_Load() {
    // Every load makes the program folder the process's current directory, so relative paths then
    // resolve against it.
    QDir::setCurrent(dv::programFolder());
}

void FrmPrepararLibroGI::CmdACont_Click(int index) {
    if (index == 0)
        writeEntry();
    else if (index == 1)
        unloadForm();
}

void FrmPrepararLibroGI::writeEntry() {
    const BookEntryTexts t{TxtCliente[0]->text(), TxtCliente[1]->text(), TxtCliente[2]->text(),
                           TxtCliente[3]->text()};
    // Stricter than readBookEntry, which reads an empty date as no date and an empty amount as 0:
    // here every box must hold some text, so an entry without an expense needs one typed in.
    if (t.date.isEmpty() || t.description.isEmpty() || t.income.isEmpty() || t.expense.isEmpty()) {
        dv::msgBox(QStringLiteral("Introduce todos los datos"), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Faltan Datos"));
        return;
    }
    // A value the book cannot hold keeps the sheet open with the user's texts.
    const auto entry = readBookEntry(t);
    if (!entry) {
        dv::msgBox(entry.message(), dv::MsgButtons::Ok, dv::MsgIcon::Exclamation,
                   QStringLiteral("Error en entrada de datos"));
        return;
    }
    // A failed insert shows the failure's message, and the sheet stays open with its texts.
    const auto stored = appendBookEntry(companyDb(), entry.value());
    if (!stored) {
        dv::msgBox(stored.message(), dv::MsgButtons::Ok, dv::MsgIcon::Critical,
                   QStringLiteral("Datos para Libro de Gastos e Ingresos"));
        return;
    }
    // Only after the entry is stored does the sheet confirm and unload.
    dv::msgBox(QStringLiteral("Entrada introducida correctamente"), dv::MsgButtons::Ok,
               dv::MsgIcon::Information, QStringLiteral("Entrada Correcta"));
    unloadForm();
}

}  // namespace dunvar
