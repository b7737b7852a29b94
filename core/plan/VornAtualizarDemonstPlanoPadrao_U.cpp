// A standard plan's change of statement plan carried to its accounts and companies.
#include "core/plan/VornAtualizarDemonstPlanoPadrao_U.h"

#include "host/classificacao/Nutilctbdemonstcontabil_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NFraProgresso_U.h"

#include <vector>

namespace {
using D = TnUtilDemonstContabil;

// Null, empty and blank text count as no code. A zero does not: Codigo keeps it as 0, while
// Inteiro returns 0 for both cases.
bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
int Inteiro(const QVariant& v) { return Vazio(v) ? 0 : v.toInt(); }
// The empty case is a null typed as integer, so the updates write NULL to the code column rather
// than 0.
QVariant Codigo(const QVariant& v) { return Vazio(v) ? QVariant(QMetaType(QMetaType::Int)) : QVariant(v.toInt()); }

// A company of the plan with its current statement codes.
struct TEmpresa
{
    int codigo;
    QString nome;
    // Read by int(TTipoDemonstracao), 0 where the company has no code; the order of D::Todas()
    // must therefore match the enum values.
    int codigos[QtdDemonstracoes];
};

// Inner joins: a company of the plan without a CFGPLANOESPEC or EMPRESA row is left out, and so
// gets no update.
std::vector<TEmpresa> EmpresasDoPlano(TnDMConexao& con, int padrao)
{
    QStringList colunas;
    for (TTipoDemonstracao t : D::Todas())
        colunas << QStringLiteral("P.") + D::ColunaCodigo(t);
    auto c = con.ExecuteQuery(QStringLiteral("select C.CODIGOEMPRESA, E.NOMEEMPRESA, %1 from CFGEMPRESACTB C "
                                             "join CFGPLANOESPEC P on P.CODIGOEMPRESA = C.CODIGOEMPRESA "
                                             "join EMPRESA E on E.CODIGOEMPRESA = C.CODIGOEMPRESA "
                                             "where C.CODIGOPADRAO = :p order by C.CODIGOEMPRESA")
                                  .arg(colunas.join(QStringLiteral(", "))),
                              {{QStringLiteral("p"), padrao}});
    std::vector<TEmpresa> v;
    while (c->Next()) {
        TEmpresa e{c->Value(0).toInt(), c->Value(1).toString(), {}};
        // Columns 0 and 1 hold the company's code and name, so statement i sits in column 2 + i,
        // in the order the column list was joined.
        for (int i = 0; i < QtdDemonstracoes; ++i)
            e.codigos[i] = Inteiro(c->Value(2 + i));
        v.push_back(e);
    }
    return v;
}

// The DRE links of a plan (PLANOPADRAO / PLANOESPEC) into its saved copy, one copy per
// account and DRE plan: the saved rows of every DRE plan found on the accounts are replaced.
void GuardarRelacionamentoDRE(TnDMConexao& con, const QString& plano, const QString& copia, const QString& dono,
                              const QVariant& codigo)
{
    // Shared by the delete and the insert, so both work on the same accounts. With accounts now
    // linked to DRE plan 3 and a copy holding plans 3 and 5, the rows of 3 are replaced and those
    // of 5 stay available for a later restore.
    const QString comLinks = QStringLiteral("%1 = :d and CODIGODRE is not null and CONTADRE is not null").arg(dono);
    GuardaTransacao t(con);
    // The delete comes first: inserting over an earlier save would leave two rows for one account
    // and DRE plan, and the restore reads CONTADRE through a subquery that must yield a single
    // row.
    con.ExecuteDirect(QStringLiteral("delete from %1 where %2 = :d0 and CODIGODRE in (select CODIGODRE from %3 where %4)")
                          .arg(copia, dono, plano, comLinks),
                      {{QStringLiteral("d0"), codigo}, {QStringLiteral("d"), codigo}});
    con.ExecuteDirect(QStringLiteral("insert into %1 (%2, CONTACTB, CODIGODRE, CONTADRE) select %2, CONTACTB, CODIGODRE, "
                                     "CONTADRE from %3 where %4")
                          .arg(copia, dono, plano, comLinks),
                      {{QStringLiteral("d"), codigo}});
    t.Commit();
}

// Saved DRE links of the new DRE plan written back to the plan's accounts.
void RestaurarRelacionamentoDRE(TnDMConexao& con, const QString& plano, const QString& copia, const QString& dono,
                                const QVariant& codigo, const QVariant& dre)
{
    // Matches a saved row to the account being updated, by owner, account and DRE plan. The text
    // is used twice in one statement, so the caller names the placeholder (r1, r2) and binds the
    // same DRE code to each.
    const auto salvo = [&](const char* n) {
        return QStringLiteral("S.%1 = %2.%1 and S.CONTACTB = %2.CONTACTB and S.CODIGODRE = :%3")
            .arg(dono, plano, QLatin1String(n));
    };
    GuardaTransacao t(con);
    // The exists clause limits the update to accounts with a saved link; without it the subquery
    // would find no row for the others and set their CONTADRE to null.
    con.ExecuteDirect(QStringLiteral("update %1 set CODIGODRE = :r0, CONTADRE = (select S.CONTADRE from %2 S where %3) "
                                     "where %4 = :d and exists (select 1 from %2 S where %5)")
                          .arg(plano, copia, salvo("r1"), dono, salvo("r2")),
                      {{QStringLiteral("r0"), dre}, {QStringLiteral("r1"), dre}, {QStringLiteral("r2"), dre},
                       {QStringLiteral("d"), codigo}});
    t.Commit();
}

// Carries one change to the companies whose code still equals the previous one. With anterior 3, a
// company on 3 is updated and one on 5 is skipped; with an empty anterior, those without a code
// match, since both sides become 0.
void AtualizarEmpresas(TnDMConexao& con, const std::vector<TEmpresa>& empresas,
                       const TVornAtualizarDemonstPlanoPadrao::TAlteracao& a, bool restaurar, TnFraProgresso* progresso)
{
    const QString codigo = D::ColunaCodigo(a.tipo);
    const QString linha = D::ColunaConta(a.tipo);
    const QString cfg = QStringLiteral("update CFGPLANOESPEC set %1 = :novo where CODIGOEMPRESA = :pCodigoEmpresa").arg(codigo);
    // The account's line belongs to the old statement plan, so it is cleared together with the
    // change of code.
    const QString contas = QStringLiteral("update PLANOESPEC set %1 = :novo, %2 = null where CODIGOEMPRESA = :pCodigoEmpresa")
                               .arg(codigo, linha);
    if (progresso)
        progresso->SetProgressoParcial(qint64(empresas.size()));
    const QVariant novo = Codigo(a.novo);
    for (const TEmpresa& e : empresas) {
        // a company that chose another statement plan keeps it
        if (e.codigos[int(a.tipo)] != Inteiro(a.anterior))
            continue;
        if (progresso)
            progresso->IncProgressoParcial(QStringLiteral("Atualizando: ") + FormatFloat(QStringLiteral("0000"), e.codigo)
                                           + QLatin1Char(' ') + e.nome);
        const QVariantMap p{{QStringLiteral("novo"), novo}, {QStringLiteral("pCodigoEmpresa"), e.codigo}};
        con.ExecuteDirect(cfg, p);
        con.ExecuteDirect(contas, p);
        // Has to follow the update of the accounts, which sets CONTADRE to null and would wipe the
        // restored lines.
        if (a.tipo == TTipoDemonstracao::DRE && restaurar && !Vazio(a.novo))
            RestaurarRelacionamentoDRE(con, QStringLiteral("PLANOESPEC"), QStringLiteral("PLANOESPECPLANODRE"),
                                       QStringLiteral("CODIGOEMPRESA"), e.codigo, novo);
    }
}
} // namespace

// True when a restore for this DRE plan would find links. Those still on the accounts count as
// well as the saved ones, because Executar copies them before it clears anything. Only the
// standard plan is looked at, not its companies.
bool TVornAtualizarDemonstPlanoPadrao::TemRelacionamentoGuardado(int codigoPadrao, const QVariant& codigoDRE)
{
    if (Vazio(codigoDRE))
        return false;
    const QVariantMap p{{QStringLiteral("p"), codigoPadrao}, {QStringLiteral("d"), codigoDRE.toInt()}};
    return Nutildb::PegarTemRegistro(QStringLiteral("PLANOPADRAOPLANODRE"), QStringLiteral("CONTACTB"),
                                     QStringLiteral("CODIGOPADRAO = :p and CODIGODRE = :d"), p)
           || Nutildb::PegarTemRegistro(QStringLiteral("PLANOPADRAO"), QStringLiteral("CONTACTB"),
                                        QStringLiteral("CODIGOPADRAO = :p and CODIGODRE = :d and CONTADRE is not null"), p);
}

void TVornAtualizarDemonstPlanoPadrao::Executar(int codigoPadrao, const QList<TAlteracao>& alteracoes, bool restaurar,
                                                TnFraProgresso* progresso)
{
    if (alteracoes.isEmpty())
        return;
    TnDMConexao& con = ConexaoHost();
    // Read once, before any update: the codes compared with each change's previous one are those
    // the companies had at the start.
    const std::vector<TEmpresa> empresas = EmpresasDoPlano(con, codigoPadrao);
    // only a change of DRE plan clears the DRE links: then they are saved
    bool dre = false;
    for (const TAlteracao& a : alteracoes)
        dre = dre || a.tipo == TTipoDemonstracao::DRE;
    if (dre) {
        // Must run before the loop below sets CONTADRE to null. It does not depend on restaurar,
        // so the links remain available to a later change back to the same DRE plan.
        GuardarRelacionamentoDRE(con, QStringLiteral("PLANOPADRAO"), QStringLiteral("PLANOPADRAOPLANODRE"),
                                 QStringLiteral("CODIGOPADRAO"), codigoPadrao);
        // Includes companies that follow another DRE plan; their links are copied too, though
        // their accounts are not changed later.
        for (const TEmpresa& e : empresas)
            GuardarRelacionamentoDRE(con, QStringLiteral("PLANOESPEC"), QStringLiteral("PLANOESPECPLANODRE"),
                                     QStringLiteral("CODIGOEMPRESA"), e.codigo);
    }
    for (const TAlteracao& a : alteracoes) {
        if (progresso) {
            progresso->SetTextoTotal(QStringLiteral("Atualizando Código %1 para o Plano Padrão...").arg(D::Sigla(a.tipo)));
            progresso->ProcessMessages();
        }
        const QVariant novo = Codigo(a.novo);
        // Reaches all accounts of the standard plan; an empty new code leaves both the code and
        // the line null.
        con.ExecuteDirect(QStringLiteral("update PLANOPADRAO set %1 = :novo, %2 = null where CODIGOPADRAO = :p")
                              .arg(D::ColunaCodigo(a.tipo), D::ColunaConta(a.tipo)),
                          {{QStringLiteral("novo"), novo}, {QStringLiteral("p"), codigoPadrao}});
        // With no new DRE plan there is no code to look up in the copy, so the accounts stay
        // unlinked.
        const bool restaurarDRE = a.tipo == TTipoDemonstracao::DRE && restaurar && !Vazio(a.novo);
        if (restaurarDRE)
            RestaurarRelacionamentoDRE(con, QStringLiteral("PLANOPADRAO"), QStringLiteral("PLANOPADRAOPLANODRE"),
                                       QStringLiteral("CODIGOPADRAO"), codigoPadrao, novo);
        // Puts the company step in front of the original message and raises again, which ends the
        // loop: the remaining changes are not attempted.
        try {
            AtualizarEmpresas(con, empresas, a, restaurarDRE, progresso);
        } catch (const Exception& e) {
            throw Exception(QStringLiteral("Não foi possível atualizar o Plano Específico!\r\n") + e.Message());
        }
    }
}
