// Check of an account definition: single-sided entries on DLPA and DMPL accounts.
#include "core/plan/VornDPDefPlanoVerifica_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"

#include <vector>

namespace {

// Executar picks the statement concerned from the special account type, then PassarEmpresas builds
// the list of companies and VerificarEmpresa resolves the account into analytic accounts for each.
// ListarPartidaSimples adds one error to the message tree per single-sided entry. The tree doubles
// as the result: Veredito judges by its number of messages, so it has to run last. FPadrao and
// FConta are set once in Executar and steer the later steps.
const QString kTipoProcesso = QStringLiteral("pTipoProcesso");
const QString kPadrao = QStringLiteral("pCodigoPadrao");
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kConta = QStringLiteral("pContaCtb");
const QString kTipoConta = QStringLiteral("pTipoConta");

// Values of the TIPOCONTA column in the plan tables. The pTipoConta parameter uses another scale,
// tested in Executar against 4, 5 and 10 to 22.
constexpr int kSintetica = 1;
constexpr int kAnalitica = 2;

} // namespace

TVornDPDefPlanoVerifica::TVornDPDefPlanoVerifica()
{
    CaptionProcesso = QStringLiteral("Verificações para Definição de Contas");
    Menu.caption = CaptionProcesso;
    Menu.controlaDireito = false;
    using T = TnTipoParam;
    // All parameters are hidden, so whoever opens the process must fill them. pCodigoPadrao is
    // read only when pTipoProcesso is 1, and pCodigoEmpresa only otherwise.
    npqPowerParam.Add({
        TnDefParam(kTipoProcesso, QStringLiteral("Tipo Processo"), T::Combo)
            .Itens(QStringLiteral("DefPlanoPadrao=1;DefPlanoEspec=2")).Oculto(),
        TnDefParam(kPadrao, QStringLiteral("Plano Padrão"), T::Inteiro).Dicionario(QStringLiteral("CODIGOPADRAO")).Oculto(),
        TnDefParam(kEmpresa, QStringLiteral("Empresa"), T::Inteiro).Dicionario(QStringLiteral("CODIGOEMPRESA")).Oculto(),
        TnDefParam(kConta, QStringLiteral("Conta Contábil"), T::Inteiro).Dicionario(QStringLiteral("CONTACTB")).Oculto(),
        TnDefParam(kTipoConta, QStringLiteral("Tipo Conta"), T::Inteiro).Oculto(),
    });
    SetMsgTreeExibir(true);
}

void TVornDPDefPlanoVerifica::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // opened by the definition registers only
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->SetCriarMenu(false);
}

void TVornDPDefPlanoVerifica::Executar()
{
    TnDMPowerParam::Executar();
    // Empty or non-numeric text becomes 0, which fits none of the ranges below and ends the run
    // with the notice that the check does not apply.
    const int tipo = npqPowerParam.Param(kTipoConta).GetAsString().trimmed().toInt();
    QString procura;
    QString demonstracao = QStringLiteral("DLPA");
    if (tipo == 4) {
        procura = QStringLiteral("Procurando lançamentos de partida simples para Conta Lucro Acumulado...");
    } else if (tipo == 5) {
        procura = QStringLiteral("Procurando lançamentos de partida simples para Conta Prejuízo Acumulado...");
    } else if (tipo >= 10 && tipo <= 22) {
        procura = QStringLiteral("Procurando lançamentos de partida simples para DMPL...");
        demonstracao = QStringLiteral("DMPL");
    } else {
        MsgTree(ntmInformacao, QStringLiteral("A verificação de problemas não deve ser utilizada para este tipo de conta."));
        return;
    }
    FPadrao = npqPowerParam.Param(kTipoProcesso).GetAsString().trimmed() == QLatin1String("1");
    FConta = npqPowerParam.Param(kConta).GetAsString().trimmed().toLongLong();
    // This message is the single one Veredito expects when nothing is found. Another message added
    // between here and the verdict would make a run without findings report problems.
    MsgTree(ntmAviso, procura);
    PassarEmpresas();
    Veredito(demonstracao);
}

// A standard plan is checked in each company that uses it, a specific plan in its one company. If
// no company uses the standard plan, the list is empty and the verdict is that no problem was
// found.
void TVornDPDefPlanoVerifica::PassarEmpresas()
{
    std::vector<int> empresas;
    if (FPadrao) {
        auto cur = ConexaoHost().ExecuteQuery(
            QStringLiteral("select CODIGOEMPRESA from CFGEMPRESACTB where CODIGOPADRAO = :p order by CODIGOEMPRESA"),
            {{QStringLiteral("p"), npqPowerParam.Param(kPadrao).GetAsString().trimmed().toInt()}});
        while (cur->Next())
            empresas.push_back(cur->Value(0).toInt());
    } else {
        empresas.push_back(npqPowerParam.Param(kEmpresa).GetAsString().trimmed().toInt());
    }
    for (int empresa : empresas)
        VerificarEmpresa(empresa);
}

void TVornDPDefPlanoVerifica::VerificarEmpresa(int empresa)
{
    TnDMConexao& con = ConexaoHost();
    // In standard mode the account's classification and type come from the standard plan and are
    // the same for each company; the analytic accounts below it are still taken from that
    // company's own plan.
    auto conta = FPadrao
        ? con.ExecuteQuery(QStringLiteral("select CLASSIFCONTA, TIPOCONTA from PLANOPADRAO where CODIGOPADRAO = :d and CONTACTB = :c"),
                           {{QStringLiteral("d"), npqPowerParam.Param(kPadrao).GetAsString().trimmed().toInt()},
                            {QStringLiteral("c"), FConta}})
        : con.ExecuteQuery(QStringLiteral("select CLASSIFCONTA, TIPOCONTA from PLANOESPEC where CODIGOEMPRESA = :d and CONTACTB = :c"),
                           {{QStringLiteral("d"), empresa}, {QStringLiteral("c"), FConta}});
    // An account absent from the plan is passed over without a message, so it counts as no
    // finding.
    if (!conta->Next())
        return;
    // Trailing blanks have to go before the dot is appended, or the prefix would match no child
    // account.
    const QString classif = conta->Value(0).toString().trimmed();
    const int tipo = conta->Value(1).toInt();
    conta.reset();
    if (tipo == kAnalitica) {
        ListarPartidaSimples(empresa, FConta);
        return;
    }
    if (tipo != kSintetica)
        return;
    std::vector<qint64> analiticas;
    auto cur = con.ExecuteQuery(QStringLiteral("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = :e and TIPOCONTA = :t "
                                               "and CLASSIFCONTA like :c escape '\\' order by CLASSIFCONTA, CONTACTB"),
                                {{QStringLiteral("e"), empresa}, {QStringLiteral("t"), kAnalitica},
                                 {QStringLiteral("c"), Nutildb::PrefixoLike(classif + QLatin1Char('.'))}});
    while (cur->Next())
        analiticas.push_back(cur->Value(0).toLongLong());
    for (qint64 c : analiticas)
        ListarPartidaSimples(empresa, c);
}

void TVornDPDefPlanoVerifica::ListarPartidaSimples(int empresa, qint64 conta)
{
    // An entry counts when the account is on one side and the other side is null. Entries with
    // both sides filled are ignored, whichever side the account is on.
    auto cur = ConexaoHost().ExecuteQuery(
        QStringLiteral("select CHAVELCTOCTB from LCTOCTB where CODIGOEMPRESA = :e and ((CONTACTBCRED = :c and CONTACTBDEB is null) "
                       "or (CONTACTBDEB = :c and CONTACTBCRED is null)) order by CHAVELCTOCTB"),
        {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}});
    while (cur->Next())
        MsgTree(ntmErro, QStringLiteral("Lançamento sem contra partida! Empresa: %1  Conta Contábil: %2  Chave: %3")
                             .arg(empresa, 4, 10, QLatin1Char('0'))
                             .arg(conta)
                             .arg(cur->Value(0).toString()));
}

void TVornDPDefPlanoVerifica::Veredito(const QString& demonstracao)
{
    // A count of 1 is the search message alone. Two single-sided entries, for example, make it 3
    // and lead to the advice below, which names DLPA or DMPL as chosen in Executar.
    if (Tree().Count() == 1) {
        MsgTree(ntmSucesso, QStringLiteral("Nenhum problema encontrado..."));
        return;
    }
    MsgTree(ntmInformacao, QStringLiteral("Existem lançamentos de partida simples para este tipo especial de conta contábil."));
    MsgTree(ntmInformacao, QStringLiteral("É necessário acertar estes lançamentos para impressão correta do %1.").arg(demonstracao));
    MsgTree(ntmInformacao, QStringLiteral("Para maiores informações consulte a documentação do módulo Contabilidade."));
}
