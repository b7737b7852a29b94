-- Budget types: a code and a description per company; the budget rows of ORCAMENTOCTB and
-- ORCAMENTOGER name one of them in CODIGOTIPOORCAM, and the budget processes select rows by
-- lists of type codes.

CREATE TABLE TIPOORCAMENTO (
    CODIGOEMPRESA    SMALLINT     NOT NULL,
    CODIGOTIPOORCAM  SMALLINT     NOT NULL,
    DESCRTIPOORCAM   VARCHAR(50)  NOT NULL,
    PRIMARY KEY (CODIGOEMPRESA, CODIGOTIPOORCAM)
);
