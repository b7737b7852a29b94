// Income statement: the result dataset of one company (statement lines, each followed by the
// accounts attached to it), its labels, formats and the highlight of top-level rows.
#pragma once

#include "core/queries/VornConsultaDREInterfaces_U.h"

namespace queries::dre {

class TVornConsultaDREDataSet : public IDataSetSaldo, public std::enable_shared_from_this<TVornConsultaDREDataSet>
{
public:
    // The row order: each statement line before its accounts.
    static inline const QString kIndice = QStringLiteral("CLASSIFCONTADRE;TIPOCLASSIFDRE;CLASSIFCONTA;DESCRCONTADRE;CONTADRE");
    // "Período de dd/mm/yyyy a dd/mm/yyyy".
    static QString CaptionPeriodo(const QDate& inicial, const QDate& final);

    std::shared_ptr<IDataSetSaldo> Inicializar(const TnParametroConf& param) override;
    std::shared_ptr<TnClientDataSet> CriarDataSet() override;
    void DefinirCampos(TnClientDataSet& ds) override;
    void SetarDefinicaoFields(TnClientDataSet& ds) override;

private:
    TnParametroConf FParam;
};

} // namespace queries::dre
