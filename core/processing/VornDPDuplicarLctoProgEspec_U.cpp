// Duplication of a company's programmed entries into other companies.
#include "core/processing/VornDPDuplicarLctoProgEspec_U.h"

#include "core/processing/VornLctoProgramado_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NMensagem_U.h"

#include <QScopeGuard>

namespace {
// The parameter names are used twice, where the constructor declares the parameters and where
// Executar reads them, so both sides go through these constants and stay in step.
const QString kOrigem = QStringLiteral("pCodigoEmpresa");
const QString kCodigos = QStringLiteral("pLctosProgramados");
const QString kDestinos = QStringLiteral("pCodigoEmpresaDestino");
const QString kAlterar = QStringLiteral("pAlterarDestino");
// Must equal the "Atualizar=2" item of the combo declared in the constructor. The code tests for
// this value alone, so a different choice behaves as keeping what the destination has.
constexpr int kAtualizar = 2;

// Keys are given without the colon of the SQL text: "pSequencia" supplies the value of
// ":pSequencia".
QVariantMap Params(std::initializer_list<std::pair<const char*, QVariant>> valores)
{
    QVariantMap p;
    for (const auto& [nome, valor] : valores)
        p.insert(QString::fromLatin1(nome), valor);
    return p;
}
} // namespace

TVornDPDuplicarLctoProgEspec::TVornDPDuplicarLctoProgEspec()
{
    Menu.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico");
    Menu.caption = QStringLiteral("Duplicar Lançamentos Programados");
    Menu.indice = 37;
    Menu.pacote = QStringLiteral("Vorn");
    CaptionProcesso = QStringLiteral("Duplicar Lançamentos Programados Específicos");
    SetMsgTreeExibir(true);
    using T = TnTipoParam;
    // The template selection is the one parameter not marked as required, because leaving it blank
    // means no restriction by code. The combo starts at "1", so replacing is a deliberate choice.
    npqPowerParam.Add({
        TnDefParam(kOrigem, QStringLiteral("Empresa Origem"), T::Inteiro).Dicionario(QStringLiteral("CODIGOEMPRESA"))
            .Requerido(),
        TnDefParam(kCodigos, QStringLiteral("Lançamentos Programados"), T::MultiSelecao)
            .Dicionario(QStringLiteral("CODIGOLCTOPROG")).MultiSelecao(),
        TnDefParam(kDestinos, QStringLiteral("Empresa Destino"), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOEMPRESA"))
            .MultiSelecao().Requerido(),
        TnDefParam(kAlterar, QStringLiteral("Deseja alterar existentes"), T::Combo, QStringLiteral("1"))
            .Itens(QStringLiteral("Manter Anterior=1;Atualizar=2")).Requerido(),
    });
}

void TVornDPDuplicarLctoProgEspec::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    GerarActionMenu(lista, Menu, onExecute);
}

// ---------------------------------------------------------------- reading

std::vector<TVornDPDuplicarLctoProgEspec::TDestino> TVornDPDuplicarLctoProgEspec::GetSQLFilialDestino()
{
    QVariantMap p;
    // Built before the query because it can come out empty, and the statement would then end in a
    // bare "where"; in that case nothing is read and the method raises below. It is passed false
    // since this filter opens the where clause instead of following another condition.
    const QString onde = Nutilinclusao::FilterInterval(EmpresasDestino, QStringLiteral("E.CODIGOEMPRESA"), p, false);
    std::vector<TDestino> destinos;
    if (!onde.isEmpty()) {
        // The inner join drops a company without establishments, while the left join keeps one
        // without a CFGEMPRESACTB row, whose null CODIGOPADRAO reads as 0, that is, no standard
        // plan.
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select E.CODIGOEMPRESA ,E.NOMEEMPRESA ,F.CODIGOESTAB ,C.CODIGOPADRAO from EMPRESA E "
                           "join ESTAB F on F.CODIGOEMPRESA = E.CODIGOEMPRESA left join CFGEMPRESACTB C on "
                           "C.CODIGOEMPRESA = E.CODIGOEMPRESA  where ")
                + onde + QStringLiteral("\n order by E.CODIGOEMPRESA, F.CODIGOESTAB"),
            p);
        // one visit per company, with all its establishments
        while (cur->Next()) {
            const int empresa = cur->Value(0).toInt();
            // Compares with the last company only, so it depends on the order by. Rows (5,1),
            // (5,2), (8,1) give two destinations: 5 with establishments {1,2} and 8 with {1}.
            if (destinos.empty() || destinos.back().empresa != empresa)
                destinos.push_back({empresa, cur->Value(1).toString(), cur->Value(3).toInt(), {}});
            destinos.back().estabs.insert(cur->Value(2).toInt());
        }
    }
    if (destinos.empty())
        throw Exception(QStringLiteral("Não existe Lançamentos Programados Específicos para os paramêtros informados."));
    return destinos;
}

// Fetches just the keys, establishment and accounts needed to decide on each line; the other
// columns are copied inside the database by the insert statements. The order by template and
// sequence matters: CopiarDestino inserts a header whenever the code changes, so scattered lines
// would insert the same header twice.
std::vector<TVornDPDuplicarLctoProgEspec::TLinhaOrigem> TVornDPDuplicarLctoProgEspec::CarregarLctoProgOrigem()
{
    QVariantMap p{{QStringLiteral("pCodigoEmpresa"), EmpresaOrigem}};
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CONTACTBDEB , CONTACTBCRED , CODIGOLCTOPROG, SEQUENCIA, CODIGOESTAB from "
                       "TABLCTOCTBPROGESPECDET TD  where CODIGOEMPRESA = :pCodigoEmpresa ")
            + Nutilinclusao::FilterInterval(CodigoLctosProg, QStringLiteral("CODIGOLCTOPROG"), p)
            + QStringLiteral("\n order by CODIGOLCTOPROG, SEQUENCIA"),
        p);
    std::vector<TLinhaOrigem> linhas;
    while (cur->Next())
        linhas.push_back({cur->Value(2).toInt(), cur->Value(3).toInt(), cur->Value(4).toInt(), cur->Value(0).toLongLong(),
                          cur->Value(1).toLongLong()});
    return linhas;
}

QHash<int, QSet<int>> TVornDPDuplicarLctoProgEspec::CarregarConfigLctoProgDestino()
{
    // the headers: a template is the destination's even before it has lines
    QVariantMap p;
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CODIGOEMPRESA, CODIGOLCTOPROG from TABLCTOCTBPROGESPEC where ")
            + Nutilinclusao::FilterInterval(EmpresasDestino, QStringLiteral("CODIGOEMPRESA"), p, false)
            + QStringLiteral("\norder by CODIGOEMPRESA, CODIGOLCTOPROG"),
        p);
    // A company without templates gets no entry here, and the value() call in Executar then hands
    // CopiarDestino an empty set.
    QHash<int, QSet<int>> existentes;
    while (cur->Next())
        existentes[cur->Value(0).toInt()].insert(cur->Value(1).toInt());
    return existentes;
}

// Loads the whole chart once per destination, so that checking each line is a set lookup and not a
// query.
QSet<qint64> TVornDPDuplicarLctoProgEspec::CarregarConfigContaEmpDestino(int empresa)
{
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CODIGOEMPRESA, CONTACTB from PLANOESPEC where CODIGOEMPRESA = :pCodigoEmpresa   order by "
                       "CODIGOEMPRESA  "),
        Params({{"pCodigoEmpresa", empresa}}));
    QSet<qint64> contas;
    while (cur->Next())
        contas.insert(cur->Value(1).toLongLong());
    return contas;
}

bool TVornDPDuplicarLctoProgEspec::ValidarContaEmpresaDestino(const TLinhaOrigem& linha, const QSet<qint64>& contas)
{
    for (qint64 conta : {linha.deb, linha.cred})
        if (conta != 0 && !contas.contains(conta))
            return false;
    return true;
}

// ---------------------------------------------------------------- writing

void TVornDPDuplicarLctoProgEspec::ExluirLctos(const TDestino& destino)
{
    QVariantMap p{{QStringLiteral("pCodigoEmpresaDestino"), destino.empresa}};
    // One condition and one parameter map serve the three deletes below, so each of those tables
    // must have both CODIGOEMPRESA and CODIGOLCTOPROG.
    QString onde = QStringLiteral(" where CODIGOEMPRESA = :pCodigoEmpresaDestino ")
                   + Nutilinclusao::FilterInterval(CodigoLctosProg, QStringLiteral("CODIGOLCTOPROG"), p);
    // CopiarDestino skips codes up to this same limit for a company with a standard plan. Without
    // this condition those templates would be deleted and not put back, so the two tests must
    // change together.
    if (destino.codigoPadrao != 0) {
        onde += QStringLiteral(" and CODIGOLCTOPROG > :pLimitePadrao");
        p.insert(QStringLiteral("pLimitePadrao"), VornLctoProgramado::kLimitePadrao);
    }
    // the percentages and lines go with their templates
    for (const char* tabela : {"TABLCTOCTBPROGESPEC", "TABLCTOCTBPROGESPECDET", "TABLCTOCTBPROGESPECCENCUSTO"})
        ConexaoHost().ExecuteDirect(QStringLiteral("delete from ") + QLatin1String(tabela) + onde, p);
}

// Copies the header inside the database and answers the rows affected: 0 when the origin has no
// header with that code.
int TVornDPDuplicarLctoProgEspec::InserirLctos(int destino, int codigo)
{
    return ConexaoHost().ExecuteDirect(
        QStringLiteral("insert into TABLCTOCTBPROGESPEC (CODIGOEMPRESA, CODIGOLCTOPROG, DESCRICAO) select  "
                       ":pCodigoEmpresaDestino, CODIGOLCTOPROG, DESCRICAO from TABLCTOCTBPROGESPEC where CODIGOEMPRESA = "
                       ":pCodigoEmpresaOrigem  and CODIGOLCTOPROG = :pCodigoLctoProgramado "),
        Params({{"pCodigoEmpresaDestino", destino}, {"pCodigoEmpresaOrigem", EmpresaOrigem},
                {"pCodigoLctoProgramado", codigo}}));
}

// Company, template and sequence pick out the line. Establishment and accounts go over unchanged,
// which is why CopiarDestino checks them against the destination before calling this.
int TVornDPDuplicarLctoProgEspec::InserirLctosDet(int destino, const TLinhaOrigem& linha)
{
    return ConexaoHost().ExecuteDirect(
        QStringLiteral("insert into TABLCTOCTBPROGESPECDET (CODIGOEMPRESA, CODIGOLCTOPROG, SEQUENCIA, TIPOCODIGOESTAB, "
                       "CODIGOESTAB, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB) select "
                       ":pCodigoEmpresaDestino, CODIGOLCTOPROG, SEQUENCIA, TIPOCODIGOESTAB, CODIGOESTAB, CONTACTBDEB, "
                       "CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB from TABLCTOCTBPROGESPECDET where "
                       "CODIGOEMPRESA = :pCodigoEmpresaOrigem  and CODIGOLCTOPROG = :pCodigoLctoProgramado  and "
                       "SEQUENCIA      = :pSequencia "),
        Params({{"pCodigoEmpresaDestino", destino}, {"pCodigoEmpresaOrigem", EmpresaOrigem},
                {"pCodigoLctoProgramado", linha.codigo}, {"pSequencia", linha.sequencia}}));
}

int TVornDPDuplicarLctoProgEspec::CopiarDestino(const TDestino& destino, const std::vector<TLinhaOrigem>& linhas,
                                                const QSet<int>& existentes)
{
    const QString item = CriarTextoItemEmpresa(destino.empresa, destino.nome);
    if (Progresso())
        Progresso()->IncProgressoTotal(item);
    const TnNoMensagem no = MsgTree(ntmSucesso, item);
    const QSet<qint64> contas = CarregarConfigContaEmpDestino(destino.empresa);
    // Deleting comes before the loop, and the loop then ignores the set of existing templates,
    // which was read earlier and still lists the deleted ones.
    if (FAlterarDestino == kAtualizar)
        ExluirLctos(destino);
    int inseridos = 0;
    // Reset for each destination. With a single template 500 selected, the second company would
    // otherwise find 500 already current and receive lines without a header.
    FOldCodigoLctoProg = 0;
    for (const TLinhaOrigem& l : linhas) {
        // A line tied to an establishment is left out, without a message, when the destination has
        // no establishment of that code; 0 ties it to none.
        if (l.estab != 0 && !destino.estabs.contains(l.estab))
            continue;
        if (destino.codigoPadrao != 0 && l.codigo <= VornLctoProgramado::kLimitePadrao)
            continue;
        // Only this line is dropped. Other lines of the same template are still copied, so a
        // destination can receive part of a template.
        if (!ValidarContaEmpresaDestino(l, contas)) {
            MsgTree(ntmObservacao,
                    item + QStringLiteral(" : Conta Contábil da Empresa Origem não está Configurada no plano de contas "
                                          "específico da empresa destino"),
                    no);
            continue;
        }
        // When keeping, a template the destination already has is left whole: no missing lines are
        // added to it. The set dates from before the writing, so a template created in this run
        // does not block its own second line.
        if (FAlterarDestino != kAtualizar && existentes.contains(l.codigo))
            continue;
        // The header goes in with the first line that passes the checks, not with the first line
        // read, so a template whose lines are all refused leaves no empty header.
        if (l.codigo != FOldCodigoLctoProg) {
            FContador = InserirLctos(destino.empresa, l.codigo);
            FOldCodigoLctoProg = l.codigo;
        } else {
            FContador = 0;
        }
        // Counts rows, headers included: a template with three accepted lines normally gives 2, 1
        // and 1, adding 4 to the total.
        FContador += InserirLctosDet(destino.empresa, l);
        if (FContador == 0) {
            Tree().SetarIconAviso(MsgTree(ntmObservacao, item + QStringLiteral(" : Nenhuma regra encontrada na origem."), no));
            FProblema = true;
        } else if (FContador == 1) {
            MsgTree(ntmSucesso, item + QStringLiteral(" : A regra da origem foi copiada com sucesso para o destino."), no);
        } else {
            MsgTree(ntmSucesso,
                    item + QStringLiteral(" : Foram copiadas %1 regras da origem com sucesso para o destino.").arg(FContador),
                    no);
        }
        inseridos += FContador;
    }
    return inseridos;
}

void TVornDPDuplicarLctoProgEspec::btnCancelarClick()
{
    // The dialog answers the index of the button, 0 being "Sim". Nothing is undone here; Executar
    // looks at the flag and does the rollback.
    if (nMessageDlg(QStringLiteral("Deseja realmente cancelar a operação?"), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}) == 0)
        FCancelado = true;
}

// Reads the parameters, settles the destinations, loads the origin's lines and the existing
// templates once, then runs CopiarDestino per company inside one transaction. A failure or a
// confirmed cancel in any company undoes the earlier ones too.
void TVornDPDuplicarLctoProgEspec::Executar()
{
    TnDMPowerParam::Executar();
    EmpresaOrigem = npqPowerParam.Param(kOrigem).GetAsInteger(0);
    EmpresasDestino = npqPowerParam.Param(kDestinos).GetAsString().trimmed();
    CodigoLctosProg = npqPowerParam.Param(kCodigos).GetAsString().trimmed();
    FAlterarDestino = npqPowerParam.Param(kAlterar).GetAsInteger(0);
    FCancelado = FProblema = false;
    FContadorTotal = 0;
    std::vector<TDestino> destinos = GetSQLFilialDestino();
    // the origin is never a destination: taken out before anything is written
    for (auto it = destinos.begin(); it != destinos.end();) {
        // Keeping the origin in the list would be destructive when replacing: ExluirLctos would
        // delete its templates before the inserts read them. Removing it is reported but does not
        // stop the other companies.
        if (it->empresa != EmpresaOrigem) {
            ++it;
            continue;
        }
        const TnNoMensagem no = MsgTree(ntmSucesso, CriarTextoItemEmpresa(it->empresa, it->nome));
        MsgTree(ntmErro,
                CriarTextoItemEmpresa(it->empresa, it->nome) + QStringLiteral(" : A Empresa de destino não pode ser igual a origem."),
                no);
        Tree().SetarIconAviso(no);
        FProblema = true;
        it = destinos.erase(it);
    }
    CriarProgresso();
    // Clears the progress on each way out from here on: normal end, cancel and rethrown error.
    const auto fim = qScopeGuard([this] { SetProgresso(nullptr); });
    SetProgressoTotal(qint64(destinos.size()), CaptionProcesso);
    Progresso()->OnCancelar = [this] { btnCancelarClick(); };
    ProcessMessages();
    TempoInicio();
    const std::vector<TLinhaOrigem> linhas = CarregarLctoProgOrigem();
    const QHash<int, QSet<int>> existentes = CarregarConfigLctoProgDestino();
    GuardaTransacao transacao(ConexaoHost());
    try {
        for (const TDestino& d : destinos) {
            // Lets a pending click on cancel be handled before the next company starts.
            ProcessMessages();
            if (FCancelado)
                break;
            FContadorTotal += CopiarDestino(d, linhas, existentes.value(d.empresa));
        }
        // Tested after the loop, so it also covers a cancel confirmed while the last company was
        // being copied.
        if (FCancelado) {
            transacao.RollBack();
            MsgTree(ntmObservacao, QStringLiteral("Operação cancelada pelo usuário."));
            return;
        }
        transacao.Commit();
    } catch (const Exception& e) {
        // Rolls back before reporting, so the message that nothing was saved is already true, then
        // rethrows for the caller.
        transacao.RollBack();
        MsgTree(ntmErro, QStringLiteral("Nenhuma alteração foi salva no banco de dados : ") + e.Message());
        throw;
    }
    if (FContadorTotal == 0)
        MsgTree(ntmObservacao, QStringLiteral("Nenhum registro foi Duplicado."));
    else if (FContadorTotal == 1)
        MsgTree(ntmInformacao, QStringLiteral("Foi salvo 1 registro com sucesso no banco de dados."));
    else
        MsgTree(ntmInformacao, QStringLiteral("Foram salvos %1 registros com sucesso no banco de dados.").arg(FContadorTotal));
    // FProblema marks a refused origin or a line for which nothing was inserted. Lines dropped for
    // a missing account do not set it, so the run can still end as a success with those notes in
    // the tree.
    MsgTree(FProblema ? ntmErro : ntmSucesso,
            FProblema ? QStringLiteral("Operação concluída, verifique os avisos.") : QStringLiteral("Operação concluída com sucesso!"));
    MsgTree(ntmInformacao, QStringLiteral("Tempo decorrido: ") + TempoFinal());
}
