// References between the tables of the ledger, declared once, and the checks a delete runs.
#include "host/db/Nutilreferencia_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"

namespace Nutilreferencia {
namespace {

// Keeps the table of who refers to whom and turns it into checks that run before a delete. Montar
// writes the table once, and Referencias hands out that single copy. There are two ways in. The
// single-row way takes the key values of one row, builds a condition with Condicao for each
// blocking reference and stops at the first hit. The bulk way joins the rows picked by a condition
// to each referring table, dependents included. Both report a hit through the exception built by
// Recusa, so the delete must come after the check.
TnReferencia Ref(const char* tabela, QStringList colunas, const char* tabelaRef, QStringList colunasRef,
                 const char* descricao, bool dependente = false)
{
    // descricao goes through fromUtf8 because it carries accents ("lançamentos"); the table names
    // are plain ASCII.
    return {QString::fromLatin1(tabela), std::move(colunas), QString::fromLatin1(tabelaRef), std::move(colunasRef),
            QString::fromUtf8(descricao), dependente};
}

// Column lists pair up by position: colunas[i] of the referring table is compared with
// colunasRef[i] of the table referred to, so both lists of an entry need the same length and
// order. The order of the entries matters too, because the single-row check reports the first one
// in use: a company with branches and entries is refused for "filiais", not for "lançamentos
// contábeis".
std::vector<TnReferencia> Montar()
{
    const QStringList emp{QStringLiteral("CODIGOEMPRESA")};
    // Builds a key led by the company: e("CONTACTB") gives {CODIGOEMPRESA, CONTACTB}, so equal
    // codes in two companies stay apart.
    auto e = [](const char* c) { return QStringList{QStringLiteral("CODIGOEMPRESA"), QString::fromLatin1(c)}; };
    const QStringList estab = e("CODIGOESTAB"), conta = e("CONTACTB"), lcto = e("CHAVELCTOCTB");
    // These keys have no company column, so a row used by one company blocks the delete for all of
    // them.
    const QStringList hist{QStringLiteral("CODIGOHISTCTB")}, orig{QStringLiteral("CODIGOORIGLCTOCTB")};
    const QStringList idioma{QStringLiteral("CODIGOIDIOMA")};
    // The same pairing as e, for tables whose key starts with CODIGOPADRAO instead of the company.
    auto padrao = [](const char* c) { return QStringList{QStringLiteral("CODIGOPADRAO"), QString::fromLatin1(c)}; };
    // progItem adds a third column to prog, giving {CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA},
    // which ties a percentage row to its own line and not merely to the template.
    const QStringList prog = e("CODIGOLCTOPROG"), progItem = prog + QStringList{QStringLiteral("SEQUENCIA")};
    // The last argument of Ref is given as true only for rows that go away with the row referred
    // to. One table can play both parts: CENTROCUSTOIDIOMA belongs to CENTROCUSTO, yet it blocks
    // the delete of an IDIOMA.
    return {
        // company and branch
        Ref("ESTAB", emp, "EMPRESA", emp, "filiais"),
        Ref("LCTOCTB", emp, "EMPRESA", emp, "lançamentos contábeis"),
        Ref("IMPLSALDOCTB", emp, "EMPRESA", emp, "saldos iniciais"),
        Ref("LCTOCTB", estab, "ESTAB", estab, "lançamentos contábeis"),
        Ref("IMPLSALDOCTB", estab, "ESTAB", estab, "saldos iniciais"),
        Ref("IMPLSALDOGER", estab, "ESTAB", estab, "saldos iniciais gerenciais"),
        Ref("ZERAMENTOGER", estab, "ESTAB", estab, "zeramentos gerenciais"),
        Ref("ZERAMENTOGERMOEDA", estab, "ESTAB", estab, "zeramentos gerenciais em moeda funcional"),
        // accounts of the company chart (the account-in-use check asks these, in this order)
        Ref("LCTOCTB", e("CONTACTBDEB"), "PLANOESPEC", conta, "lançamentos contábeis (conta de débito)"),
        Ref("LCTOCTB", e("CONTACTBCRED"), "PLANOESPEC", conta, "lançamentos contábeis (conta de crédito)"),
        Ref("LCTOGER", conta, "PLANOESPEC", conta, "lançamentos gerenciais"),
        Ref("LCTOCTBEXCLUIDO", e("CONTACTBDEB"), "PLANOESPEC", conta, "lançamentos contábeis excluídos (conta de débito)"),
        Ref("LCTOCTBEXCLUIDO", e("CONTACTBCRED"), "PLANOESPEC", conta,
            "lançamentos contábeis excluídos (conta de crédito)"),
        Ref("LCTOATIVDIFERENC", conta, "PLANOESPEC", conta, "lançamentos por atividade"),
        Ref("IMPLSALDOCTB", conta, "PLANOESPEC", conta, "saldos iniciais"),
        Ref("IMPLSALDOGER", conta, "PLANOESPEC", conta, "saldos iniciais gerenciais"),
        Ref("ZERAMENTOGER", conta, "PLANOESPEC", conta, "zeramentos gerenciais"),
        Ref("ZERAMENTOGERMOEDA", conta, "PLANOESPEC", conta, "zeramentos gerenciais em moeda funcional"),
        // histories, batches, origins
        Ref("LCTOCTB", hist, "HISTORICOCTB", hist, "lançamentos contábeis"),
        Ref("SALDOCTBMENSALHIST", hist, "HISTORICOCTB", hist, "saldos mensais por histórico"),
        Ref("LCTOCTB", e("CODIGOLOTECTB"), "LOTECTB", e("CODIGOLOTECTB"), "lançamentos contábeis", true),
        Ref("LCTOCTB", orig, "ORIGEMLCTOCTB", orig, "lançamentos contábeis"),
        Ref("LOTECTB", orig, "ORIGEMLCTOCTB", orig, "lotes contábeis"),
        // cost centres and activities
        Ref("LCTOGER", e("CODIGOCENTROCUSTO"), "CENTROCUSTO", e("CODIGOCENTROCUSTO"), "lançamentos gerenciais"),
        Ref("IMPLSALDOGER", e("CODIGOCENTROCUSTO"), "CENTROCUSTO", e("CODIGOCENTROCUSTO"), "saldos iniciais gerenciais"),
        Ref("ZERAMENTOGER", e("CODIGOCENTROCUSTO"), "CENTROCUSTO", e("CODIGOCENTROCUSTO"), "zeramentos gerenciais"),
        Ref("ZERAMENTOGERMOEDA", e("CODIGOCENTROCUSTO"), "CENTROCUSTO", e("CODIGOCENTROCUSTO"),
            "zeramentos gerenciais em moeda funcional"),
        Ref("LCTOATIVDIFERENC", e("CODIGOATIVDIF"), "ATIVDIFERENC", e("CODIGOATIVDIF"), "lançamentos por atividade"),
        Ref("CENTROCUSTOIDIOMA", e("CODIGOCENTROCUSTO"), "CENTROCUSTO", e("CODIGOCENTROCUSTO"),
            "descrições de centros de custo por idioma", true),
        // languages
        Ref("CENTROCUSTOIDIOMA", idioma, "IDIOMA", idioma, "descrições de centros de custo por idioma"),
        Ref("IDIOMAORTOGRAFIA", idioma, "IDIOMA", idioma, "traduções de termos"),
        Ref("PLANOESPECIDIOMA", idioma, "IDIOMA", idioma, "descrições de contas por idioma"),
        Ref("PLANOPADRAOIDIOMA", idioma, "IDIOMA", idioma, "descrições de contas do plano padrão por idioma"),
        // the rows of an entry, deleted with it
        Ref("LCTOGER", lcto, "LCTOCTB", lcto, "lançamentos gerenciais", true),
        Ref("LCTOATIVDIFERENC", lcto, "LCTOCTB", lcto, "lançamentos por atividade", true),
        Ref("LCTOCTBEXTEMP", lcto, "LCTOCTB", lcto, "datas extemporâneas de lançamentos", true),
        Ref("LCTOCTBPARTICIPANTE", lcto, "LCTOCTB", lcto, "participantes de lançamentos", true),
        Ref("LCTOCTBQ100", lcto, "LCTOCTB", lcto, "lançamentos do livro caixa rural", true),
        // programmed entries: a template in use by entries stays; lines and percentages go with it
        Ref("LCTOCTB", prog, "TABLCTOCTBPROGESPEC", prog, "lançamentos contábeis"),
        Ref("TABLCTOCTBPROGESPECDET", e("CONTACTBDEB"), "PLANOESPEC", conta, "lançamentos programados (conta de débito)"),
        Ref("TABLCTOCTBPROGESPECDET", e("CONTACTBCRED"), "PLANOESPEC", conta,
            "lançamentos programados (conta de crédito)"),
        Ref("TABLCTOCTBPROGESPECDET", hist, "HISTORICOCTB", hist, "lançamentos programados"),
        Ref("TABLCTOCTBPROGESPECDET", estab, "ESTAB", estab, "lançamentos programados"),
        Ref("TABLCTOCTBPROGPADRAODET", padrao("CONTACTBDEB"), "PLANOPADRAO", padrao("CONTACTB"),
            "lançamentos programados padrões (conta de débito)"),
        Ref("TABLCTOCTBPROGPADRAODET", padrao("CONTACTBCRED"), "PLANOPADRAO", padrao("CONTACTB"),
            "lançamentos programados padrões (conta de crédito)"),
        Ref("TABLCTOCTBPROGPADRAODET", hist, "HISTORICOCTB", hist, "lançamentos programados padrões"),
        Ref("TABLCTOCTBPROGESPECCENCUSTO", conta, "PLANOESPEC", conta, "rateios de lançamentos programados"),
        Ref("TABLCTOCTBPROGESPECCENCUSTO", e("CODIGOCENTROCUSTO"), "CENTROCUSTO", e("CODIGOCENTROCUSTO"),
            "rateios de lançamentos programados"),
        Ref("TABLCTOCTBPROGESPECDET", prog, "TABLCTOCTBPROGESPEC", prog, "itens de lançamentos programados", true),
        Ref("TABLCTOCTBPROGESPECCENCUSTO", progItem, "TABLCTOCTBPROGESPECDET", progItem,
            "rateios de lançamentos programados", true),
        Ref("TABLCTOCTBPROGPADRAODET", padrao("CODIGOLCTOPROG"), "TABLCTOCTBPROGPADRAO", padrao("CODIGOLCTOPROG"),
            "itens de lançamentos programados padrões", true),
    };
}

// Asks for values by the names of the referred table and writes them against the names of the
// referring one. For the debit account, valor("CONTACTB") ends up in "CODIGOEMPRESA = :pRef0 and
// CONTACTBDEB = :pRef1". The values travel in params, never in the text.
QString Condicao(const TnReferencia& r, const TnValorColuna& valor, QVariantMap& params)
{
    QStringList partes;
    for (int i = 0; i < r.colunas.size(); ++i) {
        const QVariant v = valor(r.colunasRef[i]);
        // A key column that is null or absent cannot be matched with "=", so the whole reference
        // is given up. The empty text tells the caller to skip it; params may be partly filled by
        // then and must not be used.
        if (!v.isValid() || v.isNull())
            return {};
        const QString p = QStringLiteral("pRef%1").arg(i);
        partes << r.colunas[i] + QStringLiteral(" = :") + p;
        params.insert(p, v);
    }
    return partes.join(QStringLiteral(" and "));
}

// Only builds the exception, the callers throw it. It carries the referred table beside the
// foreign key kind, while the message names the referring one.
EDatabaseError Recusa(const TnReferencia& r)
{
    return EDatabaseError(QStringLiteral("Exclusão não permitida: o registro ainda é usado em %1 (%2).")
                              .arg(r.descricao, r.tabela),
                          TipoErroBanco::ChaveEstrangeira, r.tabelaRef);
}

} // namespace

const std::vector<TnReferencia>& Referencias()
{
    // Built on the first call and never changed afterwards, so pointers and references into it
    // stay valid for the rest of the run.
    static const std::vector<TnReferencia> lista = Montar();
    return lista;
}

// Answers copies. A pointer into this result would die with it, which is why ReferenciaEmUso walks
// Referencias() itself.
std::vector<TnReferencia> ReferenciasA(const QString& tabelaRef)
{
    std::vector<TnReferencia> r;
    for (const TnReferencia& ref : Referencias())
        if (ref.tabelaRef.compare(tabelaRef, Qt::CaseInsensitive) == 0)
            r.push_back(ref);
    return r;
}

const TnReferencia* ReferenciaEmUso(TnDMConexao& con, const QString& tabelaRef, const TnValorColuna& valor)
{
    for (const TnReferencia& r : Referencias()) {
        if (r.dependente || r.tabelaRef.compare(tabelaRef, Qt::CaseInsensitive) != 0)
            continue;
        // Fresh for each reference, as the names pRef0, pRef1 start again every time.
        QVariantMap params;
        const QString onde = Condicao(r, valor, params);
        // Without the emptiness test a reference with no usable key would be queried with no
        // condition at all.
        if (onde.isEmpty() || !Nutildb::ExisteTabela(con, r.tabela))
            continue;
        if (Nutildb::PegarTemRegistro(con, r.tabela, r.colunas.first(), onde, params))
            return &r;
    }
    return nullptr;
}

// Returns quietly when nothing refers to the row; otherwise the exception leaves before the caller
// reaches its delete.
void VerificarExclusao(TnDMConexao& con, const QString& tabelaRef, const TnValorColuna& valor)
{
    if (const TnReferencia* r = ReferenciaEmUso(con, tabelaRef, valor))
        throw Recusa(*r);
}

void VerificarExclusaoOnde(TnDMConexao& con, const QString& tabelaRef, const QString& condicao,
                           const QVariantMap& params)
{
    // The table name is written into the SQL text here and in ExcluirOnde, where it cannot be a
    // parameter.
    Nutildb::ValidarIdentificador(tabelaRef);
    // Dependents are not skipped here: a delete by condition does not remove them, so any still
    // present would be orphaned.
    for (const TnReferencia& r : ReferenciasA(tabelaRef)) {
        if (!Nutildb::ExisteTabela(con, r.tabela))
            continue;
        QStringList liga;
        // Gives, for an account, "c_c.CODIGOEMPRESA = p_p.CODIGOEMPRESA and c_c.CONTACTBDEB =
        // p_p.CONTACTB". A referring column that is null equals nothing and so does not block. The
        // condition is put in parentheses in the query below, so that an "or" inside it cannot
        // escape the "and exists".
        for (int i = 0; i < r.colunas.size(); ++i)
            liga << QStringLiteral("c_c.%1 = p_p.%2").arg(r.colunas[i], r.colunasRef[i]);
        // from the rows to be deleted: they are few beside the referring table, whose key leads
        // with the referring columns for the rows that belong to them
        const QString sql = QStringLiteral("select 1 from %1 p_p where (%2) and exists (select 1 from %3 c_c where %4)")
                                .arg(r.tabelaRef, condicao, r.tabela, liga.join(QStringLiteral(" and ")));
        // One row is proof enough, hence the limit of 1.
        if (con.ExecuteQuery(con.LimitarLinhas(sql, 1), params)->Next())
            throw Recusa(r);
    }
}

// The check and the delete get the same condition and parameters, so they look at the same rows.
// Dependent rows have to be gone before the call, or the check raises and nothing is deleted.
int ExcluirOnde(TnDMConexao& con, const QString& tabelaRef, const QString& condicao, const QVariantMap& params)
{
    VerificarExclusaoOnde(con, tabelaRef, condicao, params);
    return con.ExecuteDirect(QStringLiteral("delete from %1 where %2").arg(tabelaRef, condicao), params);
}

} // namespace Nutilreferencia
