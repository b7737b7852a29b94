-- Tables of the financial module that the description registers read and write, as far as
-- they use them (created only where the financial module has not created them).

CREATE TABLE IF NOT EXISTS FPRHISTORICO (
    CODIGOHISTCTB     SMALLINT     NOT NULL,
    DESCRHISTCTB      VARCHAR(100) NOT NULL,
    CODIGOHISTCTBCTB  SMALLINT,
    PRIMARY KEY (CODIGOHISTCTB)
);

CREATE TABLE IF NOT EXISTS FPRCAIXA (
    CODIGOESCRIT   SMALLINT NOT NULL,
    CODIGOCAIXA    INTEGER  NOT NULL,
    CODIGOHISTCTB  SMALLINT,
    PRIMARY KEY (CODIGOESCRIT, CODIGOCAIXA)
);
