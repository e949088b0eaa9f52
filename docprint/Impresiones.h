#pragma once
// Module Impresiones: the ticket-roll printer's letterhead and its cash
// drawer, both driven by the open company's configuration.
#include <QByteArray>
#include <QString>

namespace dunvar {

// Prints the company letterhead at the top of a ticket on the current
// printer: the ticket logo alone when one is configured, otherwise the six
// company lines centred on x 33 mm. The text letterhead leaves the printer's
// font at the ticket font, base size + 1, not bold.
void Imprimir_Cabecera_Ticket();

// Sends the drawer-opening pulse of the configured model to the configured
// port. Never reports anything: a port that cannot be opened is simply tried
// again on the next call. The argument has no effect.
void Abrir_Cajon(bool unused = false);

// The pulse of a drawer model as the configuration names it (exact case and
// blanks); empty for a model the program does not know.
QByteArray drawerPulse(const QString& model);

// The device behind a port name of the configuration: "COMn" is the serial
// device /dev/ttyS(n-1), "LPTn" the parallel printer /dev/lp(n-1) (a trailing
// ":" is allowed, case does not matter); a path is used as it is, a bare name
// resolves in the program folder. Empty for an empty port.
QString drawerDevicePath(const QString& port);

// Writes the bytes to an existing device or file without creating or
// truncating it, and releases it. False when it could not be opened or
// written (nothing is shown).
bool writeToDevice(const QString& path, const QByteArray& bytes);

}  // namespace dunvar
