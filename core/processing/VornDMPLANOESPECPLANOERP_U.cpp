// Relation of an outside ERP's accounts with the company chart.
#include "core/processing/VornDMPLANOESPECPLANOERP_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/Nutilsessao_U.h"

namespace {
// Keeps one relation per company, establishment and ERP account, and lets it point only at an
// analytic account. A new row is filled from the current selection, and focus then goes to the
// account type. Choosing the company account fires a change handler that looks up its type at
// once, while the duplicate test waits for ValidarDado. The account lookup uses the company in the
// row, so the company has to be filled before the account.
const QString kChave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CONTACTBERP");
const QString kConta = QStringLiteral("CONTACTB");
} // namespace

TnDescricaoCadastro TVornDMPLANOESPECPLANOERP::DescricaoPlanoERP()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLANOESPECPLANOERP");
    d.chave = kChave;
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOESTAB, CONTACTBERP");
    d.caption = QStringLiteral("Plano Contas ERP");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido(),
        TnCampoCadastro("CODIGOESTAB", ftSmallint, 0, "Filial").Requerido(),
        TnCampoCadastro("TIPOCONTA", ftSmallint, 0, "Tipo Conta").Requerido()
            .Itens(QStringLiteral("Sintética=1;Analítica=2")).Hint(QStringLiteral("Tipo da conta contábil")),
        TnCampoCadastro("CLASSIFCONTA", ftString, 30, "Classificação Conta"),
        TnCampoCadastro("CONTACTBERP", ftLargeint, 0, "Conta Contábil ERP").Requerido(),
        TnCampoCadastro("DESCRCTBERP", ftString, 50, "Descrição da Conta Contábil do ERP"),
        TnCampoCadastro("CONTACTB", ftLargeint, 0, "Conta Contábil").Requerido().Dicionario(QStringLiteral("CONTACTB")),
    };
    d.menu.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico");
    d.menu.caption = QStringLiteral("Plano Contas ERP");
    d.menu.indice = 55;
    d.menu.controlaDireito = false;
    return d;
}

TVornDMPLANOESPECPLANOERP::TVornDMPLANOESPECPLANOERP()
{
    // The description shared with the consultation is copied and then extended with what belongs
    // to this register alone: its companion, the grid form and the manual selection check.
    Descricao = DescricaoPlanoERP();
    Descricao.cadCons = QStringLiteral("TVornDCPLANOESPECPLANOERP");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadGrid;
    SetVerificaSelecaoManual(QStringLiteral("CODIGOEMPRESA"));
}

void TVornDMPLANOESPECPLANOERP::AfterConstruction()
{
    TVornCadastroSemItemMenu::AfterConstruction();
    Campo(kConta)->OnChange = [this](TField* f) { nClientDataSetCONTACTBChange(f); };
}

void TVornDMPLANOESPECPLANOERP::DepoisConfigurar(Nutilform::TnForm* form)
{
    TVornCadastroSemItemMenu::DepoisConfigurar(form);
    if (!form || Nutil::EhCloud())
        return;
    for (const char* nome : {"actManut", "actLocalizarCampo"})
        if (TnAction* a = form->FindAction(QString::fromLatin1(nome))) {
            // Both actions are disabled as well as hidden, so neither the button nor another way
            // of firing the action is left. In cloud mode the form keeps them.
            a->SetEnabled(false);
            a->SetVisible(false);
        }
}

void TVornDMPLANOESPECPLANOERP::nClientDataSetAfterOpen(TnClientDataSet* ds)
{
    TVornCadastroSemItemMenu::nClientDataSetAfterOpen(ds);
    // On screen the rows follow the classification, then the type and the ERP account, unlike the
    // key order in the description. The index is set again at each opening.
    ds->SetIndexFieldNames(QStringLiteral("CLASSIFCONTA;TIPOCONTA;CONTACTBERP"));
}

void TVornDMPLANOESPECPLANOERP::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    if (Nutil::EhWeb())
        return;
    // The assignments below need a dataset that is open for editing, so one that has already left
    // the insert state is put into edit.
    if (ds->State() != dsInsert)
        ds->Edit();
    // The selection uses mixed-case names and the table upper-case ones: "CodigoEstab" is read
    // from the selection and written to CODIGOESTAB. A name absent from the selection leaves its
    // field as it was.
    for (const char* nome : {"CodigoEmpresa", "CodigoEstab"}) {
        const QString n = QString::fromLatin1(nome);
        if (SelecaoAtual().Existe(n))
            TnSetValorManut(Campo(n.toUpper()), SelecaoAtual().Valor(n));
    }
    if (Form())
        Form()->Eventos().FocarCampo(QStringLiteral("TIPOCONTA"));
}

void TVornDMPLANOESPECPLANOERP::nClientDataSetCONTACTBChange(TField* campo)
{
    // An empty account is left to the required-field rule. This return also ends the handler
    // should the Clear below fire it again.
    if (campo->IsNull())
        return;
    const QVariant tipo = Nutildb::PegarValorCampo(
        QStringLiteral("PLANOESPEC"), QStringLiteral("TIPOCONTA"), QStringLiteral("CONTACTB = :conta and CODIGOEMPRESA = :empresa"),
        {{QStringLiteral("conta"), campo->Value()}, {QStringLiteral("empresa"), Campo(QStringLiteral("CODIGOEMPRESA"))->Value()}});
    // Only type 2, analytic, gets through. An account the company does not have yields no type and
    // is refused with the same message as a synthetic one.
    if (tipo.isValid() && !tipo.isNull() && tipo.toInt() == 2)
        return;
    campo->Clear();
    throw EnField(kConta, QStringLiteral("Não é possível fazer o relacionamento com contas sintéticas. Favor verifique."));
}

void TVornDMPLANOESPECPLANOERP::ValidarDado()
{
    TnClientDataSet& ds = *nClientDataSet;
    // The test is limited to inserts, since a row being edited would find itself in the table.
    if (ds.State() == dsInsert) {
        const QVariantList chave = {Campo(QStringLiteral("CODIGOEMPRESA"))->Value(), Campo(QStringLiteral("CODIGOESTAB"))->Value(),
                                    Campo(QStringLiteral("CONTACTBERP"))->Value()};
        const bool existe = Nutildb::PegarTemRegistro(
            QStringLiteral("PLANOESPECPLANOERP"), QStringLiteral("CONTACTBERP"),
            QStringLiteral("CODIGOEMPRESA = :empresa and CODIGOESTAB = :estab and CONTACTBERP = :conta"),
            {{QStringLiteral("empresa"), chave[0]}, {QStringLiteral("estab"), chave[1]}, {QStringLiteral("conta"), chave[2]}});
        if (existe) {
            // The order matters: the key was copied into chave before Cancel discards the new row,
            // and only then can the cursor move to the existing relation. The exception comes
            // last, so the user reads the message with that row already selected.
            ds.Cancel();
            ds.Locate(kChave, QVariant(chave));
            throw Exception(QStringLiteral("Já existe registro cadastrado com essa Empresa, Filial e Conta Contábil ERP."));
        }
    }
    TVornCadastroSemItemMenu::ValidarDado();
}
