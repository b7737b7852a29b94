// Posting service for staged entries: transaction numbering, posting through the headless
// registers, bulk writes with key-collision retry, and the messages of the run.
#include "posting/NDMContabilizaContabil_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"
#include "posting/VornGerencialLctoCtb_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include <QDate>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

const QString kIndice = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");

// The database's message, translated for the kinds the host knows.
QString MensagemBanco(const EDatabaseError& e)
{
    return Nutilexception::ErroBanco(e) != 0 ? Nutildb::TraduzirErroBD(e) : e.Message();
}

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Re-keys of one row are bounded: a sequence that keeps handing out taken keys is an error.
constexpr int kMaxNovasChaves = 5;

TnContadorUnidade& Contador()
{
    static TnContadorUnidade contador;
    return contador;
}

struct UnidadeContabilizaContabil
{
    UnidadeContabilizaContabil()
    {
        if (Contador().Iniciar())
            Nutilform::nRegisterClass(TnDMContabilizaContabil::InfoClasse());
    }
    ~UnidadeContabilizaContabil()
    {
        try {
            if (Contador().Finalizar())
                Nutilform::nUnRegisterClass(QStringLiteral("TnDMContabilizaContabil"));
        } catch (...) {
        }
    }
};
const UnidadeContabilizaContabil unidade;

} // namespace

TnDMContabilizaContabil::TnDMContabilizaContabil()
    : cdsLctoCtb(QStringLiteral("cdsLctoCtb")),
      cdsLctoGer(QStringLiteral("cdsLctoGer")),
      cdsLctoCtbErroPK(QStringLiteral("cdsLctoCtbErroPK"))
{
    DataModuleCreate();
}

TnDMContabilizaContabil::~TnDMContabilizaContabil()
{
    try {
        LiberarCadastros();
    } catch (...) {
    }
}

Nutilform::TnClassInfo TnDMContabilizaContabil::InfoClasse()
{
    using T = TnDMContabilizaContabil;
    auto info = Nutilform::ClassInfoDe<T>(QStringLiteral("TnDMContabilizaContabil"));
    info.AddPropriedade<T, bool>(QStringLiteral("UtilizaAutoIncrementar"), &T::UtilizaAutoIncrementar,
                                 &T::SetUtilizaAutoIncrementar);
    info.AddPropriedade<T, bool>(QStringLiteral("ConciliarAuto"), &T::ConciliarAuto, &T::SetConciliarAuto);
    info.AddPropriedade<T, bool>(QStringLiteral("MsgExibir"), &T::MsgExibir, &T::SetMsgExibir);
    return info;
}

void TnDMContabilizaContabil::AfterConstruction()
{
    TnDM::AfterConstruction();
    AddComponent(QStringLiteral("cdsLctoCtb"), static_cast<TnClientDataSet*>(&cdsLctoCtb));
    AddComponent(QStringLiteral("cdsLctoGer"), static_cast<TnClientDataSet*>(&cdsLctoGer));
    AddComponent(QStringLiteral("cdsLctoCtbErroPK"), static_cast<TnClientDataSet*>(&cdsLctoCtbErroPK));
}

void TnDMContabilizaContabil::DataModuleCreate()
{
    m_msgExibir = false;
    m_msgLista = nullptr;
    m_msgTreeLista = nullptr;
    m_utilizaAutoIncrementar = true;
    // batch codes and origin keys as wide as their columns
    cdsLctoCtb.AddField(QStringLiteral("CodigoEmpresa"), ftSmallint);
    cdsLctoCtb.AddField(QStringLiteral("ChaveLctoCtb"), ftLargeint);
    cdsLctoCtb.AddField(QStringLiteral("CodigoEstab"), ftSmallint);
    cdsLctoCtb.AddField(QStringLiteral("CodigoLoteCtb"), ftInteger);
    cdsLctoCtb.AddField(QStringLiteral("DataLctoCtb"), ftDate);
    cdsLctoCtb.AddField(QStringLiteral("CodigoOrigLctoCtb"), ftString, 2);
    cdsLctoCtb.AddField(QStringLiteral("ContaCtbDeb"), ftLargeint);
    cdsLctoCtb.AddField(QStringLiteral("ContaCtbCred"), ftLargeint);
    cdsLctoCtb.AddField(QStringLiteral("CodigoHistCtb"), ftSmallint);
    cdsLctoCtb.AddField(QStringLiteral("ComplHist"), ftString, 300);
    cdsLctoCtb.AddField(QStringLiteral("ValorLctoCtb"), ftFMTBcd, 2, false, 18);
    cdsLctoCtb.AddField(QStringLiteral("ChaveOrigem"), ftString, 25);
    cdsLctoCtb.AddField(QStringLiteral("TransCTB"), ftLargeint);
    cdsLctoCtb.CreateDataSet();
    cdsLctoCtb.SetLogChanges(false);

    cdsLctoGer.AddField(QStringLiteral("CodigoEmpresa"), ftSmallint);
    cdsLctoGer.AddField(QStringLiteral("ChaveLctoCtb"), ftLargeint);
    cdsLctoGer.AddField(QStringLiteral("CodigoCentroCusto"), ftLargeint);
    cdsLctoGer.AddField(QStringLiteral("NaturLctoCtb"), ftSmallint);
    cdsLctoGer.AddField(QStringLiteral("ContaCtb"), ftLargeint);
    cdsLctoGer.AddField(QStringLiteral("DataLctoCtb"), ftDate);
    cdsLctoGer.AddField(QStringLiteral("ValorLctoGer"), ftFMTBcd, 2, false, 18);
    cdsLctoGer.CreateDataSet();
    cdsLctoGer.SetLogChanges(false);
    // the captions of the entry registers, for the refusals of a staged value
    for (auto [ds, nome, caption] : {std::tuple{&cdsLctoCtb, "CodigoEstab", "Filial"}, std::tuple{&cdsLctoCtb, "DataLctoCtb", "Data"},
                                     std::tuple{&cdsLctoCtb, "ContaCtbDeb", "Debite"},
                                     std::tuple{&cdsLctoCtb, "ContaCtbCred", "Credite"},
                                     std::tuple{&cdsLctoCtb, "CodigoHistCtb", "Histórico"},
                                     std::tuple{&cdsLctoCtb, "ComplHist", "Complemento"},
                                     std::tuple{&cdsLctoCtb, "ValorLctoCtb", "Valor R$"},
                                     std::tuple{&cdsLctoGer, "CodigoCentroCusto", "Centro de Custo"},
                                     std::tuple{&cdsLctoGer, "NaturLctoCtb", "Natureza"},
                                     std::tuple{&cdsLctoGer, "ValorLctoGer", "Valor Gerencial R$"}})
        ds->FieldByName(QString::fromLatin1(nome))->DisplayLabel = QString::fromUtf8(caption);

    CriarMapaChaves(cdsLctoCtbErroPK);
}

void TnDMContabilizaContabil::CriarMapaChaves(TnClientDataSetMem& mapa)
{
    mapa.AddField(QStringLiteral("CodigoEmpresa"), ftSmallint);
    mapa.AddField(QStringLiteral("ChaveLctoCtb"), ftLargeint);
    mapa.AddField(QStringLiteral("ChaveLctoCtbNovo"), ftLargeint);
    mapa.CreateDataSet();
    mapa.SetLogChanges(false);
    mapa.AddIndex(QStringLiteral("idxChave"), QStringLiteral("CodigoEmpresa;ChaveLctoCtb"));
    mapa.SetIndexName(QStringLiteral("idxChave"));
}

void TnDMContabilizaContabil::RegistrarChaveNova(TnClientDataSet& mapa, int empresa, qint64 chave, qint64 chaveNova)
{
    if (mapa.FindKey({empresa, chave})) {
        mapa.Edit();
    } else {
        mapa.Append();
        mapa.FieldByName(QStringLiteral("CodigoEmpresa"))->SetAsInteger(empresa);
        mapa.FieldByName(QStringLiteral("ChaveLctoCtb"))->SetAsLargeInt(chave);
    }
    mapa.FieldByName(QStringLiteral("ChaveLctoCtbNovo"))->SetAsLargeInt(chaveNova);
    mapa.Post();
}

QString TnDMContabilizaContabil::SemQuebras(QString texto)
{
    texto.replace(QLatin1String("\r\n"), QLatin1String(" "));
    texto.replace(QLatin1Char('\n'), QLatin1Char(' '));
    texto.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return texto;
}

void TnDMContabilizaContabil::ConfigurarCadastroSemTela(TnDMClientDataSet* dm)
{
    dm->nDataSetProvider.PacketRecords = 0;
    dm->ConfigurarSemTela();
    dm->SetIgnorarLookup(true);
    dm->SetImportacao(true);
    dm->SetInsercaoContinua(false);
}

void TnDMContabilizaContabil::DescartarPendentes(TnDMClientDataSet* dm)
{
    if (!dm || !dm->nClientDataSet->Active())
        return;
    TnClientDataSet* ds = dm->nClientDataSet.get();
    if (ds->State() == dsInsert || ds->State() == dsEdit)
        ds->Cancel();
    ds->CancelUpdates();
}

void TnDMContabilizaContabil::LimparCDS()
{
    for (TnClientDataSet* ds : {&cdsLctoCtb, &cdsLctoGer, &cdsLctoCtbErroPK})
        if (!ds->IsEmpty())
            ds->EmptyDataSet();
    m_chavesNovas.clear();
}

void TnDMContabilizaContabil::Msg(int tipo, const QString& texto)
{
    if (!m_msgExibir)
        return;
    if (m_msgLista)
        m_msgLista->Msg(tipo, texto);
    else if (m_msgTreeLista)
        m_msgTreeLista->MsgTree(tipo, texto, m_msgItem);
}

// ---------------------------------------------------------------- transactions

void TnDMContabilizaContabil::ConfigurarTransacao()
{
    TnClientDataSet& ds = cdsLctoCtb;
    ds.SetIndexFieldNames(QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CHAVELCTOCTB"));
    TField* empresa = ds.FieldByName(QStringLiteral("CodigoEmpresa"));
    TField* estab = ds.FieldByName(QStringLiteral("CodigoEstab"));
    TField* deb = ds.FieldByName(QStringLiteral("ContaCtbDeb"));
    TField* cred = ds.FieldByName(QStringLiteral("ContaCtbCred"));
    TField* valor = ds.FieldByName(QStringLiteral("ValorLctoCtb"));
    TField* trans = ds.FieldByName(QStringLiteral("TransCTB"));
    auto partidaDobrada = [&] { return deb->AsLargeInt() != 0 && cred->AsLargeInt() != 0; };
    qint64 numero = 1;
    Decimal debito, credito;
    // the last row visited was single-sided and closed its transaction (the number moved on)
    bool fechou = false;
    QString grupo;
    if (m_progresso)
        m_progresso->SetProgressoParcial(ds.RecordCount(), QStringLiteral("Configurando Transação"));
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (m_progresso)
            m_progresso->IncProgressoParcial();
        if (partidaDobrada()) {
            fechou = false;
            continue;
        }
        // a transaction never spans companies or establishments: one left open is closed here
        const QString g = empresa->AsString() + u'|' + estab->AsString();
        if (g != grupo) {
            if (!grupo.isEmpty() && Nutil::RoundValor(debito - credito) != Decimal()) {
                ++numero;
                fechou = true;
            }
            debito = credito = Decimal();
            grupo = g;
        }
        if (deb->AsLargeInt() != 0)
            debito += valor->AsDecimal();
        else if (cred->AsLargeInt() != 0)
            credito += valor->AsDecimal();
        ds.Edit();
        trans->SetAsLargeInt(numero);
        ds.Post();
        fechou = Nutil::RoundValor(debito - credito) == Decimal();
        if (fechou)
            ++numero;
    }
    if (m_progresso)
        m_progresso->SetProgressoParcial(ds.RecordCount(), QStringLiteral("Configurando Transação - Partida Dobrada"));
    bool primeira = true;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (m_progresso)
            m_progresso->IncProgressoParcial();
        if (!partidaDobrada())
            continue;
        if (!(primeira && fechou))
            ++numero;
        primeira = false;
        ds.Edit();
        trans->SetAsLargeInt(numero);
        ds.Post();
    }
}

// ---------------------------------------------------------------- registers

void TnDMContabilizaContabil::PrepararCadastros()
{
    if (m_lcto)
        return;
    m_setouPeriodo = Vornsfuncoes_u::ChecarPeriodoAtivo(QDate::currentDate(), QDate::currentDate());
    m_lcto.reset(Nutilform::CriarDMNovo<TVornDMLctoCtb>(QStringLiteral("TVornDMLctoCtb")));
    TVornDMLctoCtb& lcto = *m_lcto;
    ConfigurarCadastroSemTela(&lcto);
    lcto.SetPodeLancarGerencial(true);
    lcto.SetApplyUpdatesManual(true);
    lcto.Abrir();
    // the register's own managerial companion takes the staged split, opened without rows
    m_ger = lcto.GetDMLctoGer();
    ConfigurarCadastroSemTela(m_ger);
    // the entries are new: no managerial row of theirs is in the database to fetch
    m_ger->SetModoFetch(0);
    m_ger->SetApplyUpdatesManual(true);
    m_ger->Abrir();
    // the automatic apportionment walks a side by cost centre: kept in that order, it rebuilds no view
    m_ger->nClientDataSet->SetIndexFieldNames(QStringLiteral("CODIGOCENTROCUSTO"));
    // every managerial row posted (automatic apportionment or staged) is known by its key
    TnClientDataSet* ds = m_ger->nClientDataSet.get();
    auto anterior = ds->AfterPost;
    ds->AfterPost = [this, anterior, ger = m_ger](TnClientDataSet* d) {
        if (anterior)
            anterior(d);
        m_gerDoLancamento.insert({ger->CampoLiteral("CODIGOEMPRESA")->AsInteger(),
                                  ger->CampoLiteral("CHAVELCTOCTB")->AsLargeInt(),
                                  ger->CampoLiteral("NATURLCTOCTB")->AsInteger(),
                                  ger->CampoLiteral("CODIGOCENTROCUSTO")->AsLargeInt()});
    };
}

void TnDMContabilizaContabil::LiberarCadastros()
{
    // applies what is still listed when the transaction allows it, and ends the mode
    m_saldos.reset();
    if (m_lcto) {
        DescartarPendentes(m_ger);
        DescartarPendentes(m_lcto.get());
        m_ger = nullptr;
        m_lcto.reset();
    }
    m_campos.reset();
    m_colunasLcto.clear();
    m_colunasGer.clear();
    m_distribuicao.clear();
    m_gerDoLancamento.clear();
    if (m_setouPeriodo) {
        Vornsfuncoes_u::LimparPeriodoAtivo();
        m_setouPeriodo = false;
    }
}

const QSet<qint64>& TnDMContabilizaContabil::ContasDistribuicao(int empresa)
{
    auto it = m_distribuicao.find(empresa);
    if (it != m_distribuicao.end())
        return *it;
    QStringList grupos;
    for (const QVariantList& l : Nutilproduto::PegarLinhas(
             QStringLiteral("select p.CLASSIFCONTA from PLESPECCENCUS c join PLANOESPEC p "
                            "on p.CODIGOEMPRESA = c.CODIGOEMPRESA and p.CONTACTB = c.CONTACTB where c.CODIGOEMPRESA = ?"),
             {empresa}))
        if (const QString g = l.value(0).toString().trimmed(); !g.isEmpty())
            grupos << g;
    QSet<qint64> contas;
    if (!grupos.isEmpty())
        for (const QVariantList& l : Nutilproduto::PegarLinhas(
                 QStringLiteral("select CONTACTB, CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = ? and TIPOCONTA = 2"),
                 {empresa})) {
            const QString classif = l.value(1).toString().trimmed();
            for (const QString& g : grupos)
                if (classif.startsWith(g)) {
                    contas.insert(l.value(0).toLongLong());
                    break;
                }
        }
    return *m_distribuicao.insert(empresa, contas);
}

// ---------------------------------------------------------------- posting

struct TnDMContabilizaContabil::Campos
{
    quint64 versoes[4] = {~0ull, ~0ull, ~0ull, ~0ull};
    // staged entry
    TField *sEmpresa, *sEstab, *sLote, *sData, *sOrig, *sDeb, *sCred, *sHist, *sCompl, *sValor, *sChaveOrigem, *sTrans;
    // the register's entry
    TField *empresa, *estab, *chave, *lote, *data, *orig, *deb, *cred, *hist, *complHist, *valor, *chaveOrigem, *trans;
    TField *concilDeb, *concilCred;   // null when the register has none
    // staged managerial fields copied by name to the register's, and the two set apart
    std::vector<std::pair<const TField*, TField*>> copiaGer;
    TField *sEmpresaGer, *sChaveGer, *sNaturezaGer, *sCentroGer, *sValorGer, *chaveGer, *valorMoedaGer;
};

const TnDMContabilizaContabil::Campos& TnDMContabilizaContabil::CamposDaPostagem()
{
    TnClientDataSet* lcto = m_lcto->nClientDataSet.get();
    TnClientDataSet* ger = m_ger->nClientDataSet.get();
    const quint64 versoes[4] = {cdsLctoCtb.VersaoCampos(), cdsLctoGer.VersaoCampos(), lcto->VersaoCampos(),
                                ger->VersaoCampos()};
    if (m_campos && std::equal(std::begin(versoes), std::end(versoes), std::begin(m_campos->versoes)))
        return *m_campos;
    auto c = std::make_unique<Campos>();
    std::copy(std::begin(versoes), std::end(versoes), std::begin(c->versoes));
    auto st = [&](const char* nome) { return cdsLctoCtb.FieldByName(QString::fromLatin1(nome)); };
    auto re = [&](const char* nome) { return lcto->FieldByName(QString::fromLatin1(nome)); };
    c->sEmpresa = st("CodigoEmpresa");
    c->sEstab = st("CodigoEstab");
    c->sLote = st("CodigoLoteCtb");
    c->sData = st("DataLctoCtb");
    c->sOrig = st("CodigoOrigLctoCtb");
    c->sDeb = st("ContaCtbDeb");
    c->sCred = st("ContaCtbCred");
    c->sHist = st("CodigoHistCtb");
    c->sCompl = st("ComplHist");
    c->sValor = st("ValorLctoCtb");
    c->sChaveOrigem = st("ChaveOrigem");
    c->sTrans = st("TransCTB");
    c->empresa = re("CODIGOEMPRESA");
    c->estab = re("CODIGOESTAB");
    c->chave = re("CHAVELCTOCTB");
    c->lote = re("CODIGOLOTECTB");
    c->data = re("DATALCTOCTB");
    c->orig = re("CODIGOORIGLCTOCTB");
    c->deb = re("CONTACTBDEB");
    c->cred = re("CONTACTBCRED");
    c->hist = re("CODIGOHISTCTB");
    c->complHist = re("COMPLHIST");
    c->valor = re("VALORLCTOCTB");
    c->chaveOrigem = re("CHAVEORIGEM");
    c->trans = re("TRANSCTB");
    c->concilDeb = lcto->FindField(QStringLiteral("LCTOCONCILDEB"));
    c->concilCred = lcto->FindField(QStringLiteral("LCTOCONCILCRED"));
    for (int i = 0; i < cdsLctoGer.FieldCount(); ++i) {
        const TField* f = cdsLctoGer.Fields(i);
        if (TField* d = ger->FindField(f->FieldName()))
            c->copiaGer.emplace_back(f, d);
    }
    c->sEmpresaGer = cdsLctoGer.FieldByName(QStringLiteral("CodigoEmpresa"));
    c->sChaveGer = cdsLctoGer.FieldByName(QStringLiteral("ChaveLctoCtb"));
    c->sNaturezaGer = cdsLctoGer.FieldByName(QStringLiteral("NaturLctoCtb"));
    c->sCentroGer = cdsLctoGer.FieldByName(QStringLiteral("CodigoCentroCusto"));
    c->sValorGer = cdsLctoGer.FieldByName(QStringLiteral("ValorLctoGer"));
    c->chaveGer = ger->FieldByName(QStringLiteral("CHAVELCTOCTB"));
    c->valorMoedaGer = ger->FieldByName(QStringLiteral("VALORLCTOGERMOEDA"));
    m_campos = std::move(c);
    return *m_campos;
}

bool TnDMContabilizaContabil::PostarLancamento(qint64 chave)
{
    TnClientDataSet* ds = m_lcto->nClientDataSet.get();
    auto nuloSeZero = [](const TField* f) { return f->IsNull() || f->AsLargeInt() == 0 ? QVariant() : f->Value(); };
    auto nuloSeVazio = [](const TField* f) {
        return f->IsNull() || f->AsString().isEmpty() ? QVariant() : QVariant(f->AsString());
    };
    try {
        const Campos& c = CamposDaPostagem();
        ds->Append();
        c.empresa->SetValue(c.sEmpresa->Value());
        c.estab->SetValue(c.sEstab->Value());
        c.chave->SetValue(chave);
        c.lote->SetValue(nuloSeZero(c.sLote));
        c.data->SetValue(c.sData->Value());
        c.orig->SetValue(nuloSeVazio(c.sOrig));
        const QVariant deb = nuloSeZero(c.sDeb);
        const QVariant cred = nuloSeZero(c.sCred);
        c.deb->SetValue(deb);
        c.cred->SetValue(cred);
        const QVariant complemento = nuloSeVazio(c.sCompl);
        c.hist->SetValue(!c.sHist->IsNull() ? c.sHist->Value() : (complemento.isNull() ? QVariant() : QVariant(0)));
        c.complHist->SetValue(complemento);
        c.valor->SetValue(c.sValor->Value());
        c.chaveOrigem->SetValue(nuloSeVazio(c.sChaveOrigem));
        if (m_conciliarAuto) {
            if (!deb.isNull())
                (c.concilDeb ? c.concilDeb : ds->FieldByName(QStringLiteral("LCTOCONCILDEB")))->SetValue(QStringLiteral("1"));
            if (!cred.isNull())
                (c.concilCred ? c.concilCred : ds->FieldByName(QStringLiteral("LCTOCONCILCRED")))->SetValue(QStringLiteral("1"));
        }
        c.trans->SetValue(c.sTrans->Value());
        ds->Post();
        return true;
    } catch (const Exception& e) {
        if (ds->State() == dsInsert || ds->State() == dsEdit)
            ds->Cancel();
        ++m_erros;
        Msg(ntmErro, SemQuebras(e.Message()));
        return false;
    }
}

void TnDMContabilizaContabil::PostarGerenciais(int empresa, qint64 chaveProvisoria, qint64 chave)
{
    TnClientDataSet& st = cdsLctoGer;
    const Campos& campos = CamposDaPostagem();
    TField* sEmpresa = campos.sEmpresaGer;
    TField* sChave = campos.sChaveGer;
    TField* sNatureza = campos.sNaturezaGer;
    TField* sCentro = campos.sCentroGer;
    TVornDMLctoCtb& lcto = *m_lcto;
    const qint64 deb = campos.deb->AsLargeInt();
    const qint64 cred = campos.cred->AsLargeInt();
    TnClientDataSet* ds = m_ger->nClientDataSet.get();
    for (; !st.Eof() && sEmpresa->AsInteger() == empresa && sChave->AsLargeInt() == chaveProvisoria; st.Next()) {
        const int natureza = sNatureza->AsInteger();
        const qint64 conta = natureza == 1 ? deb : (natureza == -1 ? cred : 0);
        if (conta == 0)
            continue;
        if (!ContasDistribuicao(empresa).contains(conta)) {
            Msg(ntmInformacao, QStringLiteral("Conta Contábil sem Distribuição Gerencial! Conta Contábil = %1. "
                                              "Lançamento ignorado...").arg(conta));
            continue;
        }
        const qint64 centro = sCentro->AsLargeInt();
        if (m_gerDoLancamento.contains({empresa, chave, natureza, centro}))
            continue;
        try {
            if (natureza == 1)
                lcto.Gerencial().CarregarContaDebGerencial(conta);
            else
                lcto.Gerencial().CarregarContaCredGerencial(conta);
            ds->Append();
            const Campos& c = CamposDaPostagem();
            for (const auto& [origem, destino] : c.copiaGer)
                destino->SetValue(origem->Value());
            c.chaveGer->SetValue(chave);
            c.valorMoedaGer->SetValue(m_ger->ValorMoedaDerivado(c.sValorGer->AsDecimal()));
            ds->Post();
        } catch (const Exception& e) {
            if (ds->State() == dsInsert || ds->State() == dsEdit)
                ds->Cancel();
            ++m_erros;
            Msg(ntmErro, SemQuebras(e.Message()));
        }
    }
}

void TnDMContabilizaContabil::ContarPorEmpresa()
{
    m_aNumerar.clear();
    m_chaves.clear();
    m_empresaChaves = -1;
    TField* empresa = cdsLctoCtb.FieldByName(QStringLiteral("CodigoEmpresa"));
    const auto marca = cdsLctoCtb.GetBookmark();
    for (cdsLctoCtb.First(); !cdsLctoCtb.Eof(); cdsLctoCtb.Next())
        ++m_aNumerar[empresa->AsInteger()];
    cdsLctoCtb.GotoBookmark(marca);
}

qint64 TnDMContabilizaContabil::ProximaChave(int empresa)
{
    // keys are drawn for as many entries of the company as are left, a block at a time
    constexpr int kBlocoChaves = 1000;
    if (empresa != m_empresaChaves || m_chaves.isEmpty()) {
        const int restantes = std::max(1, m_aNumerar.value(empresa));
        m_chaves = Nutilsequence::ProximasChavesLctoCtb(ConexaoHost(), empresa, std::min(restantes, kBlocoChaves));
        std::reverse(m_chaves.begin(), m_chaves.end());
        m_empresaChaves = empresa;
    }
    --m_aNumerar[empresa];
    return m_chaves.takeLast();
}

void TnDMContabilizaContabil::RegistrarChaveNova(int empresa, qint64 chave, qint64 chaveNova)
{
    m_chavesNovas.insert({empresa, chave}, chaveNova);
    RegistrarChaveNova(cdsLctoCtbErroPK, empresa, chave, chaveNova);
}

void TnDMContabilizaContabil::GravarLancamentos()
{
    TnClientDataSet* ds = m_lcto->nClientDataSet.get();
    if (!ds->HouveAlteracoes())
        return;
    ds->SetFiltered(false);
    // the keys written are the service's own: the writer never draws keys of its own, so
    // UtilizaAutoIncrementar changes nothing here
    qint64 chaveOriginal = 0;
    int novasChaves = 0;
    Nutildb::TnOpcoesGravacao opcoes;
    opcoes.Alterar = false;
    opcoes.PararNoErro = false;
    opcoes.AntesGravar = [&](Nutildb::TnLinhaGravacao& l) {
        chaveOriginal = l.Valor(QStringLiteral("CHAVELCTOCTB")).toLongLong();
        novasChaves = 0;
    };
    opcoes.AoRecusar = [&](Nutildb::TnLinhaGravacao& l, const EDatabaseError& e) {
        const int empresa = l.Valor(QStringLiteral("CODIGOEMPRESA")).toInt();
        if (Nutilexception::ErroBanco(e) == 1 && novasChaves < kMaxNovasChaves) {
            ++novasChaves;
            const qint64 nova = Nutilsequence::ProximaChaveLctoCtb(empresa);
            l.SetValor(QStringLiteral("CHAVELCTOCTB"), nova);
            RegistrarChaveNova(empresa, chaveOriginal, nova);
            return uaRetry;
        }
        ++m_erros;
        QString texto;
        const QVariant deb = l.Valor(QStringLiteral("CONTACTBDEB"));
        const QVariant cred = l.Valor(QStringLiteral("CONTACTBCRED"));
        const QVariant hist = l.Valor(QStringLiteral("CODIGOHISTCTB"));
        if (!Nulo(deb))
            texto += QStringLiteral("Débito: %1  ").arg(deb.toLongLong());
        if (!Nulo(cred))
            texto += QStringLiteral("Crédito: %1  ").arg(cred.toLongLong());
        if (!Nulo(hist))
            texto += QStringLiteral("Histórico: %1  ").arg(hist.toInt());
        texto += QStringLiteral("Valor: ") + FormatFloat(QStringLiteral("0.00"), Decimal::FromVariant(l.Valor(QStringLiteral("VALORLCTOCTB"))))
                 + QStringLiteral("  Msg BD: ") + MensagemBanco(e);
        Msg(ntmErro, SemQuebras(texto));
        return uaFail;
    };
    opcoes.Colunas = ColunasDe(m_colunasLcto, QStringLiteral("LCTOCTB"));
    // the balances of the entries written are added in grouped statements now and then
    const int gravados = Gravar(*ds, QStringLiteral("LCTOCTB"), kIndice, opcoes);
    if (!m_gravacaoFalhou && m_saldos && m_saldos->Listados(gravados))
        AplicarSaldos();
}

int TnDMContabilizaContabil::Gravar(TnClientDataSet& ds, const QString& tabela, const QString& chave,
                                    const Nutildb::TnOpcoesGravacao& opcoes)
{
    int inseridos = 0;
    try {
        inseridos = Nutildb::GravarCDS(ds, tabela, chave, opcoes).Inseridos;
    } catch (const Exception& e) {
        FalhaDaGravacao(e);
    }
    // the register holds only rows of this run (opened without rows): they all go
    ds.EmptyDataSet();
    return inseridos;
}

void TnDMContabilizaContabil::FalhaDaGravacao(const Exception& e)
{
    // nothing of this write stands, nor of the caller's transaction: the run fails
    ++m_erros;
    m_gravacaoFalhou = true;
    Msg(ntmErro, SemQuebras(e.Message()));
}

const QSet<QString>& TnDMContabilizaContabil::ColunasDe(QSet<QString>& colunas, const QString& tabela)
{
    if (colunas.isEmpty())
        colunas = Nutildata::ColunasDaTabela(ConexaoHost(), tabela);
    return colunas;
}

void TnDMContabilizaContabil::AplicarSaldos()
{
    if (!m_saldos)
        return;
    try {
        m_saldos->Aplicar();
    } catch (const Exception& e) {
        FalhaDaGravacao(e);
    }
}

void TnDMContabilizaContabil::GravarGerenciais()
{
    TnClientDataSet* ds = m_ger->nClientDataSet.get();
    if (!ds->HouveAlteracoes())
        return;
    ds->SetFiltered(false);
    Nutildb::TnOpcoesGravacao opcoes;
    opcoes.Alterar = false;
    opcoes.PararNoErro = false;
    opcoes.AntesGravar = [&](Nutildb::TnLinhaGravacao& l) {
        if (m_chavesNovas.isEmpty())
            return;
        const auto it = m_chavesNovas.constFind({l.Valor(QStringLiteral("CODIGOEMPRESA")).toInt(),
                                                 l.Valor(QStringLiteral("CHAVELCTOCTB")).toLongLong()});
        if (it != m_chavesNovas.constEnd())
            l.SetValor(QStringLiteral("CHAVELCTOCTB"), *it);
    };
    opcoes.AoRecusar = [&](Nutildb::TnLinhaGravacao&, const EDatabaseError& e) {
        ++m_erros;
        Msg(ntmErro, SemQuebras(QStringLiteral("Msg BD: ") + MensagemBanco(e)));
        return uaFail;
    };
    opcoes.Colunas = ColunasDe(m_colunasGer, QStringLiteral("LCTOGER"));
    Gravar(*ds, QStringLiteral("LCTOGER"), QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB;NATURLCTOCTB;CODIGOCENTROCUSTO"), opcoes);
}

void TnDMContabilizaContabil::Contabilizar()
{
    if (cdsLctoCtb.IsEmpty())
        return;
    m_erros = 0;
    m_gravacaoFalhou = false;
    ConfigurarTransacao();
    cdsLctoCtb.SetIndexFieldNames(kIndice);
    cdsLctoGer.SetIndexFieldNames(kIndice);
    cdsLctoCtb.First();
    cdsLctoGer.First();
    struct Liberar { TnDMContabilizaContabil* s; ~Liberar() { try { s->LiberarCadastros(); } catch (...) {} } } liberar{this};
    // the functional-currency options the field rules ask for on every row, read once per run
    const TnEscopoCacheMoedaFuncional cacheMoeda;
    PrepararCadastros();
    // inside the caller's transaction the entries written are listed for the stored balances
    // and added to them in grouped statements (LiberarCadastros ends the mode)
    m_saldos = std::make_unique<TnSaldosEmLote>(ConexaoHost());
    if (m_progresso)
        m_progresso->SetProgressoParcial(cdsLctoCtb.RecordCount(), QStringLiteral("Processando Lançamentos..."));
    TField* empresa = cdsLctoCtb.FieldByName(QStringLiteral("CodigoEmpresa"));
    TField* chave = cdsLctoCtb.FieldByName(QStringLiteral("ChaveLctoCtb"));
    TField* gEmpresa = cdsLctoGer.FieldByName(QStringLiteral("CodigoEmpresa"));
    TField* gChave = cdsLctoGer.FieldByName(QStringLiteral("ChaveLctoCtb"));
    int noLote = 0;
    ContarPorEmpresa();
    for (; !cdsLctoCtb.Eof(); cdsLctoCtb.Next()) {
        const int e = empresa->AsInteger();
        const qint64 provisoria = chave->AsLargeInt();
        const qint64 nova = ProximaChave(e);
        m_gerDoLancamento.clear();
        const bool postado = PostarLancamento(nova);
        // managerial rows of entries before this one have no entry of their own
        while (!cdsLctoGer.Eof()
               && (gEmpresa->AsInteger() < e || (gEmpresa->AsInteger() == e && gChave->AsLargeInt() < provisoria)))
            cdsLctoGer.Next();
        if (postado) {
            PostarGerenciais(e, provisoria, nova);
        } else {
            while (!cdsLctoGer.Eof() && gEmpresa->AsInteger() == e && gChave->AsLargeInt() == provisoria)
                cdsLctoGer.Next();
        }
        if (m_progresso)
            m_progresso->IncProgressoParcial();
        if (++noLote >= m_tamanhoLote) {
            GravarLancamentos();
            if (!m_gravacaoFalhou)
                GravarGerenciais();
            noLote = 0;
            // a write that failed as a whole took the caller's transaction with it
            if (m_gravacaoFalhou)
                break;
        }
    }
    if (!m_gravacaoFalhou)
        GravarLancamentos();
    if (!m_gravacaoFalhou)
        GravarGerenciais();
    if (!m_gravacaoFalhou)
        AplicarSaldos();
    LiberarCadastros();
    if (m_erros > 0)
        throw Exception(QStringLiteral("Problemas encontrados: %1").arg(m_erros));
    Msg(ntmSucesso, QStringLiteral("Lançamentos contabilizados com sucesso!"));
}
