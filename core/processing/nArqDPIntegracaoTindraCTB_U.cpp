// Staging-table integration: one set-based statement per copy, built from the column lists.
#include "core/processing/nArqDPIntegracaoTindraCTB_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NCriarNoBanco_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NGravarArquivoO_U.h"
#include "host/framework/NShowTempo_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include <QSet>
#include <memory>

namespace {
// Line break of the statements and of the result text alike, so the generated SQL files and the
// messages share the same line ends.
const QString kCRLF = QStringLiteral("\r\n");
const QString kEntradas = QStringLiteral("RES_CON_SPED_LANCAMENTOS");
// Both dates are included. The alias "o." is part of the text because Periodo swaps it for another
// one.
const QString kPeriodo = QStringLiteral("o.DATALCTOCTB between :pDataInicial and :pDataFinal");

// The staging key of an entry as our origin key.
QString ChaveOrigem(const QString& alias)
{
    // The same cast has to be used wherever an entry is looked up again: it fills CHAVEORIGEM in
    // the entry copy, and the managerial copy and its check compare with it. Entry 1234 becomes
    // the text '1234'; a different form on one side would find no match.
    return QStringLiteral("cast(%1.CHAVELCTOCTB as varchar(25))").arg(alias);
}

// The period condition for a subquery with its own alias: "l" gives "l.DATALCTOCTB between
// :pDataInicial and :pDataFinal". The column name stays, so it only fits tables that have
// DATALCTOCTB.
QString Periodo(const QString& alias)
{
    return QString(kPeriodo).replace(QStringLiteral("o."), alias + QLatin1Char('.'));
}

// The columns of a query, as the engine gives them for a query without rows.
QStringList ColunasConsulta(TnDMConexao& con, const QString& tabela)
{
    // A table name cannot be a bound parameter and goes into the SQL as text, so it is checked
    // first.
    Nutildb::ValidarIdentificador(tabela);
    auto cur = con.ExecuteQuery(QStringLiteral("select * from %1 where 1 = 0").arg(tabela));
    QStringList r;
    for (const ColunaInfo& c : cur->Colunas())
        r << c.nome.toUpper();
    // Upper case because PostgreSQL gives unquoted names in lower case, while MontarMerge compares
    // these names case-sensitively with those of the destination.
    return r;
}
} // namespace

// Part of the match key of the entries, together with the company and CHAVEORIGEM. With another
// code the next run would no longer find the entries already copied and would insert them a second
// time.
const QString& TnArqDPIntegracaoTindraCTB::CodigoOrigem()
{
    static const QString codigo = QStringLiteral("TC");
    return codigo;
}

TnArqDPIntegracaoTindraCTB::TnArqDPIntegracaoTindraCTB()
{
    Menu.categoria = QStringLiteral("150 Arquivos");
    Menu.caption = QStringLiteral("Integração Tindra CTB");
    CaptionProcesso = QStringLiteral("Integração Tindra CTB");
    using T = TnTipoParam;
    // Executar reads these parameters by the same names. The numbers of the pTipo items are the
    // digits Tem looks for in the chosen text, so each must stay a single digit: an item 10 would
    // also switch on copy 1.
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pVersaoPlano"), QStringLiteral("Versão do plano"), T::Inteiro)
            .Dicionario(QStringLiteral("DICINTEIRO4"))
            .Requerido(),
        TnDefParam(QStringLiteral("pDataInicial"), QStringLiteral("Data Inicial"), T::Data).Requerido(),
        TnDefParam(QStringLiteral("pDataFinal"), QStringLiteral("Data Final"), T::Data).Requerido(),
        TnDefParam(QStringLiteral("pTipo"), QStringLiteral("Tipo"), T::CheckList)
            .Itens(QStringLiteral("Histórico=1;Plano de Contas=2;Lançamentos=3;Saldo Inicial=4;Centro de Custos=5;"
                                  "Lançamentos Gerenciais=6"))
            .Requerido(),
    });
    // The parameter exists for internal use only, which is why Executar asks whether it is there
    // before reading it.
    if (Nutil::EhUsoInterno())
        npqPowerParam.Add({TnDefParam(QStringLiteral("pCriarTemp"), QStringLiteral("Criar tabelas temporárias"), T::Combo,
                                      QStringLiteral("1"))
                               .Itens(QStringLiteral("Sim=1;Não=0;Só gerar=2"))});
    SetMsgTreeExibir(true);
}

// One set of values for all copies and checks; a statement need not use each of them. The company
// and its keys are not here: RodarCopia adds them for each company of the entry insert.
QVariantMap TnArqDPIntegracaoTindraCTB::Parametros() const
{
    return {{QStringLiteral("pDataInicial"), FDataInicial}, {QStringLiteral("pDataFinal"), FDataFinal},
            {QStringLiteral("pVersaoPlano"), FVersaoPlano}, {QStringLiteral("pOrigem"), CodigoOrigem()}};
}

// The copies chosen in pTipo, in the order they must run, whatever the order of the choice.
// Descriptions and chart come before the entries, whose check looks for them; entries and cost
// centres come before the managerial entries, which need both.
QList<TnArqDPIntegracaoTindraCTB::TnCopia> TnArqDPIntegracaoTindraCTB::Copias() const
{
    const QString aguarde = QStringLiteral(" (Pode demorar alguns minutos, aguarde...)");
    // plan filter: synthetic accounts and the accounts the period's entries (and, with the
    // opening balances, its positive final balances) use
    QString plano = QStringLiteral(
                        "o.VERSAO_PLAN_CTA = :pVersaoPlano and (o.TIPOCONTA = 1 or exists (select 1 from "
                        "RES_CON_SPED_LANCAMENTOS l where l.CODIGOEMPRESA = o.CODIGOEMPRESA and (l.CONTACTBDEB = "
                        "o.CONTACTB or l.CONTACTBCRED = o.CONTACTB) and %1)")
                        .arg(Periodo(QStringLiteral("l")));
    // Accounts that have an opening balance but no entry in the period would otherwise be left out
    // of the chart, and the check of the balance copy would then report them as missing.
    if (Tem('4'))
        plano += QStringLiteral(" or exists (select 1 from RES_CON_SPED_SALDOFINAL s where s.CODIGOEMPRESA = "
                                "o.CODIGOEMPRESA and s.CONTACTB = o.CONTACTB and s.VALORSALDO > 0 and s.DATASALDO "
                                "between :pDataInicial and :pDataFinal)");
    // Closes the group opened after the version test. Without the group the "or" parts would let
    // in accounts of other chart versions, and the conditions added below for the relation and the
    // sub-accounts would bind to the last part only.
    plano += QLatin1Char(')');
    // SQL text put in place of the staging value. MontarMerge uses it only for a column that both
    // the staging table and the destination have; a constant for a column the staging table lacks
    // has no effect.
    const QHash<QString, QString> encargos{{QStringLiteral("NATURIMOB"), QStringLiteral("1")},
                                           {QStringLiteral("TAXAENCARGO"), QStringLiteral("0")},
                                           {QStringLiteral("LIMITEENCARGO"), QStringLiteral("0")}};
    // The managerial copy must join the same table the entry copy writes, so the name follows the
    // temporary mode.
    const QString lctoctb = Destino(QStringLiteral("LCTOCTB"));
    QList<TnCopia> r;
    if (Tem('1'))
        r.append({QStringLiteral("Atualizando Históricos") + aguarde, QStringLiteral("RES_CON_SPED_HISTPADRAO"), QString(),
                  QStringLiteral("HISTORICOCTB"), {QStringLiteral("CODIGOHISTCTB")}, {}, QString()});
    if (Tem('2')) {
        r.append({QStringLiteral("Atualizando Plano de Contas") + aguarde, QStringLiteral("RES_CON_SPED_PLANOCONTAS"),
                  plano, QStringLiteral("PLANOESPEC"), {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CONTACTB")},
                  encargos, QString()});
        // Reads the same staging table as the chart itself; accounts without CODIGOCONTA have no
        // relation to write and are skipped.
        r.append({QStringLiteral("Atualizando Relação do Plano de Contas") + aguarde,
                  QStringLiteral("RES_CON_SPED_PLANOCONTAS"), plano + QStringLiteral(" and o.CODIGOCONTA is not null"),
                  QStringLiteral("PLANOESPECPLANOREFER"),
                  {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CONTACTB"), QStringLiteral("CODIGOPLANOREFER")},
                  encargos, QString()});
        r.append({QStringLiteral("Atualizando Subcontas Correlatas") + aguarde, QStringLiteral("RES_CON_SPED_PLANOCONTAS"),
                  plano + QStringLiteral(" and o.CODIDENTGRUPO is not null and o.CONTACTBSUB is not null"),
                  QStringLiteral("PLANOESPECSUBCONTA"),
                  {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CONTACTB"), QStringLiteral("CODIDENTGRUPO"),
                   QStringLiteral("CONTACTBSUB")},
                  {}, QString()});
    }
    if (Tem('3'))
        // matched on our origin key, never on the document number a user may have typed
        r.append({QStringLiteral("Lançamentos") + aguarde, kEntradas, kPeriodo, QStringLiteral("LCTOCTB"),
                  {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOORIGLCTOCTB"), QStringLiteral("CHAVEORIGEM")},
                  {}, QString()});
    // Only positive balances are copied; zero and negative rows stay in the staging table.
    // ConferirFaltantes reuses this filter, so the accounts checked are those of the rows copied.
    if (Tem('4'))
        r.append({QStringLiteral("Atualizando Saldo Inicial") + aguarde, QStringLiteral("RES_CON_SPED_SALDOFINAL"),
                  QStringLiteral("o.VALORSALDO > 0 and o.DATASALDO between :pDataInicial and :pDataFinal"),
                  QStringLiteral("IMPLSALDOCTB"),
                  {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("CODIGOMOEDA"),
                   QStringLiteral("TIPOLANCAMENTO"), QStringLiteral("CONTACTB")},
                  {}, QString()});
    // Cost centres with TIPOCENTROCUSTO 1 are always taken, the others only when a managerial
    // entry of the period uses them. The "or" stands at the top level, which works because
    // MontarMerge puts each filter in parentheses.
    if (Tem('5'))
        r.append({QStringLiteral("Atualizando Centro de Custos") + aguarde, QStringLiteral("RES_CON_SPED_CENTROCUSTO"),
                  QStringLiteral("o.TIPOCENTROCUSTO = 1 or exists (select 1 from RES_CON_SPED_LANCTCENCUS g where "
                                 "g.CODIGOEMPRESA = o.CODIGOEMPRESA and g.CODIGOCENTROCUSTO = o.CODIGOCENTROCUSTO and %1)")
                      .arg(Periodo(QStringLiteral("g"))),
                  QStringLiteral("CENTROCUSTO"), {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOCENTROCUSTO")},
                  {}, QString()});
    // The join turns the staging key into ours: if staging entry 1234 was stored under key 98, its
    // managerial rows are written with CHAVELCTOCTB 98. Being an inner join, it drops rows whose
    // entry was not copied, so ConferirFaltantes has to stop the run before that happens.
    if (Tem('6'))
        r.append({QStringLiteral("Atualizando Lançamentos Gerenciais") + aguarde, QStringLiteral("RES_CON_SPED_LANCTCENCUS"),
                  kPeriodo, QStringLiteral("LCTOGER"),
                  {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CHAVELCTOCTB"), QStringLiteral("NATURLCTOCTB"),
                   QStringLiteral("CODIGOCENTROCUSTO")},
                  {},
                  QStringLiteral(" join %1 L on L.CODIGOEMPRESA = o.CODIGOEMPRESA and L.CODIGOORIGLCTOCTB = :pOrigem "
                                 "and L.CHAVEORIGEM = %2")
                      .arg(lctoctb, ChaveOrigem(QStringLiteral("o")))});
    return r;
}

// For LCTOCTB the result has three fixed places that RodarCopia relies on: update, insert and
// count of the rows to insert. Other destinations get one MERGE on PostgreSQL, or an update and an
// insert elsewhere. In temporary mode the call also drops and recreates the destination table, so
// it does more than build text.
QStringList TnArqDPIntegracaoTindraCTB::MontarMerge(const TnCopia& c)
{
    TnDMConexao& con = ConexaoHost();
    QString destino = c.destino;
    // The temporary table starts empty with the columns of the real one, so every row the copy
    // selects ends up as an insert.
    if (FCriarTemp == 1) {
        destino = Destino(c.destino);
        // a failed statement would end a PostgreSQL transaction: no error for a table not there yet
        con.ExecutarScript(QStringLiteral("drop table if exists %1").arg(destino));
        Nutildb::CriarNoBanco(con, destino, QStringLiteral("select * from %1 where 1 = 0").arg(c.destino));
    }
    const QSet<QString> origem = [&] {
        const QStringList l = ColunasConsulta(con, c.origem);
        return QSet<QString>(l.begin(), l.end());
    }();
    const bool lcto = c.destino == QLatin1String("LCTOCTB");
    const bool ger = c.destino == QLatin1String("LCTOGER");
    QStringList select, colunas, valores, atualizar;
    // The destination decides the columns: staging columns it does not know are ignored. The list
    // comes from the real table in temporary mode too. Entries of colunas and valores pair up by
    // position, so each branch must add to both or to neither.
    for (const Nutildb::ColunaTabela& col : Nutildb::ColunasTabela(con, c.destino)) {
        const QString& n = col.nome;
        QString expr;
        // The column goes neither to the source select nor to the update list, so an entry copied
        // before keeps its key when it is updated, and rows that refer to it stay valid.
        if (lcto && n == QLatin1String("CHAVELCTOCTB")) {
            // a new key of the company's own sequence, drawn for the rows inserted
            colunas << n;
            valores << QStringLiteral("k.CHAVE");
            continue;
        }
        if (lcto && n == QLatin1String("CHAVEORIGEM"))
            expr = ChaveOrigem(QStringLiteral("o"));
        else if (lcto && n == QLatin1String("CODIGOORIGLCTOCTB"))
            expr = QStringLiteral("cast(:pOrigem as varchar(2))");
        else if (ger && n == QLatin1String("CHAVELCTOCTB"))
            expr = QStringLiteral("L.CHAVELCTOCTB");
        else if (origem.contains(n))
            expr = c.constantes.contains(n) ? c.constantes.value(n) : QStringLiteral("o.") + n;
        // No source for this column. An optional one is left out; a mandatory one gets the current
        // time or 1 so that the insert is accepted. As it is not in the update list, existing rows
        // keep what they have.
        if (expr.isEmpty()) {
            if (col.obrigatoria) {
                colunas << n;
                valores << (col.dataHora ? QStringLiteral("CURRENT_TIMESTAMP") : QStringLiteral("1"));
            }
            continue;
        }
        select << expr + QLatin1Char(' ') + n;
        colunas << n;
        valores << QStringLiteral("ori.") + n;
        // Match columns are equal on both sides by definition, so updating them would change
        // nothing.
        if (!c.chave.contains(n))
            atualizar << n;
    }
    // Gives the source rows a fixed order by staging key, so new keys are handed out in that
    // order. NUMREG is not a destination column and therefore is not added to colunas.
    if (lcto)
        select << QStringLiteral("row_number() over (order by o.CHAVELCTOCTB) NUMREG");
    QString fonte = QStringLiteral("select ") + select.join(QStringLiteral(", ")) + kCRLF + QStringLiteral("from ")
                    + c.origem + QStringLiteral(" o") + c.juncao;
    QStringList filtros;
    if (!c.filtro.isEmpty())
        filtros << QLatin1Char('(') + c.filtro + QLatin1Char(')');
    if (lcto)
        filtros << QStringLiteral("o.CODIGOEMPRESA = :pEmpresa");
    // The entry update runs once for all companies with parameters that hold no :pEmpresa, so it
    // needs the source with the copy's own filter only.
    const QString semEmpresa = filtros.isEmpty() ? fonte : fonte + QStringLiteral(" where ") + filtros.first();
    if (!filtros.isEmpty())
        fonte += QStringLiteral(" where ") + filtros.join(QStringLiteral(" and "));
    QStringList condicao;
    for (const QString& k : c.chave)
        condicao << QStringLiteral("des.%1 = ori.%1").arg(k);
    const QString on = condicao.join(QStringLiteral(" and "));
    QStringList sets;
    for (const QString& a : atualizar)
        sets << QStringLiteral("%1 = ori.%1").arg(a);

    // The keys travel as one JSON list and are joined by position. In SQLite json_each counts from
    // 0, hence key + 1; in PostgreSQL "with ordinality" already counts from 1. With the list
    // [71,72], the first new row gets 71 and the second 72.
    if (lcto) {
        // update then insert, each set-based; the insert once per company with its key block
        const QString chaves = con.EhSQLite()
            ? QStringLiteral("join (select cast(value as integer) CHAVE, key + 1 POS from json_each(:pChaves)) k on k.POS = ori.NUMREGNOVO")
            : QStringLiteral("join (select cast(valor as bigint) CHAVE, pos POS from "
                             "jsonb_array_elements_text(cast(:pChaves as jsonb)) with ordinality x(valor, pos)) k "
                             "on k.POS = ori.NUMREGNOVO");
        const QString naoExiste = QStringLiteral("not exists (select 1 from %1 des where %2)").arg(destino, on);
        // Source rows with no match in the destination. They are numbered again in the insert
        // because existing rows leave gaps: if rows 2 and 4 of 5 exist, NUMREG is 1, 3, 5 but
        // NUMREGNOVO is 1, 2, 3, matching three keys. The count uses this same text, so keys and
        // rows agree in number.
        const QString pendentes = QStringLiteral("select ori.* from (") + fonte + QStringLiteral(") ori where ") + naoExiste;
        return {QStringLiteral("update %1 as des set ").arg(destino) + sets.join(QStringLiteral(", ")) + kCRLF
                    + QStringLiteral("from (") + semEmpresa + QStringLiteral(") ori") + kCRLF + QStringLiteral("where ") + on,
                QStringLiteral("insert into %1 (").arg(destino) + colunas.join(QStringLiteral(", ")) + QStringLiteral(")")
                    + kCRLF + QStringLiteral("select ") + valores.join(QStringLiteral(", ")) + kCRLF
                    + QStringLiteral("from (select p.*, row_number() over (order by p.NUMREG) NUMREGNOVO from (")
                    + pendentes + QStringLiteral(") p) ori") + kCRLF + chaves,
                QStringLiteral("select count(*) from (") + pendentes + QStringLiteral(") p")};
    }
    // PostgreSQL does both steps in one statement; the entries went another way above because
    // their insert needs keys counted and drawn beforehand.
    if (con.EhPostgreSQL()) {
        QString merge = QStringLiteral("MERGE into %1 des").arg(destino) + kCRLF + QStringLiteral("USING( ") + kCRLF + fonte
                        + kCRLF + QStringLiteral(") ori ") + kCRLF + QStringLiteral("ON(") + on + QStringLiteral(")") + kCRLF;
        // A destination whose copied columns all belong to the match key has nothing to update,
        // and an empty SET list would be a syntax error.
        merge += sets.isEmpty() ? QStringLiteral("WHEN MATCHED THEN DO NOTHING")
                                : QStringLiteral("WHEN MATCHED THEN") + kCRLF + QStringLiteral("  UPDATE SET ")
                                      + sets.join(QLatin1Char(','));
        merge += kCRLF + QStringLiteral("WHEN NOT MATCHED THEN") + kCRLF + QStringLiteral("  INSERT (")
                 + colunas.join(QLatin1Char(',')) + QStringLiteral(")") + kCRLF + QStringLiteral("  VALUES (")
                 + valores.join(QLatin1Char(',')) + QStringLiteral(")");
        return {merge};
    }
    // The update has to come first. After the insert it would also match the rows just added and
    // count them twice in FCount. It is left out when only match columns are copied.
    QStringList r;
    if (!sets.isEmpty())
        r << QStringLiteral("update %1 as des set ").arg(destino) + sets.join(QStringLiteral(", ")) + kCRLF
                 + QStringLiteral("from (") + fonte + QStringLiteral(") ori") + kCRLF + QStringLiteral("where ") + on;
    r << QStringLiteral("insert into %1 (").arg(destino) + colunas.join(QStringLiteral(", ")) + QStringLiteral(")") + kCRLF
             + QStringLiteral("select ") + valores.join(QStringLiteral(", ")) + kCRLF + QStringLiteral("from (") + fonte
             + QStringLiteral(") ori") + kCRLF + QStringLiteral("where not exists (select 1 from %1 des where %2)").arg(destino, on);
    return r;
}

// ---- missing data

void TnArqDPIntegracaoTindraCTB::ConferirFaltantes(const TnCopia& c)
{
    // The heading shown to the user, the register named in the error, and a query that returns one
    // row for each missing item.
    struct Lista { const char* titulo; const char* tabela; QString sql; };
    QList<Lista> listas;
    // with temporary destinations, the registers the run has copied so far are the temporary ones
    const auto registro = [this](const char* tabela) {
        const QString t = QString::fromLatin1(tabela);
        return FCriarTemp == 1 && Nutildb::ExisteTabela(ConexaoHost(), Destino(t)) ? Destino(t) : t;
    };
    // Expects the outer query to name its rows x, with the columns CODIGOEMPRESA and CONTA; each
    // list below that uses it builds such a subquery.
    const QString semConta = QStringLiteral(
        "not exists (select 1 from %1 p where p.CODIGOEMPRESA = x.CODIGOEMPRESA and p.CONTACTB = x.CONTA)")
                                 .arg(registro("PLANOESPEC"));
    // Debit and credit accounts are put into one column so that an account missing on both sides
    // is listed once. An empty or zero account means that side is not used and is not reported.
    if (c.destino == QLatin1String("LCTOCTB")) {
        listas.append({"Faltam as sequintes contas:", "PLANOESPEC",
                       QStringLiteral("select distinct x.CODIGOEMPRESA, x.CONTA from (select o.CODIGOEMPRESA, o.CONTACTBDEB "
                                      "CONTA from RES_CON_SPED_LANCAMENTOS o where %1 union select o.CODIGOEMPRESA, "
                                      "o.CONTACTBCRED from RES_CON_SPED_LANCAMENTOS o where %1) x where x.CONTA is not null "
                                      "and x.CONTA <> 0 and %2 order by 1, 2")
                           .arg(kPeriodo, semConta)});
        listas.append({"Faltam os sequintes históricos:", "HISTORICOCTB",
                       QStringLiteral("select distinct o.CODIGOHISTCTB from RES_CON_SPED_LANCAMENTOS o where %1 and "
                                      "o.CODIGOHISTCTB is not null and not exists (select 1 from %2 h where "
                                      "h.CODIGOHISTCTB = o.CODIGOHISTCTB) order by 1")
                           .arg(kPeriodo, registro("HISTORICOCTB"))});
    } else if (c.destino == QLatin1String("IMPLSALDOCTB")) {
        listas.append({"Faltam os sequintes contas para a implantação de saldo:", "PLANOESPEC",
                       QStringLiteral("select distinct x.CODIGOEMPRESA, x.CONTA from (select o.CODIGOEMPRESA, o.CONTACTB "
                                      "CONTA from RES_CON_SPED_SALDOFINAL o where %1) x where %2 order by 1, 2")
                           .arg(c.filtro, semConta)});
    } else if (c.destino == QLatin1String("LCTOGER")) {
        listas.append({"Faltam as sequintes contas: ", "PLANOESPEC",
                       QStringLiteral("select distinct x.CODIGOEMPRESA, x.CONTA from (select o.CODIGOEMPRESA, o.CONTACTB "
                                      "CONTA from RES_CON_SPED_LANCTCENCUS o where %1) x where %2 order by 1, 2")
                           .arg(kPeriodo, semConta)});
        listas.append({"Faltam os sequintes centro de custos: ", "CENTROCUSTO",
                       QStringLiteral("select distinct o.CODIGOEMPRESA, o.CODIGOCENTROCUSTO from RES_CON_SPED_LANCTCENCUS o "
                                      "where %1 and not exists (select 1 from %2 g where g.CODIGOEMPRESA = "
                                      "o.CODIGOEMPRESA and g.CODIGOCENTROCUSTO = o.CODIGOCENTROCUSTO) order by 1, 2")
                           .arg(kPeriodo, registro("CENTROCUSTO"))});
        // Staging entries that managerial rows refer to but that are not in the entry table under
        // our origin. They may come from this run or from an earlier one; without this list the
        // inner join of the copy would lose their rows without a word.
        listas.append({"Faltam os sequintes lançamentos contábeis: ", "LCTOCTB",
                       QStringLiteral("select distinct o.CODIGOEMPRESA, o.CHAVELCTOCTB from RES_CON_SPED_LANCTCENCUS o "
                                      "where %1 and not exists (select 1 from %2 L where L.CODIGOEMPRESA = o.CODIGOEMPRESA "
                                      "and L.CODIGOORIGLCTOCTB = :pOrigem and L.CHAVEORIGEM = %3) order by 1, 2")
                           .arg(kPeriodo, Destino(QStringLiteral("LCTOCTB")), ChaveOrigem(QStringLiteral("o")))});
    }
    QString tabela;
    QStringList textos;
    // All lists are read before the error is raised, so the user sees everything missing for this
    // copy at once. The error itself can name one table only and takes that of the first list with
    // rows.
    for (const Lista& l : listas) {
        auto cur = ConexaoHost().ExecuteQuery(l.sql, Parametros());
        QStringList linhas;
        while (cur->Next()) {
            QStringList valores;
            // The columns of a row become one line, for instance "1 - 3050" for company 1 and
            // account 3050.
            for (const QVariant& v : cur->Row())
                valores << v.toString();
            linhas << valores.join(QStringLiteral(" - "));
        }
        if (linhas.isEmpty())
            continue;
        if (tabela.isEmpty())
            tabela = QString::fromLatin1(l.tabela);
        textos << QString::fromUtf8(l.titulo) + kCRLF + linhas.join(kCRLF);
    }
    if (textos.isEmpty())
        return;
    // Executar puts this text after the error message in the final report, so the details survive
    // the exception.
    Fmsg += textos.join(kCRLF + kCRLF);
    // our tables declare no foreign keys: the check stands in for them
    throw EDatabaseError(QStringLiteral("Dados de %1 não encontrados para a cópia de %2.").arg(tabela, c.origem),
                         TipoErroBanco::ChaveEstrangeira, tabela, c.origem + QStringLiteral("_") + tabela);
}

// Adds the explanation to the engine's message by the kind of error. The error raised by
// ConferirFaltantes takes the same path: its constraint name is made of both tables, such as
// RES_CON_SPED_LANCAMENTOS_PLANOESPEC.
QString TnArqDPIntegracaoTindraCTB::InterpretarErroBanco(const EDatabaseError& e)
{
    const QString m = e.Message();
    switch (e.Tipo()) {
    case TipoErroBanco::ChavePrimaria:
        return m + kCRLF + kCRLF
               + QStringLiteral("Violação da chave primária. Ocorreu duplicação da chave primária na tabela: %1").arg(e.Tabela());
    case TipoErroBanco::ChaveEstrangeira:
        return m + kCRLF + kCRLF
               + QStringLiteral("Violação da chave estrangeira (%1). Não foi possível encontrar um registro correspondente "
                                "na tabela %2")
                     .arg(e.Restricao(), e.Tabela());
    case TipoErroBanco::NaoEncontrado:
        return QStringLiteral("Registro não encontrado ou alterado por outro usuário.") + kCRLF + kCRLF + m;
    case TipoErroBanco::Unico:
        return m + kCRLF + kCRLF
               + QStringLiteral("Violação da índice único. Ocorreu duplicação do campo %1").arg(e.Restricao());
    default:
        return kCRLF + kCRLF + m;
    }
}

// ---- the run

void TnArqDPIntegracaoTindraCTB::RodarCopia(const TnCopia& c)
{
    // The progress object may be absent, for example when a copy runs without one having been
    // created.
    if (Progresso())
        Progresso()->SetProgressoTotal(0, c.progresso);
    ProcessMessages();
    TnDMConexao& con = ConexaoHost();
    const QStringList comandos = MontarMerge(c);
    // Replaced at each copy, so the report of a failed run shows the statements of the copy that
    // was being run and not those of the whole integration.
    FMerge = comandos.join(QStringLiteral(";") + kCRLF + kCRLF);
    if (Nutil::EhUsoInterno() || FCriarTemp == 2)
        FArquivos << Nutilarquivo::GravarArquivoO(QStringLiteral("IntegracaoTindraCTB_%1.sql").arg(c.destino), FMerge);
    // In this mode the statements are only written: no check is made, no row changes and no entry
    // key is drawn.
    if (FCriarTemp == 2)
        return;
    // Has to follow the earlier copies, since what they have just written counts as present, and
    // come before this copy's own statements.
    ConferirFaltantes(c);
    const QVariantMap params = Parametros();
    // Other destinations need no keys, so their statements simply run in list order. The third
    // statement of the entries is a count and must not be run this way.
    if (c.destino != QLatin1String("LCTOCTB")) {
        for (const QString& sql : comandos)
            FCount += Nutildb::ExecutarSQLDireto(con, sql, params);
        return;
    }
    // the stored balances follow the entries in one addition before the commit
    std::unique_ptr<TnSaldosEmLote> lote;
    // Created before the first change to the entries and applied after the last company's insert,
    // so that it covers the update as well as the inserts.
    if (con.EhPostgreSQL())
        lote = std::make_unique<TnSaldosEmLote>(con, TnSaldosEmLote::Abrangencia::Alteracoes);
    FCount += Nutildb::ExecutarSQLDireto(con, comandos[0], params);
    const QString insercao = comandos[1];
    // The companies come from the staging rows of the period, because each company draws its keys
    // from its own sequence.
    auto empresas = con.ExecuteQuery(QStringLiteral("select distinct o.CODIGOEMPRESA from %1 o where %2 order by 1")
                                         .arg(c.origem, c.filtro),
                                     params);
    QList<int> lista;
    while (empresas->Next())
        lista << empresas->Value(0).toInt();
    // The list is read completely and the cursor closed before the loop runs other statements on
    // the same connection.
    empresas.reset();
    for (int empresa : lista) {
        QVariantMap p = params;
        p.insert(QStringLiteral("pEmpresa"), empresa);
        // the rows the update left: those get keys
        auto cur = con.ExecuteQuery(comandos[2], p);
        const int novos = cur->Next() ? cur->Value(0).toInt() : 0;
        cur.reset();
        // A repeated run with no new entries for this company stops here, so no keys are drawn and
        // no empty list is sent.
        if (novos == 0)
            continue;
        // Exactly as many keys as rows to insert: the insert joins them by position, so a row
        // beyond the end of the list would be dropped.
        QStringList chaves;
        for (qint64 k : Nutilsequence::ProximasChavesLctoCtb(con, empresa, novos))
            chaves << QString::number(k);
        // Written as a JSON list such as [71,72,73], the form the key join of MontarMerge takes
        // apart.
        p.insert(QStringLiteral("pChaves"), QLatin1Char('[') + chaves.join(QLatin1Char(',')) + QLatin1Char(']'));
        FCount += Nutildb::ExecutarSQLDireto(con, insercao, p);
    }
    if (lote)
        lote->Aplicar();
}

void TnArqDPIntegracaoTindraCTB::Executar()
{
    TnDMPowerParam::Executar();
    TnpqPowerParam& p = npqPowerParam;
    FVersaoPlano = p.Param(QStringLiteral("pVersaoPlano")).GetAsString().trimmed().toInt();
    FDataInicial = p.Param(QStringLiteral("pDataInicial")).GetAsDate();
    FDataFinal = p.Param(QStringLiteral("pDataFinal")).GetAsDate();
    FTipo = p.Param(QStringLiteral("pTipo")).GetAsString();
    // Without the parameter FCriarTemp keeps the value it had, for instance the one given through
    // SetCriarTemp.
    if (TnParam* temp = p.VerificaParametro(QStringLiteral("pCriarTemp")); temp && Nutil::EhUsoInterno())
        FCriarTemp = temp->GetAsString().trimmed().toInt();
    CriarProgresso(this);
    Nutilform::ShowTempo(ListaMensagem(), QStringLiteral("~"));
    FCount = 0;
    // The object can be run again, so messages, statements and file names of the previous run must
    // go before the first copy adds its own.
    Fmsg.clear();
    FMerge.clear();
    FArquivos.clear();
    // One transaction around all copies: if the fourth fails, the rows of the first three are
    // taken back as well.
    GuardaTransacao transacao(ConexaoHost());
    try {
        for (const TnCopia& c : Copias())
            RodarCopia(c);
        transacao.Commit();
        Fmsg = QStringLiteral("Concluído");
    } catch (const Exception& e) {
        transacao.RollBack();
        // Only database errors carry the kind, table and constraint that InterpretarErroBanco
        // explains; others show their plain message.
        const auto* banco = dynamic_cast<const EDatabaseError*>(&e);
        const QString texto = banco ? InterpretarErroBanco(*banco) : e.Message();
        // From the general to the detailed: nothing was done, the error, the missing items
        // collected in Fmsg, and the statements of the last copy built.
        Fmsg = QStringLiteral("Nada foi feito.") + kCRLF + kCRLF + texto + kCRLF + kCRLF + Fmsg + kCRLF + kCRLF + FMerge;
    }
    QString resultado = Fmsg;
    if (FCount > 0)
        resultado += kCRLF + QStringLiteral("Linha alteradas: ") + QString::number(FCount);
    Nutilform::ShowTempo(ListaMensagem(), resultado);
}
