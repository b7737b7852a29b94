-- Company-management options the chart reads: whether the company's customer and supplier
-- accounts come from the standard customer/supplier groups (USAGRUPESSOAPADRAO = 1).
CREATE TABLE IF NOT EXISTS CFGEMPRESAGEM (
    CODIGOEMPRESA       SMALLINT NOT NULL,
    USAGRUPESSOAPADRAO  SMALLINT,
    PRIMARY KEY (CODIGOEMPRESA)
);
