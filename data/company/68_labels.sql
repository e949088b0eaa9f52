-- The price-label queue: one row per queued article, printed as many times as
-- UNI_IMP says. The print reads the columns by position, so their order is
-- fixed. No key: the same article may stand in the queue more than once (a
-- row is told apart by its rowid). PVP1_IMP is the price as the window shows
-- it, with a decimal comma.
CREATE TABLE IF NOT EXISTS T_IMPETIQUETA (
    COD_IMP  TEXT,
    DES_IMP  TEXT,
    PVP1_IMP TEXT,
    UNI_IMP  INTEGER,
    OTRO_IMP TEXT
);
