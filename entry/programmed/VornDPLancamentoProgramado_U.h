// Screen "Lançamentos Contábeis Programados": the parameters of a run of programmed entries
// (templates of recurring journal entries) on its first page, and on its second an entry
// register of its own listing the entries made from templates. The screen writes nothing: it
// hands the settings to the session's programmed-entry controller.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <memory>

class TnDMClientDataSet;
class TVornDMLctoCtb;

namespace Nutilform {
struct TnClassInfo;
class TnControleForm;
class TnPageControl;
} // namespace Nutilform

class TVornDPLancamentoProgramado : public TnDMPowerParam
{
public:
    TVornDPLancamentoProgramado();
    ~TVornDPLancamentoProgramado() override;
    static Nutilform::TnClassInfo InfoClasse();

    void DepoisConfigurar(Nutilform::TnForm* form) override;
    // With a replication start: the entry date and the replication range inside the movement
    // period, the entry date within the range.
    void ValidarDado() override;
    // Hands the settings to the controller with its programmed-posting flag set and moves to
    // the second page; the flag is cleared on every path.
    void Executar() override;
    // Writes the settings into the controller (and the embedded register it posts through).
    void ControleLctoProgramado();

    // Embeds a register's form: on its own page of a page control, or in `parent`. The
    // register lists only the rows its SELECT keeps (entries made from templates).
    TnDMClientDataSet* CriarDetalhe(const QString& classe, const QString& camposMestre, Nutilform::TnControleForm* parent,
                                    const QString& sufixo, TnDMClientDataSet* dm = nullptr);

    bool HabilitarParametroLote();
    bool HabilitarNumeroDocumento();
    bool HabilitarTipoLcto();

    void actNextPageExecute();
    void actPrevPageExecute();
    void nPageControlOnChange(Nutilform::TnPageControl& pc);

    // The embedded entry register ("LctoProg").
    TnDMClientDataSet* LctoProg() const { return FDMLctoCtb.get(); }

    static QString MsgDataForaPeriodo(const QDate& inicio, const QDate& fim);

private:
    void npqPowerParamParamChange(TnParam* param);
    // The company's option value ("" when it has no configuration or no value).
    static QString OpcaoEmpresa(const char* coluna);
    Nutilform::TnPageControl* FPages = nullptr;
    std::unique_ptr<TnDMClientDataSet> FDMLctoCtb;
    bool FAlterando = false;
};
