// Base of the heads kept once per standard plan.
#include "core/plan/VornDMPlPadGemeo_U.h"

#include "core/plan/VornDMGemeoSeq_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"

namespace {
// Common behaviour of the heads of a standard plan, with table names, code field, messages and
// menu data all taken from the TVornMembroGemeo given to the constructor. Validation numbers a new
// row if its code is empty, then requires the code to lie in the plan's band, which m_intervalo
// holds. A delete is confirmed first when interactive; once the provider has deleted the head, its
// lines go, followed by the copies in the companies that follow the plan.
const QString kPlano = QStringLiteral("CODIGOPADRAO");
bool Vazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }
} // namespace

TnDescricaoCadastro TVornDMPlPadGemeo::DescricaoCabeca(const TVornMembroGemeo& m)
{
    TnDescricaoCadastro d;
    d.tabela = m.tabelaPad;
    d.chave = kPlano + QLatin1Char(';') + m.campoCodigo;
    d.ordem = kPlano + QStringLiteral(", ") + m.campoCodigo;
    d.caption = m.pad.caption;
    d.cadCons = m.padCons.nome;
    // The upper limit is exclusive, hence the + 1: with maximoPad 9999 the text reads > 0 AND <
    // 10000, so 9999 is still accepted.
    d.campos = {
        TnCampoCadastro(kPlano, ftSmallint, 0, QStringLiteral("Plano Padrão")).Requerido().Dicionario(kPlano),
        TnCampoCadastro(m.campoCodigo, m.tipoCodigo, 0, m.captionCodigo)
            .Requerido()
            .AutoNumerar()
            .Dicionario(m.dicCodigoPad)
            .Restricao(QStringLiteral("%1 > 0 AND %1 < %2").arg(m.campoCodigo).arg(m.maximoPad + 1), m.msgCodigoPad),
        TnCampoCadastro(m.campoDescr, ftString, 50, QStringLiteral("Descrição")).Requerido().Hint(m.hintDescr),
    };
    // The member's own fields come after the three common ones, so plan, code and description keep
    // the first places.
    d.campos.insert(d.campos.end(), m.camposCabeca.begin(), m.camposCabeca.end());
    return d;
}

// Only a reference to the member is kept, and later calls read it, so the object passed in must
// outlive this register.
TVornDMPlPadGemeo::TVornDMPlPadGemeo(const TVornMembroGemeo& membro) : m_membro(membro)
{
    Descricao = DescricaoCabeca(membro);
    Descricao.relatorios = {membro.relatorioPad};
    Descricao.menu.categoria = membro.categoria;
    Descricao.menu.caption = membro.pad.caption;
    Descricao.menu.indice = membro.pad.indice;
}

// The band getters and ValidarDado call this before using m_intervalo, so they work with the band
// of the plan now in the row and not of the one read earlier.
void TVornDMPlPadGemeo::PegarDadosCfgPlano() { m_intervalo.CarregarPadrao(Campo(kPlano)->Value()); }

double TVornDMPlPadGemeo::IntervaloPadMin()
{
    PegarDadosCfgPlano();
    return m_intervalo.IntervaloMin();
}

double TVornDMPlPadGemeo::IntervaloPadMax()
{
    PegarDadosCfgPlano();
    return m_intervalo.IntervaloMax();
}

void TVornDMPlPadGemeo::ValidarDado()
{
    // the plan is typed after the insert: the next free code of the plan once it is known
    TField* codigo = Campo(m_membro.campoCodigo);
    // Comes before the base validation, since the code is a required field and the user may leave
    // it empty. A typed code is not replaced, but still has to pass the band check below: with a
    // band of 100 to 199, code 250 is refused.
    if (nClientDataSet->State() == dsInsert && codigo->IsNull())
        DMAutoIncrementarCheck(codigo);
    TnDMClientDataSet::ValidarDado();
    PegarDadosCfgPlano();
    // without a configured band no code is the plan's
    if (!m_intervalo.Dentro(Campo(m_membro.campoCodigo)->AsFloat()))
        throw EnField(m_membro.campoCodigo, m_membro.msgDentroIntervalo);
}

void TVornDMPlPadGemeo::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // Plan and code together tie the lines to their head, as the same code may occur in more than
    // one plan.
    TVornDMGemeoSeq::DeclararLinhas(form, m_membro.padSeq.nome, kPlano + QLatin1Char(';') + m_membro.campoCodigo,
                                    m_membro.paginaLinhasPad);
}

void TVornDMPlPadGemeo::nClientDataSetBeforeDelete(TnClientDataSet*)
{
    // Only result 0, the position of "Sim", lets the delete go on. A non-interactive run is not
    // asked.
    if (Interativo()
        && nMessageDlg(Format(m_membro.msgConfirmaDel, {m_membro.palavraPad}), TnTipoDlg::Confirmacao,
                       {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) != 0)
        Abort();
}

void TVornDMPlPadGemeo::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                          TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    if (tipo != ukDelete)
        return;
    // The row is gone by now, so its key is taken from the old values in the delta. If either part
    // is blank, nothing further is deleted.
    const QVariant plano = delta->FieldByName(kPlano)->OldValue();
    const QVariant codigo = delta->FieldByName(m_membro.campoCodigo)->OldValue();
    if (Vazio(plano) || Vazio(codigo))
        return;
    // inside the apply's transaction: the standard row and the companies' copies go together
    try {
        ConexaoHost().ExecuteDirect(QStringLiteral("delete from %1 where CODIGOPADRAO = :p and %2 = :c")
                                        .arg(m_membro.tabelaPadSeq, m_membro.campoCodigo),
                                    {{QStringLiteral("p"), plano}, {QStringLiteral("c"), codigo}});
        ExcluirNasEmpresas(plano, codigo);
    } catch (const Exception& e) {
        // Puts the member's message before the database's own text, for a failure in the standard
        // lines or in the companies. Throwing again also keeps the apply from carrying on as if
        // the delete had succeeded.
        throw EDatabaseError(m_membro.msgFalhaExclusao + QStringLiteral("\r\n") + e.Message());
    }
}

// The copies of the deleted row in the companies of its plan, with their lines; a copy without
// origin counts as one taken from the plan.
void TVornDMPlPadGemeo::ExcluirNasEmpresas(const QVariant& plano, const QVariant& codigo)
{
    TnDMConexao& con = ConexaoHost();
    QList<int> empresas;
    // The company list is read to its end before the first delete is run.
    auto c = con.ExecuteQuery(QStringLiteral("select CODIGOEMPRESA from CFGEMPRESACTB where CODIGOPADRAO = :p"),
                              {{QStringLiteral("p"), plano}});
    while (c->Next())
        empresas << c->Value(0).toInt();
    // The null test is needed because in SQL a comparison of null with 2 is not true, and copies
    // without origin would be left behind.
    const QString copia = QStringLiteral("(ORIGEMDADO is null or ORIGEMDADO <> 2)");
    // The origin is tested on the head, through exists, so the lines of a company's own head
    // (origin 2) stay.
    const QString linhas =
        QStringLiteral("delete from %1 where CODIGOEMPRESA = :e and %2 = :c and exists (select 1 from %3 h where "
                       "h.CODIGOEMPRESA = :e and h.%2 = :c and (h.ORIGEMDADO is null or h.ORIGEMDADO <> 2))")
            .arg(m_membro.tabelaEspSeq, m_membro.campoCodigo, m_membro.tabelaEsp);
    const QString cabeca = QStringLiteral("delete from %1 where CODIGOEMPRESA = :e and %2 = :c and %3")
                               .arg(m_membro.tabelaEsp, m_membro.campoCodigo, copia);
    for (int empresa : empresas) {
        const QVariantMap params{{QStringLiteral("e"), empresa}, {QStringLiteral("c"), codigo}};
        // Lines must go before the head: with the head already deleted, exists would find nothing
        // and the lines would remain. For code 120 in company 3, origin 1 removes lines and head,
        // while origin 2 makes both statements match no row.
        con.ExecuteDirect(linhas, params);
        con.ExecuteDirect(cabeca, params);
    }
}
