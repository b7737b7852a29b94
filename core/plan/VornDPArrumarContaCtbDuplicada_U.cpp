// Merge of duplicated analytic accounts of a company's chart into the account the user keeps.
#include "core/plan/VornDPArrumarContaCtbDuplicada_U.h"

#include "core/plan/VornRepontarContaCtb_U.h"
#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/Woconsts_U.h"

namespace {

const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kClassif = QStringLiteral("pClassifConta");
const QString kDescr = QStringLiteral("pDescrConta");

const QString kConta = QStringLiteral("CONTACTB");
const QString kDescrConta = QStringLiteral("DESCRCONTA");
const QString kClassifConta = QStringLiteral("CLASSIFCONTA");
const QString kOrigem = QStringLiteral("Origem");

// The three texts that can stand in Origem. Each candidate starts as registered by hand, and only
// a hit in a reservation table replaces that text. The merge itself never reads it: it is there to
// help the user choose.
const QString kManual = QStringLiteral("Conta Cadastrada Manualmente");
const QString kReservadaEmpresa = QStringLiteral("Conta Reservada na Empresa");
const QString kReservadaGrupo = QStringLiteral("Conta Reservada no Grupo");

// TIPOCONTA value the candidate query filters on, so an account of another type is neither offered
// nor merged.
constexpr int kAnalitica = 2;

} // namespace

TVornDPArrumarContaCtbDuplicada::TVornDPArrumarContaCtbDuplicada()
{
    CaptionProcesso = QStringLiteral("Arrumar Contas Contábeis Duplicadas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 11;
    Menu.controlaDireito = false;
    using T = TnTipoParam;
    // The company may be left blank, since Empresa() then takes the active one. The other two go
    // to the candidate query untrimmed, the classification as a like pattern and the description
    // as an exact match.
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::Inteiro),
        TnDefParam(kClassif, QString(), T::Texto),
        TnDefParam(kDescr, QString(), T::Texto),
    });

    // Built once and refilled by each run, so the pointer from Candidatos() stays the same for as
    // long as this object lives.
    m_candidatos = std::make_unique<TnClientDataSetMem>(QStringLiteral("cdsContas"));
    TnClientDataSet& ds = *m_candidatos;
    // The field name is held by reference to the constants above, which outlive this local table.
    struct Coluna { const QString& campo; TFieldType tipo; int tamanho; const char* titulo; int largura; };
    const Coluna colunas[] = {
        {kConta, ftLargeint, 0, "Conta Ctb", 10},
        {kDescrConta, ftString, 50, "Descrição", 50},
        {kClassifConta, ftString, 30, "Classificação", 30},
        {kOrigem, ftString, 30, "Origem da Conta", 30},
    };
    for (const Coluna& c : colunas) {
        TField* f = ds.AddField(c.campo, c.tipo, c.tamanho);
        f->DisplayLabel = QString::fromUtf8(c.titulo);
        f->DisplayWidth = c.largura;
    }
    ds.CreateDataSet();
    // The rows are only a working list that is never applied to the database, so no change log is
    // kept for them.
    ds.SetLogChanges(false);
    SetMsgExibir(true);
}

// Defined here because the header only forward-declares TnClientDataSetMem, and the unique_ptr
// needs the complete type to delete it.
TVornDPArrumarContaCtbDuplicada::~TVornDPArrumarContaCtbDuplicada() = default;

// The dataset stays owned by this object: the caller must neither delete it nor keep it longer
// than the process.
TnClientDataSet* TVornDPArrumarContaCtbDuplicada::Candidatos() const { return m_candidatos.get(); }

void TVornDPArrumarContaCtbDuplicada::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened by the accounting audit only
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->SetCriarMenu(false);
}

// Takes the given company, or the active one when the parameter is blank. Text that is not a
// number converts to 0 and is refused like a missing company: "12" gives 12, "abc" ends in the
// exception.
int TVornDPArrumarContaCtbDuplicada::Empresa()
{
    const QString dada = npqPowerParam.Param(kEmpresa).GetAsString().trimmed();
    const int empresa = dada.isEmpty() ? CodigoEmpresaAtiva() : dada.toInt();
    if (empresa <= 0)
        throw EnParam(kEmpresa, Woconsts::VornSEmpresaFilialNaoSelecionado());
    return empresa;
}

// ---------------------------------------------------------------- candidates

void TVornDPArrumarContaCtbDuplicada::CarregarCandidatos(int empresa)
{
    TnClientDataSet& ds = *m_candidatos;
    ds.EmptyDataSet();
    // A classification without wildcards matches only itself, while 1.1.01% takes every
    // classification that begins with 1.1.01. The order by account fixes the row order that the
    // choice later indexes.
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CONTACTB, DESCRCONTA, CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = :e and TIPOCONTA = :t "
                       "and CLASSIFCONTA like :c and DESCRCONTA = :d order by CONTACTB"),
        {{QStringLiteral("e"), empresa}, {QStringLiteral("t"), kAnalitica},
         {QStringLiteral("c"), npqPowerParam.Param(kClassif).GetAsString()},
         {QStringLiteral("d"), npqPowerParam.Param(kDescr).GetAsString()}});
    while (c->Next()) {
        ds.Append();
        ds.FieldByName(kConta)->SetAsLargeInt(c->Value(0).toLongLong());
        ds.FieldByName(kDescrConta)->SetAsString(c->Value(1).toString().trimmed());
        ds.FieldByName(kClassifConta)->SetAsString(c->Value(2).toString().trimmed());
        ds.FieldByName(kOrigem)->SetAsString(kManual);
        ds.Post();
    }
}

// Accounts reserved for a client or a supplier: in the company's own reservations, or in its
// person group when the company takes its person accounts from the standard groups.
void TVornDPArrumarContaCtbDuplicada::MarcarReservadas(int empresa)
{
    TnDMConexao& con = ConexaoHost();
    const QVariantMap pe{{QStringLiteral("e"), empresa}};
    // This flag picks the table, the key bound to :e and the text written to Origem, so the three
    // always agree.
    bool usaGrupo = false;
    int grupo = 0;
    {
        // no general configuration row: the company keeps its own reservations
        auto c = con.ExecuteQuery(QStringLiteral("select USAGRUPESSOAPADRAO from CFGEMPRESAGEM where CODIGOEMPRESA = :e"), pe);
        usaGrupo = c->Next() && c->Value(0).toString().trimmed() == QLatin1String("1");
    }
    if (usaGrupo) {
        auto c = con.ExecuteQuery(QStringLiteral("select CODIGOGRUPESSOA from CFGPLANOESPEC where CODIGOEMPRESA = :e"), pe);
        // Without a group there is nothing to look up, and every candidate keeps the manual
        // origin.
        grupo = c->Next() ? c->Value(0).toInt() : 0;
        if (grupo == 0)
            return;
    }
    // Both queries use the same parameter names, so the loop below only has to swap the group code
    // for the company code in :e.
    const QString sql = usaGrupo
        ? QStringLiteral("select 1 from GRUPESSOACONTACTB where CODIGOGRUPESSOA = :e and (CONTACTBCLI = :c or CONTACTBFOR = :c)")
        : QStringLiteral("select 1 from PESSOACONTACTB where CODIGOEMPRESA = :e and (CONTACTBCLI = :c or CONTACTBFOR = :c)");
    const QString origem = usaGrupo ? kReservadaGrupo : kReservadaEmpresa;
    TnClientDataSet& ds = *m_candidatos;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const qint64 conta = ds.FieldByName(kConta)->AsLargeInt();
        // Only the existence of a row matters; the account counts as reserved whether it is the
        // client's or the supplier's.
        if (!con.ExecuteQuery(sql, {{QStringLiteral("e"), usaGrupo ? grupo : empresa}, {QStringLiteral("c"), conta}})->Next())
            continue;
        ds.Edit();
        ds.FieldByName(kOrigem)->SetAsString(origem);
        ds.Post();
    }
}

// Shows the candidates and turns the chosen row into an account number. A negative or out-of-range
// index gives 0, which Executar takes as no choice and ends without changes.
qint64 TVornDPArrumarContaCtbDuplicada::EscolherConta()
{
    TnEscolhaLinha e;
    e.titulo = QStringLiteral("Escolha a conta contábil válida:");
    e.dados = m_candidatos.get();
    e.largura = 790;
    e.altura = 400;
    e.captionConfirmar = QStringLiteral("Alterar");
    e.exibirCancelar = false;
    const int linha = nEscolherLinha(e);
    if (linha < 0 || linha >= m_candidatos->RecordCount())
        return 0;
    // The dialog counts rows from 0 and the dataset from 1, so index 2 is record 3. The dataset
    // must keep the order it was shown in.
    m_candidatos->SetRecNo(linha + 1);
    return m_candidatos->FieldByName(kConta)->AsLargeInt();
}

// ---------------------------------------------------------------- the merge

void TVornDPArrumarContaCtbDuplicada::Juntar(int empresa, qint64 mantida, const QList<qint64>& contas)
{
    // All accounts are merged in one transaction. With 101, 205 and 310 and 205 kept, 101 is
    // repointed and deleted, 205 is skipped and 310 follows; if 310 fails, 101 comes back too.
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    try {
        // Joined in one call for the whole list, kept account included, before the loop deletes
        // any account.
        Vornrepontarcontactb::JuntarSaldosIniciais(con, empresa, contas, mantida, false);
        for (qint64 conta : contas) {
            if (conta == mantida)
                continue;
            // the entries, the managerial rows and every other record bound to the account
            Vornrepontarcontactb::RepontarConta(con, empresa, conta, mantida, {QStringLiteral("IMPLSALDOCTB")});
            // Checked after the repointing and before the delete: a use that is still found stops
            // the whole merge instead of leaving records that point to a deleted account.
            const QString uso = Vornrepontarcontactb::OndeContaEmUso(con, empresa, conta);
            if (!uso.isEmpty())
                throw Exception(QStringLiteral("A conta contábil %1 ainda é usada em %2 e não pode ser apagada.")
                                    .arg(conta)
                                    .arg(uso));
            con.ExecuteDirect(QStringLiteral("delete from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"),
                              {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}});
        }
        con.Commit(1);
    } catch (const std::exception& e) {
        // The failure may come from the commit itself, so the rollback runs only while the
        // transaction is still open.
        if (con.InTransaction(1))
            con.RollBack(1);
        // The host's Exception carries its text as a QString; the text of any other exception is
        // read from what() as UTF-8.
        const auto* ex = dynamic_cast<const Exception*>(&e);
        throw Exception(QStringLiteral("Não foi possível arrumar as contas contábeis duplicadas!.\r\n")
                        + (ex ? ex->Message() : QString::fromUtf8(e.what())));
    }
}

void TVornDPArrumarContaCtbDuplicada::Executar()
{
    TnDMPowerParam::Executar();
    const int empresa = Empresa();
    CarregarCandidatos(empresa);
    // No match is reported as an observation, not as an error.
    if (m_candidatos->IsEmpty()) {
        Msg(ntmObservacao, QStringLiteral("Nenhuma conta contábil analítica com a descrição e a classificação informadas."));
        return;
    }
    MarcarReservadas(empresa);
    // Holds every candidate, including the one chosen next; Juntar leaves that one out of the
    // deletion itself.
    QList<qint64> contas;
    for (m_candidatos->First(); !m_candidatos->Eof(); m_candidatos->Next())
        contas << m_candidatos->FieldByName(kConta)->AsLargeInt();

    const qint64 mantida = EscolherConta();
    if (mantida == 0)
        return;
    // The question names the kept account, since the others are deleted. Only answer 0, the first
    // button, goes on.
    const QString pergunta = QStringLiteral("Deseja realmente centralizar o movimento na conta contábil %1? As demais contas "
                                            "contábeis duplicadas serão apagadas.")
                                 .arg(mantida);
    // a run without an answer changes nothing
    if (nMessageDlg(pergunta, TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) != 0)
        return;
    Juntar(empresa, mantida, contas);
}
