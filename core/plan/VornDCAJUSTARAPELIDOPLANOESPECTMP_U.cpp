// Lookup of the work rows of the digital-bookkeeping nickname adjustment.
#include "core/plan/VornDCAJUSTARAPELIDOPLANOESPECTMP_U.h"

#include "host/framework/NAction_U.h"

// The constructor only fills the Descricao inherited from TnDMClientDataSet and runs no query.
// Since d is a reference, the assignments act on the member itself.
TVornDCAJUSTARAPELIDOPLANOESPECTMP::TVornDCAJUSTARAPELIDOPLANOESPECTMP()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("AJUSTARAPELIDOPLANOESPECTMP");
    // The key separates its columns with semicolons and the order below uses commas. Both name the
    // same four columns in the same sequence, so a change to one belongs in the other.
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOUSUARIO;ID");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOESTAB, CODIGOUSUARIO, ID");
    d.caption = QStringLiteral("Ajustar Apelido Plano de contas Temp");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    // The key columns are hidden but must stay in the list, because chave and ordem refer to them.
    // ORDENACAO is hidden too, yet the rows are sorted by ID within company, branch and user, not
    // by it.
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint).Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOESTAB"), ftSmallint).Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOUSUARIO"), ftSmallint).Oculto(),
        TnCampoCadastro(QStringLiteral("ID"), ftInteger, 0, QStringLiteral("Identificador")).Oculto(),
        TnCampoCadastro(QStringLiteral("REGISTRO"), ftString, 4, QStringLiteral("Registro")),
        TnCampoCadastro(QStringLiteral("DATA"), ftDate, 0, QStringLiteral("Data")),
        TnCampoCadastro(QStringLiteral("NATUREZA"), ftSmallint, 0, QStringLiteral("Natureza")),
        TnCampoCadastro(QStringLiteral("TIPO"), ftString, 1, QStringLiteral("Tipo Conta")),
        TnCampoCadastro(QStringLiteral("NIVEL"), ftFloat, 0, QStringLiteral("Nível")),
        TnCampoCadastro(QStringLiteral("ORDENACAO"), ftString, 20, QStringLiteral("Ordenação")).Oculto(),
        TnCampoCadastro(QStringLiteral("CLASSIFICACAO"), ftString, 60, QStringLiteral("Conta/Classificação")),
        TnCampoCadastro(QStringLiteral("CLASSIFICACAOANT"), ftString, 60, QStringLiteral("Conta/Classificação Nível")),
        TnCampoCadastro(QStringLiteral("DESCRICAO"), ftString, 255, QStringLiteral("Descrição")),
    };
    // Copies the caption set above, so it has to come after that assignment.
    d.menu.caption = d.caption;
    d.menu.controlaDireito = false;
}

// GerarActionMenu can return null, hence the test before the action is changed.
void TVornDCAJUSTARAPELIDOPLANOESPECTMP::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // the lookup of a field of the adjustment's detail register, no menu item of its own
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}
