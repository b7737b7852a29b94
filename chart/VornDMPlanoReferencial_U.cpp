// Register of the referential plans.
#include "chart/VornDMPlanoReferencial_U.h"

#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/Nutilform_U.h"

namespace {
// Describes the PLANOREFERENCIAL register as data (table, key, fields, menu entry) and adds two
// behaviours to the inherited dataset: a guard on the mask and a detail page on the form. The
// constructor starts from the static DescricaoPlano and adds what the form and menu need.
// ValidarDado and DepoisConfigurar each run the inherited step before their own.
const QString kMascara = QStringLiteral("MASCCLASSIF");
} // namespace

TnDescricaoCadastro TVornDMPlanoReferencial::DescricaoPlano()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("PLANOREFERENCIAL");
    d.chave = QStringLiteral("CODIGOPLANOREFER");
    d.ordem = QStringLiteral("CODIGOPLANOREFER");
    d.caption = QStringLiteral("Plano de Contas Referencial");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOPLANOREFER"), ftInteger, 0, QStringLiteral("Plano Referencial"))
            .Requerido()
            .AutoNumerar()
            .Dicionario(QStringLiteral("CODIGOPLANOREFER")),
        TnCampoCadastro(QStringLiteral("DESCRPLANOREFER"), ftString, 50, QStringLiteral("Descrição"))
            .Requerido()
            .Hint(QStringLiteral("Informe a descrição do plano de contas referencial")),
        TnCampoCadastro(kMascara, ftString, 30, QStringLiteral("Máscara Classificação"))
            .Requerido()
            .Hint(QStringLiteral("Informe a máscara para classificação das contas do plano")),
    };
    return d;
}

TVornDMPlanoReferencial::TVornDMPlanoReferencial()
{
    Descricao = DescricaoPlano();
    Descricao.cadCons = QStringLiteral("VornDCPlanoReferencial");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadPaginas;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Plano de Contas Outros");
    Descricao.menu.caption = QStringLiteral("Plano de Contas Referencial");
    Descricao.menu.indice = 10;
    Descricao.menu.separador = true;
}

void TVornDMPlanoReferencial::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    TField* mascara = Campo(kMascara);
    // An insert returns here, and so does an edit that leaves the mask as it was, so the
    // description of a plan with accounts can still be changed.
    if (nClientDataSet->State() != dsEdit || mascara->AsString() == mascara->OldValue().toString())
        return;
    // One PLANOREFERCONTAS row with this plan's code is enough to refuse the new mask.
    if (Nutildb::PegarTemRegistro(QStringLiteral("PLANOREFERCONTAS"), QStringLiteral("CODIGOCONTA"),
                                  QStringLiteral("CODIGOPLANOREFER = :pPlano"),
                                  {{QStringLiteral("pPlano"), Campo(QStringLiteral("CODIGOPLANOREFER"))->AsInteger()}}))
        throw EnField(kMascara, QStringLiteral("Não é permitido alterar a classificação do plano de contas que já possui "
                                               "contas cadastradas!"));
}

void TVornDMPlanoReferencial::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // The detail class is looked up by its registered name, so the form still opens, without the
    // accounts page, where that class is not registered. A null form is passed over as well.
    if (form && Nutilform::ClasseRegistrada(QStringLiteral("TVornDMPlanoReferContas")))
        Nutilform::CriarDetalheEmPage(form, QStringLiteral("TVornDMPlanoReferContas"), QStringLiteral("CODIGOPLANOREFER"),
                                      QStringLiteral("Plano de Contas Referencial Detalhes"));
}
