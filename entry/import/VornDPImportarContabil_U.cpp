// Layout import of entries: the run over the import manager, the copy of the entry's fields
// into its managerial rows, and the handlers that feed the message list and the progress.
#include "entry/import/VornDPImportarContabil_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NValorImportado_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NGerenteImportacao_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include <QHash>
#include <QSet>

#include <optional>

namespace {
// Runs an import of accounting entries from a text file, alone or with the managerial records that
// follow each entry. Executar sets up the import manager from the parameters and picks one of two
// paths: ImportarLancamentos leaves the file loop to the manager, ImportarComGerencial reads
// record by record and ties each managerial record to the last entry. When errors are not
// permitted, the run is one transaction, with the balances applied just before the commit. When
// they are permitted, refused records are listed and the others go on. The handlers turn the
// manager's callbacks into list messages and progress steps.
const QString kClasse = QStringLiteral("TVornDPImportarContabil");
const QString kFiltroLeiaute = QStringLiteral("Filter=Leiaute de importação(*.nli)|*.nli|Todos|*.*;DefaulExt=nli");
// The order of these names is relied on: the positions in indicesChave, in the lookup key and in
// ChavesGerenciais follow it, so 0 is the company, 1 the entry, 2 the nature and 3 the cost
// centre.
const QString kChaveGer = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB;NATURLCTOCTB;CODIGOCENTROCUSTO");

QString Local(TnItemImportacao* item)
{
    // The class name shown as the place of a message; empty while the item has no data module.
    return item && item->DataModule() ? item->DataModule()->ClassName() : QString();
}

// What a managerial record takes from where: the entry field a layout field copies (none for
// a field read from the line), the two accounts behind CONTACTB, the nature's position.
struct CopiaGerencial
{
    // origens and destinos run parallel to the layout's fields, so one index serves both and the
    // row's values as well. The pointers belong to the two datasets.
    std::vector<TField*> origens;
    std::vector<TField*> destinos;
    int indiceConta = -1;
    int indiceNatureza = -1;
    TField* contaDeb = nullptr;
    TField* contaCred = nullptr;
    std::vector<int> indicesChave;   // positions of the key fields in the layout (-1 absent)
};

// Looks up the fields once before the loop, so that the records need no search by name. A layout
// field without a counterpart in the managerial dataset gets a null destination and is skipped
// when the row is filled.
CopiaGerencial PrepararCopia(const TnItemImportacao& ger, TnClientDataSet& lcto, TnClientDataSet& dsGer)
{
    CopiaGerencial c;
    const auto& campos = ger.Campos();
    for (int i = 0; i < int(campos.size()); ++i) {
        const TnCursorLayoutField& f = campos[size_t(i)];
        c.origens.push_back(f.Fonte == TnFonteLayoutField::Mestre ? lcto.FindField(f.Origem) : nullptr);
        c.destinos.push_back(dsGer.FindField(f.Nome));
        if (f.Nome.compare(QLatin1String("CONTACTB"), Qt::CaseInsensitive) == 0)
            c.indiceConta = i;
        if (f.Nome.compare(QLatin1String("NATURLCTOCTB"), Qt::CaseInsensitive) == 0)
            c.indiceNatureza = i;
    }
    // The entry's two accounts are needed only when the layout has CONTACTB; which one applies is
    // known per record, from its nature.
    if (c.indiceConta >= 0) {
        c.contaDeb = lcto.FindField(QStringLiteral("CONTACTBDEB"));
        c.contaCred = lcto.FindField(QStringLiteral("CONTACTBCRED"));
    }
    for (const QString& k : kChaveGer.split(QLatin1Char(';'))) {
        // Stays -1 when the layout lacks the key field; the import then uses the entry's value
        // where there is one.
        int indice = -1;
        for (int i = 0; i < int(campos.size()); ++i)
            if (campos[size_t(i)].Nome.compare(k, Qt::CaseInsensitive) == 0)
                indice = i;
        c.indicesChave.push_back(indice);
    }
    return c;
}

// A missing field and a blank one both come back as a null value, so callers have one case to
// test.
QVariant ValorCampo(TField* f) { return f && !f->IsNull() ? f->Value() : QVariant(); }

// The managerial rows of the register by their key, found as Locate finds them: the rows it held
// when the import began and each one the import posted since.
class ChavesGerenciais
{
public:
    explicit ChavesGerenciais(TnClientDataSet& ds) : m_ds(ds)
    {
        for (const QString& k : kChaveGer.split(QLatin1Char(';')))
            m_campos.push_back(ds.FieldByName(k));
        // The filter is lifted first, otherwise rows hidden by it would be missing from the index
        // and their keys appended a second time. The loop leaves the cursor at the end.
        ds.SetFiltered(false);
        for (ds.First(); !ds.Eof(); ds.Next())
            Guardar();
    }
    // The row of `chave` made current; false when there is none.
    bool Localizar(const QVariantList& chave)
    {
        // Expects the four values in the order of kChaveGer, none of them null, which the caller
        // checks first. A bookmark whose row is gone counts as not found.
        const auto it = m_linhas.constFind({chave[0].toInt(), chave[1].toLongLong(), chave[2].toInt(), chave[3].toLongLong()});
        if (it == m_linhas.constEnd() || !m_ds.BookmarkValid(*it))
            return false;
        m_ds.GotoBookmark(*it);
        return true;
    }
    // The current row under its key (a row with a blank key field is never found).
    void Guardar()
    {
        // Blank numbers read as 0, so a row without a cost centre would otherwise be taken for one
        // with centre 0.
        if (std::any_of(m_campos.begin(), m_campos.end(), [](const TField* f) { return f->IsNull(); }))
            return;
        // the first row of a key, as Locate answers it
        const Chave k{m_campos[0]->AsInteger(), m_campos[1]->AsLargeInt(), m_campos[2]->AsInteger(), m_campos[3]->AsLargeInt()};
        if (!m_linhas.contains(k))
            m_linhas.insert(k, m_ds.GetBookmark());
    }

private:
    struct Chave
    {
        int empresa;
        qint64 lcto;
        int natureza;
        qint64 centro;
        // Both the comparison and the hash take in all four fields, so two rows of one entry with
        // different centres or natures stay apart.
        bool operator==(const Chave&) const = default;
        friend size_t qHash(const Chave& k, size_t semente = 0)
        {
            return qHashMulti(semente, k.empresa, k.lcto, k.natureza, k.centro);
        }
    };
    TnClientDataSet& m_ds;
    std::vector<TField*> m_campos;
    QHash<Chave, TBookmark> m_linhas;
};

// A key value as the dataset compares it (integers kept whole).
QVariant Chave(const QVariant& v) { return v.isNull() ? v : QVariant(v.toLongLong()); }

} // namespace

TVornDPImportarContabil::TVornDPImportarContabil()
{
    Menu.categoria = QStringLiteral("05 Utilitários\\02 Banco de Dados");
    Menu.caption = QStringLiteral("Importação Lançamentos Contábeis e Gerenciais");
    Menu.controlaDireito = false;
    CaptionProcesso = QStringLiteral("Importação Contabilidade");
    using T = TnTipoParam;
    // Only the managerial layout file is optional, and leaving it empty is what selects the import
    // of entries alone. Permitting errors is off by default, which makes the run all or nothing.
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pLeiauteLcto"), QStringLiteral("Leiaute do contábil"), T::ArquivoAbrir)
            .Requerido()
            .FiltroArquivo(kFiltroLeiaute),
        TnDefParam(QStringLiteral("pLeiauteGer"), QStringLiteral("Leiaute do gerencial"), T::ArquivoAbrir).FiltroArquivo(kFiltroLeiaute),
        TnDefParam(QStringLiteral("pArquivo"), QStringLiteral("Arquivo"), T::ArquivoAbrir).Requerido(),
        TnDefParam(QStringLiteral("pGerarGerencial"), QStringLiteral("Gerar gerencial automaticamente"), T::SimNao,
                   QStringLiteral("1"))
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Requerido(),
        TnDefParam(QStringLiteral("pPermitirErros"), QStringLiteral("Permitir erros"), T::SimNao, QStringLiteral("0"))
            .Dicionario(QStringLiteral("DICSIMNAO"))
            .Requerido()
            .Hint(QStringLiteral("Mesmo que algum registro não for importados importar os demais")),
    });
}

TVornDPImportarContabil::~TVornDPImportarContabil() = default;

Nutilform::TnClassInfo TVornDPImportarContabil::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPImportarContabil>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPImportarContabil::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    // the message list ("Local", "Mensagem", "Linha") below the parameters
    SetMsgExibir(true);
}

// ---------------------------------------------------------------- handlers

void TVornDPImportarContabil::Progresso(qint64 posicao, qint64 total)
{
    // FProg is set just for the duration of Executar; a callback outside it has nothing to move.
    if (!FProg)
        return;
    if (total <= 0) {
        // With no known total the bar turns to circular mode. The exchange makes that switch
        // happen on the first such call, and later ones just step it.
        if (!std::exchange(FProgIndeterminado, true))
            FProg->SetCircular(true);
        FProg->IncProgressoTotal();
    } else {
        if (FProg->Total().maximo != total) {
            FProg->SetProgressoTotal(total);
            FProgPosicao = 0;
        }
        // The manager reports absolute positions but the bar takes steps. Positions 100 and then
        // 250 add 100 and 150; a changed total starts the count again from 0.
        FProg->IncProgressoTotal(QString(), posicao - FProgPosicao);
        FProgPosicao = posicao;
    }
    ProcessMessages();
}

void TVornDPImportarContabil::Mensagem(TnItemImportacao* item, int tipo, const QString& texto)
{
    ListaMensagem().Msg(tipo, texto, Local(item));
}

void TVornDPImportarContabil::Erro(TnItemImportacao* item, const QString& mensagem, qint64 linha, const QString& campo,
                                   const QString& textoLinha)
{
    // Adds the field and the trimmed source line when they are known, for example: message no
    // campo VALOR - "12;abc".
    QString texto = mensagem;
    if (!campo.isEmpty())
        texto += QStringLiteral(" no campo ") + campo;
    if (!textoLinha.trimmed().isEmpty())
        texto += QStringLiteral(" - \"") + textoLinha.trimmed() + QLatin1Char('"');
    ListaMensagem().Msg(ntmErro, texto, Local(item), int(linha));
}

void TVornDPImportarContabil::ConferirErros(TnGerenteImportacao& gerente)
{
    // Turns counted errors into an exception, so that the strict run reaches its rollback. The
    // first item with errors ends the check, and the provider's last error is added when there is
    // one.
    for (int i = 0; i < gerente.Count(); ++i) {
        TnItemImportacao& item = gerente.Item(i);
        if (item.Erros() == 0)
            continue;
        QString msg = QStringLiteral("Problema em gravar ") + Local(&item);
        if (auto* dm = item.DataModule(); dm && !dm->nDataSetProvider.LastError().isEmpty())
            msg += QLatin1Char('\n') + dm->nDataSetProvider.LastError();
        throw Exception(msg);
    }
}

// ---------------------------------------------------------------- run

void TVornDPImportarContabil::Executar()
{
    TnDMPowerParam::Executar();   // the message list of the last run goes
    ProcessMessages();
    auto texto = [this](const char* alias) { return npqPowerParam.Param(QString::fromLatin1(alias)).GetAsString(); };
    TnGerenteImportacao gerente;
    // The entry layout must be added first: ImportarComGerencial takes item 0 as the entries and
    // item 1 as the managerial records.
    TnItemImportacao& lcto = gerente.AdicionarItem();
    lcto.CarregarLayout(texto("pLeiauteLcto").trimmed());
    const QString leiauteGer = texto("pLeiauteGer").trimmed();
    const bool comGerencial = !leiauteGer.isEmpty();
    if (comGerencial) {
        gerente.AdicionarItem().CarregarLayout(leiauteGer);
        gerente.ValidarIdentificadorRegistro();
    }
    const bool permitirErros = texto("pPermitirErros").trimmed() == QLatin1String("1");
    gerente.PermitirErros = permitirErros;
    // The handlers capture this and live in a local manager, so they cannot be called after the
    // run has ended.
    gerente.OnProgresso = [this](qint64 p, qint64 t) { Progresso(p, t); };
    gerente.OnMensagem = [this](TnItemImportacao* i, int tipo, const QString& t) { Mensagem(i, tipo, t); };
    gerente.OnErro = [this](TnItemImportacao* i, const QString& m, qint64 l, const QString& c, const QString& t) {
        Erro(i, m, l, c, t);
    };
    // Uses the progress window that is already there and creates one just when there is none.
    FProg = TnDMPowerParam::Progresso() ? TnDMPowerParam::Progresso() : CriarProgresso();
    FProgIndeterminado = false;
    FProgPosicao = 0;
    struct FimProgresso
    {
        TVornDPImportarContabil* p;
        // Clears the pointer on each way out: the early return, an exception or a normal end.
        // Without it a later callback could use a progress window that no longer belongs to the
        // run.
        ~FimProgresso() { p->FProg = nullptr; }
    } fim{this};

    lcto.CriarDataModule();
    // Another kind of module is left as it is here. The path with managerial records refuses it
    // later, while the path for entries alone goes on without these settings.
    if (auto* dm = dynamic_cast<TVornDMLctoCtb*>(lcto.DataModule())) {
        dm->SetPodeLancarGerencial(texto("pGerarGerencial").trimmed() == QLatin1String("1"));
        // the days whose debits and credits differ, in this list
        dm->SetListaMensagemImportacao(&ListaMensagem());
    }
    // Declining the parameters ends the run before any transaction is started.
    if (!gerente.ShowParams())
        return;
    const QString arquivo = texto("pArquivo").trimmed();
    // for the run: the functional-currency options every row's field rules ask for, and the
    // entry keys drawn a block at a time
    const TnEscopoCacheMoedaFuncional cacheMoeda;
    // This and the cache above are named locals on purpose: they stay in force until Executar
    // returns, where an unnamed temporary would end on its own line.
    const Nutilsequence::TnEscopoBlocoChavesLctoCtb blocoChaves(ConexaoHost());
    if (comGerencial)
        ImportarComGerencial(gerente, arquivo, permitirErros);
    else
        ImportarLancamentos(gerente, arquivo, permitirErros);
}

void TVornDPImportarContabil::ImportarLancamentos(TnGerenteImportacao& gerente, const QString& arquivo, bool permitirErros)
{
    TnDMConexao& con = ConexaoHost();
    std::optional<TnSaldosEmLote> saldos;
    // With errors permitted neither the transaction nor the grouped balances exist here, so one
    // refused record does not undo the rest.
    if (!permitirErros) {
        con.StartTransaction(1);
        saldos.emplace(con);
    }
    try {
        gerente.Importar(arquivo);
        if (!permitirErros) {
            // Errors are checked before the balances are applied, and the balances before the
            // commit, so entries and balances become permanent together. The import can finish
            // with errors counted and no exception, hence the explicit check.
            ConferirErros(gerente);
            saldos->Aplicar();
            saldos.reset();
            con.Commit(1);
        }
    } catch (...) {
        // A failure further down may already have ended the transaction, so it is rolled back only
        // if still open. The exception goes on to the caller either way.
        if (!permitirErros && con.InTransaction(1))
            con.RollBack(1);
        throw;
    }
}

void TVornDPImportarContabil::ImportarComGerencial(TnGerenteImportacao& gerente, const QString& arquivo, bool permitirErros)
{
    TnItemImportacao& lcto = gerente.Item(0);
    TnItemImportacao& ger = gerente.Item(1);
    TnDMConexao& con = ConexaoHost();
    TVornDMLctoCtb* dmLcto = nullptr;
    std::optional<TnSaldosEmLote> saldos;
    // Opened outside the try block: if this fails there is no file to close and no register to
    // detach.
    gerente.AbrirArquivo(arquivo);
    try {
        for (int i = 0; i < gerente.Count(); ++i)
            gerente.Item(i).AntesImportar();
        // Held outside the try block so that the handler at the end can detach the managerial
        // register even after a failure halfway.
        dmLcto = dynamic_cast<TVornDMLctoCtb*>(lcto.DataModule());
        if (!dmLcto)
            throw Exception(QStringLiteral("O módulo do leiaute contabil não é compativel."));
        ger.CriarDataModule();
        auto* dmGer = dynamic_cast<TVornDMLctoGer*>(ger.DataModule());
        if (!dmGer)
            throw Exception(QStringLiteral("O módulo do leiaute gerencial não é compativel."));
        if (!dmGer->nClientDataSet->Active())
            dmGer->Abrir();
        dmGer->SetApplyUpdatesManual(true);
        // The entry register works with this import's managerial register during the run. The link
        // is undone on both ways out, as the module belongs to the import item.
        dmLcto->SetDMLctoGer(dmGer);
        TnClientDataSet& dsLcto = *dmLcto->nClientDataSet;
        TnClientDataSet& dsGer = *dmGer->nClientDataSet;
        const CopiaGerencial copia = PrepararCopia(ger, dsLcto, dsGer);
        TField* linhaGer = dsGer.FieldByName(QStringLiteral("LINHATXT"));
        const auto& campos = ger.Campos();
        // Built after the register is open, so the rows already in it are indexed and a record
        // from the file can update them.
        ChavesGerenciais chavesGer(dsGer);

        // the file's entries are added to the stored balances in grouped statements at the end
        if (!permitirErros) {
            con.StartTransaction(1);
            saldos.emplace(con);
        }
        // the entry the managerial records that follow belong to (none before the first one,
        // or when it was refused: its managerial records go with it)
        bool temLcto = false;
        qint64 linhaLcto = 0;
        while (TnItemImportacao* item = gerente.Next()) {
            if (item == &lcto) {
                // A refused entry does not throw when errors are permitted, so the count shows it:
                // 2 before and 3 after means this line was refused and temLcto becomes false.
                const int antes = lcto.Erros();
                lcto.ImportarLinha();
                temLcto = lcto.Erros() == antes;
                linhaLcto = gerente.LinhaAtual();
                continue;
            }
            if (item != &ger)
                continue;
            QString campo;
            try {
                if (!temLcto)
                    throw Exception(linhaLcto == 0
                                        ? QStringLiteral("Registro gerencial sem lançamento contábil antes dele.")
                                        : QStringLiteral("O lançamento contábil da linha %1 não foi importado.").arg(linhaLcto));
                std::vector<QVariant> valores;
                valores.reserve(campos.size());
                for (size_t i = 0; i < campos.size(); ++i) {
                    // campo follows the field being read, so that a failing conversion can be
                    // reported with its name; it is cleared afterwards to keep later errors from
                    // being pinned on the last field.
                    campo = campos[i].Nome;
                    valores.push_back(campos[i].Fonte == TnFonteLayoutField::Mestre ? ValorCampo(copia.origens[i])
                                                                                     : ger.Valor(campos[i]));
                }
                campo.clear();
                if (copia.indiceConta >= 0) {
                    // Nature -1 takes the credit account. Any other value, or a layout without the
                    // nature, takes the debit account. The result replaces whatever the layout
                    // gave for CONTACTB.
                    const bool credito = copia.indiceNatureza >= 0
                                         && valores[size_t(copia.indiceNatureza)].toLongLong() == -1;
                    valores[size_t(copia.indiceConta)] = ValorCampo(credito ? copia.contaCred : copia.contaDeb);
                }
                // the side of its entry: the defaults of a typed row
                auto valorOu = [&](int indice, const QVariant& padrao) {
                    // The layout's value wins when it is present and not null; otherwise the
                    // entry's own value is used.
                    return indice >= 0 && !valores[size_t(indice)].isNull() ? valores[size_t(indice)] : padrao;
                };
                // This context has to be in place before Append, and the key below reads the
                // company and entry back from it.
                dmGer->SetCodigoEmpresa(valorOu(copia.indicesChave[0], ValorCampo(dsLcto.FindField(QStringLiteral("CODIGOEMPRESA")))).toInt());
                dmGer->SetChaveLctoCtb(valorOu(copia.indicesChave[1], ValorCampo(dsLcto.FindField(QStringLiteral("CHAVELCTOCTB")))).toLongLong());
                dmGer->SetNaturLctoCtb(valorOu(copia.indicesChave[2], QVariant()).toInt());
                dmGer->SetContaCtb(copia.indiceConta >= 0 ? valores[size_t(copia.indiceConta)].toLongLong() : 0);
                dmGer->SetDataLctoCtb(dsLcto.FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate());
                dmGer->SetCodigoEstab(dsLcto.FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger());
                dmGer->SetValorLctoCtb(Decimal());
                dmGer->SetValorLctoGer(Decimal());
                // a record with the key of a row already read updates that row
                QVariantList chave;
                for (int indice : copia.indicesChave)
                    chave << (indice >= 0 ? Chave(valores[size_t(indice)]) : QVariant());
                // Company and entry come from the resolved context, so a layout may leave them
                // out. With company 1, entry 50, nature -1 and centre 10 the key is 1, 50, -1, 10.
                chave[0] = Chave(QVariant(dmGer->CodigoEmpresa()));
                chave[1] = Chave(QVariant(dmGer->ChaveLctoCtb()));
                dsGer.SetFiltered(false);
                // If nature or cost centre is missing the key is not complete, and the record is
                // appended without looking for an existing row.
                const bool completa = std::none_of(chave.begin(), chave.end(), [](const QVariant& v) { return v.isNull(); });
                if (completa && chavesGer.Localizar(chave))
                    dsGer.Edit();
                else
                    dsGer.Append();
                // The line number stays with the row, so that a refusal after the whole file has
                // been read can still name the line it came from.
                linhaGer->SetValue(gerente.LinhaAtual());
                for (size_t i = 0; i < campos.size(); ++i) {
                    TField* destino = copia.destinos[i];
                    // Null values are skipped, which keeps the defaults of a new row and the
                    // present contents of an edited one. Read-only fields and those not of kind
                    // fkData are not written either.
                    if (valores[i].isNull() || !destino || destino->ReadOnly || destino->FieldKind() != fkData)
                        continue;
                    campo = campos[i].Nome;
                    Nutilimportacao::Atribuir(*destino, valores[i]);
                }
                campo.clear();
                dsGer.Post();
                // Done after the post, when the row has its final key values; a later record with
                // the same key then edits this row instead of adding another.
                chavesGer.Guardar();
            } catch (const EAbort&) {
                // An abort ends the run even when errors are permitted; the outer handler closes
                // the file and rolls back.
                throw;
            } catch (const Exception& e) {
                // The half-filled row is dropped first, so it neither stays open for the next
                // record nor gets written with the others.
                if (dsGer.State() == dsInsert || dsGer.State() == dsEdit)
                    dsGer.Cancel();
                // A strict run stops at the first bad record. The message gains the line, and the
                // field when one was being handled, for example: message, na linha 12 no campo
                // VALOR.
                if (!permitirErros) {
                    QString msg = e.Message() + QStringLiteral("\n na linha %1").arg(gerente.LinhaAtual());
                    if (!campo.isEmpty())
                        msg += QStringLiteral(" no campo ") + campo;
                    throw Exception(msg);
                }
                ger.RecusarRegistro(e.Message(), campo);
            }
        }

        // Entries are finished before the managerial rows, which refer to them by CHAVELCTOCTB.
        lcto.DepoisImportar();
        if (permitirErros) {
            // entries left unwritten take their managerial rows with them
            QSet<QPair<int, qint64>> pendentes;
            dsLcto.SetFiltered(false);
            // A row still marked as inserted after the entries were finished did not reach the
            // database; its company and key are collected to find what depends on it.
            for (dsLcto.First(); !dsLcto.Eof(); dsLcto.Next())
                if (dsLcto.UpdateStatus() == usInserted)
                    pendentes.insert({dsLcto.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(),
                                      dsLcto.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt()});
            if (!pendentes.isEmpty()) {
                dsGer.SetFiltered(false);
                dsGer.First();
                while (!dsGer.Eof()) {
                    const QPair<int, qint64> k{dsGer.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(),
                                               dsGer.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt()};
                    if (dsGer.UpdateStatus() != usUnmodified && pendentes.contains(k)) {
                        // Refused before the revert, because the line number is read from the row
                        // that is about to go.
                        ger.RecusarRegistro(QStringLiteral("O lançamento contábil deste registro gerencial não foi gravado."),
                                            QString(), linhaGer->AsLargeInt());
                        dsGer.RevertRecord();
                        // No Next here: reverting an inserted row removes it and the cursor is
                        // already on the following one. A reverted edit is met again as unmodified
                        // and passed over by the Next below.
                        continue;
                    }
                    dsGer.Next();
                }
            }
        } else {
            // a failed entry apply ended the transaction: nothing more is written
            ConferirErros(gerente);
        }
        ger.DepoisImportar();
        // The same closing order as for entries alone: check, balances, commit. The managerial
        // errors are checked here because they arise in the call just above.
        if (!permitirErros) {
            ConferirErros(gerente);
            saldos->Aplicar();
            saldos.reset();
            con.Commit(1);
        }
    } catch (...) {
        gerente.FecharArquivo();
        // Null when the failure came before the entry module was obtained or accepted, in which
        // case there is no link to undo.
        if (dmLcto)
            dmLcto->SetDMLctoGer(nullptr);
        if (!permitirErros && con.InTransaction(1))
            con.RollBack(1);
        throw;
    }
    gerente.FecharArquivo();
    dmLcto->SetDMLctoGer(nullptr);
    // The summary comes after the file is closed and the link undone, and a run that ended in an
    // exception does not reach it.
    gerente.InformarResumo(arquivo);
}
