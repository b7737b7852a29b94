// Read-only register of the previous chart's accounts of an account.
#include "chart/VornDMPLANOESPECPLANOANTERIOR_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"

namespace {
// Shows the accounts of a previous chart, with their balances, beside the current account, and
// keeps them from being changed at three levels. The constructor marks every field read-only,
// DepoisConfigurar disables the form's insert, edit and delete actions, and the dataset's before
// events throw through SomenteConsulta. The last level also holds when the operation is started
// from code rather than from a button.
[[noreturn]] void SomenteConsulta()
{
    throw Exception(QStringLiteral("O plano de contas anterior é somente para consulta."));
}
} // namespace

std::vector<TnCampoCadastro> TVornDMPLANOESPECPLANOANTERIOR::CamposPlanoAnterior()
{
    TLookupCadastro conta;
    conta.Cadastro = QStringLiteral("VornDMPlanoEspec");
    conta.DataSetNome = QStringLiteral("VornDCPlanoEspec");
    // An account is identified by company and number together, so both fields take part in finding
    // its description.
    conta.KeyFields = QStringLiteral("CODIGOEMPRESA;CONTACTB");
    conta.ResultField = QStringLiteral("DescrConta");
    // The nature of the balance is kept apart from its value, in the hidden NATURSALDO: 1 for
    // debit, -1 for credit. DATASALDO is shown as month and year only, so a balance dated
    // 31/12/2020 reads 12/2020.
    return {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOESTAB"), ftSmallint, 0, QStringLiteral("Estabelecimento")).Requerido()
            .SomenteLeitura(),
        TnCampoCadastro(QStringLiteral("CONTACTB"), ftLargeint).Oculto().Lookup(conta),
        TnCampoCadastro(QStringLiteral("SEQUENCIA"), ftSmallint, 0, QStringLiteral("Sequência"))
            .Hint(QStringLiteral("Número da sequência")),
        TnCampoCadastro(QStringLiteral("CLASSIFCONTAANTERIOR"), ftString, 30,
                        QStringLiteral("Classificação Contábil Plano Anterior")),
        TnCampoCadastro(QStringLiteral("CONTACTBANTERIOR"), ftString, 20, QStringLiteral("Conta Contábil Plano Anterior")),
        TnCampoCadastro(QStringLiteral("DESCRCONTAANTERIOR"), ftString, 50,
                        QStringLiteral("Descrição Conta Contábil Plano Anterior")),
        TnCampoCadastro(QStringLiteral("VALORSALDO"), ftFMTBcd, 2, QStringLiteral("Valor Saldo")).Precisao(18)
            .Formato(QStringLiteral("#,##0.00")),
        TnCampoCadastro(QStringLiteral("DATASALDO"), ftDate, 0, QStringLiteral("Período Saldo")).Formato(QStringLiteral("mm/yyyy")),
        TnCampoCadastro(QStringLiteral("NATURSALDO"), ftSmallint).Requerido().Oculto()
            .Itens(QStringLiteral("Débito=1;Crédito=-1")),
    };
}

TVornDMPLANOESPECPLANOANTERIOR::TVornDMPLANOESPECPLANOANTERIOR()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("PLANOESPECPLANOANTERIOR");
    // SEQUENCIA completes the key, so one account of an establishment can have several previous
    // accounts.
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CONTACTB;SEQUENCIA");
    // Unlike in the key, the account comes before the establishment here, which keeps the rows of
    // one account together across establishments.
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOESTAB, SEQUENCIA");
    d.caption = QStringLiteral("Plano de Contas Anterior");
    d.cadCons = QStringLiteral("VornDCPLANOESPECPLANOANTERIOR");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    d.campos = CamposPlanoAnterior();
    // The loop takes each field by reference; over copies, the read-only mark would be lost and
    // only CODIGOESTAB, marked in the list itself, would keep it.
    for (TnCampoCadastro& c : d.campos)
        c.SomenteLeitura();
    d.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros");
    d.menu.caption = QStringLiteral("Plano de Contas Anterior");
    d.menu.indice = 40;
    SetInsercaoContinua(false);
}

void TVornDMPLANOESPECPLANOANTERIOR::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // Remembers where this register's actions begin, so that Ocultar is given that position and
    // not the start of a list that may already hold others.
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde, true);
}

void TVornDMPLANOESPECPLANOANTERIOR::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // The base class is configured even without a form; only the disabling of actions needs one.
    if (!form)
        return;
    // Actions are looked up by name, and one the form does not have is skipped.
    for (const char* nome : {"actDataSetInsert", "actDataSetDelete", "actDataSetEdit"})
        if (TnAction* a = form->FindAction(QString::fromLatin1(nome)))
            a->SetEnabled(false);
}

// An exception in a before event stops the operation before the dataset changes state, so no row
// is opened for insertion or editing and none is removed.
void TVornDMPLANOESPECPLANOANTERIOR::nClientDataSetBeforeInsert(TnClientDataSet*) { SomenteConsulta(); }
void TVornDMPLANOESPECPLANOANTERIOR::nClientDataSetBeforeEdit(TnClientDataSet*) { SomenteConsulta(); }
void TVornDMPLANOESPECPLANOANTERIOR::nClientDataSetBeforeDelete(TnClientDataSet*) { SomenteConsulta(); }
