// Removal and unification of the person accounts of company plans.
#include "core/plan/VornDPLimparContaCtbPessoa_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NContaCtbEmUso_U.h"
#include "host/product/NListaEmpresa_U.h"

#include <QDir>
#include <QFile>

namespace {
// Optionally moves ledger entries from person accounts onto one account, then deletes the client
// and supplier accounts that nothing uses any more. Executar confirms with the user, runs Unificar
// for the listed companies when asked, and then makes a deletion pass over the same list.
// Unification comes first because the accounts it empties can then become candidates in
// ExcluirContas. Each Mover call commits by itself, while the deletion pass is one transaction for
// all companies, so a failure while deleting leaves the moved entries moved. FClientes and
// FFornecedores, set in Executar, choose the classifications to clean.
const QString kTipoPessoa = QStringLiteral("pTipoPessoa");
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kUnificar = QStringLiteral("pUnificarContasPessoaFisica");
const QString kInicial = QStringLiteral("pPeriodoInicial");
const QString kFinal = QStringLiteral("pPeriodoFinal");
const QString kConta = QStringLiteral("pContaCtb");
// The rule refers to the pUnificarContasPessoaFisica parameter: the period and account fields are
// enabled and required only when its value differs from 0.
const QString kSeUnificar = QStringLiteral("DIFERENTE ( PUNIFICARCONTASPESSOAFISICA , 0 )");
constexpr int kDiasPadrao = 10;
// Number of keys in one update when Mover works in batches; the progress scale is computed from it
// too.
constexpr int kLote = 30;

QString Dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// "mm/yyyy" of a month parameter; invalid when it is not one.
QDate Mes(const QString& texto)
{
    // The added first day makes a full date, so 03/2024 becomes 1 March 2024 and Unificar can
    // compare months as dates and step through them with addMonths.
    return QDate::fromString(QStringLiteral("01/") + texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}
} // namespace

TVornDPLimparContaCtbPessoa::TVornDPLimparContaCtbPessoa()
{
    CaptionProcesso = QStringLiteral("Limpar Contas Clientes/Fornecedores Inativas");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 154;
    using T = TnTipoParam;
    // The values of pUnificarContasPessoaFisica are also the choice of person kind that Mover
    // turns into its t1 and t2 parameters, so they cannot be renumbered here alone.
    npqPowerParam.Add({
        TnDefParam(kTipoPessoa, QStringLiteral("Excluir"), T::CheckList).Itens(QStringLiteral("Clientes=1;Fornecedores=2"))
            .MultiSelecao().Requerido().Hint(QStringLiteral("Informe quais tipos de contas é para limpar")),
        TnDefParam(kEmpresa, QString(), T::MultiSelecao).Dicionario(QStringLiteral("CODIGOEMPRESA")).MultiSelecao()
            .Hint(QStringLiteral("Informe as empresas para efetuar a limpeza")),
        TnDefParam(kUnificar, QStringLiteral("Unificar contas"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Não=0;Pessoa Física=1;Pessoa Jurídica=2;Ambos=3")).Requerido()
            .Hint(QStringLiteral("Informe o tipo de contas para serem unificadas")),
        TnDefParam(kInicial, QStringLiteral("Período Inicial"), T::Texto).Dicionario(QStringLiteral("DICDATAMESANO"))
            .RegraHabilitado(kSeUnificar).RegraRequerido(kSeUnificar),
        TnDefParam(kFinal, QStringLiteral("Período Final"), T::Texto).Dicionario(QStringLiteral("DICDATAMESANO"))
            .RegraHabilitado(kSeUnificar).RegraRequerido(kSeUnificar),
        TnDefParam(kConta, QStringLiteral("Conta"), T::Texto).Dicionario(QStringLiteral("CONTACTB"))
            .RegraHabilitado(kSeUnificar).RegraRequerido(kSeUnificar),
    });
    SetMsgTreeExibir(true);
}

int TVornDPLimparContaCtbPessoa::DiasPorIntervalo()
{
    // An optional text file in the program folder overrides the interval length. A missing file,
    // text that is not a number or a negative value falls back to 10, while 0 is accepted and
    // gives intervals of one day.
    QFile arquivo(QDir(Nutilarquivo::PastaPrograma()).filePath(QStringLiteral("limpeza_contas_intervalo.txt")));
    if (!arquivo.open(QIODevice::ReadOnly))
        return kDiasPadrao;
    bool ok = false;
    const int dias = QString::fromUtf8(arquivo.readAll()).trimmed().toInt(&ok);
    // a negative step would never leave the month
    return ok && dias >= 0 ? dias : kDiasPadrao;
}

std::vector<std::pair<QDate, QDate>> TVornDPLimparContaCtbPessoa::Intervalos(const QDate& mes, int dias)
{
    // Both ends of an interval are included and dias is added to the start, so a full interval
    // covers dias + 1 days. With dias 10, February 2024 gives 1 to 11, 12 to 22 and 23 to 29.
    std::vector<std::pair<QDate, QDate>> lista;
    const QDate primeiro(mes.year(), mes.month(), 1);
    const QDate ultimo = primeiro.addMonths(1).addDays(-1);
    for (QDate ini = primeiro; ini <= ultimo;) {
        // Clipping to the last day keeps an interval inside its month, so the next month, which
        // starts again at day 1, does not overlap it.
        const QDate fim = std::min(ini.addDays(dias), ultimo);
        lista.emplace_back(ini, fim);
        // The next interval starts a day later because the SQL between includes both ends;
        // starting on fim would visit that day twice.
        ini = fim.addDays(1);
    }
    return lista;
}

std::vector<TVornDPLimparContaCtbPessoa::TEmpresa> TVornDPLimparContaCtbPessoa::ListarEmpresas()
{
    std::vector<TEmpresa> empresas;
    Nutildb::TnResultadoSQL ds = CriarListaEmpresa(npqPowerParam.Param(kEmpresa).GetAsString());
    // The mapper is bound once, and its fields then read whichever row the dataset stands on.
    auto& m = TnFieldMapper::MapearFields<TnMapCdsEmpresa>(*ds);
    for (ds->First(); !ds->Eof(); ds->Next())
        empresas.push_back({m.CODIGOEMPRESA->AsInteger(), m.NOMEEMPRESA->AsString().trimmed()});
    return empresas;
}

// ---------------------------------------------------------------- unification

void TVornDPLimparContaCtbPessoa::Mover(const TEmpresa& e, const TLado& lado, const QDate& ini, const QDate& fim, int grupo,
                                         int opcao, qint64 alvo, bool lotes)
{
    // Moves one side, debit or credit, of one ledger table for one date interval, in a transaction
    // of its own. Without lotes a single update does the work; with it the keys are read first and
    // updated in groups, so progress can be shown. Both routes pick their rows with the same
    // condition.
    TnDMConexao& con = ConexaoHost();
    const QString tabela = QString::fromLatin1(lado.tabela);
    const QString coluna = QString::fromLatin1(lado.coluna);
    // The pair t1 and t2 lets one fixed "in" list serve the three choices: option 1 binds 1 and 1,
    // option 2 binds 2 and 2, and option 3 binds 1 and 2.
    QVariantMap p{{QStringLiteral("e"), e.codigo}, {QStringLiteral("alvo"), alvo}, {QStringLiteral("ini"), ini},
                  {QStringLiteral("fim"), fim}, {QStringLiteral("g"), grupo},
                  {QStringLiteral("t1"), opcao == 2 ? 2 : 1}, {QStringLiteral("t2"), opcao == 1 ? 1 : 2}};
    // Entries already on the target are left out, so running the same period again touches only
    // what remains, and the target may itself be one of the reserved accounts.
    const QString periodo = QStringLiteral(" where CODIGOEMPRESA = :e and DATALCTOCTB between :ini and :fim and ") + coluna
        + QStringLiteral(" <> :alvo");
    // the reserved client accounts of the company's group whose person is of the chosen kind
    const QString condicao = periodo + QStringLiteral(" and ") + coluna
        + QStringLiteral(" in (select R.CONTACTBCLI from GRUPESSOACONTACTB R join PESSOA P on P.CODIGOPESSOA = R.CODIGOPESSOA "
                         "join PLANOESPEC C on C.CODIGOEMPRESA = :e and C.CONTACTB = R.CONTACTBCLI "
                         "where R.CODIGOGRUPESSOA = :g and P.TIPOINSCR in (:t1, :t2))");
    con.StartTransaction(1);
    try {
        if (!lotes) {
            con.ExecuteDirect(QStringLiteral("update ") + tabela + QStringLiteral(" set ") + coluna + QStringLiteral(" = :alvo")
                                  + condicao, p);
        } else {
            // The count uses only the period, not the person condition, so it is an upper bound on
            // the entries to move. When it is zero, the key query is skipped.
            auto n = con.ExecuteQuery(QStringLiteral("select count(*) from ") + tabela + periodo, p);
            const qint64 total = n->Next() ? n->Value(0).toLongLong() : 0;
            if (total > 0) {
                // The division drops the remainder and 1 is added to cover a last partial batch:
                // 95 entries give 95 / 30 + 1 = 4 steps. The scale can exceed the batches really
                // run, because the total is only an upper bound.
                if (Progresso())
                    Progresso()->SetProgressoParcial(total / kLote + 1, QStringLiteral("Verificando lançamentos ")
                                                                            + QString::fromLatin1(lado.descricao)
                                                                            + QStringLiteral("de ") + Dia(ini)
                                                                            + QStringLiteral(" até ") + Dia(fim));
                const QString chave = QString::fromLatin1(lado.chave);
                // The keys are collected in full before any update, because the updates change the
                // very column this query filters on.
                std::vector<QVariant> chaves;
                auto c = con.ExecuteQuery(QStringLiteral("select ") + chave + QStringLiteral(" from ") + tabela + condicao
                                              + QStringLiteral(" order by DATALCTOCTB, ") + chave, p);
                while (c->Next())
                    chaves.push_back(c->Value(0));
                for (size_t i = 0; i < chaves.size(); i += kLote) {
                    QVariantMap u{{QStringLiteral("e"), e.codigo}, {QStringLiteral("alvo"), alvo}};
                    QStringList nomes;
                    // Parameter names restart at k0 in every batch. With 65 keys the third batch
                    // starts at i = 60 and binds k0 to k4.
                    for (size_t k = i; k < std::min(chaves.size(), i + kLote); ++k) {
                        nomes << QStringLiteral(":k%1").arg(k - i);
                        u.insert(QStringLiteral("k%1").arg(k - i), chaves[k]);
                    }
                    // The keys were picked in this same transaction, so the update needs neither
                    // the dates nor the person condition again.
                    con.ExecuteDirect(QStringLiteral("update ") + tabela + QStringLiteral(" set ") + coluna
                                          + QStringLiteral(" = :alvo where CODIGOEMPRESA = :e and ") + chave + QStringLiteral(" in (")
                                          + nomes.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                      u);
                    if (Progresso())
                        Progresso()->IncProgressoParcial();
                }
            }
        }
        con.Commit(1);
    } catch (...) {
        // Only this call's work is undone. The exception goes on to the caller, and intervals
        // committed by earlier calls stay moved.
        if (con.InTransaction(1))
            con.RollBack(1);
        throw;
    }
}

void TVornDPLimparContaCtbPessoa::Unificar(const TEmpresa& e, int opcao)
{
    // The parameters are checked again for each company, before anything of that company is moved.
    // An exception here ends the whole run, but companies already handled keep their changes.
    const QDate inicio = Mes(npqPowerParam.Param(kInicial).GetAsString());
    const QDate final_ = Mes(npqPowerParam.Param(kFinal).GetAsString());
    if (!inicio.isValid())
        throw EnParam(kInicial, QStringLiteral("Período inicial inválido!"));
    // Equal months are accepted and mean a period of a single month.
    if (!final_.isValid() || final_ < inicio)
        throw EnParam(kFinal, QStringLiteral("Período final inválido!"));
    // Text that is not a number becomes 0 here and then has to pass the plan lookup below like any
    // other account.
    const qint64 alvo = npqPowerParam.Param(kConta).GetAsString().trimmed().toLongLong();
    TnDMConexao& con = ConexaoHost();
    // entries are never moved onto an account the company's plan lacks
    if (!con.ExecuteQuery(QStringLiteral("select 1 from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"),
                          {{QStringLiteral("e"), e.codigo}, {QStringLiteral("c"), alvo}})
             ->Next())
        throw EnParam(kConta, QStringLiteral("Conta contábil ") + QString::number(alvo) + QStringLiteral(" não cadastrada para a empresa ")
                                  + QString::number(e.codigo) + QStringLiteral("!"));
    auto g = con.ExecuteQuery(QStringLiteral("select CODIGOGRUPESSOA from CFGPLANOESPEC where CODIGOEMPRESA = :e"),
                              {{QStringLiteral("e"), e.codigo}});
    // A company with no configuration row, or with a null group, ends up with 0 and is passed
    // over, since the accounts to move are found through the group.
    const int grupo = g->Next() ? g->Value(0).toInt() : 0;
    if (grupo == 0)
        return;
    const int dias = DiasPorIntervalo();
    // Only the presence of this file matters, not its content: it switches Mover to batches.
    const bool lotes = QFile::exists(QDir(Nutilarquivo::PastaPrograma()).filePath(QStringLiteral("limpar_com_cursor")));
    // An entry can have a person account on either side, so debit and credit are moved separately,
    // both in the current entries and in the excluded ones. The third value is the table's key
    // column, used by the batch route.
    static const TLado kLados[] = {{"LCTOCTB", "CONTACTBDEB", "CHAVELCTOCTB", ""},
                                   {"LCTOCTB", "CONTACTBCRED", "CHAVELCTOCTB", ""},
                                   {"LCTOCTBEXCLUIDO", "CONTACTBDEB", "IDLCTOCTBEXCL", "excluídos "},
                                   {"LCTOCTBEXCLUIDO", "CONTACTBCRED", "IDLCTOCTBEXCL", "excluídos "}};
    // Both end months count: from 11/2023 to 02/2024 this is 12 + 2 - 11 + 1 = 4.
    const int meses = (final_.year() - inicio.year()) * 12 + final_.month() - inicio.month() + 1;
    SetProgressoTotal(meses, QStringLiteral("Atualizando contas de débito e crédito dos lançamentos de ")
                                 + inicio.toString(QStringLiteral("MM/yyyy")) + QStringLiteral(" a ")
                                 + final_.toString(QStringLiteral("MM/yyyy")));
    for (QDate mes = inicio; mes <= final_; mes = mes.addMonths(1)) {
        IncProgressoTotal();
        for (const auto& [ini, fim] : Intervalos(mes, dias)) {
            if (Progresso())
                Progresso()->SetTextoParcial(QStringLiteral("Atualizando de ") + Dia(ini) + QStringLiteral(" a ") + Dia(fim));
            // A true result leaves this company between two intervals, never in the middle of one;
            // the intervals already done are committed.
            if (ProcessMessages())
                return;
            for (const TLado& lado : kLados)
                Mover(e, lado, ini, fim, grupo, opcao, alvo, lotes);
        }
    }
}

// ---------------------------------------------------------------- deletion

QStringList TVornDPLimparContaCtbPessoa::ClassificacoesDaEmpresa(const TEmpresa& e, TnNoMensagem no)
{
    // Returns one or two classifications, the client one first. An empty list tells Executar to
    // skip the company, and when a setting is missing the reason has by then been written under
    // the company's node.
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select CLASSIFCLIENTE, CLASSIFFORNEC from CFGPLANOESPEC where CODIGOEMPRESA = :e"),
                                        {{QStringLiteral("e"), e.codigo}});
    QString erro;
    QStringList classifs;
    if (!c->Next()) {
        erro = QStringLiteral("É necessário configurar a classificação para as contas de clientes e fornecedores");
    } else {
        const QString cli = c->Value(0).toString().trimmed();
        const QString forn = c->Value(1).toString().trimmed();
        // When both kinds are chosen and both settings are blank, only the client message is
        // given.
        if (FClientes && cli.isEmpty())
            erro = QStringLiteral("É necessário configurar a classificação para as contas de clientes");
        else if (FFornecedores && forn.isEmpty())
            erro = QStringLiteral("É necessário configurar a classificação para as contas de fornecedores");
        // A blank classification may enter the list here, but erro is then set as well, so the
        // list is not returned.
        if (FClientes)
            classifs << cli;
        if (FFornecedores)
            classifs << forn;
    }
    if (erro.isEmpty())
        return classifs;
    MsgTree(ntmErro, erro, no);
    GetMsgTreeLista()->SetarIconErro(no);
    return {};
}

int TVornDPLimparContaCtbPessoa::ExcluirContas(const TEmpresa& e, const QStringList& classifs, TnNoMensagem no)
{
    // The result has three meanings for Executar: -1 when there was no candidate, which is already
    // reported here, 0 when every candidate was kept, and otherwise the number of rows deleted.
    TnDMConexao& con = ConexaoHost();
    std::vector<qint64> candidatas;
    {
        // Candidates have exactly a chosen classification and appear on neither side of a current
        // or excluded entry. With a single classification, front and back are the same item and c1
        // equals c2. The list must not be empty, which Executar checks before calling.
        auto c = con.ExecuteQuery(
            QStringLiteral("select P.CONTACTB from PLANOESPEC P where P.CODIGOEMPRESA = :e and P.CLASSIFCONTA in (:c1, :c2) "
                           "and not exists (select 1 from LCTOCTB L where L.CODIGOEMPRESA = :e and "
                           "(L.CONTACTBDEB = P.CONTACTB or L.CONTACTBCRED = P.CONTACTB)) "
                           "and not exists (select 1 from LCTOCTBEXCLUIDO X where X.CODIGOEMPRESA = :e and "
                           "(X.CONTACTBDEB = P.CONTACTB or X.CONTACTBCRED = P.CONTACTB)) order by P.CONTACTB"),
            {{QStringLiteral("e"), e.codigo}, {QStringLiteral("c1"), classifs.front()}, {QStringLiteral("c2"), classifs.back()}});
        // The accounts are read into memory first, so the deletes below do not run while a cursor
        // is open on the same table.
        while (c->Next())
            candidatas.push_back(c->Value(0).toLongLong());
    }
    if (candidatas.empty()) {
        GetMsgTreeLista()->SetarIconAviso(no);
        MsgTree(ntmObservacao, QStringLiteral("Nenhuma conta encontrada no plano da empresa"), no);
        return -1;
    }
    if (Progresso())
        Progresso()->SetProgressoParcial(qint64(candidatas.size()), QStringLiteral("Excluindo Contas..."));
    int n = 0;
    for (qint64 conta : candidatas) {
        if (Progresso())
            Progresso()->IncProgressoParcial();
        // an account any other record still names stays, and says why
        if (const Nutilreferencia::TnReferencia* r = Ncontactbemuso::ReferenciaEmUso(con, e.codigo, conta)) {
            MsgTree(ntmObservacao, QStringLiteral("Conta ") + QString::number(conta) + QStringLiteral(" mantida: usada em ") + r->descricao,
                    no);
            continue;
        }
        // ExecuteDirect gives the number of rows affected, so n counts rows really removed rather
        // than attempts.
        n += con.ExecuteDirect(QStringLiteral("delete from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"),
                               {{QStringLiteral("e"), e.codigo}, {QStringLiteral("c"), conta}});
    }
    return n;
}

void TVornDPLimparContaCtbPessoa::Executar()
{
    TnDMPowerParam::Executar();
    TempoInicio();
    const int opcao = npqPowerParam.Param(kUnificar).GetAsString().trimmed().toInt();
    const QStringList tipos = npqPowerParam.Param(kTipoPessoa).GetAsString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Both flags are set again on each run from the ticked items: "1;2" turns both on, "2" only
    // the suppliers.
    FClientes = tipos.contains(QStringLiteral("1"));
    FFornecedores = tipos.contains(QStringLiteral("2"));
    // The question comes before any database change, and only the first button, index 0, lets the
    // run continue.
    if (nMessageDlg(QStringLiteral("Deseja realmente continuar com o processamento de limpeza das contas?"), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 0)
        != 0)
        return;
    const std::vector<TEmpresa> empresas = ListarEmpresas();
    if (empresas.empty()) {
        MsgTree(ntmObservacao, QStringLiteral("Nenhuma empresa selecionada para processamento"));
        return;
    }
    // This has to finish before the transaction below starts, because Mover opens and commits
    // transaction 1 itself.
    if (opcao != 0)
        for (const TEmpresa& e : empresas)
            Unificar(e, opcao);
    TnDMConexao& con = ConexaoHost();
    // One transaction covers the deletions of all companies, so an exception in a later company
    // also brings back the accounts deleted in the earlier ones.
    con.StartTransaction(1);
    try {
        SetProgressoTotal(qint64(empresas.size()));
        bool atual = false;
        const int selecionada = SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")).toInt();
        for (const TEmpresa& e : empresas) {
            const QString nome = QString::number(e.codigo) + QStringLiteral(" - ") + e.nome;
            IncProgressoTotal(QStringLiteral("Empresa: ") + nome);
            const TnNoMensagem no = MsgTree(ntmSucesso, nome);
            // Once the selected company has been met the flag stays true, so the data modules are
            // refreshed only if that company was in the list.
            atual |= e.codigo == selecionada;
            const QStringList classifs = ClassificacoesDaEmpresa(e, no);
            if (classifs.isEmpty())
                continue;
            const int n = ExcluirContas(e, classifs, no);
            // A result of -1 matches neither branch, because ExcluirContas has already written its
            // own note.
            if (n > 0)
                MsgTree(ntmSucesso, QStringLiteral("Excluídas ") + QString::number(n) + QStringLiteral(" contas"), no);
            else if (n == 0)
                MsgTree(ntmSucesso, QStringLiteral("Nenhuma conta excluída"), no);
        }
        if (atual)
            for (const char* classe : {"TVornDMPlanoEspec", "TVornDCPlanoEspec"})
                Nutilform::AtualizarDM(QString::fromLatin1(classe), nullptr, selecionada);
        MsgTree(ntmInformacao, QStringLiteral("Tempo decorrido: ") + TempoFinal());
        MsgTree(ntmObservacao, QStringLiteral("Operação concluída!"));
        con.Commit(1);
    } catch (...) {
        // After the rollback the exception is passed on, so the closing messages above are not a
        // sign of success until the commit has gone through.
        if (con.InTransaction(1))
            con.RollBack(1);
        throw;
    }
}
