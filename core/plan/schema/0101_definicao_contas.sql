-- Account definitions of a company: the account that plays each role (profit and loss of the
-- closing, cash of consolidation, ...), with the histories of its debit and credit entries.

CREATE TABLE DEFPLANOESPEC (
    CODIGOEMPRESA      SMALLINT  NOT NULL,
    CONTACTB           BIGINT    NOT NULL,
    TIPOCONTA          SMALLINT  NOT NULL,
    CODIGOHISTCTBDEB   SMALLINT,
    CODIGOHISTCTBCRED  SMALLINT,
    PRIMARY KEY (CODIGOEMPRESA, CONTACTB, TIPOCONTA)
);
