// Texts of the change of the group masks of a plan (resource strings VornSAlterarEstr...): one text
// per role, said of the standard plan, of a company's own plan or of a company's cost centres.
#pragma once

#include "host/classificacao/Nutilmascara_U.h"   // VornSValidarPrimDigClassificacao

#include <QString>

namespace Woconsts {
namespace AlterarEstr {
// Builds the messages shown while the masks of a chart's groups are changed, from one table of
// Portuguese sentences shared by three targets. The named functions pass a fixed pair of target
// and role to Texto, which picks a sentence by role and fills in the target's wording. "%d" and
// "%s" come back untouched, so the caller must format them before display. The
// utiliza-plano-padrão refusal stands apart with its own literal, because it applies to a
// company's plan alone. Nothing is cached or shared between calls, so the functions can be called
// in any order.
enum class TPlano { Padrao, Espec, CCusto };
// The order is significant: each value is used as the row number in Texto's sentence table. A new
// role needs its sentence at the same position there, otherwise the later roles show their
// neighbour's text.
enum class TPapel {
    Inexistente,
    MascMaior,            // "%d" group number
    MascFormatoIvalido,   // "%d" group number
    MascIgual,            // "%d" group number
    MascNaoInformada,
    Atencao,
    Confirmacao,
    Executar,
    ErroFormato,          // "%s" old classification, "%s" new classification
    // Selects the sentence saying that the new classifications could not be saved; it takes no
    // argument.
    QuebraEstrutura,
    Resultado,            // "%d" rows changed
    ErroFinal,
};

// Works by position, with no range check: plano indexes the first two tables and papel the third.
// For CCusto and Atencao it takes row 5 and entry 2, giving "Atenção: as classificações dos
// centros de custo dos grupos alterados...".
inline QString Texto(TPlano plano, TPapel papel)
{
    // Three entries in TPlano order. Each phrase starts with its own "do", so a sentence must not
    // put a preposition before {plano}.
    static const char* const planos[] = {"do plano de contas padrão", "do plano de contas da empresa",
                                         "do centro de custo da empresa"};
    // Parallel to planos and also carrying its preposition; the first two targets share "das
    // contas" because both hold accounts.
    static const char* const itens[] = {"das contas", "das contas", "dos centros de custo"};
    static const char* const modelos[] = {
        "A configuração {plano} não existe ou não tem a máscara do grupo 1!",
        "A nova máscara do grupo %d {plano} não pode ter mais de 30 caracteres!",
        "A nova máscara do grupo %d {plano} é inválida! Use apenas \"9\" e \".\", sem níveis vazios.",
        "A nova máscara do grupo %d {plano} é igual à atual: o grupo não será alterado.",
        "Nenhuma máscara nova foi informada {plano}: informe a máscara de ao menos um grupo, diferente da atual!",
        "Atenção: as classificações {itens} dos grupos alterados serão ajustadas às novas máscaras, sem mudar a "
        "numeração dos níveis.",
        "Deseja realmente alterar a estrutura {plano}?",
        "Alterando a estrutura {plano}...",
        "A classificação %s não cabe na nova máscara: ficaria %s, com outros níveis!",
        "Não foi possível gravar as novas classificações {itens} {plano}!",
        "Classificações alteradas {plano}: %d.",
        "A estrutura {plano} não foi alterada.",
    };
    // fromUtf8 is needed because the tables are plain char literals with accented letters. A
    // sentence lacking one of the markers passes through that replace unchanged, so every row can
    // take the same path.
    return QString::fromUtf8(modelos[int(papel)])
        .replace(QStringLiteral("{plano}"), QString::fromUtf8(planos[int(plano)]))
        .replace(QStringLiteral("{itens}"), QString::fromUtf8(itens[int(plano)]));
}
} // namespace AlterarEstr

using AlterarEstr::TPapel;
using AlterarEstr::TPlano;

inline QString VornSAlterarEstrPPadraoInexistente() { return AlterarEstr::Texto(TPlano::Padrao, TPapel::Inexistente); }
inline QString VornSAlterarEstrPEspecInexistente() { return AlterarEstr::Texto(TPlano::Espec, TPapel::Inexistente); }
inline QString VornSAlterarEstrPCCustoInexistente() { return AlterarEstr::Texto(TPlano::CCusto, TPapel::Inexistente); }
// Has no counterpart for the other two targets: a company that follows a standard plan gets its
// structure from there, so the change is refused at company level.
inline QString VornSAlterarEstrPEspecUtilizaPPadrao()
{
    return QStringLiteral("A empresa utiliza um plano padrão: a estrutura do seu plano de contas é alterada no plano "
                          "padrão e chega à empresa pela atualização das empresas!");
}
// The group number is still "%d" in the result. The limit of 30 characters is written into the
// sentence, so it has to be kept in step with the check that uses it.
inline QString VornSAlterarEstrPPadraoMascMaior() { return AlterarEstr::Texto(TPlano::Padrao, TPapel::MascMaior); }
inline QString VornSAlterarEstrPEspecMascMaior() { return AlterarEstr::Texto(TPlano::Espec, TPapel::MascMaior); }
inline QString VornSAlterarEstrPCCustoMascMaior() { return AlterarEstr::Texto(TPlano::CCusto, TPapel::MascMaior); }
inline QString VornSAlterarEstrPPadraoMascFormatoIvalido()
{
    return AlterarEstr::Texto(TPlano::Padrao, TPapel::MascFormatoIvalido);
}
inline QString VornSAlterarEstrPEspecMascFormatoIvalido()
{
    return AlterarEstr::Texto(TPlano::Espec, TPapel::MascFormatoIvalido);
}
inline QString VornSAlterarEstrPCCustoMascFormatoIvalido()
{
    return AlterarEstr::Texto(TPlano::CCusto, TPapel::MascFormatoIvalido);
}
// Worded as a notice about one group, which stays as it is, whereas the text for no mask informed
// asks for at least one group that differs.
inline QString VornSAlterarEstrPPadraoMascIgual() { return AlterarEstr::Texto(TPlano::Padrao, TPapel::MascIgual); }
inline QString VornSAlterarEstrPEspecMascIgual() { return AlterarEstr::Texto(TPlano::Espec, TPapel::MascIgual); }
inline QString VornSAlterarEstrPCCustoMascIgual() { return AlterarEstr::Texto(TPlano::CCusto, TPapel::MascIgual); }
inline QString VornSAlterarEstrPPadraoMascNaoInformada()
{
    return AlterarEstr::Texto(TPlano::Padrao, TPapel::MascNaoInformada);
}
inline QString VornSAlterarEstrPEspecMascNaoInformada()
{
    return AlterarEstr::Texto(TPlano::Espec, TPapel::MascNaoInformada);
}
inline QString VornSAlterarEstrPCCustoMascNaoInformada()
{
    return AlterarEstr::Texto(TPlano::CCusto, TPapel::MascNaoInformada);
}
inline QString VornSAlterarEstrPPadraoAtencao() { return AlterarEstr::Texto(TPlano::Padrao, TPapel::Atencao); }
inline QString VornSAlterarEstrPEspecAtencao() { return AlterarEstr::Texto(TPlano::Espec, TPapel::Atencao); }
inline QString VornSAlterarEstrPCCustoAtencao() { return AlterarEstr::Texto(TPlano::CCusto, TPapel::Atencao); }
inline QString VornSAlterarEstrPPadraoConfirmacao() { return AlterarEstr::Texto(TPlano::Padrao, TPapel::Confirmacao); }
inline QString VornSAlterarEstrPEspecConfirmacao() { return AlterarEstr::Texto(TPlano::Espec, TPapel::Confirmacao); }
inline QString VornSAlterarEstrPCCustoConfirmacao() { return AlterarEstr::Texto(TPlano::CCusto, TPapel::Confirmacao); }
inline QString VornSAlterarEstrPPadraoExecutar() { return AlterarEstr::Texto(TPlano::Padrao, TPapel::Executar); }
inline QString VornSAlterarEstrPEspecExecutar() { return AlterarEstr::Texto(TPlano::Espec, TPapel::Executar); }
inline QString VornSAlterarEstrPCCustoExecutar() { return AlterarEstr::Texto(TPlano::CCusto, TPapel::Executar); }
// Two "%s" remain, in the order old classification, then the one the new mask would give; swapping
// the arguments would reverse the meaning.
inline QString VornSAlterarEstrPPadraoErroFormato() { return AlterarEstr::Texto(TPlano::Padrao, TPapel::ErroFormato); }
inline QString VornSAlterarEstrPEspecErroFormato() { return AlterarEstr::Texto(TPlano::Espec, TPapel::ErroFormato); }
inline QString VornSAlterarEstrPCCustoErroFormato() { return AlterarEstr::Texto(TPlano::CCusto, TPapel::ErroFormato); }
inline QString VornSAlterarEstrPPadraoQuebraEstrutura()
{
    return AlterarEstr::Texto(TPlano::Padrao, TPapel::QuebraEstrutura);
}
inline QString VornSAlterarEstrPEspecQuebraEstrutura()
{
    return AlterarEstr::Texto(TPlano::Espec, TPapel::QuebraEstrutura);
}
inline QString VornSAlterarEstrPCCustoQuebraEstrutura()
{
    return AlterarEstr::Texto(TPlano::CCusto, TPapel::QuebraEstrutura);
}
// The "%d" here is the count of changed classifications, not a group number as in the mask
// messages.
inline QString VornSAlterarEstrPPadraoResultado() { return AlterarEstr::Texto(TPlano::Padrao, TPapel::Resultado); }
inline QString VornSAlterarEstrPEspecResultado() { return AlterarEstr::Texto(TPlano::Espec, TPapel::Resultado); }
inline QString VornSAlterarEstrPCCustoResultado() { return AlterarEstr::Texto(TPlano::CCusto, TPapel::Resultado); }
// Closing message stating that the structure was left unchanged; the cause is told by the other
// texts.
inline QString VornSAlterarEstrPPadraoErroFinal() { return AlterarEstr::Texto(TPlano::Padrao, TPapel::ErroFinal); }
inline QString VornSAlterarEstrPEspecErroFinal() { return AlterarEstr::Texto(TPlano::Espec, TPapel::ErroFinal); }
inline QString VornSAlterarEstrPCCustoErroFinal() { return AlterarEstr::Texto(TPlano::CCusto, TPapel::ErroFinal); }
} // namespace Woconsts
