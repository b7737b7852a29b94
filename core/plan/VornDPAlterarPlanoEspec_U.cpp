// Unlink or purge of a company's chart of accounts.
#include "core/plan/VornDPAlterarPlanoEspec_U.h"

#include "core/plan/WoconstsManutencaoPlano_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/Woconsts_U.h"

#include <QScopeGuard>

namespace {
// Detaches a company from its standard plan or purges its chart of accounts with everything
// recorded on it. Executar reads the two parameters and goes to Desvincular or Limpar. The purge
// walks the table list of RegistrosPlano inside one transaction, and after the commit
// AtualizarCadastros walks the same list to refresh the classes it names. FEhImportacao silences
// the questions for unattended runs, and FErrosLimpeza tells the caller whether the purge failed.
const QString kTipo = QStringLiteral("pTipoProcesso");
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
// ExcluirRegistro picks its special cases by comparing with these two names, and the table list
// uses the same constants, so a changed spelling cannot separate them.
const QString kLctoCtb = QStringLiteral("LCTOCTB");
const QString kBancoContaSaldo = QStringLiteral("BANCOCONTASALDO");

bool Confirmar(const QString& texto)
{
    // Sim is at index 0, so any other answer leaves the data untouched.
    return nMessageDlg(texto, TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) == 0;
}
} // namespace

TVornDPAlterarPlanoEspec::TVornDPAlterarPlanoEspec()
{
    CaptionProcesso = QStringLiteral("Manutenção do Plano de Contas Específico");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kTipo, QStringLiteral("Tipo da Alteração"), T::Combo, QStringLiteral("1"))
            .Itens(QStringLiteral("Transformar Plano de Contas Padrão em Plano Específico=1;Excluir Plano de Contas=2"))
            .Requerido()
            .Hint(QStringLiteral("Informe o tipo de alteração que deseja fazer no plano de contas da empresa")),
        TnDefParam(kEmpresa, QString(), T::Inteiro)
            .Dicionario(QStringLiteral("CodigoEmpresa"))
            .Requerido()
            .Hint(QStringLiteral("Selecione a empresa que deseja fazer as alterações")),
    });
    SetMsgExibir(true);
}

void TVornDPAlterarPlanoEspec::DescreverClasse(Nutilform::TnClassInfo& info)
{
    using T = TVornDPAlterarPlanoEspec;
    // Registered by name so that a caller can set the unattended mode before the run and read the
    // error flag after it.
    info.AddPropriedade<T, bool>(QStringLiteral("EhImportacao"), &T::EhImportacao, &T::SetEhImportacao);
    info.AddPropriedade<T, int>(QStringLiteral("ErrosLimpeza"), &T::ErrosLimpeza, &T::SetErrosLimpeza);
}

// Each row holds a table, the caption shown while it is purged and the two classes to refresh
// afterwards, empty where there is none. Limpar deletes in exactly this order, so a new table has
// to stand before the tables its rows refer to. It also needs a CODIGOEMPRESA column, unless
// ExcluirRegistro gets a statement of its own for it.
std::vector<TVornDPAlterarPlanoEspec::TRegistroPlano> TVornDPAlterarPlanoEspec::RegistrosPlano()
{
    // the rows of an entry and of a header go before it; the exchange-variation accounts before
    // the chart their foreign keys name
    return {
        {"LCTOGER", "Lançamentos Gerenciais", "TVornDMLctoGer", "TVornDCLctoGer"},
        {"LCTOATIVDIFERENC", "Lançamentos por Atividade", "", ""},
        {"LCTOCTBPARTICIPANTE", "Participantes dos Lançamentos", "", ""},
        {"LCTOCTBQ100", "Lançamentos do Registro Q100", "", ""},
        {"LCTOCTBEXTEMP", "Lançamentos Extemporâneos", "", ""},
        {"RELACLCTOCTBIFRS", "Relação de Lançamentos IFRS", "", ""},
        {"LCTOCTBRELACLCDPR", "Relação de Lançamentos do Livro Caixa do Produtor Rural", "", ""},
        {"CONCBANCLCTOBANC", "Lançamentos Bancários Conciliados", "", ""},
        {kLctoCtb, "Lançamentos Contábeis", "TVornDMLctoCtb", "TVornDCLctoCtb"},
        {"IMPLSALDOCTB", "Implantação de Saldos Contábeis", "TVornDMImplSaldoCtb", "TVornDCImplSaldoCtb"},
        {"ZERAMENTOGER", "Zeramento dos Saldos Gerenciais - Importador Padrão", "TVornDMZeramentoGer",
         "TVornDCZeramentoGer"},
        {"SALDOCTB", "Saldo", "", ""},
        {"CONCBANCLCTO", "Lançamentos Bancários", "TVornDMConcBancLcto", "TVornDCConcBancLcto"},
        {"CONCBANCDEFCOMPL", "Descrições Bancárias para Conciliação", "TVornDMConcBancDefCompl",
         "TVornDCConcBancDefCompl"},
        {"CONTAEXCLUIDA", "Habilitar / Desabilitar Contas Desativadas Manual", "TVornDMContaExcluida",
         "TVornDCContaExcluida"},
        {"DEFPLANOESPEC", "Definição de Contas Específicas", "TVornDMDefPlanoEspec", "TVornDMDefPlanoEspec"},
        {"RATCENTROCUSTO", "Contas Específicas com Distribuição Gerencial Automática", "TVornDMRatCentroCusto",
         "TVornDMRatCentroCusto"},
        {"PLESPECCENCUSRELAC", "Relação de Contas Específicas e Centros de Custo", "TVornDMPlEspecCenCusRelac",
         "TVornDCPlEspecCenCusRelac"},
        {"PLESPECCENCUS", "Contas Específicas com Distribuição Gerencial", "TVornDMPlEspecCencus", "TVornDCPlEspecCencus"},
        {"ORCAMENTOCTB", "Orçamento Contábil", "TVornDMOrcamentoCtb", "TVornDCOrcamentoCtb"},
        {"ORCAMENTOGER", "Orçamento Gerencial", "TVornDMOrcamentoGer", "TVornDCOrcamentoGer"},
        {"PESSOACONTACTB", "Manutenção de Contas Contábeis por Empresa", "RiRivOVEdudorContaCtb", "RiRivOVEdudorContaCtb"},
        {"PLESPGRHISTCTB", "Grupo de Históricos para Contas Específicas", "TVornDMPlEspGrHistCtb", "TVornDCPlEspGrHistCtb"},
        {"PLESPINDICESEQ", "Índices Plano Específico Sequência", "TVornDMPlEspIndiceSeq", "TVornDCPlEspIndiceSeq"},
        {"PLESPINDICE", "Índices Plano Específico", "TVornDMPlEspIndice", "TVornDCPlEspIndice"},
        {"PLESPRECEITASEQ", "Receitas Plano Específico Sequência", "TVornDMPlEspReceitaSeq", "TVornDCPlEspReceitaSeq"},
        {"PLESPRECEITA", "Receitas Plano Específico", "TVornDMPlEspReceita", "TVornDCPlEspReceita"},
        {"PLESPREGRAAUDCTBSEQ", "Regras de Auditoria Plano Específico Sequência", "TVornDMPlEspRegraAudCtbSeq",
         "TVornDCPlEspRegraAudCtbSeq"},
        {"PLESPREGRAAUDCTB", "Regras de Auditoria Plano Específico", "TVornDMPlEspRegraAudCtb", "TVornDCPlEspRegraAudCtb"},
        {"PLANOESPECIDIOMA", "Plano de Contas Específico Idioma", "TVornDMPlanoEspecIdioma", "TVornDCPlanoEspecIdioma"},
        {"PLANOGRUPOEMPRELACESPEC", "Relacionamento Plano Grupo de Empresas", "TVornDMPlanoGrupoEmpRelacEspec",
         "TVornDCPlanoGrupoEmpRelacEspec"},
        {"CALCPLANOESPEC", "Contas Calculadas Plano Específico", "TVornDMCalcPlanoEspec", "TVornDCCalcPlanoEspec"},
        {"RELACAOEXTRATOLCTO", "Relacionar Extrato x Lançamento", "VornDMRELACAOEXTRATOLCTO", "VornDCRELACAOEXTRATOLCTO"},
        {"LCTOCTBEXCLUIDO", "Relacionar Lançamento Contábil Excluído", "nFpaDMLCTOCTBEXCLUIDO", "nFpaDCLCTOCTBEXCLUIDO"},
        {"PATENCCONTACONTABIL", "Encargo por Conta Contabil", "nPatDMPATENCCONTACONTABIL", "nPatDCPATENCCONTACONTABIL"},
        {kBancoContaSaldo, "Conta Saldo", "VornDMBANCOCONTASALDO", ""},
        {"BANCOCONTA", "Bancos para Conciliação", "vornDMBANCOCONTA", "VornDCBANCOCONTA"},
        {"TABLCTOCTBPROGESPECCENCUSTO", "Centros de Custo dos Lançamentos Programados",
         "TVornDMTabelaLctoProgEspecCentroCusto", "TVornDCTabelaLctoProgEspecCentroCusto"},
        {"TABLCTOCTBPROGESPECDET", "Itens dos Lançamentos Programados", "TVornDMTabelaLctoProgEspecDet",
         "TVornDCTabelaLctoProgEspecDet"},
        {"TABLCTOCTBPROGESPEC", "Lançamentos Programados", "TVornDMTabelaLctoProgEspec", "TVornDCTabelaLctoProgEspec"},
        {"CFGVARIACAOCAMBIALESPEC", "Configuração da Variação Cambial", "TVornDMCfgVariacaoCambialEspec",
         "TVornDCCfgVariacaoCambialEspec"},
        {"PLANOESPECDESCR", "Descrição Completa das Contas", "TVornDMPlanoEspecDescr", ""},
        {"PLANOESPECPLANOREFER", "Contas Referenciais do Plano Específico", "TVornDMPlanoEspecPlanoRefer",
         "TVornDCPlanoEspecPlanoRefer"},
        {"PLANOESPECSUBCONTA", "Subcontas do Plano Específico", "TVornDMPlanoEspecSubConta", ""},
        {"PLANOESPECPLANOANTERIOR", "Plano de Contas Anterior", "TVornDMPlanoEspecPlanoAnterior",
         "TVornDCPlanoEspecPlanoAnterior"},
        {"PLANOESPEC", "Plano de Contas Específico", "TVornDMPlanoEspec", "TVornDCPlanoEspec"},
        {"CFGPLANOESPEC", "Configuração do Plano Específico", "TVornDMCfgPlanoEspec", ""},
        {"CFGPLANOESPECPESSOA", "Definição para Clientes e Fornecedores", "TVornDMCfgPlanoEspecPessoa", ""},
        {"ZERAMENTOGERMOEDA", "Zeramento dos Saldos Gerenciais Moeda Funcional", "", ""},
        {"ZERAMENTOCTBMOEDA", "Zeramento dos Saldos Contábeis Moeda Funcional", "", ""},
    };
}

void TVornDPAlterarPlanoEspec::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    // Configuring the form switches the questions back on, so an unattended caller has to set
    // EhImportacao after this step or the run will stop at a question.
    FEhImportacao = false;
}

void TVornDPAlterarPlanoEspec::LerParametros(int& tipo, int& empresa)
{
    tipo = npqPowerParam.Param(kTipo).GetAsInteger(0);
    // A missing value reads as 0 and is refused here, so Executar can treat everything other than
    // 1 as the purge.
    if (tipo != 1 && tipo != 2)
        throw Exception(QStringLiteral("Opção de processamento inválida!"));
    empresa = npqPowerParam.Param(kEmpresa).GetAsInteger(0);
    if (empresa == 0)
        throw EnParam(kEmpresa, Woconsts::VornSEmpresaFilialNaoSelecionado());
}

void TVornDPAlterarPlanoEspec::ValidarDado()
{
    int tipo = 0, empresa = 0;
    // The values are not used here; the call is made for its exceptions, which come before the
    // base's own validation.
    LerParametros(tipo, empresa);
    TnDMPowerParam::ValidarDado();
}

void TVornDPAlterarPlanoEspec::Executar()
{
    TnDMPowerParam::Executar();
    // Cleared before the parameters are read, so a failure flag from an earlier purge does not
    // remain after this run.
    FErrosLimpeza = 0;
    int tipo = 0, empresa = 0;
    // Read and checked again, so the choice below does not depend on ValidarDado having run
    // before.
    LerParametros(tipo, empresa);
    if (tipo == 1)
        Desvincular(empresa);
    else
        Limpar(empresa);
}

void TVornDPAlterarPlanoEspec::Desvincular(int empresa)
{
    // a program running without a user is never held by a question
    if (!FEhImportacao
        && !Confirmar(Woconsts::VornSAtencaoLimpaLcto() + QStringLiteral("\r\n")
                      + Woconsts::VornSDPTransformarPlanoEspConfima()))
        return;
    // Only the link is cleared: no account or entry is deleted here. Repeating it on a company
    // already detached leaves the column null. A database error is not caught, unlike in Limpar,
    // and goes up to the caller.
    ConexaoHost().ExecuteDirect(QStringLiteral("update CFGEMPRESACTB set CODIGOPADRAO = null where CODIGOEMPRESA = :e"),
                                {{QStringLiteral("e"), empresa}});
    Msg(ntmSucesso, QStringLiteral("Alteração concluída com sucesso!"));
}

int TVornDPAlterarPlanoEspec::ExcluirRegistro(const TRegistroPlano& reg, const QVariantMap& params)
{
    TnDMConexao& con = ConexaoHost();
    // This table is reached through BANCOCONTA, not by a company column. Its row must therefore
    // stay before BANCOCONTA in the list: once the bank accounts are gone, the subselect finds
    // nothing and the balances would remain.
    if (reg.tabela == kBancoContaSaldo)
        return con.ExecuteDirect(QStringLiteral("delete from BANCOCONTASALDO where CODIGOCONTABANCARIA in (select "
                                                "B.CODIGOCONTABANCARIA from BANCOCONTA B where B.CODIGOEMPRESA = :e)"),
                                 params);
    const QString sql = QStringLiteral("delete from %1 where CODIGOEMPRESA = :e").arg(reg.tabela);
    if (reg.tabela != kLctoCtb)
        return con.ExecuteDirect(sql, params);
    // the entries leave the stored balances grouped, not row by row
    TnSaldosEmLote saldos(con, TnSaldosEmLote::Abrangencia::Alteracoes);
    // The delete runs between the creation of the balance object and Aplicar, all on the
    // connection that holds Limpar's transaction, so entries and balances are meant to be
    // committed or undone together.
    const int excluidos = con.ExecuteDirect(sql, params);
    saldos.Aplicar();
    // The count was taken from the delete itself, so the message shows entries removed and not
    // balance changes.
    return excluidos;
}

void TVornDPAlterarPlanoEspec::Limpar(int empresa)
{
    // An unattended run skips the question and goes straight to the purge, so its caller must
    // already be sure of the company.
    if (!FEhImportacao
        && !Confirmar(Woconsts::VornSAtencaoLimpaLcto() + QStringLiteral(" Serão excluídos todos os lançamentos desta "
                                                                          "empresa.\r\n")
                      + Woconsts::VornSDPLimparPlanoEspConfima()))
        return;
    const std::vector<TRegistroPlano> registros = RegistrosPlano();
    TnFraProgresso* progresso = CriarProgresso();
    progresso->SetProgressoVisivel(1);
    // Progress counts tables, not rows: a table with very many entries advances it by one step,
    // just like an empty one.
    SetProgressoTotal(qint64(registros.size()), QStringLiteral("Limpando Plano de Contas Específico..."));
    ProcessMessages();
    // Hides the progress on each way out from here: success, the return after an error, and the
    // return when the refresh is declined. During AtualizarCadastros it is still visible.
    const auto esconder = qScopeGuard([progresso] { progresso->SetProgressoVisivel(0); });

    TnDMConexao& con = ConexaoHost();
    const QVariantMap params{{QStringLiteral("e"), empresa}};
    try {
        // Opened inside the try, so a failure to start is reported like a failed delete; the
        // InTransaction test below then avoids rolling back a transaction that never began.
        con.StartTransaction(1);
        for (const TRegistroPlano& reg : registros) {
            const QString texto = QStringLiteral("Limpando ") + reg.caption + QStringLiteral("...");
            Msg(ntmSucesso, texto);
            IncProgressoTotal(texto);
            // The delete itself runs while this message is being built. Removing the message or
            // making it conditional would leave the table unpurged.
            Msg(ntmInformacao, QStringLiteral("Foram excluídos %1 registros.").arg(ExcluirRegistro(reg, params)));
        }
        // One commit for the whole list: a failure at the last table also brings back the rows of
        // the first, so a company is never left with half a chart.
        con.Commit(1);
    } catch (const std::exception& e) {
        if (con.InTransaction(1))
            con.RollBack(1);
        // The error is shown but not thrown again, so Executar returns normally after a failed
        // purge. A caller without a user has only this flag, 1 for failure and 0 otherwise, to
        // tell the two apart.
        FErrosLimpeza = 1;
        Msg(ntmErro, QStringLiteral("Erro durante a limpeza! Processo cancelado. \r")
                         + Nutildb::TraduzirErroBD(QString::fromUtf8(e.what())));
        return;
    }
    Msg(ntmSucesso, QStringLiteral("Limpeza concluída com sucesso!"));
    // The purge is already committed, so a refusal here skips only the refresh. An unattended run
    // is not asked and always refreshes.
    if (!FEhImportacao && !Confirmar(QStringLiteral("Deseja atualizar os cadastros e consultas agora?")))
        return;
    AtualizarCadastros(empresa);
}

void TVornDPAlterarPlanoEspec::AtualizarCadastros(int empresa)
{
    // Runs only after the commit, so the refreshed classes read the purged state. The data class
    // of a table comes before its second class, and a table such as SALDOCTB, with both names
    // empty, is passed over.
    for (const TRegistroPlano& reg : RegistrosPlano())
        for (const QString& classe : {reg.classeDM, reg.classeDC})
            if (!classe.isEmpty())
                AtualizarClasse(classe, empresa);
}

void TVornDPAlterarPlanoEspec::AtualizarClasse(const QString& classe, int empresa)
{
    Nutilform::AtualizarDM(classe, nullptr, empresa);
}
