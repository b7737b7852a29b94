-- Previous classifications of the company's accounts (bookkeeping record I157): one row per
-- classification change, with the account's balance at the change. The text columns are as
-- wide as the chart's classification and description they keep.
CREATE TABLE PLANOESPECPLANOANTERIOR (
    CODIGOEMPRESA         SMALLINT      NOT NULL,
    CODIGOESTAB           SMALLINT      NOT NULL,
    CONTACTB              BIGINT        NOT NULL,
    SEQUENCIA             SMALLINT      NOT NULL,
    CLASSIFCONTAANTERIOR  VARCHAR(30),
    CONTACTBANTERIOR      VARCHAR(20),
    DESCRCONTAANTERIOR    VARCHAR(50),
    VALORSALDO            NUMERIC(18,2),
    DATASALDO             DATE,
    NATURSALDO            SMALLINT      NOT NULL,
    PRIMARY KEY (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, SEQUENCIA)
);

-- Complete description of an account, or an example of its use (the lookups' "Descrição
-- Completa da Conta" and the register's "Orientações" page).
CREATE TABLE PLANOESPECDESCR (
    CODIGOEMPRESA    SMALLINT       NOT NULL,
    CONTACTB         BIGINT         NOT NULL,
    DESCRCOMPLCONTA  VARCHAR(4000)  NOT NULL,
    PRIMARY KEY (CODIGOEMPRESA, CONTACTB)
);
