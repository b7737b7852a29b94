-- A page of a period's entries in an order of the user's (a column title clicked) is sorted by
-- its order and key columns first: the period's indexes carry the history and the key, so that
-- sort reads no entry row, whether the planner takes the date index or the one by history.
DROP INDEX LCTOCTB_DATA;
CREATE INDEX LCTOCTB_DATA ON LCTOCTB (CODIGOEMPRESA, DATALCTOCTB, VALORLCTOCTB, CODIGOHISTCTB, CHAVELCTOCTB);
DROP INDEX LCTOCTB_HIST;
CREATE INDEX LCTOCTB_HIST ON LCTOCTB (CODIGOEMPRESA, CODIGOHISTCTB, DATALCTOCTB, VALORLCTOCTB, CHAVELCTOCTB);
