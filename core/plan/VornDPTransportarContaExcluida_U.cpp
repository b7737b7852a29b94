// Transport and synchronisation of deactivated accounts between companies.
#include "core/plan/VornDPTransportarContaExcluida_U.h"

#include "core/plan/VornDPContaExcluida_U.h"
#include "core/plan/WoconstsContaExcluida_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NGuardarMsgLista_U.h"
#include "host/framework/Nutilform_U.h"

#include <QScopeGuard>
#include <memory>
#include <vector>

namespace {
// Repeats one company's deactivated accounts in other companies by driving the single-account
// process TVornDPContaExcluida. Executar loads the origin's accounts and the destinations into
// memory, prepares one instance of that process, and runs it for each account of each destination
// inside a transaction of its own. Destinations that are the origin itself, or do not share its
// standard plan, are reported and passed over. A destination that fails ends the run, while those
// committed before it stay done.
const QString kTipo = QStringLiteral("pTipoProcesso");
const QString kOrigem = QStringLiteral("pCodigoEmpresaOrigem");
const QString kDestino = QStringLiteral("pCodigoEmpresaDestino");

struct TDestino
{
    int empresa = 0;
    int codigoPadrao = 0;   // 0: no standard plan
    QString nome;
};
} // namespace

TVornDPTransportarContaExcluida::TVornDPTransportarContaExcluida()
{
    CaptionProcesso = QStringLiteral("Transportar / Sincronizar Contas Desativadas entre Empresas");
    Menu.categoria = QStringLiteral("01 Cadastros\\03 Contas Desativadas");
    Menu.caption = CaptionProcesso;
    Menu.imagem = 109;
    Menu.indice = 10;
    Menu.separador = true;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kTipo, QStringLiteral("Tipo Processamento"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Transportar (Incluir contas da origem)=0;Sincronizar (Igualar contas à origem)=1"))
            .Requerido(),
        TnDefParam(kOrigem, QStringLiteral("Empresa Origem"), T::Inteiro).Dicionario(QStringLiteral("CodigoEmpresa")).Requerido(),
        TnDefParam(kDestino, QStringLiteral("Empresas Destino"), T::MultiSelecao)
            .Dicionario(QStringLiteral("CodigoEmpresa")).MultiSelecao().Requerido(),
    });
    SetMsgExibir(true);
}

void TVornDPTransportarContaExcluida::Executar()
{
    TnDMPowerParam::Executar();
    const QString processo = npqPowerParam.Param(kTipo).GetAsString().trimmed() == QLatin1String("1")
                                 ? QStringLiteral("Sincronismo")
                                 : QStringLiteral("Transporte");
    // Derived from the text so that the wording of the messages and the action taken cannot
    // disagree.
    const bool sincronizar = processo == QLatin1String("Sincronismo");
    TempoInicio();
    TnDMConexao& con = ConexaoHost();
    const int origem = npqPowerParam.Param(kOrigem).GetAsInteger();

    std::vector<qint64> contas;
    int planoOrigem = 0;
    auto co = con.ExecuteQuery(QStringLiteral("select CONTACTB, CODIGOPADRAO from CONTAEXCLUIDA where CODIGOEMPRESA = :o "
                                              "order by CONTACTB"),
                               {{QStringLiteral("o"), origem}});
    while (co->Next()) {
        contas.push_back(co->Value(0).toLongLong());
        // Ends as the plan of the last row read; every destination is compared with this one
        // value.
        planoOrigem = co->Value(1).toInt();
    }
    // Stops before any destination is touched, so synchronising from a company with no deactivated
    // accounts does not clear the others.
    if (contas.empty())
        throw Exception(processo + Woconsts::VornSTCExcluidaEmpOrigemInvalida());

    QVariantMap params;
    // Turns the multiple selection into a condition on the company code and fills params with its
    // values; the constant condition in the query below lets it be appended as one more term.
    const QString filtro = Nutilinclusao::FilterInterval(npqPowerParam.Param(kDestino).GetAsString().trimmed(),
                                                         QStringLiteral("C.CODIGOEMPRESA"), params);
    std::vector<TDestino> destinos;
    auto cd = con.ExecuteQuery(QStringLiteral("select C.CODIGOEMPRESA, C.CODIGOPADRAO, E.NOMEEMPRESA from CFGEMPRESACTB C "
                                              "join EMPRESA E on E.CODIGOEMPRESA = C.CODIGOEMPRESA where 1 = 1")
                                   + filtro + QStringLiteral(" order by C.CODIGOEMPRESA"),
                               params);
    while (cd->Next())
        destinos.push_back({cd->Value(0).toInt(), cd->Value(1).toInt(), cd->Value(2).toString().trimmed()});

    // A private instance owned by this method, so its parameters and flags can be changed freely.
    std::unique_ptr<TVornDPContaExcluida> dp(
        Nutilform::CriarDMNovo<TVornDPContaExcluida>(QStringLiteral("TVornDPContaExcluida")));
    if (!dp)
        throw Exception(QStringLiteral("Processo TVornDPContaExcluida não registrado."));
    // Same parameter name, but in the other process; the value is fixed for the run and does not
    // depend on the choice made here.
    dp->npqPowerParam.Param(kTipo).SetAsString(QStringLiteral("1"));
    dp->SetForcarRefresh(false);
    dp->SetControleVisual(false);
    GuardarMsgLista(*dp, ListaMensagem());
    // The transaction belongs to this method. If the other process ended one per account, a later
    // error could no longer undo the earlier accounts.
    dp->FControlarTransacao = false;
    // Declared after dp, so it runs while dp still exists, and gives the message list back even
    // when a destination fails.
    const auto devolver = qScopeGuard([&] {
        dp->SetControleVisual(true);
        RetornarMsgLista(*dp);
    });

    SetProgressoTotal(qint64(destinos.size()));
    for (const TDestino& d : destinos) {
        const QVariantList empresa{FormatFloat(QStringLiteral("0000"), d.empresa), d.nome};
        IncProgressoTotal(Format(Woconsts::VornSTCExcluidaEmpDestProcessada(), empresa));
        // Must come before the delete: synchronising the origin with itself would first remove its
        // own rows.
        if (d.empresa == origem) {
            Msg(ntmAviso, processo + Format(Woconsts::VornSTCExcluidaEmpDestIgualEmpOrigem(), empresa));
            continue;
        }
        // Tested before the comparison of plans, so a company without a standard plan gets its own
        // message and can never match an origin whose plan reads as 0.
        if (d.codigoPadrao == 0) {
            Msg(ntmAviso, processo + Format(Woconsts::VornSTCExcluidaEmpDestNaoUtilizaPPadrao(), empresa));
            continue;
        }
        // Account codes are passed on unchanged, so they mean the same account only under the same
        // plan.
        if (d.codigoPadrao != planoOrigem) {
            Msg(ntmAviso, processo + Format(Woconsts::VornSTCExcluidaEmpDestPPadraoDiferente(), empresa));
            continue;
        }
        con.StartTransaction(1);
        try {
            if (sincronizar) {
                if (Progresso())
                    Progresso()->SetProgressoParcial(1, Format(Woconsts::VornSTCExcluidaLimparContasExcl(), empresa));
                // Inside the transaction, so the old deactivations come back if any account fails.
                con.ExecuteDirect(QStringLiteral("delete from CONTAEXCLUIDA where CODIGOEMPRESA = :d"),
                                  {{QStringLiteral("d"), d.empresa}});
            }
            Msg(ntmEmpresa, processo + Format(Woconsts::VornSTCExcluidaInicioTransporte(), empresa));
            if (Progresso())
                Progresso()->SetProgressoParcial(qint64(contas.size()), QStringLiteral("Processando contas..."));
            dp->npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).SetAsString(QString::number(d.empresa));
            int erros = 0;
            for (qint64 conta : contas) {
                dp->npqPowerParam.Param(QStringLiteral("pContaOrigem")).SetAsString(QString::number(conta));
                dp->Executar();
                // Counted rather than thrown, so the remaining accounts are still tried and their
                // messages reach the list before the destination is given up.
                erros += dp->FErros;
                if (Progresso())
                    Progresso()->IncProgressoParcial();
            }
            if (erros > 0)
                throw Exception(QStringLiteral("As contas não foram transportadas/sincronizadas! Processo cancelado."));
            con.Commit(1);
            Msg(ntmObservacao, processo + QStringLiteral(" concluído! Tempo decorrido: ") + TempoFinal());
        } catch (const Exception& e) {
            if (con.InTransaction(1))
                con.RollBack(1);
            Msg(ntmErro, e.Message());
            // Rethrown after the rollback, so the destinations still waiting are not processed.
            throw;
        }
    }
}
