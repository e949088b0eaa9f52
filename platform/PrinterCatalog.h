#pragma once
// The program's one current printer and the printers it can choose by name:
// the platform's printers (CUPS, through QPrinterInfo) and the PDF printers,
// which write files so that printing works on a machine without a printer.
//
// A fresh program prints on the platform's default printer, or on the PDF
// printer "PDF" (writing into the folder "PDF" of the current folder) when
// the machine has none.
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/Printer.h"

namespace dv {

// The printer every layout draws on. Never fails: there is always one.
Printer& currentPrinter();
// Replaces the current printer; the old one finishes its open job. nullptr
// puts back the default printer (made again on next use).
void setCurrentPrinter(std::unique_ptr<Printer> printer);
// Makes the printer of that device name current. False when there is no
// printer of that name; the current one then stays.
bool selectPrinter(const QString& deviceName);
// A new printer object for a device name, or nullptr when there is none.
std::unique_ptr<Printer> createPrinter(const QString& deviceName);

// The names the print dialogs offer: the platform's printers, then the PDF
// printers.
QStringList printerNames();
// The printer a fresh program starts on.
QString defaultPrinterName();

// PDF printers. outputPath is a ".pdf" file rewritten by every job or a folder
// that receives one new file per job (see PainterPrinter::pdf). Registering
// an existing name changes its output.
inline const QString defaultPdfPrinterName = QStringLiteral("PDF");
void registerPdfPrinter(const QString& name, const QString& outputPath);
void removePdfPrinter(const QString& name);
QStringList pdfPrinterNames();
// The default PDF printer writes into this folder of the user's documents
// folder (the home folder where there is none), where a user looks for files.
void usePdfFolderInDocuments(const QString& subfolder);
// The output of a PDF printer; empty for a name that is not one.
QString pdfPrinterOutput(const QString& name);

// Test hook: replaces how printers are made from names. The factory returns
// nullptr for a name it does not know; listedNames are added to
// printerNames(). An empty factory puts the real catalogue back.
// RecordingPrinterScope (RecordingPrinter.h) is the ready-made use of it.
using PrinterFactory = std::function<std::unique_ptr<Printer>(const QString& deviceName)>;
void setPrinterFactory(PrinterFactory factory, const QStringList& listedNames = {});

}  // namespace dv
