// Screens of the standard plan registers on the demo data: the client/supplier groups, their
// reserved accounts (register and consultation) and the standard plan configuration, drawn
// offscreen by the desktop's register form; pictures go to docs/ with VORN_UPDATE_SCREENSHOTS=1.
#include "BancoPlanoPadrao.h"

#include "core/plan/VornDemoPlanoPadrao_U.h"
#include "core/plan/VornReservaContaGruPessoa_U.h"
#include "TelaTeste.h"
#include "host/ui/NFrmCadastro_U.h"
#include "host/ui/NFrmConGridQt_U.h"

#include <QTableView>

using namespace PlanoPadraoTeste;
using ProdutoTeste::Exec;
using VornTesteUi::SalvarTela;

namespace {

// Opens each screen's data module over the demo data, checks its rows and draws it, so a change in
// the demo data changes the counts expected below.
class TelasPlanoPadrao : public BancoPlanoPadrao
{
protected:
    // The three persons are inserted before the demo data, so they already exist when it is
    // loaded.
    void SetUp() override
    {
        BancoPlanoPadrao::SetUp();
        Pessoa(1, 1, "12345678909");
        Pessoa(2, 2, "11222333000181");
        Pessoa(3, 2, "11222333000262");
        VornDemoPlanoPadrao::PlanoPadraoDemo(Con());
    }
    void Tela(const char* classe, const char* arquivo, int linhas)
    {
        auto* dm = Nutilform::CriarDMNovo<TnDMClientDataSet>(QString::fromLatin1(classe));
        // Leaves only this helper, not the test: the screens after it are still tried.
        ASSERT_TRUE(dm) << classe;
        // Owns the module from here on. Being declared before the form, it is destroyed after it,
        // on the early return too, so the form never outlives its data.
        std::unique_ptr<TnDMClientDataSet> dono(dm);
        dm->Abrir();
        EXPECT_EQ(dm->nClientDataSet->RecordCount(), linhas) << classe;
        // A consultation is drawn as a plain grid over the dataset, without the register form.
        if (dm->Descricao.consulta) {
            TnFrmConGridQt frm(dm->nClientDataSet.get());
            frm.resize(760, 360);
            frm.show();
            EXPECT_FALSE(SalvarTela(&frm, QString::fromLatin1(arquivo)).isEmpty()) << classe;
            return;
        }
        TnFrmCadastro frm(dm);
        frm.resize(900, 640);
        frm.show();
        // Counted again in the form's own grid: the dataset may hold the rows while the form does
        // not show them.
        EXPECT_EQ(frm.Grade()->model()->rowCount(), linhas) << classe;
        EXPECT_FALSE(SalvarTela(&frm, QString::fromLatin1(arquivo)).isEmpty()) << classe;
    }
};
} // namespace

TEST_F(TelasPlanoPadrao, CadastrosNaDemonstracao)
{
    Tela("TVornDMGruPessoa", "grupo-clientes-fornecedores.png", 1);
    Tela("TVornDMGruPessoaContaCtb", "grupo-clientes-fornecedores-contas.png", 3);
    Tela("TVornDCGruPessoaContaCtb", "grupo-clientes-fornecedores-contas-consulta.png", 3);
    Tela("TVornDMCfgPlanoPadrao", "configuracao-plano-padrao.png", 1);
}
