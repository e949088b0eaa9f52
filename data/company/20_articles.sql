-- Company database: articles with stock, article families, import staging table.

-- Articles. The fourteen columns keep this exact order: the article window writes
-- positions 0 to 10, the export copies 0 to 11 and the bar point of sale reads 12
-- and 13 by position.
-- FAM_ART holds the family's name and PRO_ART the supplier's name, not their codes.
-- PVD_ART is the purchase price without VAT, MAR1_ART the margin in percent on it,
-- PVP1_ART the sale price with VAT: PVP1 = PVD * (1 + MAR1/100) * (1 + IVA/100).
-- Every column but the code may be NULL: a price or stock box left empty stores none.
CREATE TABLE IF NOT EXISTS T_Almacen (
    COD_ART  TEXT NOT NULL PRIMARY KEY,
    DES_ART  TEXT,
    FAM_ART  TEXT,
    PRO_ART  TEXT,
    PVD_ART  REAL,
    MAR1_ART REAL,
    MAR2_ART REAL,
    PVP1_ART REAL,
    PVP2_ART REAL,
    STK_ART  REAL,
    STKM_ART REAL,
    GAR_ART  INTEGER,
    IMG_ART  TEXT,
    IVA_ART  INTEGER
);

-- Searches and lookups go by description, the bar point of sale by family name.
CREATE INDEX IF NOT EXISTS IX_Almacen_DES_ART ON T_Almacen (DES_ART);
CREATE INDEX IF NOT EXISTS IX_Almacen_FAM_ART ON T_Almacen (FAM_ART);
-- Codes typed in a document line or a lookup are matched without regard to case
-- (LIKE and = COLLATE NOCASE); this index serves both.
CREATE INDEX IF NOT EXISTS IX_Almacen_COD_ART_NOCASE ON T_Almacen (COD_ART COLLATE NOCASE);

-- Article families. Articles refer to a family by NOM_FAM; ID_FAM is assigned by
-- the database and never reused.
CREATE TABLE IF NOT EXISTS T_Familias (
    ID_FAM  INTEGER PRIMARY KEY AUTOINCREMENT,
    NOM_FAM TEXT
);

-- Staging table of the article import: filled from outside the program, read by
-- position, emptied after each import. It has no key: the import copies every row.
CREATE TABLE IF NOT EXISTS T_TEMP (
    COD_TEMP TEXT,
    DES_TEMP TEXT,
    AUX_TEMP TEXT,
    PVP_TEMP REAL
);
