// Update of the companies from their standard plan: parameters, company list, one transaction
// per company, the plan-configuration step with its mask change, cancel and the closing refresh.
#include "core/plan/VornDPAtualizarEmpresaPlano_U.h"

#include "chart/VornGerarPlanoEspecPlanoAnterior_U.h"
#include "core/plan/WoconstsAtualizarEmpresaPlano_U.h"
#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"

#include <QScopeGuard>

using namespace VornAtualizarEmpresaPlano;

namespace {
const QString kPadrao = QStringLiteral("pCodigoPadrao");
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kLista = QStringLiteral("pListaAtualizar");
const QString kAltClassif = QStringLiteral("TVornDPAlterarClassifPlanoEspecifico");

// The registers and consultations an updated active company shows again; the options add theirs.
const char* const kTelas[] = {"TVornDMCfgPlanoEspec", "TVornDMPlanoEspec", "TVornDCPlanoEspec",
                              "TVornDMPlanoEspecPlanoAnterior", "TVornDCPlanoEspecPlanoAnterior", "TVornDMDefPlanoEspec",
                              "TVornDCDefPlanoEspec", "TVornDMCalcPlanoEspec", "TVornDCCalcPlanoEspec",
                              "TVornDMCalcPlanoPadrao", "TVornDCCalcPlanoPadrao"};
// Ties an option number of pListaAtualizar to the classes refreshed when it is checked.
struct TTelasOpcao
{
    int opcao;
    QStringList classes;
};
// Options 4 and 5 have no entry here, so checking them adds no class to the refresh.
const TTelasOpcao kTelasOpcao[] = {
    {0, {QStringLiteral("TVornDMPlEspGrHistCtb"), QStringLiteral("TVornDCPlEspGrHistCtb")}},
    {1, {QStringLiteral("TVornDMPlEspRegraAudCtb"), QStringLiteral("TVornDCPlEspRegraAudCtb"),
         QStringLiteral("TVornDMPlEspRegraAudCtbSeq"), QStringLiteral("TVornDCPlEspRegraAudCtbSeq")}},
    {2, {QStringLiteral("TVornDMPlEspIndice"), QStringLiteral("TVornDCPlEspIndice"), QStringLiteral("TVornDMPlEspIndiceSeq"),
         QStringLiteral("TVornDCPlEspIndiceSeq")}},
    {3, {QStringLiteral("TVornDMPlEspReceita"), QStringLiteral("TVornDCPlEspReceita"), QStringLiteral("TVornDMPlEspReceitaSeq"),
         QStringLiteral("TVornDCPlEspReceitaSeq")}},
    {6, {QStringLiteral("TVornDMCfgVariacaoCambialEspec"), QStringLiteral("TVornDCCfgVariacaoCambialEspec")}},
};
// The options that run after the account step, in their order (4 belongs to the account step).
const int kOpcoesCadastro[] = {0, 1, 2, 3, 5, 6};
} // namespace

TVornDPAtualizarEmpresaPlano::TVornDPAtualizarEmpresaPlano()
{
    CaptionProcesso = QStringLiteral("Atualizar Empresas");
    Menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
    Menu.caption = QStringLiteral("Atualizar Empresas");
    Menu.indice = 30;
    Menu.atalho = QStringLiteral("Shift+Ctrl+F5");
    Menu.imagem = 108;
    using T = TnTipoParam;
    // The digits after the equal signs in the check list are the option numbers Executar parses;
    // kTelasOpcao and kOpcoesCadastro use the same numbers, so a renumbering must reach all three.
    npqPowerParam.Add({
        TnDefParam(kPadrao, QStringLiteral("Plano Padrão"), T::MultiSelecao)
            .Dicionario(QStringLiteral("CodigoPadrao"))
            .MultiSelecao()
            .Hint(QStringLiteral("Informe os planos padrões para atualizar suas empresas, senão deixe em branco para "
                                 "atualizar todos")),
        TnDefParam(kEmpresa, QStringLiteral("Empresas"), T::MultiSelecao)
            .Dicionario(QStringLiteral("CodigoEmpresa"))
            .MultiSelecao()
            .Hint(QStringLiteral("Informe as empresas para filtro no atualizar, senão deixe em branco para atualizar todas")),
        TnDefParam(kLista, QStringLiteral("Atualizar"), T::CheckList)
            .Itens(QStringLiteral("Históricos Contábeis=0;Regras de Auditoria=1;Índices =2;Receitas=3;Descrição Completa=4;"
                                  "Lançamentos Programados=5;Configuração Variação Cambial=6"))
            .Hint(QStringLiteral("Marque as opções que deseja atualizar")),
    });
    SetMsgTreeExibir(true);
}

// Defined here, where TVornGerarPlanoEspecPlanoAnterior is a complete type; the header only
// forward-declares it.
TVornDPAtualizarEmpresaPlano::~TVornDPAtualizarEmpresaPlano() = default;

void TVornDPAtualizarEmpresaPlano::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
}

// Only sets a flag, which Executar reads between companies, so the current company is still
// committed or rolled back as a whole. Each click overwrites the flag: answering no to a later
// question withdraws an earlier yes.
void TVornDPAtualizarEmpresaPlano::btnCancelarClick()
{
    FCancelar = nMessageDlg(QStringLiteral("Deseja realmente cancelar atualização das empresas?"), TnTipoDlg::Confirmacao,
                            {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        == 0;
}

// Either filter may be blank, but not both.
void TVornDPAtualizarEmpresaPlano::ValidarParametros()
{
    if (npqPowerParam.Param(kPadrao).GetAsString().trimmed().isEmpty()
        && npqPowerParam.Param(kEmpresa).GetAsString().trimmed().isEmpty())
        throw EnParam(kPadrao, Woconsts::VornSAtualizarPlanoParamInvalido());
}

// Builds the list of companies from the filters given. When both are filled, a company must
// satisfy the two conditions.
void TVornDPAtualizarEmpresaPlano::CarregarEmpresas()
{
    QVariantMap params;
    QStringList filtro;
    const QString padrao = npqPowerParam.Param(kPadrao).GetAsString().trimmed();
    const QString empresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed();
    if (!padrao.isEmpty())
        filtro << Nutilinclusao::FilterInterval(padrao, QStringLiteral("P.CODIGOPADRAO"), params, false);
    if (!empresa.isEmpty())
        filtro << Nutilinclusao::FilterInterval(empresa, QStringLiteral("C.CODIGOEMPRESA"), params, false);
    // An empty condition would leave a dangling "and" or a bare "where" in the statement.
    filtro.removeAll(QString());
    TnDMConexao& con = ConexaoHost();
    curListaEmpresa.clear();
    con.StartTransaction(1);
    // Ends the read on every exit, exceptions included, because AtualizarEmpresa starts a
    // transaction with the same number. The cursor is declared after this guard and is therefore
    // destroyed before the commit.
    const auto fim = qScopeGuard([&] { con.Commit(1); });
    // The inner joins leave out a company without a standard plan or a company record. Ordering by
    // plan first keeps companies of one plan together: with 3 and 8 on plan 1 and 5 on plan 2, the
    // order is 3, 8, 5 and each plan's configuration is read once.
    auto c = con.ExecuteQuery(QStringLiteral("select C.CODIGOEMPRESA, E.NOMEEMPRESA, C.CODIGOPADRAO from CFGEMPRESACTB C "
                                             "join CFGPLANOPADRAO P on P.CODIGOPADRAO = C.CODIGOPADRAO "
                                             "join EMPRESA E on E.CODIGOEMPRESA = C.CODIGOEMPRESA ")
                                  + (filtro.isEmpty() ? QString() : QStringLiteral("where ") + filtro.join(QStringLiteral(" and ")))
                                  + QStringLiteral(" order by C.CODIGOPADRAO, C.CODIGOEMPRESA"),
                              params);
    while (c->Next())
        curListaEmpresa.push_back({c->Value(0).toInt(), c->Value(1).toString(), c->Value(2).toInt()});
}

void TVornDPAtualizarEmpresaPlano::Executar()
{
    TnDMPowerParam::Executar();
    FCancelar = false;
    FEmpresasComErro = 0;
    // Creation order matters: the account step is given the generator, and the register step is
    // given the account step. The guard below releases them in reverse.
    m_gerador = std::make_unique<TVornGerarPlanoEspecPlanoAnterior>();
    FLstContaExcluida.clear();
    m_contas = std::make_unique<TVornAtualizarContasEmpresaPlano>(*this, *m_gerador, FLstContaExcluida);
    m_cadastros = std::make_unique<TVornAtualizarCadastrosEmpresaPlano>(*this, *m_contas);
    // Forces the first company to read its standard configuration. The previous run released
    // m_cfgPadrao, so a remembered plan number would lead to an empty result.
    m_padraoLido = -1;
    // Runs on every exit, including the exceptions thrown by the validation and by an empty
    // company list.
    const auto liberar = qScopeGuard([this] {
        curListaEmpresa.clear();
        m_cadastros.reset();
        m_contas.reset();
        m_gerador.reset();
        m_cfgPadrao.reset();
        m_cfgEspec.reset();
        FLstContaExcluida.clear();
    });
    // A blank or non-numeric variable counts as 0 instead of raising an error.
    const int ativa = StrToIntDef(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0);
    const QString lista = npqPowerParam.Param(kLista).GetAsString();
    // Searching for the character is enough because the options are single digits.
    m_descrCompleta = lista.contains(QLatin1Char('4'));
    // Items must equal a digit from 0 to 6 exactly, and anything else is dropped: "0;4;6" gives 0,
    // 4 and 6. Option 4 also lands in this list, but it takes effect through m_descrCompleta.
    m_opcoes.clear();
    for (const QString& item : lista.split(QLatin1Char(';')))
        for (int o = 0; o <= 6; ++o)
            if (item == QString::number(o))
                m_opcoes << o;
    ValidarParametros();
    TempoInicio();
    CarregarEmpresas();
    // The progress caption below reads the first element, so an empty list must not get past this
    // point.
    if (curListaEmpresa.empty())
        throw EnParam(kPadrao, Woconsts::VornSNaoHouveRegAtualizacao());

    TnFraProgresso* progresso = Progresso() ? Progresso() : CriarProgresso();
    // The frame may already exist with a handler of its own, which is put back on every exit; the
    // temporary one captures this object.
    const std::function<void()> cancelarAnterior = progresso->OnCancelar;
    progresso->OnCancelar = [this] { btnCancelarClick(); };
    const auto restaurar = qScopeGuard([progresso, cancelarAnterior] { progresso->OnCancelar = cancelarAnterior; });
    progresso->SetProgressoVisivel(2);
    // The first company's name is shown before the loop starts. Codes are padded to four digits,
    // so 12 appears as 0012.
    progresso->SetProgressoTotal(qint64(curListaEmpresa.size()),
                                 QStringLiteral("Empresa: %1 - %2")
                                     .arg(curListaEmpresa.front().CODIGOEMPRESA, 4, 10, QLatin1Char('0'))
                                     .arg(curListaEmpresa.front().NOMEEMPRESA));
    progresso->SetProgressoParcial(100);
    progresso->SetCircular(true);

    bool atualizouAtiva = false;
    for (const TEmpresaLista& item : curListaEmpresa) {
        // Cleared for each company so that accounts disabled in one are not reported under the
        // next.
        FLstContaExcluida.clear();
        TEmpresaPlano emp;
        emp.Codigo = item.CODIGOEMPRESA;
        emp.Nome = item.NOMEEMPRESA;
        emp.Padrao = item.CODIGOPADRAO;
        emp.DescrCompleta = m_descrCompleta;
        const QString titulo = QStringLiteral("Empresa: %1 - %2").arg(emp.Codigo, 4, 10, QLatin1Char('0')).arg(emp.Nome);
        FEmpItem = MsgTree(ntmEmpresa, titulo);
        emp.No = FEmpItem;
        progresso->IncProgressoParcial();
        // Set before the outcome is known, so the closing refresh also runs when the active
        // company failed.
        if (emp.Codigo == ativa)
            atualizouAtiva = true;
        if (!AtualizarEmpresa(emp))
            ++FEmpresasComErro;
        // Pending events are handled before the flag is tested, so a cancel click waiting in the
        // queue takes effect before the next company.
        ProcessMessages();
        progresso->IncProgressoTotal(titulo);
        if (FCancelar)
            break;
    }
    MsgTree(ntmObservacao, (FCancelar ? QStringLiteral("Operação cancelada! Tempo decorrido: ")
                                      : QStringLiteral("Operação concluída! Tempo decorrido: "))
                               + TempoFinal());
    if (atualizouAtiva)
        AtualizarTelasEmpresaAtiva();
}

// Runs the steps in a fixed order: the configuration comes first because it fills the account
// range and the Segue flags of emp, which is then handed to the account and register steps. Any
// exception undoes all of them for this company.
bool TVornDPAtualizarEmpresaPlano::AtualizarEmpresa(TEmpresaPlano& emp)
{
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    try {
        AtualizarCfgPlano(emp);
        m_contas->Executar(emp);
        // Follows the order of the table, not the order in which the options were checked.
        for (int o : kOpcoesCadastro)
            if (m_opcoes.contains(o))
                m_cadastros->Executar(o, emp);
        if (!FLstContaExcluida.isEmpty())
            InformarContasDesabilitadas();
        con.Commit(1);
        GetMsgTreeLista()->FinalizarNo(FEmpItem);
        return true;
    } catch (const std::exception& e) {
        // Rolled back before reporting, so the messages are written with the company's data
        // already restored.
        con.RollBack(1);
        const auto* ex = dynamic_cast<const Exception*>(&e);
        MsgTree(ntmErro, ex ? ex->Message() : QString::fromLocal8Bit(e.what()), FEmpItem);
        GetMsgTreeLista()->FinalizarNo(FEmpItem, ntmErro);
        MsgTree(ntmErro, QStringLiteral("Atualização da empresa cancelada!"), FEmpItem);
        return false;
    }
}

// Copies the standard plan's configuration over the company's, field by field, and writes only
// when something differs. It also fills emp with the account range and with the statements that
// still follow the standard.
void TVornDPAtualizarEmpresaPlano::AtualizarCfgPlano(TEmpresaPlano& emp)
{
    // the standard configuration is read again only when the standard plan changes
    if (emp.Padrao != m_padraoLido) {
        AbrirOuAtualizar(m_cfgPadrao, QStringLiteral("select * from CFGPLANOPADRAO where CODIGOPADRAO = :p order by CODIGOPADRAO"),
                         {{QStringLiteral("p"), emp.Padrao}});
        // Remembered only after the read succeeded; if it throws, the next company of the same
        // plan tries again.
        m_padraoLido = emp.Padrao;
    }
    TnClientDataSet& pad = *m_cfgPadrao;
    pad.First();
    emp.ContaInicial = pad.FieldByName(QStringLiteral("CONTAINICIAL"))->AsLargeInt();
    emp.ContaFinal = pad.FieldByName(QStringLiteral("CONTAFINAL"))->AsLargeInt();
    TnClientDataSet& esp = *AbrirOuAtualizar(
        m_cfgEspec, QStringLiteral("select * from CFGPLANOESPEC where CODIGOEMPRESA = :e order by CODIGOEMPRESA"),
        {{QStringLiteral("e"), emp.Codigo}}, QStringLiteral("CODIGOEMPRESA"));
    // A company without a configuration gets a new row, whose key is set here because the copy
    // loop skips that field.
    if (esp.IsEmpty()) {
        esp.Append();
        esp.FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(emp.Codigo);
    } else {
        esp.Edit();
    }
    // Each flag matches the statement at the same position in Demonstracoes() and stays true
    // unless the company has one of its own.
    emp.Segue.fill(true);
    bool mudou = false, mudouMascara = false;
    const QStringList& dem = Demonstracoes();
    // Driven by the company's fields: those with no counterpart in the standard configuration keep
    // their value.
    for (int i = 0; i < esp.FieldCount(); ++i) {
        TField* de = esp.Fields(i);
        const QString nome = de->FieldName().toUpper();
        TField* origem = pad.FindField(nome);
        if (nome == u"CODIGOEMPRESA" || !origem)
            continue;
        // Cuts the six letters of CODIGO and looks up the rest: CODIGOPADRAO is searched as
        // PADRAO. A name not in the list gives -1 and is copied like any other field.
        const qsizetype d = nome.startsWith(u"CODIGO") ? dem.indexOf(nome.mid(6)) : -1;
        // With 3 in the standard, a company holding 7 keeps 7 and its flag turns false; an empty
        // field takes 3 and the flag stays true.
        if (d >= 0 && !de->IsNull() && !MesmoValor(de->Value(), origem->Value())) {
            // the company names its own statement of that kind
            emp.Segue[size_t(d)] = false;
            continue;
        }
        if (MesmoValor(de->Value(), origem->Value()))
            continue;
        mudou = true;
        if (nome.startsWith(u"MASCGRUPO"))
            mudouMascara = true;
        de->SetValue(origem->Value());
    }
    if (mudou) {
        // The new configuration is applied before the mask change runs. A positive result from
        // Aplicar counts as failure, and the exception rolls the company back.
        esp.Post();
        if (Aplicar(esp) > 0)
            throw Exception(Woconsts::VornSErroAtualizarCfgPlanoEspec());
        if (mudouMascara)
            AlterarClassifEmpresa(esp);
    } else {
        // Leaves the edit or insert state opened above without writing anything.
        esp.Cancel();
    }
    MsgTree(ntmSucesso, QStringLiteral("Configuração do Plano"), emp.No);
}

// Runs the registered mask-change process on an instance created for this call, inside the
// transaction AtualizarEmpresa has open, with the masks just copied into cfg.
void TVornDPAtualizarEmpresaPlano::AlterarClassifEmpresa(TnClientDataSet& cfg)
{
    std::unique_ptr<TnDMPowerParam> dm(Nutilform::CriarDMNovo<TnDMPowerParam>(kAltClassif));
    if (!dm)
        throw Exception(QStringLiteral("Processo %1 não registrado.").arg(kAltClassif));
    // A borrowed pointer: the guard below clears it before dm is destroyed, on exceptions too.
    FDMAltClassifPE = dm.get();
    const auto soltar = qScopeGuard([this] { FDMAltClassifPE = nullptr; });
    dm->LimparParamsINI();
    dm->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetValue(cfg.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsString());
    dm->npqPowerParam.Param(QStringLiteral("pAtualizandoEmpresaPlano")).SetValue(QStringLiteral("1"));
    // All nine masks are passed, including those that did not change: MASCGRUPO1 goes to
    // pNewMascGrupo1, and so on up to 9.
    for (int n = 1; n <= 9; ++n)
        dm->npqPowerParam.Param(QStringLiteral("pNewMascGrupo%1").arg(n))
            .SetValue(cfg.FieldByName(QStringLiteral("MASCGRUPO%1").arg(n))->AsString());
    dm->Executar();
    // the mask change reports its refusals in its own tree
    if (dm->TeveErro())
        throw Exception(QStringLiteral("Não foi possível alterar a estrutura do plano de contas da empresa."));
}

// Adds one observation under the company's node and lists each account beneath it. The caller
// checks that the list is not empty, so the heading never stands alone.
void TVornDPAtualizarEmpresaPlano::InformarContasDesabilitadas()
{
    const TnNoMensagem no = MsgTree(ntmObservacao,
                                    QStringLiteral(" Não foi identificado classificação superior no Plano Padrão para as "
                                                   "contas listadas abaixo, as mesmas foram desabilitadas. Verifique!"),
                                    FEmpItem);
    for (const QString& conta : FLstContaExcluida)
        MsgTree(ntmObservacao, QStringLiteral("Conta Padrão %1.").arg(conta), no);
}

// Refreshes the open registers and consultations once, after the loop, and only when the active
// company was among those processed.
void TVornDPAtualizarEmpresaPlano::AtualizarTelasEmpresaAtiva()
{
    TnDMConexao& con = ConexaoHost();
    // Transaction 1 is free again here, since each company has already committed or rolled back.
    // The guard closes it even if a refresh throws.
    con.StartTransaction(1);
    const auto fim = qScopeGuard([&] { con.Commit(1); });
    ControleCTB().LimparChaveOld();
    PlanoEspecifico().LimparCfg();
    QStringList classes;
    for (const char* c : kTelas)
        classes << QString::fromLatin1(c);
    // Adds the classes of the checked options to the fixed list; the account-related classes are
    // refreshed whatever was checked.
    for (const TTelasOpcao& t : kTelasOpcao)
        if (m_opcoes.contains(t.opcao))
            classes << t.classes;
    for (const QString& c : classes)
        Nutilform::AtualizarDM(c);
}
