-- Demo company: a small shop that sells and repairs computers and telephones and
-- serves coffee at its counter. Loaded once into company 1 so that a new user finds
-- customers, suppliers, vendors, a chart of accounts and a stocked catalogue.
-- No sales documents, tickets or journal entries: the user makes the first ones.

-- Customers. Each NIF carries its check letter, each CUENTA is 430000000 + code.
-- Customer 4 runs a small retail shop under the equivalence surcharge scheme.
INSERT INTO T_Clientes (COD_CLI, NOMBRE, DNI, DOMICILIO, CP, POBLACION, TELE1, TELE2, FAX, CUENTA, RE) VALUES
    (1, 'García López, María', '50712348Q', 'C/ Alcalá, 145, 3º B', '28009', 'Madrid (Madrid)', '915550142', '612345078', '', '430000001', 0),
    (2, 'Martínez Sánchez, José Antonio', '33541926Z', 'Avda. del Puerto, 27', '46023', 'Valencia (Valencia)', '963550218', '623456189', '', '430000002', 0),
    (3, 'Fernández Ruiz, Carmen', '11862437A', 'C/ Mayor, 8, 1º', '28801', 'Alcalá de Henares (Madrid)', '918550331', '634567290', '', '430000003', 0),
    (4, 'Rodríguez Pérez, Antonio', '74230519C', 'Plaza de España, 3', '30001', 'Murcia (Murcia)', '968550474', '645678301', '968550475', '430000004', 1),
    (5, 'Jiménez Navarro, Lucía', '48195673R', 'C/ Gran Vía, 62, 5º A', '48011', 'Bilbao (Bizkaia)', '944550563', '656789412', '', '430000005', 0),
    (6, 'Romero Castillo, Francisco', '26904381Q', 'C/ Real, 19', '23001', 'Jaén (Jaén)', '953550617', '667890523', '', '430000006', 0);

-- Suppliers. CUENTA is 400000000 + code. The expense account is left empty, as the
-- supplier window leaves it.
INSERT INTO T_Proveedores (COD_PRO, NOMBRE, DNI, DOMICILIO, CP, POBLACION, TELE1, TELE2, FAX, CUENTA, RE, TYPE, CTA_DOT) VALUES
    (1, 'Distribuciones Informáticas Norte, S.L.', 'B48127369', 'Polígono Ibarrekolanda, nave 12', '48015', 'Bilbao (Bizkaia)', '944550701', '', '944550702', '400000001', 0, 'Proveedor', ''),
    (2, 'Telecomunicaciones Levante, S.A.', 'A46039210', 'C/ Colón, 40', '46004', 'Valencia (Valencia)', '963550812', '', '963550813', '400000002', 0, 'Proveedor', ''),
    (3, 'Bebidas y Cafés Castilla, S.L.', 'B47182548', 'Avda. de Burgos, 55', '47009', 'Valladolid (Valladolid)', '983550923', '', '', '400000003', 0, 'Proveedor', '');

-- Staff: the vendors of the points of sale. No account, no surcharge.
INSERT INTO T_PERSONAL (COD_CLI, NOMBRE, DNI, DOMICILIO, CP, POBLACION, TELE1, TELE2, FAX, CUENTA, RE) VALUES
    (1, 'Laura Ortega', '53718264Q', 'C/ Toledo, 88, 2º C', '28005', 'Madrid (Madrid)', '', '678901634', '', '', 0),
    (2, 'Pablo Herrera', '07429153S', 'C/ Bravo Murillo, 210', '28020', 'Madrid (Madrid)', '', '689012745', '', '', 0);

-- Chart of accounts: the fixed accounts that sales, purchases and the year closing
-- post to, and the accounts of the parties above with their names.
INSERT INTO T_Cuentas (COD_CUENTA, DESCRIPCION) VALUES
    ('120000000', 'Remanente'),
    ('129000000', 'Resultado del ejercicio'),
    ('400000000', 'Proveedores'),
    ('400000001', 'Distribuciones Informáticas Norte, S.L.'),
    ('400000002', 'Telecomunicaciones Levante, S.A.'),
    ('400000003', 'Bebidas y Cafés Castilla, S.L.'),
    ('430000000', 'Clientes'),
    ('430000001', 'García López, María'),
    ('430000002', 'Martínez Sánchez, José Antonio'),
    ('430000003', 'Fernández Ruiz, Carmen'),
    ('430000004', 'Rodríguez Pérez, Antonio'),
    ('430000005', 'Jiménez Navarro, Lucía'),
    ('430000006', 'Romero Castillo, Francisco'),
    ('472000000', 'Hacienda Pública, IVA soportado'),
    ('473000000', 'Hacienda Pública, retenciones y pagos a cuenta'),
    ('477000000', 'Hacienda Pública, IVA repercutido'),
    ('570000000', 'Caja, euros'),
    ('700000000', 'Ventas de mercaderías');

-- Families, matched by name from the articles.
INSERT INTO T_Familias (ID_FAM, NOM_FAM) VALUES
    (1, 'Informática'),
    (2, 'Telefonía'),
    (3, 'Consumibles'),
    (4, 'Bebidas');

-- Articles. Sale price with VAT = purchase price * (1 + margin/100) * (1 + VAT/100),
-- with figures chosen so that every price is exact to the cent. MAR2_ART is the
-- margin in euros per unit. Article 100003 is below its minimum stock and 100010 has
-- none left, so the stock warnings have something to show. Warranty in months.
INSERT INTO T_Almacen (COD_ART, DES_ART, FAM_ART, PRO_ART, PVD_ART, MAR1_ART, MAR2_ART, PVP1_ART, PVP2_ART, STK_ART, STKM_ART, GAR_ART, IMG_ART, IVA_ART) VALUES
    ('100001', 'Ordenador portátil 15,6 pulgadas Core i5 16 GB 512 GB SSD', 'Informática', 'Distribuciones Informáticas Norte, S.L.', 480.00, 25, 120.00, 726.00, NULL, 5, 2, 24, '', 21),
    ('100002', 'Monitor 24 pulgadas Full HD IPS', 'Informática', 'Distribuciones Informáticas Norte, S.L.', 96.00, 25, 24.00, 145.20, NULL, 8, 3, 24, '', 21),
    ('100003', 'Teclado y ratón inalámbricos', 'Informática', 'Distribuciones Informáticas Norte, S.L.', 16.00, 50, 8.00, 29.04, NULL, 2, 4, 24, '', 21),
    ('100004', 'Disco SSD 1 TB NVMe', 'Informática', 'Distribuciones Informáticas Norte, S.L.', 56.00, 25, 14.00, 84.70, NULL, 10, 3, 24, '', 21),
    ('100005', 'Teléfono móvil 6,5 pulgadas 128 GB', 'Telefonía', 'Telecomunicaciones Levante, S.A.', 160.00, 25, 40.00, 242.00, NULL, 6, 2, 24, '', 21),
    ('100006', 'Funda de silicona para móvil', 'Telefonía', 'Telecomunicaciones Levante, S.A.', 4.00, 100, 4.00, 9.68, NULL, 25, 10, NULL, '', 21),
    ('100007', 'Cargador USB-C 20 W', 'Telefonía', 'Telecomunicaciones Levante, S.A.', 8.00, 50, 4.00, 14.52, NULL, 15, 5, 24, '', 21),
    ('100008', 'Cartucho de tinta negra', 'Consumibles', 'Distribuciones Informáticas Norte, S.L.', 12.00, 50, 6.00, 21.78, NULL, 20, 5, NULL, '', 21),
    ('100009', 'Paquete de folios A4 500 hojas', 'Consumibles', 'Distribuciones Informáticas Norte, S.L.', 3.00, 100, 3.00, 7.26, NULL, 40, 10, NULL, '', 21),
    ('100010', 'Memoria USB 64 GB', 'Informática', 'Distribuciones Informáticas Norte, S.L.', 6.00, 50, 3.00, 10.89, NULL, 0, 5, 24, '', 21),
    ('100011', 'Café solo', 'Bebidas', 'Bebidas y Cafés Castilla, S.L.', 0.40, 150, 0.60, 1.10, NULL, 200, 50, NULL, '', 10),
    ('100012', 'Agua mineral 50 cl', 'Bebidas', 'Bebidas y Cafés Castilla, S.L.', 0.30, 100, 0.30, 0.66, NULL, 120, 24, NULL, '', 10);
