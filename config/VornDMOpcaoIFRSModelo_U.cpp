// IFRS adoption-model periods.
#include "config/VornDMOpcaoIFRSModelo_U.h"

#include "config/VornConfigComum_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Nutilproduto_U.h"

using namespace Nutilproduto;

// Keeps the IFRS adoption-model periods of a company as an unbroken chain of dates. A new row
// receives the selected company and model 1, and the user supplies the period. ValidarDado then
// compares the period with the option date in OPCAOIFRS and with the company's other rows in
// OPCAOIFRSMODELO. Its checks build on one another: the neighbour checks count on the overlap
// check having already passed.
TnDescricaoCadastro TVornDMOpcaoIFRSModelo::DescricaoModelo()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("OPCAOIFRSMODELO");
    d.chave = QStringLiteral("CODIGOEMPRESA;DATAINICIAL");
    d.ordem = QStringLiteral("CODIGOEMPRESA,DATAINICIAL");
    d.selecao = QStringLiteral("CODIGOEMPRESA");
    d.caption = QStringLiteral("Modelo Adoção IFRS");
    d.campos = {
        TnCampoCadastro("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido().Oculto(),
        TnCampoCadastro("DATAINICIAL", ftDate, 0, "Data Inicial").Requerido(),
        TnCampoCadastro("DATAFINAL", ftDate, 0, "Data Final").Requerido(),
        TnCampoCadastro("MODELOADOCAO", ftInteger, 0, "Modelo Adoção")
            .Requerido()
            .Itens("Normal (Completa)=1;PME (Pequenas e Médias Empresas)=2;"
                   "ITG (Modelo Simplificado para Pequenas e Médias Empresas)=3"),
    };
    return d;
}

TVornDMOpcaoIFRSModelo::TVornDMOpcaoIFRSModelo()
{
    Descricao = DescricaoModelo();
    Descricao.cadCons = QStringLiteral("TVornDCOpcaoIFRSModelo");
    Descricao.menu.categoria = QStringLiteral("10 Configurações");
    Descricao.menu.caption = QStringLiteral("Modelo Adoção IFRS");
    Descricao.menu.indice = 4;
    Descricao.menu.controlaDireito = false;
    Descricao.menu.pacote = QStringLiteral("Config");
}

void TVornDMOpcaoIFRSModelo::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    const int empresa = VornConfigComum::EmpresaSelecionada();
    if (empresa > 0)
        Campo(QStringLiteral("CODIGOEMPRESA"))->SetAsInteger(empresa);
    // The model is required and starts as 1, "Normal (Completa)"; the two dates are left to the
    // user.
    Campo(QStringLiteral("MODELOADOCAO"))->SetAsInteger(1);
}

// Each failed check throws an EnField naming the field concerned, so the first failure ends the
// validation.
void TVornDMOpcaoIFRSModelo::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    const QString campo = QStringLiteral("DATAINICIAL");
    const int empresa = Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    const QDate inicio = Campo(campo)->AsDate();
    const QDate fim = Campo(QStringLiteral("DATAFINAL"))->AsDate();
    // Read again at every validation, so a value from another company is not carried over. Without
    // a valid option date the lower limit is skipped.
    FDataOpcao = ParaData(PegarValor(QStringLiteral("select DATAOPCAO from OPCAOIFRS where CODIGOEMPRESA = ?"), {empresa}));
    if (FDataOpcao.isValid() && inicio < FDataOpcao)
        throw EnField(campo, QStringLiteral("A data inicial para o modelo de adoção deve ser maior ou igual a data de opção!"));
    // Equal dates are refused too: a period from day 10 must end on day 11 or later.
    if (fim <= inicio)
        throw EnField(campo, QStringLiteral("A data inicial não pode ser maior ou igual que a data final!"));
    // the other stored models of the company (the row's own key left out)
    const QDate proprio = nClientDataSet->State() == dsEdit ? ParaData(Campo(campo)->OldValue()) : QDate();
    // This tail is shared by the queries below. Its two placeholders come first, so added
    // conditions go after it and their values after those of chave.
    const QString outros = QStringLiteral(" from OPCAOIFRSMODELO where CODIGOEMPRESA = ? and DATAINICIAL <> ?");
    // An edit excludes the row by its old start date, because the key itself may have been changed
    // on the screen. An insert has no stored row to exclude; it uses the first day of year 1,
    // since a SQL comparison with null would match no row at all.
    const QVariantList chave{empresa, proprio.isValid() ? proprio : QDate(1, 1, 1)};
    // periods overlap when each starts before the other ends (a model inside or around another too)
    if (PegarTemRegistro(QStringLiteral("select 1") + outros + QStringLiteral(" and DATAINICIAL <= ? and DATAFINAL >= ?"),
                         chave + QVariantList{fim, inicio}))
        throw EnField(campo, QStringLiteral("A data inicial e final informada está dentro de um intervalo já cadastrado! "
                                            "Verifique..."));
    // With no other row this is the first model, and outside the cloud it must start exactly on
    // the option date. If no option date was found, the comparison fails and the model is refused.
    if (!Nutil::EhCloud() && !PegarTemRegistro(QStringLiteral("select 1") + outros, chave) && inicio != FDataOpcao)
        throw EnField(campo, QStringLiteral("A data inicial do primeiro modelo deve ser igual a data da opção!"));
    const QDate anterior =
        ParaData(PegarValor(QStringLiteral("select max(DATAFINAL)") + outros + QStringLiteral(" and DATAFINAL < ?"),
                            chave + QVariantList{inicio}));
    // Overlaps are already ruled out, so the latest end before this start belongs to the direct
    // predecessor. If that one ends on day 10, this model must start on day 11.
    if (anterior.isValid() && inicio != anterior.addDays(1))
        throw EnField(campo, QStringLiteral("A data inicial do modelo deve ser igual ao dia posterior a data final do "
                                            "modelo anterior!"));
    // a model followed by another keeps meeting it when its end changes
    const QDate seguinte =
        ParaData(PegarValor(QStringLiteral("select min(DATAINICIAL)") + outros + QStringLiteral(" and DATAINICIAL > ?"),
                            chave + QVariantList{inicio}));
    // The same rule seen from the other side: with the next model starting on day 20, this one
    // must end on day 19. A model placed between two others has to meet both.
    if (seguinte.isValid() && fim.addDays(1) != seguinte)
        throw EnField(QStringLiteral("DATAFINAL"), QStringLiteral("A data final do modelo deve ser igual ao dia anterior "
                                                                  "a data inicial do modelo seguinte!"));
}
