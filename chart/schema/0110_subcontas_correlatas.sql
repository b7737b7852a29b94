-- Correlated subaccounts of an analytic account (one group per account, a subaccount tied to one
-- account) and the natures of the correlation from the digital bookkeeping layout's table.
CREATE TABLE PLANOESPECSUBCONTA (
    CODIGOEMPRESA  SMALLINT NOT NULL,
    CONTACTB       BIGINT   NOT NULL,
    CODIDENTGRUPO  INTEGER  NOT NULL,
    CONTACTBSUB    BIGINT   NOT NULL,
    NATUREZA       CHAR(2)  NOT NULL,
    PRIMARY KEY (CODIGOEMPRESA, CONTACTB, CODIDENTGRUPO, CONTACTBSUB)
);
CREATE INDEX PLANOESPECSUBCONTA_SUB ON PLANOESPECSUBCONTA (CODIGOEMPRESA, CONTACTBSUB);

CREATE TABLE PLANOSUBCONTANATUR (
    NATUREZA   CHAR(2)      NOT NULL,
    DESCRICAO  VARCHAR(100),
    PRIMARY KEY (NATUREZA)
);
INSERT INTO PLANOSUBCONTANATUR (NATUREZA, DESCRICAO) VALUES ('02', 'Ajuste de adoção inicial');
INSERT INTO PLANOSUBCONTANATUR (NATUREZA, DESCRICAO) VALUES ('03', 'Ajuste a valor presente (AVP)');
INSERT INTO PLANOSUBCONTANATUR (NATUREZA, DESCRICAO) VALUES ('04', 'Avaliação a valor justo (AVJ)');
INSERT INTO PLANOSUBCONTANATUR (NATUREZA, DESCRICAO) VALUES ('05', 'Avaliação a valor justo reflexa');
INSERT INTO PLANOSUBCONTANATUR (NATUREZA, DESCRICAO) VALUES ('10', 'Mais-valia de ativos de investimento avaliado pelo patrimônio líquido');
INSERT INTO PLANOSUBCONTANATUR (NATUREZA, DESCRICAO) VALUES ('11', 'Menos-valia de ativos de investimento avaliado pelo patrimônio líquido');
INSERT INTO PLANOSUBCONTANATUR (NATUREZA, DESCRICAO) VALUES ('12', 'Ágio por rentabilidade futura (goodwill)');
