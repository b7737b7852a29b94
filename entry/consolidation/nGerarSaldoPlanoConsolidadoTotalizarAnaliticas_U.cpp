// Consolidated plan balances: the analytic step.
#include "entry/consolidation/nGerarSaldoPlanoConsolidadoTotalizarAnaliticas_U.h"

#include "entry/consolidation/nGerarSaldoPlanoConsolidadoFactory_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoConsolidado_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"

namespace {
constexpr int kSintetica = 1;
const QString kRelacionamento = QStringLiteral(
    "select P.CONTACTB , P.TIPOCONTA , P.CLASSIFCONTA , R.CODIGOCONTAGRUPOEMP from PLANOESPEC P "
    "left join PLANOGRUPOEMPRELACESPEC R on R.CODIGOEMPRESA = P.CODIGOEMPRESA and R.CONTACTB = P.CONTACTB "
    "and R.CODIGOPLANOGRUPOEMP = :pCodigoPlano where P.CODIGOEMPRESA = :pCodigoEmpresa order by P.CLASSIFCONTA ");
} // namespace

std::shared_ptr<IProcessarPlano> TnGerarSaldoPlanoConsolidadoTotalizarAnaliticas::New(const TPlanoConsolidadoConfig& config)
{
    return std::make_shared<TnGerarSaldoPlanoConsolidadoTotalizarAnaliticas>(config);
}

void TnGerarSaldoPlanoConsolidadoTotalizarAnaliticas::Executar(TListaEmpresas& lista)
{
    FLstEmpresas = &lista;
    FPlano = lista.at(0).Plano;
    // the engines are released with the step
    auto passo = TnGerarSaldoPlanoConsolidadoFactory::New()->TotalizarPlanoEspec(FConfig);
    passo->ProcessarSaldo([this](int empresa, const TSaldoPlanoEspec& saldos) { ProcessarSaldo(empresa, saldos); })
        ->Executar(lista);
}

void TnGerarSaldoPlanoConsolidadoTotalizarAnaliticas::ProcessarSaldo(int _AEmpresa, const TSaldoPlanoEspec& _ADataSetSaldo)
{
    std::vector<TValoresSaldo>* destinos[2] = {&FLstEmpresas->at(0).Saldos, nullptr};
    if (FConfig.DetalharPorEmpresa) {
        auto it = FLstEmpresas->find(_AEmpresa);
        if (it != FLstEmpresas->end() && !it->second.Saldos.empty())
            destinos[1] = &it->second.Saldos;
    }
    Somar(destinos, _ADataSetSaldo, _AEmpresa);
}

// Each analytic account of the company, in classification order, goes to its own group account
// or, without one, to that of the account before it (a synthetic one's included).
void TnGerarSaldoPlanoConsolidadoTotalizarAnaliticas::Somar(std::vector<TValoresSaldo>* const (&destinos)[2],
                                                           const TSaldoPlanoEspec& saldos, int empresa)
{
    if (!FPlano || destinos[0]->empty())
        return;
    const TnCfgPlanoNatureza& naturezaEmpresa = PlanoEspecifico().CfgPlano(empresa);
    const TnCfgPlanoNatureza& naturezaGrupo = PlanoConsolidado().CfgPlano(FConfig.PlanoConsolidado);
    const TPlanoConsolidadoLinhas& plano = *FPlano;
    std::vector<qint64> dias;
    for (const QDate& d : plano.Datas)
        dias.push_back(d.toJulianDay());
    if (FConfig.Progresso)
        FConfig.Progresso->SetTextoTotal(QStringLiteral("Totalizando Contas Analíticas..."));
    // the company's chart with its relations, read once through
    const auto curRelacionamentoPlano = ConexaoHost().ExecuteQuery(
        kRelacionamento,
        {{QStringLiteral("pCodigoPlano"), FConfig.PlanoConsolidado}, {QStringLiteral("pCodigoEmpresa"), empresa}});
    qint64 atual = 0;
    while (curRelacionamentoPlano->Next()) {
        const QVariant grupo = curRelacionamentoPlano->Value(3);
        const qint64 propria = grupo.isNull() ? 0 : grupo.toLongLong();
        if (curRelacionamentoPlano->Value(1).toInt() == kSintetica) {
            atual = propria;
            continue;
        }
        const qint64 conta = propria != 0 ? propria : atual;
        atual = conta;
        auto pos = plano.PorCodigo.constFind(conta);
        if (conta == 0 || pos == plano.PorCodigo.constEnd())
            continue;
        const std::vector<TSaldoPlanoEspec::TDia>* daConta = saldos.Conta(curRelacionamentoPlano->Value(0).toLongLong());
        if (!daConta)
            continue;
        const bool mesmaNatureza = naturezaGrupo.NaturezaGrupo(plano.Contas[size_t(*pos)].Classif)
            == naturezaEmpresa.NaturezaGrupo(curRelacionamentoPlano->Value(2).toString());
        // both by ascending date
        auto s = daConta->begin();
        for (size_t d = 0; d < dias.size(); ++d) {
            while (s != daConta->end() && s->Dia < dias[d])
                ++s;
            if (s == daConta->end())
                break;
            if (s->Dia != dias[d])
                continue;
            const TValoresSaldo& v = s->Valores;
            // another nature: the balances and movement change sign, debits and credits stay
            const TValoresSaldo soma = mesmaNatureza
                ? v
                : TValoresSaldo{-v.SaldoAnterior, v.Debito, v.Credito, -v.Movimento, -v.SaldoAtual};
            for (std::vector<TValoresSaldo>* destino : destinos)
                if (destino)
                    (*destino)[plano.Linha(*pos, int(d))] += soma;
        }
    }
}
