// The members of the family of registers kept per standard plan and per company.
#include "core/plan/VornMembroGemeo_U.h"

#include "core/plan/WoconstsCadastrosGemeos_U.h"

namespace VornMembroGemeo {

namespace {
// Makes a required small integer field with a fixed list of choices, written as "label=value"
// pairs separated by semicolons. `padrao` is the stored value and not the label: "1" selects Valor
// in "Valor=1;Percentual=2". Labels, caption and hint carry accents and are decoded as UTF-8; the
// field name is plain ASCII.
TnCampoCadastro Lista(const char* nome, const char* caption, const char* itens, const char* padrao, const char* hint)
{
    return TnCampoCadastro(QString::fromLatin1(nome), ftSmallint, 0, QString::fromUtf8(caption))
        .Requerido()
        .Itens(QString::fromUtf8(itens))
        .RegraValor(QString::fromLatin1(padrao))
        .Hint(QString::fromUtf8(hint));
}

// Makes a required field that points to a group register. `nome` serves as the field, the lookup
// key and the dictionary entry at once, so it has to be the same column name in all three; `descr`
// is the column shown to the user.
TnCampoCadastro Grupo(const char* nome, const char* cadastro, const char* descr, const char* caption)
{
    TLookupCadastro l;
    l.Cadastro = QString::fromLatin1(cadastro);
    l.DataSetNome = l.Cadastro;
    // Derives the consultation's name from the register's by replacing the two characters at
    // position 5: TVornDMGruAuditoria becomes TVornDCGruAuditoria. This works for names that start
    // with TVornDM; a prefix of another length would be cut in the wrong place.
    l.DataSetNome.replace(5, 2, QStringLiteral("DC"));
    l.KeyFields = QString::fromLatin1(nome);
    l.ResultField = QString::fromLatin1(descr);
    return TnCampoCadastro(QString::fromLatin1(nome), ftSmallint, 0, QString::fromUtf8(caption))
        .Requerido()
        .Dicionario(QString::fromLatin1(nome))
        .Lookup(l);
}

// Shortens the class entries below. The braces fill TVornClasseGemeo in the order name, caption,
// index, so reordering its fields would affect every entry.
TVornClasseGemeo C(const char* nome, const char* caption, int indice)
{
    return {QString::fromLatin1(nome), QString::fromUtf8(caption), indice};
}

// Balance choices shared by the three members. The numbers are the values behind the labels, so
// saldoPadrao has to name one of them. There is no trailing semicolon, and whoever appends a
// choice must start with one.
const char* const kSaldos5 = "Saldo Anterior=1;Movimento=2;Débito=3;Crédito=4;Saldo Atual=5";
const char* const kMoverAcima = "Reordenar sequência, mover nota explicativa para cima";
const char* const kMoverAbaixo = "Reordenar sequência, mover nota explicativa para baixo";

// Fills the description of the index registers field by field. What is not assigned keeps the
// default of TVornMembroGemeo, such as tipoCodigo, which the audit rules do set.
TVornMembroGemeo CriarIndices()
{
    TVornMembroGemeo m;
    m.tabelaPad = QStringLiteral("PLPADINDICE");
    m.tabelaEsp = QStringLiteral("PLESPINDICE");
    m.tabelaPadSeq = QStringLiteral("PLPADINDICESEQ");
    m.tabelaEspSeq = QStringLiteral("PLESPINDICESEQ");
    m.campoCodigo = QStringLiteral("CODIGOINDICE");
    m.captionCodigo = QStringLiteral("Índice");
    m.maximoPad = 9999;
    // Company codes go up to 32767, the largest signed 16-bit number, while standard plan codes
    // stop at 9999. The codigoNovo policy chosen below names the same ceiling, so the two have to
    // change together.
    m.maximoEsp = 32767;
    m.msgCodigoPad = QStringLiteral("Código do índice padrão inválido!");
    m.msgCodigoEsp = QStringLiteral("Código do índice inválido!");
    m.dicCodigoPad = QStringLiteral("CODIGOINDICEPADRAO");
    m.dicCodigoEsp = QStringLiteral("CODIGOINDICE");
    m.campoDescr = QStringLiteral("DESCRINDICE");
    m.hintDescr = QStringLiteral("Informe a descrição para o índice");
    // The fields of the header besides code and description. For NUMERODECIMAL the choices and the
    // restriction state the same range twice: 2 and 8 pass, 1 and 9 are refused. Widening one
    // without the other would offer values that the restriction rejects, or hide values it
    // accepts.
    m.camposCabeca = {
        Lista("TIPORESULTADO", "Tipo Resultado", "Valor=1;Percentual=2", "1",
              "Informe o tipo do formato para o resultado do cálculo do índice"),
        Lista("NUMERODECIMAL", "Número Casas Decimais", "2=2;3=3;4=4;5=5;6=6;7=7;8=8", "2",
              "Informe o número de casas decimais para o resultado do índice")
            .Restricao(QStringLiteral("NUMERODECIMAL > 1 AND NUMERODECIMAL < 9"),
                       QStringLiteral("O número de casas decimais deve ser de 2 a 8!")),
        TnCampoCadastro(QStringLiteral("OBSERVACAO"), ftMemo, 0, QStringLiteral("Observação"))
            .Hint(QStringLiteral("Informe uma observação quando necessário para o índice")),
    };
    // The three members use the same numbers for this state: 0 is disabled, 1 follows the standard
    // plan and 2 is specific to the company. Only the wording changes with the gender of the noun.
    m.itensOrigem = QStringLiteral("Desativado=0;Índice Padrão=1;Índice Específico=2");
    m.hintOrigem = QStringLiteral("Informe a situação do índice, use Desativado para o índice não ser mais atualizado");
    // Tells on which side of the division a line's balance goes. The stored values run against the
    // reading order: 1 is the divisor, below, and 2 is the dividend, above. New lines start as
    // divisor.
    m.ladoLinha = Lista("TIPOINDICE", "Tipo", "Divisor=1;Dividendo=2", "1",
                        "Informe se o valor do saldo pertencerá ao dividendo (em cima) / divisor (em baixo)");
    // Adds a sixth choice that the other members do not offer, the mean of previous and current
    // balance: 100 and 300 give 200. The added text starts with the semicolon that kSaldos5 leaves
    // out.
    m.itensSaldo = QString::fromUtf8(kSaldos5) + QStringLiteral(";Média Período ((SAN + SAT)/2)=6");
    m.saldoPadrao = QStringLiteral("5");
    m.hintSaldo = QStringLiteral("Informe qual o valor a ser usado no cálculo, referente a conta contábil");
    m.hintOperacao = QStringLiteral("Informe a operação à ser realizada com o saldo");
    // Assigned for this member alone; audit rules and revenues keep the default.
    m.donoVisivelLinhasEsp = false;
    m.msgDentroIntervalo = Woconsts::VornSIndicesDentroIntervalo();
    m.msgNaoUsaPlanoPadrao = Woconsts::VornSNaoUsaPlanoPadraoIndice();
    m.msgCodigoForaIntervalo = Woconsts::VornSCodigoIndiceForaIntervalo();
    m.msgPadraoForaIntervalo = Woconsts::VornSIndicePadraoForaIntervalo();
    m.msgPadraoInexistente = Woconsts::VornSIndicePadraoInexistente();
    m.msgDesativados = Woconsts::VornSIndicesDesativados();
    m.msgConfirmaDel = Woconsts::VornSConfirmaDelIndice();
    m.palavraPad = QStringLiteral("Padrão");
    m.palavraEsp = QStringLiteral("Específico");
    m.msgFalhaExclusao = QStringLiteral("Não foi possível excluir o índice!");
    // Text for a plan whose final account lies above the highest number this table takes. With a
    // maximum of 32767, a band ending at 40000 leaves no company code above it, so the user is
    // sent to the standard plan's register.
    m.avisoAcimaDoLimite = QStringLiteral(
        "O código de contas final do plano de contas padrão utilizado nesta empresa, é superior ao numero máximo de "
        "registros permitido a serem cadastrados nesta tabela. Favor cadastrar o índice desejado na rotina "
        "\"Indices Plano Padrão\".");
    m.codigoNovo = TVornCodigoNovoGemeo::AcimaDaFaixaAte32767;
    // The number after each caption belongs to that class alone. The company register has 2 and
    // its consultation 1, so one cannot be derived from the other.
    m.pad = C("TVornDMPlPadIndice", "Índices Plano Padrão", 1);
    m.padCons = C("TVornDCPlPadIndice", "Índices Plano Padrão", 1);
    m.esp = C("TVornDMPlEspIndice", "Índices Plano Específico", 2);
    m.espCons = C("TVornDCPlEspIndice", "Índices Plano Específico", 1);
    m.padSeq = C("TVornDMPlPadIndiceSeq", "Índices Plano Padrão Sequência", 1);
    m.padSeqCons = C("TVornDCPlPadIndiceSeq", "Índices Plano Padrão Sequência", 1);
    m.espSeq = C("TVornDMPlEspIndiceSeq", "Índices Plano Específico Sequência", 1);
    m.espSeqCons = C("TVornDCPlEspIndiceSeq", "Índices Plano Específico Sequência", 1);
    // The doubled backslashes are C++ escapes; the stored path has a single one between its
    // levels.
    m.categoria = QStringLiteral("01 Cadastros\\09 Demonstrações Contábeis\\05 Índices");
    m.relatorioPad = QStringLiteral("VornRRPlPadIndice");
    m.relatorioEsp = QStringLiteral("VornRRPlEspIndice");
    // The two move settings differ between the standard and the company side, and this is the one
    // member that assigns them.
    m.moverVerificaEdicaoPad = true;
    m.moverVerificaEdicaoEsp = false;
    m.hintAcimaPad = QStringLiteral("Mover registro selecionado para cima");
    m.hintAbaixoPad = QStringLiteral("Mover registro selecionado para baixo");
    // These texts are shared constants held in char pointers, which QStringLiteral cannot take,
    // hence the conversion at run time.
    m.hintAcimaEsp = QString::fromUtf8(kMoverAcima);
    m.hintAbaixoEsp = QString::fromUtf8(kMoverAbaixo);
    // The standard register holds rows of many plans, so the plan code comes first and
    // descriptions are ordered within each plan. The company orders below need no plan column.
    m.ordensPad = {{QStringLiteral("Descrição"), QStringLiteral("CODIGOPADRAO;DESCRINDICE")}};
    m.captionOrdemPad = QStringLiteral("Índice");
    m.ordensEsp = {{QStringLiteral("Descrição"), QStringLiteral("DESCRINDICE")},
                   {QStringLiteral("Índice"), QStringLiteral("CODIGOINDICE")}};
    m.ordensSeq = {{QStringLiteral("Conta Contábil"), QStringLiteral("CONTACTB")},
                   {QStringLiteral("Índice Sequência"), QStringLiteral("SEQ")}};
    return m;
}

// Fills the description of the audit rule registers. It differs from the indices mainly in its
// wide codes, its group lookup in the header and its two sides, origin and comparison.
TVornMembroGemeo CriarRegras()
{
    TVornMembroGemeo m;
    m.tabelaPad = QStringLiteral("PLPADREGRAAUDCTB");
    m.tabelaEsp = QStringLiteral("PLESPREGRAAUDCTB");
    m.tabelaPadSeq = QStringLiteral("PLPADREGRAAUDCTBSEQ");
    m.tabelaEspSeq = QStringLiteral("PLESPREGRAAUDCTBSEQ");
    m.campoCodigo = QStringLiteral("CODIGOREGRAAUDCTB");
    // The maximum of 9999999999 does not fit in 32 bits, whose unsigned limit is 4294967295. That
    // is why the code field is a large integer here and the literal carries LL.
    m.tipoCodigo = ftLargeint;
    m.captionCodigo = QStringLiteral("Regra");
    // One limit serves both sides, unlike the indices, where the company may go higher than the
    // standard plan.
    m.maximoPad = m.maximoEsp = 9999999999LL;
    m.msgCodigoPad = m.msgCodigoEsp = QStringLiteral("Código da regra de auditoria inválido!");
    m.dicCodigoPad = QStringLiteral("CODIGOREGRAAUDCTBPADRAO");
    m.dicCodigoEsp = QStringLiteral("CODIGOREGRAAUDCTB");
    m.campoDescr = QStringLiteral("DESCRREGRAAUDCTB");
    m.hintDescr = QStringLiteral("Informe uma descrição para regra de auditoria");
    // The single header field, an audit group looked up by CODIGOGRUAUDITORIA in
    // TVornDCGruAuditoria and shown by its description.
    m.camposCabeca = {Grupo("CODIGOGRUAUDITORIA", "TVornDMGruAuditoria", "DESCRGRUAUDITORIA", "Grupo")};
    m.itensOrigem = QStringLiteral("Desativada=0;Regra Padrão=1;Regra Específica=2");
    m.hintOrigem = QStringLiteral("Informe a situação da regra, use Desativada para a regra não ser mais atualizada");
    // Here the side says whether a line's account belongs to the origin (1) or to the comparison
    // (2) of the rule; new lines start as origin.
    m.ladoLinha = Lista("TIPOREGRAAUDCTB", "Tipo", "Origem=1;Confronto=2", "1",
                        "Informe o tipo da sequência indicando as contas para origem e confronto da regra");
    m.itensSaldo = QString::fromUtf8(kSaldos5);
    m.saldoPadrao = QStringLiteral("5");
    m.hintSaldo = QStringLiteral("Informe qual o tipo de saldo da conta contábil deve ser usado");
    m.hintOperacao = QStringLiteral("Informe a operação a ser realizado com o saldo da conta contábil");
    m.msgDentroIntervalo = Woconsts::VornSRegrasDentroIntervalo();
    m.msgNaoUsaPlanoPadrao = Woconsts::VornSNaoUsaPlanoPadrao();
    m.msgCodigoForaIntervalo = Woconsts::VornSCodigoRegraForaIntervalo();
    m.msgPadraoForaIntervalo = Woconsts::VornSRegraPadraoForaIntervalo();
    m.msgPadraoInexistente = Woconsts::VornSRegraPadraoInexistente();
    m.msgDesativados = Woconsts::VornSRegrasDesativadas();
    m.msgConfirmaDel = Woconsts::VornSConfirmaDelRegraAud();
    m.palavraPad = QStringLiteral("Padrão");
    m.palavraEsp = QStringLiteral("Específica");
    m.msgFalhaExclusao = QStringLiteral("Não foi possível excluir a regra!");
    // Each member picks a different policy for numbering new company records, so a change to one
    // of these values does not reach the other two.
    m.codigoNovo = TVornCodigoNovoGemeo::RegrasDoForm;
    m.pad = C("TVornDMPlPadRegraAudCtb", "Regras de Auditoria Plano Padrão", 2);
    m.padCons = C("TVornDCPlPadRegraAudCtb", "Regras de Auditoria Plano Padrão", 2);
    m.esp = C("TVornDMPlEspRegraAudCtb", "Regras de Auditoria Plano Específico", 3);
    m.espCons = C("TVornDCPlEspRegraAudCtb", "Regras de Auditoria Plano Específico", 3);
    m.padSeq = C("TVornDMPlPadRegraAudCtbSeq", "Regras de Auditoria Plano Padrão Sequência", 2);
    m.padSeqCons = C("TVornDCPlPadRegraAudCtbSeq", "Regras de Auditoria Plano Padrão Sequência", 2);
    m.espSeq = C("TVornDMPlEspRegraAudCtbSeq", "Regras de Auditoria Plano Específico Sequência", 3);
    m.espSeqCons = C("TVornDCPlEspRegraAudCtbSeq", "Regras de Auditoria Plano Específico Sequência", 3);
    m.categoria = QStringLiteral("01 Cadastros\\05 -Auditoria");
    m.relatorioPad = QStringLiteral("VornRRPlPadRegraAudCtb");
    m.relatorioEsp = QStringLiteral("VornRRPlEspRegraAudCtb");
    m.hintAcimaPad = m.hintAcimaEsp = QString::fromUtf8(kMoverAcima);
    m.hintAbaixoPad = m.hintAbaixoEsp = QString::fromUtf8(kMoverAbaixo);
    // Both registers get the same two orders. Unlike those of the indices and revenues, the
    // standard order by description does not start with the plan code.
    m.ordensPad = m.ordensEsp = {{QStringLiteral("Descrição da Regra"), QStringLiteral("DESCRREGRAAUDCTB")},
                                 {QStringLiteral("Código da Regra"), QStringLiteral("CODIGOREGRAAUDCTB")}};
    // Sorting by side before account keeps the origin lines together and apart from the comparison
    // lines.
    m.ordensSeq = {{QStringLiteral("Tipo e Conta Contábil"), QStringLiteral("TIPOREGRAAUDCTB;CONTACTB")},
                   {QStringLiteral("Sequência"), QStringLiteral("SEQ")}};
    return m;
}

// Fills the description of the revenue registers. It assigns no ladoLinha, because its lines are
// not split into two sides as those of indices and rules are.
TVornMembroGemeo CriarReceitas()
{
    TVornMembroGemeo m;
    m.tabelaPad = QStringLiteral("PLPADRECEITA");
    m.tabelaEsp = QStringLiteral("PLESPRECEITA");
    m.tabelaPadSeq = QStringLiteral("PLPADRECEITASEQ");
    m.tabelaEspSeq = QStringLiteral("PLESPRECEITASEQ");
    m.campoCodigo = QStringLiteral("CODIGORECEITA");
    m.captionCodigo = QStringLiteral("Receita");
    // Both sides stop at 9999, so the company has no wider range here, and no text is assigned for
    // a plan above the limit.
    m.maximoPad = m.maximoEsp = 9999;
    m.msgCodigoPad = QStringLiteral("Código da receita padrão inválido!");
    m.msgCodigoEsp = QStringLiteral("Código da receita inválido!");
    m.dicCodigoPad = QStringLiteral("CODIGORECEITAPADRAO");
    m.dicCodigoEsp = QStringLiteral("CODIGORECEITA");
    m.campoDescr = QStringLiteral("DESCRRECEITA");
    m.hintDescr = QStringLiteral("Informe a descrição para a receita");
    m.camposCabeca = {Grupo("CODIGOGRURECEITA", "TVornDMGruReceita", "DESCRGRURECEITA", "Grupo")};
    m.itensOrigem = QStringLiteral("Desativada=0;Receita Padrão=1;Receita Específica=2");
    m.hintOrigem = QStringLiteral("Informe a situação da receita, use Desativada para a receita não ser mais atualizada");
    m.itensSaldo = QString::fromUtf8(kSaldos5);
    // New lines start with Movimento, the period's movement, while indices and audit rules start
    // with 5, the current balance.
    m.saldoPadrao = QStringLiteral("2");
    m.hintSaldo = QStringLiteral("Informe qual o valor a ser usado no cálculo, referente a conta contábil");
    m.hintOperacao = QStringLiteral("Informe a operação à ser realizada com o saldo");
    m.msgDentroIntervalo = Woconsts::VornSReceitasDentroIntervalo();
    m.msgNaoUsaPlanoPadrao = Woconsts::VornSNaoUsaPlanoPadraoReceita();
    m.msgCodigoForaIntervalo = Woconsts::VornSCodigoReceitaForaIntervalo();
    m.msgPadraoForaIntervalo = Woconsts::VornSReceitaPadraoForaIntervalo();
    m.msgPadraoInexistente = Woconsts::VornSReceitaPadraoInexistente();
    m.msgDesativados = Woconsts::VornSReceitasDesativadas();
    m.msgConfirmaDel = Woconsts::VornSConfirmaDelReceita();
    m.palavraPad = QStringLiteral("Padrão");
    m.palavraEsp = QStringLiteral("Específica");
    m.msgFalhaExclusao = QStringLiteral("Não foi possível excluir a receita!");
    m.codigoNovo = TVornCodigoNovoGemeo::AcimaDaFaixa;
    m.pad = C("TVornDMPlPadReceita", "Receitas Plano Padrão", 1);
    m.padCons = C("TVornDCPlPadReceita", "Receitas Plano Padrão", 1);
    m.esp = C("TVornDMPlEspReceita", "Receitas Plano Específico", 2);
    m.espCons = C("TVornDCPlEspReceita", "Receitas Plano Específico", 1);
    m.padSeq = C("TVornDMPlPadReceitaSeq", "Receitas Plano Padrão Sequência", 1);
    m.padSeqCons = C("TVornDCPlPadReceitaSeq", "Receitas Plano Padrão Sequência", 1);
    m.espSeq = C("TVornDMPlEspReceitaSeq", "Receitas Plano Específico Sequência", 1);
    m.espSeqCons = C("TVornDCPlEspReceitaSeq", "Receitas Plano Específico Sequência", 1);
    m.categoria = QStringLiteral("01 Cadastros\\09 Demonstrações Contábeis\\10 Receitas");
    m.relatorioPad = QStringLiteral("VornRRPlPadReceita");
    m.relatorioEsp = QStringLiteral("VornRRPlEspReceita");
    m.hintAcimaPad = m.hintAcimaEsp = QString::fromUtf8(kMoverAcima);
    m.hintAbaixoPad = m.hintAbaixoEsp = QString::fromUtf8(kMoverAbaixo);
    // The one member that names the page holding the standard plan's lines; the other two keep the
    // default.
    m.paginaLinhasPad = QStringLiteral("Receitas Plano Padrão Sequências");
    m.ordensPad = {{QStringLiteral("Descrição"), QStringLiteral("CODIGOPADRAO;DESCRRECEITA")}};
    m.captionOrdemPad = QStringLiteral("Receita");
    m.ordensEsp = {{QStringLiteral("Descrição"), QStringLiteral("DESCRRECEITA")},
                   {QStringLiteral("Receita"), QStringLiteral("CODIGORECEITA")}};
    m.ordensSeq = {{QStringLiteral("Conta Contábil"), QStringLiteral("CONTACTB")},
                   {QStringLiteral("Receita Sequência"), QStringLiteral("SEQ")}};
    return m;
}
} // namespace

// The description is built at the first call and shared afterwards; C++ guarantees a single
// construction even when threads call together. The Woconsts messages are therefore those returned
// at that first call. Callers receive a const reference that stays valid until the program ends.
const TVornMembroGemeo& Indices()
{
    static const TVornMembroGemeo m = CriarIndices();
    return m;
}

// Built on first use and shared like Indices, independently of the other two members.
const TVornMembroGemeo& Regras()
{
    static const TVornMembroGemeo m = CriarRegras();
    return m;
}

// Same pattern again: a new member needs its own Criar function and an accessor like this one.
const TVornMembroGemeo& Receitas()
{
    static const TVornMembroGemeo m = CriarReceitas();
    return m;
}

} // namespace VornMembroGemeo
