-- A period's entries counted and summed from the indexes alone: the date index carries the
-- amount, and the one by history lets a count or sum over the entries joined to their history
-- read one range of the period per history (entries without a history stay out as the join
-- leaves them).
DROP INDEX LCTOCTB_DATA;
CREATE INDEX LCTOCTB_DATA ON LCTOCTB (CODIGOEMPRESA, DATALCTOCTB, VALORLCTOCTB);
CREATE INDEX LCTOCTB_HIST ON LCTOCTB (CODIGOEMPRESA, CODIGOHISTCTB, DATALCTOCTB, VALORLCTOCTB);
