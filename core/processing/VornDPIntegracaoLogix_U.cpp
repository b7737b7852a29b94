// Logix pipe-file import: the field readers, the join of the history texts and the posting.
#include "core/processing/VornDPIntegracaoLogix_U.h"

#include "core/processing/VornDPIntegracaoFPA_U.h"
#include "core/processing/VornLoteImportacao_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/data/NLeitorTexto_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/Woconsts_U.h"
#include "posting/NDMContabilizaContabil_U.h"

#include <QFileInfo>

namespace {
// The same text serves as the alias of the company parameter and as the bind name :pCodigoEmpresa,
// so a change here must also reach the SQL conditions that spell it out.
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kCriarLote = QStringLiteral("pCriarLote");
// Identity of an entry. These six names are also the first six columns of both layouts below, in
// this order, because JuntarHistoricos takes fields 0 to 5 of a history row and looks them up
// through this index. kCamposChave must keep the same count.
const QString kChave = QStringLiteral("CODIGOEMPRESA;NOMESISTEMAGERADOR;PERIODO;SEGMENTOPERIODO;LOTE;NROLCTO");
constexpr int kCamposChave = 6;
// Rows between two checks for a cancel request: rows 0, 100, 200 and so on handle pending events,
// which spares the other rows that cost.
constexpr int kIntervaloCancelar = 100;

// Field of a file: its name, dataset type and text size.
struct Campo { const char* nome; TFieldType tipo; int tamanho; };

// The order is the column order of the entry file, since GravarCampos pairs column i with field i.
// Moving, adding or dropping a row here shifts the later columns into other fields.
const Campo kCamposLcto[] = {
    {"CODIGOEMPRESA", ftSmallint, 0},     {"NOMESISTEMAGERADOR", ftString, 8}, {"PERIODO", ftInteger, 0},
    {"SEGMENTOPERIODO", ftSmallint, 0},   {"LOTE", ftInteger, 0},              {"NROLCTO", ftInteger, 0},
    {"CONTACONTABIL", ftString, 23},      {"DATALCTO", ftDate, 0},             {"VALOR", ftFMTBcd, 2},
    {"CODIGORATEIO", ftSmallint, 0},      {"CODIGOHISTORICO", ftSmallint, 0},  {"TIPOLCTO", ftString, 1},
    {"SITUACAOLCTO", ftString, 1},        {"NROLCTOINTPARTDUPLA", ftInteger, 0}, {"IDHISTORICO", ftString, 1},
    {"NOMEUSUARIO", ftString, 8},         {"CODIGOMOEDA", ftSmallint, 0},      {"CODIGOPRODUTO", ftSmallint, 0},
    {"CODIGORECEITA", ftSmallint, 0},     {"CODIGOMERCADO", ftSmallint, 0},    {"CODIGOCLASSE", ftSmallint, 0},
};
constexpr int kQtdeLcto = int(std::size(kCamposLcto));

// Column order of the history file. The first six rows repeat those of kCamposLcto, types
// included, so that key values read from the two files can be compared.
const Campo kCamposCompl[] = {
    {"CODIGOEMPRESA", ftSmallint, 0}, {"NOMESISTEMAGERADOR", ftString, 8}, {"PERIODO", ftInteger, 0},
    {"SEGMENTOPERIODO", ftSmallint, 0}, {"LOTE", ftInteger, 0}, {"NROLCTO", ftInteger, 0},
    {"SEQUENCIA", ftSmallint, 0}, {"TEXTO", ftString, 50},
};
constexpr int kQtdeCompl = int(std::size(kCamposCompl));

// Adds the fields in table order, which fixes the positions GravarCampos writes to. The amount is
// added apart because it passes 17 besides its size.
template <std::size_t N>
void CriarCampos(TnClientDataSetMem& ds, const Campo (&campos)[N])
{
    for (const Campo& c : campos)
        if (c.tipo == ftFMTBcd)
            ds.AddField(QString::fromLatin1(c.nome), ftFMTBcd, c.tamanho, false, 17);
        else
            ds.AddField(QString::fromLatin1(c.nome), c.tipo, c.tamanho);
}

// Removes every double quote, inner ones too, and trims afterwards, so blanks that stood just
// inside the quotes go as well.
QString SemAspas(const QString& campo)
{
    QString s = campo;
    s.remove(QLatin1Char('"'));
    return s.trimmed();
}

bool Sim(const QString& pergunta)
{
    return nMessageDlg(pergunta, TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 0) == 0;
}
} // namespace

// Brings a line to exactly `quantidade` trimmed columns: surplus ones are cut and lacking ones
// added as empty strings. With 6 asked, 1|AB||5 gives "1", "AB", "", "5", "", "". GravarCampos
// writes one field per column, so the list must not outgrow the dataset.
QStringList TVornDPIntegracaoLogix::DividirCampos(const QString& linha, int quantidade)
{
    QString l = linha;
    l.replace(QStringLiteral("||"), QStringLiteral("| |"));
    QStringList campos = l.split(QLatin1Char('|'));
    campos = campos.mid(0, quantidade);
    while (campos.size() < quantidade)
        campos << QString();
    // Trimming also turns the blank put between two adjacent bars back into an empty column.
    for (QString& c : campos)
        c = c.trimmed();
    return campos;
}

// Whole part of a numeric column; a point counts as a decimal mark, not as a thousands separator.
// "12.00" becomes "12,00", is cut to "12," and gives 12. The cut comes before the clean-up so that
// digits after the mark cannot join the number.
qint64 TVornDPIntegracaoLogix::LerInteiro(const QString& campo)
{
    QString s = SemAspas(campo);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    if (const qsizetype virgula = s.indexOf(QLatin1Char(',')); virgula >= 0)
        s.truncate(virgula + 1);
    // Eighteen digits fit a qint64, whose largest value has nineteen, so the conversion cannot
    // overflow.
    return Nutil::LimparStrToInteger(s).left(18).toLongLong();
}

// Fills the current record by position; the caller must have started the append and posts the
// record itself. Columns that cannot be read raise nothing: an amount becomes zero and a date is
// cleared. Text is cut to the size of its field.
void TVornDPIntegracaoLogix::GravarCampos(TnClientDataSet& ds, const QStringList& campos)
{
    for (int i = 0; i < campos.size(); ++i) {
        TField* f = ds.Fields(i);
        const QString& texto = campos[i];
        switch (f->DataType()) {
        case ftSmallint:
        case ftInteger:
            f->SetAsLargeInt(LerInteiro(texto));
            break;
        case ftFMTBcd:
            f->SetAsDecimal(TVornDPIntegracaoFPA::LerValor(texto).value_or(Decimal()));
            break;
        case ftDate: {
            const QDate d = TVornDPIntegracaoFPA::LerData(texto);
            if (d.isValid())
                f->SetAsDate(d);
            else
                f->Clear();
            break;
        }
        default:
            f->SetAsString(SemAspas(texto).left(f->Size()));
        }
    }
}

TVornDPIntegracaoLogix::TVornDPIntegracaoLogix()
{
    Menu.categoria = QStringLiteral("05 Utilitários\\115 Integração");
    Menu.caption = QStringLiteral("Importação de Logix");
    CaptionProcesso = QStringLiteral("Integração para Contabilidade (base Logix)");
    using T = TnTipoParam;
    const QString filtro = QStringLiteral("Filter=Arquivo de integração(*.txt)|*.txt|Todos|*.*;DefaulExt=txt");
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pArquivo"), QStringLiteral("Arquivo para Integração"), T::ArquivoAbrir)
            .Requerido()
            .FiltroArquivo(filtro),
        TnDefParam(QStringLiteral("pArquivoHist"), QStringLiteral("Arquivo de histórico para Integração"), T::ArquivoAbrir)
            .Requerido()
            .FiltroArquivo(filtro),
        TnDefParam(kEmpresa, QStringLiteral("Empresa"), T::Inteiro).Dicionario(QStringLiteral("CODIGOEMPRESA")).Requerido(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QStringLiteral("Filial"), T::Inteiro)
            .Dicionario(QStringLiteral("CODIGOESTAB"))
            .Requerido(),
        TnDefParam(QStringLiteral("pConciliarLcto"), QStringLiteral("Conciliar Lançamentos"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO")),
        TnDefParam(kCriarLote, QStringLiteral("Lote para Lançamentos"), T::Combo, QStringLiteral("0"))
            .Itens(QStringLiteral("Nenhum=0;Criar um automaticamente=1;Informar um lote=2")),
        TnDefParam(QStringLiteral("pDescrLote"), QStringLiteral("Descrição Novo Lote")),
        TnDefParam(QStringLiteral("pCodigoLote"), QStringLiteral("Código Lote"), T::Inteiro)
            .Dicionario(QStringLiteral("DICINTEIRO5")),
    });
    // the batch mode decides which of description and code a run takes
    const auto configurar = [](TnpqPowerParam* pq, TnParam* p) {
        // A null `p` is the constructor's own call, which sets the first state; later calls matter
        // only when pCriarLote itself has changed.
        if (p && p->Alias().compare(kCriarLote, Qt::CaseInsensitive) != 0)
            return;
        const QString modo = pq->Param(kCriarLote).GetAsString().trimmed();
        // Mode "1" enables and requires pDescrLote, "2" does the same for pCodigoLote, and "0"
        // leaves both disabled and optional. Setting both properties together keeps a disabled
        // parameter from being demanded.
        for (auto [alias, seu] : {std::pair{"pDescrLote", "1"}, std::pair{"pCodigoLote", "2"}}) {
            TnParam& par = pq->Param(QString::fromLatin1(alias));
            const bool ativo = modo == QLatin1String(seu);
            par.SetHabilitado(ativo);
            par.SetRequerido(ativo);
        }
    };
    npqPowerParam.npqPowerParamParamChange = configurar;
    configurar(&npqPowerParam, nullptr);
    SetMsgTreeExibir(true);

    CriarCampos(ncdsLcto, kCamposLcto);
    // Not a column of the file: it stands after the kQtdeLcto fields, beyond what GravarCampos
    // writes, and is filled by JuntarHistoricos.
    ncdsLcto.AddField(QStringLiteral("OBSERVACAO"), ftMemo);
    ncdsLcto.CreateDataSet();
    ncdsLcto.SetLogChanges(false);
    // Keeps the sides of an entry next to each other, which the inner loop of JuntarHistoricos
    // depends on.
    ncdsLcto.SetIndexFieldNames(kChave);
    CriarCampos(ncdsCompl, kCamposCompl);
    ncdsCompl.CreateDataSet();
    ncdsCompl.SetLogChanges(false);
    AddComponent(QStringLiteral("ncdsLcto"), static_cast<TnClientDataSet*>(&ncdsLcto));
    AddComponent(QStringLiteral("ncdsCompl"), static_cast<TnClientDataSet*>(&ncdsCompl));
}

TVornDPIntegracaoLogix::~TVornDPIntegracaoLogix() = default;

// Reached through OnCancelar of the progress display while pending events are handled. On a "no"
// the display's cancelled mark is taken back so that the import goes on; on a "yes" only FCancelar
// is set, and the loops stop at their next check.
void TVornDPIntegracaoLogix::btnCancelarClick()
{
    FCancelar = Sim(QStringLiteral("Deseja realmente cancelar a importação de lançamentos?"));
    if (!FCancelar && Progresso())
        Progresso()->SetCancelado(false);
}

// Handling the pending events first is what lets a click reach btnCancelarClick during a loop, so
// FCancelar may change within this call.
bool TVornDPIntegracaoLogix::Cancelou()
{
    ProcessMessages();
    return FCancelar;
}

// ---- reading

void TVornDPIntegracaoLogix::CarregarPlanoEspec()
{
    FPlanoEspec.clear();
    // Read once per run, so that checking the account of an entry line is a lookup in memory
    // instead of a query.
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CONTACTB, TIPOCONTA from PLANOESPEC where CODIGOEMPRESA = :pCodigoEmpresa"),
        QVariantMap{{kEmpresa, FEmpresa}});
    while (cur->Next())
        FPlanoEspec.insert(cur->Value(0).toLongLong());
}

// Stages the entry lines and goes through the whole file even after a wrong account, so that one
// run names all of them. A cancel returns normally with the rows read so far still staged; the
// caller has to test FCancelar.
void TVornDPIntegracaoLogix::CarregarLancamentos()
{
    FLinhas = Nutildb::CarregarArquivoTexto(npqPowerParam.Param(QStringLiteral("pArquivo")).GetAsString());
    TnFraProgresso* prog = Progresso();
    prog->SetProgressoParcial(FLinhas.size(), QStringLiteral("Carrega Lançamentos Contábeis..."));
    TField* conta = ncdsLcto.FieldByName(QStringLiteral("CONTACONTABIL"));
    int desconhecidas = 0;
    for (int i = 0; i < FLinhas.size(); ++i) {
        prog->IncProgressoParcial();
        if (i % kIntervaloCancelar == 0 && Cancelou())
            return;
        if (FLinhas[i].trimmed().isEmpty())
            continue;
        ncdsLcto.Append();
        GravarCampos(ncdsLcto, DividirCampos(FLinhas[i], kQtdeLcto));
        bool ok = false;
        // The record is not posted yet, so the field gives the account just read. Text that is not
        // a plain number, empty text included, fails the conversion and is reported like an
        // account missing from the chart.
        const qint64 numero = conta->AsString().toLongLong(&ok);
        if (ok && FPlanoEspec.contains(numero)) {
            ncdsLcto.Post();
            continue;
        }
        // an entry side left out would leave its day unbalanced: the company is not posted
        MsgTree(ntmErro, QStringLiteral("Linha %1: conta contábil não cadastrada no plano da empresa: \"%2\"")
                             .arg(i + 1)
                             .arg(conta->AsString()),
                FNoEmpresa);
        ncdsLcto.Cancel();
        ++desconhecidas;
    }
    // A single unknown account is enough to end the run here, before the histories are joined or
    // anything is posted.
    if (desconhecidas > 0)
        throw Exception(QStringLiteral("%1 linha(s) com conta contábil não cadastrada: nenhum lançamento foi importado.")
                            .arg(desconhecidas));
}

void TVornDPIntegracaoLogix::CarregarHistoricosLogix()
{
    // FLinhas is reused: the entry lines it held are already staged in ncdsLcto.
    FLinhas = Nutildb::CarregarArquivoTexto(npqPowerParam.Param(QStringLiteral("pArquivoHist")).GetAsString());
    TnFraProgresso* prog = Progresso();
    prog->SetProgressoParcial(FLinhas.size(), QStringLiteral("Carrega Histórico dos Lançamentos..."));
    for (int i = 0; i < FLinhas.size(); ++i) {
        prog->IncProgressoParcial();
        if (i % kIntervaloCancelar == 0 && Cancelou())
            return;
        if (FLinhas[i].trimmed().isEmpty())
            continue;
        ncdsCompl.Append();
        GravarCampos(ncdsCompl, DividirCampos(FLinhas[i], kQtdeCompl));
        ncdsCompl.Post();
    }
}

// Appends each history text to OBSERVACAO of the rows that share its six-part key. An entry with a
// debit and a credit row and the texts "PAGTO" and "NF 12" ends with "PAGTO NF 12" on both rows.
// Texts join in the order ncdsCompl yields them; SEQUENCIA is not compared. A text without an
// entry is passed over.
void TVornDPIntegracaoLogix::JuntarHistoricos()
{
    TnFraProgresso* prog = Progresso();
    prog->SetProgressoParcial(ncdsCompl.RecordCount(), QStringLiteral("Junta Históricos e Lançamentos..."));
    TField* observacao = ncdsLcto.FieldByName(QStringLiteral("OBSERVACAO"));
    TField* texto = ncdsCompl.FieldByName(QStringLiteral("TEXTO"));
    int i = 0;
    for (ncdsCompl.First(); !ncdsCompl.Eof(); ncdsCompl.Next(), ++i) {
        prog->IncProgressoParcial();
        if (i % kIntervaloCancelar == 0 && Cancelou())
            return;
        QVariantList chave;
        for (int c = 0; c < kCamposChave; ++c)
            chave << ncdsCompl.Fields(c)->Value();
        if (!ncdsLcto.FindKey(chave))
            continue;
        // every side of the entry carries its text
        const auto mesmaChave = [&] {
            for (int c = 0; c < kCamposChave; ++c)
                if (ncdsLcto.Fields(c)->Value() != chave[c])
                    return false;
            return true;
        };
        // Goes from the row FindKey found to the first row with another key. Only OBSERVACAO is
        // edited, so posting does not move the row within the index and Next reaches the following
        // side.
        for (; !ncdsLcto.Eof() && mesmaChave(); ncdsLcto.Next()) {
            ncdsLcto.Edit();
            // The outer trim drops the leading blank that the first text would get from an empty
            // OBSERVACAO.
            observacao->SetAsString((observacao->AsString() + QLatin1Char(' ') + texto->AsString().trimmed()).trimmed());
            ncdsLcto.Post();
        }
    }
}

// ---- posting

int TVornDPIntegracaoLogix::ConferirLote()
{
    int lote = -1;
    // Only the number is obtained here; the batch row is written later, inside the transaction of
    // ContabilizarLogix. Without a batch the result stays -1.
    if (FCriarLote == 1) {
        lote = int(PegarProximoCodigo(QStringLiteral("LOTECTB"), QStringLiteral("CODIGOLOTECTB"),
                                      QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa"), 1, std::nullopt, 1,
                                      {{kEmpresa, FEmpresa}}));
    } else if (FCriarLote == 2) {
        const qint64 codigo = npqPowerParam.Param(QStringLiteral("pCodigoLote")).GetAsString().trimmed().toLongLong();
        QVariant origem;
        // The company is part of the condition, so a batch number that exists only in another
        // company is refused. A blank or non-numeric code has become 0 by now and goes through the
        // same lookup.
        if (!Nutildb::PegarValorCampo(QStringLiteral("LOTECTB"), QStringLiteral("CODIGOORIGLCTOCTB"), origem,
                                      QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa and CODIGOLOTECTB = :pCodigoLote"),
                                      {{kEmpresa, FEmpresa}, {QStringLiteral("pCodigoLote"), codigo}}))
            throw EnParam(kCriarLote, QStringLiteral("O lote informado não esta cadastrado!"));
        lote = int(codigo);
    }
    // Tested after both modes, because a company without batches may take neither a new one nor an
    // existing one.
    if (lote != -1 && !FUsaLote)
        throw EnParam(kCriarLote, QStringLiteral("Esta empresa não está configurada para usar lotes!"));
    return lote;
}

// Works in two phases: the staged rows are copied to the dataset of the posting engine while the
// data of the batch is gathered, then batch and entries are written in one transaction.
// ConferirLote comes first so that a wrong batch choice stops the run before any row is copied.
void TVornDPIntegracaoLogix::ContabilizarLogix()
{
    const int lote = ConferirLote();
    TnClientDataSet& cds = FDMContabil->cdsLctoCtb;
    const auto campo = [&](const char* nome) { return cds.FieldByName(QString::fromLatin1(nome)); };
    const auto origem = [&](const char* nome) { return ncdsLcto.FieldByName(QString::fromLatin1(nome)); };
    TnLoteImportacao dados{FEmpresa, lote, npqPowerParam.Param(QStringLiteral("pDescrLote")).GetAsString(),
                           QStringLiteral("IP"), QDate(), QDate(), Decimal()};
    qint64 chave = 0;
    for (ncdsLcto.First(); !ncdsLcto.Eof(); ncdsLcto.Next()) {
        if (chave % kIntervaloCancelar == 0 && Cancelou())
            return;
        const QString tipo = origem("TIPOLCTO")->AsString();
        const qint64 conta = origem("CONTACONTABIL")->AsString().toLongLong();
        const QDate data = origem("DATALCTO")->AsDate();
        const Decimal valor = origem("VALOR")->AsDecimal();
        cds.Append();
        campo("CodigoEmpresa")->SetAsInteger(FEmpresa);
        // Provisional keys 1, 2, 3...; FDMContabil is created anew for each run, so they can start
        // over.
        campo("ChaveLctoCtb")->SetAsLargeInt(++chave);
        campo("CodigoEstab")->SetAsInteger(FEstab);
        if (data.isValid())
            campo("DataLctoCtb")->SetAsDate(data);
        if (lote != -1) {
            // the entries belong to the batch of the run, never to the file's own batch number
            campo("CodigoLoteCtb")->SetAsInteger(lote);
            campo("CodigoOrigLctoCtb")->SetAsString(dados.origem);
        }
        // A file row is one side of an entry: "D" with account 1010 gives debit 1010 and credit 0,
        // "C" the reverse.
        campo("ContaCtbDeb")->SetAsLargeInt(tipo == QLatin1String("D") ? conta : 0);
        campo("ContaCtbCred")->SetAsLargeInt(tipo == QLatin1String("C") ? conta : 0);
        // Code 0, which an empty column also yields, leaves the field unset instead of naming a
        // description 0.
        if (const qint64 hist = origem("CODIGOHISTORICO")->AsLargeInt(); hist != 0)
            campo("CodigoHistCtb")->SetAsLargeInt(hist);
        campo("ComplHist")->SetAsString(origem("OBSERVACAO")->AsString());
        campo("ValorLctoCtb")->SetAsDecimal(valor);
        cds.Post();
        dados.valor += valor;
        // Rows need not come in date order, so both ends are tracked: 05/03, 02/03 and 09/03 give
        // 02/03 to 09/03. The range starts with invalid dates, so the first dated row sets both
        // ends; undated rows leave it alone.
        if (data.isValid() && (!dados.dataInicial.isValid() || data < dados.dataInicial))
            dados.dataInicial = data;
        if (data.isValid() && (!dados.dataFinal.isValid() || data > dados.dataFinal))
            dados.dataFinal = data;
    }
    // Last check before the transaction opens; a cancel up to here needs no rollback, as the
    // entries are only staged.
    if (Cancelou())
        return;

    GuardaTransacao transacao(ConexaoHost());
    try {
        // Mode 2 adds to a batch that already exists, so only a new one is written. It goes ahead
        // of the entries that carry its number, and in the same transaction, so that a failure in
        // Contabilizar undoes it too.
        if (FCriarLote == 1)
            GravarLoteImportacao(this, dados);
        TnDMContabilizaContabil& dm = *FDMContabil;
        dm.SetMsgExibir(true);
        dm.SetConciliarAuto(npqPowerParam.Param(QStringLiteral("pConciliarLcto")).GetAsString().trimmed()
                            == QLatin1String("1"));
        dm.SetMsgTreeLista(GetMsgTreeLista());
        Progresso()->SetProgressoParcial(cds.RecordCount(), QStringLiteral("Salvando os Dados..."));
        dm.Contabilizar();
        transacao.Commit();
        Tree().FinalizarNo(FNoEmpresa, ntmSucesso);
    } catch (...) {
        // Takes back batch and entries together, then passes the error on to Executar, which
        // reports its text.
        transacao.RollBack();
        Tree().FinalizarNo(FNoEmpresa, ntmErro);
        throw;
    }
}

// ---- the run

void TVornDPIntegracaoLogix::Executar()
{
    TnDMPowerParam::Executar();
    // A cancel left from an earlier run would otherwise stop this one at its first check.
    FCancelar = false;
    TnpqPowerParam& p = npqPowerParam;
    // Raised before the try below, so it leaves Executar as an exception. A missing history file
    // is no error: its step is skipped.
    if (!QFileInfo(p.Param(QStringLiteral("pArquivo")).GetAsString()).isFile())
        throw EnParam(QStringLiteral("pArquivo"), QStringLiteral("Não foi possível encontrar este arquivo!"));
    FEmpresa = p.Param(kEmpresa).GetAsString().trimmed().toInt();
    FEstab = p.Param(QStringLiteral("pCodigoEstab")).GetAsString().trimmed().toInt();
    FCriarLote = p.Param(kCriarLote).GetAsString().trimmed().toInt();

    TnFraProgresso* prog = CriarProgresso(this);
    prog->OnCancelar = [this] { btnCancelarClick(); };
    const QVariantMap empresa{{kEmpresa, FEmpresa}};
    const QString condicao = QStringLiteral("CODIGOEMPRESA = :pCodigoEmpresa");
    FUsaLote = Nutildb::PegarValorCampo(QStringLiteral("CFGEMPRESACTB"), QStringLiteral("UTILLOTE"), condicao, empresa)
                   .toString()
                   .trimmed()
               == QLatin1String("1");
    const QString nome =
        Nutildb::PegarValorCampo(QStringLiteral("EMPRESA"), QStringLiteral("NOMEEMPRESA"), condicao, empresa).toString();
    FNoEmpresa = MsgTree(ntmEmpresa, FormatFloat(QStringLiteral("0000"), FEmpresa) + QStringLiteral(" - ") + nome);

    // Clears the run's state on every way out, including exceptions the handler below does not
    // take. It is declared outside the try so that FNoEmpresa still names the company node inside
    // the handler.
    struct Fim
    {
        TVornDPIntegracaoLogix* dp;
        ~Fim()
        {
            dp->FLinhas.clear();
            dp->FPlanoEspec.clear();
            dp->FDMContabil.reset();
            dp->FNoEmpresa = -1;
        }
    } fim{this};
    FDMContabil = std::make_unique<TnDMContabilizaContabil>();
    FDMContabil->SetProgresso(prog);
    FDMContabil->SetMsgItem(FNoEmpresa);
    // Emptied at the start and not by Fim, so the staged rows outlive the run until the next one.
    ncdsLcto.EmptyDataSet();
    ncdsCompl.EmptyDataSet();
    try {
        CarregarPlanoEspec();
        // The four increments below do not depend on whether a step was skipped, so a run without
        // history texts still reaches the total.
        prog->SetProgressoTotal(4, QStringLiteral("Importando Lançamentos Contábeis..."));
        ProcessMessages();
        prog->IncProgressoTotal();
        CarregarLancamentos();
        prog->IncProgressoTotal();
        // A cancelled step returns without throwing, so FCancelar has to be tested again before
        // each later step.
        if (!FCancelar && QFileInfo(p.Param(QStringLiteral("pArquivoHist")).GetAsString()).isFile())
            CarregarHistoricosLogix();
        prog->IncProgressoTotal();
        if (!FCancelar && !ncdsCompl.IsEmpty())
            JuntarHistoricos();
        prog->IncProgressoTotal();
        if (!FCancelar)
            ContabilizarLogix();
        if (FCancelar) {
            MsgTree(ntmAviso, Woconsts::VornSProcessoCancelado(), FNoEmpresa);
            Tree().FinalizarNo(FNoEmpresa, ntmAviso);
        }
    } catch (const Exception& e) {
        // The error ends here: it goes to the message tree and Executar returns normally, so its
        // caller gets no exception. After a failure inside the transaction, ContabilizarLogix has
        // already closed the node as an error.
        Tree().FinalizarNo(FNoEmpresa, ntmErro);
        MsgTree(ntmErro, e.Message());
        MsgTree(ntmErro, QStringLiteral("Verifique a empresa com problema!"));
    }
}
