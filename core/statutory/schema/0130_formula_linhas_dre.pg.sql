-- Formulas of statement-plan lines hold up to 4000 characters.
ALTER TABLE DRE ALTER COLUMN FORMULACONTADRE TYPE VARCHAR(4000);
