// Texts of the accounting services and of the entry validation that uses them (resource
// strings VornS...), with placeholders for Format.
#pragma once

#include <QString>

namespace Woconsts {
// Placeholders for Format: start and end of the window (dd/mm/yyyy).
inline QString VornSDataLctoForaDoLimiteUsu()
{
    // The two %s are filled by position, start first and then end; arguments passed the other way
    // round would still format but show the window reversed.
    return QStringLiteral("Data do lançamento fora do período permitido para o usuário: %s a %s.");
}
// Previous date, start and end of the window.
inline QString VornSDataLctoForaDoLimiteUsuData()
{
    // Three placeholders, with the entry's previous date ahead of the window, so this text cannot
    // share an argument list with the two-date text above.
    return QStringLiteral("A data anterior do lançamento (%s) está fora do período permitido para o usuário: %s a %s.");
}
// Takes no arguments because there is no window whose dates could be shown.
inline QString VornSPeriodoLancUsuNaoEspecificado()
{
    return QStringLiteral("Período para lançamentos do usuário não especificado.");
}
// Start and end of the selected movement period.
inline QString VornSDataLctoForaSelecao()
{
    // Same argument shape as the user's window text, but the limit named here is the selected
    // movement period, so the two refusals stay distinguishable on screen.
    return QStringLiteral("Data do lançamento fora do período selecionado: %s a %s.");
}
inline QString VornSApelidoInexistente()
{
    return QStringLiteral("Apelido de conta inexistente.");
}
// A balance is an amount of zero or more plus its nature, which carries the side: a credit balance
// of 500 is entered as 500 with its nature, not as -500.
inline QString VornSImplSaldoCtbValorInvalido()
{
    return QStringLiteral("O valor do saldo não pode ser negativo; informe a natureza do saldo.");
}
// Entry validation. Two dates (dd/mm/yyyy): the fiscal year.
inline QString VornSDataLctoForaDoExercicio()
{
    return QStringLiteral("Data do lançamento fora do exercício social: %s a %s.");
}
// Start and end of the batch.
inline QString VornSDataLctoForaDoLimiteLote()
{
    return QStringLiteral("Data do lançamento fora do período do lote: %s a %s.");
}
// Entries go to analytic accounts only; the debit and credit sides have separate texts so that the
// message tells which side to correct.
inline QString VornSTipoContaInvalidaDeb()
{
    return QStringLiteral("A conta a débito é sintética; informe uma conta analítica.");
}
inline QString VornSTipoContaInvalidaCred()
{
    return QStringLiteral("A conta a crédito é sintética; informe uma conta analítica.");
}
// Asks for one side or the other, not both: a one-sided entry passes this rule and is the case the
// double-entry question below deals with.
inline QString VornSContaDebCredNula()
{
    return QStringLiteral("Informe a conta a débito ou a conta a crédito.");
}
// The same account on both sides would cancel itself out: 100 debited and 100 credited leave its
// balance where it was.
inline QString VornSLctoMesmaContaDedCred()
{
    return QStringLiteral("A conta a débito e a conta a crédito não podem ser a mesma.");
}
// Zero is refused as well as negative values; the side of an entry comes from its accounts, not
// from a sign.
inline QString VornSLctoDebCredZerado()
{
    return QStringLiteral("O valor do lançamento deve ser maior que zero.");
}
inline QString VornSOrigemNaoConfereComLote()
{
    return QStringLiteral("A origem do lançamento não confere com a origem do lote.");
}
inline QString VornSLoteFechadoNaoPermiteAlteracao()
{
    return QStringLiteral("O lote está fechado e não permite alterações.");
}
// Batch register.
inline QString VornSValidarData()
{
    // Only an end before the start is refused, so a batch of one day, with both dates equal, fits
    // the rule.
    return QStringLiteral("A data final não pode ser menor que a data inicial.");
}
inline QString VornSEmpresaNaoUsaLote()
{
    return QStringLiteral("A empresa não está configurada para utilizar lotes de lançamento.");
}
// Once a batch holds entries its dates are fixed, since moving them could leave stored entries
// outside the batch period they had to respect when posted.
inline QString VornSLotesComLctoNaoAlterar()
{
    return QStringLiteral("O lote possui lançamentos: as datas não podem ser alteradas.");
}
// Worded as a question because deleting the batch takes its entries with it; the answer must be
// had before anything is deleted.
inline QString VornSExclusaoLote()
{
    return QStringLiteral("Todos os lançamentos contábeis do lote também serão excluídos. Confirma a exclusão do lote?");
}
// The account.
inline QString VornSAvisoContaPartidaDobrada()
{
    // A question, not a refusal: an account that requires double entry may still receive a
    // one-sided entry when the user confirms.
    return QStringLiteral("A conta %s exige partida dobrada e o lançamento tem um só lado. Deseja gravar assim mesmo?");
}
// The debit account.
inline QString VornSLctoConcilBancaria()
{
    // Also a question: changing a debit already matched to the bank statement is allowed after
    // confirmation. The %s is the debit account.
    return QStringLiteral("O débito na conta %s está conciliado com o extrato bancário. Deseja gravar a alteração?");
}
inline QString VornSEmpresaNaoUsaCentroCusto()
{
    return QStringLiteral("A empresa não utiliza centro de custo.");
}
// Only dates before the start of cost-centre use are refused; an entry on the starting day itself
// is accepted.
inline QString VornSDataCentroCustoInicial()
{
    return QStringLiteral("A data do lançamento é anterior ao início do uso de centros de custo.");
}
inline QString VornSTipoCentroCustoSintetico()
{
    return QStringLiteral("O centro de custo é sintético; informe um centro de custo analítico.");
}
// The difference (managerial minus entry value), a number.
inline QString VornSDiferencaEntreLctoGerencialEContabil()
{
    // The %n needs a numeric argument, unlike the %s used elsewhere. The subtraction order gives
    // the sign: managerial 90 against an entry of 100 shows a difference of -10.
    return QStringLiteral("Há diferença de %n entre os lançamentos gerenciais e o valor contábil. Deseja continuar?");
}
// Both ends are accepted: 0,01 is the smallest share and 100 gives the whole value to one cost
// centre.
inline QString VornSRatCenCustoValPerc()
{
    return QStringLiteral("O percentual de rateio deve estar entre 0,01 e 100.");
}
inline QString VornSRatContaCtbInvalida()
{
    return QStringLiteral("Conta contábil inválida: a conta não existe no plano de contas da empresa!");
}
inline QString VornSRatCenCustoRelGrupo()
{
    return QStringLiteral("A conta não pertence a nenhum grupo de contas com distribuição gerencial!");
}
inline QString VornSTipoContaInvalida()
{
    return QStringLiteral("A conta é sintética; informe uma conta analítica.");
}
// Followed by the share still free.
inline QString VornSRatCenCustoValConta()
{
    // The closing space separates the text from the share joined to it: with 70 already
    // distributed, 30 follows. The sign after 100 is a literal percent, not a placeholder.
    return QStringLiteral("A soma dos percentuais de rateio da conta ultrapassa 100%. Percentual disponível: ");
}
// The company's accounting configuration is incomplete after its register closed.
inline QString VornSCancelamentoSelecaoEmpresa()
{
    return QStringLiteral("A configuração contábil da empresa está incompleta. A seleção da empresa foi cancelada.");
}
// Purges and transfers of entries.
inline QString VornSAtencaoLimpaLcto()
{
    return QStringLiteral("Atenção: este processo exclui definitivamente os lançamentos que atendem aos filtros informados.");
}
inline QString VornSDesejaExcluirLcto()
{
    return QStringLiteral("Deseja realmente excluir os lançamentos?");
}
// The synthetic accounts of the selection.
inline QString VornSContaCtbSintetica()
{
    // One %s takes the whole list of refused accounts, so the accounts have to be joined into a
    // single text first.
    return QStringLiteral("Não é permitido informar contas sintéticas para a limpeza dos lançamentos: %s.");
}
inline QString VornSLimpaDataIniMovimentoInvalido()
{
    return QStringLiteral("Data inicial do movimento inválida.");
}
inline QString VornSLimpaDataFimMovimentoInvalido()
{
    return QStringLiteral("Data final do movimento inválida.");
}
// Equal dates are valid and select a single day; only a start later than the end is refused.
inline QString VornSLimpaDataMovimentoInvalido()
{
    return QStringLiteral("A data inicial do movimento não pode ser posterior à data final.");
}
// The final key depends on the initial one: a final key alone is refused, while this text says
// nothing against an initial key alone.
inline QString VornSChaveInicialNInformada()
{
    return QStringLiteral("Informe a sequência inicial quando a sequência final for informada.");
}
// Equal keys are a valid range of one entry; 20 to 10 is refused.
inline QString VornSIntervaloChavesInvalido()
{
    return QStringLiteral("A sequência inicial não pode ser maior que a sequência final.");
}
inline QString VornSDataIniDataFimInvalida()
{
    return QStringLiteral("A data inicial não pode ser posterior à data final.");
}
// The destination of a transfer receives entries, so it falls under the same analytic-only rule as
// an account typed on an entry.
inline QString VornSContaSinteticaInvalida()
{
    return QStringLiteral("A nova conta contábil deve ser analítica.");
}
inline QString VornSDesejaAtualizarContaCtbLcto()
{
    return QStringLiteral("Deseja realmente transferir os lançamentos contábeis selecionados?");
}
// Movement period and entry filter.
inline QString VornSEmpresaFilialNaoSelecionado()
{
    return QStringLiteral("Nenhuma empresa/filial selecionada. Selecione a empresa antes de continuar.");
}
inline QString VornSPeriodoCtbInicialInvalido()
{
    return QStringLiteral("Data inicial do período inválida.");
}
inline QString VornSPeriodoCtbFinalInvalido()
{
    return QStringLiteral("Data final do período inválida.");
}
inline QString VornSPeriodoCtbFinalMenor()
{
    return QStringLiteral("A data inicial do período não pode ser maior que a data final.");
}
inline QString VornSEmpresaSemConfiguracao()
{
    return QStringLiteral("A empresa não possui configuração contábil.");
}
// Start and end of the fiscal year (dd/mm/yyyy).
inline QString VornSPeriodoForaExercicioSocial()
{
    // Takes the limits of the fiscal year, not the dates of the refused period, so the user sees
    // what range would be accepted.
    return QStringLiteral("Período fora do exercício social da empresa: %s a %s.");
}
// A filter without origins is refused, in line with FiltroLctoCtbAtivo, which needs an origin list
// besides the two dates to count a filter as active.
inline QString VornSFiltroLctoInvalido()
{
    return QStringLiteral("Selecione ao menos uma origem de lançamento para o filtro.");
}
// New fiscal-year period.
inline QString VornSNovoExercDesejaContinuar()
{
    // The adjacent literals join into one text, so the space closing each piece must stay. With
    // the start moved from 01/01/2023 to 01/01/2024, the balances of 2023 become initial balances
    // and that year's entries, balances and batches are deleted.
    return QStringLiteral("O exercício social da empresa será alterado. Quando a data inicial avança, os saldos anteriores "
                          "a ela viram saldos iniciais e os lançamentos, saldos e lotes anteriores são excluídos. "
                          "Deseja continuar?");
}
inline QString VornSNovoPerDataIniInvalido()
{
    return QStringLiteral("Data inicial do novo exercício social inválida.");
}
inline QString VornSNovoPerDataFimInvalido()
{
    return QStringLiteral("Data final do novo exercício social inválida.");
}
// The start may stay or advance but not go back, because earlier entries may already have been
// turned into initial balances and deleted.
inline QString VornSNovoPerDataIniInferior()
{
    return QStringLiteral("A data inicial do novo exercício social não pode ser anterior à data inicial do exercício atual.");
}
// The end is held to the same rule: it may stay or move later, never earlier than the current one.
inline QString VornSNovoPerDataFimInferior()
{
    return QStringLiteral("A data final do novo exercício social não pode ser anterior à data final do exercício atual.");
}
// Differences must be corrected first, since the earlier entries are deleted when the start
// advances and the mismatch would be carried into the initial balances.
inline QString VornSDiferencasDebCretido()
{
    return QStringLiteral("Existem diferenças entre débitos e créditos antes da data inicial do novo exercício social. "
                          "Corrija-as antes de continuar.");
}
inline QString VornSNovoExercAviso()
{
    // The order is date first and branch second, so an entry's key may change; a key noted down
    // before the process may then belong to another entry.
    return QStringLiteral("As chaves dos lançamentos contábeis da empresa serão renumeradas em ordem de data e filial.");
}
// Start and end of the new fiscal year (dd/mm/yyyy).
inline QString VornSNovoExercSocialModificado()
{
    return QStringLiteral("Exercício social alterado com sucesso: %s a %s.");
}
inline QString VornSNovoPeriodoCancelado()
{
    return QStringLiteral("A alteração do exercício social foi cancelada; nada foi gravado.");
}
inline QString VornSOcorreuNaOrganizacaoChaves()
{
    return QStringLiteral("Ocorreu um erro na organização das chaves dos lançamentos contábeis.");
}
// Entry origins register.
inline QString VornSCodigoOrigemUsuarioInvalido()
{
    // Codes with letters belong to the system, so a user's code is made of digits only; this keeps
    // the two sets from colliding.
    return QStringLiteral("O código da origem de lançamento deve ser numérico: os códigos com letras são reservados ao sistema.");
}
// Together with the numeric rule this leaves codes such as 07 or 45 to the user; 7 and 123 have
// the wrong length.
inline QString VornSCodigoOrigemUsuarioTamInvalido()
{
    return QStringLiteral("O código da origem de lançamento deve ter dois dígitos.");
}
inline QString VornSNaoApagarOrigemOrvane()
{
    return QStringLiteral("As origens de lançamento do sistema não podem ser excluídas.");
}
// Opening balances in another currency. The verb ("Duplicar" or "Excluir").
inline QString VornSDuplicarImpSaldoConfirma()
{
    // The verb is placed inside the sentence as given, so the same text serves both operations.
    return QStringLiteral("Confirma %s a implantação de saldo contábil na moeda informada?");
}
// The verb.
inline QString VornSDuplicarImpSaldoMoedaReal()
{
    // The national currency is the source the other currencies are duplicated from, so it can be
    // neither a target nor removed here.
    return QStringLiteral("Não é possível %s a implantação de saldo na moeda nacional (Real); informe outra moeda.");
}
inline QString VornSDuplicarImpSaldoMoedaNaoPossui()
{
    return QStringLiteral("A moeda informada não possui implantação de saldo contábil na empresa e estabelecimento ativos.");
}
inline QString VornSDuplicarImpSaldoEmpNaoPossui()
{
    return QStringLiteral("A empresa e o estabelecimento ativos não possuem implantação de saldo contábil em Real.");
}
// The quote date (dd/mm/yyyy).
inline QString VornSDuplicarImpSaldoSemCotacao()
{
    return QStringLiteral("A moeda informada não possui cotação na data %s.");
}
// The verb, the account and its description.
inline QString VornSNotDuplicarImpSaldo()
{
    // Three %s in the order verb, account, description; the hyphen between the last two belongs to
    // the text.
    return QStringLiteral("Não foi possível %s a implantação de saldo da conta contábil %s - %s.");
}
// Closing of result accounts.
inline QString VornSExecutarZeramentoCtb()
{
    // The origin ZZ is written into the sentence itself, so the text has to be changed along with
    // the code if the closing entries ever use another origin.
    return QStringLiteral("Os saldos das contas dos grupos configurados serão zerados na data base, com lançamentos "
                          "contábeis de origem ZZ. Deseja executar o zeramento dos saldos contábeis?");
}
inline QString VornSFiltroLctoCtbAtivoDesativar()
{
    return QStringLiteral("O filtro de lançamentos contábeis está ativo para a data base. Desative o filtro antes de "
                          "executar o processo.");
}
inline QString VornSDataIniExercInvalida()
{
    return QStringLiteral("Data inicial do exercício social não informada na configuração da empresa.");
}
inline QString VornSDataFinExercInvalida()
{
    return QStringLiteral("Data final do exercício social não informada na configuração da empresa.");
}
// The first day of the fiscal year is a valid base date, as is the last one for the text below;
// only dates beyond them are refused.
inline QString VornSDataBaseIniInvalida()
{
    return QStringLiteral("A data base é anterior ao início do exercício social da empresa.");
}
inline QString VornSDataBaseFinInvalida()
{
    return QStringLiteral("A data base é posterior ao fim do exercício social da empresa.");
}
inline QString VornSContrapartidaInvalida()
{
    return QStringLiteral("A conta de contrapartida do zeramento não existe no plano de contas da empresa.");
}
// The contra account receives the balances being closed, so closing it in the same run would undo
// its purpose.
inline QString VornSContrapartidaNoGrupoInvalida()
{
    return QStringLiteral("A conta de contrapartida não pode pertencer a um grupo ou classificação que será zerado.");
}
// Managerial closing rows.
inline QString VornSValorZeramentoGerInvalido()
{
    return QStringLiteral("O valor do zeramento gerencial deve ser maior que zero.");
}
// Ledger by account.
inline QString VornSRelatorioFiltrosAtivos()
{
    return QStringLiteral("O filtro de lançamentos contábeis está ativo: os lançamentos das origens filtradas, dentro "
                          "das datas do filtro, não foram listados.");
}
inline QString VornSCalcSaldosRazaoContasCtb()
{
    return QStringLiteral("Os lançamentos podem ter sido alterados. Deseja executar novamente o razão para atualizar "
                          "os saldos das contas?");
}
// Redistribution of managerial entries.
inline QString VornSConfirmacaoRedistLctoGer()
{
    return QStringLiteral("Os lançamentos gerenciais do período serão refeitos pelos percentuais de rateio dos centros de "
                          "custo. Deseja continuar?");
}
inline QString VornSRedistLctoGerConcluidoSucesso()
{
    return QStringLiteral("Redistribuição dos lançamentos gerenciais concluída com sucesso!");
}
// Budget duplication and deletion. The operation ("Duplicar" or "Excluir") and the budget kind
// ("Contábil" or "Gerencial").
inline QString VornSDuplicarExcluirOrcamConfirma()
{
    // The operation comes first and the budget kind second: Duplicar and Contábil give "Confirma
    // Duplicar o Orçamento Contábil".
    return QStringLiteral("Confirma %s o Orçamento %s conforme os parâmetros informados?");
}
inline QString VornSIndiceReajusteInvalido()
{
    // The limits 0 and 2 are themselves refused; with two decimals the accepted values run from
    // 0,01 to 1,99.
    return QStringLiteral("Índice de reajuste inválido! Informe um índice maior que 0 e menor que 2 (entre 0,01 e 1,99).");
}
// Branch, month (mm/yyyy), currency, type and account.
inline QString VornSOrcamContabilNaoDuplicado()
{
    return QStringLiteral("Orçamento contábil não duplicado: filial %s, mês %s, moeda %s, tipo %s, conta %s.");
}
// Branch, month (mm/yyyy), currency, type, account and cost centre.
inline QString VornSOrcamGerencialNaoDuplicado()
{
    // Takes six values, one more than the accounting budget text: the cost centre is added at the
    // end and the first five keep their order.
    return QStringLiteral("Orçamento gerencial não duplicado: filial %s, mês %s, moeda %s, tipo %s, conta %s, "
                          "centro de custo %s.");
}
// The general differences check: the question before it searches every day of the company, and
// what it says when every day balances.
inline QString VornSQuestionProcurarDiferencas()
{
    return QStringLiteral("Deseja procurar os dias da empresa em que os débitos e os créditos não conferem?");
}
inline QString VornSNenhumaDiferenca()
{
    return QStringLiteral("Nenhuma diferença entre débitos e créditos foi encontrada.");
}
} // namespace Woconsts
