-- The users' saved custom queries: each one a menu action of its kind (8: the custom-query
-- runner) under the category of the configurator that saved it, its definition (the chosen
-- registers, columns and filter values) kept as JSON. Design: host/docs/consultas-personalizadas.md.
CREATE TABLE CONSULTAPERSONALIZADA (
  CODIGOCONSULTA INTEGER NOT NULL PRIMARY KEY,
  TITULO VARCHAR(100) NOT NULL,
  TIPOACAO SMALLINT NOT NULL,
  CATEGORIA VARCHAR(200) NOT NULL,
  DEFINICAO TEXT NOT NULL
);
CREATE UNIQUE INDEX CONSULTAPERSONALIZADA_TITULO ON CONSULTAPERSONALIZADA (TITULO);
