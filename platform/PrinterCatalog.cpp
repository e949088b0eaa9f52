/*
 * Keeps the program's one current printer and the names it can make printers from. createPrinter
 * looks a name up first through an installed factory, then among the registered PDF printers (name
 * and output path), then among the platform's printers. currentPrinter makes the default printer
 * on first use and replaces it through adopt. The first time adopt holds a printer, it registers a
 * Qt post routine that destroys the printer while the application shuts down. All state lives in
 * one function-local static Catalog.
 */
#include "platform/PrinterCatalog.h"

#include <QCoreApplication>
#include <QDir>
#include <QList>
#include <QPair>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <utility>

#include "platform/PainterPrinter.h"

namespace dv {

namespace {

struct Catalog {
    std::unique_ptr<Printer> current;
    bool cleanupRegistered = false;
    // Starts with the default PDF printer writing to the relative path "PDF". registerPdfPrinter
    // changes a path or adds a name, and each name appears once.
    QList<QPair<QString, QString>> pdfPrinters{{defaultPdfPrinterName, QStringLiteral("PDF")}};
    PrinterFactory factory;
    QStringList factoryNames;
};

Catalog& catalog() {
    static Catalog instance;
    return instance;
}

// The printer objects hold painters and Qt objects that must go before the
// application does, not at static destruction after it.
void dropCurrentPrinter() {
    catalog().current.reset();
    // Cleared so that a printer adopted after this routine has run registers it again.
    catalog().cleanupRegistered = false;
}

void adopt(std::unique_ptr<Printer> printer) {
    Catalog& c = catalog();
    // Move first, then destroy the old one, so that whatever its destructor
    // does never sees a half-replaced catalogue.
    std::unique_ptr<Printer> old = std::exchange(c.current, std::move(printer));
    old.reset();
    // Adopting a null printer registers nothing.
    if (c.current && !c.cleanupRegistered) {
        qAddPostRoutine(dropCurrentPrinter);
        c.cleanupRegistered = true;
    }
}

qsizetype pdfIndex(const QString& name) {
    const auto& list = catalog().pdfPrinters;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].first == name) return i;
    return -1;
}

}  // namespace

Printer& currentPrinter() {
    Catalog& c = catalog();
    if (!c.current) {
        std::unique_ptr<Printer> printer = createPrinter(defaultPrinterName());
        // This fallback uses the fixed path "PDF", not the path registered for the default PDF
        // printer, and it is made even when that name has been removed.
        if (!printer) printer = PainterPrinter::pdf(defaultPdfPrinterName, QStringLiteral("PDF"));
        adopt(std::move(printer));
    }
    return *c.current;
}

void setCurrentPrinter(std::unique_ptr<Printer> printer) {
    adopt(std::move(printer));
}

bool selectPrinter(const QString& deviceName) {
    std::unique_ptr<Printer> printer = createPrinter(deviceName);
    if (!printer) return false;
    adopt(std::move(printer));
    return true;
}

std::unique_ptr<Printer> createPrinter(const QString& deviceName) {
    const Catalog& c = catalog();
    // A factory, once set, answers every name, including empty names and PDF names, and the other
    // lookups are skipped.
    if (c.factory) return c.factory(deviceName);
    if (deviceName.isEmpty()) return nullptr;
    if (const qsizetype i = pdfIndex(deviceName); i >= 0)
        return PainterPrinter::pdf(deviceName, c.pdfPrinters[i].second);
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (info.isNull()) return nullptr;
    return std::make_unique<PainterPrinter>(info);
}

QStringList printerNames() {
    const Catalog& c = catalog();
    QStringList names = QPrinterInfo::availablePrinterNames();
    // Platform names come first. A PDF name that matches a platform printer is listed once, but
    // createPrinter makes the PDF printer for it.
    for (const QString& name : pdfPrinterNames() + c.factoryNames)
        if (!names.contains(name)) names << name;
    return names;
}

QString defaultPrinterName() {
    const Catalog& c = catalog();
    // A factory set without listed names leaves the default to the platform.
    if (c.factory && !c.factoryNames.isEmpty()) return c.factoryNames.constFirst();
    const QString platformDefault = QPrinterInfo::defaultPrinterName();
    return platformDefault.isEmpty() ? defaultPdfPrinterName : platformDefault;
}

void registerPdfPrinter(const QString& name, const QString& outputPath) {
    if (name.isEmpty()) return;
    auto& list = catalog().pdfPrinters;
    if (const qsizetype i = pdfIndex(name); i >= 0)
        list[i].second = outputPath;
    else
        list.append({name, outputPath});
}

void removePdfPrinter(const QString& name) {
    if (const qsizetype i = pdfIndex(name); i >= 0) catalog().pdfPrinters.removeAt(i);
}

void usePdfFolderInDocuments(const QString& subfolder) {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // With no documents folder, the home folder holds the subfolder.
    if (documents.isEmpty()) documents = QDir::homePath();
    registerPdfPrinter(defaultPdfPrinterName, QDir(documents).filePath(subfolder));
}

QStringList pdfPrinterNames() {
    QStringList names;
    for (const auto& entry : catalog().pdfPrinters) names << entry.first;
    return names;
}

QString pdfPrinterOutput(const QString& name) {
    const qsizetype i = pdfIndex(name);
    return i >= 0 ? catalog().pdfPrinters[i].second : QString();
}

void setPrinterFactory(PrinterFactory factory, const QStringList& listedNames) {
    Catalog& c = catalog();
    c.factory = std::move(factory);
    // Clearing the factory also forgets its listed names, so printerNames no longer shows them.
    c.factoryNames = c.factory ? listedNames : QStringList();
}

}  // namespace dv
