// Redistribution of managerial entries by apportionment percentages.
#include "core/processing/VornDPRedistribuicaoLctoGer_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"

#include <QScopeGuard>

#include <algorithm>

namespace {
const QString kDataInicial = QStringLiteral("pDataInicial");
const QString kDataFinal = QStringLiteral("pDataFinal");
const Decimal kCem(100);
const Decimal kCentavo = Decimal::FromText(u"0.01");

// Shorthand for the rounding applied to shares, totals and differences alike, so that comparisons
// are made between values rounded the same way.
Decimal R(const Decimal& v) { return Nutil::RoundValor(v); }

QString Texto(TnpqPowerParam& params, const char* alias)
{
    return params.Param(QString::fromLatin1(alias)).GetAsString().trimmed();
}

// An entry of the period and its managerial lines as read.
struct TLcto
{
    qint64 chave = 0;
    QDate data;
    QVariant deb, cred;
    Decimal valor;
    std::vector<std::pair<int, TVornDPRedistribuicaoLctoGer::TLinha>> linhas;   // nature, line
};
} // namespace

// Defines the menu entry, the parameters and the report's dataset. The origin list shows names but
// yields the numbers 1, 2 and 3, which Redistribuir compares as text with each line's ORIGEMDADO.
TVornDPRedistribuicaoLctoGer::TVornDPRedistribuicaoLctoGer()
{
    Menu.categoria = QStringLiteral("01 Cadastros\\07 Centro de Custos");
    Menu.caption = QStringLiteral("Redistribuição Lançamentos Gerencias por Percentual de Rateio");
    Menu.indice = 50;
    CaptionProcesso = Menu.caption;
    SetMsgExibir(true);
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QString(), T::Inteiro).Dicionario(QStringLiteral("CodigoEmpresa")),
        TnDefParam(kDataInicial, QStringLiteral("Data Inicial do Movimento Contábil"), T::Data).Dicionario(QStringLiteral("DicData"))
            .Requerido().Hint(QStringLiteral("Informe a data inicial para filtro dos lançamentos contábeis")),
        TnDefParam(kDataFinal, QStringLiteral("Data Final do Movimento Contábil"), T::Data).Dicionario(QStringLiteral("DicData"))
            .Requerido().Hint(QStringLiteral("Informe a data final para filtro dos lançamentos contábeis")),
        TnDefParam(QStringLiteral("pOrigemDados"), QStringLiteral("Origem para Excluir"), T::CheckList, QStringLiteral("1"))
            .Itens(QStringLiteral("Automático=1;Digitado=2;Importado=3")).MultiSelecao()
            .Hint(QStringLiteral("Informe a origem dos lançamentos que devem ser excluídos")),
        TnDefParam(QStringLiteral("pCodigoEstab"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoEstab")).MultiSelecao()
            .Hint(QStringLiteral("Informe os códigos da filiais para filtro dos lançamentos gerenciais")),
        TnDefParam(QStringLiteral("pCodigoCentroCusto"), QString(), T::MultiSelecao).Dicionario(QStringLiteral("CodigoCentroCusto"))
            .MultiSelecao()
            .Hint(QStringLiteral("Informe os códigos dos centros de custos para filtro na geração dos lançamentos gerenciais")),
        TnDefParam(QStringLiteral("pContaCtb"), QString(), T::LinkConsulta).Dicionario(QStringLiteral("ContaCtb"))
            .Hint(QStringLiteral("Informe a conta contábil para filtro na geração dos lançamentos gerenciais")),
    });
    // the report's rows: the period's entries beside their managerial lines
    TnClientDataSet& ds = *nClientDataSet;
    // These field names match the columns selected in CarregarRelatorio, so a column added to the
    // report has to be added in both places.
    ds.AddField(QStringLiteral("CHAVELCTOCTB"), ftLargeint)->DisplayLabel = QStringLiteral("Chave");
    ds.AddField(QStringLiteral("DATALCTOCTB"), ftDate)->DisplayLabel = QStringLiteral("Data");
    ds.AddField(QStringLiteral("NATURLCTOCTB"), ftSmallint)->DisplayLabel = QStringLiteral("Natureza");
    ds.AddField(QStringLiteral("CONTACTB"), ftLargeint)->DisplayLabel = QStringLiteral("Conta");
    ds.AddField(QStringLiteral("VALORLCTOCTB"), ftFMTBcd, 2)->DisplayLabel = QStringLiteral("Valor Lançamento");
    ds.AddField(QStringLiteral("CODIGOCENTROCUSTO"), ftLargeint)->DisplayLabel = QStringLiteral("Centro de Custo");
    ds.AddField(QStringLiteral("VALORLCTOGER"), ftFMTBcd, 2)->DisplayLabel = QStringLiteral("Valor Gerencial");
    ds.AddField(QStringLiteral("ORIGEMDADO"), ftSmallint)->DisplayLabel = QStringLiteral("Origem");
    ds.CreateDataSet();
}

// Turns the parameters into the fields that the rest of the run reads, and throws EnParam at the
// first one that does not hold. Executar calls it before any query, so a refused parameter leaves
// the data untouched.
void TVornDPRedistribuicaoLctoGer::LerParametros()
{
    TnpqPowerParam& pp = npqPowerParam;
    FCodigoEmpresa = StrToIntDef(Texto(pp, "pCodigoEmpresa"), 0);
    if (FCodigoEmpresa == 0)
        throw EnParam(kDataInicial, Woconsts::VornSEmpresaFilialNaoSelecionado());
    FDataInicial = pp.Param(kDataInicial).GetAsDate();
    if (!FDataInicial.isValid())
        throw EnParam(kDataInicial, Woconsts::VornSLimpaDataIniMovimentoInvalido());
    FDataFinal = pp.Param(kDataFinal).GetAsDate();
    if (!FDataFinal.isValid())
        throw EnParam(kDataFinal, Woconsts::VornSLimpaDataFimMovimentoInvalido());
    // Equal dates pass, which gives a period of one day.
    if (FDataInicial > FDataFinal)
        throw EnParam(kDataInicial, Woconsts::VornSLimpaDataMovimentoInvalido());
    // the lines of the period change: the user's posting window must hold it
    const QString fora = Vornsfuncoes_u::VerificarPeriodoUsuario(FCodigoEmpresa, FDataInicial, FDataFinal);
    if (!fora.isEmpty())
        throw EnParam(kDataInicial, fora);
    // Cleared first because the object may run more than once. Empty pieces are dropped, so "1;;3"
    // gives the origins 1 and 3.
    FOrigens.clear();
    for (const QString& o : Texto(pp, "pOrigemDados").split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!o.trimmed().isEmpty())
            FOrigens << o.trimmed();
    FContas = Texto(pp, "pContaCtb");
    bool ok = false;
    // Only text that is a single number becomes a filter by side. With "1234" the value is 1234,
    // while a list such as "1;2" does not convert and leaves 0, which Executar reads as no filter
    // by side.
    FContaFiltro = qint64(FContas.toDouble(&ok));
    if (!ok)
        FContaFiltro = 0;
    FEstabs = Texto(pp, "pCodigoEstab");
    FCentros = Texto(pp, "pCodigoCentroCusto");
}

// Works out, in memory only, the lines of one side of an entry: marks lines for removal, aligns
// account and date, sets each centre's share and settles the rounding cents. It leaves its
// decisions in the flags excluida, alterada and nova, which Gravar turns into statements. The
// vector may grow and ends up ordered by centre.
void TVornDPRedistribuicaoLctoGer::Redistribuir(std::vector<TLinha>& linhas, qint64 conta, const QDate& data,
                                                const Decimal& valorLcto, const std::vector<TRateio>& rateio,
                                                const QStringList& origens)
{
    auto escolhida = [&](const TLinha& l) { return origens.contains(QString::number(l.origem)); };
    auto rateado = [&](qint64 centro) {
        return std::any_of(rateio.begin(), rateio.end(), [&](const TRateio& r) { return r.centro == centro; });
    };
    // Lines of a chosen origin whose centre has no share are marked, not erased, since Gravar
    // still needs them for the delete. With an empty apportionment this marks every line of the
    // chosen origins.
    for (auto it = linhas.rbegin(); it != linhas.rend(); ++it)
        if (!it->excluida && escolhida(*it) && !rateado(it->centro))
            it->excluida = true;
    // Lines that stay, including those of origins not chosen, take the entry's current account and
    // date. Their values are not touched here.
    for (TLinha& l : linhas)
        if (!l.excluida && (l.data != data || l.conta != conta)) {
            l.data = data;
            l.conta = conta;
            l.alterada = true;
        }
    const Decimal v = R(valorLcto);
    Decimal total;
    for (const TRateio& r : rateio) {
        total += R(r.percentual);
        // The search goes by centre alone, whatever the line's origin, because the centre
        // completes the key that Gravar uses. A typed line on a centre of the apportionment is
        // therefore taken over instead of duplicated.
        auto it = std::find_if(linhas.begin(), linhas.end(), [&](const TLinha& l) { return l.centro == r.centro; });
        if (it == linhas.end()) {
            linhas.push_back({.centro = r.centro, .nova = true});
            // push_back may move the vector's storage, so the iterator is taken again from the new
            // end.
            it = linhas.end() - 1;
        }
        // The share is rounded for each centre: 33.33 percent of 10.00 is 3.333 and becomes 3.33.
        // The sum of the shares can then miss the entry by some cents, which the end of the method
        // corrects.
        const Decimal valor = R(Decimal::Div(r.percentual * v, kCem));
        // Compared before the fields are overwritten, so a line that already holds the right share
        // stays unmarked and costs no update.
        if (it->excluida || it->valor != valor || it->origem != 1 || it->conta != conta || it->data != data) {
            it->alterada = true;
            it->excluida = false;
        }
        it->conta = conta;
        it->data = data;
        it->valor = valor;
        // Every line set by the apportionment gets origin 1, the automatic one in the parameter's
        // list, even if it had been typed or imported.
        it->origem = 1;
    }
    // The order decides who receives the rounding cents below: the lowest centre comes first, so
    // the same input gives the same result.
    std::sort(linhas.begin(), linhas.end(), [](const TLinha& a, const TLinha& b) { return a.centro < b.centro; });
    // Cents are settled only when the percentages add up to 100. With 60 percent in all, as a
    // filter by centre can leave, the shares are meant to fall short of the entry and remain as
    // computed.
    if (R(total) != kCem)
        return;
    // Only remaining lines of the chosen origins count towards the entry's value, and the same
    // test picks the lines that may be adjusted. Both loops must keep using the same condition.
    Decimal soma;
    for (const TLinha& l : linhas)
        if (!l.excluida && escolhida(l))
            soma += R(l.valor);
    // Spreads the difference one cent per line, going round again if needed. An entry of 10.00 at
    // 33.33, 33.33 and 33.34 percent gives 3.33 three times, or 9.99; the first centre gets the
    // missing cent and ends with 3.34.
    while (!R(v - soma).IsZero()) {
        bool ajustou = false;
        for (TLinha& l : linhas) {
            if (l.excluida || !escolhida(l))
                continue;
            // The sign is decided again for each line from the current sum: a cent is taken away
            // when the shares exceed the entry and added when they fall short.
            const Decimal passo = soma > v ? -kCentavo : kCentavo;
            l.valor += passo;
            l.alterada = true;
            soma += passo;
            ajustou = true;
            if (R(v - soma).IsZero())
                break;
        }
        // With no line open to adjustment a further round would change nothing, and the loop would
        // never end.
        if (!ajustou)
            break;
    }
}

// Writes the outcome of Redistribuir for one side of an entry, inside the transaction opened by
// Executar. Each row is identified by company, entry key, nature and centre, so the update can
// change everything except those four.
void TVornDPRedistribuicaoLctoGer::Gravar(qint64 chave, int natureza, const std::vector<TLinha>& linhas)
{
    TnDMConexao& con = ConexaoHost();
    QVariantMap p{{QStringLiteral("empresa"), FCodigoEmpresa}, {QStringLiteral("chave"), chave},
                  {QStringLiteral("natureza"), natureza}};
    for (const TLinha& l : linhas) {
        // Untouched lines cost no statement.
        if (!l.alterada && !l.excluida)
            continue;
        p[QStringLiteral("centro")] = l.centro;
        if (l.excluida) {
            // A line that is both new and removed was never stored, so there is nothing to delete.
            if (!l.nova)
                con.ExecuteDirect(QStringLiteral("delete from LCTOGER where CODIGOEMPRESA = :empresa and CHAVELCTOCTB = :chave "
                                                 "and NATURLCTOCTB = :natureza and CODIGOCENTROCUSTO = :centro"),
                                  p);
            continue;
        }
        p[QStringLiteral("conta")] = l.conta;
        p[QStringLiteral("data")] = l.data;
        p[QStringLiteral("valor")] = l.valor.ToVariant();
        p[QStringLiteral("origem")] = l.origem;
        con.ExecuteDirect(l.nova ? QStringLiteral("insert into LCTOGER (CODIGOEMPRESA, CHAVELCTOCTB, NATURLCTOCTB, CODIGOCENTROCUSTO, "
                                                  "CONTACTB, DATALCTOCTB, VALORLCTOGER, ORIGEMDADO) values (:empresa, :chave, "
                                                  ":natureza, :centro, :conta, :data, :valor, :origem)")
                                 : QStringLiteral("update LCTOGER set CONTACTB = :conta, DATALCTOCTB = :data, VALORLCTOGER = :valor, "
                                                  "ORIGEMDADO = :origem where CODIGOEMPRESA = :empresa and CHAVELCTOCTB = :chave "
                                                  "and NATURLCTOCTB = :natureza and CODIGOCENTROCUSTO = :centro"),
                          p);
    }
}

// Reads entries, lines and percentages into memory first, then recalculates and writes entry by
// entry in a single transaction. A failure in any entry undoes them all, and the exception goes on
// to the caller after the message.
void TVornDPRedistribuicaoLctoGer::Executar()
{
    TnDMPowerParam::Executar();
    Redistribuidos = 0;
    if (nMessageDlg(Woconsts::VornSConfirmacaoRedistLctoGer(), TnTipoDlg::Informacao, {QStringLiteral("Sim"), QStringLiteral("Não")})
        != 0)
        return;
    TempoInicio();
    LerParametros();
    TnDMConexao& con = ConexaoHost();

    // the entries of the period, each with its lines, in key order
    QVariantMap params{{QStringLiteral("empresa"), FCodigoEmpresa}, {QStringLiteral("ini"), FDataInicial},
                       {QStringLiteral("fim"), FDataFinal}};
    // This condition serves both the query of the entries and that of their lines, so the two
    // select the same entries. It refers to the alias L, which both must keep.
    QString condicao = QStringLiteral("L.CODIGOEMPRESA = :empresa and L.DATALCTOCTB between :ini and :fim")
        + Nutilinclusao::FilterInterval(FEstabs, QStringLiteral("L.CODIGOESTAB"), params);
    // An entry qualifies if either of its accounts matches. The parentheses keep the "or" from
    // escaping the company and period conditions, and the false argument asks for the fragment
    // without its leading "and", which would be invalid there.
    if (!FContas.isEmpty())
        condicao += QStringLiteral(" and (") + Nutilinclusao::FilterInterval(FContas, QStringLiteral("L.CONTACTBDEB"), params, false)
            + QStringLiteral(" or ") + Nutilinclusao::FilterInterval(FContas, QStringLiteral("L.CONTACTBCRED"), params, false)
            + QStringLiteral(")");
    std::vector<TLcto> lctos;
    QHash<qint64, size_t> porChave;
    {
        auto c = con.ExecuteQuery(QStringLiteral("select L.CHAVELCTOCTB, L.DATALCTOCTB, L.CONTACTBDEB, L.CONTACTBCRED, L.VALORLCTOCTB "
                                                 "from LCTOCTB L where ")
                                      + condicao + QStringLiteral(" order by L.CHAVELCTOCTB"),
                                  params);
        while (c->Next()) {
            // Maps the entry's key to its position, not its address, because the vector still
            // grows and may move its elements. The position is taken before the push_back, so it
            // is that of the new element.
            porChave.insert(c->Value(0).toLongLong(), lctos.size());
            lctos.push_back({c->Value(0).toLongLong(), Nutilproduto::ParaData(c->Value(1)), c->Value(2), c->Value(3),
                             Decimal::FromVariant(c->Value(4)), {}});
        }
    }
    {
        QVariantMap pg = params;
        // The filter by centre applies to the lines here and to the percentages below. Lines of
        // centres outside it are not loaded, so they are neither changed nor removed.
        auto c = con.ExecuteQuery(QStringLiteral("select G.CHAVELCTOCTB, G.NATURLCTOCTB, G.CODIGOCENTROCUSTO, G.CONTACTB, "
                                                 "G.DATALCTOCTB, G.VALORLCTOGER, G.ORIGEMDADO from LCTOGER G join LCTOCTB L on "
                                                 "L.CODIGOEMPRESA = G.CODIGOEMPRESA and L.CHAVELCTOCTB = G.CHAVELCTOCTB where ")
                                      + condicao
                                      + Nutilinclusao::FilterInterval(FCentros, QStringLiteral("G.CODIGOCENTROCUSTO"), pg)
                                      + QStringLiteral(" order by G.CHAVELCTOCTB, G.NATURLCTOCTB, G.CODIGOCENTROCUSTO"),
                                  pg);
        while (c->Next()) {
            const auto it = porChave.constFind(c->Value(0).toLongLong());
            // The two queries run one after the other, so a line whose entry was not in the first
            // result is passed over.
            if (it == porChave.constEnd())
                continue;
            TLinha l;
            l.centro = c->Value(2).toLongLong();
            l.conta = c->Value(3).toLongLong();
            l.data = Nutilproduto::ParaData(c->Value(4));
            l.valor = Decimal::FromVariant(c->Value(5));
            l.origem = c->Value(6).toInt();
            lctos[*it].linhas.emplace_back(c->Value(1).toInt(), l);
        }
    }
    QHash<qint64, std::vector<TRateio>> rateios;
    {
        QVariantMap pr{{QStringLiteral("empresa"), FCodigoEmpresa}};
        auto c = con.ExecuteQuery(QStringLiteral("select CONTACTB, CODIGOCENTROCUSTO, PERCRATEIO from RATCENTROCUSTO where "
                                                 "CODIGOEMPRESA = :empresa")
                                      + Nutilinclusao::FilterInterval(FCentros, QStringLiteral("CODIGOCENTROCUSTO"), pr)
                                      + Nutilinclusao::FilterInterval(FContas, QStringLiteral("CONTACTB"), pr)
                                      + QStringLiteral(" order by CONTACTB, CODIGOCENTROCUSTO"),
                                  pr);
        // The percentages are grouped by account, since each side of an entry is apportioned by
        // the account it posts to.
        while (c->Next())
            rateios[c->Value(0).toLongLong()].push_back({c->Value(1).toLongLong(), Decimal::FromVariant(c->Value(2))});
    }

    if (Form())
        CriarProgresso();
    SetProgressoTotal(qint64(lctos.size()), QStringLiteral("Redistribuindo os lançamentos gerenciais..."));
    const std::vector<TRateio> semRateio;
    // all or nothing: no statement is retried, so none needs a savepoint of its own
    const bool savepoints = con.SavepointPorComando();
    con.SetSavepointPorComando(false);
    // The connection belongs to the host and outlives this run, so its setting is restored on
    // every way out, including the rethrow below.
    auto restaurar = qScopeGuard([&] { con.SetSavepointPorComando(savepoints); });
    con.StartTransaction(1);
    try {
        for (const TLcto& lc : lctos) {
            // The debit (1) and the credit (-1) are apportioned separately, each over the full
            // value of the entry. An entry of 100.00 with both accounts gives centre lines for
            // 100.00 on each side when the percentages add up to 100.
            for (const int natureza : {1, -1}) {
                const QVariant& contaLado = natureza == 1 ? lc.deb : lc.cred;
                if (contaLado.isNull() || !contaLado.isValid())
                    continue;
                const qint64 conta = contaLado.toLongLong();
                // The query brings the entry if either side matches, so the side that posts to
                // another account is skipped here.
                if (FContaFiltro != 0 && FContaFiltro != conta)
                    continue;
                // Redistribuir gets a copy holding only this nature. Mixing both sides would make
                // its search by centre find the line of the opposite side.
                std::vector<TLinha> linhas;
                for (const auto& [n, l] : lc.linhas)
                    if (n == natureza)
                        linhas.push_back(l);
                // An account without percentages still goes through with an empty list, so that
                // its lines of the chosen origins are removed.
                const auto r = rateios.constFind(conta);
                Redistribuir(linhas, conta, lc.data, lc.valor, r == rateios.constEnd() ? semRateio : *r, FOrigens);
                Gravar(lc.chave, natureza, linhas);
            }
            // Counts the entries visited, not the lines written, and includes entries that needed
            // no change.
            ++Redistribuidos;
            IncProgressoTotal();
        }
        con.Commit(1);
    } catch (const std::exception& e) {
        // The transaction may already be gone when the exception arrives, so it is checked before
        // the rollback.
        if (con.InTransaction(1))
            con.RollBack(1);
        SetProgresso(nullptr);
        // Nothing stays written after the rollback, so the counter returns to zero.
        Redistribuidos = 0;
        Msg(ntmErro, QStringLiteral("Problema ao gravar os registros no Banco de Dados! Mensagem original: ")
                         + QString::fromUtf8(e.what()));
        throw;
    }
    SetProgresso(nullptr);
    // The report is loaded after the commit, from the stored rows, and only when there is a form
    // to show it.
    if (Form())
        CarregarRelatorio();
    Msg(ntmSucesso, Woconsts::VornSRedistLctoGerConcluidoSucesso());
    Msg(ntmAviso, QStringLiteral("Tempo decorrido: ") + TempoFinal());
}

// Applies only the company, period and establishment filters, so the report also shows lines that
// the account, centre or origin filters kept out of the redistribution. The inner join leaves out
// entries without managerial lines and repeats the entry's value on each of its lines, so adding
// up that column counts it more than once.
void TVornDPRedistribuicaoLctoGer::CarregarRelatorio()
{
    // the entries of the period beside their managerial lines: the rows of the report
    QVariantMap params{{QStringLiteral("empresa"), FCodigoEmpresa}, {QStringLiteral("ini"), FDataInicial},
                       {QStringLiteral("fim"), FDataFinal}};
    const QString sql = QStringLiteral("select L.CHAVELCTOCTB, L.DATALCTOCTB, G.NATURLCTOCTB, G.CONTACTB, L.VALORLCTOCTB, "
                                       "G.CODIGOCENTROCUSTO, G.VALORLCTOGER, G.ORIGEMDADO from LCTOCTB L join LCTOGER G on "
                                       "G.CODIGOEMPRESA = L.CODIGOEMPRESA and G.CHAVELCTOCTB = L.CHAVELCTOCTB "
                                       "where L.CODIGOEMPRESA = :empresa and L.DATALCTOCTB between :ini and :fim")
        + Nutilinclusao::FilterInterval(FEstabs, QStringLiteral("L.CODIGOESTAB"), params)
        + QStringLiteral(" order by L.CHAVELCTOCTB, G.NATURLCTOCTB, G.CODIGOCENTROCUSTO");
    auto linhas = Nutildb::AbrirSQL(sql, params);
    // Drops the rows of an earlier run before the new ones are copied in.
    nClientDataSet->EmptyDataSet();
    Nutildb::CopyDataCDS(*linhas, *nClientDataSet);
    nClientDataSet->First();
}
