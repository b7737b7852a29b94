// Query generator of the books.
#include "workarea/VornDPConfiguradorConsultaPersonalizada_U.h"

#include "workarea/VornConstrutorConsultaPersonalizada_U.h"

using namespace VornConsultaPersonalizada;

// Adapts the general query generator to the books in two steps around the form's configuration.
// Before it, the factory for the books' own SQL builder is installed; after it, the tables offered
// to the user are registered and the navigation bar is rebuilt from them.
TVornDPConfiguradorConsultaPersonalizada::TVornDPConfiguradorConsultaPersonalizada()
{
    Menu.categoria = QStringLiteral("03 Consultas\\10 Consultas Personalizadas");
    Menu.caption = QStringLiteral("Gerador de Consultas");
    Menu.indice = 0;
    CaptionProcesso = Menu.caption;
}

void TVornDPConfiguradorConsultaPersonalizada::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDPConfiguradorConsultaPersonalizada::AntesConfigurar(form);
    // The definition is taken by value and moved into the builder, and the caller owns the builder
    // it gets back.
    SetConstrutor([](TnDefConsultaPersonalizada def) {
        return std::unique_ptr<TnConstrutorConsultaPersonalizada>(new TVornConstrutorConsultaPersonalizada(std::move(def)));
    });
}

void TVornDPConfiguradorConsultaPersonalizada::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDPConfiguradorConsultaPersonalizada::DepoisConfigurar(form);
    TipoAcao = 8;
    const QString lctos = QStringLiteral("Lançamentos"), cadastros = QStringLiteral("Cadastros");
    // Each posting table is registered once per side. The debit entry of kLctoCtb names the credit
    // account column in its list, and the credit entry names the debit one.
    AddTabela(kLctoCtb, lctos, kDebito, QStringLiteral("Lançamento a Débito"), {QStringLiteral("CONTACTBCRED")});
    AddTabela(kLctoGer, lctos, kDebito, QStringLiteral("Gerenciais a Débito"), {QStringLiteral("NATURLCTOCTB")});
    AddTabela(kLctoCtb, lctos, kCredito, QStringLiteral("Lançamento a Crédito"), {QStringLiteral("CONTACTBDEB")});
    AddTabela(kLctoGer, lctos, kCredito, QStringLiteral("Gerenciais a Crédito"), {QStringLiteral("NATURLCTOCTB")});
    AddTabela(QStringLiteral("TVornDMPlanoEspec"), cadastros, kCadastro, QString());
    AddTabela(QStringLiteral("TVornDMHistoricoCtb"), cadastros, kCadastro, QString());
    RebuildNavBar();
}
