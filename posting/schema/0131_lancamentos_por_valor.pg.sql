-- Entries of a company by amount: PostgreSQL reads a page of a period sorted by amount (a
-- column title clicked, an amount looked for) along this index, stopping at the page's end,
-- instead of sorting the whole period. SQLite's planner keeps to the period's indexes.
CREATE INDEX LCTOCTB_VALOR ON LCTOCTB (CODIGOEMPRESA, VALORLCTOCTB, CHAVELCTOCTB) INCLUDE (DATALCTOCTB, CODIGOHISTCTB);
