// History change of the entries of one or more companies.
#include "core/processing/VornDPAlterarHistoricoLctoCtb_U.h"

#include "core/processing/VornAlterarHistoricoLctoCtb_U.h"
#include "core/processing/VornLimpezaLcto_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/product/Vornsfuncoes_U.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace {
// Replaces one standard history by another in the entries of the selected companies, or folds a
// set of histories into history zero. The two modes share the form, and the mode decides which
// parameters are required, enabled and read. All checks that do not depend on a company come first
// and abort the run; after that the companies are listed and one change object is executed for
// each in turn. From then on a refusal or an error concerns just its company and appears under
// that company's node.
const QString kAltHistZero = QStringLiteral("pAltHistZero");
const QString kHistoricoAtual = QStringLiteral("pHistoricoAtual");
const QString kHistoricoNovo = QStringLiteral("pHistoricoNovo");
// These are the filters switched off while folding, the mode in which Executar does not call
// LerFiltros. A filter added to one side has to be considered on the other.
const char* const kFiltros[] = {"pContaCtb", "pCodigoEstab", "pChaveInicial", "pChaveFinal", "pCodigoUsuario",
                                "pCodigoOrigLctoCtb", "pCodigoLoteCtb"};
using VornAlterarDadosLcto::Texto;
} // namespace

TVornDPAlterarHistoricoLctoCtb::TVornDPAlterarHistoricoLctoCtb()
{
    Menu.categoria = QStringLiteral("05 Utilitários\\100 Lançamentos");
    Menu.caption = QStringLiteral("Alterar Histórico dos Lançamentos Contábeis");
    Menu.indice = 15;
    Menu.controlaDireito = false;
    CaptionProcesso = Menu.caption;
    SetMsgTreeExibir(true);
    using T = TnTipoParam;
    const QString historico = QStringLiteral("CODIGOHISTCTB");
    npqPowerParam.Add({
        TnDefParam(kAltHistZero, QStringLiteral("Alterar para Histórico Zero"), T::SimNao, QStringLiteral("0"))
            .Hint(QStringLiteral("Informe Sim para alterar todos os lançamentos para o histórico zero")),
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao(),
        TnDefParam(kHistoricoAtual, QStringLiteral("Histórico Atual"), T::MultiSelecao).Dicionario(historico).MultiSelecao().Requerido(),
        TnDefParam(kHistoricoNovo, QStringLiteral("Novo Histórico"), T::LinkConsulta).Dicionario(historico).Requerido(),
        TnDefParam(QStringLiteral("pDataInicial"), QStringLiteral("Data Inicial"), T::Data).Requerido(),
        TnDefParam(QStringLiteral("pDataFinal"), QStringLiteral("Data Final"), T::Data).Requerido(),
        TnDefParam(QStringLiteral("pContaCtb"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("ContaCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEstab")).MultiSelecao(),
        TnDefParam(QStringLiteral("pChaveInicial"), QStringLiteral("Sequência Inicial"), T::Numerico),
        TnDefParam(QStringLiteral("pChaveFinal"), QStringLiteral("Sequência Final"), T::Numerico),
        TnDefParam(QStringLiteral("pCodigoUsuario"), QString(), T::LinkConsulta).Dicionario(QStringLiteral("CodigoUsuario")),
        TnDefParam(QStringLiteral("pCodigoOrigLctoCtb"), QString(), T::MultiSelecao)
            .Dicionario(QStringLiteral("CodigoOrigLctoCtb")).MultiSelecao(),
        TnDefParam(QStringLiteral("pCodigoLoteCtb"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoLoteCtb")).MultiSelecao(),
    });
    // Only the mode changes the layout, so other parameters are ignored here.
    npqPowerParam.npqPowerParamParamChange = [this](TnpqPowerParam*, TnParam* p) {
        if (p && p->Alias().compare(kAltHistZero, Qt::CaseInsensitive) == 0)
            AplicarAltHistZero();
    };
    // Brings the fields into line with the default "0", a replacement, before the form exists.
    AplicarAltHistZero();
}

void TVornDPAlterarHistoricoLctoCtb::AplicarAltHistZero()
{
    // Anything but "1" shows the replacement layout, an empty value included. Executar is stricter
    // and rejects text that is not a number.
    const bool substituir = Texto(npqPowerParam, "pAltHistZero") != QLatin1String("1");
    TnParam& atual = npqPowerParam.Param(kHistoricoAtual);
    atual.SetRequerido(substituir);
    // The plural caption reflects the mode: a folding takes several codes, ranges or none, while a
    // replacement works from a single current history.
    atual.SetCaption(substituir ? QStringLiteral("Histórico Atual") : QStringLiteral("Históricos Atuais"));
    npqPowerParam.Param(kHistoricoNovo).SetRequerido(substituir);
    npqPowerParam.Param(kHistoricoNovo).SetHabilitado(substituir);
    // a folding may keep to a period, and must when the user has a posting window
    for (const char* d : {"pDataInicial", "pDataFinal"})
        npqPowerParam.Param(QString::fromLatin1(d)).SetRequerido(substituir);
    // Disabling a filter does not clear it, so a value typed earlier may remain; it has no effect
    // on a folding because Executar leaves these parameters unread.
    for (const char* f : kFiltros)
        npqPowerParam.Param(QString::fromLatin1(f)).SetHabilitado(substituir);
}

void TVornDPAlterarHistoricoLctoCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    // Repeated after the base setup so that the fields follow the mode the form now holds.
    AplicarAltHistZero();
}

void TVornDPAlterarHistoricoLctoCtb::Executar()
{
    TnDMPowerParam::Executar();
    TnpqPowerParam& pp = npqPowerParam;
    bool ok = false;
    // The ok flag tells an empty or non-numeric value from a real 0, which a conversion with a
    // default would merge into a replacement.
    const int altHistZero = Texto(pp, "pAltHistZero").toInt(&ok);
    if (!ok)
        throw EnParam(kAltHistZero, QStringLiteral("Informe 0 (Não) ou 1 (Sim) em Alterar para Histórico Zero!"));
    TVornAlterarHistoricoLctoCtb a;
    a.FAltHistZero = altHistZero == 1;
    a.FAceitaMaisDicionarios = true;
    a.FHistoricoAtual = Texto(pp, "pHistoricoAtual");
    a.FDataInicial = pp.Param(QStringLiteral("pDataInicial")).GetAsDate();
    a.FDataFinal = pp.Param(QStringLiteral("pDataFinal")).GetAsDate();
    a.FRestringirOutrosModulos = !VornLimpezaLcto::PodeOutrosModulos();   // folding takes no other filter
    if (a.FAltHistZero) {
        // codes, ranges and lists only: the selection is bound, never written into the SQL
        static const QRegularExpression selecao(QStringLiteral("^[0-9.;\\s]*$"));
        // Empty text matches the pattern as well, in keeping with the field being optional in a
        // folding. "1;5;9" passes, while "1,5" or any letter is refused.
        if (!selecao.match(a.FHistoricoAtual).hasMatch())
            throw EnParam(kHistoricoAtual, QStringLiteral("Histórico atual inválido!"));
        // The target must exist before the first company is touched, otherwise the run would have
        // no history to move the entries to.
        if (!TVornAlterarHistoricoLctoCtb::ExisteHistoricoZero())
            throw EnParam(kHistoricoAtual, TVornAlterarHistoricoLctoCtb::HistoricoZeroInexistente());
    } else {
        int atual = 0;
        // The selection field accepts a list, but a replacement needs one code, which is returned
        // in atual for the check below.
        if (!TVornAlterarHistoricoLctoCtb::LerHistoricoAtual(a.FHistoricoAtual, atual))
            throw EnParam(kHistoricoAtual, QStringLiteral("Histórico atual inválido!"));
        // The fallback is -1 and not 0, because 0 is a history code in its own right and a missing
        // value must not be mistaken for it.
        a.FHistoricoNovo = StrToIntDef(Texto(pp, "pHistoricoNovo"), -1);
        bool dicionarios = false;
        const QString recusa = TVornAlterarHistoricoLctoCtb::RecusaSubstituicao(atual, a.FHistoricoNovo, true, &dicionarios);
        // The field to blame is found from the flag or from how the message begins. Rewording a
        // refusal that starts with "Histórico atual" would therefore move the error to the new
        // history field.
        if (!recusa.isEmpty())
            throw EnParam(dicionarios || recusa.startsWith(QStringLiteral("Histórico atual")) ? kHistoricoAtual : kHistoricoNovo,
                          recusa);
        VornAlterarDadosLcto::LerFiltros(pp, a);
    }
    TempoInicio();
    QVariantMap params;
    // The filter text and the values in params belong together and go into the same query. With no
    // company selected the text is empty, the where clause is dropped and every company is listed.
    const QString empresas = Nutilinclusao::FilterInterval(Texto(pp, "pCodigoEmpresa"), QStringLiteral("CODIGOEMPRESA"), params, false);
    QList<std::pair<int, QString>> lista;
    {
        auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select CODIGOEMPRESA, NOMEEMPRESA from EMPRESA ")
                                                + (empresas.isEmpty() ? QString() : QStringLiteral("where ") + empresas)
                                                + QStringLiteral(" order by CODIGOEMPRESA"),
                                            params);
        // The companies are copied to memory first, so the cursor is gone by the end of this block
        // and is not open while the entries are being changed.
        while (c->Next())
            lista.push_back({c->Value(0).toInt(), c->Value(1).toString()});
    }
    if (lista.isEmpty()) {
        MsgTree(ntmInformacao, QStringLiteral("Não foram encontradas empresas para o processamento!"));
        return;
    }
    TnControleMensagem controle;
    controle.SetTree(GetMsgTreeLista());
    a.FCtrlMenssagem = &controle;
    if (Form())
        a.FProgresso = CriarProgresso();
    // Releases the progress on every way out of the loop, including an exception that the handler
    // below does not catch.
    auto soltar = qScopeGuard([&] { SetProgresso(nullptr); });
    SetProgressoTotal(lista.size(), QStringLiteral("Alterando históricos dos lançamentos..."));
    for (const auto& [empresa, nome] : lista) {
        IncProgressoTotal();
        const TnNoMensagem no = controle.NoChave(QString::number(empresa), CriarTextoItemEmpresa(empresa, nome), ntmEmpresa);
        // In a folding the dates may be empty and are passed on as they are. A refusal skips this
        // company with a warning, and the next one is still processed.
        const QString fora = Vornsfuncoes_u::VerificarPeriodoUsuario(empresa, a.FDataInicial, a.FDataFinal);
        if (!fora.isEmpty()) {
            controle.AddAviso(fora, no);
            continue;
        }
        // The same object serves all the companies; only its company code changes between runs.
        a.FCodigoEmpresa = empresa;
        // An error is recorded under the company's node and the loop continues, so what was done
        // for earlier companies is kept.
        try {
            a.Executar();
        } catch (const std::exception& e) {
            controle.AddErro(QStringLiteral("Operação cancelada! Mensagem original: ") + QString::fromUtf8(e.what()), no);
        }
    }
    // Closes the run even when some companies were refused or failed; the outcome of each is found
    // under its node.
    MsgTree(ntmAviso, QStringLiteral("Operação concluída! Tempo decorrido: ") + TempoFinal());
}
