-- Entries written by an integration are found again by their origin key: the code of the
-- integration and the key the outside system gave them, within the company (never by the
-- document number, which users type).
CREATE INDEX LCTOCTB_CHAVEORIGEM ON LCTOCTB (CODIGOEMPRESA, CODIGOORIGLCTOCTB, CHAVEORIGEM);
