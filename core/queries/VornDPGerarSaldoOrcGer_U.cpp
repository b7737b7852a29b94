// Managerial budget against realised movement: the managerial tree per budget type, budgets on its rows, totals of the levels above.
#include "core/queries/VornDPGerarSaldoOrcGer_U.h"

#include "core/queries/VornUtilOrcamento_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QScopeGuard>

#include <unordered_map>

using namespace VornOrcamentoRealizado;

namespace {

// Compares managerial budgets with realised movement, one full tree of rows per budget type.
// Executar runs the engine named here to get the tree and its realised amounts, keeps it in memory
// and repeats it for the budget types. It then puts the ORCAMENTOGER amounts on their rows, while
// SomarPais gathers totals for the levels above in FTotais and FPosTotal. Those totals go onto the
// rows once the budgets are done, and balance and percentage come last, as the result dataset is
// loaded. FPlano and the currency of FCotacao must be set before budgets are read.
const QString kMotor = QStringLiteral("TVornDPGerarSaldoGerIndividual");
const QString kSufixo = QStringLiteral("ConsultaSaldoGer");

// tamanho is the length of a string field and the number of decimals of an ftFMTBcd field; the
// constructor gives the latter a precision of 18.
struct Campo { const char* nome; TFieldType tipo; int tamanho; };
const Campo kCampos[] = {
    {"CODIGOCENTROCUSTO", ftFloat, 0}, {"CONTACTB", ftFloat, 0},      {"ID", ftInteger, 0},
    {"TIPOCONTA", ftInteger, 0},       {"CLASSIFCONTA", ftString, 30}, {"DESCRCONTA", ftString, 50},
    {"CODIGOESTAB", ftInteger, 0},     {"DATASALDO", ftDate, 0},       {"ORCADO", ftFMTBcd, 2},
    {"REALIZADO", ftFMTBcd, 2},        {"PERCENTUAL", ftFMTBcd, 2},    {"SALDO", ftFMTBcd, 2},
    {"CODIGOTIPOORCAM", ftInteger, 0}, {"APELIDOESTAB", ftString, 10},
};
// Positions in kCampos, in the same order: Executar fills a row by these numbers and pairs it with
// the fields by position. A new column goes at the same place in both; the static_assert notices a
// differing count but not a differing order.
enum Col { cCentro, cConta, cId, cTipoConta, cClassif, cDescr, cEstab, cData, cOrcado, cRealizado, cPercentual, cSaldo, cTipo,
           cApelido, cTotal };
static_assert(std::size(kCampos) == cTotal);

// Moves a date to the end of its month, 2024-02-10 to 2024-02-29. An invalid date comes back
// unchanged, so callers test for it themselves.
QDate UltimoDia(const QDate& d)
{
    return d.isValid() ? QDate(d.year(), d.month(), d.daysInMonth()) : d;
}

} // namespace

// A row of the result.
struct TVornDPGerarSaldoOrcGer::Linha
{
    qint64 centro = 0, conta = 0;
    int id = 0, tipoConta = 0, estab = 0, tipo = 0;
    QString classif, descr, apelido;
    QDate data;
    Decimal orcado, realizado, saldo, percentual;
    bool planejado = false;   // received a budget or a total
};

TVornDPGerarSaldoOrcGer::TVornDPGerarSaldoOrcGer()
{
    Menu.categoria = QStringLiteral("Processos");
    Menu.caption = QStringLiteral("Gerar Saldo Orçamento Gerencial");
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;

    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", QString(), T::Texto).Dicionario("CODIGOEMPRESA").Hint("Informe apenas um código empresa"),
        TnDefParam("pCodigoEstab", QString(), T::MultiSelecao).Dicionario("CODIGOESTAB").MultiSelecao()
            .Hint("Informe o filtro inclusion das filiais"),
        TnDefParam("pCodigoCentroCusto", QString(), T::MultiSelecao).Dicionario("CODIGOCENTROCUSTO").MultiSelecao()
            .Hint("Informe o filtro de centro de custo inclusion, quando o centro = Sintético são inclusos seus subordinados"),
        TnDefParam("pClassifCentroCusto", "Classificação Centro Custo", T::MultiSelecao).MultiSelecao()
            .Hint("Informe o filtro pela classificação do centro custo inclusion"),
        TnDefParam("pContaCtb", QString(), T::MultiSelecao).Dicionario("CONTACTB").MultiSelecao()
            .Hint("Informe o filtro de contas inclusion, quando a conta = Sintética são inclusas suas subordinadas"),
        TnDefParam("pClassifContaCtb", "Classificação Conta Contábil", T::MultiSelecao).MultiSelecao()
            .Hint("Informe o filtro pela classificação conta contábil inclusion"),
        TnDefParam("pCodigoTipoOrcam", "Tipo de Orçamento", T::MultiSelecao).Dicionario("CODIGOTIPOORCAM").MultiSelecao(),
        TnDefParam("pDataOrcamento", "Período Orçamento", T::Texto).Dicionario("DICDATAMESANO").Hint("Informe o período orçado"),
        TnDefParam("pDataRealizado", "Período Realizado", T::Texto).Dicionario("DICDATAMESANO").Hint("Informe o período realizado"),
        TnDefParam("pCodigoMoeda", QString(), T::Texto, "0").Hint("Informe o código da moeda para conversão"),
        TnDefParam("pRelacionarEstab", "Relacionar Filiais", T::SimNao, "0").Dicionario("DICSIMNAO")
            .Hint("Informe se os valores serão agrupados por CodigoEstab"),
        TnDefParam("pTipoMesclarPlano", "Tipo de Mescla para Planos", T::Combo, "1")
            .Itens("Centro Custo X Plano Contábil=1;Plano Contábil X Centro Custo=2;")
            .Hint("Informe o tipo de agrupamento referente as datas"),
        TnDefParam("pConsiderarFiltroLctoCtb", "Considerar Filtro LctoCtb", T::SimNao, "1").Dicionario("DICSIMNAO")
            .Hint("Informe se deve ser considerado o filtro dos lançamentos contábeis"),
        TnDefParam("pListarContasMovimentoZero", "Listar Contas Movimento Zero", T::SimNao, "0").Dicionario("DICSIMNAO")
            .Hint("Informe se deve ser listado as contas com movimentação igual a zero"),
        TnDefParam("pUsouValorCotacaoInvalida", "Usou Valor Cotação Inválida", T::SimNao, "0").Dicionario("DICSIMNAO").NaoSalvar(),
        TnDefParam("pImplSaldoMoedaInvalida", "Implantação de Saldo em Moeda Inválida", T::SimNao, "0").Dicionario("DICSIMNAO")
            .NaoSalvar(),
        TnDefParam("pTipoConverter", "Converter", T::Combo, "0").Itens("Real=0;Outra Moeda=1"),
        TnDefParam("pCodigoIdioma", QString(), T::Texto),
        TnDefParam("pDataFinalOrcamento", "Data Final Orçamento", T::Texto).Dicionario("DICDATAMESANO"),
        TnDefParam("pDataFinalRealizado", "Data Final Realizado", T::Texto).Dicionario("DICDATAMESANO"),
    });

    TnClientDataSet& r = *nClientDataSet;
    for (const Campo& c : kCampos)
        r.AddField(QLatin1String(c.nome), c.tipo, c.tamanho, false, c.tipo == ftFMTBcd ? 18 : 0);
    r.CreateDataSet();
    r.SetLogChanges(false);
}

void TVornDPGerarSaldoOrcGer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute)) {
        a->SetCriarMenu(false);
        a->SetControlaDireito(false);
    }
}

void TVornDPGerarSaldoOrcGer::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    nDatasource.SetDataSet(nClientDataSet.get());
    if (!form->FindControle(QStringLiteral("nDBGrid")))
        form->CriarGrade(QStringLiteral("nDBGrid"), QStringLiteral("nClientDataSet"))
            ->SetLayout(QStringLiteral("align"), QStringLiteral("alBottom"));
}

QString TVornDPGerarSaldoOrcGer::Texto(const char* alias) const
{
    return const_cast<TnpqPowerParam&>(npqPowerParam).Param(QLatin1String(alias)).GetAsString();
}

// A blank parameter gives a null date, meaning not informed, and text that is no valid month
// raises EnParam on that parameter. Callers can therefore treat an invalid result as blank.
QDate TVornDPGerarSaldoOrcGer::Data(const char* alias, const QString& mensagem) const
{
    const QString t = Texto(alias).trimmed();
    if (t.isEmpty())
        return QDate();
    const QDate d = VornOrcamento::DataMesAno(t);
    if (!d.isValid())
        throw EnParam(QLatin1String(alias), mensagem);
    return d;
}

// Drops the filter and index of an earlier run before emptying the dataset, so they do not act on
// the rows loaded next.
void TVornDPGerarSaldoOrcGer::LimparCDS()
{
    TnClientDataSet& r = *nClientDataSet;
    r.SetFiltered(false);
    r.SetFilter(QString());
    r.SetIndexFieldNames(QString());
    r.EmptyDataSet();
    r.SetLogChanges(false);
}

// ---- run

void TVornDPGerarSaldoOrcGer::Executar()
{
    TnDMPowerParam::Executar();
    // Both are results, not input. They go back to 0 so that a warning from an earlier run does
    // not remain.
    for (const char* saida : {"pUsouValorCotacaoInvalida", "pImplSaldoMoedaInvalida"})
        npqPowerParam.Param(QLatin1String(saida)).SetValue(QStringLiteral("0"));
    // SomarPais adds to what it finds, so totals left from an earlier run would be counted again.
    // FPosTotal holds positions in FTotais and has to be cleared with it.
    FTotais.clear();
    FPosTotal.clear();
    FCotacao.Iniciar(0);

    const int empresa = int(Nutilproduto::TextoParaInt64(Texto("pCodigoEmpresa").trimmed(), 0));
    const bool relacionar = Texto("pRelacionarEstab").trimmed() == QLatin1String("1");
    FTipoMescla = int(Nutilproduto::TextoParaInt64(Texto("pTipoMesclarPlano").trimmed(), 1));
    const int tipoConversao = int(Nutilproduto::TextoParaInt64(Texto("pTipoConverter").trimmed(), 0));
    const int moedaInformada = int(Nutilproduto::TextoParaInt64(Texto("pCodigoMoeda").trimmed(), 0));
    // A currency counts only when pTipoConverter is 1. With 0, a code typed in pCodigoMoeda is
    // ignored, currency 0 is used and the budgets are not converted.
    const int moeda = tipoConversao == 1 ? moedaInformada : 0;
    const int idioma = int(Nutilproduto::TextoParaInt64(Texto("pCodigoIdioma").trimmed(), 0));

    const QDate orcaInicial = Data("pDataOrcamento", QStringLiteral("Data orçamento incorreta!"));
    QDate orcaFinal = Data("pDataFinalOrcamento", QStringLiteral("Data Final orçamento incorreta!"));
    const QDate realInicial = Data("pDataRealizado", QStringLiteral("Data realizado incorreta!"));
    QDate realFinal = Data("pDataFinalRealizado", QStringLiteral("Data Final realizado incorreta!"));
    // an end left blank is the start's month
    if (!orcaFinal.isValid())
        orcaFinal = orcaInicial;
    if (!realFinal.isValid())
        realFinal = realInicial;

    // Set before the engine is started, so it is destroyed on every way out, an exception
    // included. The names must be the ones given to RodarMotor, and dados below must not be used
    // after that.
    auto liberar = qScopeGuard([] { Nutilform::DestruirDM(kMotor, kSufixo); });
    LimparCDS();
    // The engine gets the realised period, not the budget one, and its end is stretched to the
    // last day of the month: a final month of 02/2024 ends on 29 February. The currency passed is
    // the one decided above, not the typed text.
    TnDMPowerParam& motor = RodarMotor(kMotor, kSufixo,
                                       {{"pCodigoEmpresa", Texto("pCodigoEmpresa").trimmed()},
                                        {"pCodigoEstab", Texto("pCodigoEstab")},
                                        {"pCodigoCentroCusto", Texto("pCodigoCentroCusto")},
                                        {"pClassifCentroCusto", Texto("pClassifCentroCusto")},
                                        {"pContaCtb", Texto("pContaCtb")},
                                        {"pClassifContaCtb", Texto("pClassifContaCtb")},
                                        {"pCodigoIdioma", Texto("pCodigoIdioma")},
                                        {"pRelacionarEstab", Texto("pRelacionarEstab")},
                                        {"pConsiderarFiltroLctoCtb", Texto("pConsiderarFiltroLctoCtb")},
                                        {"pListarContasMovimentoZero", Texto("pListarContasMovimentoZero")},
                                        {"pDataInicial", realInicial.isValid() ? TextoData(realInicial) : QString()},
                                        {"pDataFinal", realFinal.isValid() ? TextoData(UltimoDia(realFinal)) : QString()},
                                        {"pCodigoMoeda", QString::number(moeda)},
                                        {"pTipoAgruparData", QStringLiteral("0")},
                                        {"pTipoMesclarPlano", QString::number(FTipoMescla)},
                                        {"pListarSinteticasSemAnaliticas", QStringLiteral("0")}});
    // the engine's own report of an opening balance in a wrong currency, or of an earlier quotation
    for (const char* saida : {"pUsouValorCotacaoInvalida", "pImplSaldoMoedaInvalida"})
        npqPowerParam.Param(QLatin1String(saida)).SetValue(motor.npqPowerParam.Param(QLatin1String(saida)).GetAsString());

    TnApelidoEstab apelidos(empresa);
    FPlano = &Plano(empresa, Texto("pClassifContaCtb"), idioma);
    FCotacao.Iniciar(moeda);
    // Without a budget type the tree is repeated zero times and the result stays empty.
    const std::vector<int> tipos = TiposOrcamento(empresa, Texto("pCodigoTipoOrcam"));

    // the tree once per budget type
    TnClientDataSet& dados = *motor.nClientDataSet;
    std::vector<Linha> arvore;
    {
        TField* f[] = {dados.FieldByName(QStringLiteral("CODIGOCENTROCUSTO")), dados.FieldByName(QStringLiteral("CONTACTB")),
                       dados.FieldByName(QStringLiteral("ID")),         dados.FieldByName(QStringLiteral("TIPOCONTA")),
                       dados.FieldByName(QStringLiteral("CLASSIFCONTA")), dados.FieldByName(QStringLiteral("DESCRCONTA")),
                       dados.FieldByName(QStringLiteral("CODIGOESTAB")), dados.FieldByName(QStringLiteral("DATASALDO")),
                       dados.FieldByName(QStringLiteral("MOVIMENTO"))};
        for (dados.First(); !dados.Eof(); dados.Next()) {
            Linha l;
            l.centro = qint64(f[0]->AsFloat());
            l.conta = qint64(f[1]->AsFloat());
            l.id = f[2]->AsInteger();
            l.tipoConta = f[3]->AsInteger();
            l.classif = f[4]->AsString();
            l.descr = f[5]->AsString();
            l.estab = f[6]->AsInteger();
            l.data = f[7]->AsDate();
            l.realizado = f[8]->AsDecimal();
            // Branch 0 is the row over all branches and gets no nickname; nor does any row when
            // branches are not related.
            if (relacionar && l.estab != 0)
                l.apelido = apelidos.Apelido(l.estab);
            arvore.push_back(std::move(l));
        }
    }
    std::vector<Linha> linhas;
    linhas.reserve(tipos.size() * arvore.size());
    struct ChaveLinha
    {
        // Identifies the row a budget belongs to. When branches are not related, 0 is passed as
        // the branch, so the budgets of different branches meet on one row.
        int tipo; qint64 centro, conta; int estab;
        bool operator==(const ChaveLinha&) const = default;
    };
    struct HashLinha
    {
        size_t operator()(const ChaveLinha& c) const noexcept { return qHashMulti(0, c.tipo, c.centro, c.conta, c.estab); }
    };
    // The three maps hold positions in linhas, not pointers, so they stay right while the vector
    // grows.
    std::unordered_map<ChaveLinha, size_t, HashLinha> porChave;
    QHash<ChaveTotal, size_t> porClassif;   // (classification, code, type, branch) -> first row
    QHash<ChaveTotal, size_t> porNivel;     // (classification, 0, type, branch) -> first row
    for (int tipo : tipos)
        for (const Linha& a : arvore) {
            Linha l = a;
            l.tipo = tipo;
            // linhas.size() is the position this row will have after the push_back below.
            // try_emplace keeps the first row of a key, so a repeated key does not move the budget
            // to a later row.
            porChave.try_emplace(ChaveLinha{tipo, l.centro, l.conta, relacionar ? l.estab : 0}, linhas.size());
            // Same choice of code as in SomarPais, the account for 2 and otherwise the cost
            // centre; with a different one the totals would not find their rows.
            if (!porClassif.contains(ChaveTotal{l.classif, FTipoMescla == 2 ? l.conta : l.centro, tipo, l.estab}))
                porClassif.insert(ChaveTotal{l.classif, FTipoMescla == 2 ? l.conta : l.centro, tipo, l.estab}, linhas.size());
            if (!porNivel.contains(ChaveTotal{l.classif, 0, tipo, l.estab}))
                porNivel.insert(ChaveTotal{l.classif, 0, tipo, l.estab}, linhas.size());
            linhas.push_back(std::move(l));
        }

    // budgets of whole months on their rows (and on the row over all branches)
    QVariantMap p{{QStringLiteral("pCodigoEmpresa"), empresa},
                  {QStringLiteral("pCodigoMoeda"), moeda},
                  {QStringLiteral("pInicio"), orcaInicial.isValid() ? QVariant(QDate(orcaInicial.year(), orcaInicial.month(), 1))
                                                                    : QVariant(QMetaType(QMetaType::QDate))},
                  {QStringLiteral("pFim"), orcaFinal.isValid() ? QVariant(UltimoDia(orcaFinal)) : QVariant(QMetaType(QMetaType::QDate))}};
    // With no budget period pInicio and pFim are typed nulls; between is then true for no row and
    // no budget is added. The rows still come out with their realised amounts.
    QString sql = QStringLiteral("select CODIGOESTAB, CODIGOTIPOORCAM, CONTACTB, CODIGOCENTROCUSTO, VALORORCAMGER from ORCAMENTOGER "
                                 "where CODIGOEMPRESA = :pCodigoEmpresa and CODIGOMOEDA = :pCodigoMoeda "
                                 "and DATAORCAMGER between :pInicio and :pFim");
    sql += Nutilinclusao::FilterInterval(Texto("pCodigoCentroCusto").trimmed(), QStringLiteral("CODIGOCENTROCUSTO"), p);
    sql += Nutilinclusao::FilterInterval(Texto("pContaCtb").trimmed(), QStringLiteral("CONTACTB"), p);
    sql += Nutilinclusao::FilterInterval(Texto("pCodigoEstab").trimmed(), QStringLiteral("CODIGOESTAB"), p);
    // The row's sum is rounded at each step, while SomarPais receives the amount as it came; its
    // totals are rounded when they are set on the rows.
    auto adicionar = [&](size_t i, const Decimal& valor) {
        Linha& l = linhas[i];
        l.orcado = Nutil::RoundValor(l.orcado + valor, 2);
        l.planejado = true;
        SomarPais(l, valor);
    };
    auto tratar = [&](const QVariant& vEstab, const QVariant& vTipo, const QVariant& vConta, const QVariant& vCentro,
                      const QVariant& vValor) {
        const int estab = int(Nutilproduto::ParaInt64(vEstab));
        const int tipo = int(Nutilproduto::ParaInt64(vTipo));
        const qint64 conta = Nutilproduto::ParaInt64(vConta);
        const qint64 centro = Nutilproduto::ParaInt64(vCentro);
        Decimal valor = Decimal::FromVariant(vValor);
        // Accounts with a negative sign have their budget inverted: 1500 becomes -1500. This is
        // done before the amount is added anywhere, so the totals carry it too.
        if (FPlano->Sinal(conta) < 0)
            valor = -valor;
        auto it = porChave.find(ChaveLinha{tipo, centro, conta, relacionar ? estab : 0});
        // A budget whose key is not in the tree is left out, of the totals as well. The
        // classification filters, for example, go to the engine but not into this query.
        if (it == porChave.end())
            return;
        // Comes after the lookup, so no quotation is sought for a budget that is left out. One
        // date, the end of the first budget month, serves for the conversions.
        if (moeda != 0)
            valor = FCotacao.Converter(UltimoDia(orcaInicial), valor);
        adicionar(it->second, valor);
        // The amount goes on the branch's row and again on the row of branch 0: 500 for branch 3
        // adds 500 to both, each with its own totals above. The test for 0 prevents adding twice
        // to the same row.
        if (relacionar && estab != 0) {
            auto zero = porChave.find(ChaveLinha{tipo, centro, conta, 0});
            if (zero != porChave.end())
                adicionar(zero->second, valor);
        }
    };
    // a conversion reads the quotations on the same connection: then the rows are read whole first
    std::vector<QVariantList> orcados;
    for (auto cur = ConexaoHost().ExecuteQuery(sql, p); cur->Next();) {
        if (moeda != 0)
            orcados.push_back({cur->Value(0), cur->Value(1), cur->Value(2), cur->Value(3), cur->Value(4)});
        else
            tratar(cur->Value(0), cur->Value(1), cur->Value(2), cur->Value(3), cur->Value(4));
    }
    for (const QVariantList& o : orcados)
        tratar(o[0], o[1], o[2], o[3], o[4]);
    // Sets 1 but does not write 0, so a warning taken over from the engine is kept.
    if (FCotacao.UsouCotacaoInvalida())
        npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).SetValue(QStringLiteral("1"));

    // the totals set the rows above, in the order they were made
    for (const TnTotalizaoOrcSinteticaGer& t : FTotais) {
        // Code 0 marks a level higher up, found without a code; any other code must match as well.
        const QHash<ChaveTotal, size_t>& indice = t.CodigoConta != 0 ? porClassif : porNivel;
        auto it = indice.constFind(ChaveTotal{t.Classif, t.CodigoConta, t.CodigoOrcam, t.CodigoEstab});
        // A total whose level has no row in the tree is dropped.
        if (it == indice.constEnd())
            continue;
        Linha& l = linhas[it.value()];
        // An assignment, not a sum: the total replaces what the row had, and if two totals reach
        // one row the later stays.
        l.orcado = Nutil::RoundValor(t.Orcado, 2);
        l.planejado = true;
    }

    TnClientDataSet& ds = *nClientDataSet;
    ds.IniciarCarga();
    for (Linha& l : linhas) {
        // Rows without a budget or a total keep balance and percentage at zero, even if they have
        // realised movement.
        if (l.planejado) {
            // Realised minus budget: -1200 against -1500 gives 300, and 800 against 1000 gives
            // -200.
            l.saldo = Nutil::RoundValor(l.realizado - l.orcado, 2);
            l.percentual = Percentual(l.orcado, l.realizado);
        }
        std::vector<QVariant> v(cTotal);
        v[cCentro] = double(l.centro);
        v[cConta] = double(l.conta);
        v[cId] = l.id;
        v[cTipoConta] = l.tipoConta;
        v[cClassif] = l.classif;
        v[cDescr] = l.descr;
        v[cEstab] = l.estab;
        v[cData] = l.data;
        v[cOrcado] = l.orcado.ToVariant();
        v[cRealizado] = l.realizado.ToVariant();
        v[cPercentual] = l.percentual.ToVariant();
        v[cSaldo] = l.saldo.ToVariant();
        v[cTipo] = l.tipo;
        v[cApelido] = l.apelido;
        for (int c = 0; c < cTotal; ++c)
            v[size_t(c)] = TnClientDataSet::ArmazenarCarregado(*ds.Fields(c), v[size_t(c)]);
        ds.AdicionarLinhaCarregada(std::move(v));
    }
    ds.TerminarCarga();
    // Set after the load, and starting with the type because the tree is repeated per type. With
    // related branches each branch's tree stays together; otherwise the branch comes last.
    ds.SetIndexFieldNames(relacionar ? QStringLiteral("CODIGOTIPOORCAM;CODIGOESTAB;ID;DATASALDO;CLASSIFCONTA;TIPOCONTA")
                                     : QStringLiteral("CODIGOTIPOORCAM;ID;DATASALDO;CLASSIFCONTA;TIPOCONTA;CODIGOESTAB"));
    ds.First();
}

// Adds one amount to the totals of the levels above a row, in memory. With 3.1.02 as
// classification, 3.1 gets it under the row's code and 3 under code 0; 100 on 3.1.02 and 50 on
// 3.1.03 with the same code, type and branch make 150 on both levels.
void TVornDPGerarSaldoOrcGer::SomarPais(const Linha& linha, const Decimal& valor)
{
    auto somar = [&](const QString& classif, qint64 codigo) {
        const ChaveTotal k{classif, codigo, linha.tipo, linha.estab};
        auto it = FPosTotal.constFind(k);
        size_t i;
        // A new key gets the next position in FTotais and starts at zero; the list therefore keeps
        // the order of creation, which Executar follows when it sets the rows.
        if (it == FPosTotal.constEnd()) {
            i = FTotais.size();
            FPosTotal.insert(k, i);
            FTotais.push_back({classif, codigo, linha.tipo, linha.estab, Decimal()});
        } else {
            i = it.value();
        }
        FTotais[i].Orcado += valor;
    };
    QString classif = Wosfuncoes_u::RetirarUltimoNivelClassificacao(linha.classif);
    if (classif.isEmpty())
        return;
    somar(classif, FTipoMescla == 2 ? linha.conta : linha.centro);
    // The loop ends when removing a level leaves nothing. Code 0 joins the amounts of different
    // accounts or cost centres under one level.
    for (classif = Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif); !classif.isEmpty();
         classif = Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif))
        somar(classif, 0);
}
