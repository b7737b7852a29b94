// Lookup of the activities of a company.
#include "chart/VornDCAtivDiferenc_U.h"

#include "chart/VornAcoesOcultas_U.h"
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"

TVornDCAtivDiferenc::TVornDCAtivDiferenc()
{
    TnDescricaoCadastro& d = Descricao;
    d.tabela = QStringLiteral("ATIVDIFERENC");
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOATIVDIF");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOATIVDIF");
    d.caption = QStringLiteral("Atividades");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.consulta = true;
    d.tipoForm = Nutilform::TnTipoForm::ConGrid;
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGOEMPRESA"), ftSmallint, 0, QStringLiteral("Empresa")).Oculto(),
        TnCampoCadastro(QStringLiteral("CODIGOATIVDIF"), ftLargeint, 0, QStringLiteral("Atividade")),
        TnCampoCadastro(QStringLiteral("DESCRATIVDIF"), ftString, 100, QStringLiteral("Descrição")),
        TnCampoCadastro(QStringLiteral("DATAINICIAL"), ftDate, 0, QStringLiteral("Data Inicial")),
        TnCampoCadastro(QStringLiteral("DATAFINAL"), ftDate, 0, QStringLiteral("Data Final")),
    };
    d.menu.categoria = QStringLiteral("01 Cadastros\\20 Atividades\\000 Consulta");
    d.menu.caption = QStringLiteral("Atividades");
    d.menu.indice = 10;
}

void TVornDCAtivDiferenc::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    const int desde = lista.Count();
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    VornAcoesOcultas::Ocultar(lista, desde, true);
}

void TVornDCAtivDiferenc::ChecarExclusao(int empresa, qint64 atividade)
{
    const QString condicao = QStringLiteral("CODIGOEMPRESA = :pEmpresa AND CODIGOATIVDIF = :pAtividade");
    const QVariantMap params{{QStringLiteral("pEmpresa"), empresa}, {QStringLiteral("pAtividade"), atividade}};
    const QString campo = QStringLiteral("DATAINICIAL");
    if (Nutildb::PegarTemRegistro(QStringLiteral("ATIVDIFERENCPLESPECRATEIO"), QStringLiteral("CONTACTB"), condicao, params))
        throw EnField(campo, QStringLiteral("Não é possível excluir atividades relacionadas ao Plano de Contas Específico!"));
    if (Nutildb::PegarTemRegistro(QStringLiteral("LCTOATIVDIFERENC"), QStringLiteral("CONTACTB"), condicao, params))
        throw EnField(campo, QStringLiteral("Não é possível excluir atividades relacionadas a uma Conta Contábil!"));
}

void TVornDCAtivDiferenc::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // refusals come before the confirmation
    ChecarExclusao(ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(),
                   ds->FieldByName(QStringLiteral("CODIGOATIVDIF"))->AsLargeInt());
    TnDMClientDataSet::nClientDataSetBeforeDelete(ds);
}
