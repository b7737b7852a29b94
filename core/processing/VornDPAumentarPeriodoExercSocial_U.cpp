// Fiscal-year extension of many companies.
#include "core/processing/VornDPAumentarPeriodoExercSocial_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NMensagem_U.h"

namespace {
const QString kEmpresas = QStringLiteral("pCodigoEmpresa");
const QString kDataFinal = QStringLiteral("pDataFinal");
} // namespace

TVornDPAumentarPeriodoExercSocial::TVornDPAumentarPeriodoExercSocial()
{
    Menu.categoria = QStringLiteral("15 Utilitários\\99 Exercício Social");
    Menu.caption = QStringLiteral("Aumentar Exercício Social das Empresas");
    CaptionProcesso = Menu.caption;
    SetMsgExibir(true);
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresas, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOEMPRESA")).MultiSelecao()
            .Requerido().Hint(QStringLiteral("Informe as empresas para filtro no atualizar")),
        TnDefParam(kDataFinal, QStringLiteral("Data Final Novo Exercício Social"), T::Data)
            .Requerido().Hint(QStringLiteral("Informe a nova data para o limite do exercício social das empresas")),
    });
}

// The end date moves in a single statement, so nothing is read first and no company is handled by
// itself. The selection and the new date come straight from the parameters.
void TVornDPAumentarPeriodoExercSocial::Executar()
{
    TnDMPowerParam::Executar();
    const QDate data = npqPowerParam.Param(kDataFinal).GetAsDate();
    // An unreadable date has to stop here, before it is bound both as the new value and as the
    // limit.
    if (!data.isValid())
        throw EnParam(kDataFinal, QStringLiteral("A nova data para o exercício social das empresas é inválida!"));
    // "*" selects every company, as the inclusion syntax reads it
    QVariantMap params{{QStringLiteral("pData"), data}, {QStringLiteral("pLimite"), data}};
    // The strict comparison means the date only moves forward. With a new date of 31/12/2025, a
    // year ending 31/12/2024 is extended, while one ending 31/12/2025 or 31/12/2026 is neither
    // touched nor counted. A row with a null end date is also skipped, since a comparison with
    // null is not true in SQL.
    const QString sql = QStringLiteral("update CFGEMPRESACTB set DATAFINALEXERC = :pData where DATAFINALEXERC < :pLimite")
                        + FiltroInclusion(QStringLiteral("CODIGOEMPRESA"),
                                          npqPowerParam.Param(kEmpresas).GetAsString().trimmed(), params);
    // The count returned feeds the message; a run that matches no company ends normally and
    // reports 0.
    const int alteradas = Nutildb::ExecutarSQLDireto(sql, params);
    Msg(ntmInformacao, QStringLiteral("Foram alterardas ") + QString::number(alteradas) + QStringLiteral(" empresas"));
}
