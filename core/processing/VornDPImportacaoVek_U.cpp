// Import of accounting data from the document service, with the relation registers.
#include "core/processing/VornDPImportacaoVek_U.h"

#include "core/processing/VornDPExportacaoVek_U.h"

#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NForm_U.h"

#include <memory>

namespace {

struct TnRegistroRelacao
{
    const char* acao;
    const char* caption;
    int imagem;
    const char* atalho;
    const char* classe;
};
// One action and one tool button are built from each row. Captions hold accented text and are read
// as UTF-8; the other strings are plain ASCII, so Latin-1 is enough for them.
const TnRegistroRelacao kRegistros[] = {
    {"nActPlanoContasPlanoERP", "Relacionamento de contas", 316, "Ctrl+F10", "TVornDMPLANOESPECPLANOERP"},
    {"nActHistoricoContabil", "Histórico Contábil", 115, "Ctrl+F11", "TVornDMRELACHISTORICOCTB"},
};

} // namespace

TVornDPImportacaoVek::TVornDPImportacaoVek()
{
    CaptionProcesso = QStringLiteral("Importar Dados do Serviço de Documentos");
    Menu.categoria = QStringLiteral("150 Arquivos\\100 Orvane\\300 -Serviço de Documentos");
    Menu.caption = QStringLiteral("Importar Dados do Serviço de Documentos");
}

void TVornDPImportacaoVek::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnVekDPImportacaoBase::GerarPrincAction(lista, onExecute);
    // Runs after the base call, so it marks FAction as the base has left it.
    VornVek::MarcarAcaoDoModulo(FAction);
}

void TVornDPImportacaoVek::Executar()
{
    TnVekDPImportacaoBase::Executar();
    // Refreshes the widgets only once the base run has returned, so they are not updated from a
    // state before the import.
    AtualizarWidgets();
}

// Adds the register actions, then sets up the data groups and widgets, and calls the base last, so
// the base configures a form that already holds them.
void TVornDPImportacaoVek::DepoisConfigurar(Nutilform::TnForm* form)
{
    for (const TnRegistroRelacao& r : kRegistros) {
        auto a = std::make_unique<TnActAbrirCadastro>();
        a->Name = QString::fromLatin1(r.acao);
        a->Caption = QString::fromUtf8(r.caption);
        a->Hint = a->Caption;
        a->Category = QStringLiteral("Actions Orvane");
        a->ImageIndex = r.imagem;
        a->ShortCut = QString::fromLatin1(r.atalho);
        a->Classe = QString::fromLatin1(r.classe);
        a->CriarMenu = false;
        a->ControlaDireito = false;
        // The class name is captured by value because the action is moved into the form and the
        // local pointer ends with each loop pass. The captured this must outlive the form's
        // actions. The re-import follows when the modal form returns, whatever the user did there,
        // as its result is not checked.
        a->OnExecute = [this, classe = a->Classe](TnAction& acao) {
            Nutilform::ShowFormModal(classe);
            ExecutarReImportar(&acao);
        };
        form->Acoes().Add(std::move(a));
        // The button is given the same name as the action added just before it. The texts come
        // from the row because a is empty after the move.
        form->CriarToolButton(QString::fromLatin1(r.acao), QString::fromUtf8(r.caption), QString::fromUtf8(r.caption));
    }
    ConfigurarGruposDeDadosContabil();
    ConfigurarWidgets();
    TnVekDPImportacaoBase::DepoisConfigurar(form);
}

void TVornDPImportacaoVek::ExecutarAposAbrirLink()
{
    TnVekDPImportacaoBase::ExecutarAposAbrirLink();
    // Opening the link leads straight to a re-import, after the base has done its own handling.
    Reimportar();
}

void TVornDPImportacaoVek::ExecutarReImportar(TnAction*)
{
    Reimportar();
}
