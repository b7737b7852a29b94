-- Generators of SQLite (PostgreSQL uses native sequences) and the record of migrations.
CREATE TABLE IF NOT EXISTS NH_SEQUENCE (
  NOME VARCHAR(100) NOT NULL PRIMARY KEY,
  VALOR BIGINT NOT NULL
);
