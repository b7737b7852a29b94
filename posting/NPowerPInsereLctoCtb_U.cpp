// Scripted entry insertion: argument conversion, posting and writing of each entry with its
// managerial split, one transaction per run, and the parameter bindings of the process form.
#include "posting/NPowerPInsereLctoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NpqPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"
#include "host/product/Wosfuncoes_U.h"
#include "posting/NDMContabilizaContabil_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"
#include "posting/VornGerencialLctoCtb_U.h"

#include <QDateTime>
#include <limits>

namespace {

// Each InserirLcto call converts its arguments, posts one entry in a headless register, adds the
// managerial split and writes everything at once. A failed entry does not stop the caller: its
// pending rows are dropped and its message is added to m_mensagens. Executar clears that text
// before the run and commits only if it is still empty afterwards, so one bad entry undoes all of
// them. With the manual split, the shares must be given through ConfigurarRateio before the entry.
// The last methods serve the process form: they turn account nicknames into numbers and show
// descriptions beside the parameters.
const QString kChaveLcto = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");
const QString kChaveGer = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB;NATURLCTOCTB;CODIGOCENTROCUSTO");

// In Qt 6 a variant holding an empty text is not null, so the whole number converters refuse ""
// instead of treating it as not given.
bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

using Servico = TnDMContabilizaContabil;

// Being noreturn, it lets the converters use their optional result right after the check, with no
// dummy return value.
[[noreturn]] void Recusar(const char* modelo, const QString& nome)
{
    throw Exception(QString::fromUtf8(modelo).arg(nome));
}

bool EhNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return v.userType() == qMetaTypeId<Decimal>();
    }
}

// A whole number from a variant (a number without fraction, or its text); nullopt otherwise.
std::optional<qint64> Inteiro(const QVariant& v)
{
    if (EhNumero(v)) {
        const Decimal d = Decimal::FromVariant(v);
        // A value such as 3.5 differs from its truncated form and is refused; 3.0 passes as 3.
        if (d.Trunc(0) != d)
            return std::nullopt;
        return d.ToInt64();
    }
    if (!v.canConvert<QString>())
        return std::nullopt;
    bool ok = false;
    // Text must be a plain integer: " 12 " gives 12, while "12.0" or a number beyond 64 bits
    // clears ok and yields nullopt.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

TnPowerPInsereLctoCtb::TnPowerPInsereLctoCtb() : cdsLctoCtbErroPK(QStringLiteral("cdsLctoCtbErroPK"))
{
    // The key map needs its fields and index before Gravar can record a refused key in it.
    Servico::CriarMapaChaves(cdsLctoCtbErroPK);
}

TnPowerPInsereLctoCtb::~TnPowerPInsereLctoCtb()
{
    // An exception leaving a destructor would end the program, so a failure while dropping pending
    // rows is swallowed and the registers are still released.
    try {
        Servico::DescartarPendentes(m_ger.get());
        Servico::DescartarPendentes(m_lcto.get());
    } catch (...) {
    }
    m_ger.reset();
    m_lcto.reset();
}

// ---------------------------------------------------------------- arguments

QVariant TnPowerPInsereLctoCtb::VerificaParametro(const QVariant& valor) const
{
    // A text that names a parameter is replaced by that parameter's value, always as text; this is
    // why the converters must parse strings as well as typed values. Any other text is taken
    // literally.
    if (valor.typeId() == QMetaType::QString)
        if (TnParam* p = npqPowerParam.VerificaParametro(valor.toString().trimmed()))
            return p->GetAsString();
    return valor;
}

int TnPowerPInsereLctoCtb::ConverteParamInteiro(const QVariant& valor, const QString& nome) const
{
    const QVariant v = VerificaParametro(valor);
    // -1 means "not given" to ExecutaInsercao, which then leaves the field to the register. An
    // explicit -1 in the script has the same effect.
    if (Nulo(v))
        return -1;
    const std::optional<qint64> n = Inteiro(v);
    // The range is tested on the 64-bit value, before the cast below could cut it: 3000000000 is
    // refused rather than wrapped.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        Recusar("O parâmetro '%1' não pode ser convertido para inteiro!", nome);
    return int(*n);
}

qint64 TnPowerPInsereLctoCtb::ConverteParamInteiro64(const QVariant& valor, const QString& nome) const
{
    const QVariant v = VerificaParametro(valor);
    if (Nulo(v))
        return -1;
    const std::optional<qint64> n = Inteiro(v);
    if (!n)
        Recusar("O parâmetro '%1' não pode ser convertido para inteiro!", nome);
    return *n;
}

QString TnPowerPInsereLctoCtb::ConverteParamCaracter(const QVariant& valor, const QString& nome) const
{
    const QVariant v = VerificaParametro(valor);
    if (Nulo(v))
        return QString();
    // Decimal is a custom type, so it is turned into text by its own method before the generic
    // QVariant conversion is tried.
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().ToString();
    if (!v.canConvert<QString>() || v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QVariantMap)
        Recusar("O parâmetro '%1' não pode ser convertido para caracter!", nome);
    return v.toString();
}

QDate TnPowerPInsereLctoCtb::ConverteParamData(const QVariant& valor, const QString& nome) const
{
    const QVariant v = VerificaParametro(valor);
    QDate d;
    if (v.typeId() == QMetaType::QDate)
        d = v.toDate();
    else if (v.typeId() == QMetaType::QDateTime)
        d = v.toDateTime().date();
    else if (!Nulo(v) && v.canConvert<QString>()) {
        const QString t = v.toString().trimmed();
        // The product's own date format is tried first, then ISO text such as "2024-03-31". Unlike
        // the other converters there is no "not given" result: a null date is refused.
        d = Nutilproduto::TextoParaData(t);
        if (!d.isValid())
            d = QDate::fromString(t, Qt::ISODate);
    }
    if (!d.isValid())
        Recusar("O parâmetro '%1' não pode ser convertido para data!", nome);
    return d;
}

Decimal TnPowerPInsereLctoCtb::ConverteParamNumerico(const QVariant& valor, const QString& nome) const
{
    const QVariant v = VerificaParametro(valor);
    if (Nulo(v))
        return Decimal();
    if (EhNumero(v))
        return Decimal::FromVariant(v);
    QString t = v.canConvert<QString>() ? v.toString().trimmed() : QString();
    // "1.234,56" as typed in Brazil, or "1234.56"
    if (t.contains(QLatin1Char(','))) {
        // With a comma present, dots are thousand separators: "1.234,56" becomes "1234,56" and
        // then "1234.56". Without a comma the dot is the decimal point, so "1.234" is read as
        // 1.234, not as 1234.
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    const std::optional<Decimal> d = Decimal::Parse(t);
    if (!d)
        Recusar("O parâmetro '%1' não pode ser convertido para numérico!", nome);
    return *d;
}

bool TnPowerPInsereLctoCtb::VerificaSomaPercentuais() const
{
    // Shares are fractions, so 30 and 70 percent add up to 1 and pass. A total under 100 percent
    // is accepted, while a total above it, or an empty list, is refused.
    Decimal soma;
    for (const LinhaRateio& l : m_rateio)
        soma += l.Percentual;
    return soma >= Decimal::FromText(u"0.0001") && soma <= Decimal(1);
}

void TnPowerPInsereLctoCtb::ConfigurarRateio(double codigoCentroCusto, double percentual)
{
    // A percentage of 30 is kept as 0.3. Each call adds a line, even for a cost centre already
    // listed, and the cast drops any fraction of the centre's code.
    m_rateio.push_back({qint64(codigoCentroCusto),
                        Nutil::Dividir(Decimal::FromVariant(QVariant(percentual)), Decimal(100))});
}

// ---------------------------------------------------------------- insertion

void TnPowerPInsereLctoCtb::InserirLcto(QVariant& CodigoEstab, QVariant& CodigoLoteCtb, QVariant& NumeroDcto,
                                        QVariant& DataLctoCtb, QVariant& CodigoOrigLctoCtb, QVariant& CodigoHistCtb,
                                        QVariant& ComplHist, QVariant& ContaCtbDeb, QVariant& ContaCtbCred,
                                        QVariant& ValorLctoCtb)
{
    try {
        // All arguments are converted before the register is touched, so a bad one is reported
        // without a half-filled row being left by this call.
        const int estab = ConverteParamInteiro(CodigoEstab, QStringLiteral("CodigoEstab"));
        const int lote = ConverteParamInteiro(CodigoLoteCtb, QStringLiteral("CodigoLoteCtb"));
        const QString documento = ConverteParamCaracter(NumeroDcto, QStringLiteral("NumeroDcto"));
        const QDate data = ConverteParamData(DataLctoCtb, QStringLiteral("DataLctoCtb"));
        const QString origem = ConverteParamCaracter(CodigoOrigLctoCtb, QStringLiteral("CodigoOrigLctoCtb"));
        const int hist = ConverteParamInteiro(CodigoHistCtb, QStringLiteral("CodigoHistCtb"));
        const QString complemento = ConverteParamCaracter(ComplHist, QStringLiteral("ComplHist"));
        const qint64 deb = ConverteParamInteiro64(ContaCtbDeb, QStringLiteral("ContaCtbDeb"));
        const qint64 cred = ConverteParamInteiro64(ContaCtbCred, QStringLiteral("ContaCtbCred"));
        const Decimal valor = ConverteParamNumerico(ValorLctoCtb, QStringLiteral("ValorLctoCtb"));
        ExecutaInsercao(estab, lote, documento, data, origem, hist, complemento, deb, cred, valor);
    } catch (const Exception& e) {
        // what this entry left in the registers is not written with the next one
        Servico::DescartarPendentes(m_lcto.get());
        Servico::DescartarPendentes(m_ger.get());
        // The error ends here so that the script can go on and report the problems of later
        // entries too. The text kept is what makes Executar roll the run back.
        m_mensagens = Nutil::Add(m_mensagens, e.Message(), QStringLiteral("\n"));
    }
}

void TnPowerPInsereLctoCtb::PrepararLcto()
{
    // The register is created on the first entry and reused by the later ones; only the settings
    // at the end are applied again each time.
    if (!m_lcto) {
        m_lcto.reset(Nutilform::CriarDMNovo<TVornDMLctoCtb>(QStringLiteral("TVornDMLctoCtb"), this));
        Servico::ConfigurarCadastroSemTela(m_lcto.get());
    }
    if (!m_lcto->nClientDataSet->Active())
        m_lcto->Abrir();
    // Posted rows stay pending in memory until Gravar writes them.
    m_lcto->SetApplyUpdatesManual(true);
    // In automatic mode the register may make the managerial rows itself; otherwise
    // ExecutaInsercao makes them from m_rateio.
    m_lcto->SetPodeLancarGerencial(m_automatico);
}

void TnPowerPInsereLctoCtb::PrepararGer(int empresa)
{
    // This register is needed only for the manual split, so m_ger can be null elsewhere and Gravar
    // tests it.
    if (!m_ger) {
        m_ger.reset(Nutilform::CriarDMNovo<TVornDMLctoGer>(QStringLiteral("TVornDMLctoGer"), this));
        Servico::ConfigurarCadastroSemTela(m_ger.get());
        m_ger->SetApplyUpdatesManual(true);
        m_ger->Abrir();
    }
    // Set for each entry, because the register is reused and the company may differ from the
    // previous one.
    m_ger->SetCodigoEmpresa(empresa);
}

// Fills and posts one entry, derives its managerial rows from the posted values and writes both
// through Gravar. Any failure is thrown to InserirLcto, which cleans up the registers.
void TnPowerPInsereLctoCtb::ExecutaInsercao(int estab, int lote, const QString& numeroDcto, const QDate& data,
                                            const QString& origem, int hist, const QString& complemento, qint64 deb,
                                            qint64 cred, const Decimal& valor)
{
    PrepararLcto();
    // Tested before a row is opened. It applies to every entry in manual mode, even if the company
    // turns out not to use cost centres.
    if (!m_automatico && !VerificaSomaPercentuais())
        throw Exception(Woconsts::VornSRatCenCustoValPerc());
    TnClientDataSet* ds = m_lcto->nClientDataSet.get();
    // A row left in edit is abandoned, since this method must only add entries; a row already in
    // insertion is reused instead of appending another.
    if (ds->State() == dsEdit)
        ds->Cancel();
    if (ds->State() != dsInsert)
        ds->Append();
    auto campo = [&](const char* nome) { return m_lcto->Campo(QString::fromLatin1(nome)); };
    // The register's own company wins; the current selection is only a fallback.
    if (campo("CODIGOEMPRESA")->IsNull()) {
        const QVariant selecao = SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa"));
        if (!Nulo(selecao))
            campo("CODIGOEMPRESA")->SetValue(selecao.toInt());
    }
    const QVariant empresa = campo("CODIGOEMPRESA")->Value();
    // Entry keys are drawn per company, so this must follow the step that settles the company.
    if (!Nulo(empresa))
        campo("CHAVELCTOCTB")->SetValue(Nutilsequence::ProximaChaveLctoCtb(empresa.toLongLong()));
    campo("DATALCTOCTB")->SetValue(data);
    campo("VALORLCTOCTB")->SetValue(valor.ToVariant());
    // From here on, arguments that were not given (-1 or empty text) are skipped, which keeps
    // whatever the register put in those fields.
    if (estab != -1)
        campo("CODIGOESTAB")->SetValue(estab);
    if (lote != -1)
        campo("CODIGOLOTECTB")->SetValue(lote);
    if (hist != -1)
        campo("CODIGOHISTCTB")->SetValue(hist);
    if (!numeroDcto.isEmpty())
        campo("NUMERODCTO")->SetValue(numeroDcto);
    if (!origem.isEmpty())
        campo("CODIGOORIGLCTOCTB")->SetValue(origem);
    if (!complemento.isEmpty())
        campo("COMPLHIST")->SetValue(complemento);
    if (deb != -1)
        campo("CONTACTBDEB")->SetValue(deb);
    if (cred != -1)
        campo("CONTACTBCRED")->SetValue(cred);
    ds->Post();

    // Company and key are read back from the posted row, because neither is an argument of this
    // method and the managerial rows must carry the same pair.
    const int e = campo("CODIGOEMPRESA")->AsInteger();
    const qint64 chave = campo("CHAVELCTOCTB")->AsLargeInt();
    // Any result other than "1", including no configuration row, means that no manual split is
    // made.
    const bool usaCentroCusto =
        Nutilproduto::PegarValor(QStringLiteral("select UTILCENTROCUSTO from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {e})
            .toString()
            .trimmed()
        == QLatin1String("1");
    if (!m_automatico && !m_rateio.empty() && usaCentroCusto) {
        PrepararGer(e);
        const Decimal lancado = campo("VALORLCTOCTB")->AsDecimal();
        // The split is repeated for each side that has an account, 1 for debit and -1 for credit.
        // With 1000.00, shares 0.3 and 0.7 and both accounts filled, four rows result: 300.00 and
        // 700.00 on each side.
        for (const auto& [natureza, conta] : {std::pair{1, campo("CONTACTBDEB")}, std::pair{-1, campo("CONTACTBCRED")}}) {
            if (conta->IsNull())
                continue;
            // shares are not corrected to total the entry's value
            for (const LinhaRateio& l : m_rateio)
                m_ger->InserirLctoGer(e, chave, l.CodigoCentroCusto, natureza, conta->AsLargeInt(), data,
                                      Nutil::RoundValor(lancado * l.Percentual), ogDigitado);
        }
    }
    Gravar();
}

void TnPowerPInsereLctoCtb::Gravar()
{
    // The entry goes first because the managerial rows refer to its key, which may change during
    // the write. Errors are gathered as text and thrown once at the end; pending rows are then
    // left for InserirLcto to drop.
    TnClientDataSet* lcto = m_lcto->nClientDataSet.get();
    // managerial rows waiting for this entry: the manual split, and the register's own apportionment
    std::vector<TnClientDataSet*> gerenciais;
    if (m_ger)
        gerenciais.push_back(m_ger->nClientDataSet.get());
    if (m_lcto->Gerencial().TemDMLctoGer())
        gerenciais.push_back(m_lcto->GetDMLctoGer()->nClientDataSet.get());
    QString erroLcto, erroGer;
    qint64 chaveOriginal = 0;
    QHash<QPair<int, qint64>, qint64> chavesNovas;
    if (lcto->HouveAlteracoes()) {
        lcto->SetFiltered(false);
        Nutildb::TnOpcoesGravacao opcoes;
        opcoes.Alterar = false;
        // Keeps the key the row had on reaching the write. The managerial rows still carry that
        // key, so it is what they are matched by later.
        opcoes.AntesGravar = [&](Nutildb::TnLinhaGravacao& l) {
            chaveOriginal = l.Valor(QStringLiteral("CHAVELCTOCTB")).toLongLong();
        };
        opcoes.AoRecusar = [&](Nutildb::TnLinhaGravacao& l, const EDatabaseError& e) {
            // Only error code 1 leads to a new key and another try; any other code aborts the
            // write.
            if (Nutilexception::ErroBanco(e) != 1)
                return uaAbort;
            const int empresa = l.Valor(QStringLiteral("CODIGOEMPRESA")).toInt();
            const qint64 nova = Nutilsequence::ProximaChaveLctoCtb(empresa);
            l.SetValor(QStringLiteral("CHAVELCTOCTB"), nova);
            // Inserting under the same original key replaces the earlier value, so after several
            // refusals the last key drawn is the one kept.
            chavesNovas.insert({empresa, chaveOriginal}, nova);
            Servico::RegistrarChaveNova(cdsLctoCtbErroPK, empresa, chaveOriginal, nova);
            return uaRetry;
        };
        try {
            Nutildb::GravarCDS(*lcto, QStringLiteral("LCTOCTB"), kChaveLcto, opcoes);
        } catch (const Exception& e) {
            const auto* banco = dynamic_cast<const EDatabaseError*>(&e);
            // Database errors with a recognised code are translated for the user; everything else
            // keeps its own message.
            erroLcto = banco && Nutilexception::ErroBanco(*banco) != 0 ? Nutildb::TraduzirErroBD(*banco) : e.Message();
        }
    }
    // Without its entry a managerial row would have nothing to refer to, so a failed entry skips
    // this whole step.
    if (erroLcto.isEmpty())
        for (TnClientDataSet* ger : gerenciais) {
            if (!ger->HouveAlteracoes())
                continue;
            ger->SetFiltered(false);
            Nutildb::TnOpcoesGravacao opcoes;
            opcoes.Alterar = false;
            opcoes.AntesGravar = [&](Nutildb::TnLinhaGravacao& l) {
                // If key 500 was refused and the entry was stored as 501, its managerial rows are
                // moved from 500 to 501 here. Rows whose key is not in the map were not affected
                // and stay as they are.
                const auto it = chavesNovas.constFind({l.Valor(QStringLiteral("CODIGOEMPRESA")).toInt(),
                                                       l.Valor(QStringLiteral("CHAVELCTOCTB")).toLongLong()});
                if (it != chavesNovas.constEnd())
                    l.SetValor(QStringLiteral("CHAVELCTOCTB"), *it);
            };
            try {
                Nutildb::GravarCDS(*ger, QStringLiteral("LCTOGER"), kChaveGer, opcoes);
            } catch (const Exception& e) {
                erroGer = e.Message();
                break;
            }
        }
    if (!erroLcto.isEmpty() || !erroGer.isEmpty()) {
        QString texto = Nutil::TemDados(QStringLiteral("Erro no LANÇAMENTO: "), erroLcto);
        if (!gerenciais.empty())
            texto = Nutil::Add(texto, Nutil::TemDados(QStringLiteral("Erro GERENCIAL: "), erroGer), QStringLiteral("\n\n"));
        // The message list gets the text without line breaks, while the exception keeps them for
        // the final dialog.
        Msg(ntmErro, Servico::SemQuebras(texto));
        throw Exception(texto);
    }
    // These rows are already written. Dropping them from the change logs keeps the next entry's
    // write from including them again.
    lcto->CancelUpdates();
    for (TnClientDataSet* ger : gerenciais)
        ger->CancelUpdates();
}

// ---------------------------------------------------------------- run

void TnPowerPInsereLctoCtb::Executar()
{
    TnDMPowerParam::Executar();
    TnDMConexao& con = ConexaoHost();
    // Opened before the script runs, so that every entry written by it can be undone together.
    con.StartTransaction(1);
    try {
        // On a first run the register does not exist yet, as PrepararLcto creates it on demand.
        // That is why the code after the script asks whether controls are disabled before enabling
        // them.
        if (m_lcto)
            m_lcto->nClientDataSet->DisableControls();
        m_mensagens.clear();
        ExecutarInterno();
        if (m_lcto) {
            // An insertion still open after the script belongs to no finished entry and is
            // discarded.
            if (m_lcto->nClientDataSet->State() == dsInsert)
                m_lcto->nClientDataSet->Cancel();
            if (m_lcto->nClientDataSet->ControlsDisabled())
                m_lcto->nClientDataSet->EnableControls();
        }
    } catch (const Exception& e) {
        // The rollback comes before the dialog, so the transaction is not held open while the user
        // reads the message.
        con.RollBack(1);
        if (m_lcto && m_lcto->nClientDataSet->ControlsDisabled())
            m_lcto->nClientDataSet->EnableControls();
        nMessageDlg(QStringLiteral("Nenhum lançamento foi feito.\n\n") + m_mensagens + QStringLiteral("\n\n") + e.Message(),
                    TnTipoDlg::Aviso, {QStringLiteral("OK")});
        return;
    } catch (...) {
        // Exceptions of other types get no dialog here; the transaction is undone and they pass on
        // to the caller.
        con.RollBack(1);
        throw;
    }
    // The script itself ended normally, but at least one entry failed, so the good ones are undone
    // with it.
    if (!m_mensagens.isEmpty()) {
        con.RollBack(1);
        nMessageDlg(QStringLiteral("Nenhum lançamento foi feito.\n\n") + m_mensagens, TnTipoDlg::Aviso, {QStringLiteral("OK")});
    } else {
        con.Commit(1);
        nMessageDlg(QStringLiteral("Operação finalizada."), TnTipoDlg::Informacao, {QStringLiteral("OK")});
    }
}

// ---------------------------------------------------------------- form

QString TnPowerPInsereLctoCtb::DoGetHistorico(const QString& codigo) const
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    // Text that is not a number gives an empty description without a query.
    if (!ok)
        return QString();
    return Nutilproduto::PegarValor(QStringLiteral("select DESCRHISTCTB from HISTORICOCTB where CODIGOHISTCTB = ?"), {n})
        .toString();
}

void TnPowerPInsereLctoCtb::DoChangeHistorico(TnParam* param)
{
    param->SetTextoExibicao(DoGetHistorico(param->GetAsString()));
}

int TnPowerPInsereLctoCtb::EmpresaDoProcesso(TnParam* param) const
{
    // The parameter being handled is skipped, then the first filled one bound to the company field
    // wins. The current selection comes next, and without either the method throws rather than
    // search accounts with no company.
    for (TnParam* p : npqPowerParam.Params())
        if (p != param && m_camposParam.value(p->Alias().toUpper()) == QLatin1String("CODIGOEMPRESA") && !p->IsEmpty())
            return p->GetAsInteger();
    const QVariant selecao = SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa"));
    if (!Nulo(selecao) && selecao.toInt() != 0)
        return selecao.toInt();
    throw Exception(QStringLiteral("Campo/Valor para empresa não encontrado"));
}

void TnPowerPInsereLctoCtb::DoSetTextCONTACTB(TnParam* param, const QString& texto)
{
    const QString t = texto.trimmed();
    bool numero = false;
    t.toLongLong(&numero);
    // Numbers pass untouched, so only a nickname is looked up. If SetValue below raises the change
    // event again, the account number it stores stops here.
    if (t.isEmpty() || numero)
        return;
    const int empresa = EmpresaDoProcesso(param);
    if (m_gruposConta.isEmpty())
        m_gruposConta = Vornsfuncoes_u::PegarMascGrupos(empresa);
    const QString conta = Vornsfuncoes_u::ProcurarApelido(empresa, m_gruposConta, t);
    if (conta.isEmpty())
        throw Exception(Woconsts::VornSApelidoInexistente());
    param->SetValue(conta);
}

void TnPowerPInsereLctoCtb::DoExitCONTACTB(TnParam* param)
{
    // Cleared first, so that an early return or a failed search does not leave the previous
    // account's description on display.
    param->SetTextoExibicao(QString());
    const QString t = param->GetAsString().trimmed();
    if (t.isEmpty() || !t.at(0).isDigit())
        return;
    const int empresa = EmpresaDoProcesso(param);
    // Only the first word counts: "123 - Caixa" is searched as "123".
    const QString typed = t.section(QLatin1Char(' '), 0, 0);
    // the typed text is an account: its classification is where the search starts
    QString classif = Nutilproduto::PegarValor(QStringLiteral("select CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = ? "
                                                              "and CONTACTB = ?"),
                                               {empresa, typed.toLongLong()})
                          .toString()
                          .trimmed();
    // No account has that number, so the typed text is itself taken as a classification. "1.1.01"
    // takes this path, since it converts to 0 in the query above.
    if (classif.isEmpty())
        classif = typed;
    auto sintetica = [&](const QString& c) {
        return Nutilproduto::PegarLinha(QStringLiteral("select CONTACTB, DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = ? "
                                                       "and CLASSIFCONTA = ? and TIPOCONTA = 1"),
                                        {empresa, c});
    };
    QVariantList achada = sintetica(classif);
    // If nothing synthetic sits at that classification, or it is the very account typed, the
    // search moves up one level, and only one. For "1.1.05" that means trying "1.1".
    if (achada.isEmpty() || achada.value(0).toString() == typed)
        achada = sintetica(Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif));
    if (!achada.isEmpty())
        param->SetTextoExibicao(achada.value(0).toString() + QStringLiteral(" - ") + achada.value(1).toString());
}

void TnPowerPInsereLctoCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    // The map links each alias to its dictionary field in upper case. Parameters without one are
    // left out, and looking them up gives an empty text that matches no branch below.
    m_camposParam.clear();
    for (TnParam* p : npqPowerParam.Params())
        if (!p->Def().dicionario.isEmpty())
            m_camposParam.insert(p->Alias().toUpper(), p->Def().dicionario.toUpper());
    // the controls' previous handlers run after the bindings
    m_changeAnterior = npqPowerParam.npqPowerParamParamChange;
    // Both earlier handlers must be saved before the assignments below; read afterwards, they
    // would be the new lambdas, which would then call themselves.
    m_exitAnterior = npqPowerParam.npqPowerParamParamExit;
    // The field bound to the parameter picks the action, not its alias. If an unknown nickname
    // throws, the previous handler is not called.
    npqPowerParam.npqPowerParamParamChange = [this](TnpqPowerParam* pq, TnParam* p) {
        const QString campo = m_camposParam.value(p->Alias().toUpper());
        if (campo == QLatin1String("CODIGOHISTCTB") || campo == QLatin1String("CODIGOHISTCTBATIVO"))
            DoChangeHistorico(p);
        else if (campo == QLatin1String("CONTACTB"))
            DoSetTextCONTACTB(p, p->GetAsString());
        if (m_changeAnterior)
            m_changeAnterior(pq, p);
    };
    npqPowerParam.npqPowerParamParamExit = [this](TnpqPowerParam* pq, TnParam* p) {
        if (m_camposParam.value(p->Alias().toUpper()) == QLatin1String("CONTACTB"))
            DoExitCONTACTB(p);
        if (m_exitAnterior)
            m_exitAnterior(pq, p);
    };
    // The company parameter stays visible to the lookups above but can no longer be edited in the
    // form.
    if (TnParam* empresa = npqPowerParam.VerificaParametro(QStringLiteral("pCodigoEmpresa")))
        empresa->SetHabilitado(false);
}
