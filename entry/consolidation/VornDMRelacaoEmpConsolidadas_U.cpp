// Company group register with its company list.
#include "entry/consolidation/VornDMRelacaoEmpConsolidadas_U.h"

#include "host/framework/NForm_U.h"
#include "host/framework/Nutilsessao_U.h"

namespace {
const QString kDetalhe = QStringLiteral("TVornDMRelacaoEmpConsolidadasDet");
}

TnDescricaoCadastro TVornDMRelacaoEmpConsolidadas::DescricaoGrupo()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("RELACAOEMPCONSOLIDADAS");
    d.select = QStringLiteral("Select t_t.CODIGORELACAOEMP,t_t.NOMEEMPRESARIAL,t_t.CODIGOPLANOGRUPOEMP "
                              "from RELACAOEMPCONSOLIDADAS t_t");
    d.chave = QStringLiteral("CODIGORELACAOEMP");
    d.ordem = QStringLiteral("CODIGORELACAOEMP");
    d.caption = QStringLiteral("Grupo Empresarial");
    TLookupCadastro plano;
    plano.Cadastro = QStringLiteral("TVornDMPlanoGrupoEmpresaCfg");
    plano.DataSetNome = QStringLiteral("TVornDCPlanoGrupoEmpresaCfg");
    plano.KeyFields = QStringLiteral("CODIGOPLANOGRUPOEMP");
    plano.ResultField = QStringLiteral("DESCRPLANOGRUPOEMP");
    d.campos = {
        TnCampoCadastro(QStringLiteral("CODIGORELACAOEMP"), ftSmallint, 0, QStringLiteral("Código"))
            .Requerido()
            .AutoNumerar()
            .Dicionario(QStringLiteral("CODIGORELACAOEMP"))
            .Hint(QStringLiteral("Informe um código para representar o cadastro das empresas consolidadas")),
        TnCampoCadastro(QStringLiteral("NOMEEMPRESARIAL"), ftString, 100, QStringLiteral("Nome Empresarial"))
            .Requerido()
            .Hint(QStringLiteral("Informe um nome empresarial para identificar o cadastro das empresas consolidadas")),
        TnCampoCadastro(QStringLiteral("CODIGOPLANOGRUPOEMP"), ftSmallint, 0, QStringLiteral("Plano Grupo de Empresas"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOPLANOGRUPOEMP"))
            .Lookup(plano)
            .Vinculo(QStringLiteral("PLANOGRUPOEMPRESACFG"), QStringLiteral("CODIGOPLANOGRUPOEMP"),
                     QStringLiteral("Plano Grupo de Empresas"))
            .Hint(QStringLiteral("Informe o código do plano grupo de empresas")),
    };
    return d;
}

TVornDMRelacaoEmpConsolidadas::TVornDMRelacaoEmpConsolidadas()
{
    Descricao = DescricaoGrupo();
    Descricao.cadCons = QStringLiteral("TVornDCRelacaoEmpConsolidadas");
    Descricao.tipoForm = Nutilform::TnTipoForm::CadPaginas;
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Grupo de Empresas - Holding");
    Descricao.menu.caption = QStringLiteral("Grupo Empresarial");
    Descricao.menu.indice = 10;
    Descricao.menu.pacote = QStringLiteral("Entry");
}

void TVornDMRelacaoEmpConsolidadas::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // the register's menu item, and the same register for the holding work area (listed there, not in the menu)
    TnDMClientDataSet::GerarPrincAction(lista, onExecute);
    TnMenuClasse area = Descricao.menu;
    area.categoria = QStringLiteral("00 Áreas de Trabalho\\02 Grupo de Empresas - Holding\\01 Cadastros");
    if (TnAction* a = GerarActionMenu(lista, area, onExecute)) {
        a->CriarMenu = false;
        a->ClasseAreaTrabalho = QStringLiteral("TVornDPAreaTrabalhoMoedaFuncional");
    }
}

void TVornDMRelacaoEmpConsolidadas::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    const QString caption = QStringLiteral("Grupo Empresarial - Relação das Empresas");
    if (Nutil::EhCloud())
        form->AddInfoDetalhe(kDetalhe, QStringLiteral("CODIGORELACAOEMP"), QStringLiteral("CODIGORELACAOEMP"),
                             kDetalhe, caption);
    else
        form->CriarDetalheEmPage(kDetalhe, QStringLiteral("CODIGORELACAOEMP"), caption);
}
