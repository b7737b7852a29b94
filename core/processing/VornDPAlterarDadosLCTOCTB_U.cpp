// Change of data of posted entries, company by company and branch by branch.
#include "core/processing/VornDPAlterarDadosLCTOCTB_U.h"

#include "core/processing/VornAlterarComplHistoricoLctoCtb_U.h"
#include "core/processing/VornAlterarDataLctoCtb_U.h"
#include "core/processing/VornAlterarHistoricoLctoCtb_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEmpresaEstab_U.h"
#include "host/product/Vornsfuncoes_U.h"

#include <QScopeGuard>

namespace {
// Changes the date, the standard description or the complement of many posted entries, with
// pAlterarCampo choosing which of the three. Validation turns the parameters into one change
// object held in m_alteracao, and the run executes that same object for one company and branch
// pair after another, replacing just its two codes between runs. The parameter layout is derived
// again from the chosen kind whenever that may have changed, so that validation demands what the
// current kind needs. A pair that is refused or fails is reported under its own node and does not
// stop the others.
const QString kAlterarCampo = QStringLiteral("pAlterarCampo");
const QString kAltHistZero = QStringLiteral("pAltHistZero");
const QString kDataFinal = QStringLiteral("pDataFinal");

using VornAlterarDadosLcto::Texto;

// Text that is empty or not a number becomes 0, so a missing kind of change is taken as the date
// change.
int Inteiro(TnpqPowerParam& params, const char* alias)
{
    return StrToIntDef(Texto(params, alias), 0);
}
// The result may be an invalid QDate, which is why ValidarDado tests isValid before comparing the
// ends of the period.
QDate Data(TnpqPowerParam& params, const char* alias)
{
    return params.Param(QString::fromLatin1(alias)).GetAsDate();
}
} // namespace

TVornDPAlterarDadosLCTOCTB::TVornDPAlterarDadosLCTOCTB()
{
    Menu.categoria = QStringLiteral("05 Utilitários\\100 Lançamentos");
    Menu.caption = QStringLiteral("Alterar Dados Lançamento Contábil");
    Menu.indice = 15;
    CaptionProcesso = Menu.caption;
    SetMsgTreeExibir(true);
    using T = TnTipoParam;
    const QString historico = QStringLiteral("CODIGOHISTCTB");
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEstab")).MultiSelecao(),
        TnDefParam(kAlterarCampo, QStringLiteral("Alterar Campo"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Data Lançamento=0;Histórico Contabil=1;Complemento Histórico=2;")).Requerido(),
        TnDefParam(QStringLiteral("pChaveInicial"), QStringLiteral("Sequência Inicial"), T::Numerico),
        TnDefParam(QStringLiteral("pChaveFinal"), QStringLiteral("Sequência Final"), T::Numerico),
        TnDefParam(QStringLiteral("pContaCtb"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("ContaCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoOrigLctoCtb"), QString(), T::MultiSelecao)
            .Dicionario(QStringLiteral("CodigoOrigLctoCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoLoteCtb"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoLoteCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoUsuario"), QString(), T::LinkConsulta).Dicionario(QStringLiteral("CodigoUsuario")),
        TnDefParam(QStringLiteral("pCodigoHist"), QString(), T::MultiSelecao).Dicionario(historico).MultiSelecao(),
        TnDefParam(QStringLiteral("pDataAtual"), QStringLiteral("Valor Atual"), T::Data).Requerido(),
        TnDefParam(QStringLiteral("pNovaData"), QStringLiteral("Novo Valor"), T::Data).Requerido()
            .Hint(QStringLiteral("Informe a data a ser aplicada nos lançamentos a serem alterados")),
        TnDefParam(QStringLiteral("pDataInicial"), QStringLiteral("Data Inicial"), T::Data),
        TnDefParam(kDataFinal, QStringLiteral("Data Final"), T::Data),
        TnDefParam(kAltHistZero, QStringLiteral("Alterar para Histórico Zero"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Hint(QStringLiteral("Informe Sim para alterar todos os lançamentos para o histórico zero")),
        TnDefParam(QStringLiteral("pHistoricoAtual"), QStringLiteral("Valor Atual"), T::MultiSelecao).Dicionario(historico)
            .MultiSelecao().Requerido(),
        TnDefParam(QStringLiteral("pHistoricoNovo"), QStringLiteral("Novo Valor"), T::LinkConsulta).Dicionario(historico).Requerido(),
        TnDefParam(QStringLiteral("pAlterarPalavraInteira"), QStringLiteral("Pesquisar Complemento Exato"), T::SimNao,
                   QStringLiteral("0"))
            .Requerido()
            .Hint(QStringLiteral("Sim pesquisa o complemento exato, Não pesquisa uma parte do complemento")),
        TnDefParam(QStringLiteral("pComplHistoricoAtual"), QStringLiteral("Valor Atual")).Requerido(),
        TnDefParam(QStringLiteral("pNovoComplHistorico"), QStringLiteral("Novo Valor")).Requerido(),
    });
    // The layout depends on these two parameters alone, so a change to another one leaves it as it
    // is. The aliases are compared without regard to case.
    npqPowerParam.npqPowerParamParamChange = [this](TnpqPowerParam*, TnParam* p) {
        if (p && (p->Alias().compare(kAlterarCampo, Qt::CaseInsensitive) == 0
                  || p->Alias().compare(kAltHistZero, Qt::CaseInsensitive) == 0))
            AplicarAlterarCampo();
    };
    // The definitions above mark fields of all three kinds as required at the same time. This call
    // reduces them to those of the default kind, 0, before anything is shown or validated.
    AplicarAlterarCampo();
}

TVornDPAlterarDadosLCTOCTB::~TVornDPAlterarDadosLCTOCTB() = default;

// Writes every state afresh from the two current values and keeps nothing between calls, so it can
// be repeated at any point without harm.
void TVornDPAlterarDadosLCTOCTB::AplicarAlterarCampo()
{
    const int campo = Inteiro(npqPowerParam, "pAlterarCampo");
    const bool dobrar = Texto(npqPowerParam, "pAltHistZero") == QLatin1String("1");
    // Visibility overrides the other two flags: a hidden parameter ends up neither required nor
    // enabled, whatever is passed. Without that, the user could be asked for a value in a field
    // that is not on the screen.
    auto estado = [this](const char* alias, bool visivel, bool requerido, bool habilitado = true) {
        TnParam& p = npqPowerParam.Param(QString::fromLatin1(alias));
        p.SetVisivel(visivel);
        p.SetRequerido(visivel && requerido);
        p.SetHabilitado(visivel && habilitado);
    };
    // The history change selects its entries by pHistoricoAtual, so the general history filter is
    // offered to the other two kinds alone.
    estado("pCodigoHist", campo != 1, false);
    estado("pDataAtual", campo == 0, true);
    estado("pNovaData", campo == 0, true);
    // The period is mandatory only when one history replaces another. With kind 1 and pAltHistZero
    // at "1", or with kind 2, both dates are shown but may stay empty; with kind 0 they are
    // hidden.
    estado("pDataInicial", campo != 0, campo == 1 && !dobrar);
    estado("pDataFinal", campo != 0, campo == 1 && !dobrar);
    estado("pAltHistZero", campo == 1, false);
    // When folding into history zero the current histories become an optional selection, while the
    // new history is shown disabled because the target is already known. A "1" left in
    // pAltHistZero has no effect under the other kinds, since these fields are then hidden.
    estado("pHistoricoAtual", campo == 1, !dobrar);
    estado("pHistoricoNovo", campo == 1, !dobrar, !dobrar);
    estado("pAlterarPalavraInteira", campo == 2, true);
    estado("pComplHistoricoAtual", campo == 2, true);
    estado("pNovoComplHistorico", campo == 2, true);
}

void TVornDPAlterarDadosLCTOCTB::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    // Comes after the base setup so that the states match the values the parameters hold once the
    // form is configured.
    AplicarAlterarCampo();
}

// The caller owns the returned object. Kind 0 has no case of its own and is served by the default
// branch.
std::unique_ptr<TnAlterarDadosLctoCtb> TVornDPAlterarDadosLCTOCTB::CriarAlteracao(int alterarCampo)
{
    switch (alterarCampo) {
    case 1:
        return std::make_unique<TVornAlterarHistoricoLctoCtb>();
    case 2:
        return std::make_unique<TVornAlterarComplHistoricoLctoCtb>();
    default:
        return std::make_unique<TVornAlterarDataLctoCtb>();
    }
}

void TVornDPAlterarDadosLCTOCTB::ValidarDado()
{
    // Must precede the base validation, which would otherwise work with the required flags of a
    // kind chosen earlier.
    AplicarAlterarCampo();
    TnDMPowerParam::ValidarDado();
    TnpqPowerParam& pp = npqPowerParam;
    m_empresas = Texto(pp, "pCodigoEmpresa");
    m_estabs = Texto(pp, "pCodigoEstab");
    const int campo = Inteiro(pp, "pAlterarCampo");
    // A new object for each validation keeps dates, histories and filters of an earlier run from
    // leaking into this one. Fields that belong to other kinds are therefore left at their initial
    // values.
    m_alteracao = CriarAlteracao(campo);
    TnAlterarDadosLctoCtb& a = *m_alteracao;
    a.FAlterarCampo = campo;
    // the branches come one by one from the pairs
    VornAlterarDadosLcto::LerFiltros(pp, a);
    // The whole branch selection stays in m_estabs, from which Executar builds the pairs;
    // FCodigoEstab then names the single branch of each run.
    a.FEstabs.clear();
    if (campo == 0) {
        a.FDataAtual = Data(pp, "pDataAtual");
        a.FNovaData = Data(pp, "pNovaData");
        a.FCodigoHist = Texto(pp, "pCodigoHist");
    } else {
        a.FDataInicial = Data(pp, "pDataInicial");
        a.FDataFinal = Data(pp, "pDataFinal");
    }
    if (campo == 1) {
        a.FAltHistZero = Inteiro(pp, "pAltHistZero") == 1;
        a.FHistoricoAtual = Texto(pp, "pHistoricoAtual");
        a.FHistoricoNovo = Inteiro(pp, "pHistoricoNovo");
    }
    if (campo == 2) {
        a.FCodigoHist = Texto(pp, "pCodigoHist");
        a.FAlterarPalavraInteira = Inteiro(pp, "pAlterarPalavraInteira") == 1;
        a.FComplHistoricoAtual = pp.Param(QStringLiteral("pComplHistoricoAtual")).GetAsString();
        a.FNovoComplHistorico = pp.Param(QStringLiteral("pNovoComplHistorico")).GetAsString();
    }
    // Compared only when both ends are given, so a period open at one side passes, and so does a
    // single day used as both start and end.
    if (a.FDataInicial.isValid() && a.FDataFinal.isValid() && a.FDataFinal < a.FDataInicial)
        throw EnParam(kDataFinal, QStringLiteral("A data final deve ser maior ou igual à data inicial!"));
}

// Needs m_alteracao filled by ValidarDado. A history or complement change is checked over its
// whole period.
QString TVornDPAlterarDadosLCTOCTB::RecusaPeriodo(int empresa) const
{
    const TnAlterarDadosLctoCtb& a = *m_alteracao;
    if (a.FAlterarCampo != 0)
        return Vornsfuncoes_u::VerificarPeriodoUsuario(empresa, a.FDataInicial, a.FDataFinal);
    // A date change touches two separate days, so each is tested as a period of one day and the
    // days between them do not count: moving entries from 5 January to 20 March does not ask for
    // February to be open. The new date is tested only if the current one passed.
    const QString atual = Vornsfuncoes_u::VerificarPeriodoUsuario(empresa, a.FDataAtual, a.FDataAtual);
    return atual.isEmpty() ? Vornsfuncoes_u::VerificarPeriodoUsuario(empresa, a.FNovaData, a.FNovaData) : atual;
}

void TVornDPAlterarDadosLCTOCTB::Executar()
{
    TnDMPowerParam::Executar();
    // The answer is compared with 0, the position of "Sim" in the button list, so any other result
    // leaves before anything is changed.
    if (nMessageDlg(QStringLiteral("Deseja realmente efetuar a alteração dos lançamentos contábeis desta(s) Empresa(s) e "
                                   "Filial(is)?"),
                    TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")})
        != 0)
        return;
    if (!m_alteracao)
        ValidarDado();
    TnAlterarDadosLctoCtb& a = *m_alteracao;
    TnControleMensagem controle;
    controle.SetTree(GetMsgTreeLista());
    a.FCtrlMenssagem = &controle;
    a.FProgresso = Form() ? CriarProgresso() : Progresso();
    // The change object outlives this call, but controle is local to it. The guard is declared
    // after controle and so runs before controle is destroyed, on a normal exit or an exception,
    // leaving no pointer to a dead object in m_alteracao.
    auto soltar = qScopeGuard([&] {
        a.FCtrlMenssagem = nullptr;
        a.FProgresso = nullptr;
        SetProgresso(nullptr);
    });
    auto pares = CriarListaEmpresaEstab(m_empresas, m_estabs);
    // The mapped fields are bound to the data set, so they give the values of the current row as
    // the loop advances.
    auto m = TnFieldMapper::Mapear<TnMapCdsEmpresaEstab>(*pares);
    SetProgressoTotal(pares->RecordCount());
    for (pares->First(); !pares->Eof(); pares->Next()) {
        const int empresa = m->CODIGOEMPRESA->AsInteger();
        const int estab = m->CODIGOESTAB->AsInteger();
        // Counted before the period check, so that refused pairs also move the progress towards
        // the total taken from RecordCount.
        IncProgressoTotal(CriarTextoItemEstab(estab, m->NOMEESTAB->AsString()));
        const TnNoMensagem no = CriarNoEstab(controle, empresa, m->NOMEEMPRESA->AsString(), estab, m->NOMEESTAB->AsString());
        // The check depends on the company, yet it is made for each pair: a closed company with
        // three selected branches gets the warning under each of the three nodes.
        const QString fora = RecusaPeriodo(empresa);
        if (!fora.isEmpty()) {
            controle.AddAviso(fora, no);
            continue;
        }
        // Only these two fields differ from one run to the next; filters, dates and values are
        // shared by all the pairs.
        a.FCodigoEmpresa = empresa;
        a.FCodigoEstab = estab;
        // The failure of one pair becomes an error under its node and the loop goes on, so pairs
        // already changed stay changed.
        try {
            a.Executar();
        } catch (const std::exception& e) {
            controle.AddErro(QStringLiteral("Problema ao atualizar os registros no Banco de Dados! Mensagem Original: ")
                                 + QString::fromUtf8(e.what()),
                             no);
        }
    }
    if (pares->RecordCount() == 0)
        MsgTree(ntmInformacao, QStringLiteral("Não foram encontradas empresas para o processamento!"));
}
