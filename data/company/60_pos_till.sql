-- The till (cash register) shared by the shop and the bar point of sale. At most
-- one row, CAJA_ID 1, present exactly while the till is open. CAJA_TICKET is the
-- highest ticket number when the till was opened (the period starts with the next
-- one), CAJA_CAMBIO the change put in the drawer then. CAJA_AUX is kept for the
-- column order and always holds 0.
CREATE TABLE IF NOT EXISTS T_CAJA (
    CAJA_ID     INTEGER PRIMARY KEY,
    CAJA_TICKET INTEGER,
    CAJA_AUX    REAL DEFAULT 0,
    CAJA_CAMBIO REAL
);
