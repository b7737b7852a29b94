// Language configuration of a chart of accounts: every account of one plan in a grid on the tab
// "Idiomas", one column per language, typed, translated one cell at a time or filled for the
// whole plan by the web translator; the changed rows are saved to the plan's language table.
// Each plan kind (standard, company, company group) names its tables and columns.
#pragma once

#include "core/plan/VornConfigurarIdiomaInterfaces_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMPowerParamTab_U.h"

class TVornDPConfigurarIdiomaBase : public TnDMPowerParamTab, public IConfigIdiomas
{
public:
    TVornDPConfigurarIdiomaBase();
    ~TVornDPConfigurarIdiomaBase() override;

    QString CampoChave() const override { return QString(); }
    QString CampoConta() const override { return QString(); }
    QString TabelaIdioma() const override { return QString(); }
    QString TabelaPlano() const override { return QString(); }
    TnClientDataSet* PegarDataSetIdiomas() override { return m_idiomas.get(); }
    TnClientDataSet* PegarDataSetTraducao() override { return nClientDataSet.get(); }
    Nutilform::TnTabSheet* PegarPageIdiomas() override { return m_pageIdiomas; }
    TnDM* PegarOwner() override { return this; }
    void SetTemAlteracao(bool v) override { SetTeveAlteracao(v); }
    void GravarTraducao() override;

    void ValidarDado() override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDrawColumnCell(Nutilform::TnGrade* grade, TField* campo, TnEstilo& estilo) override;
    // Writes the marked rows, then runs again; on failure nothing is written and the grid stays.
    void actGravarExecute() override;
    // The marked rows take their loaded values back.
    void actCancelarExecute() override;
    // The current row's description to the web translator, into the current language cell.
    void actTraduzirConta();

    // The whole-plan translation in use (made on first use).
    ITraduzirTemos& TraduzirPlanoContas();

protected:
    // The parameters, with the plan key's as each plan kind declares it.
    void DeclararParametros(const TnDefParam& chave);
    // Refuses a whole-plan run over several languages.
    void ValidarIdiomaUnico();

private:
    void LigarAntesPost(bool ligar);
    std::shared_ptr<IConfigIdiomaFactory> m_factory;
    Nutildb::TnResultadoSQL m_idiomas;
    std::shared_ptr<ITraduzirTemos> m_traduzirPlano;
    Nutilform::TnTabSheet* m_pageIdiomas = nullptr;
    Nutilform::TnGrade* m_grade = nullptr;
    bool m_cancelando = false;
};
