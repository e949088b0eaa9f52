#include "masterdata/BookEntryHandOff.h"

#include <QDate>

#include "masterdata/HandOff.h"
#include "platform/Spanish.h"
#include "shell/Commands.h"

namespace dunvar {

bool bookEntrySheetAvailable() {
    return hasCommand(kBookEntrySheet);
}

bool handToBookEntrySheet(const std::optional<QString>& description, const std::optional<QString>& income,
                          const std::optional<QString>& expense) {
    if (!runCommand(kBookEntrySheet)) return false;
    QList<HandOffWrite> writes{textWrite(kBookEntrySheet, QStringLiteral("TxtCliente_0"),
                                         dv::formatDate(QDate::currentDate()))};
    const std::optional<QString>* boxes[3] = {&description, &income, &expense};
    for (int i = 0; i < 3; ++i) {
        if (*boxes[i]) writes << textWrite(kBookEntrySheet, QStringLiteral("TxtCliente_%1").arg(i + 1), **boxes[i]);
    }
    applyHandOff(writes);
    return true;
}

bool showBookEntriesOf(const QString& text, dv::Money total) {
    if (!runCommand(kIncomeBook)) return false;
    applyHandOff({callStep(kIncomeBook, QStringLiteral("Busqueda_en_facturas"),
                           {QVariant(text), QVariant::fromValue(total)})});
    return true;
}

}  // namespace dunvar
