// Duplication and deletion of opening balances in a foreign currency.
#include "core/processing/VornDPDuplicarImpSaldoCtb_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Woconsts_U.h"

#include <QHash>

namespace {

// Creates or removes opening balances in another currency for the active company and
// establishment. Executar confirms the operation, refuses currency 0 and passes on to Excluir or
// Duplicar. Both edit a dataset in memory with its change log on, and Aplicar then sends the log
// to the database, throwing on failure. Duplicar starts from the balances in currency 0 and first
// collects a quote for every balance date, so a missing quote ends the run before any row is
// prepared.
const QString kTipoProcesso = QStringLiteral("pTipoProcesso");
const QString kMoedaDestino = QStringLiteral("pMoedaDestino");

// Balances of the company and establishment; `extra` adds columns (deletes need the whole key).
QString Colunas(const QString& extra = QString())
{
    // `extra` is placed in the middle of the column list, so it must end with a comma, as in
    // "TIPOLANCAMENTO ,". The text ends inside the where clause, with a space, so callers can
    // append a further condition or an order by.
    return QStringLiteral("select CODIGOEMPRESA ,CODIGOESTAB ,CODIGOMOEDA ,") + extra +
           QStringLiteral("CONTACTB ,DATASALDO ,NATUREZASALDO ,VALORSALDO ,ORIGEMDADO ,CODIGOUSUARIO "
                          ",DATAHORAIMPLSALDOCTB from IMPLSALDOCTB where CODIGOEMPRESA = :pCodigoEmpresa and "
                          "CODIGOESTAB = :pCodigoEstab ");
}

// A global that is empty or not a number reads as 0.
int GlobalInt(const char* nome)
{
    return StrToIntDef(ExternalVar(QString::fromLatin1(nome)).trimmed(), 0);
}

// Date of the currency's last quote at or before `data` (null when none).
QDate DataValidaCotacao(int moeda, const QDate& data)
{
    // With quotes on days 1 and 5, a balance of day 4 gets day 1: descending order and the limit
    // leave the nearest earlier date.
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select DATACOTACAO from COTACAO where CODIGOMOEDA = :pMoeda and DATACOTACAO <= :pData "
                       "order by DATACOTACAO desc limit 1"),
        {{QStringLiteral("pMoeda"), moeda}, {QStringLiteral("pData"), data}});
    return cur->Next() ? cur->Value(0).toDate() : QDate();
}

// Zero stands for "no quote", whether the date is null or the row is absent. Duplicar stops on
// zero, which also keeps it from becoming a divisor.
Decimal ValorCotacao(int moeda, const QDate& data)
{
    if (!data.isValid())
        return Decimal();
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select VALORCOTACAO from COTACAO where CODIGOMOEDA = :pMoeda and DATACOTACAO = :pData"),
        {{QStringLiteral("pMoeda"), moeda}, {QStringLiteral("pData"), data}});
    return cur->Next() ? Decimal::FromVariant(cur->Value(0)) : Decimal();
}

// The cast is unchecked: pass only datasets that really are TnClientDataSetSQL.
TnDataSetProvider& Provedor(TnClientDataSet& ds)
{
    return static_cast<TnClientDataSetSQL&>(ds).Provider;
}

// Applies the cursor's change log, stopping at the first failure.
void Aplicar(TnClientDataSet& ds)
{
    // The call returns the number of errors; turning it into an exception keeps the callers from
    // reaching their completion message.
    if (ds.ApplyUpdates(0) > 0)
        throw Exception(Provedor(ds).LastError());
}

// Gives the process's own progress frame back when the run ends.
struct TnProgressoDoProcesso
{
    TnDMPowerParam& processo;
    TnProgressoDoProcesso(TnDMPowerParam& p, qint64 total, const QString& texto) : processo(p)
    {
        processo.CriarProgresso();
        processo.SetProgressoTotal(total, texto);
    }
    // Runs on an exception from Aplicar as well, so a failed run does not leave the frame behind.
    ~TnProgressoDoProcesso() { processo.SetProgresso(nullptr); }
};

} // namespace

TVornDPDuplicarImpSaldoCtb::TVornDPDuplicarImpSaldoCtb()
{
    Menu.categoria = QStringLiteral("02 Movimentos");
    Menu.caption = QStringLiteral("Duplicar/Excluir Implantação Saldo Contábil Moeda");
    Menu.indice = 80;
    CaptionProcesso = QStringLiteral("Duplicar ou Excluir Implantação de Saldo Contábil em Moeda");
    SetMsgExibir(true);
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kTipoProcesso, QStringLiteral("Tipo Processamento"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Duplicar Implantação para Outra Moeda=0;Excluir Implantação de Outra Moeda=1"))
            .Requerido().Hint(QStringLiteral("Selecione o tipo de processamento")),
        TnDefParam(kMoedaDestino, QStringLiteral("Moeda para Destino"), T::Inteiro)
            .Dicionario(QStringLiteral("CODIGOMOEDA")).Requerido()
            .Hint(QStringLiteral("Informe o código da outra moeda para duplicação dos saldos em Real")),
    });
}

void TVornDPDuplicarImpSaldoCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    Nutilform::TnBarraInformacao* aviso = form->CriarBarraInformacao(
        QStringLiteral("lblImportante"),
        QStringLiteral("Importante: Após a duplicação das implantações de saldo em outra Moeda é recomendável acertar os "
                       "saldos da moeda conforme o período da última movimentação da conta contábil com a cotação da "
                       "moeda no período."));
    aviso->TipoMensagem = ntmErro;
    aviso->SetLayout(QStringLiteral("align"), QStringLiteral("top"));
    aviso->SetLayout(QStringLiteral("height"), 50);
    aviso->SetLayout(QStringLiteral("wordWrap"), true);
    aviso->SetLayout(QStringLiteral("alignment"), QStringLiteral("center"));
    aviso->SetLayout(QStringLiteral("color"), QStringLiteral("red"));
}

// Supplies the verb for the confirmation and error messages; anything other than "0" reads as
// deletion.
QString TVornDPDuplicarImpSaldoCtb::Verbo()
{
    return npqPowerParam.Param(kTipoProcesso).GetAsString().trimmed() == QLatin1String("0") ? QStringLiteral("Duplicar")
                                                                                             : QStringLiteral("Excluir");
}

void TVornDPDuplicarImpSaldoCtb::Executar()
{
    TnDMPowerParam::Executar();
    const bool excluir = npqPowerParam.Param(kTipoProcesso).GetAsString().trimmed() == QLatin1String("1");
    // Company and establishment come from the session's globals, not from parameters.
    const int empresa = GlobalInt("gCodigoEmpresaAtiva");
    const int estab = GlobalInt("gCodigoEstabAtiva");
    const int moeda = StrToIntDef(npqPowerParam.Param(kMoedaDestino).GetAsString().trimmed(), 0);
    const QString verbo = Verbo();
    // The answer is the position of the button, so 0 is "Sim"; any other answer leaves without
    // changes.
    if (nMessageDlg(Format(Woconsts::VornSDuplicarImpSaldoConfirma(), {verbo}), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}) != 0)
        return;
    // Currency 0 holds the balances that Duplicar copies from, so neither operation may target it.
    // Empty or non-numeric text also became 0 above and is refused here.
    if (moeda == 0)
        throw EnParam(kMoedaDestino, Format(Woconsts::VornSDuplicarImpSaldoMoedaReal(), {verbo}));
    if (excluir)
        Excluir(empresa, estab, moeda);
    else
        Duplicar(empresa, estab, moeda);
}

void TVornDPDuplicarImpSaldoCtb::Excluir(int empresa, int estab, int moeda)
{
    Nutildb::TnResultadoSQL cur(Nutildb::ExecutarSQL(Colunas(QStringLiteral("TIPOLANCAMENTO ,")) +
                                                         QStringLiteral("and CODIGOMOEDA = :pCodigoMoeda "),
                                                     {{QStringLiteral("pCodigoEmpresa"), empresa},
                                                      {QStringLiteral("pCodigoEstab"), estab},
                                                      {QStringLiteral("pCodigoMoeda"), moeda}}));
    Provedor(*cur).OnReconcileError = TnDataSetProvider::DoReconcileError;
    // Identifies the row each delete is aimed at. TIPOLANCAMENTO is part of it, which is why the
    // query above asks for that extra column.
    Provedor(*cur).ChavePrimaria = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOMOEDA;TIPOLANCAMENTO;CONTACTB");
    // Must be on before the first Delete: Aplicar sends only what was logged.
    cur->SetLogChanges(true);
    if (cur->IsEmpty()) {
        Msg(ntmErro, Woconsts::VornSDuplicarImpSaldoMoedaNaoPossui());
        return;
    }
    TempoInicio();
    TnProgressoDoProcesso progresso(*this, cur->RecordCount(), QStringLiteral("Excluindo Implantação de Saldo..."));
    cur->First();
    // Delete moves on to the following row, so the loop has no Next and ends when the dataset is
    // empty. With 5 rows it runs 5 times, matching the progress total.
    while (!cur->IsEmpty()) {
        cur->Delete();
        IncProgressoTotal();
    }
    // The rows have so far left only the dataset in memory; this is where they are deleted from
    // the table.
    Aplicar(*cur);
    Msg(ntmObservacao, QStringLiteral("Operação concluída! Tempo decorrido: ") + TempoFinal());
}

void TVornDPDuplicarImpSaldoCtb::Duplicar(int empresa, int estab, int moeda)
{
    const QVariantMap chave{{QStringLiteral("pCodigoEmpresa"), empresa}, {QStringLiteral("pCodigoEstab"), estab}};
    Nutildb::TnResultadoSQL origem(Nutildb::AbrirSQL(
        QStringLiteral(" select I.CONTACTB, I.TIPOLANCAMENTO, P.DESCRCONTA, I.DATASALDO, I.NATUREZASALDO, I.VALORSALDO, "
                       "I.ORIGEMDADO from IMPLSALDOCTB I inner join PLANOESPEC P on I.CODIGOEMPRESA = P.CODIGOEMPRESA and "
                       "I.CONTACTB = P.CONTACTB where I.CODIGOEMPRESA = :pCodigoEmpresa and I.CODIGOESTAB = "
                       ":pCodigoEstab and I.CODIGOMOEDA = 0 order by I.CONTACTB "),
        chave));
    // Lends the source rows to the error handler below, which looks up account descriptions in
    // them. Soltar clears the pointer on every way out, because `origem` is destroyed with this
    // method.
    curImpSaldoCtb = origem.get();
    struct Soltar { TnClientDataSet*& c; ~Soltar() { c = nullptr; } } soltar{curImpSaldoCtb};
    if (origem->IsEmpty()) {
        Msg(ntmErro, Woconsts::VornSDuplicarImpSaldoEmpNaoPossui());
        return;
    }
    // one quote per balance date, read once; a date without one stops the run before anything is written
    QHash<QDate, Decimal> cotacoes;
    // First pass: only gathers quotes. Ten balances on the same date cost one lookup.
    for (origem->First(); !origem->Eof(); origem->Next()) {
        const QDate dataSaldo = origem->FieldByName(QStringLiteral("DATASALDO"))->AsDate();
        if (cotacoes.contains(dataSaldo))
            continue;
        const QDate dataCotacao = DataValidaCotacao(moeda, dataSaldo);
        const Decimal cotacao = ValorCotacao(moeda, dataCotacao);
        if (cotacao.IsZero()) {
            // If a quote exists but is zero its own date is shown; if none exists, the balance
            // date is shown.
            const QDate mostrada = dataCotacao.isValid() ? dataCotacao : dataSaldo;
            Msg(ntmErro, Format(Woconsts::VornSDuplicarImpSaldoSemCotacao(), {DateToStr(mostrada)}));
            return;
        }
        cotacoes.insert(dataSaldo, cotacao);
    }

    // Loads the establishment's balances in all currencies; the new rows are appended to them, and
    // only those appended rows enter the change log.
    Nutildb::TnResultadoSQL destino(
        Nutildb::ExecutarSQL(Colunas(QStringLiteral("TIPOLANCAMENTO ,")) + QStringLiteral("order by CONTACTB "), chave));
    destino->SetLogChanges(true);
    const QString verbo = Verbo();
    // Called while Aplicar runs, when the copy loop is over, so moving the source cursor with
    // Locate disturbs nothing. It names the refused account to the user and aborts the rest.
    Provedor(*destino).OnReconcileError = [this, verbo](TnClientDataSet* ds, const EDatabaseError&, TUpdateKind,
                                                        TReconcileAction& acao) {
        const QVariant conta = ds->FieldByName(QStringLiteral("CONTACTB"))->Value();
        QString descricao;
        if (curImpSaldoCtb && curImpSaldoCtb->Locate(QStringLiteral("CONTACTB"), conta))
            descricao = curImpSaldoCtb->FieldByName(QStringLiteral("DESCRCONTA"))->AsString().trimmed();
        Msg(ntmErro, Format(Woconsts::VornSNotDuplicarImpSaldo(), {verbo, conta.toString(), descricao}));
        acao = raAbort;
    };

    TempoInicio();
    TnProgressoDoProcesso progresso(*this, origem->RecordCount(), QStringLiteral("Duplicando Implantação de Saldo..."));
    const int usuario = Nutilsessao::CodigoUsuario();
    // Second pass: one new row per source balance, with the same account, type, date, nature and
    // origin. Currency, value, user and timestamp are set anew.
    for (origem->First(); !origem->Eof(); origem->Next()) {
        IncProgressoTotal();
        auto de = [&](const char* campo) { return origem->FieldByName(QString::fromLatin1(campo))->Value(); };
        auto para = [&](const char* campo, const QVariant& v) {
            destino->FieldByName(QString::fromLatin1(campo))->SetValue(v);
        };
        destino->Append();
        para("CODIGOEMPRESA", empresa);
        para("CODIGOESTAB", estab);
        para("CODIGOMOEDA", moeda);
        para("TIPOLANCAMENTO", de("TIPOLANCAMENTO"));
        para("CONTACTB", de("CONTACTB"));
        para("DATASALDO", de("DATASALDO"));
        para("NATUREZASALDO", de("NATUREZASALDO"));
        para("ORIGEMDADO", de("ORIGEMDADO"));
        // Divides by the quote of the balance date and rounds to 2 places: 1000.00 at a quote of 5
        // becomes 200.00, and 100.00 at 3 becomes 33.33. The first pass has stored a nonzero quote
        // for each date found here.
        destino->FieldByName(QStringLiteral("VALORSALDO"))->SetAsDecimal(Nutil::RoundValor(
            Decimal::Div(origem->FieldByName(QStringLiteral("VALORSALDO"))->AsDecimal(),
                         cotacoes.value(origem->FieldByName(QStringLiteral("DATASALDO"))->AsDate())),
            2));
        para("CODIGOUSUARIO", usuario);
        para("DATAHORAIMPLSALDOCTB", Nutilsessao::Agora());
        destino->Post();
    }
    // The new rows exist only in memory until this call; if it throws, the completion message
    // below is not shown.
    Aplicar(*destino);
    Msg(ntmObservacao, QStringLiteral("Operação concluída! Tempo decorrido: ") + TempoFinal());
}
