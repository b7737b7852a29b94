// Consolidated trial balance of a company group: the result form.
#include "workarea/VornFMGrupoEmpresaConsultaBalancete_U.h"

#include "host/data/NClientDataSet_U.h"

void TVornFMGrupoEmpresaConsultaBalancete::ConfigurarAba(TnGerentecxGrid& aba, const QString& chave, bool nova)
{
    TVornFMGrupoEmpresaConsulta::ConfigurarAba(aba, chave, nova);
    if (!nova)
        aba.ConfigurarGridFields(true, true);
    else if (aba.DataSet())
        aba.DataSet()->Name = QStringLiteral("DataSetSaldo") + (chave.trimmed() == QStringLiteral("0") ? QString() : chave);
}
