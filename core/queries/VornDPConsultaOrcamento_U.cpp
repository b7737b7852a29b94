// The budget queries' process: parameters, the date checks, the run over the month-by-month query, the report layouts.
#include "core/queries/VornDPConsultaOrcamento_U.h"

#include "core/queries/VornConsultaOrcamentoBase_U.h"
#include "core/queries/VornUtilOrcamento_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/product/Woconsts_U.h"

#include <QScopeGuard>

// Collects the parameters shared by the two budget queries, checks their periods and hands the
// work to a query object that the subclass creates. ValidarDado turns the four month texts into
// dates and refuses bad periods; Executar then builds a new object through NovaConsulta and lets
// it fill nClientDataSet. That object stays in FConsulta after the run, so the periods' dataset
// can be asked for from then on. Two free functions register and remove the print layouts under
// the names the subclasses return from PegarRelatorios.
TVornDPConsultaOrcamento::TVornDPConsultaOrcamento(bool gerencial)
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = gerencial ? QStringLiteral("Orçamento Gerencial") : QStringLiteral("Orçamento Contábil");
    Menu.indice = gerencial ? 180 : 170;
    CaptionProcesso = gerencial ? QStringLiteral("Consulta dos Lançamentos Gerenciais")
                                : QStringLiteral("Consulta dos Lançamentos Contábeis");
    using T = TnTipoParam;
    // The months are text parameters, not dates, so a required one may be filled and still not be
    // a month; ValidarDado has to parse them.
    auto mesAno = [](const char* alias, const char* caption) {
        return TnDefParam(QLatin1String(alias), QString::fromUtf8(caption), T::Texto).Dicionario(QStringLiteral("DICDATAMESANO"))
            .Requerido();
    };
    std::vector<TnDefParam> p = {
        TnDefParam("pCodigoEmpresa", QString(), T::Texto).Dicionario("CODIGOEMPRESA").Requerido(),
        TnDefParam("pCodigoEstab", QString(), T::MultiSelecao).Dicionario("CODIGOESTAB").MultiSelecao(),
        mesAno("pDataInicialOrcado", "Data Inicial Orçado"),
        mesAno("pDataFinalOrcado", "Data Final Orçado"),
        mesAno("pDataInicialRealizado", "Data Inicial Realizado"),
        mesAno("pDataFinalRealizado", "Data Final Realizado"),
        TnDefParam("pTipoOrcamento", "Tipo Orçamento", T::Texto).Dicionario("CODIGOTIPOORCAM").Requerido(),
        TnDefParam("pImprimirTipoConta", "Tipo de Conta", T::Combo, "0").Itens("Ambas=0;Sintetica=1;Analítica=2").Requerido(),
        TnDefParam("pImprimirContaZerada", "Imprimir Contas com Orçamento e Valor Realizado Zerados", T::SimNao, "0")
            .Dicionario("DICSIMNAO").Requerido(),
        TnDefParam("pListarValorAcumulado", "Listar Valor Acumulado", T::Combo, "0")
            .Itens("Não acumular=0;Acumular nos Períodos=1;Acumular no último mês=2").Requerido(),
        TnDefParam("pCodigoMoeda", QString(), T::Texto).Oculto(),
        TnDefParam("pCodigoIdioma", QString(), T::Texto).Oculto(),
    };
    if (gerencial) {
        p.push_back(TnDefParam("pListarClassifConta", "Listar Classificação Conta", T::SimNao, "1").Dicionario("DICSIMNAO").Oculto());
        p.push_back(TnDefParam("pGrupoContaContabil", "Grupo Conta Contábil", T::Texto).Oculto());
        p.push_back(TnDefParam("pGrupoCentroCusto", "Grupo Centro de Custo", T::Texto).Oculto());
    }
    npqPowerParam.Add(p);
    // The parameter set gets the raw pointer under the name "dataset"; nClientDataSet keeps the
    // ownership.
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());
}

TVornDPConsultaOrcamento::~TVornDPConsultaOrcamento() = default;

// Null before the first run. Do not keep the pointer across runs, because Executar replaces the
// object it comes from.
TnClientDataSet* TVornDPConsultaOrcamento::CdsPeriodos() const
{
    return FConsulta ? FConsulta->GetCdsPeriodos() : nullptr;
}

void TVornDPConsultaOrcamento::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    SetMsgExibir(false);
    if (form)
        form->EsconderActions();
}

void TVornDPConsultaOrcamento::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    // Parses one month and throws with the parameter's alias and caption, so the message names the
    // field to correct.
    auto data = [this](const char* alias) {
        TnParam& p = npqPowerParam.Param(QLatin1String(alias));
        const QDate d = VornOrcamento::DataMesAno(p.GetAsString());
        if (!d.isValid())
            throw EnParam(p.Alias(), QStringLiteral("Informe um mês válido (mm/aaaa) em \"%1\".").arg(p.Caption()));
        return d;
    };
    FDataIniOrcado = data("pDataInicialOrcado");
    FDataFimOrcado = data("pDataFinalOrcado");
    FDataIniRealizado = data("pDataInicialRealizado");
    FDataFimRealizado = data("pDataFinalRealizado");
    // Order is checked before the year, and each period on its own. 11/2023 to 02/2024 passes the
    // order check and is refused by the year check, while a 2023 budget may be set against a
    // realised period of 2024.
    if (FDataIniOrcado > FDataFimOrcado)
        throw EnParam(QStringLiteral("pDataInicialOrcado"), Woconsts::VornSValidarData());
    if (FDataIniRealizado > FDataFimRealizado)
        throw EnParam(QStringLiteral("pDataInicialRealizado"), Woconsts::VornSValidarData());
    if (FDataIniOrcado.year() != FDataFimOrcado.year())
        throw EnParam(QStringLiteral("pDataFinalOrcado"), QStringLiteral("O ano da data início e fim orçado deve ser o mesmo."));
    if (FDataIniRealizado.year() != FDataFimRealizado.year())
        throw EnParam(QStringLiteral("pDataFinalRealizado"),
                      QStringLiteral("O ano da data início e fim realizado deve ser o mesmo."));
}

void TVornDPConsultaOrcamento::Executar()
{
    TnDMPowerParam::Executar();
    TnFraProgresso* progresso = CriarProgresso();
    // The guard hides the progress bar on every way out, including an exception from the query.
    auto fim = qScopeGuard([progresso] { progresso->SetProgressoVisivel(0); });
    progresso->SetProgressoTotal(0, QStringLiteral("Buscando Lançamentos Contábeis..."));
    // The previous run's object is released here, before the new one runs; if the run throws,
    // FConsulta already holds the new object.
    FConsulta = NovaConsulta();
    FConsulta->Executar(*nClientDataSet);
}

namespace VornConsultaOrcamento {

namespace {
// These names must stay equal to the ones in the subclasses' PegarRelatorios, or the queries would
// ask for a layout nobody registered.
const QString kCtb = QStringLiteral("VornRROrcadoRealizadoEmPeriodosCtb");
const QString kGer = QStringLiteral("VornRROrcadoRealizadoEmPeriodosGer");
} // namespace

void RegistrarRelatorios()
{
    for (const auto& [nome, titulo] : {std::pair{kCtb, QStringLiteral("Orçado x Realizado Contábil por Período")},
                                       std::pair{kGer, QStringLiteral("Orçado x Realizado Gerencial por Período")}}) {
        TnModeloRelatorio m;
        m.nome = nome;
        m.titulo = titulo;
        m.paisagem = true;
        // no columns of its own: the periods' columns the query left visible
        Nutilrelatorio::RegistrarModelo(m);
    }
}

// Undoes RegistrarRelatorios; a layout added there needs its name in this list too.
void RemoverRelatorios()
{
    for (const QString& nome : {kCtb, kGer})
        Nutilrelatorio::RemoverModelo(nome);
}

} // namespace VornConsultaOrcamento
