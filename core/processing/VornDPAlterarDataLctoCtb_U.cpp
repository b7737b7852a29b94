// Date change of the entries of one date of one company.
#include "core/processing/VornDPAlterarDataLctoCtb_U.h"

#include "core/processing/VornAlterarDataLctoCtb_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/product/Vornsfuncoes_U.h"

namespace {
// Moves the entries of one date of a single company to another date. The run checks the parameters
// first, each failure being tied to the parameter to correct, then fills a change object and
// executes it once. That object can stop the operation in two ways, by an exception or by a
// refusal text it leaves behind, and both are dealt with before the totals are reported.
const QString kDataAtual = QStringLiteral("pDataAtual");
const QString kNovaData = QStringLiteral("pNovaData");
using VornAlterarDadosLcto::Texto;
} // namespace

TVornDPAlterarDataLctoCtb::TVornDPAlterarDataLctoCtb()
{
    Menu.categoria = QStringLiteral("05 Utilitários\\100 Lançamentos");
    Menu.caption = QStringLiteral("Alterar Data dos Lançamentos Contábeis");
    Menu.indice = 13;
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;
    SetMsgExibir(true);
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao(),
        TnDefParam(kDataAtual, QStringLiteral("Data Atual"), T::Data).Dicionario(QStringLiteral("DicData")).Requerido(),
        TnDefParam(kNovaData, QStringLiteral("Nova Data"), T::Data).Requerido()
            .Hint(QStringLiteral("Informe a data a ser aplicada nos lançamentos a serem alterados")),
        TnDefParam(QStringLiteral("pContaCtb"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("ContaCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEstab")).MultiSelecao(),
        TnDefParam(QStringLiteral("pChaveInicial"), QStringLiteral("Sequência Inicial"), T::Numerico),
        TnDefParam(QStringLiteral("pChaveFinal"), QStringLiteral("Sequência Final"), T::Numerico),
        TnDefParam(QStringLiteral("pCodigoHist"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOHISTCTB")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoUsuario"), QString(), T::LinkConsulta).Dicionario(QStringLiteral("CodigoUsuario")),
        TnDefParam(QStringLiteral("pCodigoOrigLctoCtb"), QString(), T::MultiSelecao)
            .Dicionario(QStringLiteral("CodigoOrigLctoCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoLoteCtb"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoLoteCtb")).MultiSelecao(),
    });
}

void TVornDPAlterarDataLctoCtb::Executar()
{
    TnDMPowerParam::Executar();
    TnpqPowerParam& pp = npqPowerParam;
    // Local to the run, so no filter or count survives into the next execution.
    TVornAlterarDataLctoCtb a;
    a.FDataAtual = pp.Param(kDataAtual).GetAsDate();
    if (!a.FDataAtual.isValid())
        throw EnParam(kDataAtual, QStringLiteral("Data atual inválida!"));
    a.FNovaData = pp.Param(kNovaData).GetAsDate();
    if (!a.FNovaData.isValid())
        throw EnParam(kNovaData, QStringLiteral("Nova data inválida!"));
    // The parameter allows several companies but the change takes one. A list such as "1;2" is not
    // an integer, so it falls back to 0 and is refused just like an empty selection.
    a.FCodigoEmpresa = StrToIntDef(Texto(pp, "pCodigoEmpresa"), 0);
    if (a.FCodigoEmpresa == 0)
        throw EnParam(kDataAtual, QStringLiteral("Código da empresa inválido!"));
    // Each date is tested as a period of one day, and separately, so that the refusal points at
    // the date that caused it. Days between the two are not examined.
    QString fora = Vornsfuncoes_u::VerificarPeriodoUsuario(a.FCodigoEmpresa, a.FDataAtual, a.FDataAtual);
    if (!fora.isEmpty())
        throw EnParam(kDataAtual, fora);
    fora = Vornsfuncoes_u::VerificarPeriodoUsuario(a.FCodigoEmpresa, a.FNovaData, a.FNovaData);
    if (!fora.isEmpty())
        throw EnParam(kNovaData, fora);
    // The clock starts after the checks, so the reported time covers reading the filters and
    // making the change.
    TempoInicio();
    VornAlterarDadosLcto::LerFiltros(pp, a);
    a.FCodigoHist = Texto(pp, "pCodigoHist");
    // Without a form no progress display is created and the change runs with the field as it was
    // initialised.
    if (Form())
        a.FProgresso = CriarProgresso();
    // The error is written to the messages and then thrown again, so the caller also learns that
    // the operation failed. The progress is released first because the rethrow skips the release
    // below.
    try {
        a.Executar();
    } catch (const std::exception& e) {
        SetProgresso(nullptr);
        Msg(ntmErro, QStringLiteral("Operação cancelada! ") + QString::fromUtf8(e.what()));
        throw;
    }
    SetProgresso(nullptr);
    // A refusal does not arrive as an exception: Executar returns normally with the reason in
    // Recusa. It has to be tested before the counts, or a refused change would be reported as
    // concluded.
    if (!a.Recusa.isEmpty())
        throw EnParam(kNovaData, a.Recusa);
    Msg(ntmInformacao, QStringLiteral("Lançamentos contábeis atualizados: ") + QString::number(a.Alterados));
    Msg(ntmInformacao, QStringLiteral("Lançamentos gerenciais atualizados: ") + QString::number(a.AlteradosGer));
    Msg(ntmAviso, QStringLiteral("Operação concluída! Tempo decorrido: ") + TempoFinal());
}
