-- Yearly balances (SALDOCTBANUAL): the monthly balances summed by calendar year, dated on the
-- first day of the year; one row per key and year that has at least one monthly row (even when
-- its sums are zero). A trial balance over whole years and a balance sheet read one row per
-- account and branch a year instead of twelve. Triggers on SALDOCTBMENSAL keep them (0231). A
-- year's sum may pass the money range that each monthly sum keeps (up to twelve times it), past
-- which SQLite's REAL no longer holds every cent: the row is then marked (ESTOURO 1, for good)
-- and the readers take that company's monthly rows. Rules: host/docs/saldos-armazenados.md.

CREATE TABLE SALDOCTBANUAL (
    CODIGOEMPRESA   SMALLINT      NOT NULL,
    CODIGOESTAB     SMALLINT      NOT NULL,
    CONTACTB        BIGINT        NOT NULL,
    DATASALDO       DATE          NOT NULL,
    TIPOLANCAMENTO  CHAR(2)       NOT NULL,
    VALORDEB        NUMERIC(18,2) DEFAULT 0 NOT NULL,
    VALORCRED       NUMERIC(18,2) DEFAULT 0 NOT NULL,
    ESTOURO         SMALLINT      DEFAULT 0 NOT NULL,
    PRIMARY KEY (CODIGOEMPRESA, CONTACTB, DATASALDO, CODIGOESTAB, TIPOLANCAMENTO)
);
CREATE INDEX SALDOCTBANUAL_DATA ON SALDOCTBANUAL (CODIGOEMPRESA, DATASALDO);
CREATE INDEX SALDOCTBANUAL_ESTOURO ON SALDOCTBANUAL (CODIGOEMPRESA) WHERE ESTOURO = 1;
