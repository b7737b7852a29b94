-- SQLite: the balance readers select a company's rows by date and sum their amounts; indexes that
-- carry every column they read answer from the index alone, in account order, with no lookup of
-- each row in the table. (PostgreSQL keeps the narrow date indexes: wide ones there would stop the
-- upkeep's updates from being heap-only and gained nothing measurable.)
DROP INDEX SALDOCTB_DATA;
CREATE INDEX SALDOCTB_DATA ON SALDOCTB
    (CODIGOEMPRESA, DATASALDO, CONTACTB, CODIGOESTAB, TIPOLANCAMENTO, VALORDEB, VALORCRED);

DROP INDEX SALDOCTBMENSAL_DATA;
CREATE INDEX SALDOCTBMENSAL_DATA ON SALDOCTBMENSAL
    (CODIGOEMPRESA, DATASALDO, CONTACTB, CODIGOESTAB, TIPOLANCAMENTO, VALORDEB, VALORCRED);
