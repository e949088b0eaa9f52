-- Company database: customers, suppliers and creditors, staff, chart of accounts.
-- Column order is part of the contract: windows write and read these rows by position.
-- Dates are ISO text 'YYYY-MM-DD', amounts REAL, whole numbers and flags INTEGER.

-- Customers. CUENTA is the customer's account in T_Cuentas (430000000 + COD_CLI).
-- RE: 0 no equivalence surcharge, any other value yes.
CREATE TABLE IF NOT EXISTS T_Clientes (
    COD_CLI   INTEGER PRIMARY KEY,
    NOMBRE    TEXT,
    DNI       TEXT,
    DOMICILIO TEXT,
    CP        TEXT,
    POBLACION TEXT,
    TELE1     TEXT,
    TELE2     TEXT,
    FAX       TEXT,
    CUENTA    TEXT,
    RE        INTEGER
);

-- The window lists and searches customers by name.
CREATE INDEX IF NOT EXISTS IX_Clientes_NOMBRE ON T_Clientes (NOMBRE);

-- Suppliers and creditors. CUENTA is 400000000 + COD_PRO for a supplier,
-- 410000000 + COD_PRO for a creditor. TYPE is "Proveedor" or "Acreedor".
-- CTA_DOT is the supplier's expense account handed to the purchase-invoice editor.
CREATE TABLE IF NOT EXISTS T_Proveedores (
    COD_PRO   INTEGER PRIMARY KEY,
    NOMBRE    TEXT,
    DNI       TEXT,
    DOMICILIO TEXT,
    CP        TEXT,
    POBLACION TEXT,
    TELE1     TEXT,
    TELE2     TEXT,
    FAX       TEXT,
    CUENTA    TEXT,
    RE        INTEGER,
    TYPE      TEXT,
    CTA_DOT   TEXT
);

CREATE INDEX IF NOT EXISTS IX_Proveedores_NOMBRE ON T_Proveedores (NOMBRE);

-- Staff: the vendors of both points of sale (at most nine, one per vendor button).
-- Same layout as T_Clientes so the shared record window serves both. CUENTA and RE
-- are unused for staff.
CREATE TABLE IF NOT EXISTS T_PERSONAL (
    COD_CLI   INTEGER PRIMARY KEY,
    NOMBRE    TEXT,
    DNI       TEXT,
    DOMICILIO TEXT,
    CP        TEXT,
    POBLACION TEXT,
    TELE1     TEXT,
    TELE2     TEXT,
    FAX       TEXT,
    CUENTA    TEXT,
    RE        INTEGER
);

-- Chart of accounts: three-digit groups and nine-digit accounts. Codes are text so
-- that a group sorts before the accounts that begin with it. The key also makes the
-- chart import skip codes that are already present.
CREATE TABLE IF NOT EXISTS T_Cuentas (
    COD_CUENTA  TEXT NOT NULL PRIMARY KEY,
    DESCRIPCION TEXT
);

CREATE INDEX IF NOT EXISTS IX_Cuentas_DESCRIPCION ON T_Cuentas (DESCRIPCION);
