// Consolidated plan balances: the specific-plan step.
#include "entry/consolidation/nGerarSaldoPlanoConsolidadoTotalPlanoEspec_U.h"

#include "entry/consolidation/VornGerarSaldoPlanoConsolidadoMapDataSet_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

namespace {
const QString kMotor = QStringLiteral("TVornDPGerarSaldoCtbIndividual");
constexpr int kAnalitica = 2;

QString TextoData(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

// Gathers the engine's analytic rows into the company's balances. Without grouping the rows
// stand for the run's final date.
void Juntar(TSaldoPlanoEspec& saldos, TnClientDataSet& ds, const QDate& dataUnica)
{
    auto m = TnFieldMapper::Mapear<TMapSaldoPlanoEspec>(ds);
    // the stored cells of each row, read in place
    const TField& tipo = *m->TipoConta.Campo();
    const TField& conta = *m->ContaCtb.Campo();
    const TField& data = *m->DataSaldo.Campo();
    const TField* const valores[] = {m->SaldoAnterior.Campo(), m->Debito.Campo(), m->Credito.Campo(), m->Movimento.Campo(),
                                     m->SaldoAtual.Campo()};
    const qint64 diaUnico = dataUnica.isValid() ? dataUnica.toJulianDay() : 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const std::vector<QVariant>& c = ds.RegistroAtual()->v;
        if (c[size_t(tipo.Coluna())].toInt() != kAnalitica)
            continue;
        const qint64 dia = dataUnica.isValid() ? diaUnico : c[size_t(data.Coluna())].toDate().toJulianDay();
        const auto valor = [&](int i) { return TnClientDataSet::DecimalDaCelula(*valores[i], c[size_t(valores[i]->Coluna())]); };
        saldos.Juntar(qint64(c[size_t(conta.Coluna())].toDouble()), dia,
                      TValoresSaldo{valor(0), valor(1), valor(2), valor(3), valor(4)});
    }
}
} // namespace

std::shared_ptr<ITotalPlanoEspecifico> TnGerarSaldoPlanoConsolidadoTotalPlanoEspec::New(const TPlanoConsolidadoConfig& config)
{
    return std::make_shared<TnGerarSaldoPlanoConsolidadoTotalPlanoEspec>(config);
}

TnGerarSaldoPlanoConsolidadoTotalPlanoEspec::~TnGerarSaldoPlanoConsolidadoTotalPlanoEspec()
{
    for (const auto& [empresa, sufixo] : FLstDMSaldo)
        Nutilform::DestruirDM(kMotor, sufixo);
}

QString TnGerarSaldoPlanoConsolidadoTotalPlanoEspec::Sufixo(int empresa)
{
    return QStringLiteral("PlanoConsolidado") + QString::number(empresa);
}

std::shared_ptr<ITotalPlanoEspecifico> TnGerarSaldoPlanoConsolidadoTotalPlanoEspec::ProcessarSaldo(TProcessarSaldo callback)
{
    FProcessarSaldo = std::move(callback);
    return shared_from_this();
}

std::shared_ptr<ITotalPlanoEspecifico> TnGerarSaldoPlanoConsolidadoTotalPlanoEspec::Executar(TListaEmpresas& lista)
{
    for (auto& [codigo, dados] : lista) {
        if (codigo == 0)
            continue;
        if (FConfig.Progresso)
            FConfig.Progresso->SetTextoTotal(QStringLiteral("Carregando saldo plano especifico..."));
        const QString sufixo = Sufixo(codigo);
        auto* motor = Nutilform::CriarDM<TnDMPowerParam>(kMotor, nullptr, sufixo);
        if (!motor)
            throw Exception(QStringLiteral("Classe %1 não registrada.").arg(kMotor));
        FLstDMSaldo[codigo] = sufixo;
        motor->LimparParamsINI();
        TnpqPowerParam& p = motor->npqPowerParam;
        p.Param(QStringLiteral("pTipoSaldoCtb")).SetAsInteger(FConfig.TipoSaldoCtb);
        p.Param(QStringLiteral("pCodigoEmpresa")).SetAsInteger(codigo);
        p.Param(QStringLiteral("pCodigoEstab")).SetAsString(QString());
        p.Param(QStringLiteral("pDataInicial")).SetAsString(TextoData(dados.DataInicial));
        p.Param(QStringLiteral("pDataFinal")).SetAsString(TextoData(dados.DataFinal));
        p.Param(QStringLiteral("pRelacionarEstab")).SetAsInteger(0);
        p.Param(QStringLiteral("pTipoAgruparData")).SetAsInteger(FConfig.TipoAgrupamento);
        p.Param(QStringLiteral("pTotalizarSintetica")).SetAsInteger(0);
        p.Param(QStringLiteral("pFiltroOrigemLcto")).SetAsString(FConfig.FiltroOrigemLcto);
        p.Param(QStringLiteral("pCodigoIdioma")).SetAsString(QString());
        p.Param(QStringLiteral("pCodigoMoeda")).SetAsInteger(FConfig.CodigoMoeda);
        p.Param(QStringLiteral("pConsiderarFiltroLctoCtb")).SetAsInteger(1);
        motor->Executar();
        TSaldoPlanoEspec saldos;
        Juntar(saldos, *motor->nClientDataSet, FConfig.TipoAgrupamento == 0 ? FConfig.DataFinal : QDate());
        if (FProcessarSaldo)
            FProcessarSaldo(codigo, saldos);
    }
    return shared_from_this();
}
