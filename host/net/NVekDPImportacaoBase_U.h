// Process base of the imports from the document service: the company, branch and period asked,
// the data groups of the calling module, the widget cards of its form (documents waiting and
// imported), the import through TnVekAPIController, and the re-import that asks again for the
// documents already imported so that new mappings take effect.
#pragma once

#include "host/framework/NDMPowerParam_U.h"
#include "host/net/NRecordParametrosVek_U.h"

#include <QStringList>

namespace Nutilform {
class TnWidgetContainer;
}

class TnVekDPImportacaoBase : public TnDMPowerParam
{
public:
    TnVekDPImportacaoBase();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    // Imports the documents of the period and groups.
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    // The accounting module's data group.
    void ConfigurarGruposDeDadosContabil();
    // The widget cards of the form: documents waiting and imported.
    void ConfigurarWidgets();
    // The cards' values again: the documents the service lists for the period, and those imported.
    void AtualizarWidgets();
    // The last import again with the documents already imported (nothing before a first run).
    void Reimportar();
    // The host's step after the process is opened from a link.
    virtual void ExecutarAposAbrirLink() {}

    // The menu action the base created for the class last registered through it.
    static TnAction* FAction;

    const QStringList& GruposDados() const { return FGruposDados; }
    int DocumentosImportados() const { return FImportados; }
    // The base operations run, in order (the steps a subclass asked for).
    const QStringList& OperacoesBase() const { return FOperacoes; }

protected:
    TRecordParametrosVek MontarRecord(bool forcarBusca);
    void Importar(bool forcarBusca);

    QStringList FGruposDados;
    QString FGruposModulo;
    int FImportados = 0;
    bool FImportou = false;
    Nutilform::TnWidgetContainer* FCards = nullptr;
    QStringList FOperacoes;
};
