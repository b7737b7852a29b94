-- How the chart listing settles an alias search (empty or 1: by alias first; other: exact alias first).
ALTER TABLE OPCAOSISTEMA ADD COLUMN FORMACONSULTAPLANO SMALLINT;
