-- Demo company: the first quarter of its journal, so that the journal, the
-- ledger and the chart's sums show something from the first day. The program
-- writes these rows into the journal table of the year the demo is made in:
-- @YEAR@ stands for that year. Every entry balances.
INSERT INTO T_@YEAR@ (Asiento, Fecha, Cuenta, Descripcion, Debe, Haber) VALUES
    (1, '@YEAR@-01-02', '572000000', 'Aportación inicial de capital', 6000, 0),
    (1, '@YEAR@-01-02', '100000000', 'Aportación inicial de capital', 0, 6000),
    (2, '@YEAR@-01-15', '600000000', 'Compra s/fra. A-101 Distrib. Informáticas Norte', 1500, 0),
    (2, '@YEAR@-01-15', '472000000', 'Compra s/fra. A-101 Distrib. Informáticas Norte', 315, 0),
    (2, '@YEAR@-01-15', '400000001', 'Compra s/fra. A-101 Distrib. Informáticas Norte', 0, 1815),
    (3, '@YEAR@-01-20', '430000001', 'Venta n/fra. 1 García López, María', 1210, 0),
    (3, '@YEAR@-01-20', '700000000', 'Venta n/fra. 1 García López, María', 0, 1000),
    (3, '@YEAR@-01-20', '477000000', 'Venta n/fra. 1 García López, María', 0, 210),
    (4, '@YEAR@-02-05', '572000000', 'Cobro n/fra. 1 García López, María', 1210, 0),
    (4, '@YEAR@-02-05', '430000001', 'Cobro n/fra. 1 García López, María', 0, 1210),
    (5, '@YEAR@-02-10', '600000000', 'Compra s/fra. 2207 Telecomunicaciones Levante', 800, 0),
    (5, '@YEAR@-02-10', '472000000', 'Compra s/fra. 2207 Telecomunicaciones Levante', 168, 0),
    (5, '@YEAR@-02-10', '400000002', 'Compra s/fra. 2207 Telecomunicaciones Levante', 0, 968),
    (6, '@YEAR@-02-14', '400000001', 'Pago s/fra. A-101 Distrib. Informáticas Norte', 1815, 0),
    (6, '@YEAR@-02-14', '572000000', 'Pago s/fra. A-101 Distrib. Informáticas Norte', 0, 1815),
    (7, '@YEAR@-03-01', '570000000', 'Ventas de mostrador al contado', 363, 0),
    (7, '@YEAR@-03-01', '700000000', 'Ventas de mostrador al contado', 0, 300),
    (7, '@YEAR@-03-01', '477000000', 'Ventas de mostrador al contado', 0, 63),
    (8, '@YEAR@-03-05', '430000004', 'Venta n/fra. 2 Rodríguez Pérez, Antonio', 631, 0),
    (8, '@YEAR@-03-05', '700000000', 'Venta n/fra. 2 Rodríguez Pérez, Antonio', 0, 500),
    (8, '@YEAR@-03-05', '477000000', 'Venta n/fra. 2 Rodríguez Pérez, Antonio', 0, 105),
    (8, '@YEAR@-03-05', '477000000', 'Recargo de equivalencia n/fra. 2', 0, 26),
    (9, '@YEAR@-03-31', '621000000', 'Alquiler del local, marzo', 600, 0),
    (9, '@YEAR@-03-31', '472000000', 'Alquiler del local, marzo', 126, 0),
    (9, '@YEAR@-03-31', '572000000', 'Alquiler del local, marzo', 0, 726);
