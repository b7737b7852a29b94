// Users' posting windows for many companies at once. Inside a caller's open transaction (the
// year-end closing's savepoint) the run joins it and leaves commit or rollback to the caller;
// by itself it runs in one transaction, so a failure leaves every company as it was.
#include "core/plan/VornDPDefLctoUsu_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/product/NCfgEstabModulos_U.h"
#include "host/product/NControleUsuario_U.h"
#include "host/product/Nutilproduto_U.h"

#include <optional>
#include <vector>

namespace {

// Executar turns the parameter texts into fields and checks the date order, then
// DefinirContabilidade sets the accounting window and AtualizarModulos passes each ticked module
// to DefinirEstabelecimentos. Both writing steps first load their rows through Linhas and then
// update row by row with the same two dates. A company or establishment without configuration, or
// a company whose fiscal year does not cover the dates, gets a warning in the message tree and is
// passed over while the others go on. Unreadable or misordered dates raise an exception before the
// first update.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kDataInicial = QStringLiteral("pDataInicial");
const QString kDataFinal = QStringLiteral("pDataFinal");
const QString kModulos = QStringLiteral("pModulosExtras");
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kZeramento = QStringLiteral("pZeramento");

// Two arguments: the company code and name.
const QString kEmpNaoConfigurada =
    QStringLiteral("Empresa %s - %s sem configuração contábil (exercício social): limites de lançamentos não definidos");
const QString kDatasForaIntervalo =
    QStringLiteral("Empresa %s - %s: o período informado está fora do exercício social; limites de lançamentos não definidos");

// The alias travels in the exception with the rejected text, so the error can be tied to its
// parameter. Callers get a valid date or none at all, which is why Executar compares the two
// results without testing them again.
QDate LerData(TnpqPowerParam& params, const QString& alias)
{
    const QString texto = params.Param(alias).GetAsString().trimmed();
    const QDate data = Nutilproduto::TextoParaData(texto);
    if (!data.isValid())
        throw EnParam(alias, QStringLiteral("\"%1\" não é uma data válida.").arg(texto));
    return data;
}

// Read whole before the updates: a cursor left open is lost on PostgreSQL.
std::vector<QVariantList> Linhas(const QString& sql, const QVariantMap& params)
{
    std::vector<QVariantList> linhas;
    auto cur = ConexaoHost().ExecuteQuery(sql, params);
    while (cur->Next()) {
        QVariantList l;
        // Exactly four columns are copied, so a query passed here has to select four, in the order
        // its caller indexes them: company code, company name, then two values that differ between
        // the callers.
        for (int i = 0; i < 4; ++i)
            l << cur->Value(i);
        linhas.push_back(l);
    }
    return linhas;
}

} // namespace

// One posting window that can be set per establishment: its table, its pair of date columns and
// the suffix that names the module in warnings. checar takes the company and then the
// establishment, and false means the row is skipped; mensagem supplies the text for that warning.
struct TVornDPDefLctoUsu::TModulo
{
    QString tabela, colunaInicial, colunaFinal, sufixo;
    bool (*checar)(int, int);
    QString (*mensagem)();
};

TVornDPDefLctoUsu::TVornDPDefLctoUsu()
{
    CaptionProcesso = QStringLiteral("Definir Limites de Lançamentos para Usuários");
    Menu.categoria = QStringLiteral("10 Configurações");
    Menu.caption = CaptionProcesso;
    Menu.imagem = 143;
    Menu.indice = 10;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QStringLiteral("Empresa"), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao()
            .Requerido(),
        TnDefParam(kDataInicial, QStringLiteral("Data Inicial"), T::Data).Requerido(),
        TnDefParam(kDataFinal, QStringLiteral("Data Final"), T::Data).Requerido(),
        TnDefParam(kModulos, QStringLiteral("Módulos"), T::CheckList)
            .Itens(QStringLiteral("Fiscal - Movimentos(Entradas/Saídas)=1;Fiscal - Duplicatas=2;Controle de Tributos - Débitos=3"))
            .Hint(QStringLiteral("Informe os módulos em que também serão definidos os limites de lançamentos para usuários")),
        TnDefParam(kEstab, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEstab")).MultiSelecao().Desabilitado(),
        TnDefParam(kZeramento, QString(), T::Texto, QStringLiteral("0")).Oculto().NaoSalvar(),
    });
    // The establishment choice matters only to the module windows, so it is enabled and required
    // while at least one module is ticked. It is declared disabled, which matches an empty module
    // list; changes to other parameters are ignored.
    npqPowerParam.npqPowerParamParamChange = [](TnpqPowerParam* params, TnParam* p) {
        if (!p || p->Def().alias != kModulos)
            return;
        const bool algum = !p->GetAsString().trimmed().isEmpty();
        TnParam& estab = params->Param(kEstab);
        estab.SetHabilitado(algum);
        estab.SetRequerido(algum);
    };
    SetMsgTreeExibir(true);
}

void TVornDPDefLctoUsu::DefinirContabilidade()
{
    TnDMConexao& con = ConexaoHost();
    QVariantMap params;
    // The left join keeps chosen companies that have no CFGEMPRESACTB row. They come back with
    // null dates and get a warning below; an inner join would drop them silently.
    const QString sql =
        QStringLiteral("select E.CODIGOEMPRESA, E.NOMEEMPRESA, C.DATAINICIALEXERC, C.DATAFINALEXERC from EMPRESA E "
                       "left join CFGEMPRESACTB C on C.CODIGOEMPRESA = E.CODIGOEMPRESA where 1 = 1")
        + Nutilinclusao::FilterInterval(FCodigoEmpresa, QStringLiteral("E.CODIGOEMPRESA"), params)
        + QStringLiteral(" order by E.CODIGOEMPRESA");
    for (const QVariantList& linha : Linhas(sql, params)) {
        const int empresa = linha[0].toInt();
        const QVariantList args{QString::number(empresa), linha[1].toString().trimmed()};
        const QDate inicioExerc = Nutilproduto::ParaData(linha[2]);
        const QDate fimExerc = Nutilproduto::ParaData(linha[3]);
        // An invalid start stands for both a missing configuration row and a row whose start date
        // is null.
        if (!inicioExerc.isValid()) {
            MsgTree(ntmAviso, Format(kEmpNaoConfigurada, args) + QStringLiteral(" - Contabilidade"));
            continue;
        }
        // The whole window must lie inside the fiscal year, bounds included. With a year from
        // 01/01/2024 to 31/12/2024, a window ending 31/01/2025 is refused for that company, not
        // cut short. A year without an end date limits only the start.
        if (FDataInicial < inicioExerc || (fimExerc.isValid() && FDataFinal > fimExerc)) {
            MsgTree(ntmAviso, Format(kDatasForaIntervalo, args) + QStringLiteral(" - Contabilidade"));
            continue;
        }
        con.ExecuteDirect(QStringLiteral("update CFGEMPRESACTB set DATAINICIALLCTOUSU = :i, DATAFINALLCTOUSU = :f "
                                         "where CODIGOEMPRESA = :e"),
                          {{QStringLiteral("i"), FDataInicial}, {QStringLiteral("f"), FDataFinal}, {QStringLiteral("e"), empresa}});
    }
}

void TVornDPDefLctoUsu::DefinirEstabelecimentos(const TModulo& modulo)
{
    TnDMConexao& con = ConexaoHost();
    QVariantMap params;
    const QString sql =
        QStringLiteral("select E.CODIGOEMPRESA, E.NOMEEMPRESA, ES.CODIGOESTAB, ES.APELIDOESTAB from EMPRESA E "
                       "join ESTAB ES on ES.CODIGOEMPRESA = E.CODIGOEMPRESA where 1 = 1")
        + Nutilinclusao::FilterInterval(FCodigoEmpresa, QStringLiteral("E.CODIGOEMPRESA"), params)
        + Nutilinclusao::FilterInterval(npqPowerParam.Param(kEstab).GetAsString().trimmed(), QStringLiteral("ES.CODIGOESTAB"),
                                        params)
        + QStringLiteral(" order by E.CODIGOEMPRESA, ES.CODIGOESTAB");
    // identifiers from the module table above, never from input
    QString update = QStringLiteral("update %1 set %2 = :i, %3 = :f where CODIGOEMPRESA = :e and CODIGOESTAB = :s")
                         .arg(modulo.tabela, modulo.colunaInicial, modulo.colunaFinal);
    // With the flag on, only rows where both dates are still null are filled, so a window already
    // set, even by one date alone, is kept. With it off, existing dates are overwritten.
    if (FZeramento)
        update += QStringLiteral(" and %1 is null and %2 is null").arg(modulo.colunaInicial, modulo.colunaFinal);
    for (const QVariantList& linha : Linhas(sql, params)) {
        const int empresa = linha[0].toInt();
        const int estab = linha[2].toInt();
        if (!modulo.checar(empresa, estab)) {
            // Company 12 is shown as 0012. Both names go into one arg call, so a percent marker
            // inside the company name is not taken for the place of the establishment name.
            const QString nome = QStringLiteral("%1   %2 - %3")
                                     .arg(empresa, 4, 10, QLatin1Char('0'))
                                     .arg(linha[1].toString().trimmed(), linha[3].toString().trimmed());
            MsgTree(ntmAviso, Format(modulo.mensagem(), {nome}) + modulo.sufixo);
            continue;
        }
        con.ExecuteDirect(update, {{QStringLiteral("i"), FDataInicial},
                                   {QStringLiteral("f"), FDataFinal},
                                   {QStringLiteral("e"), empresa},
                                   {QStringLiteral("s"), estab}});
    }
    // Runs once per ticked module, after its last establishment, even when no row was updated.
    ControleUsuario().LimparDatas();
}

void TVornDPDefLctoUsu::AtualizarModulos()
{
    // The order is tied to the item values of the module checklist: value 1 is the first entry, 2
    // the second, 3 the third. The first two share a table and a check and differ only in their
    // date columns, so movements and duplicates can be set separately.
    static const TModulo modulos[] = {
        {QStringLiteral("CFGESTABFIS"), QStringLiteral("DATAINICIALLCTOUSU"), QStringLiteral("DATAFINALLCTOUSU"),
         QStringLiteral(" - Fiscal"), ChecarConfiguracaoEstabFis, nFisSDefLimitesNaoConfigurados},
        {QStringLiteral("CFGESTABFIS"), QStringLiteral("DATAINICIALDUPUSU"), QStringLiteral("DATAFINALDUPUSU"),
         QStringLiteral(" - Fiscal"), ChecarConfiguracaoEstabFis, nFisSDefLimitesNaoConfigurados},
        {QStringLiteral("CFGESTABCTR"), QStringLiteral("DATAINICIALUSU"), QStringLiteral("DATAFINALUSU"),
         QStringLiteral(" - Controle de Tributos"), ChecarConfiguracaoEstabCtr, nCtrSDefLimitesNaoConfigurados},
    };
    const QStringList marcados = npqPowerParam.Param(kModulos).GetAsString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // A parameter text of "1;3" runs entries 0 and 2. The bound repeats the size of the table
    // above, so a new module needs an entry there, a checklist item and a higher bound here.
    for (int i = 0; i < 3; ++i)
        if (marcados.contains(QString::number(i + 1)))
            DefinirEstabelecimentos(modulos[i]);
}

void TVornDPDefLctoUsu::Executar()
{
    TnDMPowerParam::Executar();
    // The fields are refilled from the parameters on each run, so values given earlier through the
    // setters do not survive. A caller that drives this process has to fill the parameters.
    SetCodigoEmpresa(npqPowerParam.Param(kEmpresa).GetAsString().trimmed());
    SetDataInicial(LerData(npqPowerParam, kDataInicial));
    SetDataFinal(LerData(npqPowerParam, kDataFinal));
    // Only the text "1" turns the flag on; the hidden parameter defaults to "0".
    SetZeramento(npqPowerParam.Param(kZeramento).GetAsString().trimmed() == QLatin1String("1"));
    // Equal dates are refused too, so a window from 10/03 to 10/03 raises the exception. The test
    // comes before the transaction is opened and before any update.
    if (FDataFinal <= FDataInicial)
        throw Exception(QStringLiteral("Datas inválidas"));
    TnDMConexao& con = ConexaoHost();
    // The optional stays empty when a transaction is already open, and the same emptiness later
    // decides whether Commit is called here.
    std::optional<GuardaTransacao> tr;
    if (!con.EmTransacao())
        tr.emplace(con);
    DefinirContabilidade();
    AtualizarModulos();
    if (tr)
        tr->Commit();
    // This call is also reached when no module is ticked and only the accounting window changed, a
    // case in which DefinirEstabelecimentos never runs.
    ControleUsuario().LimparDatas();
    MsgTree(ntmInformacao, QStringLiteral("Operação concluída!"));
}
