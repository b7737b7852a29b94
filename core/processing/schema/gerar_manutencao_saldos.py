# Writes the stored-balance upkeep, 0111_manutencao_saldos and its bulk mode 0113_saldos_em_lote
# (.sqlite.sql and .pg.sql each), 0114_saldos_em_lote_agrupado (SQLite) and the bulk mode of updates
# and deletes 0180_saldos_em_lote_alteracoes (PostgreSQL), the SQLite bodies rewritten shorter,
# 0190_manutencao_saldos_curta, and the PostgreSQL addition grouped once, 0210_saldos_em_lote_somados_uma_vez,
# next to this script from one description: python3 gerar_manutencao_saldos.py
import textwrap

TAB = {
 'SALDOCTB':            ['CODIGOEMPRESA','CODIGOESTAB','CONTACTB','DATASALDO','TIPOLANCAMENTO'],
 'SALDOCTBMENSAL':      ['CODIGOEMPRESA','CODIGOESTAB','CONTACTB','DATASALDO','TIPOLANCAMENTO'],
 'SALDOCTBMENSALHIST':  ['CODIGOEMPRESA','CODIGOESTAB','CONTACTB','DATASALDO','TIPOLANCAMENTO','CODIGOHISTCTB'],
 'SALDOCTBMOEDA':       ['CODIGOEMPRESA','CODIGOESTAB','CODIGOMOEDA','CONTACTB','DATASALDO','TIPOLANCAMENTO'],
 'SALDOCTBMOEDAMENSAL': ['CODIGOEMPRESA','CODIGOESTAB','CODIGOMOEDA','CONTACTB','DATASALDO','TIPOLANCAMENTO'],
}
MENSAL = {'SALDOCTBMENSAL','SALDOCTBMENSALHIST','SALDOCTBMOEDAMENSAL'}

class D:  # dialect
    def __init__(s, pg): s.pg = pg
    def mes(s, e): return f"CAST(date_trunc('month', {e}) AS DATE)" if s.pg else f"date({e}, 'start of month')"
    def mesfim(s, e): return f"CAST({e} + INTERVAL '1 month' AS DATE)" if s.pg else f"date({e}, '+1 month')"
    def rnd(s, e): return f"round({e}, 2)" if s.pg else f"ROUNDVALOR({e}, 2)"
    def moeda(s, r):
        return (f"(SELECT O.CODIGOMOEDA FROM OPCAOMOEDAFUNCIONAL O WHERE O.CODIGOEMPRESA = {r}.CODIGOEMPRESA "
                f"AND O.CODIGOESTAB = {r}.CODIGOESTAB AND O.DATAINICIAL <= {r}.DATALCTOCTB "
                f"AND (O.DATAFINAL IS NULL OR O.DATAFINAL >= {r}.DATALCTOCTB) ORDER BY O.DATAINICIAL DESC LIMIT 1)")

def fontes(d, t, k):
    """SQL condition: some source row still contributes to key k (dict col->expr) of table t."""
    mensal = t in MENSAL
    def data(col):
        if mensal:
            return f"{col} >= {k['DATASALDO']} AND {col} < {d.mesfim(k['DATASALDO'])}"
        return f"{col} = {k['DATASALDO']}"
    partes = []
    for lado in ('CONTACTBDEB', 'CONTACTBCRED'):
        c = (f"EXISTS (SELECT 1 FROM LCTOCTB L WHERE L.CODIGOEMPRESA = {k['CODIGOEMPRESA']} AND L.{lado} = {k['CONTACTB']} "
             f"AND {data('L.DATALCTOCTB')} AND L.CODIGOESTAB = {k['CODIGOESTAB']} AND L.TIPOLANCAMENTO = {k['TIPOLANCAMENTO']}")
        if t == 'SALDOCTBMENSALHIST':
            c += f" AND L.CODIGOHISTCTB = {k['CODIGOHISTCTB']}"
        if 'CODIGOMOEDA' in k:
            c += f" AND L.VALORLCTOMOEDA IS NOT NULL AND {d.moeda('L')} = {k['CODIGOMOEDA']}"
        partes.append(c + ")")
    if t != 'SALDOCTBMENSALHIST':
        moeda = k['CODIGOMOEDA'] if 'CODIGOMOEDA' in k else '0'
        partes.append(f"EXISTS (SELECT 1 FROM IMPLSALDOCTB I WHERE I.CODIGOEMPRESA = {k['CODIGOEMPRESA']} "
                      f"AND I.CODIGOESTAB = {k['CODIGOESTAB']} AND I.CODIGOMOEDA = {moeda} AND I.TIPOLANCAMENTO = {k['TIPOLANCAMENTO']} "
                      f"AND I.CONTACTB = {k['CONTACTB']} AND {data('I.DATASALDO')})")
    return "(" + "\n      OR ".join(partes) + ")"

def chave(t, k, alias=None):
    p = (alias + '.') if alias else ''
    return " AND ".join(f"{p}{c} = {k[c]}" for c in TAB[t])

# ---------- contributions of a source row r (NEW or OLD)
def contrib_lcto(d, r):
    out = []
    for t in TAB:
        for lado, col in (('CONTACTBDEB', 'VALORDEB'), ('CONTACTBCRED', 'VALORCRED')):
            guarda = [f"{r}.{lado} IS NOT NULL"]
            data = d.mes(f"{r}.DATALCTOCTB") if t in MENSAL else f"{r}.DATALCTOCTB"
            k = {'CODIGOEMPRESA': f"{r}.CODIGOEMPRESA", 'CODIGOESTAB': f"{r}.CODIGOESTAB", 'CONTACTB': f"{r}.{lado}",
                 'DATASALDO': data, 'TIPOLANCAMENTO': f"{r}.TIPOLANCAMENTO"}
            valor = f"{r}.VALORLCTOCTB"
            if t == 'SALDOCTBMENSALHIST':
                guarda.append(f"{r}.CODIGOHISTCTB IS NOT NULL")
                k['CODIGOHISTCTB'] = f"{r}.CODIGOHISTCTB"
            if 'CODIGOMOEDA' in TAB[t]:
                guarda.append(f"{r}.VALORLCTOMOEDA IS NOT NULL AND {d.moeda(r)} IS NOT NULL")
                k['CODIGOMOEDA'] = d.moeda(r)
                valor = f"{r}.VALORLCTOMOEDA"
            out.append((t, " AND ".join(guarda), k, col, valor))
    return out

def contrib_impl(d, r):
    out = []
    for t in ('SALDOCTB', 'SALDOCTBMENSAL', 'SALDOCTBMOEDA', 'SALDOCTBMOEDAMENSAL'):
        for col, cond in (('VALORDEB', f"{r}.NATUREZASALDO <> -1"), ('VALORCRED', f"{r}.NATUREZASALDO = -1")):
            data = d.mes(f"{r}.DATASALDO") if t in MENSAL else f"{r}.DATASALDO"
            k = {'CODIGOEMPRESA': f"{r}.CODIGOEMPRESA", 'CODIGOESTAB': f"{r}.CODIGOESTAB", 'CONTACTB': f"{r}.CONTACTB",
                 'DATASALDO': data, 'TIPOLANCAMENTO': f"{r}.TIPOLANCAMENTO"}
            if 'CODIGOMOEDA' in TAB[t]:
                guarda = f"{r}.CODIGOMOEDA <> 0"
                k['CODIGOMOEDA'] = f"{r}.CODIGOMOEDA"
            else:
                guarda = f"{r}.CODIGOMOEDA = 0"
            out.append((t, f"{guarda} AND ({cond})", k, col, f"{r}.VALORSALDO"))
    return out

# ---------- SQLite statements
def sq_somar(d, c, sinal):
    t, guarda, k, col, valor = c
    v = valor if sinal > 0 else f"-({valor})"
    outro = 'VALORCRED' if col == 'VALORDEB' else 'VALORDEB'
    # The connection's exact sum adds the two amounts: REAL addition would lose cents past 10^13.
    s = (f"  UPDATE {t} SET {col} = (SELECT ROUNDVALOR(sum(V), 2) FROM (SELECT S.{col} AS V FROM {t} S WHERE {chave(t, k, 'S')}\n"
         f"      UNION ALL SELECT ROUNDVALOR({v}, 2)))\n    WHERE {guarda} AND {chave(t, k)};\n")
    if sinal > 0:
        cols = TAB[t] + [col, outro]
        vals = [k[c2] for c2 in TAB[t]] + [f"ROUNDVALOR({valor}, 2)", "0"]
        s += (f"  INSERT INTO {t} ({', '.join(cols)})\n    SELECT {', '.join(vals)}\n"
              f"    WHERE {guarda} AND NOT EXISTS (SELECT 1 FROM {t} S WHERE {chave(t, k, 'S')});\n")
    else:
        s += f"  DELETE FROM {t} WHERE {guarda} AND {chave(t, k)}\n    AND NOT {fontes(d, t, k)};\n"
    return s

def sqlite_mudou(colunas):
    # Amounts compare rounded: the rounding the connection applies after a write changes nothing here.
    return " OR ".join(f"ROUNDVALOR(NEW.{c}, 2) IS NOT ROUNDVALOR(OLD.{c}, 2)" if c.startswith('VALOR')
                       else f"NEW.{c} IS NOT OLD.{c}" for c in colunas)

def sqlite_insercao(tabela, contrib, quando=None):
    d = D(False)
    guarda = f"\n  WHEN {quando}" if quando else ""
    return (f"CREATE TRIGGER VORN_SALDO_{tabela}_I AFTER INSERT ON {tabela}{guarda}\nBEGIN\n" +
            "".join(sq_somar(d, c, 1) for c in contrib(d, 'NEW')) + "END;\n")

def sqlite_gatilhos(tabela, contrib, colunas):
    d = D(False)
    out = []
    nome = f"VORN_SALDO_{tabela}"
    out.append(sqlite_insercao(tabela, contrib))
    out.append(f"CREATE TRIGGER {nome}_D AFTER DELETE ON {tabela}\nBEGIN\n" +
               "".join(sq_somar(d, c, -1) for c in contrib(d, 'OLD')) + "END;\n")
    quando = sqlite_mudou(colunas)
    out.append(f"CREATE TRIGGER {nome}_U AFTER UPDATE OF {', '.join(colunas)} ON {tabela}\n  WHEN {quando}\nBEGIN\n" +
               "".join(sq_somar(d, c, -1) for c in contrib(d, 'OLD')) +
               "".join(sq_somar(d, c, 1) for c in contrib(d, 'NEW')) + "END;\n")
    return "\n".join(out)

LCTO_COLS = ['CODIGOEMPRESA','CODIGOESTAB','DATALCTOCTB','TIPOLANCAMENTO','CONTACTBDEB','CONTACTBCRED','CODIGOHISTCTB','VALORLCTOCTB','VALORLCTOMOEDA']
IMPL_COLS = ['CODIGOEMPRESA','CODIGOESTAB','CODIGOMOEDA','TIPOLANCAMENTO','CONTACTB','DATASALDO','NATUREZASALDO','VALORSALDO']

# ---------- currency rebuild of one company branch (used on option changes and at installation)
def moeda_rebuild(d, e, b):
    ond = f"CODIGOEMPRESA = {e} AND CODIGOESTAB = {b}"
    sel = []
    for lado, deb, cred in (('CONTACTBDEB', 'L.VALORLCTOMOEDA', '0'), ('CONTACTBCRED', '0', 'L.VALORLCTOMOEDA')):
        sel.append(f"SELECT L.CODIGOEMPRESA, L.CODIGOESTAB, {d.moeda('L')} AS CODIGOMOEDA, L.{lado} AS CONTACTB, "
                   f"L.DATALCTOCTB AS DATASALDO, L.TIPOLANCAMENTO, {deb} AS DEB, {cred} AS CRED FROM LCTOCTB L "
                   f"WHERE L.CODIGOEMPRESA = {e} AND L.CODIGOESTAB = {b} AND L.{lado} IS NOT NULL AND L.VALORLCTOMOEDA IS NOT NULL")
    sel.append(f"SELECT I.CODIGOEMPRESA, I.CODIGOESTAB, I.CODIGOMOEDA, I.CONTACTB, I.DATASALDO, I.TIPOLANCAMENTO, "
               f"CASE WHEN I.NATUREZASALDO = -1 THEN 0 ELSE I.VALORSALDO END, "
               f"CASE WHEN I.NATUREZASALDO = -1 THEN I.VALORSALDO ELSE 0 END FROM IMPLSALDOCTB I "
               f"WHERE I.CODIGOEMPRESA = {e} AND I.CODIGOESTAB = {b} AND I.CODIGOMOEDA <> 0")
    cols = "CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, TIPOLANCAMENTO"
    return (f"  DELETE FROM SALDOCTBMOEDA WHERE {ond};\n  DELETE FROM SALDOCTBMOEDAMENSAL WHERE {ond};\n"
            f"  INSERT INTO SALDOCTBMOEDA ({cols}, VALORDEB, VALORCRED)\n    SELECT {cols}, {d.rnd('sum(DEB)')}, {d.rnd('sum(CRED)')} FROM (\n      "
            + "\n      UNION ALL ".join(sel) +
            f") X WHERE CODIGOMOEDA IS NOT NULL GROUP BY {cols};\n"
            f"  INSERT INTO SALDOCTBMOEDAMENSAL ({cols}, VALORDEB, VALORCRED)\n"
            f"    SELECT CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, {d.mes('DATASALDO')}, TIPOLANCAMENTO, "
            f"{d.rnd('sum(VALORDEB)')}, {d.rnd('sum(VALORCRED)')} FROM SALDOCTBMOEDA WHERE {ond}\n"
            f"    GROUP BY CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, {d.mes('DATASALDO')}, TIPOLANCAMENTO;\n")

def sqlite_opcao():
    d = D(False)
    out = []
    out.append("CREATE TRIGGER VORN_SALDO_OPCAOMOEDAFUNCIONAL_I AFTER INSERT ON OPCAOMOEDAFUNCIONAL\nBEGIN\n" +
               moeda_rebuild(d, 'NEW.CODIGOEMPRESA', 'NEW.CODIGOESTAB') + "END;\n")
    out.append("CREATE TRIGGER VORN_SALDO_OPCAOMOEDAFUNCIONAL_D AFTER DELETE ON OPCAOMOEDAFUNCIONAL\nBEGIN\n" +
               moeda_rebuild(d, 'OLD.CODIGOEMPRESA', 'OLD.CODIGOESTAB') + "END;\n")
    out.append("CREATE TRIGGER VORN_SALDO_OPCAOMOEDAFUNCIONAL_U AFTER UPDATE ON OPCAOMOEDAFUNCIONAL\nBEGIN\n" +
               moeda_rebuild(d, 'OLD.CODIGOEMPRESA', 'OLD.CODIGOESTAB') +
               moeda_rebuild(d, 'NEW.CODIGOEMPRESA', 'NEW.CODIGOESTAB') + "END;\n")
    return "\n".join(out)

# ---------- PostgreSQL: the same statements inside row-trigger functions
def pg_somar(d, c, sinal):
    t, guarda, k, col, valor = c
    outro = 'VALORCRED' if col == 'VALORDEB' else 'VALORDEB'
    s = f"  IF {guarda} THEN\n"
    if sinal > 0:
        cols = TAB[t] + [col, outro]
        vals = [k[c2] for c2 in TAB[t]] + [f"round({valor}, 2)", "0"]
        s += (f"    INSERT INTO {t} AS S ({', '.join(cols)})\n      VALUES ({', '.join(vals)})\n"
              f"      ON CONFLICT ({', '.join(TAB[t])}) DO UPDATE SET {col} = round(S.{col} + EXCLUDED.{col}, 2);\n")
    else:
        s += (f"    UPDATE {t} SET {col} = round({col} - {valor}, 2) WHERE {chave(t, k)};\n"
              f"    DELETE FROM {t} WHERE {chave(t, k)}\n      AND NOT {fontes(d, t, k)};\n")
    return s + "  END IF;\n"

def pg_mudou(colunas):
    return " OR ".join(f"NEW.{c} IS DISTINCT FROM OLD.{c}" for c in colunas)

def pg_funcao(tabela, contrib, colunas, inicio="", declarar=""):
    d = D(True)
    nome = f"VORN_SALDO_{tabela}"
    mudou = pg_mudou(colunas)
    return (f"CREATE OR REPLACE FUNCTION {nome}() RETURNS trigger AS $$\n{declarar}BEGIN\n" + inicio +
             f"IF TG_OP = 'UPDATE' THEN\n  IF NOT ({mudou}) THEN\n    RETURN NULL;\n  END IF;\nEND IF;\n"
             f"IF TG_OP IN ('UPDATE', 'DELETE') THEN\n" + "".join(pg_somar(d, c, -1) for c in contrib(d, 'OLD')) + "END IF;\n"
             f"IF TG_OP IN ('INSERT', 'UPDATE') THEN\n" + "".join(pg_somar(d, c, 1) for c in contrib(d, 'NEW')) + "END IF;\n"
             f"RETURN NULL;\nEND\n$$ LANGUAGE plpgsql;\n")

def pg_gatilho(tabela, contrib, colunas):
    nome = f"VORN_SALDO_{tabela}"
    return (pg_funcao(tabela, contrib, colunas) +
            f"CREATE TRIGGER {nome} AFTER INSERT OR UPDATE OR DELETE ON {tabela}\n  FOR EACH ROW EXECUTE FUNCTION {nome}();\n")

def pg_opcao():
    d = D(True)
    return ("CREATE OR REPLACE FUNCTION VORN_SALDO_OPCAOMOEDAFUNCIONAL() RETURNS trigger AS $$\nBEGIN\n"
            "IF TG_OP IN ('UPDATE', 'DELETE') THEN\n" + moeda_rebuild(d, 'OLD.CODIGOEMPRESA', 'OLD.CODIGOESTAB') + "END IF;\n"
            "IF TG_OP IN ('INSERT', 'UPDATE') THEN\n" + moeda_rebuild(d, 'NEW.CODIGOEMPRESA', 'NEW.CODIGOESTAB') + "END IF;\n"
            "RETURN NULL;\nEND\n$$ LANGUAGE plpgsql;\n"
            "CREATE TRIGGER VORN_SALDO_OPCAOMOEDAFUNCIONAL AFTER INSERT OR UPDATE OR DELETE ON OPCAOMOEDAFUNCIONAL\n"
            "  FOR EACH ROW EXECUTE FUNCTION VORN_SALDO_OPCAOMOEDAFUNCIONAL();\n")

# ---------- initial fill from the rows present when the upkeep is installed
def carga(d):
    m = d.mes
    s = ("-- Rows present before the upkeep existed: daily and monthly balances rebuilt from them.\n"
         "INSERT INTO SALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO, VALORDEB, VALORCRED)\n"
         f"  SELECT CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATALCTOCTB, TIPOLANCAMENTO, {d.rnd('sum(DEB)')}, {d.rnd('sum(CRED)')} FROM (\n"
         "    SELECT CODIGOEMPRESA, CODIGOESTAB, DATALCTOCTB, CONTACTBCRED AS CONTACTB, TIPOLANCAMENTO, 0 AS DEB, VALORLCTOCTB AS CRED\n"
         "      FROM LCTOCTB WHERE CONTACTBCRED IS NOT NULL\n"
         "    UNION ALL SELECT CODIGOEMPRESA, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, TIPOLANCAMENTO, VALORLCTOCTB, 0\n"
         "      FROM LCTOCTB WHERE CONTACTBDEB IS NOT NULL\n"
         "    UNION ALL SELECT CODIGOEMPRESA, CODIGOESTAB, DATASALDO, CONTACTB, TIPOLANCAMENTO,\n"
         "      CASE WHEN NATUREZASALDO = -1 THEN 0 ELSE VALORSALDO END, CASE WHEN NATUREZASALDO = -1 THEN VALORSALDO ELSE 0 END\n"
         "      FROM IMPLSALDOCTB WHERE CODIGOMOEDA = 0) X\n"
         "  GROUP BY CODIGOEMPRESA, CODIGOESTAB, DATALCTOCTB, CONTACTB, TIPOLANCAMENTO;\n"
         "INSERT INTO SALDOCTBMENSAL (CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO, TIPOLANCAMENTO, VALORDEB, VALORCRED)\n"
         f"  SELECT CODIGOEMPRESA, CODIGOESTAB, CONTACTB, {m('DATASALDO')}, TIPOLANCAMENTO, {d.rnd('sum(VALORDEB)')}, {d.rnd('sum(VALORCRED)')}\n"
         f"  FROM SALDOCTB GROUP BY CODIGOEMPRESA, CODIGOESTAB, CONTACTB, {m('DATASALDO')}, TIPOLANCAMENTO;\n"
         "-- Branches of the functional-currency options.\n"
         "INSERT INTO SALDOCTBMOEDA (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, TIPOLANCAMENTO, VALORDEB, VALORCRED)\n"
         f"  SELECT CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, TIPOLANCAMENTO, {d.rnd('sum(DEB)')}, {d.rnd('sum(CRED)')} FROM (\n"
         f"    SELECT L.CODIGOEMPRESA, L.CODIGOESTAB, {d.moeda('L')} AS CODIGOMOEDA, L.CONTACTBDEB AS CONTACTB, L.DATALCTOCTB AS DATASALDO,\n"
         "      L.TIPOLANCAMENTO, L.VALORLCTOMOEDA AS DEB, 0 AS CRED FROM LCTOCTB L WHERE L.CONTACTBDEB IS NOT NULL AND L.VALORLCTOMOEDA IS NOT NULL\n"
         f"    UNION ALL SELECT L.CODIGOEMPRESA, L.CODIGOESTAB, {d.moeda('L')}, L.CONTACTBCRED, L.DATALCTOCTB,\n"
         "      L.TIPOLANCAMENTO, 0, L.VALORLCTOMOEDA FROM LCTOCTB L WHERE L.CONTACTBCRED IS NOT NULL AND L.VALORLCTOMOEDA IS NOT NULL\n"
         "    UNION ALL SELECT CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, TIPOLANCAMENTO,\n"
         "      CASE WHEN NATUREZASALDO = -1 THEN 0 ELSE VALORSALDO END, CASE WHEN NATUREZASALDO = -1 THEN VALORSALDO ELSE 0 END\n"
         "      FROM IMPLSALDOCTB WHERE CODIGOMOEDA <> 0) X\n"
         "  WHERE CODIGOMOEDA IS NOT NULL\n"
         "  GROUP BY CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, TIPOLANCAMENTO;\n"
         "INSERT INTO SALDOCTBMOEDAMENSAL (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, DATASALDO, TIPOLANCAMENTO, VALORDEB, VALORCRED)\n"
         f"  SELECT CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, {m('DATASALDO')}, TIPOLANCAMENTO, {d.rnd('sum(VALORDEB)')}, {d.rnd('sum(VALORCRED)')}\n"
         f"  FROM SALDOCTBMOEDA GROUP BY CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, CONTACTB, {m('DATASALDO')}, TIPOLANCAMENTO;\n"
         "-- History balances are left to the rebuild by history: their companies are listed.\n"
         "INSERT INTO EMPRESASALDOCTBHIST (CODIGOEMPRESA, QTDLCTOCTB)\n"
         "  SELECT L.CODIGOEMPRESA, COUNT(*) FROM LCTOCTB L\n"
         "  WHERE NOT EXISTS (SELECT 1 FROM EMPRESASALDOCTBHIST E WHERE E.CODIGOEMPRESA = L.CODIGOEMPRESA)\n"
         "  GROUP BY L.CODIGOEMPRESA;\n")
    return s

CAB = ("-- Upkeep of the stored balances by the database (%s): every insert, update and delete of an\n"
       "-- entry (LCTOCTB), an opening balance (IMPLSALDOCTB) or a functional-currency option adjusts the\n"
       "-- daily, monthly, by-history and currency balance rows it touches, so that each table always holds\n"
       "-- what the balance rebuilds would write. Rules: host/docs/saldos-armazenados.md.\n\n")

sqlite = (CAB % "SQLite") + carga(D(False)) + "\n" + sqlite_gatilhos('LCTOCTB', contrib_lcto, LCTO_COLS) + "\n" + \
         sqlite_gatilhos('IMPLSALDOCTB', contrib_impl, IMPL_COLS) + "\n" + sqlite_opcao()
def pg_derivar():
    # Balances derived again from every entry and opening balance; also after a TRUNCATE, which
    # fires no row trigger.
    corpo = carga(D(True))
    corpo = corpo[:corpo.index("-- History balances")]
    return ("CREATE OR REPLACE FUNCTION VORN_SALDO_DERIVAR() RETURNS void AS $$\nBEGIN\n"
            "DELETE FROM SALDOCTB;\nDELETE FROM SALDOCTBMENSAL;\nDELETE FROM SALDOCTBMOEDA;\nDELETE FROM SALDOCTBMOEDAMENSAL;\n"
            + corpo + "END\n$$ LANGUAGE plpgsql;\n"
            "CREATE OR REPLACE FUNCTION VORN_SALDO_TRUNCAR() RETURNS trigger AS $$\nBEGIN\n"
            "IF TG_TABLE_NAME = 'lctoctb' THEN\n  DELETE FROM SALDOCTBMENSALHIST;\nEND IF;\n"
            "PERFORM VORN_SALDO_DERIVAR();\nRETURN NULL;\nEND\n$$ LANGUAGE plpgsql;\n"
            "CREATE TRIGGER VORN_SALDO_LCTOCTB_TRUNCAR AFTER TRUNCATE ON LCTOCTB\n  FOR EACH STATEMENT EXECUTE FUNCTION VORN_SALDO_TRUNCAR();\n"
            "CREATE TRIGGER VORN_SALDO_IMPLSALDOCTB_TRUNCAR AFTER TRUNCATE ON IMPLSALDOCTB\n  FOR EACH STATEMENT EXECUTE FUNCTION VORN_SALDO_TRUNCAR();\n")

def pg_carga():
    c = carga(D(True))
    return (pg_derivar() + "\n-- Rows present before the upkeep existed.\nSELECT VORN_SALDO_DERIVAR();\n"
            + c[c.index("-- History balances"):])

pg = (CAB % "PostgreSQL") + pg_carga() + "\n" + pg_gatilho('LCTOCTB', contrib_lcto, LCTO_COLS) + "\n" + \
     pg_gatilho('IMPLSALDOCTB', contrib_impl, IMPL_COLS) + "\n" + pg_opcao()
# ---------- bulk mode: while the session parameter is '1', an inserted entry is only listed in
# SALDOCTBPENDENTE; the listed entries are added to the balances in a few grouped statements
# (VORN_SALDO_APLICAR_PENDENTES), and before anything that reads the entries to adjust balances
# (an entry updated or deleted, a functional-currency option changed).
PARAM = "'vorn.saldos_em_lote'"
PEND_COLS = ['CODIGOEMPRESA','CODIGOESTAB','DATALCTOCTB','TIPOLANCAMENTO','CONTACTBDEB','CONTACTBCRED','CODIGOHISTCTB','VALORLCTOCTB','VALORLCTOMOEDA']

def lote(d):
    return f"current_setting({PARAM}, true) = '1'" if d.pg else f"VORN_PARAMETRO({PARAM}) = '1'"

def pendente_tabela(d):
    # The amounts as the upkeep adds them (rounded to the cent); REAL on SQLite, so the
    # connection's rounding triggers leave the table alone.
    valor = "NUMERIC(18,2)" if d.pg else "REAL"
    return ("CREATE TABLE SALDOCTBPENDENTE (\n    CODIGOEMPRESA SMALLINT,\n    CODIGOESTAB SMALLINT,\n"
            "    DATALCTOCTB DATE,\n    TIPOLANCAMENTO CHAR(2),\n    CONTACTBDEB BIGINT,\n    CONTACTBCRED BIGINT,\n"
            f"    CODIGOHISTCTB SMALLINT,\n    VALORLCTOCTB {valor},\n    VALORLCTOMOEDA {valor}\n);\n")

def pendente_insercao(d, ind):
    vals = [f"NEW.{c}" for c in PEND_COLS[:-2]] + [d.rnd("NEW.VALORLCTOCTB"), d.rnd("NEW.VALORLCTOMOEDA")]
    return f"{ind}INSERT INTO SALDOCTBPENDENTE ({', '.join(PEND_COLS)})\n{ind}  VALUES ({', '.join(vals)});\n"

def pendentes_lados(d, t, extra=None):
    """One SELECT per side (debit, credit) of the listed entries, as keys of table t with DEB and CRED."""
    moeda = 'CODIGOMOEDA' in TAB[t]
    lados = []
    for lado, deb, cred in (('CONTACTBDEB', 'V', '0'), ('CONTACTBCRED', '0', 'V')):
        v = 'P.VALORLCTOMOEDA' if moeda else 'P.VALORLCTOCTB'
        data = d.mes('P.DATALCTOCTB') if t in MENSAL else 'P.DATALCTOCTB'
        cols = {'CODIGOEMPRESA': 'P.CODIGOEMPRESA', 'CODIGOESTAB': 'P.CODIGOESTAB', 'CONTACTB': f"P.{lado}",
                'DATASALDO': data, 'TIPOLANCAMENTO': 'P.TIPOLANCAMENTO', 'CODIGOHISTCTB': 'P.CODIGOHISTCTB',
                'CODIGOMOEDA': d.moeda('P')}
        cond = [f"P.{lado} IS NOT NULL"]
        if t == 'SALDOCTBMENSALHIST':
            cond.append("P.CODIGOHISTCTB IS NOT NULL")
        if moeda:
            cond.append("P.VALORLCTOMOEDA IS NOT NULL")
        if extra:
            cond.append(extra)
        sel = ", ".join(f"{cols[c]} AS {c}" for c in TAB[t])
        lados.append(f"SELECT {sel}, {deb.replace('V', v)} AS DEB, {cred.replace('V', v)} AS CRED\n"
                     f"        FROM SALDOCTBPENDENTE P WHERE {' AND '.join(cond)}")
    return lados

def aplicar(d, esvaziar=True, tabelas=TAB):
    """Statements adding the listed entries to the tables (all five) and emptying the list."""
    out = []
    for t in tabelas:
        moeda = 'CODIGOMOEDA' in TAB[t]
        lados = pendentes_lados(d, t)
        chave = ", ".join(TAB[t])
        filtro = "CODIGOMOEDA IS NOT NULL" if moeda else ("true" if not d.pg else "")
        onde = f" WHERE {filtro}" if filtro else ""
        if d.pg:
            soma = lambda c: f"{c} = round(S.{c} + EXCLUDED.{c}, 2)"
        else:
            # The connection's exact sum adds the two amounts, as the row triggers do.
            soma = lambda c: f"{c} = ROUNDVALOR((SELECT sum(V) FROM (SELECT {t}.{c} AS V UNION ALL SELECT excluded.{c})), 2)"
        alvo = f"{t} AS S" if d.pg else t
        out.append(f"  INSERT INTO {alvo} ({chave}, VALORDEB, VALORCRED)\n"
                   f"    SELECT {chave}, {d.rnd('sum(DEB)')}, {d.rnd('sum(CRED)')} FROM (\n      "
                   + "\n      UNION ALL ".join(lados) +
                   f") X{onde}\n    GROUP BY {chave}\n"
                   f"    ON CONFLICT ({chave}) DO UPDATE SET {soma('VALORDEB')},\n      {soma('VALORCRED')};\n")
    if esvaziar:
        out.append("  DELETE FROM SALDOCTBPENDENTE;\n")
    return "".join(out)

CAB_LOTE = ("-- Bulk mode of the stored-balance upkeep (%s): while the session parameter\n"
            "-- vorn.saldos_em_lote is '1', an inserted entry is listed in SALDOCTBPENDENTE instead of adjusting\n"
            "-- the balances row by row; VORN_SALDO_APLICAR_PENDENTES adds the listed entries in grouped statements\n"
            "-- and empties the list, also before an entry is updated or deleted or a functional-currency option\n"
            "-- changes in that mode. With the parameter off the upkeep is the one of 0111.\n\n")

def sqlite_lote():
    d = D(False)
    quando_u = sqlite_mudou(LCTO_COLS)
    return ((CAB_LOTE % "SQLite") + pendente_tabela(d) + "\n"
            "CREATE VIEW VORN_SALDO_APLICAR_PENDENTES AS SELECT 1 AS APLICAR;\n"
            "CREATE TRIGGER VORN_SALDO_APLICAR_PENDENTES INSTEAD OF INSERT ON VORN_SALDO_APLICAR_PENDENTES\nBEGIN\n"
            + aplicar(d) + "END;\n\n"
            "DROP TRIGGER VORN_SALDO_LCTOCTB_I;\n"
            + sqlite_insercao('LCTOCTB', contrib_lcto, f"VORN_PARAMETRO({PARAM}) IS NOT '1'") + "\n"
            f"CREATE TRIGGER VORN_SALDO_LCTOCTB_I_LOTE AFTER INSERT ON LCTOCTB\n  WHEN {lote(d)}\nBEGIN\n"
            + pendente_insercao(d, "  ") + "END;\n\n"
            f"CREATE TRIGGER VORN_SALDO_LCTOCTB_U_LOTE BEFORE UPDATE OF {', '.join(LCTO_COLS)} ON LCTOCTB\n"
            f"  WHEN {lote(d)} AND ({quando_u})\nBEGIN\n"
            "  INSERT INTO VORN_SALDO_APLICAR_PENDENTES (APLICAR) VALUES (1);\nEND;\n"
            f"CREATE TRIGGER VORN_SALDO_LCTOCTB_D_LOTE BEFORE DELETE ON LCTOCTB\n  WHEN {lote(d)}\nBEGIN\n"
            "  INSERT INTO VORN_SALDO_APLICAR_PENDENTES (APLICAR) VALUES (1);\nEND;\n"
            + "".join(f"CREATE TRIGGER VORN_SALDO_OPCAOMOEDAFUNCIONAL_{op[0]}_LOTE BEFORE {op} ON OPCAOMOEDAFUNCIONAL\n"
                      f"  WHEN {lote(d)}\nBEGIN\n  INSERT INTO VORN_SALDO_APLICAR_PENDENTES (APLICAR) VALUES (1);\nEND;\n"
                      for op in ('INSERT', 'UPDATE', 'DELETE')))

def pg_lote():
    d = D(True)
    inicio = (f"IF TG_OP = 'INSERT' AND {lote(d)} THEN\n" + pendente_insercao(d, "  ") +
              "  RETURN NULL;\nEND IF;\n")
    return ((CAB_LOTE % "PostgreSQL") + pendente_tabela(d) + "\n"
            "CREATE OR REPLACE FUNCTION VORN_SALDO_APLICAR_PENDENTES() RETURNS void AS $$\nBEGIN\n"
            "IF NOT EXISTS (SELECT 1 FROM SALDOCTBPENDENTE) THEN\n  RETURN;\nEND IF;\n"
            + aplicar(d) + "END\n$$ LANGUAGE plpgsql;\n\n"
            + pg_funcao('LCTOCTB', contrib_lcto, LCTO_COLS, inicio) + "\n"
            "CREATE OR REPLACE FUNCTION VORN_SALDO_ANTES_LOTE() RETURNS trigger AS $$\nBEGIN\n"
            f"IF {lote(d)} THEN\n  PERFORM VORN_SALDO_APLICAR_PENDENTES();\nEND IF;\nRETURN NULL;\nEND\n$$ LANGUAGE plpgsql;\n"
            f"CREATE TRIGGER VORN_SALDO_LCTOCTB_LOTE BEFORE UPDATE OF {', '.join(LCTO_COLS)} OR DELETE ON LCTOCTB\n"
            "  FOR EACH STATEMENT EXECUTE FUNCTION VORN_SALDO_ANTES_LOTE();\n"
            "CREATE TRIGGER VORN_SALDO_OPCAOMOEDAFUNCIONAL_LOTE BEFORE INSERT OR UPDATE OR DELETE ON OPCAOMOEDAFUNCIONAL\n"
            "  FOR EACH STATEMENT EXECUTE FUNCTION VORN_SALDO_ANTES_LOTE();\n\n"
            "-- A TRUNCATE derives the balances from the entries left: the listed ones are added first.\n"
            "CREATE OR REPLACE FUNCTION VORN_SALDO_TRUNCAR() RETURNS trigger AS $$\nBEGIN\n"
            "PERFORM VORN_SALDO_APLICAR_PENDENTES();\n"
            "IF TG_TABLE_NAME = 'lctoctb' THEN\n  DELETE FROM SALDOCTBMENSALHIST;\nEND IF;\n"
            "PERFORM VORN_SALDO_DERIVAR();\nRETURN NULL;\nEND\n$$ LANGUAGE plpgsql;\n")

# ---------- SQLite bulk mode, grouped as it is listed: the list keeps one row per balance key of
# the finest grain (company, account, day, branch, entry type, history) with its amounts in whole
# cents, so it grows with the keys a run touches, not with its entries, and each addition writes
# each balance row once.
PEND_CHAVE = ['CODIGOEMPRESA', 'CONTACTB', 'DATALCTOCTB', 'CODIGOESTAB', 'TIPOLANCAMENTO', 'CODIGOHISTCTB']
SEM_HIST = "''"
PK = {t: ['CODIGOEMPRESA'] + (['CODIGOMOEDA'] if 'CODIGOMOEDA' in TAB[t] else []) +
         ['CONTACTB', 'DATASALDO', 'CODIGOESTAB', 'TIPOLANCAMENTO'] + (['CODIGOHISTCTB'] if 'CODIGOHISTCTB' in TAB[t] else [])
      for t in TAB}   # an entry without history (a text never equals a history code)

def pendente_agrupado_tabela():
    return ("CREATE TABLE SALDOCTBPENDENTE (\n    CODIGOEMPRESA SMALLINT NOT NULL,\n    CONTACTB BIGINT NOT NULL,\n"
            "    DATALCTOCTB DATE NOT NULL,\n    CODIGOESTAB SMALLINT NOT NULL,\n    TIPOLANCAMENTO CHAR(2) NOT NULL,\n"
            f"    CODIGOHISTCTB SMALLINT NOT NULL,   -- {SEM_HIST} without history\n"
            "    VALORDEB INTEGER NOT NULL,         -- cents\n    VALORCRED INTEGER NOT NULL,\n"
            "    VALORDEBMOEDA INTEGER,             -- cents; NULL while no entry of the key had a currency value\n"
            "    VALORCREDMOEDA INTEGER,\n"
            f"    PRIMARY KEY ({', '.join(PEND_CHAVE)})\n) WITHOUT ROWID;\n")

def pendente_agrupado_insercao():
    out = []
    for lado, col, outro in (('CONTACTBDEB', 'VALORDEB', 'VALORCRED'), ('CONTACTBCRED', 'VALORCRED', 'VALORDEB')):
        m, mo = col + 'MOEDA', outro + 'MOEDA'
        out.append(
            f"  INSERT INTO SALDOCTBPENDENTE ({', '.join(PEND_CHAVE)}, {col}, {outro}, {m}, {mo})\n"
            f"    SELECT NEW.CODIGOEMPRESA, NEW.{lado}, NEW.DATALCTOCTB, NEW.CODIGOESTAB, NEW.TIPOLANCAMENTO, "
            f"IFNULL(NEW.CODIGOHISTCTB, {SEM_HIST}),\n"
            f"      VORN_CENTAVOS(NEW.VALORLCTOCTB), 0, VORN_CENTAVOS(NEW.VALORLCTOMOEDA), NULL\n"
            f"    WHERE NEW.{lado} IS NOT NULL\n"
            f"    ON CONFLICT ({', '.join(PEND_CHAVE)}) DO UPDATE SET {col} = {col} + excluded.{col},\n"
            f"      {m} = CASE WHEN excluded.{m} IS NULL THEN {m} ELSE IFNULL({m}, 0) + excluded.{m} END;\n")
    return "".join(out)

def aplicar_agrupado():
    d = D(False)
    out = []
    for t in TAB:
        moeda = 'CODIGOMOEDA' in TAB[t]
        chave = ", ".join(TAB[t])
        data = d.mes('P.DATALCTOCTB') if t in MENSAL else 'P.DATALCTOCTB'
        cols = {'CODIGOEMPRESA': 'P.CODIGOEMPRESA', 'CODIGOESTAB': 'P.CODIGOESTAB', 'CONTACTB': 'P.CONTACTB',
                'DATASALDO': data, 'TIPOLANCAMENTO': 'P.TIPOLANCAMENTO', 'CODIGOHISTCTB': 'P.CODIGOHISTCTB',
                'CODIGOMOEDA': d.moeda('P')}
        if moeda:
            deb, cred = 'IFNULL(P.VALORDEBMOEDA, 0)', 'IFNULL(P.VALORCREDMOEDA, 0)'
            cond = "P.VALORDEBMOEDA IS NOT NULL OR P.VALORCREDMOEDA IS NOT NULL"
        else:
            deb, cred = 'P.VALORDEB', 'P.VALORCRED'
            cond = f"P.CODIGOHISTCTB IS NOT {SEM_HIST}" if t == 'SALDOCTBMENSALHIST' else "true"
        sel = ", ".join(f"{cols[c]} AS {c}" for c in TAB[t])
        fonte = f"(SELECT {sel}, {deb} AS DEB, {cred} AS CRED\n        FROM SALDOCTBPENDENTE P WHERE {cond}) X"
        onde = "CODIGOMOEDA IS NOT NULL" if moeda else "true"
        # grouped in the order of the table's primary key (the daily table's is the list's own)
        ordem = ", ".join(PK[t])
        soma = lambda c: f"{c} = ROUNDVALOR((SELECT sum(V) FROM (SELECT {t}.{c} AS V UNION ALL SELECT excluded.{c})), 2)"
        # cents summed exactly as integers; the quotient is the double nearest the amount
        out.append(f"  INSERT INTO {t} ({chave}, VALORDEB, VALORCRED)\n"
                   f"    SELECT {chave}, sum(DEB) / 100.0, sum(CRED) / 100.0 FROM {fonte}\n"
                   f"    WHERE {onde}\n    GROUP BY {ordem}\n"
                   f"    ON CONFLICT ({chave}) DO UPDATE SET {soma('VALORDEB')},\n      {soma('VALORCRED')};\n")
    out.append("  DELETE FROM SALDOCTBPENDENTE;\n")
    return "".join(out)

def sqlite_lote_agrupado():
    return ("-- Bulk mode of the stored-balance upkeep (SQLite), grouped as it is listed: SALDOCTBPENDENTE keeps\n"
            "-- one row per balance key of the finest grain with its amounts in whole cents, added to at each\n"
            "-- inserted entry, so a long run lists as many rows as the keys it touches and each addition\n"
            "-- writes each balance row once. What the former list holds is added first.\n\n"
            "INSERT INTO VORN_SALDO_APLICAR_PENDENTES (APLICAR) VALUES (1);\n"
            "DROP TRIGGER VORN_SALDO_APLICAR_PENDENTES;\nDROP TRIGGER VORN_SALDO_LCTOCTB_I_LOTE;\n"
            "DROP TABLE SALDOCTBPENDENTE;\n\n" + pendente_agrupado_tabela() + "\n"
            "CREATE TRIGGER VORN_SALDO_APLICAR_PENDENTES INSTEAD OF INSERT ON VORN_SALDO_APLICAR_PENDENTES\nBEGIN\n"
            + aplicar_agrupado() + "END;\n\n"
            f"CREATE TRIGGER VORN_SALDO_LCTOCTB_I_LOTE AFTER INSERT ON LCTOCTB\n  WHEN {lote(D(False))}\nBEGIN\n"
            + pendente_agrupado_insercao() + "END;\n")

# ---------- PostgreSQL bulk mode of every change: while the session parameter is '2', an entry's
# update or delete also only lists what it removes (negative amounts, REMOCAO set), so a long run of
# updates in one transaction never reads the balance rows it changed many times over, nor the
# entries it already moved. The addition adds the listed amounts net per key, then deletes the rows
# of removed keys no source reaches any more (the rows and sums of 0111).
def pg_apagar_removidos(d):
    """Deletes of the rows of removed keys that no entry or opening balance reaches any more."""
    apagar = []
    for t in TAB:
        moeda = 'CODIGOMOEDA' in TAB[t]
        lados = "\n      UNION ALL ".join(pendentes_lados(d, t, "P.REMOCAO"))
        chave = ", ".join(TAB[t])
        onde = " WHERE CODIGOMOEDA IS NOT NULL" if moeda else ""
        liga = " AND ".join(f"S.{c} = X.{c}" for c in TAB[t])
        k = {c: f"X.{c}" for c in TAB[t]}
        apagar.append(f"  DELETE FROM {t} AS S USING (SELECT DISTINCT {chave} FROM (\n      {lados}) Y{onde}) X\n"
                      f"    WHERE {liga}\n    AND NOT {fontes(d, t, k)};\n")
    return apagar

def pg_lote_alteracoes():
    d = D(True)
    apagar = pg_apagar_removidos(d)
    remocao = (f"  INSERT INTO SALDOCTBPENDENTE ({', '.join(PEND_COLS)}, REMOCAO)\n"
               f"    VALUES ({', '.join(f'OLD.{c}' for c in PEND_COLS[:-2])}, -round(OLD.VALORLCTOCTB, 2), "
               f"-round(OLD.VALORLCTOMOEDA, 2), true);\n")
    inicio = (f"IF TG_OP = 'INSERT' AND modo IN ('1', '2') THEN\n" + pendente_insercao(d, "  ") +
              "  RETURN NULL;\nEND IF;\n"
              "IF modo = '2' THEN\n"
              f"  IF TG_OP = 'UPDATE' AND NOT ({pg_mudou(LCTO_COLS)}) THEN\n    RETURN NULL;\n  END IF;\n"
              + remocao +
              "  IF TG_OP = 'UPDATE' THEN\n" + pendente_insercao(d, "    ") + "  END IF;\n"
              "  RETURN NULL;\nEND IF;\n")
    declarar = f"DECLARE\n  modo text := current_setting({PARAM}, true);\n"
    return ("-- Bulk mode of every change of an entry (PostgreSQL): while the session parameter\n"
            "-- vorn.saldos_em_lote is '2', an entry inserted, updated or deleted is only listed in SALDOCTBPENDENTE\n"
            "-- (what an update or a delete removes with negative amounts and REMOCAO set). VORN_SALDO_APLICAR_PENDENTES\n"
            "-- adds the listed amounts net per key and then deletes the rows of removed keys that no entry or opening\n"
            "-- balance reaches any more, in grouped statements: the rows and sums the row upkeep of 0111 gives.\n"
            "-- Mode '1' stays as 0113 made it; a change of a functional-currency option applies the list first in\n"
            "-- both modes.\n\n"
            "ALTER TABLE SALDOCTBPENDENTE ADD COLUMN REMOCAO BOOLEAN DEFAULT false NOT NULL;\n\n"
            "CREATE OR REPLACE FUNCTION VORN_SALDO_APLICAR_PENDENTES() RETURNS void AS $$\nBEGIN\n"
            "IF NOT EXISTS (SELECT 1 FROM SALDOCTBPENDENTE) THEN\n  RETURN;\nEND IF;\n"
            + aplicar(d, esvaziar=False) +
            "-- rows of removed keys that nothing reaches any more\n"
            "IF EXISTS (SELECT 1 FROM SALDOCTBPENDENTE WHERE REMOCAO) THEN\n" + "".join(apagar) + "END IF;\n"
            "DELETE FROM SALDOCTBPENDENTE;\nEND\n$$ LANGUAGE plpgsql;\n\n"
            + pg_funcao('LCTOCTB', contrib_lcto, LCTO_COLS, inicio, declarar) + "\n"
            "CREATE OR REPLACE FUNCTION VORN_SALDO_ANTES_LOTE() RETURNS trigger AS $$\nBEGIN\n"
            f"IF current_setting({PARAM}, true) = '1' OR (current_setting({PARAM}, true) = '2' AND TG_TABLE_NAME <> 'lctoctb') THEN\n"
            "  PERFORM VORN_SALDO_APLICAR_PENDENTES();\nEND IF;\nRETURN NULL;\nEND\n$$ LANGUAGE plpgsql;\n")

# ---------- PostgreSQL, the addition grouped once (0210): the listed sides are summed by day and
# history in one pass; the daily, monthly and monthly-by-history balances are added from those sums
# in one statement (the rows and sums of 0180, which grouped the whole list once for each table).
def pg_somar_uma_vez():
    d = D(True)
    dia = TAB['SALDOCTB'] + ['CODIGOHISTCTB']
    lados = []
    for lado, deb, cred in (('CONTACTBDEB', 'P.VALORLCTOCTB', '0'), ('CONTACTBCRED', '0', 'P.VALORLCTOCTB')):
        cols = {'CODIGOEMPRESA': 'P.CODIGOEMPRESA', 'CODIGOESTAB': 'P.CODIGOESTAB', 'CONTACTB': f"P.{lado}",
                'DATASALDO': 'P.DATALCTOCTB', 'TIPOLANCAMENTO': 'P.TIPOLANCAMENTO', 'CODIGOHISTCTB': 'P.CODIGOHISTCTB'}
        lados.append(f"SELECT {', '.join(f'{cols[c]} AS {c}' for c in dia)}, {deb} AS DEB, {cred} AS CRED\n"
                     f"        FROM SALDOCTBPENDENTE P WHERE P.{lado} IS NOT NULL")
    mes = ", ".join(d.mes(c) + " AS DATASALDO" if c == 'DATASALDO' else c for c in dia)
    mes_grupo = ", ".join(d.mes(c) if c == 'DATASALDO' else c for c in dia)
    soma = lambda c: f"{c} = round(S.{c} + EXCLUDED.{c}, 2)"
    def somar(t, fonte, agrupar, onde=""):
        chave = ", ".join(TAB[t])
        if agrupar:
            valores = f"{d.rnd('sum(DEB)')}, {d.rnd('sum(CRED)')} FROM {fonte}{onde}\n    GROUP BY {chave}"
        else:
            valores = f"{d.rnd('DEB')}, {d.rnd('CRED')} FROM {fonte}{onde}"
        return (f"INSERT INTO {t} AS S ({chave}, VALORDEB, VALORCRED)\n"
                f"    SELECT {chave}, {valores}\n"
                f"    ON CONFLICT ({chave}) DO UPDATE SET {soma('VALORDEB')},\n      {soma('VALORCRED')}")
    somas = (f"  WITH DIA AS MATERIALIZED (\n    SELECT {', '.join(dia)}, sum(DEB) AS DEB, sum(CRED) AS CRED FROM (\n      "
             + "\n      UNION ALL ".join(lados) + f") X\n    GROUP BY {', '.join(dia)}),\n"
             f"  MES AS MATERIALIZED (\n    SELECT {mes}, sum(DEB) AS DEB, sum(CRED) AS CRED FROM DIA\n    GROUP BY {mes_grupo}),\n"
             f"  DIARIO AS (" + somar('SALDOCTB', 'DIA', True) + "),\n"
             f"  MENSAL AS (" + somar('SALDOCTBMENSAL', 'MES', True) + ")\n  "
             + somar('SALDOCTBMENSALHIST', 'MES', False, " WHERE CODIGOHISTCTB IS NOT NULL") + ";\n")
    moedas = [t for t in TAB if 'CODIGOMOEDA' in TAB[t]]
    return ("-- Bulk addition of the listed entries (PostgreSQL) grouped once: VORN_SALDO_APLICAR_PENDENTES sums the\n"
            "-- listed sides by day and history in one pass and adds the daily, monthly and monthly-by-history\n"
            "-- balances from those sums in one statement, where 0180 grouped the whole list once for each table;\n"
            "-- the currency balances and the deletes of removed keys stay as 0180 wrote them. Same rows and sums.\n\n"
            "CREATE OR REPLACE FUNCTION VORN_SALDO_APLICAR_PENDENTES() RETURNS void AS $$\nBEGIN\n"
            "IF NOT EXISTS (SELECT 1 FROM SALDOCTBPENDENTE) THEN\n  RETURN;\nEND IF;\n"
            + somas + aplicar(d, esvaziar=False, tabelas=moedas) +
            "-- rows of removed keys that nothing reaches any more\n"
            "IF EXISTS (SELECT 1 FROM SALDOCTBPENDENTE WHERE REMOCAO) THEN\n" + "".join(pg_apagar_removidos(d)) + "END IF;\n"
            "DELETE FROM SALDOCTBPENDENTE;\nEND\n$$ LANGUAGE plpgsql SET work_mem = '64MB' SET jit = off;\n")

# ---------- SQLite, shorter bodies (0190): every connection parses the whole schema on its first
# statement, so the upkeep keeps its statements once. Adding and removing an entry's or an opening
# balance's sides are the INSTEAD OF INSERT triggers of views shaped as the source table (the same
# column affinities); the row triggers insert OLD and NEW into them. Each side adds with one UPSERT
# and VORN_SOMAR (the exact sum of two amounts rounded to the cent, ROUNDVALOR(sum(...), 2) of the
# pair), removes with an UPDATE and a DELETE of a row nothing reaches any more; the statements and
# their order are those of 0111.
def curto_contrib(tabela):
    """Sides of a source row (NEW of the view), each (t, guard, key, col, value, currency lookup)."""
    out = []
    if tabela == 'LCTOCTB':
        for t in TAB:
            for lado, col in (('CONTACTBDEB', 'VALORDEB'), ('CONTACTBCRED', 'VALORCRED')):
                data = D(False).mes('NEW.DATALCTOCTB') if t in MENSAL else 'NEW.DATALCTOCTB'
                k = {'CODIGOEMPRESA': 'NEW.CODIGOEMPRESA', 'CODIGOESTAB': 'NEW.CODIGOESTAB', 'CONTACTB': f"NEW.{lado}",
                     'DATASALDO': data, 'TIPOLANCAMENTO': 'NEW.TIPOLANCAMENTO'}
                guarda, valor, moeda = [f"NEW.{lado} IS NOT NULL"], 'NEW.VALORLCTOCTB', None
                if t == 'SALDOCTBMENSALHIST':
                    guarda.append("NEW.CODIGOHISTCTB IS NOT NULL")
                    k['CODIGOHISTCTB'] = 'NEW.CODIGOHISTCTB'
                if 'CODIGOMOEDA' in TAB[t]:
                    guarda.append("NEW.VALORLCTOMOEDA IS NOT NULL")
                    moeda = D(False).moeda('NEW')
                    k['CODIGOMOEDA'] = moeda
                    valor = 'NEW.VALORLCTOMOEDA'
                out.append((t, " AND ".join(guarda), k, col, valor, moeda))
    else:
        for c in contrib_impl(D(False), 'NEW'):
            out.append(c + (None,))
    return out

def curto_somar(c):
    t, guarda, k, col, valor, moeda = c
    vals = dict(k)
    origem, onde = "", guarda
    if moeda:
        # the functional currency looked up once for the row
        vals['CODIGOMOEDA'] = 'M'
        origem, onde = f" FROM (SELECT {moeda} AS M)", f"{guarda} AND M IS NOT NULL"
    return (f"  INSERT INTO {t} ({', '.join(TAB[t])}, {col})\n"
            f"    SELECT {', '.join(vals[c2] for c2 in TAB[t])}, ROUNDVALOR({valor}, 2){origem}\n"
            f"    WHERE {onde}\n"
            f"    ON CONFLICT ({', '.join(TAB[t])}) DO UPDATE SET {col} = VORN_SOMAR({col}, excluded.{col});\n")

def curto_retirar(c):
    t, guarda, k, col, valor, moeda = c
    return f"  UPDATE {t} SET {col} = VORN_SOMAR({col}, ROUNDVALOR(-{valor}, 2))\n    WHERE {guarda} AND {chave(t, k)};\n"

def curto_limpar_chamada(t, guarda, k):
    return f"  INSERT INTO VORN_SALDO_LIMPAR_{t} VALUES ({guarda},\n    {', '.join(k[c2] for c2 in TAB[t])});\n"

def curto_subtrair(contrib):
    out = []
    for i, c in enumerate(contrib):
        t, guarda, k = c[0], c[1], c[2]
        out.append(curto_retirar(c))
        if i % 2 == 0 and contrib[i + 1][2] == k:
            # an opening balance's two sides share the key and at most one of their guards holds (by
            # its nature): the row is looked at once, after both, as it was after the side that held
            continue
        if i % 2 == 1 and contrib[i - 1][2] == k:
            guarda = f"({contrib[i - 1][1]}) OR ({guarda})"
        out.append(curto_limpar_chamada(t, guarda, k))
    return "".join(out)

def curto_limpar():
    """Per balance table, a view whose INSTEAD OF INSERT deletes the row of the key when nothing reaches it
    (when APAGAR is true: the side's guard, passed as a value so that the call is one row of VALUES, which
    SQLite inserts without a temporary table)."""
    d = D(False)
    out = []
    for t in TAB:
        f = fontes(d, t, {c: f"{t}.{c}" for c in TAB[t]})   # the row's own columns are its key
        out.append(f"CREATE VIEW VORN_SALDO_LIMPAR_{t} AS SELECT 1 AS APAGAR, {', '.join(TAB[t])} FROM {t} WHERE 0;\n"
                   f"CREATE TRIGGER VORN_SALDO_LIMPAR_{t} INSTEAD OF INSERT ON VORN_SALDO_LIMPAR_{t}\n  WHEN NEW.APAGAR\nBEGIN\n"
                   f"  DELETE FROM {t} WHERE {chave(t, {c: f'NEW.{c}' for c in TAB[t]})}\n    AND NOT {f};\nEND;\n")
    return "".join(out)

def curto_gatilhos(tabela, colunas, quando_i=None):
    d = D(False)
    nome = f"VORN_SALDO_{tabela}"
    sel = ", ".join(colunas)
    contrib = curto_contrib(tabela)
    out = []
    for proc, corpo in (('SOMAR', "".join(curto_somar(c) for c in contrib)), ('SUBTRAIR', curto_subtrair(contrib))):
        out.append(f"CREATE VIEW {nome}_{proc} AS SELECT {sel} FROM {tabela} WHERE 0;\n"
                   f"CREATE TRIGGER {nome}_{proc} INSTEAD OF INSERT ON {nome}_{proc}\nBEGIN\n"
                   + corpo + "END;\n")
    def chamar(proc, r):
        return f"  INSERT INTO {nome}_{proc} VALUES ({', '.join(f'{r}.{c2}' for c2 in colunas)});\n"
    guarda = f"\n  WHEN {quando_i}" if quando_i else ""
    out.append(f"CREATE TRIGGER {nome}_I AFTER INSERT ON {tabela}{guarda}\nBEGIN\n" + chamar('SOMAR', 'NEW') + "END;\n"
               f"CREATE TRIGGER {nome}_D AFTER DELETE ON {tabela}\nBEGIN\n" + chamar('SUBTRAIR', 'OLD') + "END;\n"
               f"CREATE TRIGGER {nome}_U AFTER UPDATE OF {', '.join(colunas)} ON {tabela}\n  WHEN {sqlite_mudou(colunas)}\nBEGIN\n"
               + chamar('SUBTRAIR', 'OLD') + chamar('SOMAR', 'NEW') + "END;\n")
    return "\n".join(out)

def curto_opcao():
    d = D(False)
    nome = "VORN_SALDO_MOEDA_DERIVAR"
    chamar = lambda r: f"  INSERT INTO {nome} VALUES ({r}.CODIGOEMPRESA, {r}.CODIGOESTAB);\n"
    return (f"-- the currency rows of one company branch derived again\n"
            f"CREATE VIEW {nome} AS SELECT CODIGOEMPRESA, CODIGOESTAB FROM OPCAOMOEDAFUNCIONAL WHERE 0;\n"
            f"CREATE TRIGGER {nome} INSTEAD OF INSERT ON {nome}\nBEGIN\n"
            + moeda_rebuild(d, 'NEW.CODIGOEMPRESA', 'NEW.CODIGOESTAB') + "END;\n"
            "CREATE TRIGGER VORN_SALDO_OPCAOMOEDAFUNCIONAL_I AFTER INSERT ON OPCAOMOEDAFUNCIONAL\nBEGIN\n"
            + chamar('NEW') + "END;\n"
            "CREATE TRIGGER VORN_SALDO_OPCAOMOEDAFUNCIONAL_D AFTER DELETE ON OPCAOMOEDAFUNCIONAL\nBEGIN\n"
            + chamar('OLD') + "END;\n"
            "CREATE TRIGGER VORN_SALDO_OPCAOMOEDAFUNCIONAL_U AFTER UPDATE ON OPCAOMOEDAFUNCIONAL\nBEGIN\n"
            + chamar('OLD') + chamar('NEW') + "END;\n")

def sqlite_curto():
    apagar = [f"VORN_SALDO_{t}_{op}" for t in ('LCTOCTB', 'IMPLSALDOCTB', 'OPCAOMOEDAFUNCIONAL') for op in 'IDU']
    aplicar = aplicar_agrupado()
    for t in TAB:
        for c in ('VALORDEB', 'VALORCRED'):
            aplicar = aplicar.replace(f"ROUNDVALOR((SELECT sum(V) FROM (SELECT {t}.{c} AS V UNION ALL SELECT excluded.{c})), 2)",
                                      f"VORN_SOMAR({c}, excluded.{c})")
    return ("-- Upkeep of the stored balances (SQLite) in shorter trigger bodies with the same effect: every\n"
            "-- connection parses the whole schema on its first statement. The sides of an entry or an opening\n"
            "-- balance are added and removed by the INSTEAD OF INSERT triggers of views; the currency rows of a\n"
            "-- branch are derived again by one; amounts add through VORN_SOMAR.\n\n"
            + "".join(f"DROP TRIGGER {n};\n" for n in apagar) + "DROP TRIGGER VORN_SALDO_APLICAR_PENDENTES;\n\n"
            + curto_limpar() + "\n"
            + curto_gatilhos('LCTOCTB', LCTO_COLS, f"VORN_PARAMETRO({PARAM}) IS NOT '1'") + "\n"
            + curto_gatilhos('IMPLSALDOCTB', IMPL_COLS) + "\n" + curto_opcao() + "\n"
            "CREATE TRIGGER VORN_SALDO_APLICAR_PENDENTES INSTEAD OF INSERT ON VORN_SALDO_APLICAR_PENDENTES\nBEGIN\n"
            + aplicar + "END;\n")

import os
pasta = os.path.dirname(os.path.abspath(__file__))
for nome, texto in (('0111_manutencao_saldos.sqlite.sql', sqlite), ('0111_manutencao_saldos.pg.sql', pg),
                    ('0113_saldos_em_lote.sqlite.sql', sqlite_lote()), ('0113_saldos_em_lote.pg.sql', pg_lote()),
                    ('0114_saldos_em_lote_agrupado.sqlite.sql', sqlite_lote_agrupado()),
                    ('0180_saldos_em_lote_alteracoes.pg.sql', pg_lote_alteracoes()),
                    ('0190_manutencao_saldos_curta.sqlite.sql', sqlite_curto()),
                    ('0210_saldos_em_lote_somados_uma_vez.pg.sql', pg_somar_uma_vez())):
    open(os.path.join(pasta, nome), 'w').write(texto)
