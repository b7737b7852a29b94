// Demo data of the standard plan.
#include "core/plan/VornDemoPlanoPadrao_U.h"

#include "core/plan/VornReservaContaGruPessoa_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/classificacao/Nutilinscricao_U.h"
#include "host/db/Nutildb_U.h"


#include <QStringList>

namespace VornDemoPlanoPadrao {

namespace {
// Seeds a person group, one standard plan configuration and a small chart under that plan.
// PlanoPadraoDemo runs the three steps from the referenced row to the referring ones: group,
// configuration, accounts. Existe lets each step look for its own key first, so a step whose data
// is already there is skipped without stopping the next. Table and key names go into the SQL text
// and only the code is bound, so callers must pass fixed names.
bool Existe(TnDMConexao& con, const QString& tabela, const QString& chave, int codigo)
{
    return Nutildb::PegarTemRegistro(con, tabela, chave, chave + QStringLiteral(" = :c"), {{QStringLiteral("c"), codigo}});
}

// Returns early for an existing group, so neither its ranges nor its reservations are touched on a
// later run.
void GrupoDemo(TnDMConexao& con)
{
    if (Existe(con, QStringLiteral("GRUPESSOA"), QStringLiteral("CODIGOGRUPESSOA"), CodigoGrupo))
        return;
    // Clients get 100000 to 499999 and suppliers 500000 to 899999, with no overlap. The same value
    // feeds the insert and the reservation, so the stored and the reserved ranges cannot differ.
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
    // colunas and valores are parallel lists: entry i of one belongs to entry i of the other. Six
    // fixed columns plus three for each of nine groups give 33 pairs, so a column added to one
    // list needs its value at the same place in the other.
    QStringList colunas{"CODIGOPADRAO", "DESCRPLANO", "CONTAINICIAL", "CONTAFINAL", "PLANOREFER", "CODIGOGRUPESSOA"};
    QVariantList valores{CodigoPadrao, QStringLiteral("PLANO PADRÃO DEMONSTRAÇÃO"), 1, 99999, 10, CodigoGrupo};
    // groups 1 asset, 2 liability, the others statement groups, natures alternating
    for (int n = 1; n <= 9; ++n) {
        colunas << QStringLiteral("MASCGRUPO%1").arg(n) << QStringLiteral("NATURGRUPO%1").arg(n)
                << QStringLiteral("TIPOGRUPO%1").arg(n);
        // Group 1 gets nature 1 and type 1, group 2 gets -1 and 2, group 3 gets 1 and 3, group 4
        // gets -1 and 3.
        valores << QStringLiteral("9.9.99") << (n % 2 ? 1 : -1) << (n <= 2 ? n : 3);
    }
    QStringList marcas;
    QVariantMap params;
    // Builds the markers :v0 to :v32 and binds each value under the matching name, so only the
    // constant column names enter the SQL text.
    for (int i = 0; i < colunas.size(); ++i) {
        marcas << QStringLiteral(":v%1").arg(i);
        params.insert(QStringLiteral("v%1").arg(i), valores[i]);
    }
    con.ExecuteDirect(QStringLiteral("insert into CFGPLANOPADRAO (%1) values (%2)")
                          .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                      params);
}
// A small standard chart: groups 1 (asset) and 2 (liability and equity) down to their analytic
// accounts, one revenue and one expense line; 1.1.01 is left for the user's first account.
void ContasDemo(TnDMConexao& con)
{
    // A single account under the plan is enough to skip the whole chart, so an account the user
    // deleted does not come back while others remain.
    if (!Nutildb::ExisteTabela(con, QStringLiteral("PLANOPADRAO"))
        || Existe(con, QStringLiteral("PLANOPADRAO"), QStringLiteral("CODIGOPADRAO"), CodigoPadrao))
        return;
    struct C { qint64 conta; int tipo; const char* classif; const char* descr; int natureza; };
    // Account numbers stay inside the plan's 1 to 99999 and so below the person ranges that start
    // at 100000. Account 14 is also named by the account definition of the demo company that
    // follows this plan, so renumbering it means changing both places.
    static const C contas[] = {
        {1, 1, "1", "ATIVO", 1},
        {2, 1, "1.1", "ATIVO CIRCULANTE", 1},
        {3, 2, "1.1.02", "BANCOS CONTA MOVIMENTO", 1},
        {4, 2, "1.1.03", "CLIENTES", 1},
        {5, 1, "1.2", "ATIVO NÃO CIRCULANTE", 1},
        {6, 2, "1.2.01", "IMOBILIZADO", 1},
        {10, 1, "2", "PASSIVO", -1},
        {11, 1, "2.1", "PASSIVO CIRCULANTE", -1},
        {12, 2, "2.1.01", "FORNECEDORES", -1},
        {13, 1, "2.3", "PATRIMÔNIO LÍQUIDO", -1},
        {14, 2, "2.3.01", "CAPITAL SOCIAL", -1},
        {20, 1, "3", "RECEITAS", -1},
        {21, 1, "3.1", "RECEITA BRUTA", -1},
        {22, 2, "3.1.01", "VENDAS DE MERCADORIAS", -1},
        {30, 1, "4", "DESPESAS", 1},
        {31, 1, "4.1", "DESPESAS OPERACIONAIS", 1},
        {32, 2, "4.1.01", "ALUGUÉIS", 1},
    };
    for (const C& c : contas) {
        const QString descr = QString::fromUtf8(c.descr);
        con.ExecuteDirect(QStringLiteral("insert into PLANOPADRAO (CODIGOPADRAO, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "TIPOCONTACALC, EMITIRBALANCO, NATURSALDO, CTRLSALDO, TIPOCOTACAO, COTACAO, CONTAIMOB, "
                                         "NATURIMOB, TIPOENCARGO, TAXAENCARGO, LIMITEENCARGO, APELIDOCONTA) "
                                         "values (:p, :c, :t, :cl, :d, 1, 1, :n, 1, 1, 1, '0', 1, 1, 0, 0, :a)"),
                          {{QStringLiteral("p"), CodigoPadrao},
                           {QStringLiteral("c"), c.conta},
                           {QStringLiteral("t"), c.tipo},
                           {QStringLiteral("cl"), QString::fromLatin1(c.classif)},
                           {QStringLiteral("d"), descr},
                           {QStringLiteral("n"), c.natureza},
                           {QStringLiteral("a"), Nutil::SugerirApelido(descr, 10)}});
    }
}
} // namespace

void PlanoPadraoDemo(TnDMConexao& con)
{
    // PLANOPADRAO is not tested here: without it the group and the configuration are still written
    // and only ContasDemo stops.
    if (!Nutildb::ExisteTabela(con, QStringLiteral("GRUPESSOA")) || !Nutildb::ExisteTabela(con, QStringLiteral("CFGPLANOPADRAO")))
        return;
    GrupoDemo(con);
    ConfiguracaoDemo(con);
    ContasDemo(con);
}

} // namespace VornDemoPlanoPadrao
