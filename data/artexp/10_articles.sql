-- Article export database (ARTEXP.MDB): the company's articles without picture and
-- VAT. Each column has the type of the same position in the company's T_Almacen and
-- the export copies positions 0 to 11 across by position.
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
    GAR_ART  INTEGER
);
