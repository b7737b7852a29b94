// Person-account maintenance: a misnumbered client or supplier account moved to the reservation.
#include "core/plan/VornDPManutencaoContaCtb_U.h"

#include "core/plan/VornRepontarContaCtb_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/VornsfuncoesPessoa_U.h"
#include "host/product/Woconsts_U.h"

namespace {
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kConta = QStringLiteral("pContaCtb");
const QString kPessoa = QStringLiteral("pCodigoPessoa");
const QString kAlterarDescricao = QStringLiteral("pAlterarDescricao");
const QString kVerifique = QStringLiteral("!\nVerifique a configuração do plano de contas.");

// The columns of a company account copied onto its new number.
const QString kColunasCopiadas = QStringLiteral(
    "CODIGOEMPRESA, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, EMITIRBALANCO, NATURSALDO, CTRLSALDO, TIPOCOTACAO, COTACAO, "
    "CONTAIMOB, NATURIMOB, TIPOENCARGO, TAXAENCARGO, LIMITEENCARGO, CODIGODRE, CONTADRE, CODIGODRA, CONTADRA, CODIGODOAR, "
    "CONTADOAR, CODIGODVA, CONTADVA, CODIGODFCD, CONTADFCD, CODIGODFCI, CONTADFCI, CODIGODLPA, CONTADLPA, APELIDOCONTA, "
    "DATAHORACADAST, CODIGOUSUARIO, TIPOCONTROLECONTABIL, AJUSTEVALORPRESENTE, TAXAPADRAOAJUSTE, AJUSTEPATRIMONIAL, IMPAIRMENT");

// Empty or non-numeric text gives 0, which LerPedido treats as a missing account or person.
qint64 Numero(TnpqPowerParam& p, const QString& alias)
{
    return p.Param(alias).GetAsString().trimmed().toLongLong();
}

} // namespace

TVornDPManutencaoContaCtb::TVornDPManutencaoContaCtb()
{
    CaptionProcesso = QStringLiteral("Manutenção de Contas Clientes e Fornecedores");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 151;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::Inteiro).Dicionario(QStringLiteral("CodigoEmpresa")).Oculto(),
        TnDefParam(kConta, QStringLiteral("Conta Contábil Errada"), T::Texto).Dicionario(QStringLiteral("CONTACTB")).Requerido()
            .Hint(QStringLiteral("Informe a conta contábil com problema na númerção de clientes e fornecedores")),
        // captioned so the form shows no bare alias
        TnDefParam(kPessoa, QStringLiteral("Cliente/Fornecedor"), T::Texto).Dicionario(QStringLiteral("CODIGOPESSOA")).Requerido()
            .Hint(QStringLiteral("Informe qual a pessoa (cliente ou fornecedor) que a conta contábil representa")),
        TnDefParam(kAlterarDescricao, QStringLiteral("Alterar Descrição da Conta Contábil"), T::Combo, QStringLiteral("1"))
            .Dicionario(QStringLiteral("DICSIMNAO")).Requerido()
            .Hint(QStringLiteral("Informe se deseja alterar a descrição da conta conforme o nome fantasia do cliente/fornecedor")),
    });
    SetMsgExibir(true);
}

// ---------------------------------------------------------------- checks

bool TVornDPManutencaoContaCtb::LerPedido(TPedido& p)
{
    TnDMConexao& con = ConexaoHost();
    // the company given, else the one selected
    const QString empresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed();
    p.empresa = empresa.isEmpty() ? SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")).toInt() : empresa.toInt();
    // Zero covers both an unreadable parameter and the lack of a selected company.
    if (p.empresa == 0)
        throw EnParam(kConta, Woconsts::VornSEmpresaFilialNaoSelecionado());
    const QString n = QString::number(p.empresa);
    const QVariantMap pe{{QStringLiteral("e"), p.empresa}};

    QString classifCli, classifFor;
    int grupo = 0;
    {
        auto c = con.ExecuteQuery(QStringLiteral("select CLASSIFCLIENTE, CLASSIFFORNEC, CODIGOGRUPESSOA from CFGPLANOESPEC "
                                                 "where CODIGOEMPRESA = :e"), pe);
        if (c->Next()) {
            classifCli = c->Value(0).toString().trimmed();
            classifFor = c->Value(1).toString().trimmed();
            grupo = c->Value(2).toInt();
        }
    }
    // Both classifications are required, even though the account turns out to be on one side only,
    // because the comparison further down tests it against the two.
    if (classifCli.isEmpty())
        throw EnParam(kConta, QStringLiteral("A classificação para clientes não está configurada para a empresa ") + n + kVerifique);
    if (classifFor.isEmpty())
        throw EnParam(kConta, QStringLiteral("A classificação para fornecedores não está configurada para a empresa ") + n + kVerifique);
    {
        auto c = con.ExecuteQuery(QStringLiteral("select USAGRUPESSOAPADRAO from CFGEMPRESAGEM where CODIGOEMPRESA = :e"), pe);
        if (!c->Next() || c->Value(0).toString().trimmed() != QLatin1String("1"))
            throw EnParam(kConta, QStringLiteral("A empresa ") + n + QStringLiteral(" não usa grupo de clientes/fornecedores!"));
    }

    p.conta = Numero(npqPowerParam, kConta);
    // No query is run for account 0, so an empty field gets its own message and not the one for an
    // unregistered account.
    if (p.conta == 0)
        throw EnParam(kConta, QStringLiteral("Conta contábil incorreta!"));
    QString classif;
    {
        auto c = con.ExecuteQuery(QStringLiteral("select CLASSIFCONTA from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"),
                                  {{QStringLiteral("e"), p.empresa}, {QStringLiteral("c"), p.conta}});
        if (!c->Next())
            throw EnParam(kConta, QStringLiteral("Conta contábil ") + QString::number(p.conta)
                                      + QStringLiteral(" não cadastrada para a empresa ") + n + QStringLiteral("!"));
        classif = c->Value(0).toString().trimmed();
    }
    // An account outside the two general classifications may still belong to one registered by
    // person type. Replacing the matching general value with the account's own lets the choice of
    // destination below work the same way in both cases: with type 2, classifFor becomes classif
    // and the supplier reservation is taken.
    if (classif != classifCli && classif != classifFor) {
        auto c = con.ExecuteQuery(QStringLiteral("select TIPOPESSOA from CFGPLANOESPECPESSOA where CODIGOEMPRESA = :e and "
                                                 "CLASSIFCONTA = :c order by TIPOPESSOA"),
                                  {{QStringLiteral("e"), p.empresa}, {QStringLiteral("c"), classif}});
        // Only the first row counts. If a classification is registered for types 1 and 2, the
        // ordering makes type 1 win and the account is treated as a client's.
        if (!c->Next())
            throw EnParam(kConta, QStringLiteral("Conta contábil (classificação) não pertence ao grupo de clientes ou fornecedores!\n"
                                                 "Para maiores informações consulte a documentação do processo."));
        const int tipo = c->Value(0).toInt();
        if (tipo == 1)
            classifCli = classif;
        else if (tipo == 2)
            classifFor = classif;
    }

    const int pessoa = int(Numero(npqPowerParam, kPessoa));
    if (pessoa == 0)
        throw EnParam(kPessoa, QStringLiteral("Código de cliente/fornecedor incorreto!"));
    // the reservation of the company's group only: a company without a group has none
    const qint64 reservaCli = grupo ? Vornsfuncoes_u::PegarReservaContaPessoa(p.empresa, pessoa, QLatin1Char('C')) : 0;
    const qint64 reservaFor = grupo ? Vornsfuncoes_u::PegarReservaContaPessoa(p.empresa, pessoa, QLatin1Char('F')) : 0;
    // Both reservations must exist, though only one becomes the destination. A company without a
    // group ends here too, since its two values are 0.
    if (reservaCli == 0 || reservaFor == 0)
        throw EnParam(kPessoa, QStringLiteral("Não foi encontrada a reserva de código para o cliente/fornecedor ")
                                   + QString::number(pessoa) + QStringLiteral("!"));

    p.alterarDescricao = npqPowerParam.Param(kAlterarDescricao).GetAsString().trimmed() == QLatin1String("1");
    if (p.alterarDescricao) {
        auto c = con.ExecuteQuery(QStringLiteral("select NOMEPESSOA from PESSOA where CODIGOPESSOA = :p"),
                                  {{QStringLiteral("p"), pessoa}});
        // The name is read now but used only if the destination account has to be created; an
        // existing one keeps its own description.
        p.descricao = c->Next() ? Nutil::Capitalize(c->Value(0).toString().trimmed()) : QString();
    }

    // The client side is tested first, so it also decides when both classifications are the same.
    // A type other than 1 or 2 matches neither side and leaves 0.
    p.destino = classif == classifCli ? reservaCli : classif == classifFor ? reservaFor : 0;
    // p.conta cannot be 0 at this point, so this test never hides the missing destination handled
    // next. An account that already has the right number ends here without a message.
    if (p.destino == p.conta)
        return false;
    if (p.destino == 0) {
        Msg(ntmObservacao, QStringLiteral("Não foi possível definir uma conta relacionada para cliente/fornecedor!"));
        return false;
    }
    p.destinoExiste = con.ExecuteQuery(QStringLiteral("select 1 from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"),
                                       {{QStringLiteral("e"), p.empresa}, {QStringLiteral("c"), p.destino}})
                          ->Next();
    return true;
}

// The question is asked only on screen and only when the account would be merged into an existing
// one. Any answer other than the first button stops the transfer, while a run without a screen
// goes on unasked.
bool TVornDPManutencaoContaCtb::ConfirmarDestinoExistente(const TPedido& p)
{
    if (!p.destinoExiste || !ModoTela())
        return true;
    const QString pergunta = QStringLiteral("A conta de destino %1 já existe no plano de contas. Deseja continuar a transferência do "
                                            "movimento para esta conta?")
                                 .arg(p.destino);
    return nMessageDlg(pergunta, TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}, 0) == 0;
}

// ---------------------------------------------------------------- the moves

int TVornDPManutencaoContaCtb::CriarDestino(const TPedido& p)
{
    // An existing destination is left as it is, description included, and adds nothing to the
    // count.
    if (p.destinoExiste)
        return 0;
    TnDMConexao& con = ConexaoHost();
    const QVariantMap pc{{QStringLiteral("e"), p.empresa}, {QStringLiteral("c"), p.conta}};
    int linhas = 0;
    // The new description is written on the old account first, because the insert below copies
    // DESCRCONTA from that row. Swapping the two would give the new account the old text. The old
    // row is deleted by Transferir at the end, so its changed description does not last.
    if (p.alterarDescricao)
        linhas += con.ExecuteDirect(QStringLiteral("update PLANOESPEC set DESCRCONTA = :d where CODIGOEMPRESA = :e and CONTACTB = :c"),
                                    {{QStringLiteral("d"), p.descricao}, {QStringLiteral("e"), p.empresa},
                                     {QStringLiteral("c"), p.conta}});
    // The same column list serves the insert and the select, so the two cannot get out of step.
    // The account number and TIPOCONTACALC are not in it because they receive new values here.
    linhas += con.ExecuteDirect(QStringLiteral("insert into PLANOESPEC (CONTACTB, TIPOCONTACALC, ") + kColunasCopiadas
                                    + QStringLiteral(") select :pDestino, 1, ") + kColunasCopiadas
                                    + QStringLiteral(" from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"),
                                {{QStringLiteral("pDestino"), p.destino}, {QStringLiteral("e"), p.empresa},
                                 {QStringLiteral("c"), p.conta}});
    return linhas;
}

// Rows of both accounts are netted per establishment, currency and entry type; a kind only the
// misnumbered account holds is moved as it stands.
int TVornDPManutencaoContaCtb::MoverSaldosIniciais(const TPedido& p)
{
    return Vornrepontarcontactb::JuntarSaldosIniciais(ConexaoHost(), p.empresa, {p.conta}, p.destino, true);
}

// Moves everything in one transaction, so a failure at any step leaves the accounts as they were.
// The destination must exist before anything is pointed at it, and the old account goes last,
// since the earlier steps still read from it.
void TVornDPManutencaoContaCtb::Transferir(const TPedido& p)
{
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    try {
        // The count adds the rows of all four steps. A destination created with a new description
        // contributes 2 and the final delete 1, so such a transfer reports 3 plus the balances and
        // the repointed rows.
        int linhas = CriarDestino(p);
        linhas += MoverSaldosIniciais(p);
        linhas += Vornrepontarcontactb::RepontarConta(con, p.empresa, p.conta, p.destino, {QStringLiteral("IMPLSALDOCTB")});
        linhas += con.ExecuteDirect(QStringLiteral("delete from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"),
                                    {{QStringLiteral("e"), p.empresa}, {QStringLiteral("c"), p.conta}});
        Msg(ntmSucesso, QStringLiteral("Foram realizadas ") + QString::number(linhas) + QStringLiteral(" alterações com sucesso!"));
        con.Commit(1);
    } catch (...) {
        // The rollback is skipped if the transaction is no longer open, so the error that started
        // this is not replaced by another.
        if (con.InTransaction(1))
            con.RollBack(1);
        Msg(ntmErro, QStringLiteral("Houve um erro na operação, atualização cancelada."));
        // The error goes on to the caller, which is what stops the bulk save at the failing
        // account.
        throw;
    }
}

void TVornDPManutencaoContaCtb::Executar()
{
    TnDMPowerParam::Executar();
    TPedido p;
    // The check runs first because the question depends on the destination it finds. Both come
    // before the transaction, so none is held open while the user decides.
    if (!LerPedido(p) || !ConfirmarDestinoExistente(p))
        return;
    Transferir(p);
}
