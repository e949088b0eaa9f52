-- Company database: tables of the point of sale, purchases and tax books that the
-- master data and sales documents also read (for instance to find the documents
-- that still name a customer or an article before deleting it).

-- Point-of-sale tickets (simplified invoices). COD_FAC is the ticket number,
-- FEC_FAC the date 'YYYY-MM-DD', HOR_FAC the time 'HH:MM:SS', FPAGO_FAC the payment
-- mode ("Contado", "Financiado", "Tarjeta", "Tranf.Banq.").
CREATE TABLE IF NOT EXISTS T_TICKETS (
    COD_FAC   INTEGER PRIMARY KEY,
    FEC_FAC   TEXT,
    HOR_FAC   TEXT,
    FPAGO_FAC TEXT
);

CREATE INDEX IF NOT EXISTS IX_TICKETS_FEC_FAC ON T_TICKETS (FEC_FAC);

-- Ticket lines, prices with VAT included. ID_ART is the line key that serial
-- numbers point to (never reused), COD_ART the ticket number, REF_ART the article
-- code. Rows inserted without a discount carry 0.
CREATE TABLE IF NOT EXISTS T_ARTTICK (
    ID_ART   INTEGER PRIMARY KEY AUTOINCREMENT,
    COD_ART  INTEGER,
    REF_ART  TEXT,
    CON_ART  TEXT,
    UNI_ART  REAL,
    PRE_ART  REAL,
    DESC_ART REAL DEFAULT 0,
    IVA_ART  REAL,
    STOCK_TAKEN REAL
);

CREATE INDEX IF NOT EXISTS IX_ARTTICK_COD_ART ON T_ARTTICK (COD_ART);

-- Open orders of the bar tables, one row per order line, kept until the table is
-- closed into a ticket. MESA_PREV is the table number as text ("0" is the counter).
-- No key: lines of a table are shown in the order they were added, which is rowid
-- order. The index is on the table number alone so that it keeps that order.
CREATE TABLE IF NOT EXISTS T_PREVENTAS (
    MESA_PREV TEXT,
    COD_PREV  TEXT,
    DES_PREV  TEXT,
    UNID_PREV REAL,
    PVP_PREV  REAL,
    IVA_PREV  REAL
);

CREATE INDEX IF NOT EXISTS IX_PREVENTAS_MESA_PREV ON T_PREVENTAS (MESA_PREV);

-- Purchase invoices. COD_FACTC is the program's own number (four-digit year +
-- sequence), PROVEEDOR the supplier's COD_PRO and must stay at position 2, NFACT the
-- supplier's own invoice number, GASTO the expense type.
CREATE TABLE IF NOT EXISTS T_FACTCOMPRAS (
    COD_FACTC INTEGER PRIMARY KEY,
    FECHA     TEXT,
    PROVEEDOR INTEGER,
    OBRA      TEXT,
    TIPO      TEXT,
    NFACT     TEXT,
    GASTO     TEXT
);

CREATE INDEX IF NOT EXISTS IX_FACTCOMPRAS_FECHA ON T_FACTCOMPRAS (FECHA);
CREATE INDEX IF NOT EXISTS IX_FACTCOMPRAS_PROVEEDOR ON T_FACTCOMPRAS (PROVEEDOR);

-- Rate lines of a purchase invoice: one taxable base with its percentages and the
-- amounts computed from them (rounded to cents when entered). COD_ART is the
-- invoice's COD_FACTC.
CREATE TABLE IF NOT EXISTS T_ARTFACTCOMP (
    COD_ART INTEGER,
    BASE    REAL,
    IVA     REAL,
    C_IVA   REAL,
    RET     REAL,
    C_RET   REAL,
    REFC    REAL,
    C_REFC  REAL
);

CREATE INDEX IF NOT EXISTS IX_ARTFACTCOMP_COD_ART ON T_ARTFACTCOMP (COD_ART);

-- Income and expense book. FECHA_ES may be empty.
CREATE TABLE IF NOT EXISTS T_LIBROGI (
    ID_ES      INTEGER PRIMARY KEY AUTOINCREMENT,
    FECHA_ES   TEXT,
    DESC_ES    TEXT,
    INGRESO_ES REAL,
    GASTO_ES   REAL
);

CREATE INDEX IF NOT EXISTS IX_LIBROGI_FECHA_ES ON T_LIBROGI (FECHA_ES);

-- Fixed-asset register, read and written by column name. Dates 'YYYY-MM-DD'.
CREATE TABLE IF NOT EXISTS T_BINVERSION (
    ID           INTEGER PRIMARY KEY AUTOINCREMENT,
    C_Amort      TEXT,
    N_Amort      TEXT,
    C_Dot        TEXT,
    N_Dot        TEXT,
    F_Adq        TEXT,
    F_Ini        TEXT,
    F_Ult        TEXT,
    F_Fin        TEXT,
    V_Adq        REAL,
    V_Res        REAL,
    V_Amort      REAL,
    Por_Anual    REAL,
    V_Amortizado REAL,
    N_Fact       TEXT,
    C_Prov       TEXT,
    N_Prov       TEXT,
    Doc_Cont     TEXT,
    F_Baja       TEXT,
    Conc_Baja    TEXT
);

CREATE INDEX IF NOT EXISTS IX_BINVERSION_C_Amort ON T_BINVERSION (C_Amort);
