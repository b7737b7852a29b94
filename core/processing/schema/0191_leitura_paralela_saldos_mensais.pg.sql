-- PostgreSQL: a report's scan of a company's months (trial balance, balance sheet) is shared by
-- two parallel workers once the monthly table passes 8 MB; by its size alone the planner would
-- take one until 24 MB. Point lookups of the balance upkeep are not concerned.
ALTER TABLE SALDOCTBMENSAL SET (parallel_workers = 2);
