// Group trial balance: the processing step.
#include "entry/consolidation/nGrupoEmpresaConsultaBalanceteProcessarSaldo_U.h"

#include "entry/consolidation/VornGrupoEmpresaConsultaBalanceteMapDataSet_U.h"
#include "entry/consolidation/VornGrupoEmpresaFiltroGrupo_U.h"
#include "entry/consolidation/nGrupoEmpresaConsultaBalanceteFactory_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoConsolidado_U.h"

#include <QScopeGuard>

using namespace grupobalancete;

namespace {
// Produces the trial balance datasets from a consolidation run. Executar reads the parameters,
// obtains the balances per company code and copies the rows that pass the filters into new result
// datasets. For the group's dataset it may first call MontarEliminacoes, which makes a second
// consolidation run, detailed by company, and fills two lists of amounts by account. Eliminacao
// then looks up each copied row in those lists. The lists live for one execution and are emptied
// when it ends, while the parameters read by LerParametros stay in the fields.
const QString kProcesso = QStringLiteral("TVornDPGerarSaldoPlanoConsolidado");
constexpr int kSintetica = 1;
constexpr int kDebito = 1;

// Text that is not a number counts as 0, so a missing or odd value reads as no.
bool Sim(TnpqPowerParam& p, const char* alias)
{
    return StrToIntDef(p.Param(QLatin1String(alias)).GetAsString(), 0) == 1;
}

// The current balance of each group account of a consolidated dataset, over its dates.
QHash<QString, Decimal> SaldosPorConta(TnClientDataSet& ds)
{
    QHash<QString, Decimal> saldos;
    auto m = TnFieldMapper::Mapear<TMapCdsSaldoPlano>(ds);
    // An account with rows of 100 and 50 on two dates totals 150. The code goes through qint64 so
    // that the key is plain digits, the same form the elimination lists use.
    for (ds.First(); !ds.Eof(); ds.Next())
        saldos[QString::number(qint64(m->CodigoConta->AsFloat()))] += m->SaldoAtual->AsDecimal();
    ds.First();
    return saldos;
}
} // namespace

std::shared_ptr<IGerarSaldoBalancete> TnGrupoEmpresaConsultaBalanceteProcessarSaldo::New()
{
    return std::make_shared<TnGrupoEmpresaConsultaBalanceteProcessarSaldo>();
}

// Returns this same object for chaining, so it must already be owned by a shared_ptr, as New makes
// it. Without a callback, Executar runs silently.
std::shared_ptr<IGerarSaldoBalancete> TnGrupoEmpresaConsultaBalanceteProcessarSaldo::AtualizaProgresso(TAtualizaProgresso progresso)
{
    FAtualizaProgresso = std::move(progresso);
    return shared_from_this();
}

// Must run before anything else in Executar, since the filters, the dates and the plan code all
// come from here.
void TnGrupoEmpresaConsultaBalanceteProcessarSaldo::LerParametros(TnpqPowerParam& params)
{
    FPowerParam = &params;
    FImprimirContaSemSaldo = Sim(params, "pImprimirContaSemSaldo");
    FExibirValoresEliminacao = Sim(params, "pExibirValoresEliminacao");
    FIncluirGrupo = VornGrupoEmpresaFiltroGrupo::Prefixos(params.Param(QStringLiteral("pIncluirGrupo")).GetAsString());
    FOmitirGrupo = VornGrupoEmpresaFiltroGrupo::Prefixos(params.Param(QStringLiteral("pOmitirGrupo")).GetAsString());
    const QString grupo = params.Param(QStringLiteral("pGrupoEmpresarial")).GetAsString().trimmed();
    bool ok = false;
    FGrupoEmpresarial = grupo.toInt(&ok);
    // An empty group is refused too, because it does not convert to a number.
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um código de grupo empresarial válido.").arg(grupo));
    FPlanoGrupoEmpresarial = Nutildb::PegarValorCampo(QStringLiteral("RELACAOEMPCONSOLIDADAS"), QStringLiteral("CODIGOPLANOGRUPOEMP"),
                                                      QStringLiteral("CODIGORELACAOEMP = :pGrupo"),
                                                      {{QStringLiteral("pGrupo"), FGrupoEmpresarial}})
                                 .toInt();
    // a selection of several companies names companies as much as a single code does
    const QString empresa = params.Param(QStringLiteral("pEmpresaBalancente")).GetAsString().trimmed();
    // Just the sign matters later: empty gives 0 and allows eliminations, "12" gives 12, and a
    // list such as "3,7" is not a number and falls back to 1, so both of these turn them off.
    FEmpresaBalancete = empresa.isEmpty() ? 0 : StrToIntDef(empresa, 1);
    FDataInicial = params.Param(QStringLiteral("pDataInicial")).GetAsDate();
    FDataFinal = params.Param(QStringLiteral("pDataFinal")).GetAsDate();
}

// Adds up, for the period, the balances to eliminate on the holder's and the counterpart's side.
// The amounts come from the counterpart companies' own consolidated balances, not from the
// register, which tells just which accounts face each other.
void TnGrupoEmpresaConsultaBalanceteProcessarSaldo::MontarEliminacoes()
{
    // A run of its own: the elimination register may keep an instance open under its suffix.
    std::unique_ptr<TnDMPowerParam, void (*)(TnDMPowerParam*)> dp(
        Nutilform::CriarDMNovo<TnDMPowerParam>(kProcesso), [](TnDMPowerParam* d) { Nutilform::DestruirDMDefinitivo(d); });
    if (!dp)
        throw Exception(QStringLiteral("Classe %1 não registrada.").arg(kProcesso));
    dp->LimparParamsINI();
    TnpqPowerParam& p = dp->npqPowerParam;
    p.Param(QStringLiteral("pGrupoEmpresarial")).SetAsInteger(FGrupoEmpresarial);
    // Detail by company is required here, because the loop below looks up the dataset of each
    // counterpart company by its code.
    p.Param(QStringLiteral("pDetalharPorEmpresa")).SetAsString(QStringLiteral("1"));
    p.Param(QStringLiteral("pDataInicial")).SetAsString(DateToStr(FDataInicial));
    p.Param(QStringLiteral("pDataFinal")).SetAsString(DateToStr(FDataFinal));
    dp->Executar();
    TnDicionarioDataSet* empresas = p.Objeto<TnDicionarioDataSet>(QStringLiteral("LstPlanoConsolidado"));

    // Holder and counterpart rows are paired by SEQUENCIA within the same plan. The inner join to
    // the plan's accounts leaves out a counterpart account that the plan does not have.
    Nutildb::TnResultadoSQL cur = Nutildb::AbrirSQL(
        QStringLiteral("select DT.CONTADETENTORA, CT.CODIGOPLANOGRUPOEMP, CT.EMPRESACONTRAPARTE, CT.CONTACONTRAPARTE, PL.CLASSIFCONTA "
                       "from VALORELIMINADOEMPDETENTORA DT "
                       "join VALORELIMINADOEMPCONTRAPARTE CT on CT.SEQUENCIA = DT.SEQUENCIA "
                       "and CT.CODIGOPLANOGRUPOEMP = DT.CODIGOPLANOGRUPOEMP "
                       "join PLANOGRUPOEMPRESACONTAS PL on PL.CODIGOPLANOGRUPOEMP = CT.CODIGOPLANOGRUPOEMP "
                       "and PL.CODIGOCONTAGRUPOEMP = CT.CONTACONTRAPARTE "
                       "where CT.CODIGOPLANOGRUPOEMP = :pPlanoGrupoEmpresarial "
                       "and DT.COMPETENCIA between :pDataInicial and :pDataFinal "
                       "order by 1, 4"),
        {{QStringLiteral("pPlanoGrupoEmpresarial"), FPlanoGrupoEmpresarial},
         {QStringLiteral("pDataInicial"), FDataInicial},
         {QStringLiteral("pDataFinal"), FDataFinal}});
    if (cur->IsEmpty())
        return;
    FListaEliminados.clear();
    FListaDetentora.clear();
    QHash<QString, QHash<QString, Decimal>> saldos;   // company -> account -> current balance
    for (cur->First(); !cur->Eof(); cur->Next()) {
        const QString empresa = QString::number(cur->FieldByName(QStringLiteral("EMPRESACONTRAPARTE"))->AsInteger());
        TnClientDataSet* ds = empresas ? empresas->Find(empresa) : nullptr;
        // Also raised when the run gave no dictionary at all: a recorded company without balances
        // stops the whole query instead of being left out of the totals.
        if (!ds)
            throw Exception(QStringLiteral("Empresa: ") + empresa + QStringLiteral(" não faz parte do grupo empresarial. Verifique."));
        // Each company's dataset is summed once, however many register rows name it.
        if (!saldos.contains(empresa))
            saldos.insert(empresa, SaldosPorConta(*ds));
        const QString contraparte = QString::number(cur->FieldByName(QStringLiteral("CONTACONTRAPARTE"))->AsLargeInt());
        const QString detentora = QString::number(cur->FieldByName(QStringLiteral("CONTADETENTORA"))->AsLargeInt());
        // the counterpart's balance as it stands in its group account's nature, whatever its sign
        const Decimal v = saldos[empresa].value(contraparte);
        // The same amount goes to both sides. If holder 500 faces counterparts 210 with 80 and 220
        // with -30, the holder's list has 50 for 500 and the other list has 80 and -30. A
        // counterpart without a balance adds zero.
        FListaDetentora[detentora] += v;
        FListaEliminados[contraparte] += v;
    }
}

// Null means that the account has no elimination, which differs from one of zero. An account in
// both lists gets the holder's value alone, not the sum. The pointer is good until the lists
// change.
const Decimal* TnGrupoEmpresaConsultaBalanceteProcessarSaldo::Eliminacao(const QString& conta) const
{
    if (auto it = FListaDetentora.constFind(conta); it != FListaDetentora.constEnd())
        return &*it;
    if (auto it = FListaEliminados.constFind(conta); it != FListaEliminados.constEnd())
        return &*it;
    return nullptr;
}

std::shared_ptr<TnDicionarioDataSet> TnGrupoEmpresaConsultaBalanceteProcessarSaldo::Executar(TnpqPowerParam& params)
{
    LerParametros(params);
    // Runs on every way out, exceptions included, so that a later execution on this object does
    // not start with old amounts.
    auto limpar = qScopeGuard([this] {
        FListaEliminados.clear();
        FListaDetentora.clear();
    });
    auto resultado = std::make_shared<TnDicionarioDataSet>();
    std::shared_ptr<IConsultaBalanceteFactory> fabrica = TnGrupoEmpresaConsultaBalanceteFactory::New();
    // the consolidation run lives while its datasets are read
    std::shared_ptr<ISaldoPlanoConsolidado> consolidado = fabrica->GerarSaldoPlanoConsolidado();
    TnDicionarioDataSet* saldos = consolidado->Executar(params);
    // The caller gets an empty dictionary here, not null.
    if (!saldos)
        return resultado;
    const TnCfgPlanoNatureza& natureza = PlanoConsolidado().CfgPlano(FPlanoGrupoEmpresarial);
    for (const auto& [codigo, origem] : saldos->Itens()) {
        std::shared_ptr<TnClientDataSet> ds = TnGrupoEmpresaConsultaBalanceteFactory::New()->DataSetSaldo()->CriarDataSet();
        resultado->Add(codigo, ds);
        FKeyEmpresa = codigo;
        // Eliminations belong to the group's dataset, code "0", and apply when no company was
        // chosen; company datasets never carry them.
        const bool eliminacoes = FExibirValoresEliminacao && codigo == QLatin1String("0") && FEmpresaBalancete <= 0;
        if (eliminacoes)
            MontarEliminacoes();
        auto de = TnFieldMapper::Mapear<TMapCdsSaldoPlano>(*origem);
        auto para = TnFieldMapper::Mapear<TMapCdsBalancete>(*ds);
        for (origem->First(); !origem->Eof(); origem->Next()) {
            if (FAtualizaProgresso)
                FAtualizaProgresso(QStringLiteral("Processando Saldo Plano Consolidado..."));
            // Rows flagged as having no balance are left out unless the query asks for them.
            if (de->SemSaldo->AsInteger() == 1 && !FImprimirContaSemSaldo)
                continue;
            const QString classif = de->ClassifConta->AsString();
            if (!VornGrupoEmpresaFiltroGrupo::Passa(classif, FIncluirGrupo, FOmitirGrupo))
                continue;
            ds->Append();
            para->CodigoConta->SetAsFloat(de->CodigoConta->AsFloat());
            para->ClassifConta->SetAsString(classif);
            para->TipoConta->SetAsString(de->TipoConta->AsInteger() == kSintetica ? QStringLiteral("S") : QStringLiteral("A"));
            para->DescrConta->SetAsString(classif + QStringLiteral("   ") + de->DescrConta->AsString());
            para->SaldoAnterior->SetAsDecimal(de->SaldoAnterior->AsDecimal());
            para->Debito->SetAsDecimal(de->Debito->AsDecimal());
            para->Credito->SetAsDecimal(de->Credito->AsDecimal());
            para->Movimento->SetAsDecimal(de->Movimento->AsDecimal());
            const Decimal atual = de->SaldoAtual->AsDecimal();
            para->SaldoAtual->SetAsDecimal(atual);
            if (eliminacoes) {
                // The key is built as in SaldosPorConta, from the whole number, so that it matches
                // the text keys of the lists.
                const Decimal* v = Eliminacao(QString::number(qint64(de->CodigoConta->AsFloat())));
                const Decimal valor = v ? *v : Decimal();
                // The elimination goes in the column opposite to the account's nature. A debit
                // account at 1000 with 80 to eliminate shows 80 under credit, 0 under debit and
                // 920 adjusted; for another nature the 80 goes under debit. Without an elimination
                // both columns are 0 and the adjusted balance equals the current one.
                const bool debito = v && natureza.NaturezaGrupo(classif) == kDebito;
                para->ValoresEliminacaoD->SetAsDecimal(v && !debito ? valor : Decimal());
                para->ValoresEliminacaoC->SetAsDecimal(debito ? valor : Decimal());
                para->SaldoAjustado->SetAsDecimal(atual - valor);
            }
            ds->Post();
        }
        // Where eliminations do not apply, these three fields were never filled, so their columns
        // are hidden.
        for (TnCampoMapa* c : {&para->ValoresEliminacaoD, &para->ValoresEliminacaoC, &para->SaldoAjustado})
            (*c)->Visible = eliminacoes;
        ds->First();
    }
    return resultado;
}
