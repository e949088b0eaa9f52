-- Workshop intake records: one row per device left for repair. The columns
-- are read by position, so their order is fixed. FECHA_ENT is the date as
-- typed (day/month/four-digit year).
CREATE TABLE IF NOT EXISTS T_ENTRADATALLER (
    COD_ENT    INTEGER PRIMARY KEY,
    FECHA_ENT  TEXT,
    NOMBRE_ENT TEXT,
    TEL_ENT    TEXT,
    TIPO_ENT   TEXT,
    MOD_ENT    TEXT,
    NS_ENT     TEXT,
    AVERIA_ENT TEXT,
    OBSER_ENT  TEXT,
    REPAR_ENT  TEXT,
    TOTAL_ENT  REAL
);
