// Register of the accounts reserved for each person in a client/supplier group.
#include "core/plan/VornDMGruPessoaContaCtb_U.h"

#include "core/plan/WoconstsPlanoPadrao_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"

namespace {
// Guards the client and supplier account numbers held for each person of a group. Saving passes
// through ValidarDado, which asks about numbers being given up, then checks whether rows may be
// added by hand, then tests both numbers against the ranges stored in GRUPESSOA. Deleting asks the
// same question about both numbers of the row. Refusals leave as exceptions, so a later step runs
// only when the earlier ones let the row through.
const char* const kGrupo = "CODIGOGRUPESSOA";
const char* const kCli = "CONTACTBCLI";
const char* const kFor = "CONTACTBFOR";

// Text made only of spaces counts as empty, but a zero does not.
bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// USAINTEGRACAODOSWIN of the system options; "0" when there is no row.
QString IntegracaoDOS()
{
    TnDMConexao& con = ConexaoHost();
    // The table is looked for first, so a database without OPCAOSISTEMA answers "0" instead of
    // failing on the query.
    if (!Nutildb::ExisteTabela(con, QStringLiteral("OPCAOSISTEMA")))
        return QStringLiteral("0");
    const QVariant v = Nutildb::PegarValorCampo(con, QStringLiteral("OPCAOSISTEMA"), QStringLiteral("USAINTEGRACAODOSWIN"),
                                                QStringLiteral("CODIGOOPCAOSISTEMA = 1"));
    // The value is trimmed because ValidarInclusao compares it with exactly "1".
    return Vazio(v) ? QStringLiteral("0") : v.toString().trimmed();
}
} // namespace

TnDescricaoCadastro TVornDMGruPessoaContaCtb::DescricaoContas()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("GRUPESSOACONTACTB");
    d.chave = QStringLiteral("CODIGOGRUPESSOA;CODIGOPESSOA");
    d.ordem = QStringLiteral("CODIGOGRUPESSOA,CODIGOPESSOA");
    d.caption = QStringLiteral("Grupo de Clientes/Fornecedores - Contas Contábeis");
    d.campos = {
        TnCampoCadastro(QString::fromLatin1(kGrupo), ftSmallint, 0, QStringLiteral("Código Grupo Pessoa"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOGRUPESSOA")),
        TnCampoCadastro(QStringLiteral("CODIGOPESSOA"), ftInteger, 0, QStringLiteral("Pessoa"))
            .Requerido()
            .Dicionario(QStringLiteral("CODIGOPESSOA")),
        TnCampoCadastro(QString::fromLatin1(kCli), ftLargeint, 0, QStringLiteral("Conta Cliente"))
            .Requerido()
            .Hint(QStringLiteral("Informe o número para conta cliente")),
        TnCampoCadastro(QString::fromLatin1(kFor), ftLargeint, 0, QStringLiteral("Conta Fornecedor"))
            .Requerido()
            .Hint(QStringLiteral("Informe o número para conta fornecedor")),
    };
    d.menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
    d.menu.caption = QStringLiteral("Grupo de Clientes/Fornecedores - Contas Contábeis");
    d.menu.indice = 51;
    return d;
}

TVornDMGruPessoaContaCtb::TVornDMGruPessoaContaCtb()
{
    Descricao = DescricaoContas();
    // Set here and not in DescricaoContas, so whoever reuses that description does not inherit
    // this link.
    Descricao.cadCons = QStringLiteral("TVornDCGruPessoaContaCtb");
}

void TVornDMGruPessoaContaCtb::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    // Only an edit can give up a number here, and the question needs a user to answer it.
    if (nClientDataSet->State() == dsEdit && Interativo()) {
        TField* cli = CampoLiteral(kCli);
        // A number that did not change is passed as a null value, which the check skips. If the
        // client account goes from 100010 to 100011 and the supplier stays, only 100010 is looked
        // up.
        TField* forn = CampoLiteral(kFor);
        // the numbers given up may be accounts of some company
        ConfirmarContaUtilizada(cli->OldValue() != cli->Value() ? cli->OldValue() : QVariant(),
                                forn->OldValue() != forn->Value() ? forn->OldValue() : QVariant());
    }
    // Imported rows skip the manual insertion rule, yet still go through the range check below.
    if (Nutilform::GetFormInsercao(this) && !Importacao())
        ValidarInclusao();
    ValidarIntervalos();
}

void TVornDMGruPessoaContaCtb::ValidarInclusao()
{
    // Any option value other than "1" closes the register to manual insertion.
    if (IntegracaoDOS() != QLatin1String("1"))
        throw EnField(QString::fromLatin1(kGrupo), QStringLiteral("Não é possível incluir registros neste cadastro! Pois os "
                                                                  "controles das contas contábeis são automáticos."));
    // The answer is the position of the button counted from 0, so 1 is "Corrigir" and stops the
    // insertion.
    if (nMessageDlg(QStringLiteral("Você está utilizando a integração com o Orvane DOS. Certifique-se que as contas "
                                   "contábeis de cliente e fornecedor são as mesmas do Orvane DOS. Afim de evitar "
                                   "problemas de integração com o Fiscal."),
                    TnTipoDlg::Confirmacao, {QStringLiteral("Continuar"), QStringLiteral("Corrigir")}, 0)
        == 1)
        throw Exception(QStringLiteral("Inclusão cancelada!"));
}

// When the group has no row in GRUPESSOA there are no ranges to compare with, and the method
// returns without checking.
void TVornDMGruPessoaContaCtb::ValidarIntervalos()
{
    QVariant limites;
    if (!Nutildb::PegarValorCampo(QStringLiteral("GRUPESSOA"),
                                  QStringLiteral("INTCONTACLIINI;INTCONTACLIFIM;INTCONTAFORINI;INTCONTAFORFIM"), limites,
                                  QStringLiteral("CODIGOGRUPESSOA = :g"), {{QStringLiteral("g"), CampoLiteral(kGrupo)->Value()}}))
        return;
    const QVariantList l = limites.toList();
    // The number is the position of the lower bound in the four values read above, with the upper
    // bound right after it: 0 and 1 for the client, 2 and 3 for the supplier.
    const struct { const char* campo; int i; } lados[] = {{kCli, 0}, {kFor, 2}};
    for (const auto& lado : lados) {
        // A side with a missing bound is skipped on its own; the other side is still checked.
        if (l.size() < lado.i + 2 || Vazio(l[lado.i]) || Vazio(l[lado.i + 1]))
            continue;
        const qint64 conta = CampoLiteral(lado.campo)->AsLargeInt();
        // Both bounds belong to the range: with 100000 to 499999, account 499999 passes and 500000
        // is refused.
        if (conta < l[lado.i].toLongLong() || conta > l[lado.i + 1].toLongLong())
            throw EnField(QString::fromLatin1(lado.campo),
                          QStringLiteral("Esse novo valor está fora do intervalo definido na tabela GRUPESSOA !"));
    }
}

void TVornDMGruPessoaContaCtb::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // The question comes before the base handler, so a refusal stops the deletion before that
    // handler runs.
    ConfirmarContaUtilizada(ds->FieldByName(QString::fromLatin1(kCli))->Value(),
                            ds->FieldByName(QString::fromLatin1(kFor))->Value());
    TnDMClientDataSet::nClientDataSetBeforeDelete(ds);
}

// The query is put together from the numbers present: both give "CONTACTB in (:c, :f)", a client
// number alone gives "CONTACTB in (:c)". No company is named in the condition, so a match in any
// company's chart raises the question.
void TVornDMGruPessoaContaCtb::ConfirmarContaUtilizada(const QVariant& cli, const QVariant& forn)
{
    QVariantMap p;
    QStringList contas;
    for (const auto& [nome, v] : {std::pair{QStringLiteral("c"), cli}, std::pair{QStringLiteral("f"), forn}})
        if (!Vazio(v)) {
            p.insert(nome, v.toLongLong());
            contas << QLatin1Char(':') + nome;
        }
    if (contas.isEmpty()
        || !Nutildb::PegarTemRegistro(QStringLiteral("PLANOESPEC"), QStringLiteral("CONTACTB"),
                                      QStringLiteral("CONTACTB in (%1)").arg(contas.join(QStringLiteral(", "))), p))
        return;
    if (nMessageDlg(Woconsts::VornDMGruPessoaContaCtbUtilizada(), TnTipoDlg::Confirmacao,
                    {QStringLiteral("Sim"), QStringLiteral("Não")}, 1)
        != 0) {
        // The pending change is dropped first, since Abort leaves the method by an exception and
        // nothing after it would run.
        nClientDataSet->Cancel();
        Abort();
    }
}
