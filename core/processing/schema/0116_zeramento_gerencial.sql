-- Managerial closing rows: per branch, cost centre and result account, the amount that zeroes the
-- managerial balance on a base date, in national currency and in the functional currency.
-- Created only where the year-end closing has not created them yet.
CREATE TABLE IF NOT EXISTS ZERAMENTOGER (
    CODIGOEMPRESA      SMALLINT      NOT NULL,
    CODIGOESTAB        SMALLINT      NOT NULL,
    DATAZERAGER        DATE          NOT NULL,
    CODIGOCENTROCUSTO  BIGINT        NOT NULL,
    CONTACTB           BIGINT        NOT NULL,
    NATURLCTOGER       SMALLINT      NOT NULL,
    VALORZERAGER       NUMERIC(18,2) NOT NULL,
    ORIGEMDADO         SMALLINT      NOT NULL,
    PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB)
);

CREATE TABLE IF NOT EXISTS ZERAMENTOGERMOEDA (
    CODIGOEMPRESA      SMALLINT      NOT NULL,
    CODIGOESTAB        SMALLINT      NOT NULL,
    DATAZERAGER        DATE          NOT NULL,
    CODIGOCENTROCUSTO  BIGINT        NOT NULL,
    CONTACTB           BIGINT        NOT NULL,
    NATURLCTOGER       SMALLINT      NOT NULL,
    VALORZERAGER       NUMERIC(18,2) NOT NULL,
    PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, DATAZERAGER, CODIGOCENTROCUSTO, CONTACTB)
);
