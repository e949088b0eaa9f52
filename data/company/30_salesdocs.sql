-- Company database: sales documents. Invoices, budgets and delivery notes share one
-- header layout and one line layout. Column order is fixed: writers and readers
-- address the columns by position.
-- Header: COD_FACTV is the document number (four-digit year + four-digit sequence),
-- FECHA the document date as 'YYYY-MM-DD', CLIENTE the customer's COD_CLI.
-- Line: ID is the line identity that serial numbers point to (never reused, so a
-- serial number can never land on a later line), COD_ART the number of the owning
-- document (not an article code), REF the article code, NLINEA the order in the
-- document. Percentages are plain numbers (21 means 21 %). No amount is stored:
-- totals are always summed over the lines.

-- Invoices.
CREATE TABLE IF NOT EXISTS T_FactVentas (
    COD_FACTV  INTEGER PRIMARY KEY,
    FECHA      TEXT,
    CLIENTE    INTEGER,
    TIPO       TEXT,
    OBRA_FACTV TEXT,
    FORMA_PAGO TEXT,
    OBSER      TEXT
);

CREATE INDEX IF NOT EXISTS IX_FactVentas_FECHA ON T_FactVentas (FECHA);
CREATE INDEX IF NOT EXISTS IX_FactVentas_CLIENTE ON T_FactVentas (CLIENTE);

CREATE TABLE IF NOT EXISTS T_artfactVent (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_ART   INTEGER,
    REF       TEXT,
    CONCEPTO  TEXT,
    UNID      REAL,
    PREUNID   REAL,
    IVA       REAL,
    RETENCION REAL,
    REQ       REAL,
    GAR_ART   TEXT,
    NLINEA    INTEGER,
    -- Units the line took from stock (NULL: stored before lines kept it).
    STOCK_TAKEN REAL
);

CREATE INDEX IF NOT EXISTS IX_artfactVent_COD_ART ON T_artfactVent (COD_ART, NLINEA);
-- The lists and the editor sum a document's lines; the sums read this index alone.
CREATE INDEX IF NOT EXISTS IX_artfactVent_Totals ON T_artfactVent (COD_ART, PREUNID, UNID, IVA, RETENCION, REQ);

-- Budgets.
CREATE TABLE IF NOT EXISTS T_PRESUPUESTOS (
    COD_FACTV  INTEGER PRIMARY KEY,
    FECHA      TEXT,
    CLIENTE    INTEGER,
    TIPO       TEXT,
    OBRA_FACTV TEXT,
    FORMA_PAGO TEXT,
    OBSER      TEXT
);

CREATE INDEX IF NOT EXISTS IX_PRESUPUESTOS_FECHA ON T_PRESUPUESTOS (FECHA);
CREATE INDEX IF NOT EXISTS IX_PRESUPUESTOS_CLIENTE ON T_PRESUPUESTOS (CLIENTE);

CREATE TABLE IF NOT EXISTS T_ARTPRESUPUESTOS (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_ART   INTEGER,
    REF       TEXT,
    CONCEPTO  TEXT,
    UNID      REAL,
    PREUNID   REAL,
    IVA       REAL,
    RETENCION REAL,
    REQ       REAL,
    GAR_ART   TEXT,
    NLINEA    INTEGER,
    -- Units the line took from stock (NULL: stored before lines kept it).
    STOCK_TAKEN REAL
);

CREATE INDEX IF NOT EXISTS IX_ARTPRESUPUESTOS_COD_ART ON T_ARTPRESUPUESTOS (COD_ART, NLINEA);
-- The lists and the editor sum a document's lines; the sums read this index alone.
CREATE INDEX IF NOT EXISTS IX_ARTPRESUPUESTOS_Totals ON T_ARTPRESUPUESTOS (COD_ART, PREUNID, UNID, IVA, RETENCION, REQ);

-- Delivery notes.
CREATE TABLE IF NOT EXISTS T_ALBARANES (
    COD_FACTV  INTEGER PRIMARY KEY,
    FECHA      TEXT,
    CLIENTE    INTEGER,
    TIPO       TEXT,
    OBRA_FACTV TEXT,
    FORMA_PAGO TEXT,
    OBSER      TEXT
);

CREATE INDEX IF NOT EXISTS IX_ALBARANES_FECHA ON T_ALBARANES (FECHA);
CREATE INDEX IF NOT EXISTS IX_ALBARANES_CLIENTE ON T_ALBARANES (CLIENTE);

CREATE TABLE IF NOT EXISTS T_ARTALBARANES (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_ART   INTEGER,
    REF       TEXT,
    CONCEPTO  TEXT,
    UNID      REAL,
    PREUNID   REAL,
    IVA       REAL,
    RETENCION REAL,
    REQ       REAL,
    GAR_ART   TEXT,
    NLINEA    INTEGER,
    -- Units the line took from stock (NULL: stored before lines kept it).
    STOCK_TAKEN REAL
);

CREATE INDEX IF NOT EXISTS IX_ARTALBARANES_COD_ART ON T_ARTALBARANES (COD_ART, NLINEA);
-- The lists and the editor sum a document's lines; the sums read this index alone.
CREATE INDEX IF NOT EXISTS IX_ARTALBARANES_Totals ON T_ARTALBARANES (COD_ART, PREUNID, UNID, IVA, RETENCION, REQ);
