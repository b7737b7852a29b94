// Base of the heads kept per company.
#include "core/plan/VornDMPlEspGemeo_U.h"

#include "core/plan/VornDMGemeoSeq_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"

namespace {
// Runs the head records that a company keeps beside those of a standard plan, where codes inside
// the plan's range are reserved for copies of standard rows. The range is loaded for the company
// in the current row, and the proposal, validation and deletion steps all decide by it. New rows
// get a code and an origin either from rules evaluated by the form or from ConfigurarAutoValor, as
// the member chooses. Deleting a copy whose standard row exists only deactivates it; other
// deletions take the head's lines along.
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kOrigem = QStringLiteral("ORIGEMDADO");
// Values of ORIGEMDADO: 0 is written when a standard copy is deactivated, 1 marks a row that must
// exist in the standard plan, 2 a row of the company's own.
constexpr int kDesativado = 0;
constexpr int kPadrao = 1;
constexpr int kEspecifico = 2;
// Largest value a signed 16-bit field such as ftSmallint can hold.
constexpr double kMaiorCodigo16 = 32767;

// Form rules of a member whose company values the form proposes: the band end + 1 for the
// company's first row, else its next free code; the company's own origin when it follows no plan.
QString RegraCodigo(const TVornMembroGemeo& m)
{
    // The first character of the class name is dropped to form the name given to FORMSTATE:
    // TVornDMPlanoEspec would become VornDMPlanoEspec. The rule below drops seven, leaving
    // PlanoEspec.
    const QString estado = QStringLiteral("IGUAL(FORMSTATE(\"%1\"), \"dsInsert\")").arg(m.esp.nome.mid(1));
    return QStringLiteral("IF(AND(%1, VAZIO(%2), EXTERNO(\"USAPLANOPADRAO\", [CODIGOEMPRESA]), "
                          "NOT(EXTERNO(\"%3TEMREGISTRO\", [CODIGOEMPRESA]))), "
                          "SOMAR(EXTERNO(\"INTERVALOPLANOPADRAOMAX\", [CODIGOEMPRESA]), 1), "
                          "EXTERNO(\"INCREMENTARVALOR\", [\"%4\", \"NOME%5\", CODIGOEMPRESA]))")
        .arg(estado, m.campoDescr, m.tabelaEsp, m.esp.nome.mid(7), m.campoCodigo);
}
QString RegraOrigem(const TVornMembroGemeo& m)
{
    // Only an empty origin on a row being inserted, in a company without a standard plan, becomes
    // 2. In the other cases the rule returns ORIGEMDADO itself and so changes nothing.
    return QStringLiteral("IF(AND(VAZIO(ORIGEMDADO), NOT(EXTERNO(\"USAPLANOPADRAO\", [CODIGOEMPRESA])), "
                          "IGUAL(FORMSTATE(\"%1\"), \"dsInsert\")), 2, ORIGEMDADO)")
        .arg(m.esp.nome.mid(1));
}
} // namespace

TnDescricaoCadastro TVornDMPlEspGemeo::DescricaoCabeca(const TVornMembroGemeo& m)
{
    const bool regras = m.codigoNovo == TVornCodigoNovoGemeo::RegrasDoForm;
    TnCampoCadastro codigo(m.campoCodigo, m.tipoCodigo, 0, m.captionCodigo);
    // The upper bound is strict, hence the + 1: a maximum of 9999 gives "< 10000", and 9999 is
    // still accepted.
    codigo.Requerido().Dicionario(m.dicCodigoEsp).Restricao(
        QStringLiteral("%1 > 0 AND %1 < %2").arg(m.campoCodigo).arg(m.maximoEsp + 1), m.msgCodigoEsp);
    // The code has one source only, the form rule or the automatic numbering, so the two cannot
    // compete.
    regras ? codigo.RegraValor(RegraCodigo(m)) : codigo.AutoNumerar();
    TnCampoCadastro origem(kOrigem, ftSmallint, 0, QStringLiteral("Situação"));
    origem.Requerido().Itens(m.itensOrigem).Hint(m.hintOrigem).Dicionario(kOrigem);
    if (regras)
        origem.RegraValor(RegraOrigem(m));
    TnDescricaoCadastro d;
    d.tabela = m.tabelaEsp;
    d.chave = kEmpresa + QLatin1Char(';') + m.campoCodigo;
    d.ordem = kEmpresa + QStringLiteral(", ") + m.campoCodigo;
    d.caption = m.esp.caption;
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.cadCons = m.espCons.nome;
    d.campos = {
        TnCampoCadastro(kEmpresa, ftSmallint, 0, QStringLiteral("Empresa")).Requerido().Dicionario(kEmpresa),
        codigo,
        TnCampoCadastro(m.campoDescr, ftString, 50, QStringLiteral("Descrição")).Requerido().Hint(m.hintDescr),
    };
    d.campos.insert(d.campos.end(), m.camposCabeca.begin(), m.camposCabeca.end());
    d.campos.push_back(origem);
    return d;
}

TVornDMPlEspGemeo::TVornDMPlEspGemeo(const TVornMembroGemeo& membro) : m_membro(membro)
{
    Descricao = DescricaoCabeca(membro);
    Descricao.relatorios = {membro.relatorioEsp};
    Descricao.menu.categoria = membro.categoria;
    Descricao.menu.caption = membro.esp.caption;
    Descricao.menu.indice = membro.esp.indice;
}

// ---------------------------------------------------------------- standard range of the row's company

void TVornDMPlEspGemeo::PegarDadosCfgPlano() { m_intervalo.CarregarEmpresa(Campo(kEmpresa)->Value()); }

// This and the next three getters reload the range first, so the answer follows the company now in
// the row and not the one read before.
bool TVornDMPlEspGemeo::UsaPlanoPadrao()
{
    PegarDadosCfgPlano();
    return m_intervalo.UsaPlanoPadrao();
}

int TVornDMPlEspGemeo::CodigoPadrao()
{
    PegarDadosCfgPlano();
    return m_intervalo.CodigoPadrao();
}

double TVornDMPlEspGemeo::IntervaloPadMin()
{
    PegarDadosCfgPlano();
    return m_intervalo.IntervaloMin();
}

double TVornDMPlEspGemeo::IntervaloPadMax()
{
    PegarDadosCfgPlano();
    return m_intervalo.IntervaloMax();
}

bool TVornDMPlEspGemeo::PadraoExistente()
{
    // UsaPlanoPadrao also loads m_intervalo, which the query below relies on for the plan's code.
    // A row without a code has no standard counterpart.
    if (!UsaPlanoPadrao() || Campo(m_membro.campoCodigo)->IsNull())
        return false;
    return ConexaoHost()
        .ExecuteQuery(QStringLiteral("select %1 from %2 where CODIGOPADRAO = :pCodigoPadrao and %1 = :pCodigo")
                          .arg(m_membro.campoCodigo, m_membro.tabelaPad),
                      {{QStringLiteral("pCodigoPadrao"), m_intervalo.CodigoPadrao()},
                       {QStringLiteral("pCodigo"), Campo(m_membro.campoCodigo)->Value()}})
        ->Next();
}

// A row with no origin yet reads as 0, so the tests against 1 do not apply to it.
int TVornDMPlEspGemeo::Origem() const { return Campo(kOrigem)->IsNull() ? kDesativado : Campo(kOrigem)->AsInteger(); }

// ---------------------------------------------------------------- new rows

void TVornDMPlEspGemeo::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    TField* empresa = ds->FieldByName(kEmpresa);
    // A row that already has its company is left as it is. Otherwise the company is set before the
    // code is numbered, since the key begins with it.
    if (empresa->IsNull()) {
        TnSetValorManut(empresa, SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
        if (PegarAutoIncrementar(ds->FieldByName(m_membro.campoCodigo)))
            DMAutoIncrementarCheck(ds->FieldByName(m_membro.campoCodigo));
    }
}

void TVornDMPlEspGemeo::ConfigurarAutoValor(TnDM* sender)
{
    // the host's pass applies the fields' value rules: their defaults, and all of a member's
    // company values when its form proposes them
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    // For these members RegraCodigo and RegraOrigem have already run in the base pass, and the
    // steps below would overwrite their values.
    if (m_membro.codigoNovo == TVornCodigoNovoGemeo::RegrasDoForm)
        return;
    ProporCodigo();
    // In a company without a standard plan, a row that is not deactivated can only be its own.
    if (Origem() != kDesativado && !UsaPlanoPadrao())
        TnSetValorManut(Campo(kOrigem), kEspecifico);
    // A row being inserted is the company's own even when a plan is in use, because the validation
    // keeps new rows out of the plan's range.
    if (Nutilform::GetFormInsercao(this))
        TnSetValorManut(Campo(kOrigem), kEspecifico);
}

// A new company row proposed inside the band moves past its end.
void TVornDMPlEspGemeo::ProporCodigo()
{
    TField* codigo = Campo(m_membro.campoCodigo);
    // The code is replaced only while the description is still empty. The order of the tests
    // matters: UsaPlanoPadrao loads the range that Dentro then reads.
    if (!Nutilform::GetFormInsercao(this) || !Campo(m_membro.campoDescr)->AsString().isEmpty() || !UsaPlanoPadrao()
        || codigo->IsNull() || !m_intervalo.Dentro(codigo->AsFloat()))
        return;
    // For this kind of member, a range ending above 32767 leaves no room after it: the user is
    // warned and the code stays.
    if (m_membro.codigoNovo == TVornCodigoNovoGemeo::AcimaDaFaixaAte32767 && m_intervalo.IntervaloMax() > kMaiorCodigo16) {
        nMessageDlg(m_membro.avisoAcimaDoLimite, TnTipoDlg::Aviso, {QStringLiteral("OK")});
        return;
    }
    // past a 16-bit code no number can be offered: the code stays, and the validation refuses it
    const qint64 proximo = qint64(m_intervalo.IntervaloMax()) + 1;
    // A range ending at 4999 proposes 5000. One ending at 32767 would give 32768, which a 16-bit
    // field cannot hold; wider code types take it.
    if (m_membro.tipoCodigo == ftSmallint && proximo > qint64(kMaiorCodigo16))
        return;
    TnSetValorManut(codigo, proximo);
}

// ---------------------------------------------------------------- validation, in the order of the rules

void TVornDMPlEspGemeo::ValidarDado()
{
    PegarDadosCfgPlano();
    const bool usa = m_intervalo.UsaPlanoPadrao();
    // Tested before the base validation, so a standard origin in a company without a plan is
    // reported ahead of other errors.
    if (!usa && Origem() == kPadrao)
        throw EnField(kOrigem, m_membro.msgNaoUsaPlanoPadrao);
    TnDMClientDataSet::ValidarDado();
    if (!usa)
        return;
    const bool dentro = m_intervalo.Dentro(Campo(m_membro.campoCodigo)->AsFloat());
    // With a range of 1 to 4999, a new row coded 120 is refused here; existing rows inside the
    // range pass on to the origin checks.
    if (Nutilform::GetFormInsercao(this) && dentro)
        throw EnField(m_membro.campoCodigo, m_membro.msgCodigoForaIntervalo);
    if (!dentro && Origem() == kPadrao)
        throw EnField(m_membro.campoCodigo, m_membro.msgPadraoForaIntervalo);
    // By now a row of origin 1 is known to lie inside the range, but its code may still be one
    // that the standard plan does not have.
    if (Origem() == kPadrao && !PadraoExistente())
        throw EnField(kOrigem, m_membro.msgPadraoInexistente);
}

void TVornDMPlEspGemeo::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    TVornDMGemeoSeq::DeclararLinhas(form, m_membro.espSeq.nome, kEmpresa + QLatin1Char(';') + m_membro.campoCodigo);
}

// ---------------------------------------------------------------- deletion

// A copy of a standard row that still exists is deactivated and kept; other rows are deleted.
void TVornDMPlEspGemeo::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // Without a user the question is skipped and the deletion goes on.
    if (Interativo()
        && nMessageDlg(Format(m_membro.msgConfirmaDel, {m_membro.palavraEsp}), TnTipoDlg::Confirmacao,
                       {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) != 0)
        Abort();
    PegarDadosCfgPlano();
    // Returning lets the deletion proceed. That happens when no plan is in use, the code lies
    // outside the range, or the standard row no longer exists.
    if (!m_intervalo.UsaPlanoPadrao() || !m_intervalo.Dentro(Campo(m_membro.campoCodigo)->AsFloat())
        || !PadraoExistente())
        return;
    ds->Edit();
    TnSetValorManut(Campo(kOrigem), kDesativado);
    ds->Post();
    // The deactivation is written at once with no error tolerated; any result other than 0 means
    // it was not stored.
    if (ApplyUpdates(0) != 0)
        throw Exception(m_membro.msgFalhaExclusao);
    // Thrown on success too: the exception keeps the row from being deleted after it was
    // deactivated, and its message tells the user what happened.
    throw Exception(m_membro.msgDesativados);
}

void TVornDMPlEspGemeo::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                          TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    // Inserts and updates leave the lines alone. For a deletion the key is read from the old
    // values, which identify the row as it was stored.
    if (tipo != ukDelete)
        return;
    // the row's lines go with it
    ConexaoHost().ExecuteDirect(QStringLiteral("delete from %1 where CODIGOEMPRESA = :e and %2 = :c")
                                    .arg(m_membro.tabelaEspSeq, m_membro.campoCodigo),
                                {{QStringLiteral("e"), delta->FieldByName(kEmpresa)->OldValue()},
                                 {QStringLiteral("c"), delta->FieldByName(m_membro.campoCodigo)->OldValue()}});
}
