// Demo company that follows the demo standard plan.
#include "core/plan/VornDemoEmpresaPlanoPadrao_U.h"

#include "core/plan/VornDPAtualizarEmpresaPlano_U.h"
#include "core/plan/VornDemoPlanoPadrao_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

#include <QDate>

namespace VornDemoEmpresaPlanoPadrao {

namespace {
// Seeds a demo company bound to the demo standard plan and has the plan update build its chart.
// Existe is the row test for the guards: the caller hands it one parameter map with both :e and
// :p, and the condition text picks the one it needs. The order matters, because the plan and its
// account definition must be in place before the company rows, and the company's accounting
// configuration must name the plan before the update runs.
bool Existe(TnDMConexao& con, const QString& tabela, const QString& condicao, const QVariantMap& p)
{
    return Nutildb::PegarTemRegistro(con, tabela, QString(), condicao, p);
}
} // namespace

void EmpresaPlanoPadraoDemo(TnDMConexao& con)
{
    const int padrao = VornDemoPlanoPadrao::CodigoPadrao;
    const QVariantMap pe{{QStringLiteral("e"), CodigoEmpresa}, {QStringLiteral("p"), padrao}};
    // The update further down is given no connection, so any other con than the host one is turned
    // away before a row is written. An existing company ends the run, so later changes to it are
    // left as they are.
    if (&con != &ConexaoHost() || !Nutildb::ExisteTabela(con, QStringLiteral("CFGEMPRESACTB"))
        || !Existe(con, QStringLiteral("PLANOPADRAO"), QStringLiteral("CODIGOPADRAO = :p"), pe)
        || Existe(con, QStringLiteral("EMPRESA"), QStringLiteral("CODIGOEMPRESA = :e"), pe))
        return;
    // the capital account closes the year's result
    if (!Existe(con, QStringLiteral("DEFPLANOPADRAO"), QStringLiteral("CODIGOPADRAO = :p"), pe))
        con.ExecuteDirect(QStringLiteral("insert into DEFPLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA) values (:p, 14, 1)"), pe);
    con.ExecuteDirect(QStringLiteral("insert into EMPRESA (CODIGOEMPRESA, NOMEEMPRESA, NOMEFANTASIA, INSCRFEDERAL, TIPOINSCR) "
                                     "values (:e, :nome, :fantasia, :inscr, 1)"),
                      {{QStringLiteral("e"), CodigoEmpresa},
                       {QStringLiteral("nome"), QStringLiteral("EMPRESA PADRÃO DEMONSTRAÇÃO LTDA")},
                       {QStringLiteral("fantasia"), QStringLiteral("PADRÃO")},
                       {QStringLiteral("inscr"), QStringLiteral("11444777000161")}});
    con.ExecuteDirect(QStringLiteral("insert into ESTAB (CODIGOEMPRESA, CODIGOESTAB, NOMEESTAB, APELIDOESTAB, INSCRFEDERAL, "
                                     "TIPOINSCR, DATAINICIOATIV, SIGLAESTADO) values (:e, 1, 'MATRIZ', 'MATRIZ', :inscr, 1, :d, 'SP')"),
                      {{QStringLiteral("e"), CodigoEmpresa},
                       {QStringLiteral("inscr"), QStringLiteral("11444777000161")},
                       {QStringLiteral("d"), QDate(2020, 1, 1)}});
    const int ano = QDate::currentDate().year();
    // CODIGOPADRAO is what ties the company to the plan. The exercise is the current calendar
    // year, so a run in 2025 stores 2025-01-01 to 2025-12-31.
    con.ExecuteDirect(QStringLiteral("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC, "
                                     "UTILLOTE, NUMERODCTO, INFORMAORIGEMLCTOCTB) values (:e, :p, :ini, :fim, '0', '1', '1')"),
                      {{QStringLiteral("e"), CodigoEmpresa},
                       {QStringLiteral("p"), padrao},
                       {QStringLiteral("ini"), QDate(ano, 1, 1)},
                       {QStringLiteral("fim"), QDate(ano, 12, 31)}});
    TVornDPAtualizarEmpresaPlano atualizar;
    atualizar.npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QString::number(CodigoEmpresa));
    atualizar.npqPowerParam.Param(QStringLiteral("pListaAtualizar")).SetValue(QStringLiteral("0;1;2;3;4;5;6"));
    atualizar.Executar();
    // Company errors are read from a count after the run, so they are turned into an exception
    // here. The rows above are already inserted by then; undoing them is left to the caller's
    // transaction.
    if (atualizar.EmpresasComErro() > 0)
        throw Exception(QStringLiteral("A empresa %1 da demonstração não recebeu o plano padrão:\n%2")
                            .arg(CodigoEmpresa)
                            .arg(atualizar.Tree().Texto()));
}

} // namespace VornDemoEmpresaPlanoPadrao
