// IFRS option register and its detail variant.
#include "config/VornDMOpcaoIFRS_U.h"

#include "config/VornConfigComum_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/Nutilproduto_U.h"

namespace {
// Keeps the single IFRS option of each company and carries its effects to the rest of the program.
// Before an insert the company is checked for an existing option; ValidarDado fills the automatic
// values and tests the dates; once the provider has written the record, the open fiscal period,
// the status register and the IFRS menu actions follow. TemLctoAdocao is the common lock: while
// adoption entries exist, the option date cannot change and the option cannot be deleted. The
// detail variant at the end reuses all of this without the status page.
const char* const kAcoesIFRS[] = {"actTVornDPRelacionarLctoFiscalSocietario", "actVornRRBalancoAberturaIFRS",
                                  "actVornRRBalancoAberturaIFRSGrafico"};
// One name serves both the detail page and the refresh after an insert or delete, so the two
// cannot drift apart.
const QString kStatus = QStringLiteral("TVornDMSTatusExercSocialCTB");
} // namespace

// DATAINIATIVIDADE is enabled and required by the same rule, CTRLAATIVIDADE equal to 1, so it is
// not demanded while it is locked.
TnDescricaoCadastro TVornDMOpcaoIFRS::DescricaoOpcao()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("OPCAOIFRS");
    d.chave = QStringLiteral("CODIGOEMPRESA");
    d.ordem = QStringLiteral("CODIGOEMPRESA");
    d.selecao = QStringLiteral("CODIGOEMPRESA");
    d.caption = QStringLiteral("Optante pelo IFRS");
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto(),
        TnCampoCadastro("DATAOPCAO", ftDate, 0, "Data Adoção").Requerido().Hint("Informe uma data para a adoção do IFRS"),
        TnCampoCadastro("QTDMESSICLOOPER", ftSmallint, 0, "Prazo Ciclo Operacional"),
        TnCampoCadastro("CTRLAATIVIDADE", ftFixedChar, 1, "Controla Atividades").Requerido().Itens("Sim=1;Não=0"),
        TnCampoCadastro("DATAINIATIVIDADE", ftDate, 0, "Data Inicial Controle Atividades")
            .RegraHabilitado("IGUAL ( CTRLAATIVIDADE, 1)")
            .RegraRequerido("IGUAL ( CTRLAATIVIDADE, 1)"),
        TnCampoCadastro("CTRLAATIVBIOLOGICO", ftFixedChar, 1, "Controla Ativos Biológicos").Requerido().Itens("Sim=1;Não=0"),
    };
    return d;
}

TVornDMOpcaoIFRS::TVornDMOpcaoIFRS()
{
    Descricao = DescricaoOpcao();
    Descricao.cadCons = QStringLiteral("TVornDCOpcaoIFRS");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadPaginas;
    Descricao.menu.categoria = QStringLiteral("10 Configurações");
    Descricao.menu.caption = QStringLiteral("Optante pelo IFRS");
    Descricao.menu.indice = 4;
    Descricao.menu.imagem = 101;
    Descricao.menu.pacote = QStringLiteral("Config");
}

void TVornDMOpcaoIFRS::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    // The full register shows the status page. TVornDMOpcaoIFRSDetalhe turns this off after
    // calling this method.
    FAbreDetalhe = true;
    // The rule of the start date depends on this switch, so the date field is evaluated again as
    // soon as the switch changes.
    Campo(QStringLiteral("CTRLAATIVIDADE"))->OnChange = [this](TField*) {
        ChecarConfigurarCampo(QStringLiteral("DATAINIATIVIDADE"));
    };
}

// Accounting entries with origin 'AI' count as adoption entries. The screen, the validation and
// the delete all ask this method, so the three apply the same lock.
bool TVornDMOpcaoIFRS::TemLctoAdocao(int empresa)
{
    return VornConfigComum::TemRegistro(
        QStringLiteral("select 1 from LCTOCTB where CODIGOEMPRESA = ? and CODIGOORIGLCTOCTB = 'AI'"), {empresa});
}

bool TVornDMOpcaoIFRS::TemOpcao(int empresa)
{
    return VornConfigComum::TemRegistro(QStringLiteral("select 1 from OPCAOIFRS where CODIGOEMPRESA = ?"), {empresa});
}

void TVornDMOpcaoIFRS::HabilitarAcoesIFRS(bool habilitado)
{
    for (const char* a : kAcoesIFRS)
        VornConfigComum::HabilitarAcaoMenu(QString::fromLatin1(a), habilitado);
}

void TVornDMOpcaoIFRS::AtualizarAcaoInserir()
{
    // Without a form there is no insert action to update, and the data events that call this
    // method go on normally.
    if (!Form())
        return;
    if (TnAction* a = Form()->FindAction(QStringLiteral("actDataSetInsert"))) {
        const int empresa = VornConfigComum::EmpresaSelecionada();
        // Both sources are needed: a posted row may be in the dataset before it reaches the
        // database, and a stored option may not be loaded in the dataset.
        const bool temNaTela = nClientDataSet->Active() && nClientDataSet->RecordCount() > 0;
        a->SetEnabled(!temNaTela && !TemOpcao(empresa));
    }
}

void TVornDMOpcaoIFRS::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    AtualizarAcaoInserir();
    // the adoption models first, then (on the full register) the fiscal-year status
    form->CriarDetalheEmPage(QStringLiteral("TVornDMOpcaoIFRSModelo"), QStringLiteral("CODIGOEMPRESA"),
                             QStringLiteral("Modelo Adoção IFRS (&1)"));
    // The flag is read while the form is being configured, so it must have its final value by
    // then.
    if (FAbreDetalhe)
        form->CriarDetalheEmPage(kStatus, QStringLiteral("CODIGOEMPRESA"), QStringLiteral("Status do Exercício Social (&2)"));
}

void TVornDMOpcaoIFRS::ConfigurarCampo(TField* campo)
{
    TnDMClientDataSet::ConfigurarCampo(campo);
    if (!campo || !nClientDataSet->Active())
        return;
    if (campo->FieldName() == QLatin1String("DATAOPCAO") && nClientDataSet->RecordCount() > 0) {
        TField* emp = Campo(QStringLiteral("CODIGOEMPRESA"));
        // A row without a company has no entries to look for, so its date stays open. Otherwise
        // one adoption entry is enough to lock it.
        EdEnabledField(campo->FieldName(), emp->IsNull() || !TemLctoAdocao(emp->AsInteger()));
    }
}

void TVornDMOpcaoIFRS::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    const TDataSetState st = nClientDataSet->State();
    if (st != dsInsert && st != dsEdit)
        return;
    TField* ciclo = Campo(QStringLiteral("QTDMESSICLOOPER"));
    // A blank operating cycle becomes 99; a value already entered is kept.
    if (ciclo->IsNull())
        TnSetValorManut(ciclo, 99);
    // Any value other than "1", an empty one included, clears the start date, so no date remains
    // behind a locked field.
    if (Campo(QStringLiteral("CTRLAATIVIDADE"))->AsString() != QLatin1String("1"))
        EdClearField(QStringLiteral("DATAINIATIVIDADE"));
}

void TVornDMOpcaoIFRS::nClientDataSetBeforeInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetBeforeInsert(ds);
    // one option per company
    const int empresa = VornConfigComum::EmpresaSelecionada();
    // The database is asked first; Locate then finds an option that is so far only in the dataset.
    // Aborting at this point stops the insert before a new row exists. With no company selected
    // the check is skipped.
    if (empresa > 0 && (TemOpcao(empresa) || (ds->Active() && ds->Locate(QStringLiteral("CODIGOEMPRESA"), empresa))))
        Abort();
}

void TVornDMOpcaoIFRS::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    const int empresa = VornConfigComum::EmpresaSelecionada();
    if (empresa > 0)
        Campo(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(empresa);
    // Both switches are required and start as "0", which leaves the activity start date locked on
    // a new row.
    Campo(QStringLiteral("CTRLAATIVIDADE"))->SetAsString(QStringLiteral("0"));
    Campo(QStringLiteral("CTRLAATIVBIOLOGICO"))->SetAsString(QStringLiteral("0"));
}

void TVornDMOpcaoIFRS::ValidarDado()
{
    // the same automatic values headless as on the screen
    ConfigurarAutoValor(this);
    TnDMClientDataSet::ValidarDado();
    TField* opcao = Campo(QStringLiteral("DATAOPCAO"));
    // The dates are compared only when activities are controlled. A start on the option date
    // itself is accepted; one day earlier is refused.
    if (Campo(QStringLiteral("CTRLAATIVIDADE"))->AsString() == QLatin1String("1")
        && Campo(QStringLiteral("DATAINIATIVIDADE"))->AsDate() < opcao->AsDate())
        throw EnField(QStringLiteral("DATAINIATIVIDADE"),
                      QStringLiteral("A data de inicio para o controle de atividades deve ser maior ou igual a data de opção!"));
    // the screen disables the date while adoption entries exist; a change made anyway is refused too
    if (nClientDataSet->State() == dsEdit && Nutilproduto::ParaData(opcao->OldValue()) != opcao->AsDate()
        && TemLctoAdocao(Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger()))
        throw EnField(opcao->FieldName(),
                      QStringLiteral("A data de adoção não poderá ser alterada! Existe movimentação contábil para o IFRS..."));
}

// Posting changes the row count of the dataset, so the insert action is evaluated here and again
// once the provider has updated the database.
void TVornDMOpcaoIFRS::nClientDataSetAfterPost(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterPost(ds);
    AtualizarAcaoInserir();
}

void TVornDMOpcaoIFRS::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // Checked before the inherited handler, so a refused delete stops before any of the base
    // class's own work.
    if (TemLctoAdocao(Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger()))
        throw Exception(QStringLiteral("A Opção não poderá ser excluída! Existe movimentação contábil para o IFRS..."));
    TnDMClientDataSet::nClientDataSetBeforeDelete(ds);
}

// Insert and delete have opposite effects on the menu actions, while an edit goes straight to the
// common steps at the end. Company and date are read from delta, the record being applied, and not
// from the row the screen is on.
void TVornDMOpcaoIFRS::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                         TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    TControleExercicioSocialCtb& exercicio = ControleExercicioSocialCtb();
    if (tipo == ukInsert) {
        // the open period starts on the adoption date, once the option is in the database
        const int empresa = delta->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
        const QDate data = delta->FieldByName(QStringLiteral("DATAOPCAO"))->AsDate();
        // Company and date are set before the period is created, and the status register is
        // refreshed after that, so that it can show the new period.
        exercicio.SetCodigoEmpresa(empresa);
        exercicio.SetData(data);
        exercicio.CriarPeriodoEmAberto(Nutilsessao::CodigoUsuario(), data);
        Nutilform::AtualizarDM(kStatus);
        HabilitarAcoesIFRS(true);
    } else if (tipo == ukDelete) {
        exercicio.Clear();
        Nutilform::AtualizarDM(kStatus);
        HabilitarAcoesIFRS(false);
    }
    // Runs for inserts, edits and deletes alike, because a changed option date also makes earlier
    // knowledge of the option outdated.
    ControleOpcaoIFRS().LimparChave();
    AtualizarAcaoInserir();
}

// The base constructor has already filled the description; this variant only switches off the
// rights control of its menu entry.
TVornDMOpcaoIFRSDetalhe::TVornDMOpcaoIFRSDetalhe()
{
    Descricao.menu.controlaDireito = false;
}

void TVornDMOpcaoIFRSDetalhe::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The count taken beforehand limits the change to the actions added by the base call. If the
    // list had 12 actions and one is added, only index 12 loses its menu entry.
    const int antes = lista.Count();
    TVornDMOpcaoIFRS::GerarPrincAction(lista, onExecute);
    for (int i = antes; i < lista.Count(); ++i)
        lista[i]->CriarMenu = false;
}

void TVornDMOpcaoIFRSDetalhe::AfterConstruction()
{
    TVornDMOpcaoIFRS::AfterConstruction();
    // Must come after the base call, which sets the flag to true; in the reverse order the detail
    // variant would show the status page as well.
    FAbreDetalhe = false;
}
