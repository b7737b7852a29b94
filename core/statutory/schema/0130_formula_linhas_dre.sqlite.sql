-- Formulas of statement-plan lines hold up to 4000 characters: SQLite keeps any length already.
SELECT 1;
