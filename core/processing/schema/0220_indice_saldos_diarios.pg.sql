-- PostgreSQL: a period that starts or ends mid-month sums its edge days from the daily balances by
-- date. The rows of one day lie all over the table (the upkeep adds them as entries come, of any
-- date), so with the narrow date index the server read nearly every page of it for a fortnight
-- (about 0.36 s over 5,000,000 rows); an index holding every column the read needs answers from
-- the index alone (about 0.08 s). The amounts are carried, not ordered.
DROP INDEX SALDOCTB_DATA;
CREATE INDEX SALDOCTB_DATA ON SALDOCTB
    (CODIGOEMPRESA, DATASALDO, CONTACTB, CODIGOESTAB, TIPOLANCAMENTO) INCLUDE (VALORDEB, VALORCRED);
