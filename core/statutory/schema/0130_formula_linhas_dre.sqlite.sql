-- Formulas of statement-plan lines hold up to 4000 characters. SQLite does not enforce the
-- length, but readers size the text by the declared type, so the column is declared again.
ALTER TABLE DRE RENAME COLUMN FORMULACONTADRE TO FORMULACONTADRE_ANTIGA;
ALTER TABLE DRE ADD COLUMN FORMULACONTADRE VARCHAR(4000);
UPDATE DRE SET FORMULACONTADRE = FORMULACONTADRE_ANTIGA;
ALTER TABLE DRE DROP COLUMN FORMULACONTADRE_ANTIGA;
