// Demo data of the standard plan.
#include "core/plan/VornDemoPlanoPadrao_U.h"

#include "core/plan/VornReservaContaGruPessoa_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"

#include <QStringList>

namespace VornDemoPlanoPadrao {

namespace {
bool Existe(TnDMConexao& con, const QString& tabela, const QString& chave, int codigo)
{
    return Nutildb::PegarTemRegistro(con, tabela, chave, chave + QStringLiteral(" = :c"), {{QStringLiteral("c"), codigo}});
}

void GrupoDemo(TnDMConexao& con)
{
    if (Existe(con, QStringLiteral("GRUPESSOA"), QStringLiteral("CODIGOGRUPESSOA"), CodigoGrupo))
        return;
    const TGruPessoaIntervalos g{CodigoGrupo, 100000, 499999, 500000, 899999};
    con.ExecuteDirect(QStringLiteral("insert into GRUPESSOA (CODIGOGRUPESSOA, DESCRGRUPESSOA, INTCONTACLIINI, INTCONTACLIFIM, "
                                     "INTCONTAFORINI, INTCONTAFORFIM) values (:g, :d, :ci, :cf, :fi, :ff)"),
                      {{QStringLiteral("g"), g.grupo},
                       {QStringLiteral("d"), QStringLiteral("CLIENTES E FORNECEDORES")},
                       {QStringLiteral("ci"), g.cliIni},
                       {QStringLiteral("cf"), g.cliFim},
                       {QStringLiteral("fi"), g.forIni},
                       {QStringLiteral("ff"), g.forFim}});
    if (TVornReservaContaGruPessoa::ReservaAutomatica(con))
        TVornReservaContaGruPessoa::Reservar(con, g);
}

void ConfiguracaoDemo(TnDMConexao& con)
{
    if (Existe(con, QStringLiteral("CFGPLANOPADRAO"), QStringLiteral("CODIGOPADRAO"), CodigoPadrao))
        return;
    QStringList colunas{"CODIGOPADRAO", "DESCRPLANO", "CONTAINICIAL", "CONTAFINAL", "PLANOREFER", "CODIGOGRUPESSOA"};
    QVariantList valores{CodigoPadrao, QStringLiteral("PLANO PADRÃO DEMONSTRAÇÃO"), 1, 99999, 10, CodigoGrupo};
    // groups 1 asset, 2 liability, the others statement groups, natures alternating
    for (int n = 1; n <= 9; ++n) {
        colunas << QStringLiteral("MASCGRUPO%1").arg(n) << QStringLiteral("NATURGRUPO%1").arg(n)
                << QStringLiteral("TIPOGRUPO%1").arg(n);
        valores << QStringLiteral("9.9.99") << (n % 2 ? 1 : -1) << (n <= 2 ? n : 3);
    }
    QStringList marcas;
    QVariantMap params;
    for (int i = 0; i < colunas.size(); ++i) {
        marcas << QStringLiteral(":v%1").arg(i);
        params.insert(QStringLiteral("v%1").arg(i), valores[i]);
    }
    con.ExecuteDirect(QStringLiteral("insert into CFGPLANOPADRAO (%1) values (%2)")
                          .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                      params);
}
} // namespace

void PlanoPadraoDemo(TnDMConexao& con)
{
    if (!Nutildb::ExisteTabela(con, QStringLiteral("GRUPESSOA")) || !Nutildb::ExisteTabela(con, QStringLiteral("CFGPLANOPADRAO")))
        return;
    GrupoDemo(con);
    ConfiguracaoDemo(con);
}

} // namespace VornDemoPlanoPadrao
