// Rural producer's cash-book query: the result form.
#include "workarea/VornFMConsultaLCDPR_U.h"

#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"

namespace {
// Lays out the cash-book listing and heads it with the parameters of the run. The set-up registers
// the layout routine as an action and also runs it once, so the process can call it again by name
// after a query. Two small helpers read the parameters and tolerate a missing process or
// parameter. The routine applies the grid settings, describes the header on the dataset and then
// rebuilds the grid's bands from it.
int Inteiro(TnpqPowerParam* pq, const char* alias, int padrao)
{
    const TnParam* p = pq ? pq->VerificaParametro(QLatin1String(alias)) : nullptr;
    bool ok = false;
    const int v = p ? p->GetAsString().trimmed().toInt(&ok) : 0;
    // A missing parameter and text that is no integer both give padrao; "0" converts properly and
    // stays 0.
    return ok ? v : padrao;
}

QDate Data(TnpqPowerParam* pq, const char* alias)
{
    const TnParam* p = pq ? pq->VerificaParametro(QLatin1String(alias)) : nullptr;
    // A missing parameter gives a null date, which callers must tell apart from a real one.
    return p ? p->GetAsDate() : QDate();
}
} // namespace

void TVornFMConsultaLCDPR::ConfigurarGerente()
{
    TnFrmPowerParamcxGridCloseTab::ConfigurarGerente();
    AddActionProcesso(QStringLiteral("ActReconfigurarBandas"), [this](TnAction&) { ActReconfigurarBandas(); });
    ActReconfigurarBandas();
}

void TVornFMConsultaLCDPR::ActReconfigurarBandas()
{
    TnGerentecxGrid* v = ViewPrincipal();
    // During set-up there may be no dataset yet; the layout then waits for the next call of the
    // action.
    if (!v || !v->DataSet())
        return;
    v->StoreAsDefaultConfig();
    v->RestoreFormIniFile();
    v->MostrarOcultarAgrupamento(false);
    v->ExibirNavigator(false);
    v->GridReadOnly(true);
    v->GridDeletar(false);
    v->GridAutoInsert(false);
    v->Zebrado(false);
    v->GruposEmNegrito(true);
    TnpqPowerParam* pq = Parametros();
    FCabecalhoGrid.Titulo = QStringLiteral("Livro Caixa do Produtor Rural");
    // Without a parameter the company shows as 0 but the branch as 1.
    FCabecalhoGrid.Empresa = QStringLiteral("Empresa: %1").arg(Inteiro(pq, "pCodigoEmpresa", 0));
    FCabecalhoGrid.Estab = QStringLiteral("Filial: %1").arg(Inteiro(pq, "pCodigoEstab", 1));
    FCabecalhoGrid.Data = QDate::currentDate();
    FCabecalhoGrid.DataInicial = Data(pq, "pDataInicial");
    FCabecalhoGrid.DataFinal = Data(pq, "pDataFinal");
    FCabecalhoGrid.Montar(*v->DataSet(),
                          {QStringLiteral("CODIGOEMPRESA"), QStringLiteral("CODIGOESTAB"), QStringLiteral("DATALCTOCTB"),
                           QStringLiteral("CODIGOIMOVEL"), QStringLiteral("NOMEIMOVEL"), QStringLiteral("CODIGOCONTABANCARIA"),
                           QStringLiteral("NOMEBANCO"), QStringLiteral("TIPODOCUMENTO"), QStringLiteral("HISTORICO"),
                           QStringLiteral("CODIGOPESSOA"), QStringLiteral("NOMEPESSOA"), QStringLiteral("TIPOLANCAMENTO")},
                          {QStringLiteral("VALORENTRADA"), QStringLiteral("VALORSAIDA"), QStringLiteral("SALDO")});
    // The grid's bands are dropped and rebuilt only after Montar has described them on the
    // dataset; fitting follows, as it needs the final columns.
    v->LimparBandas();
    v->ConfigurarGridFields(true, false);
    v->AutoAjustarCelula(true);
    v->MelhorAjuste();
}
