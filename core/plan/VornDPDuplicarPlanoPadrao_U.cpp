// Duplication of a standard chart of accounts.
#include "core/plan/VornDPDuplicarPlanoPadrao_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"

#include <functional>
#include <memory>

namespace {
// Copies one standard plan under the next free code with insert-selects whose column lists are
// read from the database at run time. Executar puts the parameters into a group of statement
// objects, checks the source plan, then in one transaction copies the chosen statements, the
// plan's configuration and accounts, and last the ticked sub-tables. The statement objects carry
// the shared state: Tipo decides how a statement's code column is written, and CodigoNovo becomes
// a bound value for the plan tables. Statements therefore have to be copied before the plan that
// refers to them.
const QString kPadrao = QStringLiteral("pCodigoPadrao");
const QString kLista = QStringLiteral("pListaDuplicar");
const char* const kTipos[] = {"pDRE", "pDRA", "pDOAR", "pDVA", "pDFCD", "pDFCI", "pDLPA"};

// The table's columns in the order the database reports them.
QStringList Colunas(const QString& tabela)
{
    // The name is pasted into the SQL text, where it cannot be a bound parameter, so it is checked
    // as an identifier first.
    Nutildb::ValidarIdentificador(tabela);
    QStringList l;
    // The condition 0 = 1 returns no rows; only the result's column names are wanted.
    for (const QString& c :
         ConexaoHost().ExecuteQuery(QStringLiteral("select * from %1 where 0 = 1").arg(tabela))->FieldNames())
        l << c.toUpper();
    return l;
}

// insert into T (K, c2 ...) select <new code> as K, e2 ... from T where K = <code>
// (the codes are bound as :pCodigo and :pCodigoNovo)
QString Montar(const QString& tabela, const std::function<QString(const QString&)>& expressao)
{
    const QStringList colunas = Colunas(tabela);
    if (colunas.isEmpty())
        throw Exception(QStringLiteral("Tabela sem colunas: ") + tabela);
    // The first reported column is taken as the key: it receives the new code here and selects the
    // source rows in the where clause below. A table whose code is not its first column cannot be
    // copied this way. The cast gives the parameter a type inside the select list and limits new
    // codes to the smallint range.
    QStringList selecao{QStringLiteral("cast(:pCodigoNovo as smallint) as ") + colunas.first()};
    for (qsizetype i = 1; i < colunas.size(); ++i)
        selecao << expressao(colunas.at(i));
    // The insert names its columns, and both lists are built in the same order from index 0, so
    // each expression lands in the column it was made for.
    return QStringLiteral("insert into %1 (%2) select %3 from %1 where %4 = :pCodigo")
        .arg(tabela, colunas.join(QStringLiteral(", ")), selecao.join(QStringLiteral(", ")), colunas.first());
}

// The numbers in the item list are the values later read as Tipo: 0 leaves the statement out, 1
// shares the source's, 2 copies it. For DOAR with feminino true the list reads "Não utilizar
// DOAR=0;Manter mesma DOAR do Plano Padrão origem=1;Criar nova DOAR duplicada=2".
TnDefParam ParamTipo(const char* alias, const char* sigla, bool feminino)
{
    const QString s = QString::fromLatin1(sigla);
    const QString itens = QStringLiteral("Não utilizar %1=0;%2 %1 do Plano Padrão origem=1;%3 %1 %4=2")
                              .arg(s, feminino ? QStringLiteral("Manter mesma") : QStringLiteral("Manter mesmo"),
                                   feminino ? QStringLiteral("Criar nova") : QStringLiteral("Criar novo"),
                                   feminino ? QStringLiteral("duplicada") : QStringLiteral("duplicado"));
    const QString hint = QStringLiteral("Informe como gerar %1 %2 para o novo Plano Pardrão duplicado")
                             .arg(feminino ? QStringLiteral("a") : QStringLiteral("o"), s);
    return TnDefParam(QString::fromLatin1(alias), QStringLiteral("Tipo para ") + s, TnTipoParam::Combo, QStringLiteral("0"))
        .Itens(itens)
        .Requerido()
        .Hint(hint);
}
} // namespace

TVornDPDuplicarPlanoPadrao::TVornDPDuplicarPlanoPadrao()
{
    CaptionProcesso = QStringLiteral("Duplicar Plano Padrão");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 155;
    Menu.separador = true;
    using T = TnTipoParam;
    // The digits in the kLista items are the keys of the opcoes table in Executar, so a new option
    // needs an entry in both places.
    npqPowerParam.Add({
        TnDefParam(kPadrao, QString(), T::Inteiro)
            .Dicionario(QStringLiteral("CodigoPadrao"))
            .Requerido()
            .Hint(QStringLiteral("Informe o plano padrão que será duplicado")),
        ParamTipo("pDRE", "DRE", false),
        ParamTipo("pDRA", "DRA", false),
        ParamTipo("pDOAR", "DOAR", true),
        ParamTipo("pDVA", "DVA", true),
        ParamTipo("pDFCD", "DFCD", true),
        ParamTipo("pDFCI", "DFCI", true),
        ParamTipo("pDLPA", "DLPA", true),
        TnDefParam(kLista, QStringLiteral("Duplicar"), T::CheckList)
            .Itens(QStringLiteral("Índices=0;Receitas=1;Regras de Auditoria=2;Definições de Contas Padrões=3;"
                                  "Grupo de Históricos para Contas Padrões=4;Descrição Completa da Conta=5;"
                                  "Outros Idiomas=6;Contas Referenciais=7"))
            .Hint(QStringLiteral("Marque as opções que deseja duplicar, além do Plano Padrão")),
    });
    SetMsgExibir(true);
}

QString TVornDPDuplicarPlanoPadrao::PrepararSQL(const QString& tabela)
{
    return Montar(tabela, [](const QString& c) { return c; });
}

// Only the two plan tables have their columns looked up in the group; for other tables d stays
// null and the text equals that of the plain copy.
QString TVornDPDuplicarPlanoPadrao::PrepararSQL(const QString& tabela, TnGrupoDemonstContabil& grupo)
{
    const bool planoOuCfg = tabela == QLatin1String("PLANOPADRAO") || tabela == QLatin1String("CFGPLANOPADRAO");
    return Montar(tabela, [&](const QString& c) -> QString {
        bool ehCodigo = false;
        TnDemonstContabil* d = planoOuCfg ? grupo.DaColuna(c, &ehCodigo) : nullptr;
        if (!d)
            return c;
        // With Tipo 2 the line is kept as it is, because the statement's own rows are copied with
        // just their first column changed and so keep the same line values under the new code.
        if (!ehCodigo)   // a statement line exists only in the accounts
            return d->Tipo() == 0 && tabela == QLatin1String("PLANOPADRAO") ? QStringLiteral("null") : c;
        switch (d->Tipo()) {
        case 0: return QStringLiteral("null");
        // The parameter name must match the one Executar inserts in params. With Demonstrativo()
        // equal to DRE the expression is cast(:pCodigoNovoDRE as smallint).
        case 2: return QStringLiteral("cast(:pCodigoNovo%1 as smallint)").arg(d->Demonstrativo());
        default: return c;
        }
    });
}

bool TVornDPDuplicarPlanoPadrao::EstaSelecionado(const QString& digito) const
{
    // The list is searched for a whole item, not for a substring, so the digit 1 would not match
    // an item 10.
    return FSelecao.contains(digito);
}

void TVornDPDuplicarPlanoPadrao::DuplicarDemonstrativo(TnDemonstContabil& demonst, int codigoPadrao)
{
    // The source's statement code sits in a column named after the statement, for example
    // CODIGODRA for DRA.
    const QVariant codigo = Nutildb::PegarValorCampo(QStringLiteral("CFGPLANOPADRAO"),
                                                     QStringLiteral("CODIGO") + demonst.Demonstrativo(),
                                                     QStringLiteral("CODIGOPADRAO = :p"), {{QStringLiteral("p"), codigoPadrao}});
    // a statement the source does not name: the copy keeps the source's (none) instead
    if (codigo.isNull()) {
        // Tipo 1 makes PrepararSQL copy the null code unchanged, and it also keeps
        // InformarNovosCodigos from announcing a code that was never created.
        demonst.SetTipo(1);
        Msg(ntmAviso, QStringLiteral("O Plano Padrão origem não possui ") + demonst.Demonstrativo()
                          + QStringLiteral(": a cópia também não terá."));
        return;
    }
    demonst.SetCodigo(codigo.toInt());
    // Whatever their kind, statements share the CFGDRE numbering and the same three tables, so a
    // code is requested for each one in turn, after the rows of the previous one are inserted.
    demonst.SetCodigoNovo(int(PegarProximoCodigo(QStringLiteral("CFGDRE"), QStringLiteral("CODIGODRE"), QString(), 1)));
    for (const char* tabela : {"CFGDRE", "DRE", "DREDETALHE"})
        ConexaoHost().ExecuteDirect(PrepararSQL(QString::fromLatin1(tabela)),
                                    {{QStringLiteral("pCodigo"), demonst.Codigo()},
                                     {QStringLiteral("pCodigoNovo"), demonst.CodigoNovo()}});
}

void TVornDPDuplicarPlanoPadrao::DuplicarDemonstrativos(TnGrupoDemonstContabil& grupo, int codigoPadrao)
{
    for (TnDemonstContabil* d : grupo.Todos())
        if (d->Tipo() == 2)
            DuplicarDemonstrativo(*d, codigoPadrao);
}

void TVornDPDuplicarPlanoPadrao::InformarNovosCodigos(TnGrupoDemonstContabil& grupo)
{
    // Tipo is read again here because DuplicarDemonstrativo may have lowered a 2 to a 1 during the
    // run.
    for (TnDemonstContabil* d : grupo.Todos())
        if (d->Tipo() == 2)
            Msg(ntmInformacao, QStringLiteral("Código da nova ") + d->Demonstrativo() + QStringLiteral(": ")
                                   + QString::number(d->CodigoNovo()));
}

void TVornDPDuplicarPlanoPadrao::Executar()
{
    TnDMPowerParam::Executar();
    auto grupo = std::make_unique<TnGrupoDemonstContabil>();
    const auto demonst = grupo->Todos();
    for (size_t i = 0; i < demonst.size(); ++i)
        demonst[i]->SetTipo(npqPowerParam.Param(QString::fromLatin1(kTipos[i])).GetAsInteger());
    // The selection is a member and outlives a run, so it is emptied before being filled again.
    FSelecao.clear();
    for (const QString& item : npqPowerParam.Param(kLista).GetAsString().split(QLatin1Char(';')))
        FSelecao << item.trimmed();
    const int origem = npqPowerParam.Param(kPadrao).GetAsString().trimmed().toInt();
    // a plan that does not exist would give an empty copy reported as made
    if (!Nutildb::PegarTemRegistro(QStringLiteral("CFGPLANOPADRAO"), QStringLiteral("CODIGOPADRAO"),
                                   QStringLiteral("CODIGOPADRAO = :p"), {{QStringLiteral("p"), origem}}))
        throw EnParam(kPadrao, QStringLiteral("Plano Padrão de origem não encontrado!"));

    const int novo = int(PegarProximoCodigo(QStringLiteral("CFGPLANOPADRAO"), QStringLiteral("CODIGOPADRAO"), QString(), 1));
    for (TnDemonstContabil* d : demonst)
        d->SetCodigoNovo(0);

    TnDMConexao& con = ConexaoHost();
    try {
        con.StartTransaction(1);
        // This must come before params is built and before the plan tables are prepared, since it
        // fills CodigoNovo and may change Tipo.
        DuplicarDemonstrativos(*grupo, origem);
        QVariantMap params{{QStringLiteral("pCodigo"), origem}, {QStringLiteral("pCodigoNovo"), novo}};
        // Statements that are not copied enter the map with the 0 set above; the SQL only names
        // the parameters of those with Tipo 2.
        for (TnDemonstContabil* d : demonst)
            params.insert(QStringLiteral("pCodigoNovo") + d->Demonstrativo(), d->CodigoNovo());
        for (const char* tabela : {"CFGPLANOPADRAO", "PLANOPADRAO"})
            con.ExecuteDirect(PrepararSQL(QString::fromLatin1(tabela), *grupo), params);
        struct Opcao { const char* digito; std::initializer_list<const char*> tabelas; bool regras; };
        const Opcao opcoes[] = {
            {"0", {"PLPADINDICE", "PLPADINDICESEQ"}, false},
            {"1", {"PLPADRECEITA", "PLPADRECEITASEQ"}, false},
            {"2", {"PLPADREGRAAUDCTB", "PLPADREGRAAUDCTBSEQ"}, false},
            {"3", {"DEFPLANOPADRAO"}, false},
            {"4", {"PLPADGRHISTCTB"}, false},
            {"5", {"PLANOPADRAODESCR"}, true},
            {"6", {"PLANOPADRAOIDIOMA"}, true},
            {"7", {"PLANOPADRAOPLANOREFER"}, true},
        };
        for (const Opcao& o : opcoes) {
            if (!EstaSelecionado(QString::fromLatin1(o.digito)))
                continue;
            for (const char* t : o.tabelas) {
                const QString tabela = QString::fromLatin1(t);
                con.ExecuteDirect(o.regras ? PrepararSQL(tabela, *grupo) : PrepararSQL(tabela), params);
            }
        }
        con.Commit(1);
    } catch (const std::exception&) {
        // The check avoids rolling back a transaction that is no longer active. The failure ends
        // here with a message, and no new code is announced.
        if (con.InTransaction(1))
            con.RollBack(1);
        Msg(ntmErro, QStringLiteral("Ocorreu um erro durante a execução!"));
        return;
    }
    // The codes are reported only after the commit, so the user is not given the number of a plan
    // that was rolled back.
    Msg(ntmInformacao, QStringLiteral("Código do novo Plano Padrão: ") + QString::number(novo));
    InformarNovosCodigos(*grupo);
    Msg(ntmSucesso, QStringLiteral("Operação concluída!"));
}
