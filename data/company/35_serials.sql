-- Company database: serial-number register, one row per physical unit.
-- Positions 4, 5 and 6 (sale date, document number, line key) are written by
-- position when a unit is assigned to a sold line, so they must stay there.
-- FBAJA_NS is NULL while the unit is in stock. CPER_NS holds an invoice COD_FACTV or
-- a ticket COD_FAC, IDPER_NS the ID of the invoice line or the ID_ART of the ticket
-- line. Dates are 'YYYY-MM-DD'.
CREATE TABLE IF NOT EXISTS T_NSerie (
    ID_NS      INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_NS     TEXT,
    REF_NS     TEXT,
    DESC_NS    TEXT,
    FBAJA_NS   TEXT,
    CPER_NS    INTEGER,
    IDPER_NS   INTEGER,
    FALTA_NS   TEXT,
    NFACT_COMP TEXT
);

-- Editor, print and point of sale look up the units of one sold line.
CREATE INDEX IF NOT EXISTS IX_NSerie_Venta ON T_NSerie (CPER_NS, IDPER_NS);
-- The register opens on the units still in stock.
CREATE INDEX IF NOT EXISTS IX_NSerie_FBAJA_NS ON T_NSerie (FBAJA_NS);
CREATE INDEX IF NOT EXISTS IX_NSerie_COD_NS ON T_NSerie (COD_NS);
