-- Receipts handed out for money received: one row per receipt. The columns
-- are read by position, so their order is fixed. FECHA_REC is the date in
-- the stored form (yyyy-mm-dd); CANTTXT_REC is the amount in words as the
-- user typed it, CANTNUM_REC the amount in figures to the cent.
CREATE TABLE IF NOT EXISTS T_RECIBOS (
    COD_REC     INTEGER PRIMARY KEY,
    FECHA_REC   TEXT,
    CLIENTE_REC TEXT,
    CANTTXT_REC TEXT,
    CONCEP_REC  TEXT,
    CANTNUM_REC REAL
);
