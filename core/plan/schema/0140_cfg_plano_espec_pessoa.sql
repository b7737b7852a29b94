-- Person-account classifications of a company by person type and form: further analytic
-- classifications, besides the plan configuration's client and supplier ones, under which the
-- company keeps person accounts (read by the trial balance to leave persons' rows out).
CREATE TABLE CFGPLANOESPECPESSOA (
    CODIGOEMPRESA  SMALLINT     NOT NULL,
    TIPOPESSOA     SMALLINT     NOT NULL,
    FORMAPESSOA    SMALLINT     NOT NULL,
    CLASSIFCONTA   VARCHAR(30)  NOT NULL,
    PRIMARY KEY (CODIGOEMPRESA, TIPOPESSOA, FORMAPESSOA, CLASSIFCONTA)
);
