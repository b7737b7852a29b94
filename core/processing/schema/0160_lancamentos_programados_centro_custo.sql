-- Programmed entries: the cost-centre percentages of a company template's line, per account of
-- the line (lancamentos-programados.md). An account's percentages add up to at most 100; the
-- rows go with their line and their template.

CREATE TABLE TABLCTOCTBPROGESPECCENCUSTO (
    CODIGOEMPRESA      SMALLINT      NOT NULL,
    CODIGOLCTOPROG     SMALLINT      NOT NULL,
    SEQUENCIA          SMALLINT      NOT NULL,
    CONTACTB           BIGINT        NOT NULL,
    CODIGOCENTROCUSTO  BIGINT        NOT NULL,
    PERCENTUAL         NUMERIC(18,2),
    PRIMARY KEY (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, CONTACTB, CODIGOCENTROCUSTO)
);
