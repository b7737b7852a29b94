-- ROUNDVALOR is registered on every SQLite connection; nothing to create.
SELECT 1;
