-- Accounts of a company's plan related to the cost centres they may be apportioned to
-- (PLESPECCENCUSRELAC): the accounting audit checks managerial entries against these rows.

CREATE TABLE PLESPECCENCUSRELAC (
    CODIGOEMPRESA      SMALLINT NOT NULL,
    CONTACTB           BIGINT   NOT NULL,
    CODIGOCENTROCUSTO  BIGINT   NOT NULL,
    PRIMARY KEY (CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO)
);
