#pragma once

namespace dunvar {

// The receivers of the article and customer lookups for the sales windows'
// caller words: "Facturas" and "FacturasAuto" (the document editor's line
// and customer), "FRMNSERIE" (the serial-number register).
void registerSalesdocsReceivers();

}  // namespace dunvar
