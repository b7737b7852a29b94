// Form of the opening balances typed on balance-sheet pages.
#include "entry/openingbalance/VornFrmConfigImpantacaoSaldos_U.h"

#include "entry/openingbalance/VornDPConfigImplantacaoSaldos_U.h"

#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"

// Fetches the process that owns this object and builds its form around it: a parameters page, then
// a balances page with two tree grids, plus the tool buttons. No rule or state of its own is kept
// here. Cell styles, page changes, closing, saving and searching are all forwarded to the process
// by lambdas. These capture a plain pointer to it, so the process has to stay alive as long as the
// form can raise events.
TVornDPConfigImplantacaoSaldos* TVornFrmConfigImpantacaoSaldos::Processo() const
{
    return dynamic_cast<TVornDPConfigImplantacaoSaldos*>(Owner());
}

void TVornFrmConfigImpantacaoSaldos::DepoisConfigurar(Nutilform::TnForm* form)
{
    using namespace Nutilform;
    TVornDPConfigImplantacaoSaldos* proc = Processo();
    // An owner of another class gives null from the cast, and the form is then left without these
    // pages.
    if (!form || !proc)
        return;
    TnPageControl* paginas = CriarPageControl(form, TVornDPConfigImplantacaoSaldos::NomePaginas());
    // The order of creation fixes the page indexes: parameters 0, balances 1.
    TnTabSheet* parametros = form->CriarTabSheet(QStringLiteral("Parâmetros"), QStringLiteral("FTabSheetParams"), paginas);
    TnTabSheet* saldos = form->CriarTabSheet(QStringLiteral("Implantação de Saldos Múltiplas Contas"),
                                             QStringLiteral("FTabSheetSaldosMultiplas"), paginas);
    // assets on the left, liabilities on the right, half the width each
    saldos->SetLayout(QStringLiteral("LadoALado"), true);
    // The parameter area already exists on the form and is only moved to the first page.
    AreaParametros(form)->SetParent(parametros);
    struct Lado { const char* grade; const char* tabela; const char* caption; };
    TnGrade* grades[2] = {};
    int i = 0;
    for (const Lado& l : {Lado{"nDBGridEhAtivo", "MTEhAtivo", "Ativo"}, Lado{"nDBGridEhPassivo", "MTEhPassivo", "Passivo"}}) {
        TnGrade* g = form->CriarGrade(QString::fromLatin1(l.grade), QString::fromLatin1(l.tabela), saldos);
        g->SetCaption(QString::fromLatin1(l.caption));
        g->SetEditavel(true);
        g->SetArvore(QStringLiteral("ID"), QStringLiteral("IDPARENT"));
        g->SetOrdenavel(false);           // the tree keeps the chart's order
        g->SetPesquisaHabilitada(false);  // the process's own search (Ctrl+F3, F3)
        g->SetPickList(QStringLiteral("NATUREZASALDO"), QStringLiteral("Débito=1;Crédito=-1"));
        g->OnEstiloCelula = [proc](TnGrade& grade, TField* campo, TnEstilo& estilo) {
            proc->nDBGridEhDrawColumnCell(grade, campo, estilo);
        };
        grades[i++] = g;
    }
    // Index 0 is the assets grid because the loop above lists it first; swapping its entries would
    // swap the grids in the process.
    proc->SetGrades(grades[0], grades[1]);
    paginas->OnChanging = [proc](TnPageControl& pc, bool& permitir) { proc->nPageControlOnChanging(pc, permitir); };
    // The question is skipped when podeFechar already arrives false. The handler does not change
    // the flag, so answering "Não" does not stop the closing.
    form->Eventos().EncadearCloseQuery([proc](bool& podeFechar) {
        if (podeFechar)
            proc->VerificarAlteracaoPendente();
    });
    CriarToolButtonAcao(form, QStringLiteral("Salvarconfiguraes1"), QStringLiteral("Salvar configurações"),
                        QStringLiteral("Salvar configurações"), QStringLiteral("F4"), 8,
                        [proc](TnAction&) { proc->Salvarconfiguraes1Click(); });
    CriarToolButtonAcao(form, QStringLiteral("actPesquisar"), QStringLiteral("Pesquisar"), QStringLiteral("Pesquisar"),
                        QStringLiteral("Ctrl+F3"), 26, [proc](TnAction&) { proc->actPesquisarExecute(); });
    CriarToolButtonAcao(form, QStringLiteral("actPesquisarNext"), QStringLiteral("Pesquisar próxima"),
                        QStringLiteral("Pesquisa próxima"), QStringLiteral("F3"), 49,
                        [proc](TnAction&) { proc->actPesquisarNextExecute(); });
    proc->npqPowerParam.Param(QStringLiteral("pCodigoEstab")).SetVisivel(true);
}
