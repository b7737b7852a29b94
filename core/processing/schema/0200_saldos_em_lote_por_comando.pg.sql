-- Bulk mode listing by statement (PostgreSQL): in modes '1' and '2' the entries an INSERT wrote are
-- listed in SALDOCTBPENDENTE once per statement, from its new rows, and the row trigger of inserts
-- fires only outside those modes (updates and deletes keep it as 0180 made it). The grouped addition
-- hashes the whole list: it gets the memory for that instead of spilling to disk, and runs without
-- JIT (the per-row currency lookups make its cost look large enough for a compilation that takes
-- longer than the statements themselves).

CREATE OR REPLACE FUNCTION VORN_SALDO_LISTAR_INSERIDOS() RETURNS trigger AS $$
BEGIN
IF current_setting('vorn.saldos_em_lote', true) IN ('1', '2') THEN
  INSERT INTO SALDOCTBPENDENTE (CODIGOEMPRESA, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, VALORLCTOCTB, VALORLCTOMOEDA)
    SELECT N.CODIGOEMPRESA, N.CODIGOESTAB, N.DATALCTOCTB, N.TIPOLANCAMENTO, N.CONTACTBDEB, N.CONTACTBCRED, N.CODIGOHISTCTB, round(N.VALORLCTOCTB, 2), round(N.VALORLCTOMOEDA, 2)
      FROM VORN_INSERIDOS N;
END IF;
RETURN NULL;
END
$$ LANGUAGE plpgsql;

DROP TRIGGER VORN_SALDO_LCTOCTB ON LCTOCTB;
CREATE TRIGGER VORN_SALDO_LCTOCTB AFTER UPDATE OR DELETE ON LCTOCTB
  FOR EACH ROW EXECUTE FUNCTION VORN_SALDO_LCTOCTB();
CREATE TRIGGER VORN_SALDO_LCTOCTB_INSERCAO AFTER INSERT ON LCTOCTB
  FOR EACH ROW WHEN (coalesce(current_setting('vorn.saldos_em_lote', true), '') NOT IN ('1', '2'))
  EXECUTE FUNCTION VORN_SALDO_LCTOCTB();
CREATE TRIGGER VORN_SALDO_LCTOCTB_LISTAGEM AFTER INSERT ON LCTOCTB
  REFERENCING NEW TABLE AS VORN_INSERIDOS
  FOR EACH STATEMENT EXECUTE FUNCTION VORN_SALDO_LISTAR_INSERIDOS();

ALTER FUNCTION VORN_SALDO_APLICAR_PENDENTES() SET work_mem = '64MB' SET jit = off;
