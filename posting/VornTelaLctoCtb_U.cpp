/*
 * Runs the screen behaviour of the journal entry register: it dresses the form, reacts to the
 * register's events and keeps labels, balances, titles and side lists in step with the current
 * row. ConfigurarTela comes first and hooks the form; after that the post, cancel, delete, refresh
 * and apply reactions work on the register's dataset, and AtualizarRotulos repaints what they
 * changed. The current transaction lives in the register, while the balance and title caches, the
 * frame and its datasets live here. Notification undoes the hooks when the form goes, and most
 * reactions do nothing during an import.
 */
#include "posting/VornTelaLctoCtb_U.h"

#include "posting/VornCompanheirosLctoCtb_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/core/Nutil_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/Wosfuncoes_U.h"
#include "host/framework/NGrade_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NDMLancamentoProgramado_U.h"
#include "host/product/NDMValorSaldoDebCred_U.h"
#include "host/product/NFraValorSaldoDebCred_U.h"
#include "host/product/NUtilControleLctoPadrao_U.h"
#include "posting/NUtilCotacao_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Vornstransacao_U.h"
#include "posting/VornDMLctoAtivDiferenc_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"
#include "posting/VornGerencialLctoCtb_U.h"
#include "posting/VornParansSaldoCtb_U.h"
#include "posting/VornRepositorioSaldoCtb_U.h"
#include "posting/VornServicoAtividade_U.h"

namespace {

// Questions offer these two in this order, and the callers read the answer as a position: 0 is
// yes, and another value counts as no.
const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");
const QString kDiferencaTransacao =
    QStringLiteral("Atenção, está transação possui diferença entre os lançamentos de Débito/Crédito!");

// The substring of 1-based positions [de, de + n) (shorter near the end; empty past it).
QString Copiar(const QString& s, int de, int n)
{
    // The guard keeps a position outside the text from reaching `mid` and makes a short key give
    // an empty piece. Copiar("ME0000012345", 3, 10) gives "0000012345".
    if (n <= 0 || de < 1 || de > s.size())
        return QString();
    return s.mid(de - 1, n);
}

// A key piece as a number: 0 when it is not one, printed without leading zeros.
QString Numero(const QString& s)
{
    // Key pieces are padded with zeros, so going through a number turns "0000012345" into "12345".
    // A damaged piece shows as 0 instead of stopping the label.
    bool ok = false;
    const qint64 n = s.trimmed().toLongLong(&ok);
    return QString::number(ok ? n : 0);
}

// Used for origin keys that begin with "IMP". A code outside the table gives an empty text, so the
// label stays blank; the names hold accents, hence the UTF-8 conversion.
QString TextoImposto(int codigo)
{
    static const std::pair<int, const char*> impostos[] = {
        {1, "ICMS"}, {2, "ISS"}, {10, "IPI"}, {11, "FunRural"}, {30, "SIMPLES Federal"}, {31, "Lucro Presumido"},
        {32, "Lucro Real (PIS e COFINS)"}, {33, "Super SIMPLES"}, {34, "Lucro Real (IRPJ e CSLL)"},
        {39, "Lucro Presumido PIS/COFINS"}, {40, "Lucro Presumido IRPJ/CSLL"}, {99, "Retenção"},
    };
    for (const auto& [c, t] : impostos)
        if (c == codigo)
            return QString::fromUtf8(t);
    return QString();
}

// The size comes apart from the pointer, which no longer knows it, so callers pass std::size of
// the same table. The match is on the whole key, and the null for "not found" has to be tested
// before it is made into text.
const char* Buscar(const std::pair<const char*, const char*>* tabela, size_t n, const QString& chave)
{
    for (size_t i = 0; i < n; ++i)
        if (chave == QLatin1String(tabela[i].first))
            return tabela[i].second;
    return nullptr;
}

// The balance is taken from the account's own side, and the negative half of the mask turns the
// letter round. With nature 1, debits of 100 and credits of 130 give -30, shown as 30 in brackets
// with C. A nature other than 1 or -1 shows zero, whatever the totals are.
QString FormatarSaldo(int natureza, const Decimal& debito, const Decimal& credito)
{
    if (natureza == 1)
        return FormatFloat(QStringLiteral("#,##0.00 D;(#,##0.00) C"), debito - credito);
    if (natureza == -1)
        return FormatFloat(QStringLiteral("#,##0.00 C;(#,##0.00) D"), credito - debito);
    return FormatFloat(QStringLiteral("#,##0.00"), Decimal());
}

// Tells whether the dataset has an open row, edited or new. The methods below test it before they
// write to a field or cancel.
bool Editando(TnClientDataSet* ds) { return ds->State() == dsEdit || ds->State() == dsInsert; }

} // namespace

// Keeps a reference to the register, which must outlive this object: the destructor still uses its
// dataset.
TVornTelaLctoCtb::TVornTelaLctoCtb(TVornDMLctoCtb& lcto) : m_lcto(lcto) {}

TVornTelaLctoCtb::~TVornTelaLctoCtb()
{
    // The observer calls AtualizarRotulos on this object, so it must be taken off before the
    // object goes, or the next dataset event would run on freed memory.
    if (m_observador && m_lcto.nClientDataSet)
        m_lcto.nClientDataSet->RemoveObservador(m_observador);
    // A suffix is recorded only for the "Individual" and "Import" modules that GetDMLctoATiv
    // creates for this screen. The one created without a suffix is left alone here.
    if (m_ativ && !m_sufixoAtiv.isEmpty())
        Nutilform::DestruirDM(QStringLiteral("TVornDMLctoAtivDiferenc"), m_sufixoAtiv);
}

// ---------------------------------------------------------------- origin keys

QString TVornTelaLctoCtb::TextoChaveOrigem(const QString& origemBruta, const QString& chave)
{
    // The origin code decides how the key is cut, by fixed positions counted from 1. An empty key,
    // an unknown origin or, in most branches, an unknown prefix gives an empty label and not an
    // error.
    if (chave.isEmpty())
        return QString();
    const QString origem = origemBruta.trimmed();
    // Tax keys are "IMP" and a code, so "IMP10" reads "IPI". The others are two letters and ten
    // digits: "ME0000001234" reads "Entrada (Nr. Lcto: 1234)".
    if (origem == QLatin1String("FI")) {
        if (chave.startsWith(QLatin1String("IMP")))
            return TextoImposto(Numero(chave.mid(3)).toInt());
        static const std::pair<const char*, const char*> tipos[] = {
            {"ME", "Entrada (Nr. Lcto: "}, {"MS", "Saída (Nr. Lcto: "},
            {"RE", "Entrada Ret. (Nr. Lcto: "}, {"RS", "Saída Ret. (Nr. Lcto: "},
        };
        const char* t = Buscar(tipos, std::size(tipos), Copiar(chave, 1, 2));
        return t ? QString::fromUtf8(t) + Numero(Copiar(chave, 3, 10)) + QStringLiteral(")") : QString();
    }
    if (origem == QLatin1String("CP") || origem == QLatin1String("CR")) {
        const bool paga = origem == QLatin1String("CP");
        // The document number starts at 11 for a paid bill and at 7 for a received one, with the
        // instalment right after its ten characters. A key of full length (24 or 20) has an
        // instalment of three characters, a shorter one of two. The instalment is not made a
        // number, so a received key with "0000000045" and "001" reads "Dup. Recebida (45-001)".
        const int de = paga ? 11 : 7, inteiro = paga ? 24 : 20;
        const QString parcela = Copiar(chave, de + 10, chave.size() == inteiro ? 3 : 2).trimmed();
        return (paga ? QStringLiteral("Dup. Paga (") : QStringLiteral("Dup. Recebida (")) + Numero(Copiar(chave, de, 10))
            + QStringLiteral("-") + parcela + QStringLiteral(")");
    }
    if (origem == QLatin1String("CT")) {
        // `p` is compared as the key's prefix, and its length says where the digits begin, since
        // prefixes here have two or three letters. The comparison is on the whole prefix, so "CFC"
        // is not taken for "CF".
        const QString p = Nutil::LimparStrToAlphaNumeric(chave, true);
        const int l = int(p.size());
        static const std::pair<const char*, const char*> creditos[] = {
            {"CF", "Crédito Fed. (Nr. Lcto "}, {"CE", "Crédito Est. (Nr. Lcto "}, {"CM", "Crédito Mun. (Nr. Lcto "},
            {"CS", "Crédito Sindical. (Nr. Lcto "}, {"CG", "Crédito GPS. (Nr. Lcto "}, {"CFC", "Crédito FGTS. (Nr. Lcto "},
        };
        static const std::pair<const char*, const char*> debitos[] = {
            {"DF", "Débito Fed. (Nr. Lcto "}, {"DE", "Débito Est. (Nr. Lcto "}, {"DM", "Débito Mun. (Nr. Lcto "},
            {"DS", "Débito Sindical. (Nr. Lcto "}, {"DG", "Débito GPS. (Nr. Lcto "}, {"DFC", "Débito FGTS. (Nr. Lcto "},
        };
        // Credits carry two numbers: ten characters right after the prefix and six more from
        // position l + 12, which leaves one character between them out.
        if (const char* t = Buscar(creditos, std::size(creditos), p))
            return QString::fromUtf8(t) + Numero(Copiar(chave, l + 1, 10)) + QStringLiteral("-")
                + Numero(Copiar(chave, l + 12, 6)) + QStringLiteral(")");
        // A debit has a single number, so whatever follows the prefix is read as one.
        if (const char* t = Buscar(debitos, std::size(debitos), p))
            return QString::fromUtf8(t) + Numero(chave.mid(l)) + QStringLiteral(")");
        return QString();
    }
    if (origem == QLatin1String("FP")) {
        if (!chave.startsWith(QLatin1String("FPA")))
            return QString();
        // Five characters after "FPA" hold the period: "FPA00012" reads "Período Cálculo (12)".
        return QStringLiteral("Período Cálculo (") + Numero(Copiar(chave, 4, 5)) + QStringLiteral(")");
    }
    if (origem == QLatin1String("KR")) {
        // The type lies between the first and the last "_" and the number after the last. In
        // "X_ECM_123", f is 3 and g is 6, so the type is the three characters "ECM" and the number
        // 123. Two adjacent underscores make f equal to g and give no text; an unknown type is
        // shown as "Outros".
        const int f = int(chave.indexOf(u'_')) + 2;   // 1-based position after the first "_"
        const int g = Nutil::PosDireita(QStringLiteral("_"), chave);
        if (g - f == 0)
            return QString();
        static const std::pair<const char*, const char*> tipos[] = {
            {"LDS", "Tesouraria Saída ("}, {"LDE", "Tesouraria Entrada ("}, {"TRF", "Tesouraria Transferência ("},
            {"ECM", "Compras ("}, {"FVD", "Vendas ("}, {"BCP", "Baixas Contas Pagar ("}, {"BCR", "Baixas Contas Receber ("},
            {"ECP", "Contas Pagar ("}, {"ECR", "Contas Receber ("},
        };
        const char* t = Buscar(tipos, std::size(tipos), Copiar(chave, f, g - f));
        return (t ? QString::fromUtf8(t) : QStringLiteral("Outros (")) + Numero(chave.mid(g)) + QStringLiteral(")");
    }
    return QString();
}

// ---------------------------------------------------------------- transactions

bool TVornTelaLctoCtb::GetControlarDiferenca()
{
    // True also when just the last entries are to be shown, so it governs the frame with both
    // lists and not the differences alone. Imports and a register opened on chosen keys go without
    // it.
    return (m_lcto.ControlarDiferenca() || m_lcto.ExibirUltimosLancamentos()) && !m_lcto.Importacao()
        && !m_lcto.VerificaSelecaoManual().contains(QLatin1String("CHAVELCTOCTB"), Qt::CaseInsensitive);
}

// Answers whether debits and credits of the row's transaction differ and, on the way, refreshes
// its line in the list of differences. A row without a transaction or a company counts as
// balanced.
bool TVornTelaLctoCtb::PossuiDifTransacao()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    const qint64 t = ds->FieldByName(QStringLiteral("TRANSCTB"))->AsLargeInt();
    const int c = m_lcto.PegarCodigoEmpresa().toInt();
    if (t == 0 || c == 0)
        return false;
    // the post hooks run before the row's change is applied: the stored rows of the transaction
    // other than this one, and this row as it stands
    const qint64 chave = ds->FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
    const Decimal valor = ds->FieldByName(QStringLiteral("VALORLCTOCTB"))->AsDecimal();
    const bool deb = !ds->FieldByName(QStringLiteral("CONTACTBDEB"))->IsNull();
    const bool cred = !ds->FieldByName(QStringLiteral("CONTACTBCRED"))->IsNull();
    // A row with both accounts adds its value to both totals and so balances itself; one with a
    // single account needs a counterpart elsewhere in the transaction.
    Decimal debito = deb ? valor : Decimal(), credito = cred ? valor : Decimal();
    // A new transaction has no stored rows, so the query is spared. Otherwise the row's own key is
    // left out of the sum, or an edit would count its stored value and its new one. Other rows
    // with 100 of debit and this one with 60 of credit differ by 40.
    if (!m_lcto.NovaTransacao()) {
        const QVariantMap p{{QStringLiteral("e"), c}, {QStringLiteral("t"), t}, {QStringLiteral("k"), chave}};
        const auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select cast(sum(case when L.CONTACTBDEB is not null then L.VALORLCTOCTB else 0 end) as numeric(18,2)), "
                           "cast(sum(case when L.CONTACTBCRED is not null then L.VALORLCTOCTB else 0 end) as numeric(18,2)) "
                           "from LCTOCTB L where L.CODIGOEMPRESA = :e and L.TRANSCTB = :t and L.CHAVELCTOCTB <> :k"),
            p);
        if (cur->Next()) {
            debito += Decimal::FromVariant(cur->Value(0));
            credito += Decimal::FromVariant(cur->Value(1));
        }
    }
    const Decimal diferenca = Nutil::RoundValor(debito - credito);
    // The list is brought up to date even when the difference is zero, because that is what
    // removes the line of a transaction that has just balanced.
    if (GetControlarDiferenca())
        AtualizarCdsDifTransacao(t, debito, credito, diferenca);
    return !diferenca.IsZero();
}

void TVornTelaLctoCtb::AtualizarCdsDifTransacao(qint64 t, const Decimal& debito, const Decimal& credito,
                                                const Decimal& diferenca)
{
    // This points to a dataset owned by the differences module. It is null until
    // RefreshDifTransacao opens one, and then there is nothing to update.
    TnClientDataSet* cds = m_cdsDifTransacao;
    if (!cds || !cds->Active())
        return;
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    cds->DisableControls();
    try {
        // the rows of the transaction go; one row stands for it while it differs
        cds->Last();
        // Walks backwards and goes to the last row again after each deletion, so it does not
        // depend on where the dataset stands after a delete. It ends at the first row or when the
        // dataset is empty.
        while (!cds->Bof() && cds->RecordCount() > 0) {
            if (cds->FieldByName(QStringLiteral("TRANSCTB"))->AsLargeInt() == t) {
                cds->Delete();
                if (cds->RecordCount() == 0)
                    break;
                cds->Last();
                continue;
            }
            if (cds->RecNo() <= 1)
                break;
            cds->Prior();
        }
        if (!diferenca.IsZero()) {
            cds->Append();
            cds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(m_lcto.PegarCodigoEmpresa());
            cds->FieldByName(QStringLiteral("TRANSCTB"))->SetValue(t);
            cds->FieldByName(QStringLiteral("DATASALDO"))->SetValue(ds->FieldByName(QStringLiteral("DATALCTOCTB"))->Value());
            cds->FieldByName(QStringLiteral("VALORDEB"))->SetAsDecimal(debito);
            cds->FieldByName(QStringLiteral("VALORCRED"))->SetAsDecimal(credito);
            cds->FieldByName(QStringLiteral("DIFERENCA"))->SetAsDecimal(diferenca);
            cds->Post();
        }
    } catch (...) {
        // A half-filled row is cancelled before the controls are switched on again; without this
        // path a failure would leave the grid frozen. The error still goes on to the caller.
        if (Editando(cds))
            cds->Cancel();
        cds->First();
        cds->EnableControls();
        throw;
    }
    cds->First();
    cds->EnableControls();
}

// With `criar` false it just returns what exists, which may be null. A fresh module starts with
// type 0, the value RefreshDifTransacao also puts back after its work.
TnDMValorSaldoDebCred* TVornTelaLctoCtb::DMDiferenca(bool criar)
{
    // one module per register (two screens of the register must not share it)
    if (!m_difs && criar) {
        m_difs.reset(Nutilform::CriarDMNovo<TnDMValorSaldoDebCred>(QStringLiteral("TnDMValorSaldoDebCred")));
        m_difs->SetTipoDefirenca(0);
    }
    return m_difs.get();
}

void TVornTelaLctoCtb::RefreshDifTransacao()
{
    TnDMValorSaldoDebCred* difs = DMDiferenca(true);
    difs->SetTipoDefirenca(TnDMValorSaldoDebCred::tdTransacao);
    difs->SetUsaAtualizacaoExternalVars(true);
    // Puts the module's type and flag back on leaving, whether by the end of the method or by an
    // exception, so the settings of this load do not linger in the module.
    struct Volta { TnDMValorSaldoDebCred* d; ~Volta() { d->SetTipoDefirenca(0); d->SetUsaAtualizacaoExternalVars(false); } } volta{difs};
    // The company of the selection comes first; a register opened without one falls back on the
    // company of the row.
    const int empresa = m_lcto.GetCodigoEmpresaSelecao() != 0 ? m_lcto.GetCodigoEmpresaSelecao()
                                                               : m_lcto.PegarCodigoEmpresa().toInt();
    if (m_lcto.TransacoesEmVigor() && empresa != 0) {
        difs->SetCodigoEmpresa(empresa);
        difs->SetDataIni(m_lcto.GetDataInicialSelecao());
        difs->SetDataFim(m_lcto.GetDataFinalSelecao());
        difs->AbrirDiferencaTransacao();
        // The pointer is borrowed and stays good as long as m_difs does. MostrarQuadro hands it to
        // the frame, so it has to be called after this method for the frame to see a change.
        m_cdsDifTransacao = &difs->cdsDiferencaTransacao();
    } else {
        // With no transactions or no company the old lines are emptied and the dataset is let go,
        // after which AtualizarCdsDifTransacao does nothing.
        if (m_cdsDifTransacao && m_cdsDifTransacao->Active())
            m_cdsDifTransacao->EmptyDataSet();
        m_cdsDifTransacao = nullptr;
    }
}

// With `verificar` false the transaction is dropped with no look at its balance. Otherwise a
// difference is either put as a question, where a refusal leaves the transaction open, or just
// announced before closing. Callers that go on to start a transaction must therefore look at
// TransacaoAtual again.
void TVornTelaLctoCtb::CloseTransacao(bool verificar, bool perguntar)
{
    if (verificar && PossuiDifTransacao()) {
        if (perguntar) {
            if (nMessageDlg(kDiferencaTransacao + QStringLiteral("\nTem certeza que deseja encerra-la?"), TnTipoDlg::Confirmacao,
                            {kSim, kNao}, 1)
                != 0)
                return;
        } else {
            nMessageDlg(kDiferencaTransacao, TnTipoDlg::Informacao, {QStringLiteral("Ok")});
        }
    }
    m_lcto.LimparTransacao();
}

// Decides after a post whether the transaction ends. `insercao` tells rows being typed in sequence
// from a correction of an existing row.
void TVornTelaLctoCtb::CanCloseTransacao(bool insercao)
{
    if (m_lcto.VerificaSelecaoManual().isEmpty()) {
        // An edit ends the transaction at once, with a notice if it is out of balance: no
        // counterpart is expected to follow.
        if (!insercao) {
            CloseTransacao(true, false);
            return;
        }
        TnClientDataSet* ds = m_lcto.nClientDataSet.get();
        // While rows are being inserted, a row with one account keeps the transaction open until
        // it balances. A debit of 100 leaves it open, and the credit of 100 that follows closes
        // it. A row with both accounts closes it by itself, though the user is asked first if
        // earlier rows still differ.
        const bool ambos = !ds->FieldByName(QStringLiteral("CONTACTBDEB"))->IsNull()
            && !ds->FieldByName(QStringLiteral("CONTACTBCRED"))->IsNull();
        if (ambos || !PossuiDifTransacao())
            CloseTransacao(true, true);
        return;
    }
    // With a manual selection the user is told of the difference, but the transaction is not
    // closed here.
    if (PossuiDifTransacao())
        nMessageDlg(kDiferencaTransacao, TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}

// Does nothing unless a transaction is in progress and transactions are in force.
void TVornTelaLctoCtb::AposPost()
{
    if (m_lcto.TransacaoAtual() == 0 || !m_lcto.TransacoesEmVigor())
        return;
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    // An import has nobody to ask, so a row with both accounts closes the transaction unchecked
    // and a one-sided row leaves it open for the next one.
    if (m_lcto.Importacao()) {
        if (!ds->FieldByName(QStringLiteral("CONTACTBDEB"))->IsNull() && !ds->FieldByName(QStringLiteral("CONTACTBCRED"))->IsNull())
            CloseTransacao(false, false);
        return;
    }
    CanCloseTransacao(Nutilform::GetFormInsercao(&m_lcto));
}

// Gives a new row its company when none has been set; a company already there is not overwritten.
// The selection's company comes first, then the active one of the session. If both are zero the
// field stays null.
void TVornTelaLctoCtb::EmpresaNovaLinha()
{
    TField* f = m_lcto.nClientDataSet->FieldByName(QStringLiteral("CODIGOEMPRESA"));
    if (!m_form || m_lcto.Importacao() || !f->IsNull())
        return;
    int empresa = m_lcto.GetCodigoEmpresaSelecao();
    if (empresa == 0)
        empresa = int(Nutilproduto::TextoParaInt64(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0));
    if (empresa != 0)
        f->SetValue(empresa);
}

// Lets the transaction go without checking its balance, so cancelling a row raises no message
// about a difference.
void TVornTelaLctoCtb::AposCancelar()
{
    if (!m_lcto.Importacao())
        CloseTransacao(false, false);
}

// An open row is cancelled first so that its values do not go into the old transaction. If the
// user then refuses to close a transaction that differs, its number is still current: no new one
// is taken and the appended row continues it.
void TVornTelaLctoCtb::actCriarTransacao()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (Editando(ds))
        ds->Cancel();
    if (m_lcto.TransacaoAtual() != 0)
        CloseTransacao(true, true);
    if (m_lcto.TransacaoAtual() == 0)
        m_lcto.GetNextTransacao();
    ds->Append();
}

// Takes the transaction up from the row the cursor is on, so number, date and type must be read
// before Append moves to the new row. On an empty dataset it just appends.
void TVornTelaLctoCtb::actContinuarTransacao()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (Editando(ds))
        ds->Cancel();
    if (m_lcto.TransacaoAtual() != 0)
        CloseTransacao(false, false);
    // The previous transaction was closed without a question, so the current number is normally
    // zero here; the test keeps one that stayed open from being replaced.
    if (m_lcto.TransacaoAtual() == 0 && ds->RecordCount() > 0)
        m_lcto.ContinuarTransacao(ds->FieldByName(QStringLiteral("TRANSCTB"))->AsLargeInt(),
                                  ds->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate(),
                                  ds->FieldByName(QStringLiteral("TIPOLANCAMENTO"))->AsString());
    ds->Append();
}

// A null number on a row being inserted is shown as a new transaction; on a stored row it stays
// blank.
QString TVornTelaLctoCtb::TRANSCTBGetText(TField* campo)
{
    if (campo->IsNull() && Nutilform::GetFormInsercao(&m_lcto))
        return QStringLiteral("Nova...");
    return campo->IsNull() ? QString() : QString::number(campo->AsLargeInt());
}

// The field has two uses. Text typed is either the value of the field or, on a screen showing
// stored rows, the number of a transaction to go to; in the second case the field itself is not
// changed.
void TVornTelaLctoCtb::TRANSCTBSetText(TField* campo, const QString& texto)
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    // Going to a transaction applies while editing, and while inserting just in fetch mode 2. An
    // ordinary insertion stores the number typed.
    const bool navegar = m_lcto.ModoTela()
        && (ds->State() == dsEdit || (ds->State() == dsInsert && m_lcto.ModoFetch() == 2));
    if (!navegar) {
        const QString t = texto.trimmed();
        // `ok` starts true so that an empty text, which is not parsed, passes the test and stores
        // null. Text that is not a number raises an error tied to this field.
        bool ok = true;
        const qint64 n = t.isEmpty() ? 0 : t.toLongLong(&ok);
        if (!ok)
            throw EnField(campo->FieldName(), QStringLiteral("Número de transação inválido: ") + t);
        campo->SetValue(t.isEmpty() ? QVariant() : QVariant(n));
        return;
    }
    // In a search, text that is not a number reads as 0 and is ignored, unlike the error given
    // when a value is being stored.
    const qint64 n = Nutilproduto::TextoParaInt64(texto.trimmed(), 0);
    const int c = m_lcto.PegarCodigoEmpresa().toInt();
    if (c == 0 || n == 0)
        return;
    QString filtro;
    // Fetch mode 2 passes a filter limited to the selected period when both ends of it are known;
    // in other modes the filter stays empty.
    if (m_lcto.ModoFetch() == 2) {
        filtro = QStringLiteral("CODIGOEMPRESA = %1 and TRANSCTB = %2").arg(c).arg(n);
        const QDate ini = m_lcto.GetDataInicialSelecao(), fim = m_lcto.GetDataFinalSelecao();
        if (ini.isValid() && fim.isValid())
            filtro += QStringLiteral(" and DATALCTOCTB between '%1' and '%2'").arg(ini.toString(Qt::ISODate), fim.toString(Qt::ISODate));
    }
    if (!Vornsfuncoes_u::LocalizarTransacaoDM(c, *ds, filtro, n))
        nMessageDlg(QStringLiteral("Este lançamento encontra-se fora do período selecionado ou não existe!"),
                    TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}

// Leaving the field with another number makes that transaction the current one, with the date and
// type of the previous one carried over. An unchanged number does nothing, so the current
// transaction is not restarted by simply passing through the field.
void TVornTelaLctoCtb::TRANSCTBExit()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (!Editando(ds))
        return;
    const qint64 t = ds->FieldByName(QStringLiteral("TRANSCTB"))->AsLargeInt();
    if (t != m_lcto.TransacaoAtual())
        m_lcto.ContinuarTransacao(t, m_lcto.OldTransDate(), m_lcto.OldTransTipoLcto());
}

// Offers a check of the entries typed in this session before the form closes. It does not alter
// `podeFechar`, so neither answer keeps the form open. It is skipped when nothing was inserted,
// when the user lacks the right, when the register is empty or when the checking module is not
// registered.
void TVornTelaLctoCtb::FFormOnCloseQuery(bool& podeFechar)
{
    if (!podeFechar || !m_lcto.VerificaSelecaoManual().isEmpty() || m_lcto.Importacao() || !m_lcto.TeveInsercao())
        return;
    TnDMDireitoUsuario* direitos = nDMDireitoUsuario();
    if (direitos && !direitos->TemDireito(QStringLiteral("DireitoLctoConferencia")))
        return;
    if (m_lcto.nClientDataSet->RecordCount() == 0)
        return;
    const QString classe = QStringLiteral("TVornDPConferirLctoCtbDigitacao");
    if (!Nutilform::ClasseRegistrada(classe))
        return;
    if (nMessageDlg(QStringLiteral("Deseja conferir os lançamentos digitados?"), TnTipoDlg::Confirmacao, {kSim, kNao}, 1) != 0)
        return;
    TnDM* dm = Nutilform::CriarDM(classe, &m_lcto);
    if (auto* p = dynamic_cast<TnDMPowerParam*>(dm)) {
        // Sets a parameter only if the module has it, so a missing one is passed over and not
        // taken for an error.
        auto definir = [p](const char* alias, const QVariant& v) {
            if (TnParam* par = p->npqPowerParam.VerificaParametro(QLatin1String(alias)))
                par->SetValue(v);
        };
        const QString estab = ExternalVar(QStringLiteral("gCodigoEstabAtiva")).trimmed();
        definir("pCodigoEmpresa", ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")));
        // An active branch of "0" is passed as an empty text and not as branch number 0.
        definir("pCodigoEstab", estab == QLatin1String("0") ? QString() : estab);
        // The moment the form was created, the present moment and the user's code together narrow
        // the check to what this user entered while the screen was open.
        definir("pDataHoraInicial", m_lcto.DataHoraIniFrmCriado());
        definir("pDataHoraFinal", QDateTime::currentDateTime());
        definir("pCodigoUsuario", Nutilsessao::CodigoUsuario());
    }
    Nutilform::AbridorClasses().ShowFormModal(dm);
    Nutilform::DestruirDM(classe);
}

// ---------------------------------------------------------------- balances

QString TVornTelaLctoCtb::BuscarSaldo(int estab, const QDate& data, qint64 conta)
{
    // The cache holds the two totals and the nature, not the finished text, so that AtualizarSaldo
    // can move them without reading the database again.
    const auto chave = std::make_tuple(data, estab, conta);
    auto it = m_saldos.find(chave);
    if (it != m_saldos.end())
        return FormatarSaldo(it->second.natureza, it->second.debito, it->second.credito);
    const int empresa = m_lcto.PegarCodigoEmpresa().toInt();
    TnUtilCtb& ctb = ControleCTB();
    ctb.SetCodigoEmpresa(empresa);
    // An invalid account shows zero and is not cached, so it is tested again the next time.
    if (!ctb.ContaValida(conta))
        return FormatarSaldo(0, {}, {});
    TnParansSaldoCtb p;
    p.CodigoEmpresa = empresa;
    p.CodigoEstab = QString::number(estab);
    p.RelacionarFilial = true;
    p.ContaCtbInclusion = QString::number(conta);
    // The movement read is the one before the start date, so the day after is asked for to take
    // the entry's own day in. AtualizarSaldo counts on this: an entry also moves the cached
    // balance of its own date.
    p.DataInicial = p.DataFinal = data.addDays(1);
    p.ConsiderarFiltroLctoCtb = false;
    Saldo s;
    {
        TVornRepositorioSaldoCtb repo;
        auto cur = repo.CriarMovSaldoCtbAnterior(p);
        for (cur->First(); !cur->Eof(); cur->Next()) {
            s.debito += cur->FieldByName(QStringLiteral("VALORDEB"))->AsDecimal();
            s.credito += cur->FieldByName(QStringLiteral("VALORCRED"))->AsDecimal();
        }
    }
    const auto nat = ConexaoHost().ExecuteQuery(
        QStringLiteral("select NATURSALDO from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"),
        {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}});
    // An account missing from the chart gets nature 0, which FormatarSaldo shows as zero.
    s.natureza = nat->Next() ? nat->Value(0).toInt() : 0;
    m_saldos.emplace(chave, s);
    return FormatarSaldo(s.natureza, s.debito, s.credito);
}

void TVornTelaLctoCtb::AtualizarSaldo(int operacao, int lado, int estab, const QDate& data, qint64 conta,
                                      const Decimal& valor, const QString& tipo)
{
    // Entries of type LF stay out of these balances, just as TextoSaldo shows none for them. A row
    // without an account on this side ends here too, so callers may pass both sides without
    // testing.
    if (tipo.trimmed() == QLatin1String("LF") || conta == 0 || !data.isValid())
        return;
    // every cached day of the branch and account on or after the entry's date moves
    const Decimal delta = operacao == 2 ? -valor : valor;
    // A balance includes the days before it, so an entry of 50 on the 10th moves the cached
    // balances of the 10th and the 12th, but not that of the 9th. Days not yet cached need
    // nothing, as they are read when shown.
    for (auto& [chave, s] : m_saldos)
        if (std::get<1>(chave) == estab && std::get<2>(chave) == conta && std::get<0>(chave) >= data)
            (lado == 1 ? s.debito : s.credito) += delta;
}

// Has to run before the post, while the fields still hold the old values beside the new ones. When
// the screen shows no balances there is nothing to keep.
void TVornTelaLctoCtb::AtualizarSaldosAntesPost(bool edicao)
{
    if (!m_lcto.ModoTela() || m_lcto.Importacao())
        return;
    const int opcao = m_lcto.TipoExibeTituloSaldo();
    if (opcao != teAmbos && opcao != teSaldo)
        return;
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    auto f = [&](const char* n) { return ds->FieldByName(QLatin1String(n)); };
    const int estab = f("CODIGOESTAB")->AsInteger();
    const QDate data = f("DATALCTOCTB")->AsDate();
    const Decimal valor = f("VALORLCTOCTB")->AsDecimal();
    const QString tipo = f("TIPOLANCAMENTO")->AsString();
    // Each side is worked out apart, because an edit may change the account of one and leave the
    // other as it was.
    const struct { int lado; const char* campo; } lados[] = {{1, "CONTACTBDEB"}, {-1, "CONTACTBCRED"}};
    for (const auto& l : lados) {
        const qint64 conta = f(l.campo)->AsLargeInt();
        if (!edicao) {
            AtualizarSaldo(1, l.lado, estab, data, conta, valor, tipo);
            continue;
        }
        const qint64 contaOld = f(l.campo)->OldValue().toLongLong();
        const int estabOld = f("CODIGOESTAB")->OldValue().toInt();
        const QDate dataOld = Nutilproduto::ParaData(f("DATALCTOCTB")->OldValue());
        const Decimal valorOld = Decimal::FromVariant(f("VALORLCTOCTB")->OldValue());
        const QString tipoOld = f("TIPOLANCAMENTO")->OldValue().toString();
        // If only the value changed, the difference is enough: from 100 to 130 adds 30 to the
        // side. A smaller value gives a negative difference and lowers it.
        if (contaOld == conta && estabOld == estab && dataOld == data && tipoOld == tipo) {
            AtualizarSaldo(1, l.lado, estab, data, conta, valor - valorOld, tipo);
            continue;
        }
        // another account, branch, day or type: both are read again when shown
        for (auto it = m_saldos.begin(); it != m_saldos.end();) {
            const auto& [d, e, c] = it->first;
            if ((e == estab && c == conta) || (e == estabOld && c == contaOld))
                it = m_saldos.erase(it);
            else
                ++it;
        }
    }
}

// Takes the row out of the cached balances before it disappears. A register on a manual selection
// is left out, unlike in the step before a post.
void TVornTelaLctoCtb::AtualizarSaldosAntesDelete()
{
    if (!m_lcto.ModoTela() || m_lcto.Importacao() || !m_lcto.VerificaSelecaoManual().isEmpty())
        return;
    const int opcao = m_lcto.TipoExibeTituloSaldo();
    if (opcao != teAmbos && opcao != teSaldo)
        return;
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    auto f = [&](const char* n) { return ds->FieldByName(QLatin1String(n)); };
    // the stored row (an unsaved edit is not in the balances)
    auto antigo = [&](const char* n) { return ds->State() == dsEdit ? f(n)->OldValue() : f(n)->Value(); };
    const int estab = antigo("CODIGOESTAB").toInt();
    const QDate data = Nutilproduto::ParaData(antigo("DATALCTOCTB"));
    const Decimal valor = Decimal::FromVariant(antigo("VALORLCTOCTB"));
    const QString tipo = antigo("TIPOLANCAMENTO").toString();
    // Operation 2 subtracts. A side without an account is passed as 0, which AtualizarSaldo
    // ignores.
    AtualizarSaldo(2, 1, estab, data, antigo("CONTACTBDEB").toLongLong(), valor, tipo);
    AtualizarSaldo(2, -1, estab, data, antigo("CONTACTBCRED").toLongLong(), valor, tipo);
}

// Gives the parent account's number and description for one side. The two are empty when titles
// are not shown, the dataset is closed, or the account or company is missing.
std::pair<QString, QString> TVornTelaLctoCtb::TextoTitulo(int lado)
{
    const int opcao = m_lcto.TipoExibeTituloSaldo();
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if ((opcao != teAmbos && opcao != teTitulo) || !ds->Active())
        return {};
    const qint64 conta = ds->FieldByName(lado == 1 ? QStringLiteral("CONTACTBDEB") : QStringLiteral("CONTACTBCRED"))->AsLargeInt();
    const int empresa = m_lcto.PegarCodigoEmpresa().toInt();
    if (conta == 0 || empresa == 0)
        return {};
    // The key is company and account with no side, so an account used for debit in one row and
    // credit in another is looked up once. AposRefresh clears this cache.
    const auto chave = std::pair{empresa, conta};
    if (auto it = m_titulos.find(chave); it != m_titulos.end())
        return it->second;
    TnUtilCtb& ctb = ControleCTB();
    ctb.SetCodigoEmpresa(empresa);
    // The shared accounting helper is asked through its debit members for either side; they serve
    // here simply to find the parent of an account. The company must be set first.
    ctb.SetContaDeb(conta);
    const std::pair<QString, QString> t{ctb.GetContaDebPai() ? QString::number(ctb.GetContaDebPai()) : QString(),
                                        ctb.GetDescrDebPai()};
    m_titulos[chave] = t;
    return t;
}

// An empty text hides the balance, while an account without movement still shows a zero. Entries
// of type LF have no balance on this screen.
QString TVornTelaLctoCtb::TextoSaldo(int lado)
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    const int opcao = m_lcto.TipoExibeTituloSaldo();
    if (ds->FieldByName(QStringLiteral("TIPOLANCAMENTO"))->AsString() == QLatin1String("LF")
        || (opcao != teAmbos && opcao != teSaldo))
        return QString();
    TField* estab = ds->FieldByName(QStringLiteral("CODIGOESTAB"));
    TField* data = ds->FieldByName(QStringLiteral("DATALCTOCTB"));
    const qint64 conta = ds->FieldByName(lado == 1 ? QStringLiteral("CONTACTBDEB") : QStringLiteral("CONTACTBCRED"))->AsLargeInt();
    if ((estab->IsNull() && data->IsNull()) || conta == 0)
        return QString();
    return BuscarSaldo(estab->AsInteger(), data->AsDate(), conta);
}

TVornTelaLctoCtb::TotaisDia TVornTelaLctoCtb::CheckSaldoPeriodo()
{
    // These zeros are what an import or a row without a date gets back.
    TotaisDia t{QStringLiteral("R$ 0,00"), QStringLiteral("R$ 0,00"), QStringLiteral("R$ 0,00"), 0};
    if (m_lcto.Importacao())
        return t;
    const QDate data = m_lcto.nClientDataSet->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate();
    if (!data.isValid())
        return t;
    // Sums the day over the whole company, with no condition on the branch or the account, so it
    // tells whether that day's entries balance.
    const auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select cast(sum(VALORDEB) as numeric(18,2)), cast(sum(VALORCRED) as numeric(18,2)) "
                       "from SALDOCTB where CODIGOEMPRESA = :e and DATASALDO = :d"),
        {{QStringLiteral("e"), m_lcto.PegarCodigoEmpresa().toInt()}, {QStringLiteral("d"), data}});
    Decimal deb, cred;
    if (cur->Next()) {
        deb = Decimal::FromVariant(cur->Value(0));
        cred = Decimal::FromVariant(cur->Value(1));
    }
    const QString masc = QStringLiteral("R$ #,##0.00");
    const Decimal dif = deb - cred;
    t.debito = FormatFloat(masc, deb);
    t.credito = FormatFloat(masc, cred);
    // The difference is shown without its sign, and the colour tells the direction: debits of 80
    // and credits of 100 show 20 in colour 255, the opposite case shows 20 in 16711680, and equal
    // totals use 0.
    t.diferenca = FormatFloat(masc, dif.Abs());
    t.cor = dif.IsZero() ? 0 : (deb < cred ? 255 : 16711680);
    return t;
}

// ---------------------------------------------------------------- last entries

Nutildb::TnResultadoSQL TVornTelaLctoCtb::GetUltimosLctosUsu()
{
    // The newest are taken to be those with the highest keys of the company, not those with the
    // latest date. The history is joined on the left so that an entry without one is still listed.
    TnDMConexao& con = ConexaoHost();
    // ordered first, then limited (the ten newest of the user)
    const QString sql = con.LimitarLinhas(
        QStringLiteral("select L.CODIGOEMPRESA, L.CODIGOUSUARIO, L.CHAVELCTOCTB, L.TRANSCTB, L.TIPOLANCAMENTO, L.CODIGOESTAB, "
                       "L.DATALCTOCTB, L.CONTACTBDEB, L.CONTACTBCRED, L.VALORLCTOCTB, L.CODIGOHISTCTB, L.COMPLHIST, "
                       "L.CODIGOORIGLCTOCTB, H.DESCRHISTCTB from LCTOCTB L "
                       "left join HISTORICOCTB H on H.CODIGOHISTCTB = L.CODIGOHISTCTB "
                       "where L.CODIGOEMPRESA = :pCodigoEmpresa and L.CODIGOUSUARIO = :pCodigousuario "
                       "and L.DATALCTOCTB between :pDataIni and :pDataFim "
                       "order by L.CODIGOEMPRESA, L.CHAVELCTOCTB desc"),
        10);
    return Nutildb::AbrirSQL(sql,
                    {{QStringLiteral("pCodigoEmpresa"), m_lcto.GetCodigoEmpresaSelecao()},
                     {QStringLiteral("pCodigousuario"), Nutilsessao::CodigoUsuario()},
                     {QStringLiteral("pDataIni"), m_lcto.GetDataInicialSelecao()},
                     {QStringLiteral("pDataFim"), m_lcto.GetDataFinalSelecao()}},
                    &con);
}

// Builds the in-memory list on first use and returns the same dataset afterwards, so the frame may
// keep its address. CarregarUltimosLctoUsuario fills it.
TnClientDataSet& TVornTelaLctoCtb::nClientDataSetUlt()
{
    if (!m_ult) {
        m_ult = std::make_unique<TnClientDataSetMem>(QStringLiteral("nClientDataSetUlt"));
        TnClientDataSet& u = *m_ult;
        // The names match the columns of GetUltimosLctosUsu, since rows are copied by name; a new
        // column has to be added in both. HISTORICO is the exception, worked out while loading. A
        // field without a label is hidden but still copied.
        const struct { const char* nome; TFieldType tipo; int tam; const char* rotulo; } campos[] = {
            {"CODIGOEMPRESA", ftInteger, 0, nullptr}, {"CODIGOUSUARIO", ftInteger, 0, nullptr},
            {"TRANSCTB", ftFloat, 0, "Transação"}, {"CHAVELCTOCTB", ftInteger, 0, "Sequência"},
            {"CODIGOESTAB", ftInteger, 0, "Filial"}, {"DATALCTOCTB", ftDate, 0, "Data"},
            {"TIPOLANCAMENTO", ftString, 2, "Tipo do Lançamento"}, {"CODIGOORIGLCTOCTB", ftString, 2, "Origem Lançamento"},
            {"CONTACTBDEB", ftFloat, 0, "Debite"}, {"CONTACTBCRED", ftFloat, 0, "Credite"},
            {"HISTORICO", ftString, 300, "Histórico"}, {"VALORLCTOCTB", ftFloat, 0, "Valor"},
            {"CODIGOHISTCTB", ftInteger, 0, nullptr}, {"COMPLHIST", ftString, 300, nullptr},
            {"DESCRHISTCTB", ftString, 100, nullptr},
        };
        for (const auto& c : campos) {
            TField* f = u.AddField(QLatin1String(c.nome), c.tipo, c.tam);
            if (c.rotulo)
                f->DisplayLabel = QString::fromUtf8(c.rotulo);
            else
                f->Visible = false;
        }
        u.FieldByName(QStringLiteral("VALORLCTOCTB"))->DisplayFormat = QStringLiteral("#,##0.00");
        u.CreateDataSet();
    }
    return *m_ult;
}

void TVornTelaLctoCtb::CarregarUltimosLctoUsuario()
{
    if (!m_lcto.ExibirUltimosLancamentos())
        return;
    // The query runs before the list is emptied, so if it fails the previous list is still there.
    Nutildb::TnResultadoSQL lidos = GetUltimosLctosUsu();
    TnClientDataSet& u = nClientDataSetUlt();
    u.DisableControls();
    u.EmptyDataSet();
    for (lidos->First(); !lidos->Eof(); lidos->Next()) {
        u.Append();
        // A field the query does not return is passed over. HISTORICO is one of those, and is
        // composed next from the history's description and the entry's complement.
        for (int i = 0; i < u.FieldCount(); ++i)
            if (TField* o = lidos->FindField(u.Fields(i)->FieldName()))
                u.Fields(i)->SetValue(o->Value());
        u.FieldByName(QStringLiteral("HISTORICO"))
            ->SetValue(Nutil::MontarHist(lidos->FieldByName(QStringLiteral("DESCRHISTCTB"))->AsString(),
                                         lidos->FieldByName(QStringLiteral("COMPLHIST"))->AsString()));
        u.Post();
    }
    u.First();
    u.EnableControls();
}

// Brings the cursor to an entry picked in one of the side lists. A row under edit loses its
// changes, while a new row is posted before the move.
void TVornTelaLctoCtb::OnDoubleClickGridLcto(int empresa, qint64 chave)
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (ds->State() == dsEdit)
        ds->Cancel();
    else if (ds->State() == dsInsert)
        ds->Post();
    const QString campos = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");
    const QVariant valores(QVariantList{empresa, chave});
    // In fetch mode 2 the dataset may not hold the entry yet, so it is fetched by key and looked
    // for again. In other modes an entry that is not loaded leaves the cursor where it was.
    if (!ds->Locate(campos, valores) && m_lcto.ModoFetch() == 2) {
        ds->FetchRegistros(QStringLiteral("CODIGOEMPRESA = %1 and CHAVELCTOCTB = %2").arg(empresa).arg(chave));
        ds->Locate(campos, valores);
    }
}

// ---------------------------------------------------------------- managerial and activity split

bool TVornTelaLctoCtb::LinhaPendente() const { return Editando(m_lcto.nClientDataSet.get()); }

// True means the caller must stop, whether or not a message could be shown.
bool TVornTelaLctoCtb::SemGravar(const QString& aviso)
{
    // an unsaved row has no key to split yet: the user is told (when one can be) and nothing opens
    if (!LinhaPendente())
        return false;
    if (Nutilsessao::ConexaoInterativa())
        nMessageDlg(aviso, TnTipoDlg::Aviso, {QStringLiteral("Ok")});
    return true;
}

// `lado` is 1 for the debit and -1 for the credit, as in the other methods with that parameter. An
// account that VerificarContaRateio does not accept on the entry's date opens nothing.
void TVornTelaLctoCtb::actLctoGer(int lado)
{
    if (SemGravar(QStringLiteral("É necessário gravar o lançamento atual antes de fazer o lançamento gerencial!")))
        return;
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    const qint64 conta = ds->FieldByName(lado == 1 ? QStringLiteral("CONTACTBDEB") : QStringLiteral("CONTACTBCRED"))->AsLargeInt();
    TVornGerencialLctoCtb& ger = m_lcto.Gerencial();
    if (!ger.VerificarContaRateio(m_lcto.PegarCodigoEmpresa().toInt(), ds->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate(),
                                  conta))
        return;
    if (lado == 1)
        ger.CarregarContaDebGerencial(conta);
    else
        ger.CarregarContaCredGerencial(conta);
    // The rows are narrowed to this entry and account before the form opens. The 0 passed next
    // makes it open even when the apportionment is already complete, because here the user asked
    // for it.
    ger.AtualizarFiltroLctoGer({QStringLiteral("CHAVELCTOCTB"), QStringLiteral("CONTACTB")});
    MostrarCadastroGerencial(0);
}

void TVornTelaLctoCtb::MostrarCadastroGerencial(qint64 conta)
{
    if (!((m_lcto.ModoTela() && !m_lcto.Importacao()) || m_lcto.ModoAnalitico()))
        return;
    const int empresa = m_lcto.PegarCodigoEmpresa().toInt();
    // When called with an account, the form is skipped if the shares already come to exactly 100
    // and the register is not set to show it anyway. A total of 90 still opens it.
    if (conta != 0 && !m_lcto.MostraCadLctoGer() && m_lcto.Gerencial().VerificarPorcentContaRateio(conta, empresa) == Decimal(100))
        return;
    TVornDMLctoGer* ger = m_lcto.Gerencial().GetDMLctoGer();
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    // Branch and rate come from the entry, so they are handed over on each opening; the module and
    // its form are kept from one entry to the next.
    ger->SetCodigoEstab(ds->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger());
    ger->SetValorCotacaoMoeda(ds->FieldByName(QStringLiteral("COTACAOMOEDA"))->AsDecimal());
    if (!ger->Form())
        ger->CriarForm();
    // The filter goes first so that the totals are worked out on the rows of this entry and not on
    // those of the entry shown before.
    ger->AtualizarFiltroChaveLctoCtb();
    ger->MostrarParams();
    ger->CalcularTotais();
    Nutilform::AbridorClasses().ShowFormModal(ger);
}

void TVornTelaLctoCtb::actLctoAtiv(int lado)
{
    if (SemGravar(QStringLiteral("É necessário gravar o lançamento atual antes de fazer o lançamento das atividades!")))
        return;
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    TInfoLctoCtb info;
    info.CodigoEmpresa = m_lcto.PegarCodigoEmpresa().toInt();
    info.ChaveLctoCtb = ds->FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
    info.DataLctoCtb = ds->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate();
    info.ValorLcto = ds->FieldByName(QStringLiteral("VALORLCTOCTB"))->AsDecimal();
    info.ContaCtb = ds->FieldByName(lado == 1 ? QStringLiteral("CONTACTBDEB") : QStringLiteral("CONTACTBCRED"))->AsLargeInt();
    info.NaturezaLctoCtb = lado;
    // The classification belongs to a company's chart, so the company has to be set on the shared
    // helper before it is asked for.
    ControleCTB().SetCodigoEmpresa(info.CodigoEmpresa);
    info.ClassifConta = ControleCTB().ClassifConta(info.ContaCtb);
    // An account with no rules, its own or from an account above it, opens nothing. The search
    // also makes the rules found the current ones, and GetAtividades copies those, so no other
    // search may come between the two calls.
    if (!TServicoAtividade::ProcurarClassif(info))
        return;
    TVornDMLctoAtivDiferenc* ativ = GetDMLctoATiv();
    if (!ativ->Form())
        ativ->CriarForm();
    ativ->SetCdsAtividades(TServicoAtividade::GetAtividades());
    ativ->AtualizarFiltroChaveLctoCtb(info);
    ativ->MostrarParams();
    Nutilform::AbridorClasses().ShowFormModal(ativ);
}

TVornDMLctoAtivDiferenc* TVornTelaLctoCtb::GetDMLctoATiv()
{
    if (!m_ativ) {
        const QString classe = QStringLiteral("TVornDMLctoAtivDiferenc");
        // A register opened on chosen entries and an import get instances of their own, so their
        // filters and settings do not disturb the ordinary one. The suffix is kept because the
        // destructor needs it to find the instance again.
        if (!m_lcto.Importacao() && m_lcto.VerificaSelecaoManual().contains(QLatin1String("CHAVELCTOCTB"), Qt::CaseInsensitive)) {
            m_sufixoAtiv = QStringLiteral("Individual");
            m_ativ = Nutilform::CriarDM<TVornDMLctoAtivDiferenc>(classe, nullptr, m_sufixoAtiv);
            m_ativ->SetVerificaSelecaoManual(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"));
        } else if (m_lcto.Importacao()) {
            m_sufixoAtiv = QStringLiteral("Import");
            m_ativ = Nutilform::CriarDM<TVornDMLctoAtivDiferenc>(classe, nullptr, m_sufixoAtiv);
            // An import works without a form, so the module is prepared for that before it is
            // marked as importing.
            m_ativ->ConfigurarSemTela();
            m_ativ->SetImportacao(true);
        } else {
            m_ativ = Nutilform::CriarDM<TVornDMLctoAtivDiferenc>(classe);
        }
    }
    // The dataset may have been closed since the last use, so this is tested on each call and not
    // just on creation.
    if (!m_ativ->nClientDataSet->Active())
        m_ativ->Abrir();
    return m_ativ;
}

// ---------------------------------------------------------------- field behaviour

namespace {

// The position of a name is the index of its value in the list built by
// nClientDataSetCODIGOHISTCTBChange. The two must keep the same order, or an account name would be
// put where a date belongs.
const char* const kVariaveis[] = {
    "[DICTEXTOCONTACRED]", "[DICTEXTOCONTACREDLOWER]", "[DICTEXTOCONTACREDUPPER]", "[DICTEXTOCONTADEB]",
    "[DICTEXTOCONTADEBLOWER]", "[DICTEXTOCONTADEBUPPER]", "[DICDATAMESANOANTERIOR]", "[DICDATAMESANOATUAL]",
};

} // namespace

// Fills the known variables of a history into the complement. The bracketed names of the
// description, in order, match the pieces of the complement parted by "|". With
// "[DICTEXTOCONTADEB]" worth "Caixa", the complement "Banco|" becomes "Caixa|", while "Caixa
// geral|" stays as typed.
QString TVornTelaLctoCtb::MontarComplemento(const QString& descricao, const QString& complemento,
                                            const QStringList& valores, bool* temVariavel)
{
    QStringList tokens;
    QString d = descricao;
    // Each name is cut from a copy of the description, so the next search finds the following one.
    // A "[" that is not closed ends the loop, which could not advance past it.
    for (qsizetype i = d.indexOf(u'['); i >= 0; i = d.indexOf(u'[')) {
        const qsizetype f = d.indexOf(u']', i);
        if (f < 0)
            break;
        tokens << d.mid(i, f - i + 1);
        d.remove(i, f - i + 1);
    }
    bool variavel = false;
    QString r;
    const QStringList pecas = complemento.split(u'|');
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        QString v;
        for (size_t k = 0; k < std::size(kVariaveis); ++k)
            if (tokens.at(i).compare(QLatin1String(kVariaveis[k]), Qt::CaseInsensitive) == 0) {
                // `value` gives an empty text past the end of the list, so a caller may pass fewer
                // values than there are variables.
                v = valores.value(qsizetype(k));
                variavel = true;
            }
        QString peca = v;
        // "abc|" splits into "abc" and an empty tail. The test keeps that tail from being taken as
        // an empty answer, while an empty piece in the middle still counts as one.
        if (i < pecas.size() && (i < pecas.size() - 1 || !pecas.at(i).isEmpty())) {
            const QString typed = pecas.at(i);
            // What was typed is kept if there is no value to put in, which covers names that are
            // not known variables, or if it already contains the value. Otherwise the value takes
            // its place, so a change of account replaces the former name.
            if (v.isEmpty() || typed.contains(v, Qt::CaseInsensitive))
                peca = typed;
        }
        r += peca + QStringLiteral("|");
    }
    if (temVariavel)
        *temVariavel = variavel;
    // Without a known variable the complement goes back untouched, so free text is not rewritten
    // with added "|" marks.
    return variavel ? r : complemento;
}

QString TVornTelaLctoCtb::GetHistorico()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    TField* h = ds->FieldByName(QStringLiteral("CODIGOHISTCTB"));
    if (h->IsNull())
        return QString();
    // The description is taken from the row's lookup field when there is one with a value, which
    // spares a query.
    if (TField* l = ds->FindField(QStringLiteral("DescrHistCtb")); l && !l->IsNull())
        return l->AsString();
    return Nutilproduto::PegarValor(QStringLiteral("select DESCRHISTCTB from HISTORICOCTB where CODIGOHISTCTB = ?"),
                                    {h->AsInteger()})
        .toString();
}

// Runs on leaving the history and either account, since the variables may name the accounts. It
// does nothing until a history is chosen.
void TVornTelaLctoCtb::nClientDataSetCODIGOHISTCTBChange()
{
    if (m_lcto.Importacao() || !(m_lcto.ModoTela() || m_lcto.ModoAnalitico()))
        return;
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (ds->FieldByName(QStringLiteral("CODIGOHISTCTB"))->IsNull())
        return;
    const int empresa = m_lcto.PegarCodigoEmpresa().toInt();
    auto texto = [&](const char* campo) {
        const QVariant conta = ds->FieldByName(QLatin1String(campo))->Value();
        if (conta.isNull())
            return QString();
        return Nutilproduto::PegarValor(QStringLiteral("select DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
                                        {empresa, conta.toLongLong()})
            .toString()
            .trimmed();
    };
    const QString cred = texto("CONTACTBCRED"), deb = texto("CONTACTBDEB");
    const QDate data = ds->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate();
    auto mesAno = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("MM/yyyy")) : QString(); };
    // Keep this in the order of kVariaveis. The earlier month is counted on the calendar, so a
    // January entry gives December of the year before; without a date both months are empty.
    const QStringList valores{cred, cred.toLower(), cred.toUpper(), deb, deb.toLower(), deb.toUpper(),
                              mesAno(data.isValid() ? data.addMonths(-1) : data), mesAno(data)};
    TField* complHist = ds->FieldByName(QStringLiteral("COMPLHIST"));
    bool variavel = false;
    QString novo;
    // A failure while composing leaves the complement as it is and does not hold the user in the
    // field.
    try {
        novo = MontarComplemento(GetHistorico(), complHist->AsString(), valores, &variavel);
    } catch (const Exception&) {
        return;
    }
    // Writing only a changed text spares the row a pointless change notice.
    if (variavel && novo != complHist->AsString())
        complHist->SetValue(novo);
}

// Narrows the account lookup by the entry's type for companies under IFRS. LS and LF admit the LN
// accounts besides their own, LN admits only its own, and another type narrows nothing. An
// existing filter is kept and added to.
void TVornTelaLctoCtb::DoDepoisCriarFiltroCONTACTB(QString& filtro)
{
    if (!m_lcto.GetEhOptanteIFRS())
        return;
    const QString tipo = m_lcto.nClientDataSet->FieldByName(QStringLiteral("TIPOLANCAMENTO"))->AsString().trimmed();
    QString r;
    if (tipo == QLatin1String("LN"))
        r = QStringLiteral("TIPOCONTROLECONTABIL = 'LN'");
    else if (tipo == QLatin1String("LS"))
        r = QStringLiteral("TIPOCONTROLECONTABIL in ('LN', 'LS')");
    else if (tipo == QLatin1String("LF"))
        r = QStringLiteral("TIPOCONTROLECONTABIL in ('LN', 'LF')");
    if (!r.isEmpty())
        filtro = filtro.trimmed().isEmpty() ? r : filtro + QStringLiteral(" and (") + r + QStringLiteral(")");
}

void TVornTelaLctoCtb::DoDepoisCriarFiltroCODIGOHISTCTB(QString& filtro)
{
    // The groups are joined with "or", hence the bracket when they are added to an existing
    // filter. With no linked groups every history stays available.
    QStringList partes;
    for (int g : m_lcto.GruposHistoricoVinculados())
        partes << QStringLiteral("(CODIGOGRUPOHISTCTB = %1)").arg(g);
    if (partes.isEmpty())
        return;
    const QString r = partes.join(QStringLiteral(" or "));
    filtro = filtro.trimmed().isEmpty() ? r : filtro + QStringLiteral(" and (") + r + QStringLiteral(")");
}

// Completes whichever amount is missing. At a rate of 5, a value of 100 with no foreign amount
// gives 20; with a foreign amount of 30 the local value becomes 150. When both are present the
// foreign amount rules and the local one is rewritten.
void TVornTelaLctoCtb::SairCotacaoMoeda()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (!Editando(ds))
        return;
    TField* cot = ds->FieldByName(QStringLiteral("COTACAOMOEDA"));
    TField* moeda = ds->FieldByName(QStringLiteral("VALORLCTOMOEDA"));
    TField* reais = ds->FieldByName(QStringLiteral("VALORLCTOCTB"));
    // A zero rate stops here, because the first branch divides by it and the second would wipe the
    // local value.
    const Decimal q = cot->AsDecimal();
    if (q.IsZero())
        return;
    if (moeda->IsNull() && !reais->IsNull())
        moeda->SetAsDecimal(Nutil::RoundValor(Nutil::Dividir(reais->AsDecimal(), q)));
    else if (!moeda->IsNull())
        reais->SetAsDecimal(Nutil::RoundValor(q * moeda->AsDecimal()));
}

// A typed foreign amount rewrites the local value as the rate times that amount. A row where the
// foreign amount and the rate are both empty keeps its local value.
void TVornTelaLctoCtb::SairValorLctoMoeda()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (!Editando(ds))
        return;
    TField* cot = ds->FieldByName(QStringLiteral("COTACAOMOEDA"));
    TField* moeda = ds->FieldByName(QStringLiteral("VALORLCTOMOEDA"));
    if (moeda->IsNull() && cot->IsNull())
        return;
    ds->FieldByName(QStringLiteral("VALORLCTOCTB"))->SetAsDecimal(Nutil::RoundValor(cot->AsDecimal() * moeda->AsDecimal()));
}

// Matters only where the branch uses a functional currency on the entry's date. A missing foreign
// amount is worked out from the rate; one already filled is not changed.
void TVornTelaLctoCtb::SairValorLctoCtb()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (!Editando(ds)
        || !ControleOpcaoMoedaFuncional().GetUtilizaMoedaFunc(m_lcto.PegarCodigoEmpresa().toInt(),
                                                              ds->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger(),
                                                              ds->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate()))
        return;
    TField* cot = ds->FieldByName(QStringLiteral("COTACAOMOEDA"));
    TField* moeda = ds->FieldByName(QStringLiteral("VALORLCTOMOEDA"));
    const Decimal reais = Nutil::RoundValor(ds->FieldByName(QStringLiteral("VALORLCTOCTB"))->AsDecimal());
    const Decimal q = cot->AsDecimal();
    if (moeda->IsNull() && !q.IsZero()) {
        moeda->SetAsDecimal(Nutil::RoundValor(Nutil::Dividir(reais, q)));
        return;
    }
    // Both sides are rounded to the cent before they are compared, so a remainder of the
    // multiplication raises no notice. With a rate of 5 and a foreign amount of 20, a local value
    // of 101 does; the post is not prevented here.
    if (!moeda->IsNull() && Nutil::RoundValor(q * moeda->AsDecimal()) != reais)
        nMessageDlg(QStringLiteral("O valor em Real não esta fechando com o valor da moeda Estrangeira!"), TnTipoDlg::Informacao,
                    {QStringLiteral("Ok")});
}

// Locks the fixed data of a row that came from a programmed entry, for users without the right to
// change it. For those who have the right no field is touched.
void TVornTelaLctoCtb::ConfigurarCamposLctoProg()
{
    Nutilform::TnForm* form = m_lcto.Form();
    TnDMDireitoUsuario* direitos = nDMDireitoUsuario();
    if (!form || !direitos || direitos->TemDireito(QStringLiteral("DireitoAlteraDadoFixoLancamentoProg")))
        return;
    const bool programado = !m_lcto.nClientDataSet->FieldByName(QStringLiteral("CODIGOLCTOPROG"))->IsNull();
    // The same call locks and unlocks, so moving from a programmed row to an ordinary one frees
    // the fields again.
    for (const char* c : {"CONTACTBDEB", "CONTACTBCRED", "CODIGOHISTCTB", "COMPLHIST", "DATALCTOCTB", "TIPOLANCAMENTO",
                          "VALORLCTOCTB"})
        form->SetCampoHabilitado(QLatin1String(c), !programado);
    // These three also depend on a company option, which must not be overridden by the unlocking.
    form->SetCampoHabilitado(QStringLiteral("CODIGOLOTECTB"), !programado && m_lcto.GetUsaLote());
    form->SetCampoHabilitado(QStringLiteral("NUMERODCTO"), !programado && m_lcto.GetUsaNumeroDcto());
    form->SetCampoHabilitado(QStringLiteral("CODIGOORIGLCTOCTB"), !programado && m_lcto.GetUsaOrigemLctoCtb());
}

using namespace Nutilform;

// ---------------------------------------------------------------- programmed entries

bool TVornTelaLctoCtb::LctoProgEmUso()
{
    // Without a company there is nothing to ask, and programmed entries count as not in use.
    const int empresa = m_lcto.PegarCodigoEmpresa().toInt();
    return empresa != 0 && TnUtilControleLctoPadrao::EmUso(empresa);
}

void TVornTelaLctoCtb::ConfigurarLctoProg()
{
    if (Nutilform::TnForm* form = m_lcto.Form()) {
        const bool uso = LctoProgEmUso();
        form->SetCampoVisivel(QStringLiteral("CODIGOLCTOPROG"), uso);
        form->SetCampoHabilitado(QStringLiteral("CODIGOLCTOPROG"), uso);
    }
}

void TVornTelaLctoCtb::AtualizarGridLctosProgramados()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    // The frame's page needs a code and a date to know which entries to list. While one is missing
    // the previous list stays.
    if (m_fra && m_lctoProg && ds->Active()) {
        TField* codigo = ds->FieldByName(QStringLiteral("CODIGOLCTOPROG"));
        TField* data = ds->FieldByName(QStringLiteral("DATALCTOCTB"));
        if (!codigo->IsNull() && !data->IsNull()) {
            m_lctoProg->Abrir(m_lcto.PegarCodigoEmpresa().toInt(), codigo->AsInteger(), data->AsDate());
            m_fra->Mostrar();
        }
    }
    // Done on each call, even when no page exists: ConfigurarTela and the change of the code or
    // the date both come through here.
    if (m_lcto.GetUsaDifLancamento())
        m_lcto.SetControlarDiferenca(true);
}

void TVornTelaLctoCtb::CODIGOLCTOPROGExit()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    // the focus leaving this field while the template fills the row comes back here
    if (!Editando(ds) || m_preenchendoProg)
        return;
    // The code is required: the focus goes back to the field first, then the exception stops the
    // exit and tells the user why.
    if (ds->FieldByName(QStringLiteral("CODIGOLCTOPROG"))->IsNull()) {
        if (m_form)
            m_form->Eventos().FocarCampo(QStringLiteral("CODIGOLCTOPROG"));
        throw Exception(QStringLiteral("O código do Lançamento Programado é Obrigatório"));
    }
    // When the sequence check answers yes, the row belongs to a run already going, and the
    // template is not loaded over it again.
    if (ControleLctoPadrao().VerificarSequencia(false))
        return;
    ControleLctoPadrao().LimparChaveOld();
    InserirLctoProg();
}

void TVornTelaLctoCtb::InserirLctoProg()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    const int codigo = ds->FieldByName(QStringLiteral("CODIGOLCTOPROG"))->AsInteger();
    const int empresa = m_lcto.PegarCodigoEmpresa().toInt();
    // without a company yet the caller fills the row itself
    if (codigo == 0 || empresa == 0 || m_preenchendoProg)
        return;
    // The destructor runs even if the loading fails. It moves the focus before it clears the flag,
    // because that move makes the form leave the code field, and CODIGOLCTOPROGExit must still
    // find the flag set or it would load the template again.
    struct Foco
    {
        TVornTelaLctoCtb* t;
        ~Foco()
        {
            t->FocalizaCamposLctoPadrao();
            t->m_preenchendoProg = false;
        }
    } foco{this};
    m_preenchendoProg = true;
    ControleLctoPadrao().VerificarCarregarDados(empresa, codigo, *ds);
}

// The value is asked for first, then the focus goes to the first field of the list that can take
// it. If none can, it stays where the first call left it.
void TVornTelaLctoCtb::FocalizaCamposLctoPadrao()
{
    if (!m_form)
        return;
    TnEventosForm& ev = m_form->Eventos();
    ev.FocarCampo(QStringLiteral("VALORLCTOCTB"));
    for (const char* c : {"CODIGOESTAB", "NUMERODCTO", "DATALCTOCTB", "CODIGOHISTCTB", "CONTACTBDEB", "CONTACTBCRED", "COMPLHIST"})
        if (ev.CampoPodeFocar(QLatin1String(c))) {
            ev.FocarCampo(QLatin1String(c));
            return;
        }
}

// Carries a programmed sequence on into the row just appended. The row receives the code, and from
// the second one on (a counter above 1) the template is loaded at once.
void TVornTelaLctoCtb::AposInserir()
{
    if (m_lcto.Importacao() || !ControleLctoPadrao().VerificarSequencia(true))
        return;
    m_lcto.nClientDataSet->FieldByName(QStringLiteral("CODIGOLCTOPROG"))->SetValue(ControleLctoPadrao().CodigoLctoProg());
    if (ControleLctoPadrao().Contador() > 1)
        InserirLctoProg();
}

void TVornTelaLctoCtb::nDbGridEhLctoProgDblClick(int linha)
{
    if (!m_lctoProg)
        return;
    TnClientDataSet& cds = m_lctoProg->cdsLctoProg();
    // Rows are counted from 1. A double click outside them, or on a list that has shrunk, is
    // ignored.
    if (linha < 1 || linha > cds.RecordCount())
        return;
    cds.SetRecNo(linha);
    OnDoubleClickGridLcto(m_lcto.PegarCodigoEmpresa().toInt(), cds.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt());
}

// Works as a switch: a second use turns the search off. It acts only while the page of programmed
// entries is the visible one.
void TVornTelaLctoCtb::actPesquisar()
{
    if (!m_form || !m_fra || !m_fra->PaginaVisivel(TnFraValorSaldoDebCred::pgLancamentosProgramados))
        return;
    auto* g = m_form->Find<TnGrade>(QStringLiteral("grdFra%1").arg(int(TnFraValorSaldoDebCred::pgLancamentosProgramados)));
    if (!g)
        return;
    if (g->PesquisaHabilitada()) {
        g->SetPesquisaHabilitada(false);
        return;
    }
    g->SetPesquisaHabilitada(true);
    // The last text is searched again straight away; without one the grid's own search is started.
    if (!g->UltimaPesquisa().isEmpty())
        g->PesquisarTexto(g->UltimaPesquisa(), 1);
    else
        g->Pesquisar();
}

// ---------------------------------------------------------------- automatic-entry processes

namespace {

// Searches the menu tree from the top down and returns the first node with this heading. Both
// texts go through ChaveCategoria, so they are compared in the same form. The pointer leads into
// the tree received, which must live as long as it is used.
const Nutilaction::TnNoMenu* NoLctoAuto(const Nutilaction::TnNoMenu& no)
{
    if (Nutilaction::ChaveCategoria(no.Caption) == Nutilaction::ChaveCategoria(QStringLiteral("Lançamentos Automáticos")))
        return &no;
    for (const auto& f : no.Filhos)
        if (const auto* r = NoLctoAuto(f))
            return r;
    return nullptr;
}

// The node's actions, then each sub-menu's after a separator.
void ItensDoNo(const Nutilaction::TnNoMenu& no, std::vector<std::pair<TnAction*, bool>>& itens)
{
    for (TnAction* a : no.Acoes)
        if (a->Visible())
            itens.emplace_back(a, false);
    for (const auto& f : no.Filhos) {
        // The separator is put on the first item of a sub-menu, and just when the sub-menu added
        // something and something stands before it. This avoids a line at the top of the menu or
        // two in a row for an empty sub-menu.
        const size_t antes = itens.size();
        ItensDoNo(f, itens);
        if (itens.size() > antes && antes > 0)
            itens[antes].second = true;
    }
}

} // namespace

void TVornTelaLctoCtb::ConfigurarLctoAuto(Nutilform::TnForm* form)
{
    // The list is rebuilt for each form, so the names of an earlier set-up must go first.
    m_lctoAuto.clear();
    std::vector<TnAction*> acoes;
    for (TnAction* a : Nutilaction::AcoesMenu().Acoes())
        if (a->CriarMenu)
            acoes.push_back(a);
    const Nutilaction::TnNoMenu arvore = Nutilaction::MontarArvoreMenu(acoes);
    // Without this menu heading no button is created. The node belongs to `arvore`, which stays
    // alive to the end of the method.
    const Nutilaction::TnNoMenu* no = NoLctoAuto(arvore);
    if (!no)
        return;
    std::vector<std::pair<TnAction*, bool>> itens;
    ItensDoNo(*no, itens);
    TnPopupMenu* popup = form->CriarPopupMenu(QStringLiteral("nPopupMenuLctoAuto"), QStringLiteral("FToolButtonLctoAuto"));
    for (const auto& [a, separador] : itens) {
        const QString nome = a->Name;
        const QString item = QStringLiteral("actLctoAutoAbrir_") + nome;
        // The name is captured and not the action itself, so the action is looked up again at the
        // moment of use and one that has gone by then does nothing.
        form->AddAcao(item, a->Caption, [this, nome](TnAction&) { actLctoAutoAbrir(nome); });
        popup->AddItem(a->Caption, item, separador);
        m_lctoAuto << nome;
    }
    TnToolButton* botao = CriarToolButtonAcao(form, QStringLiteral("actLctoAuto"), QStringLiteral("Lancamentos Automáticos"),
                                              QStringLiteral("Lancamentos Automáticos"), QStringLiteral("F9"), 224,
                                              [this](TnAction&) { actLctoAuto(); });
    SetPopupToolButton(botao, popup);
}

void TVornTelaLctoCtb::actLctoAuto()
{
    if (m_lctoAuto.isEmpty())
        return;
    // A single process is run without asking. With several, the dialog's buttons follow the order
    // of m_lctoAuto, so the answer is the index of the process.
    if (m_lctoAuto.size() == 1) {
        actLctoAutoAbrir(m_lctoAuto.first());
        return;
    }
    QStringList captions;
    for (const QString& nome : m_lctoAuto) {
        const TnAction* a = Nutilaction::AcoesMenu().Find(nome);
        captions << (a ? a->Caption : nome);
    }
    captions << QStringLiteral("Cancelar");
    const int i = nMessageDlg(QStringLiteral("Lançamentos Automáticos"), TnTipoDlg::Confirmacao, captions, int(captions.size()) - 1);
    // With two processes the answers are 0 and 1, and "Cancelar" is 2, equal to the size of the
    // list; that and a negative answer run nothing.
    if (i >= 0 && i < int(m_lctoAuto.size()))
        actLctoAutoAbrir(m_lctoAuto.at(i));
}

void TVornTelaLctoCtb::actLctoAutoAbrir(const QString& acao)
{
    if (TnAction* a = Nutilaction::AcoesMenu().Find(acao))
        a->Execute();
}

// ---------------------------------------------------------------- field rules and life of the form

void TVornTelaLctoCtb::ConfigurarCampo(TField* campo)
{
    if (!m_form || !campo || m_lcto.Importacao())
        return;
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    // The method is called for one field at a time, but its rules concern several. They are
    // applied on the first field and again on the lot, branch and date, after the lines just below
    // have dealt with the currency fields.
    const QString nome = campo->FieldName().toUpper();
    // the second currency field's rule has been read: both are known
    if (nome == QLatin1String("VALORLCTOMOEDA") && !Nutil::EhCloud())
        MoverCamposMoeda();
    if (ds->FieldCount() == 0 || (campo != ds->Fields(0) && nome != QLatin1String("CODIGOLOTECTB")
                                  && nome != QLatin1String("CODIGOESTAB") && nome != QLatin1String("DATALCTOCTB")))
        return;
    Nutilform::TnForm* form = m_form;
    const bool insercao = Nutilform::GetFormInsercao(&m_lcto);
    if (!Nutil::EhCloud() && m_lcto.ModoTela())
        AjustarLabelValorMoedaFuncional();
    // key and branch
    form->SetCampoHabilitado(QStringLiteral("CHAVELCTOCTB"), !insercao || (m_lcto.ModoFetch() == 2 && ds->RecordCount() == 0));
    // When the selection already fixes the branch, a new row may not leave it.
    form->SetCampoHabilitado(QStringLiteral("CODIGOESTAB"), !insercao || !m_lcto.GetFilialSelecionada());
    // company options
    auto opcao = [form](const char* c, bool v) {
        form->SetCampoHabilitado(QLatin1String(c), v);
        form->SetCampoVisivel(QLatin1String(c), v);
    };
    opcao("CODIGOORIGLCTOCTB", m_lcto.GetUsaOrigemLctoCtb());
    opcao("NUMERODCTO", m_lcto.GetUsaNumeroDcto());
    opcao("CODIGOLOTECTB", m_lcto.GetUsaLote());
    form->SetCampoVisivel(QStringLiteral("IDVEK"), m_lcto.InformaCodigoVek());
    // the date: a one-day lot or selection fixes it; a lot's origin fixes the origin
    bool data = true;
    if (m_lcto.GetUsaLote() && m_lcto.GetPertenceLote()) {
        if (!m_lcto.CodigoOrigLctoCtb().toString().trimmed().isEmpty())
            form->SetCampoHabilitado(QStringLiteral("CODIGOORIGLCTOCTB"), false);
        const QDate ini = m_lcto.GetDataInicialLote();
        // A lot of one day leaves no choice of date, on a new row or an edited one.
        if (ini.isValid() && ini == m_lcto.GetDataFinalLote())
            data = false;
    }
    const QDate ini = m_lcto.GetDataInicialSelecao();
    // A selection of one day holds the date just for insertions, so a stored entry may still be
    // moved to another day.
    if (ini.isValid() && ini == m_lcto.GetDataFinalSelecao() && insercao)
        data = false;
    form->SetCampoHabilitado(QStringLiteral("DATALCTOCTB"), data);
    // a programmed row's fixed data, then the labels
    if (ds->Active() && ds->RecordCount() + (ds->State() == dsInsert ? 1 : 0) > 0)
        ConfigurarCamposLctoProg();
    AtualizarRotulos();
}

// Colours are numbers with red in the lowest byte. A mark other than "1" and "2", such as "0" or
// an empty one, gets the ordinary text colour.
int TVornTelaLctoCtb::CorConciliacao(const QString& marca)
{
    const QString m = marca.trimmed();
    if (m == QLatin1String("1"))
        return 32768;      // green
    if (m == QLatin1String("2"))
        return 16711680;   // blue
    return Nutilestilo::clWindowText;
}

void TVornTelaLctoCtb::MoverCamposMoeda()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    // A field counts as visible only if neither the dataset nor the form hides it. With one of the
    // two currency fields hidden the usual order is kept.
    const auto visivel = [this, ds](const char* c) {
        const TField* f = ds->FindField(QLatin1String(c));
        return f && f->Visible && m_form->EstadoCampo(QLatin1String(c)).visivel;
    };
    if (!visivel("COTACAOMOEDA") || !visivel("VALORLCTOMOEDA"))
        return;
    // The growing numbers 600, 700 and 800 leave rate, foreign amount and local value in the order
    // in which they are worked out.
    int ordem = 600;
    for (const char* c : {"COTACAOMOEDA", "VALORLCTOMOEDA", "VALORLCTOCTB"}) {
        m_form->MoverCampoParaFim(QLatin1String(c), ordem);
        ordem += 100;
    }
}

// The currency depends on branch and date, so the label is set again when the rules of those
// fields run. If the company uses no functional currency then, the label is left as it is.
void TVornTelaLctoCtb::AjustarLabelValorMoedaFuncional()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (!ds->Active())
        return;
    const int empresa = m_lcto.PegarCodigoEmpresa().toInt();
    const int estab = ds->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger();
    const QDate data = ds->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate();
    if (empresa == 0 || !data.isValid() || !ControleOpcaoMoedaFuncional().GetUtilizaMoedaFunc(empresa, estab, data))
        return;
    const int moeda = ControleOpcaoMoedaFuncional().GetCodigoMoeda(empresa, estab, data);
    // the currency's sign, else its name
    const QVariantList r = Nutilproduto::PegarLinha(
        QStringLiteral("select SIGLAMOEDA, NOMEMOEDA from MOEDA where CODIGOMOEDA = ?"), {moeda});
    // The lookup may return no row, so the size is tested before either column is read.
    QString sinal = r.size() > 0 ? r.at(0).toString().trimmed() : QString();
    if (sinal.isEmpty() && r.size() > 1)
        sinal = r.at(1).toString().trimmed();
    ds->FieldByName(QStringLiteral("VALORLCTOMOEDA"))->DisplayLabel = QStringLiteral("Valor ") + sinal;
}

// Finds which kind of quotation suits the entry from its accounts. Two accounts that agree give
// their kind, two that disagree give 1, a single account gives its own, and none gives 1.
int TVornTelaLctoCtb::GetTipoCotacaoMoeda()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    const int empresa = m_lcto.PegarCodigoEmpresa().toInt();
    auto tipo = [&](const char* campo) -> QVariant {
        TField* f = ds->FieldByName(QLatin1String(campo));
        // A null answer means the side has no account. It is kept apart from an account without a
        // kind, which counts as 1.
        if (f->IsNull())
            return QVariant();
        const QVariant t = Nutilproduto::PegarValor(
            QStringLiteral("select TIPOCOTACAO from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"), {empresa, f->AsLargeInt()});
        return t.isNull() ? QVariant(1) : QVariant(t.toInt());
    };
    const QVariant deb = tipo("CONTACTBDEB"), cred = tipo("CONTACTBCRED");
    if (!deb.isNull() && !cred.isNull())
        return deb.toInt() == cred.toInt() ? deb.toInt() : 1;
    if (!deb.isNull())
        return deb.toInt();
    return cred.isNull() ? 1 : cred.toInt();
}

// Proposes a rate on entering the field, and only if it is empty, so a typed rate is not replaced.
// Kind 1 gets no proposal.
void TVornTelaLctoCtb::SugerirCotacaoMoeda()
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (!Editando(ds) || !ds->FieldByName(QStringLiteral("COTACAOMOEDA"))->IsNull())
        return;
    const int tipo = GetTipoCotacaoMoeda();
    if (tipo == 1)
        return;
    const int empresa = m_lcto.PegarCodigoEmpresa().toInt();
    const int estab = ds->FieldByName(QStringLiteral("CODIGOESTAB"))->AsInteger();
    const QDate data = ds->FieldByName(QStringLiteral("DATALCTOCTB"))->AsDate();
    const int moeda = ControleOpcaoMoedaFuncional().GetCodigoMoeda(empresa, estab, data);
    if (moeda == 0)
        return;
    TnUtilCotacao cotacao;
    cotacao.DadosCotacao(moeda, data);
    // With no valid quotation the answer is zero and the field stays empty; a zero written here
    // would be taken for a rate already given.
    const Decimal q = cotacao.GetUltimaCotacaoValida(tipo);
    if (!q.IsZero())
        ds->FieldByName(QStringLiteral("COTACAOMOEDA"))->SetAsDecimal(q);
}

// The type matters only to companies under FCONT or IFRS, and is hidden from the others.
void TVornTelaLctoCtb::ConfigurarTipoLcto()
{
    if (Nutilform::TnForm* form = m_lcto.Form())
        form->SetCampoVisivel(QStringLiteral("TIPOLANCAMENTO"), m_lcto.GetEhOptanteFCONT() || m_lcto.GetEhOptanteIFRS());
}

void TVornTelaLctoCtb::CheckEditLock()
{
    Nutilform::TnForm* form = m_lcto.Form();
    // The lock is asked for once per form; ConfigurarTela clears the mark for a new one. Sessions
    // without a user and registers on a manual selection go without it.
    if (m_editLockFeito || !form || !Nutilsessao::ConexaoInterativa() || !m_lcto.VerificaSelecaoManual().isEmpty())
        return;
    m_editLockFeito = true;
    form->SetEditLock(true);
}

// Lets go of everything tied to a form that is closing. Another form's notice is ignored, as it
// may arrive after a new form has been set up.
void TVornTelaLctoCtb::Notification(Nutilform::TnForm* form)
{
    if (!form || form != m_form)
        return;
    if (m_observador && m_lcto.nClientDataSet)
        m_lcto.nClientDataSet->RemoveObservador(m_observador);
    // The borrowed pointer to the frame is cleared before the frame is destroyed, so nothing can
    // reach it in between.
    m_observador = 0;
    m_fra = nullptr;
    m_fraProprio.reset();
    m_lctoAuto.clear();
    m_form = nullptr;
    // Without a form there is nowhere to show differences or open the managerial split, so both
    // permissions that ConfigurarTela gave are withdrawn.
    m_lcto.SetControlarDiferenca(false);
    m_lcto.SetPodeLancarGerencial(false);
}

// Other users may have changed the data, so balances and titles are read again. The side lists
// come before the frame, because the reload may replace the dataset the frame has to be given.
void TVornTelaLctoCtb::AposRefresh()
{
    if (!m_form || m_lcto.Importacao())
        return;
    LimparSaldos();
    m_titulos.clear();
    if (GetControlarDiferenca()) {
        if (!Nutil::EhCloud() && m_lcto.TransacoesEmVigor())
            RefreshDifTransacao();
        CarregarUltimosLctoUsuario();
    }
    if (m_fra)
        MostrarQuadro(m_fra);
    AtualizarRotulos();
}

// ---------------------------------------------------------------- set-up of the entry form

QString TVornTelaLctoCtb::TextoStatus() const
{
    switch (m_lcto.nClientDataSet->State()) {
    case dsEdit: return QStringLiteral("Alterando");
    case dsInsert: return QStringLiteral("Inserindo");
    default: return QStringLiteral("Paginando");
    }
}

QString TVornTelaLctoCtb::TextoOrigemDado() const
{
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    if (!ds->Active() || ds->IsEmpty())
        return QString();
    switch (ds->FieldByName(QStringLiteral("ORIGEMDADO"))->AsInteger()) {
    case 1: return QStringLiteral("Automático");
    case 2: return QStringLiteral("Digitado");
    case 3: return QStringLiteral("Importado");
    case 5: return QStringLiteral("Analítico");
    default: return QString();
    }
}

void TVornTelaLctoCtb::AtualizarPaineisStatus()
{
    // The texts go to the first two panels, so a form with fewer is left alone.
    if (Nutil::EhCloud() || !m_lcto.ModoTela() || Nutilform::QtdPaineisStatus(m_form) < 2)
        return;
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    // A new row on an empty dataset counts as a row, so its user and time are shown as well.
    const bool linha = ds->Active() && (!ds->IsEmpty() || ds->State() == dsInsert);
    const QString cadastro = linha ? Wosfuncoes_u::FormatarNomeDataCadastro(
                                         ds->FieldByName(QStringLiteral("CODIGOUSUARIO"))->AsInteger(),
                                         ds->FieldByName(QStringLiteral("DATAHORALCTOCTB"))->AsDateTime())
                                   : QString();
    auto painel = [this](int i, const QString& t) {
        // Writing just what changed avoids redrawing the bar at each dataset event.
        if (Nutilform::TextoPainelStatus(m_form, i) != t)
            Nutilform::SetTextoPainelStatus(m_form, i, t);
    };
    painel(0, cadastro);
    painel(1, TextoOrigemDado());
}

// Repaints the labels that depend on the current row. The dataset observer calls it at each event,
// so it must stay cheap: balances and titles come from their caches, and a caption is set only
// when it differs. A label the form does not have is passed over.
void TVornTelaLctoCtb::AtualizarRotulos()
{
    if (!m_form)
        return;
    AtualizarPaineisStatus();
    auto texto = [this](const char* nome, const QString& t) {
        if (TnControleForm* c = m_form->FindControle(QLatin1String(nome)); c && c->Caption() != t)
            c->SetCaption(t);
    };
    texto("LbDataSetStatus", TextoStatus());
    texto("LbDataSetChaveOrigem", m_lcto.TextoChaveOrigem());
    texto("LblCtaSaldoDeb", TextoSaldo(1));
    texto("LblCtaSaldoCred", TextoSaldo(-1));
    const auto deb = TextoTitulo(1), cred = TextoTitulo(-1);
    texto("LblCtaDeb", deb.first);
    texto("LblDescrDeb", deb.second);
    texto("LblCtaCred", cred.first);
    texto("LblDescrCred", cred.second);
}

void TVornTelaLctoCtb::actNotaExplicaPeriodo()
{
    const QString classe = QStringLiteral("TVornDMNotaExplicaPeriodo"), sufixo = QStringLiteral("Individual");
    TnDM* dm = Nutilform::CriarDM(classe, &m_lcto, sufixo);
    if (auto* cad = dynamic_cast<TnDMClientDataSet*>(dm))
        cad->SetModoFetch(1);
    // The module is destroyed on both ways out; left alive after an error, it would still be
    // registered under this name and suffix.
    try {
        Nutilform::AbridorClasses().ShowFormModal(dm);
    } catch (...) {
        Nutilform::DestruirDM(classe, sufixo);
        throw;
    }
    Nutilform::DestruirDM(classe, sufixo);
}

void TVornTelaLctoCtb::ConfigurarTela(Nutilform::TnForm* form)
{
    if (!form || m_lcto.Importacao())
        return;
    // The previous form is released first, or its observer would stay on the dataset with its
    // number lost.
    if (m_form && m_form != form)
        Notification(m_form);
    m_form = form;
    TnClientDataSet* ds = m_lcto.nClientDataSet.get();
    form->SetCampoVisivel(QStringLiteral("CODIGOEMPRESA"), false);
    form->SetCampoRequerido(QStringLiteral("CODIGOHISTCTB"), true);

    // key labels: the origin of the entry and the state of the screen
    TnRotulo* origem = CriarRotulo(form, QStringLiteral("LbDataSetChaveOrigem"), m_lcto.TextoChaveOrigem(),
                                   QStringLiteral("CHAVELCTOCTB"));
    origem->SetEstilo(Nutilestilo::Estilo(true, 8421504));
    TnRotulo* status = CriarRotulo(form, QStringLiteral("LbDataSetStatus"), TextoStatus(), QStringLiteral("CHAVELCTOCTB"));
    status->SetEstilo(Nutilestilo::Estilo(true, 12632256));
    // balances beside the account fields
    for (const auto& [nome, campo] : {std::pair{"LblCtaSaldoDeb", "CONTACTBDEB"}, std::pair{"LblCtaSaldoCred", "CONTACTBCRED"}}) {
        TnRotulo* r = CriarRotulo(form, QLatin1String(nome), QString(), QLatin1String(campo));
        r->SetEstilo(Nutilestilo::Estilo(true, 8421504));
        const int opcao = m_lcto.TipoExibeTituloSaldo();
        r->SetVisible(opcao == teAmbos || opcao == teSaldo);
    }
    // titles above the account fields: the parent account and its description
    for (const auto& [conta, descr, campo] : {std::tuple{"LblCtaDeb", "LblDescrDeb", "CONTACTBDEB"},
                                              std::tuple{"LblCtaCred", "LblDescrCred", "CONTACTBCRED"}}) {
        const int opcao = m_lcto.TipoExibeTituloSaldo();
        // each label above the field goes on top of the ones before it
        for (const char* nome : {descr, conta}) {
            TnRotulo* r = CriarRotulo(form, QLatin1String(nome), QString(), QLatin1String(campo), TnPosicaoRotulo::Acima);
            r->SetEstilo(Nutilestilo::Estilo(false, 12615680));
            r->SetVisible(opcao == teAmbos || opcao == teTitulo);
        }
    }
    // The number is kept because both Notification and the destructor need it to take the observer
    // off.
    m_observador = ds->AddObservador([this](TTipoNotificacao, int) { AtualizarRotulos(); });
    // the accounts' text follows their reconciliation marks on the row shown
    if (!Nutil::EhCloud())
        for (const auto& [conta, marca] : {std::pair{"CONTACTBDEB", "LCTOCONCILDEB"}, std::pair{"CONTACTBCRED", "LCTOCONCILCRED"}}) {
            TField* f = ds->FindField(QLatin1String(marca));
            // The rule is evaluated while painting, so it reads the row shown at that moment. If
            // the dataset has no mark field, `f` is null and the ordinary colour is used.
            form->SetRegraCorCampo(QLatin1String(conta), [ds, f] {
                const bool linha = ds->Active() && (!ds->IsEmpty() || ds->State() == dsInsert);
                return CorConciliacao(linha && f ? f->AsString() : QString());
            });
        }

    // lookups of the accounts and the history narrowed by the entry
    for (const char* conta : {"CONTACTBDEB", "CONTACTBCRED"})
        form->Eventos().SetOnFiltroLookup(QLatin1String(conta),
                                          [this](const QString&, QString& filtro) { DoDepoisCriarFiltroCONTACTB(filtro); });
    form->Eventos().SetOnFiltroLookup(QStringLiteral("CODIGOHISTCTB"),
                                      [this](const QString&, QString& filtro) { DoDepoisCriarFiltroCODIGOHISTCTB(filtro); });

    m_lcto.SetPodeLancarGerencial(true);
    if (m_lcto.GetUsaDifLancamento())
        m_lcto.SetControlarDiferenca(true);

    // transactions
    const bool transacoes = !Nutil::EhCloud() && m_lcto.TransacoesEmVigor();
    // With a manual selection the transaction buttons are created but disabled, since new rows do
    // not belong there.
    const bool livre = m_lcto.VerificaSelecaoManual().isEmpty();
    form->SetCampoVisivel(QStringLiteral("TRANSCTB"), transacoes);
    form->SetCampoRequerido(QStringLiteral("TRANSCTB"), transacoes);
    if (transacoes) {
        CriarToolButtonAcao(form, QStringLiteral("actCriarTransacao"), QStringLiteral("Criar Transação"),
                            QStringLiteral("Criar Transação"), QStringLiteral("Ctrl+F9"), 122,
                            [this](TnAction&) { actCriarTransacao(); }, true)
            ->SetEnabled(livre);
        CriarToolButtonAcao(form, QStringLiteral("actContinuarTransacao"), QStringLiteral("Continuar Transação"),
                            QStringLiteral("Continuar Transação"), QStringLiteral("Ctrl+F10"), 162,
                            [this](TnAction&) { actContinuarTransacao(); })
            ->SetEnabled(livre);
        // The action is a separate object from its button, and it has to be disabled too.
        if (TnAction* a = form->FindAction(QStringLiteral("actCriarTransacao")))
            a->SetEnabled(livre);
        if (TnAction* a = form->FindAction(QStringLiteral("actContinuarTransacao")))
            a->SetEnabled(livre);
    }

    // the toolbar
    struct Botao { const char* nome; const char* caption; const char* hint; const char* atalho; int imagem;
                   std::function<void()> fn; bool habilitado; };
    const bool centros = m_lcto.GetUsaCentroCusto();
    const bool atividades = m_lcto.GetUsaAtividades();
    // A row holds name, caption, hint, shortcut, image, function and whether it is enabled.
    // Buttons of options the company lacks are still shown, disabled. A new shortcut must not
    // repeat one of the others given in this method.
    const std::vector<Botao> botoes = {
        {"actLctoGerDeb", "Gerenciais a débito", "Lançamentos gerenciais a débito", "Ctrl+F7", 157,
         [this] { actLctoGer(1); }, centros},
        {"actLctoGerCred", "Gerenciais a crédito", "Lançamentos gerenciais a crédito", "Ctrl+F8", 158,
         [this] { actLctoGer(-1); }, centros},
        {"actLctoAtivDeb", "Atividades - débito", "Atividades - débito", "Ctrl+F11", 277, [this] { actLctoAtiv(1); }, atividades},
        {"actLctoAtivCred", "Atividades - crédito", "Atividades - crédito", "Ctrl+F12", 276, [this] { actLctoAtiv(-1); },
         atividades},
        {"actLctoSocExpurgo", "Lançamento Fiscal/Societário", "Relacionar Lançamento Fiscal/Societário", "Ctrl+R", 278,
         [this] { m_lcto.actLctoCtbRelacFiscalSocietario(); }, m_lcto.GetEhOptanteIFRS()},
        {"actNotaExplicaPeriodo", "Notas Explicativas no Período", "Cadastrar as Notas Explicativas relacionadas ao período",
         "Ctrl+N", 112, [this] { actNotaExplicaPeriodo(); }, true},
        // Ctrl+F9 stays with "Criar Transação"
        {"actParticipante", "Vincular Participantes", "Vincular Participantes", "Shift+Ctrl+F9", 103,
         [this] { m_lcto.actParticipanteExecute(); }, true},
        {"actRegistroQ100", "Registro Q100", "Registro Q100", "Ctrl+Q", 316, [this] { m_lcto.actRegistroQ100Execute(); },
         m_lcto.Companheiros().EhProdutorRural()},
        {"actDataLctoExtemp", "Data da Ocorrência", "Data da Ocorrência do Lançamento Extemporâneo", "Ctrl+X", 173,
         [this] { m_lcto.actDataLctoExtemp(); }, true},
    };
    bool primeiro = true;
    for (const Botao& b : botoes) {
        // The function is copied into the button's handler because the table is local and is gone
        // when the button is pressed.
        auto fn = b.fn;
        CriarToolButtonAcao(form, QLatin1String(b.nome), QString::fromUtf8(b.caption), QString::fromUtf8(b.hint),
                            QLatin1String(b.atalho), b.imagem, [fn](TnAction&) { fn(); }, std::exchange(primeiro, false));
        if (TnAction* a = form->FindAction(QLatin1String(b.nome)))
            a->SetEnabled(b.habilitado);
    }

    // field hooks (each keeps the one it finds and runs it first)
    TnEventosForm& ev = form->Eventos();
    // Copies of the earlier handler and the new one go into the hook, since both must outlive this
    // method. `ev` is used only while setting up.
    auto aoSair = [&ev](const char* campo, std::function<void()> fn) {
        TnEventoCampo anterior = ev.OnExitCampo(QLatin1String(campo));
        ev.SetOnExitCampo(QLatin1String(campo), [anterior, fn] {
            if (anterior)
                anterior();
            fn();
        });
    };
    {
        TnEventoCampo anterior = ev.OnEnterCampo(QStringLiteral("COTACAOMOEDA"));
        ev.SetOnEnterCampo(QStringLiteral("COTACAOMOEDA"), [this, anterior] {
            if (anterior)
                anterior();
            SugerirCotacaoMoeda();
        });
    }
    aoSair("TRANSCTB", [this] { TRANSCTBExit(); });
    aoSair("CODIGOLCTOPROG", [this] { CODIGOLCTOPROGExit(); });
    // Code and date together choose the programmed entries listed, so a change in either refreshes
    // the page.
    for (const char* campo : {"CODIGOLCTOPROG", "DATALCTOCTB"}) {
        TField* f = ds->FieldByName(QLatin1String(campo));
        auto anterior = f->OnChange;
        f->OnChange = [this, anterior](TField* c) {
            if (anterior)
                anterior(c);
            AtualizarGridLctosProgramados();
        };
    }
    aoSair("COTACAOMOEDA", [this] { SairCotacaoMoeda(); });
    aoSair("VALORLCTOMOEDA", [this] { SairValorLctoMoeda(); });
    aoSair("VALORLCTOCTB", [this] { SairValorLctoCtb(); });
    // The same method serves history, debit and credit, because a change of any of the three can
    // change the text of a variable.
    aoSair("CODIGOHISTCTB", [this] { nClientDataSetCODIGOHISTCTBChange(); });
    aoSair("CONTACTBDEB", [this] { nClientDataSetCODIGOHISTCTBChange(); });
    aoSair("CONTACTBCRED", [this] { nClientDataSetCODIGOHISTCTBChange(); });
    ev.EncadearCloseQuery([this](bool& podeFechar) { FFormOnCloseQuery(podeFechar); });

    // programmed entries: their page in the frame under the form and its search
    if (!Nutil::EhWeb() && LctoProgEmUso()) {
        // The frame comes first, for the grid looked up below is part of it.
        CriarQuadro(form);
        // one module per register, as the differences' one
        m_lctoProg.reset(Nutilform::CriarDMNovo<TnDMLancamentoProgramado>(QStringLiteral("TnDMLancamentoProgramado")));
        // The name carries the page number, as in actPesquisar; both must follow the way the frame
        // names its grids.
        if (auto* g = form->Find<TnGrade>(QStringLiteral("grdFra%1").arg(int(TnFraValorSaldoDebCred::pgLancamentosProgramados))))
            g->OnDuploClique = [this](int linha) { nDbGridEhLctoProgDblClick(linha); };
        AtualizarGridLctosProgramados();
        CriarToolButtonAcao(form, QStringLiteral("actPesquisar"), QStringLiteral("Pesquisar"), QStringLiteral("Pesquisar..."),
                            QStringLiteral("Ctrl+F3"), 26, [this](TnAction&) { actPesquisar(); });
    }
    // differences of the transactions and the last entries, in the same frame
    if (GetControlarDiferenca()) {
        // The data are loaded before the frame is shown. CriarQuadro returns the existing frame if
        // the programmed entries have already created it.
        if (transacoes)
            RefreshDifTransacao();
        CarregarUltimosLctoUsuario();
        if (!Nutil::EhWeb())
            CriarQuadro(form);
    }
    // All datasets are settled by now, so the frame receives their final addresses in one go.
    if (m_fra)
        MostrarQuadro(m_fra);
    ConfigurarLctoAuto(form);
    if (m_fra)
        CriarToolButtonAcao(form, QStringLiteral("actUltimosLancamentos"), QStringLiteral("Últimos Lançamentos"),
                            QStringLiteral("Exibir os últimos lançamentos"), QStringLiteral("Ctrl+U"), 217, [this](TnAction&) {
                                // The frame can go while the action still exists, hence a second
                                // test at the moment of use.
                                if (m_fra)
                                    m_fra->SetPaginaAtiva(TnFraValorSaldoDebCred::pgUltimosLancamentos);
                            });
    ConfigurarLctoProg();
    ConfigurarTipoLcto();
    // Cleared before the check so that this form gets its own lock, even if an earlier one had it.
    m_editLockFeito = false;
    CheckEditLock();
    AtualizarRotulos();
}

// Creates the frame once and makes it the current one. Later calls return the same frame, so
// several features can ask for it without putting a second one on the form.
TnFraValorSaldoDebCred* TVornTelaLctoCtb::CriarQuadro(Nutilform::TnForm* form)
{
    if (!m_fraProprio) {
        m_fraProprio = std::make_unique<TnFraValorSaldoDebCred>();
        m_fraProprio->CriarNoForm(*form);
        m_fra = m_fraProprio.get();
    }
    return m_fraProprio.get();
}

// Hands the frame its selection, options and datasets again, as each of them may have changed
// since the last time. A null frame simply detaches the current one.
void TVornTelaLctoCtb::MostrarQuadro(TnFraValorSaldoDebCred* fra)
{
    m_fra = fra;
    if (!fra)
        return;
    fra->SetCodigoEmpresa(m_lcto.GetCodigoEmpresaSelecao());
    fra->SetDataIniSelecao(m_lcto.GetDataInicialSelecao());
    fra->SetDataFimSelecao(m_lcto.GetDataFinalSelecao());
    fra->SetModoFetch(m_lcto.ModoFetch());
    fra->SetExibirDiferencas(m_lcto.GetUsaDifLancamento());
    fra->SetExibirUltimosLancamentos(m_lcto.ExibirUltimosLancamentos());
    // This may be null when there are no transactions to compare; the next line derives the
    // frame's setting from that.
    fra->SetCdsDifTransacao(m_cdsDifTransacao);
    fra->SetOptanteSPED(m_cdsDifTransacao != nullptr);
    fra->SetCdsLctoCtb(&nClientDataSetUlt());
    if (m_lctoProg) {
        fra->SetCdsLctoProg(&m_lctoProg->cdsLctoProg());
        fra->SetLctoProgAtivo(true);
    }
    // The row comes from the frame's own dataset, but the move happens in the register, by company
    // and key.
    fra->OnDoubleClickGridLcto = [this](TnClientDataSet& u) {
        OnDoubleClickGridLcto(u.FieldByName(QStringLiteral("CODIGOEMPRESA"))->AsInteger(),
                              u.FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt());
    };
    // Comes last, so that the frame draws with the new settings.
    fra->Mostrar();
}

// Runs when the changes have reached the database. The list of last entries is read from there, so
// reading it any earlier would miss the entry just saved.
void TVornTelaLctoCtb::AposAplicar()
{
    if (!m_form)
        return;
    if (GetControlarDiferenca())
        CarregarUltimosLctoUsuario();
    if (m_fra)
        m_fra->Mostrar();
    AtualizarRotulos();
}
