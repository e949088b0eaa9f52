-- Demo company: a few documents of the year in which the program folder is made,
-- so that a new user finds lists, totals, stock movement and serial numbers at once.
-- Dates and numbers are computed from the current year when the script runs
-- (document number = year * 10000 + sequence). Invoices and the delivery note
-- took their units from stock (the catalogue of demo.sql, with stock control on);
-- the budget took nothing.

CREATE TEMP TABLE demo_year AS SELECT CAST(strftime('%Y', 'now') AS INTEGER) AS y;

-- Invoice 1: computer equipment at 21 % and a coffee at 10 %, for a private customer.
-- Invoice 2: a retail customer under the equivalence surcharge (5,2 % on 21 %).
-- Invoice 3: a mobile phone with its cover, paid by card.
INSERT INTO T_FactVentas (COD_FACTV, FECHA, CLIENTE, TIPO, OBRA_FACTV, FORMA_PAGO, OBSER)
SELECT y * 10000 + 1, printf('%04d-01-15', y), 1, 'Venta', NULL, 'Contado', 'Equipo completo con instalacion' FROM demo_year
UNION ALL SELECT y * 10000 + 2, printf('%04d-02-03', y), 4, 'Venta', NULL, 'Tranf.Banq.', NULL FROM demo_year
UNION ALL SELECT y * 10000 + 3, printf('%04d-02-20', y), 5, 'Venta', NULL, 'Tarjeta', NULL FROM demo_year;

INSERT INTO T_artfactVent (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, GAR_ART, NLINEA)
SELECT y * 10000 + 1, '100001', 'ORDENADOR PORTATIL 15,6 PULGADAS CORE I5 16 GB 512 GB SSD', 1, 600, 21, 0, 0, '24', 1 FROM demo_year
UNION ALL SELECT y * 10000 + 1, '100002', 'MONITOR 24 PULGADAS FULL HD IPS', 1, 120, 21, 0, 0, '24', 2 FROM demo_year
UNION ALL SELECT y * 10000 + 1, '', 'INSTALACION Y CONFIGURACION DEL EQUIPO', 1, 45, 21, 0, 0, '', 3 FROM demo_year
UNION ALL SELECT y * 10000 + 1, '100011', 'CAFE SOLO', 2, 1, 10, 0, 0, '', 4 FROM demo_year
UNION ALL SELECT y * 10000 + 2, '100008', 'CARTUCHO DE TINTA NEGRA', 4, 18, 21, 0, 5.2, '', 1 FROM demo_year
UNION ALL SELECT y * 10000 + 2, '100009', 'PAQUETE DE FOLIOS A4 500 HOJAS', 10, 6, 21, 0, 5.2, '', 2 FROM demo_year
UNION ALL SELECT y * 10000 + 3, '100005', 'TELEFONO MOVIL 6,5 PULGADAS 128 GB', 1, 200, 21, 0, 0, '24', 1 FROM demo_year
UNION ALL SELECT y * 10000 + 3, '100006', 'FUNDA DE SILICONA PARA MOVIL', 1, 8, 21, 0, 0, '', 2 FROM demo_year;

-- A budget for a second computer, still waiting for the customer's answer.
INSERT INTO T_PRESUPUESTOS (COD_FACTV, FECHA, CLIENTE, TIPO, OBRA_FACTV, FORMA_PAGO, OBSER)
SELECT y * 10000 + 1, printf('%04d-02-10', y), 2, 'Venta', NULL, 'Financiado', 'Presupuesto para oficina' FROM demo_year;

INSERT INTO T_ARTPRESUPUESTOS (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, GAR_ART, NLINEA)
SELECT y * 10000 + 1, '100001', 'ORDENADOR PORTATIL 15,6 PULGADAS CORE I5 16 GB 512 GB SSD', 2, 600, 21, 0, 0, '24', 1 FROM demo_year
UNION ALL SELECT y * 10000 + 1, '100004', 'DISCO SSD 1 TB NVME', 2, 70, 21, 0, 0, '24', 2 FROM demo_year
UNION ALL SELECT y * 10000 + 1, '100003', 'TECLADO Y RATON INALAMBRICOS', 2, 24, 21, 0, 0, '24', 3 FROM demo_year;

-- A delivery note of chargers, to be invoiced at the end of the month.
INSERT INTO T_ALBARANES (COD_FACTV, FECHA, CLIENTE, TIPO, OBRA_FACTV, FORMA_PAGO, OBSER)
SELECT y * 10000 + 1, printf('%04d-02-25', y), 3, 'Venta', NULL, 'Contado', NULL FROM demo_year;

INSERT INTO T_ARTALBARANES (COD_ART, REF, CONCEPTO, UNID, PREUNID, IVA, RETENCION, REQ, GAR_ART, NLINEA)
SELECT y * 10000 + 1, '100007', 'CARGADOR USB-C 20 W', 3, 12, 21, 0, 0, '24', 1 FROM demo_year;

-- What the invoices and the delivery note took from stock, kept on each line so
-- that deleting or converting them gives back exactly that.
UPDATE T_artfactVent SET STOCK_TAKEN = CASE WHEN REF <> '' THEN UNID ELSE 0 END;
UPDATE T_ARTALBARANES SET STOCK_TAKEN = UNID;
UPDATE T_ARTPRESUPUESTOS SET STOCK_TAKEN = 0;
UPDATE T_Almacen SET STK_ART = STK_ART - 1 WHERE COD_ART IN ('100001', '100002', '100005', '100006');
UPDATE T_Almacen SET STK_ART = STK_ART - 2 WHERE COD_ART = '100011';
UPDATE T_Almacen SET STK_ART = STK_ART - 4 WHERE COD_ART = '100008';
UPDATE T_Almacen SET STK_ART = STK_ART - 10 WHERE COD_ART = '100009';
UPDATE T_Almacen SET STK_ART = STK_ART - 3 WHERE COD_ART = '100007';

-- Serial numbers: the laptop, the monitor and the phone sold on the invoices above,
-- and two laptops and a phone still in stock.
INSERT INTO T_NSerie (COD_NS, REF_NS, DESC_NS, FBAJA_NS, CPER_NS, IDPER_NS, FALTA_NS, NFACT_COMP)
SELECT 'PC5CG' || y || '0417', '100001', 'ORDENADOR PORTATIL 15,6 PULGADAS CORE I5 16 GB 512 GB SSD', printf('%04d-01-15', y),
       y * 10000 + 1, (SELECT ID FROM T_artfactVent WHERE COD_ART = y * 10000 + 1 AND NLINEA = 1), printf('%04d-01-08', y), 'FC-0012'
  FROM demo_year
UNION ALL SELECT 'MN24FHD' || y || '88', '100002', 'MONITOR 24 PULGADAS FULL HD IPS', printf('%04d-01-15', y),
       y * 10000 + 1, (SELECT ID FROM T_artfactVent WHERE COD_ART = y * 10000 + 1 AND NLINEA = 2), printf('%04d-01-08', y), 'FC-0012'
  FROM demo_year
UNION ALL SELECT '35693211' || y || '0001', '100005', 'TELEFONO MOVIL 6,5 PULGADAS 128 GB', printf('%04d-02-20', y),
       y * 10000 + 3, (SELECT ID FROM T_artfactVent WHERE COD_ART = y * 10000 + 3 AND NLINEA = 1), printf('%04d-02-12', y), 'FC-0019'
  FROM demo_year
UNION ALL SELECT 'PC5CG' || y || '0418', '100001', 'ORDENADOR PORTATIL 15,6 PULGADAS CORE I5 16 GB 512 GB SSD', NULL, NULL, NULL,
       printf('%04d-01-08', y), 'FC-0012' FROM demo_year
UNION ALL SELECT 'PC5CG' || y || '0419', '100001', 'ORDENADOR PORTATIL 15,6 PULGADAS CORE I5 16 GB 512 GB SSD', NULL, NULL, NULL,
       printf('%04d-01-08', y), 'FC-0012' FROM demo_year
UNION ALL SELECT '35693211' || y || '0002', '100005', 'TELEFONO MOVIL 6,5 PULGADAS 128 GB', NULL, NULL, NULL,
       printf('%04d-02-12', y), 'FC-0019' FROM demo_year;

DROP TABLE demo_year;
