// Manual generation of accounting transactions.
#include "core/processing/VornDPGerarTransCtbManu_U.h"

#include "core/processing/VornDPLimparTransCtb_U.h"
#include "host/core/Nutilinclusao_U.h"

namespace {
const QString kInicial = QStringLiteral("pDataInicial");
const QString kFinal = QStringLiteral("pDataFinal");
// This alias and the two below serve both as the names the constructor registers and as the keys
// PegarFiltroLancamentos looks up, so the two uses must stay the same.
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kOrigem = QStringLiteral("pCodigoOrigLctoCtb");
const QString kUsuario = QStringLiteral("pCodigoUsuario");
} // namespace

TVornDPGerarTransCtbManu::TVornDPGerarTransCtbManu()
{
    VornTransCtb::PrepararMenu(Menu, CaptionProcesso, QStringLiteral("Gerar Transações Contábeis - Manual"), 1);
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kInicial, QStringLiteral("Data Inicial"), T::Data).Dicionario(QStringLiteral("DICDATA")).Requerido(),
        TnDefParam(kFinal, QStringLiteral("Data Final"), T::Data).Dicionario(QStringLiteral("DICDATA")).Requerido(),
        TnDefParam(kEstab, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEstab")).MultiSelecao(),
        TnDefParam(kOrigem, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoOrigLctoCtb")).MultiSelecao(),
        TnDefParam(kUsuario, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoUsuario")).MultiSelecao(),
    });
}

void TVornDPGerarTransCtbManu::ValidarDado()
{
    // The period is stored before the base validation runs, so base code already finds the new
    // dates in the members. PegarFiltroLancamentos binds these members rather than reading the
    // parameters again, so it depends on this method having run.
    const VornTransCtb::TnPeriodo periodo = VornTransCtb::LerPeriodo(npqPowerParam);
    FDataInicial = periodo.inicial;
    FDataFinal = periodo.final_;
    TVornDPTransCtbManu::ValidarDado();
}

// Returns a fragment that starts with " and ", so it must follow an existing condition in a query
// that names the entry table CTB. The values bound to it go into params.
QString TVornDPGerarTransCtbManu::PegarFiltroLancamentos(QVariantMap& params)
{
    params.insert(QStringLiteral("pDataInicial"), FDataInicial);
    params.insert(QStringLiteral("pDataFinal"), FDataFinal);
    // Both end dates are included, and an entry that already has a transaction number is left out.
    QString filtro = QStringLiteral(" and CTB.DATALCTOCTB between :pDataInicial and :pDataFinal and CTB.TRANSCTB is null");
    const struct { const QString& alias; const char* coluna; } filtros[] = {
        {kEstab, "CTB.CODIGOESTAB"}, {kOrigem, "CTB.CODIGOORIGLCTOCTB"}, {kUsuario, "CTB.CODIGOUSUARIO"}};
    for (const auto& f : filtros) {
        const QString valor = npqPowerParam.Param(f.alias).GetAsString().trimmed();
        // A blank selection adds no condition, so it means no restriction. With only
        // establishments chosen, the loop adds a single condition, on CTB.CODIGOESTAB.
        if (!valor.isEmpty())
            filtro += FiltroInclusion(QString::fromLatin1(f.coluna), valor, params);
    }
    return filtro;
}
