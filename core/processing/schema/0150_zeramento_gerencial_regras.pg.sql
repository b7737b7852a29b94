-- Rules of the managerial closing rows: a positive amount, a debit or credit nature and, in
-- national currency, an automatic, typed or imported origin; the base-date lookup of a company
-- (the existing-closing check and the cancellation) by its own index.

ALTER TABLE ZERAMENTOGER ADD CONSTRAINT ZERAMENTOGER_REGRAS
    CHECK (VALORZERAGER > 0 AND NATURLCTOGER IN (1, -1) AND ORIGEMDADO IN (1, 2, 3));

ALTER TABLE ZERAMENTOGERMOEDA ADD CONSTRAINT ZERAMENTOGERMOEDA_REGRAS
    CHECK (VALORZERAGER > 0 AND NATURLCTOGER IN (1, -1));

CREATE INDEX IX_ZERAMENTOGER_DATA ON ZERAMENTOGER (CODIGOEMPRESA, DATAZERAGER);
CREATE INDEX IX_ZERAMENTOGERMOEDA_DATA ON ZERAMENTOGERMOEDA (CODIGOEMPRESA, DATAZERAGER);
