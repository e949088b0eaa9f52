#pragma once
// The company configuration file: 43 quoted key=value lines read back by
// position into the program-wide state.
#include <QString>
#include <QStringList>
#include <array>

#include "platform/Outcome.h"
#include "shell/ProgramState.h"

namespace dunvar {

// The keys as written, with their "=" (two are irregular on purpose: line 32
// has blanks and line 33 a blank after its "=").
const std::array<QString, 43>& configKeys();

// Loads the file into the state. The configuration part of the state is reset
// to its defaults first, so that a missing or short file never leaves the
// previous company's printers, drawer or FTP account in place. Reading stops
// at the first bad line with the earlier lines applied; lines after the 43rd
// are ignored. AnoActual is set to the calendar year unless keepFiscalYear.
// Returns the number of lines applied.
int loadConfig(ProgramState& s, const QString& path, bool keepFiscalYear = false);

// FrmCfgImp.Cargar_Valores: loads the open company's file (CFG_FILE) into the
// program-wide state. The fiscal year the user chose for this same company in
// this session is kept; any other load sets the calendar year.
void Cargar_Valores();

// A value as it can stand on its line: line breaks become blanks.
QString oneLineValue(const QString& value);

// The 43 values in line order, as the configuration window writes them
// (without keys or quotes); and the file text lines built from them (each
// value made one line). writeConfig replaces the file as a whole: a failed
// write leaves the previous file in place.
QStringList configLines(const QStringList& values);
dv::Outcome writeConfig(const QString& path, const QStringList& values);

}  // namespace dunvar
