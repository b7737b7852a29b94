-- Entries with a side missing (no debit or no credit account, or account 0): the only ones that
-- can leave a day, user, batch or transaction with debits and credits apart, so the difference
-- lists find them without reading the two-sided entries (host/docs/diferencas-debito-credito.md).
-- Partial: a two-sided entry is never written to it.

CREATE INDEX LCTOCTB_UM_LADO ON LCTOCTB (CODIGOEMPRESA, DATALCTOCTB)
WHERE coalesce(CONTACTBDEB, 0) = 0 OR coalesce(CONTACTBCRED, 0) = 0;
