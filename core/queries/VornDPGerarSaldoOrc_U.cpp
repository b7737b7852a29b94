// Accounting budget against realised movement: the engine's rows per budget type, the budgets placed on them, synthetic totals.
#include "core/queries/VornDPGerarSaldoOrc_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutilsomavalor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QScopeGuard>

#include <algorithm>
#include <tuple>

using namespace VornOrcamentoRealizado;

namespace {

// Engine class and instance suffix. RodarMotor and the DestruirDM call in Executar's scope guard
// must get the same pair, or the engine instance that was run is not the one destroyed.
const QString kMotor = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
const QString kSufixo = QStringLiteral("OrcCtb");

struct Campo { const char* nome; TFieldType tipo; int tamanho; };
// Column order matters: Executar fills a row by position through the Col enum below, so a column
// added or moved here must be added or moved there in the same place.
const Campo kCampos[] = {
    {"CONTACTB", ftFloat, 0},        {"CLASSIFCONTA", ftString, 30},   {"TIPOCONTA", ftSmallint, 0},
    {"DESCRCONTA", ftString, 50},    {"CODIGOESTAB", ftSmallint, 0},   {"CODIGOTIPOORCAM", ftSmallint, 0},
    {"VALORORCADO", ftFMTBcd, 2},    {"VALORREALIZADO", ftFMTBcd, 2},  {"SALDO", ftFMTBcd, 2},
    {"PERCENTUAL", ftFMTBcd, 2},     {"APELIDOESTAB", ftString, 10},   {"SINTFILIAL", ftInteger, 0},
};
enum Col { cConta, cClassif, cTipoConta, cDescr, cEstab, cTipo, cOrcado, cRealizado, cSaldo, cPercentual, cApelido, cSintFilial,
           cTotal };
// Catches a differing number of entries, but not a differing order, which would silently put
// values under the wrong column.
static_assert(std::size(kCampos) == cTotal);

// A row of the result.
struct Linha
{
    // Account type 1 marks a synthetic account. An account not found in the plan keeps type 0 with
    // empty classification and description, so it never takes a synthetic total.
    qint64 conta = 0;
    QString classif, descr;
    int tipoConta = 0, estab = 0, tipo = 0, sintFilial = 0;
    Decimal orcado, realizado;
    QString apelido;
};

} // namespace

TVornDPGerarSaldoOrc::TVornDPGerarSaldoOrc()
{
    Menu.categoria = QStringLiteral("Processos");
    Menu.caption = QStringLiteral("Gerar Saldo Orçamento Contábil");
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;

    using T = TnTipoParam;
    // Two of these parameters are results, not input: pUsouValorCotacaoInvalida and
    // pImplSaldoMoedaInvalida are reset and then written by each run for the caller to read, and
    // are therefore not saved.
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", QString(), T::Texto).Dicionario("CODIGOEMPRESA").Hint("Informe apenas um código empresa"),
        TnDefParam("pCodigoEstab", QString(), T::MultiSelecao).Dicionario("CODIGOESTAB").MultiSelecao()
            .Hint("Informe o filtro inclusion das filiais"),
        TnDefParam("pClassifConta", "Classificação", T::MultiSelecao).MultiSelecao()
            .Hint("Informe o filtro pela classificação inclusion"),
        TnDefParam("pTipoOrcamento", "Tipo de Orçamento", T::MultiSelecao).MultiSelecao()
            .Hint("Informe o filtro para tipo de orçamento inclusion"),
        TnDefParam("pDataOrcamento", "Data Orçamento", T::Data).Dicionario("DICDATA").Hint("Informe a data do orçamento do filtro"),
        TnDefParam("pDataRealizadoInicial", "Data Realizado Inicial", T::Data).Dicionario("DICDATA")
            .Hint("Informe a data realizado do filtro"),
        TnDefParam("pDataRealizadoFinal", "Data Realizado Final", T::Data).Dicionario("DICDATA")
            .Hint("Informe a data realizado do filtro"),
        TnDefParam("pCodigoMoeda", QString(), T::Texto, "0").Hint("Informe o código da moeda para conversão"),
        TnDefParam("pRelacionarEstab", "Relacionar Filiais", T::SimNao, "0").Dicionario("DICSIMNAO")
            .Hint("Informe se os valores serão agrupados por CodigoEstab"),
        TnDefParam("pTipoConverter", "Tipo de Conversão", T::Combo, "0").Itens("Real=0;OutraMoeda=1;")
            .Hint("Informe o tipo de conversão, Zero para manter em Real"),
        TnDefParam("pUsouValorCotacaoInvalida", "Usou Valor Cotação Inválida", T::SimNao, "0").Dicionario("DICSIMNAO").NaoSalvar(),
        TnDefParam("pImplSaldoMoedaInvalida", "Implantação de Saldo em Moeda Inválida", T::SimNao, "0").Dicionario("DICSIMNAO")
            .NaoSalvar(),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DICDATA").Hint("Informe a data Final"),
    });

    TnClientDataSet& r = *nClientDataSet;
    for (const Campo& c : kCampos)
        r.AddField(QLatin1String(c.nome), c.tipo, c.tamanho, false, c.tipo == ftFMTBcd ? 18 : 0);
    r.CreateDataSet();
    r.SetLogChanges(false);
}

void TVornDPGerarSaldoOrc::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // GerarActionMenu may give no action, and then there is nothing to adjust. Otherwise the
    // action stays out of the menu and asks for no rights of its own.
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute)) {
        a->SetCriarMenu(false);
        a->SetControlaDireito(false);
    }
}

void TVornDPGerarSaldoOrc::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    // Without a form the process runs as a building block and needs no data source or grid.
    if (!form)
        return;
    nDatasource.SetDataSet(nClientDataSet.get());
    // The grid is created once; a form that already has one keeps it with its layout.
    if (!form->FindControle(QStringLiteral("nDBGrid")))
        form->CriarGrade(QStringLiteral("nDBGrid"), QStringLiteral("nClientDataSet"))
            ->SetLayout(QStringLiteral("align"), QStringLiteral("alBottom"));
}

QString TVornDPGerarSaldoOrc::Texto(const char* alias) const
{
    return const_cast<TnpqPowerParam&>(npqPowerParam).Param(QLatin1String(alias)).GetAsString();
}

// Also drops the filter and order left on the previous result, so that they do not hold for the
// next one. Executar sets the order again after loading; a run that stops early leaves the set
// empty and unordered.
void TVornDPGerarSaldoOrc::LimparCDS()
{
    TnClientDataSet& r = *nClientDataSet;
    r.SetFiltered(false);
    r.SetFilter(QString());
    r.SetIndexFieldNames(QString());
    r.EmptyDataSet();
    r.SetLogChanges(false);
}

// ---- run

void TVornDPGerarSaldoOrc::Executar()
{
    TnDMPowerParam::Executar();
    // SomarSintetica adds onto what FTotais holds, so without this a second run on the same
    // instance would count the first run's budgets again.
    FTotais.clear();
    // Both warnings start at 0, so a run that stops early does not report those of the run before.
    npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).SetValue(QStringLiteral("0"));
    npqPowerParam.Param(QStringLiteral("pImplSaldoMoedaInvalida")).SetValue(QStringLiteral("0"));

    auto data = [this](const char* alias) { return Nutilproduto::TextoParaData(Texto(alias).trimmed()); };
    const int empresa = int(Nutilproduto::TextoParaInt64(Texto("pCodigoEmpresa").trimmed(), 0));
    const QDate dataOrcamento = data("pDataOrcamento");
    const QDate realizadoInicial = data("pDataRealizadoInicial");
    const QDate realizadoFinal = data("pDataRealizadoFinal");
    const QDate dataFinal = data("pDataFinal");
    const bool relacionar = Texto("pRelacionarEstab").trimmed() == QLatin1String("1");
    const int tipoConversao = int(Nutilproduto::TextoParaInt64(Texto("pTipoConverter").trimmed(), 0));
    // Conversion type 0 forces currency 0, whatever pCodigoMoeda contains.
    const int moeda = tipoConversao != 0 ? int(Nutilproduto::TextoParaInt64(Texto("pCodigoMoeda").trimmed(), 0)) : 0;

    LimparCDS();
    // The old result and the old currency go before the parameters are tested. A missing company,
    // budget date or initial date then ends the run with an empty result and no error.
    FCotacao.Iniciar(0);
    if (empresa == 0 || !dataOrcamento.isValid() || !realizadoInicial.isValid())
        return;

    FCotacao.Iniciar(moeda);
    TnApelidoEstab apelidos(empresa);
    // FPlano owns nothing: it points at the plan returned by Plano, and must be set before the
    // signs, the rows and SomarSintetica read it.
    FPlano = &Plano(empresa, Texto("pClassifConta"));
    const std::vector<int> tipos = TiposOrcamento(empresa, Texto("pTipoOrcamento"));

    // realised movement
    auto liberar = qScopeGuard([] { Nutilform::DestruirDM(kMotor, kSufixo); });
    // The realised period is widened to whole months: 15 March to 10 April 2024 is asked of the
    // engine as 1 March to 30 April. Without a valid final date the engine gets the text of a null
    // date.
    const QDate inicio(realizadoInicial.year(), realizadoInicial.month(), 1);
    const QDate fim = realizadoFinal.isValid() ? QDate(realizadoFinal.year(), realizadoFinal.month(), realizadoFinal.daysInMonth())
                                               : QDate();
    // The guard above destroys the engine on every way out, early returns and exceptions included,
    // so this reference and its dataset must not be kept after Executar ends. The realised values
    // are converted only for conversion type 1 with a currency, the same test CriarOrcamento
    // applies to the budgets.
    TnDMPowerParam& motor = RodarMotor(kMotor, kSufixo,
                                       {{"pCodigoEmpresa", QString::number(empresa)},
                                        {"pCodigoEstab", Texto("pCodigoEstab")},
                                        {"pContaCtb", QStringLiteral(" ")},
                                        {"pClassifConta", Texto("pClassifConta")},
                                        {"pDataInicial", TextoData(inicio)},
                                        {"pDataFinal", TextoData(fim)},
                                        {"pCodigoMoeda", tipoConversao == 1 && moeda != 0 ? QString::number(moeda) : QStringLiteral("0")},
                                        {"pRelacionarEstab", Texto("pRelacionarEstab")},
                                        {"pTipoAgruparData", QStringLiteral("0")},
                                        {"pTotalizarSintetica", QStringLiteral("1")},
                                        {"pConsiderarFiltroLctoCtb", QStringLiteral("1")}});
    // The engine's warnings are copied first; the budget step below can raise the quotation
    // warning to 1 but does not lower it again.
    for (const char* saida : {"pUsouValorCotacaoInvalida", "pImplSaldoMoedaInvalida"})
        npqPowerParam.Param(QLatin1String(saida)).SetValue(motor.npqPowerParam.Param(QLatin1String(saida)).GetAsString());

    std::vector<Orcamento> orcamentos = CriarOrcamento(empresa, relacionar, dataFinal, dataOrcamento, tipoConversao);
    if (FCotacao.UsouCotacaoInvalida())
        npqPowerParam.Param(QStringLiteral("pUsouValorCotacaoInvalida")).SetValue(QStringLiteral("1"));
    // With no budget at all the result stays empty, even when the engine found movement.
    if (orcamentos.empty())
        return;
    // The sign is applied per account before anything is added up, so synthetic totals sum values
    // already signed. With a negative nature, a plan of 1000 becomes -1000, and a movement of -800
    // then gives a balance of 200.
    for (Orcamento& o : orcamentos)
        if (FPlano->Sinal(o.conta) < 0)
            o.valor = -o.valor;

    // one row per budget type and realised row
    TnClientDataSet& real = *motor.nClientDataSet;
    TField* fConta = real.FieldByName(QStringLiteral("CONTACTB"));
    TField* fEstab = real.FieldByName(QStringLiteral("CODIGOESTAB"));
    TField* fMov = real.FieldByName(QStringLiteral("MOVIMENTO"));
    TField* fSint = real.FieldByName(QStringLiteral("SINTFILIAL"));
    struct Realizado { qint64 conta; int estab; Decimal movimento; int sintFilial; };
    // The engine's rows are copied because they are walked once for each budget type; 2 types over
    // 300 rows make 600 result rows.
    std::vector<Realizado> realizados;
    for (real.First(); !real.Eof(); real.Next())
        realizados.push_back({qint64(fConta->AsFloat()), fEstab->AsInteger(), fMov->AsDecimal(), fSint->AsInteger()});
    std::vector<Linha> linhas;
    linhas.reserve(tipos.size() * realizados.size());
    // Holds positions in linhas, not pointers, so it stays valid however the vector grows. It lets
    // a budget find its row without a search.
    QHash<Chave, size_t> porChave;
    for (int tipo : tipos)
        for (const Realizado& r : realizados) {
            Linha l;
            l.conta = r.conta;
            l.estab = r.estab;
            l.tipo = tipo;
            l.realizado = r.movimento;
            l.sintFilial = r.sintFilial;
            if (const TnContaOrcamento* c = FPlano->Conta(r.conta)) {
                l.classif = c->classif;
                l.tipoConta = c->tipo;
                l.descr = c->descr;
            }
            // Branch 0 is the row over all branches and has no nickname.
            if (relacionar && r.estab != 0)
                l.apelido = apelidos.Apelido(r.estab);
            if (!porChave.contains(Chave{tipo, r.conta, r.estab}))
                porChave.insert(Chave{tipo, r.conta, r.estab}, linhas.size());   // the first row of a key takes its budget
            linhas.push_back(std::move(l));
        }

    // budgets on their rows (and on the row over all branches), and into the synthetic totals
    auto colocar = [&](const Chave& k, const Decimal& valor, bool somar) {
        // A budget whose type, account and branch have no realised row is passed over here, before
        // SomarSintetica, so it does not enter the synthetic totals either.
        auto it = porChave.constFind(k);
        if (it == porChave.constEnd())
            return;
        Linha& l = linhas[it.value()];
        // CriarOrcamento gives one budget per key, so a row's own budget is assigned. The row over
        // all branches gathers several: 100 from branch 1 and 50 from branch 2 make 150 on branch
        // 0.
        l.orcado = somar ? l.orcado + valor : valor;
        SomarSintetica(l.classif, k.estab, k.tipo, valor);
    };
    for (const Orcamento& o : orcamentos) {
        // Without related branches each budget has branch 0 already and is placed once. With them
        // it is placed on its branch and again on branch 0; as the branch is part of the totals'
        // key, the two do not add up together.
        colocar(Chave{o.tipo, o.conta, relacionar ? o.estab : 0}, o.valor, false);
        if (relacionar && o.estab != 0)
            colocar(Chave{o.tipo, o.conta, 0}, o.valor, true);
    }

    // synthetic rows take their totals; balance and percentage of every row
    TnClientDataSet& ds = *nClientDataSet;
    ds.IniciarCarga();
    for (Linha& l : linhas) {
        // Needs every budget placed beforehand. The total replaces whatever was put on the
        // synthetic row itself, which is not lost, since SomarSintetica starts at the row's own
        // classification. The realised value stays as the engine gave it; only the budget is
        // totalled here.
        if (l.tipoConta == 1) {
            auto t = FTotais.constFind(ChaveTotal{l.classif, l.estab, l.tipo});
            l.orcado = t == FTotais.constEnd() ? Decimal() : t->ValorTotal;
        }
        std::vector<QVariant> v(cTotal);
        v[cConta] = double(l.conta);
        v[cClassif] = l.classif;
        v[cTipoConta] = l.tipoConta;
        v[cDescr] = l.descr;
        v[cEstab] = l.estab;
        v[cTipo] = l.tipo;
        v[cOrcado] = l.orcado.ToVariant();
        v[cRealizado] = l.realizado.ToVariant();
        // Realised minus planned: a plan of 200 with 150 realised shows -50.
        v[cSaldo] = (l.realizado - l.orcado).ToVariant();
        v[cPercentual] = Percentual(l.orcado, l.realizado).ToVariant();
        v[cApelido] = l.apelido;
        v[cSintFilial] = l.sintFilial;
        for (int c = 0; c < cTotal; ++c)
            v[size_t(c)] = TnClientDataSet::ArmazenarCarregado(*ds.Fields(c), v[size_t(c)]);
        ds.AdicionarLinhaCarregada(std::move(v));
    }
    ds.TerminarCarga();
    // The order is set after the bulk load; it places the rows of one budget type together, by
    // account and then branch.
    ds.SetIndexFieldNames(QStringLiteral("CODIGOTIPOORCAM;CONTACTB;CODIGOESTAB"));
    ds.First();
}

std::vector<TVornDPGerarSaldoOrc::Orcamento> TVornDPGerarSaldoOrc::CriarOrcamento(int empresa, bool relacionar,
                                                                                  const QDate& dataFinal,
                                                                                  const QDate& dataOrcamento, int tipoConversao)
{
    // Budgets are picked by the currency FCotacao holds, so Executar has to call Iniciar with the
    // chosen currency before this method.
    QVariantMap p{{QStringLiteral("pCodigoEmpresa"), empresa},
                  {QStringLiteral("pCodigoMoeda"), FCotacao.Moeda()},
                  {QStringLiteral("pDataOrcamento"), dataOrcamento}};
    const bool converter = tipoConversao == 1 && FCotacao.Moeda() != 0;
    TnDMConexao& con = ConexaoHost();
    // each row is converted on its own; without conversion the database sums them (exactly)
    const QString estab = relacionar ? QStringLiteral("CODIGOESTAB") : QStringLiteral("0");
    // Both forms return branch, type, account and value in that order, because the reading below
    // goes by position. Without related branches the summed form returns a constant 0 as branch,
    // which keeps it out of the grouping.
    QString sql = converter ? QStringLiteral("select CODIGOESTAB, CODIGOTIPOORCAM, CONTACTB, VALORORCAM from ORCAMENTOCTB ")
                            : QStringLiteral("select %1, CODIGOTIPOORCAM, CONTACTB, %2 from ORCAMENTOCTB ")
                                  .arg(estab, Nutilsomavalor::Soma(con, QStringLiteral("VALORORCAM")));
    sql += QStringLiteral("where CODIGOEMPRESA = :pCodigoEmpresa and CODIGOMOEDA = :pCodigoMoeda");
    // With a final date the whole interval counts; without one, just the rows dated exactly on the
    // budget date.
    if (dataFinal.isValid()) {
        sql += QStringLiteral(" and DATAORCAM between :pDataOrcamento and :pDataFinal");
        p.insert(QStringLiteral("pDataFinal"), dataFinal);
    } else {
        sql += QStringLiteral(" and DATAORCAM = :pDataOrcamento");
    }
    // The account classification is not filtered here: a budget for an account without a row is
    // passed over later, in Executar.
    sql += Nutilinclusao::FilterInterval(Texto("pCodigoEstab").trimmed(), QStringLiteral("CODIGOESTAB"), p);
    sql += Nutilinclusao::FilterInterval(Texto("pTipoOrcamento").trimmed(), QStringLiteral("CODIGOTIPOORCAM"), p);
    if (!converter)
        sql += relacionar ? QStringLiteral(" group by CODIGOESTAB, CODIGOTIPOORCAM, CONTACTB")
                          : QStringLiteral(" group by CODIGOTIPOORCAM, CONTACTB");
    // summed per type, account and (when related) branch
    QHash<Chave, Decimal> grupos;
    auto somar = [&](const QVariant& estab, const QVariant& tipo, const QVariant& conta, Decimal valor) {
        if (converter)
            valor = FCotacao.Converter(dataOrcamento, valor);
        // In the converted form several rows can share a key and are added here after conversion;
        // in the grouped form the database has already reduced them to one.
        grupos[Chave{int(Nutilproduto::ParaInt64(tipo)), Nutilproduto::ParaInt64(conta),
                     relacionar ? int(Nutilproduto::ParaInt64(estab)) : 0}] += valor;
    };
    // a conversion reads the quotations on the same connection: then the rows are read whole first
    std::vector<QVariantList> linhas;
    for (auto cur = con.ExecuteQuery(sql, p); cur->Next();) {
        // Column 3 is read in two ways: converted rows carry the plain field, while the summed
        // form carries the expression built by Nutilsomavalor::Soma and is read by its counterpart
        // Ler.
        if (converter)
            linhas.push_back({cur->Value(0), cur->Value(1), cur->Value(2), cur->Value(3)});
        else
            somar(cur->Value(0), cur->Value(1), cur->Value(2), Nutilsomavalor::Ler(con, *cur, 3));
    }
    for (const QVariantList& l : linhas)
        somar(l[0], l[1], l[2], Decimal::FromVariant(l[3]));
    std::vector<Orcamento> r;
    r.reserve(size_t(grupos.size()));
    for (auto it = grupos.cbegin(); it != grupos.cend(); ++it)
        r.push_back({it.key().tipo, it.key().conta, it.key().estab, it.value()});
    // in type, account and branch order
    std::sort(r.begin(), r.end(), [](const Orcamento& a, const Orcamento& b) {
        // QHash has no fixed order. Besides giving the same sequence on each run, the sort puts a
        // budget stored under branch 0 before those of the numbered branches, so Executar assigns
        // it to the branch 0 row first and adds the others to it; the other way round it would
        // overwrite them.
        return std::tie(a.tipo, a.conta, a.estab) < std::tie(b.tipo, b.conta, b.estab);
    });
    return r;
}

// Adds one budget to each synthetic level from the given classification upwards. A value of 500 on
// an analytic account at the third level goes to the second and first levels, where the plan has
// them as synthetic. The classification is taken by value because the loop shortens it; an empty
// one adds nothing.
void TVornDPGerarSaldoOrc::SomarSintetica(QString classif, int estab, int tipo, const Decimal& valor)
{
    while (!classif.isEmpty()) {
        if (FPlano->Sintetica(classif)) {
            TnTotalizaoOrcSintetica& t = FTotais[ChaveTotal{classif, estab, tipo}];
            // Operator [] has just made a blank entry if the key is new. The classification is
            // never empty inside this loop, so an empty one in the entry marks it as new.
            if (t.Classif.isEmpty())
                t = {classif, estab, tipo, Decimal()};
            t.ValorTotal += valor;
        }
        classif = Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif);
    }
}
