// Whole-plan translation of a language column.
#include "core/plan/VornConfigurarIdiomaTraduzirPlanoContas_U.h"

#include "core/plan/VornDPConfigurarIdiomaTradutor_U.h"
#include "host/core/Excecoes.h"
#include "host/core/NGoogleIdioma_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <QCoreApplication>
#include <QThread>

using namespace VornConfigIdioma;

// Translates the empty cells of a language column in batches, through a translator module whose
// answers arrive later by callback. Executar clones the dataset, hooks the callbacks and sends the
// first batch; each answer enters ProcessarTraducao, which places the texts with Aplicar and asks
// ProximoLote for more, until nothing is left and FinalizarTraducao saves. Between answers the
// state lives in members: m_inicio is the record where the next batch starts, m_contas the
// accounts sent, in line order, and m_tamanho the batch limit.
const QString TnConfigurarIdiomaTraduzirPlanoContas::kClasseTradutor = QStringLiteral("TVornDPConfigurarIdiomaTradutor");
const QString TnConfigurarIdiomaTraduzirPlanoContas::kTextoProgresso = QStringLiteral("Traduzindo plano, aguarde...");

namespace {
const QString kCRLF = QStringLiteral("\r\n");

// Null when the owner is missing or of another type; the callers test for it and then go without
// messages and progress.
TnDMPowerParam* Processo(IConfigIdiomas& config) { return dynamic_cast<TnDMPowerParam*>(config.PegarOwner()); }
} // namespace

TnConfigurarIdiomaTraduzirPlanoContas::TnConfigurarIdiomaTraduzirPlanoContas(IConfigIdiomas& config) : m_config(config) {}

TnConfigurarIdiomaTraduzirPlanoContas::~TnConfigurarIdiomaTraduzirPlanoContas() { SoltarTradutor(); }

std::shared_ptr<ITraduzirTemos> TnConfigurarIdiomaTraduzirPlanoContas::New(IConfigIdiomas& config)
{
    return std::make_shared<TnConfigurarIdiomaTraduzirPlanoContas>(config);
}

ITraduzirTemos& TnConfigurarIdiomaTraduzirPlanoContas::SetIdiomaDestino(const QString& codigo)
{
    // A blank code leaves this empty, which makes Executar ask the user.
    m_destino = codigo.trimmed();
    return *this;
}

QString TnConfigurarIdiomaTraduzirPlanoContas::PedirIdiomaDestino() const
{
    QString codigo = Nutil::TnGoogleIdiomaToStr(Nutil::TnGoogleIdioma::giIngles);
    if (!nInputQuery(QStringLiteral("Selecione o Idioma"), QStringLiteral("Idioma Destino"), codigo) || codigo.trimmed().isEmpty())
        return QString();
    // Converting to the enumeration and back returns the enumeration's own code instead of the
    // text as typed.
    return Nutil::TnGoogleIdiomaToStr(Nutil::StrToTnGoogleIdioma(codigo));
}

void TnConfigurarIdiomaTraduzirPlanoContas::Executar(const QString& campo)
{
    TnClientDataSet& ds = *m_config.PegarDataSetTraducao();
    if (!EhCampoIdioma(campo) || !ds.FindField(campo))
        throw Exception(kSemColunaIdioma);
    // A call during a run is ignored, so the clone and the batch awaiting an answer are not
    // replaced.
    if (EmAndamento())
        return;
    const QString destino = m_destino.isEmpty() ? PedirIdiomaDestino() : m_destino;
    if (destino.isEmpty())
        return;
    m_campo = campo;
    m_clone = Nutildb::CloneCDS(ds);
    // Aplicar finds rows by account through this index. It also keeps record numbers steady, since
    // filling a cell or a mark does not move a row, and m_inicio relies on that.
    m_clone->SetIndexFieldNames(m_config.CampoConta());
    m_clone->First();
    m_inicio = 1;
    m_tamanho = kTamanhoLote;

    auto* dm = Nutilform::CriarDM<TVornDPConfigurarIdiomaTradutor>(kClasseTradutor);
    if (!dm) {
        m_clone.reset();
        throw Exception(QStringLiteral("A classe \"%1\" não está registrada.").arg(kClasseTradutor));
    }
    m_dm = dm;
    if (!dm->Form())
        dm->CriarForm();
    dm->npqPowerParam.Param(QStringLiteral("pIdiomaDestino")).SetValue(destino);
    // Both callbacks capture this object, so SoltarTradutor has to remove them before it is
    // destroyed.
    dm->OnProcessarTraducao = [this](const QString& t) { return ProcessarTraducao(t); };
    dm->OnError = [this] {
        if (TnDMPowerParam* p = Processo(m_config))
            p->MsgTree(ntmErro, TVornDPConfigurarIdiomaTradutor::kMensagemFalha);
        FinalizarTraducao(false);
    };
    if (TnDMPowerParam* p = Processo(m_config)) {
        TnFraProgresso* progresso = p->Progresso() ? p->Progresso() : p->CriarProgresso();
        progresso->SetProgressoTotal(0, kTextoProgresso);
        progresso->SetProgressoVisivel(2);
    }
    ProximoLote();
}

QStringList TnConfigurarIdiomaTraduzirPlanoContas::MontarLote()
{
    m_contas.clear();
    QStringList linhas;
    TField* idioma = m_clone->FieldByName(m_campo);
    TField* conta = m_clone->FieldByName(m_config.CampoConta());
    TField* descr = m_clone->FieldByName(kDescrContaSep);
    // a cell of blanks is not empty: only cells holding nothing are sent, for accounts with a description
    for (m_clone->SetRecNo(m_inicio); !m_clone->Eof() && int(m_contas.size()) < m_tamanho; m_clone->Next()) {
        // Skipped rows do not count towards the limit: with a limit of 2 and records 1 and 3
        // already filled, the batch takes records 2 and 4.
        if (!idioma->AsString().isEmpty() || descr->AsString().trimmed().isEmpty())
            continue;
        // Account and line are added together, so line i of the answer belongs to m_contas[i].
        m_contas.push_back(conta->AsLargeInt());
        linhas << descr->AsString();
    }
    return linhas;
}

void TnConfigurarIdiomaTraduzirPlanoContas::ProximoLote()
{
    if (m_inicio > m_clone->RecordCount()) {
        FinalizarTraducao(true);
        return;
    }
    const QStringList linhas = MontarLote();
    // Records remain but none needs a translation, which also completes the run.
    if (linhas.isEmpty()) {
        FinalizarTraducao(true);
        return;
    }
    // each batch is validated and run on its own, so its text reaches the page
    try {
        // One line per account; ProcessarTraducao splits the answer on the same separator.
        m_dm->npqPowerParam.Param(QStringLiteral("pTermoOriginal")).SetValue(linhas.join(kCRLF));
        m_dm->DisplayParamsLoad();
        m_dm->ExecutarExterno();
    } catch (const std::exception& e) {
        // the page's answers arrive from the event loop: the run ends here, unsaved, and says why
        if (TnDMPowerParam* p = Processo(m_config))
            p->MsgTree(ntmErro, QString::fromUtf8(e.what()));
        FinalizarTraducao(false);
    }
}

void TnConfigurarIdiomaTraduzirPlanoContas::Aplicar(const QStringList& linhas)
{
    TField* idioma = m_clone->FieldByName(m_campo);
    TField* alterado = m_clone->FieldByName(kAlterado);
    // Starting from m_inicio makes the run advance by at least one record even when no account is
    // found again, so it cannot repeat the same batch forever.
    int ultima = m_inicio;
    for (size_t i = 0; i < m_contas.size(); ++i) {
        if (!m_clone->FindKey({m_contas[i]}))
            continue;
        m_clone->Edit();
        alterado->SetAsInteger(1);
        idioma->SetAsString(linhas.value(int(i)).left(idioma->Size()));
        m_clone->Post();
        ultima = m_clone->RecNo();
    }
    if (TnDMPowerParam* p = Processo(m_config))
        p->IncProgressoTotal(kTextoProgresso, qint64(m_contas.size()));
    // After a batch from records 2, 4 and 7 the next one starts at 8. A cell whose translation
    // came back empty is behind that point and is not sent again.
    m_inicio = ultima + 1;
}

bool TnConfigurarIdiomaTraduzirPlanoContas::ProcessarTraducao(const QString& traducao)
{
    // An answer that arrives after the run has ended is refused.
    if (!EmAndamento())
        return false;
    QStringList linhas = traducao.split(kCRLF);
    if (linhas.size() != qsizetype(m_contas.size())) {
        // m_inicio has not moved, so the smaller batch starts at the same record: 8 accounts are
        // tried again as 4, then 2, then 1.
        if (m_contas.size() > 1) {
            // lines lost or merged: none is placed by position, the batch goes again in halves
            m_tamanho = std::max(1, int(m_contas.size()) / 2);
            ProximoLote();
            return EmAndamento();
        }
        // With a single account the extra lines can only be its own text, so "Caixa" and "geral"
        // become "Caixa geral".
        linhas = QStringList{linhas.join(QLatin1Char(' ')).trimmed()};
    }
    Aplicar(linhas);
    // The full size returns after a batch is placed, so one difficult batch does not slow the
    // rest.
    m_tamanho = kTamanhoLote;
    ProximoLote();
    return EmAndamento();
}

void TnConfigurarIdiomaTraduzirPlanoContas::FinalizarTraducao(bool gravar)
{
    m_clone.reset();
    m_contas.clear();
    TnDMPowerParam* p = Processo(m_config);
    if (p && p->Progresso())
        p->Progresso()->SetProgressoVisivel(0);
    // Set for a failed run too, because earlier batches may have left marked rows unsaved in the
    // grid.
    m_config.SetTemAlteracao(true);
    if (!gravar)
        return;
    // the save runs on the user-interface thread, as the page's answer may come from another
    auto gravar_ = [this, p] {
        // Caught inside the function because it may run from the event loop of another thread,
        // where an exception could not reach this caller.
        try {
            m_config.GravarTraducao();
        } catch (const std::exception& e) {
            if (p)
                p->MsgTree(ntmErro, QString::fromUtf8(e.what()));
        }
    };
    QCoreApplication* app = QCoreApplication::instance();
    // On the user-interface thread the call is direct: a blocking queued call to one's own thread
    // would deadlock.
    if (!app || QThread::currentThread() == app->thread())
        gravar_();
    else
        QMetaObject::invokeMethod(app, gravar_, Qt::BlockingQueuedConnection);
}

// Detaches this run from the translator. The module is touched only if the registered instance is
// still the one used here; otherwise the pointer may be stale and is merely dropped. The callbacks
// go before StopLoad, so stopping the page cannot call back into this object.
void TnConfigurarIdiomaTraduzirPlanoContas::SoltarTradutor()
{
    // the shared translator outlives this run: it must not call back into it
    if (m_dm && Nutilform::InstanciaDM(kClasseTradutor) == m_dm) {
        m_dm->OnProcessarTraducao = nullptr;
        m_dm->OnError = nullptr;
        m_dm->StopLoad();
    }
    m_dm = nullptr;
}
