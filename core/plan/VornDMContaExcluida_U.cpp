// Register of the deactivated accounts of the companies that follow a standard plan.
#include "core/plan/VornDMContaExcluida_U.h"

#include "core/plan/VornLookupPlanoPadrao_U.h"
#include "core/plan/WoconstsContaExcluida_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/product/NContaCtbEmUso_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QStringList>

namespace {
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kPlano = QStringLiteral("CODIGOPADRAO");
const QString kConta = QStringLiteral("CONTACTB");
// TIPOCONTA value of a synthetic account. The SQL texts below spell the same 1 out as a literal,
// so constant and queries must change together.
constexpr int kSintetica = 1;

// Outcome of one PLANOPADRAO lookup. When the account is missing the defaults stay: tipo 0 is not
// kSintetica, so synthetic checks are skipped, and existe is what tells a missing account from one
// with an empty classification.
struct TContaPadrao
{
    bool existe = false;
    int tipo = 0;
    QString classif;
};

// The classification comes back trimmed because callers bind it in equality tests and build a LIKE
// prefix from it; a trailing blank before the added ".%" would stop 1.1 from matching 1.1.01.
TContaPadrao LerContaPadrao(int plano, qint64 conta)
{
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select TIPOCONTA, CLASSIFCONTA from PLANOPADRAO where CODIGOPADRAO = :p and CONTACTB = :c"),
        {{QStringLiteral("p"), plano}, {QStringLiteral("c"), conta}});
    if (!c->Next())
        return {};
    return {true, c->Value(0).toInt(), c->Value(1).toString().trimmed()};
}

// The classifications that total an account: for an analytic one its own and every level
// above it, for a synthetic one the levels above its own.
QStringList ClassificacoesTotalizadoras(const TContaPadrao& conta)
{
    QStringList lista;
    // An analytic 1.1.01 yields 1.1.01, 1.1 and 1; a synthetic 1.1 yields just 1, and a synthetic
    // account at the top level yields an empty list. A synthetic account leaves its own level out
    // because ValidarHabilitar looks for these classifications among the deactivated accounts and
    // would otherwise find the very row being removed.
    QString c = conta.tipo == kSintetica ? Wosfuncoes_u::RetirarUltimoNivelClassificacao(conta.classif) : conta.classif;
    // The loop ends because removing the last remaining level leaves an empty string. The nearest
    // level comes first in the list.
    while (!c.isEmpty()) {
        lista << c;
        c = Wosfuncoes_u::RetirarUltimoNivelClassificacao(c);
    }
    return lista;
}
} // namespace

TnDescricaoCadastro TVornDMContaExcluida::DescricaoContaExcluida()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("CONTAEXCLUIDA");
    d.chave = QStringLiteral("CODIGOEMPRESA;CODIGOPADRAO;CONTACTB");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOPADRAO, CONTACTB");
    // Same selection name that nClientDataSetAfterInsert reads to fill the company of a new row.
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Habilitar / Desabilitar Contas Desativadas Manual");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    TLookupCadastro empresa;
    empresa.Cadastro = QStringLiteral("zOviVUVezodur");
    empresa.DataSetNome = QStringLiteral("vIruRUZeredad");
    empresa.KeyFields = kEmpresa;
    empresa.ResultField = QStringLiteral("NomeEmpresa");
    // Companies run from 1 to 9999. Accounts may have ten digits, up to 9999999999, which does not
    // fit 32 bits, so the field is ftLargeint and the code carries the account as qint64.
    d.campos = {
        TnCampoCadastro(kEmpresa, ftSmallint, 0, QStringLiteral("Empresa")).Requerido().Lookup(empresa)
            .Dicionario(kEmpresa)
            .Restricao(QStringLiteral("CODIGOEMPRESA > 0 AND CODIGOEMPRESA < 10000"), QStringLiteral("Empresa inválida!")),
        // 0 for a company without a standard plan, which the checks on saving refuse by name
        TnCampoCadastro(kPlano, ftSmallint, 0, QStringLiteral("Plano Padrão")).Requerido().Oculto(),
        TnCampoCadastro(kConta, ftLargeint, 0, QStringLiteral("Conta Contábil")).Requerido()
            .Dicionario(QStringLiteral("CONTACTBPADRAO")).Lookup(VornLookupPlanoPadrao::Conta(kConta))
            .Restricao(QStringLiteral("CONTACTB > 0 AND CONTACTB <= 9999999999"), QStringLiteral("Conta contábil inválida!")),
    };
    return d;
}

TVornDMContaExcluida::TVornDMContaExcluida()
{
    // The shared description has to be assigned first: it replaces the whole structure, and the
    // lines after it add the report, menu and consultation settings of this register.
    Descricao = DescricaoContaExcluida();
    Descricao.cadCons = QStringLiteral("TVornDCContaExcluida");
    Descricao.relatorios = {QStringLiteral("VornRRContaExcluida")};
    Descricao.menu.categoria = QStringLiteral("01 Cadastros\\03 Contas Desativadas");
    Descricao.menu.caption = QStringLiteral("Habilitar / Desabilitar Contas Desativadas Manual");
    Descricao.menu.atalho = QStringLiteral("Shift+Ctrl+X");
    Descricao.menu.imagem = 109;
    Descricao.menu.indice = 2;
}

// Keeps the answer for one company at a time in m_empresa and returns a reference to it, so a
// later call for another company changes what an earlier reference shows.
const TVornDMContaExcluida::TEmpresaPlano& TVornDMContaExcluida::EmpresaPlano()
{
    TField* campo = Campo(kEmpresa);
    if (campo->IsNull()) {
        // Without a company the cached entry is reset, so the plan and range of the previous row
        // cannot leak into this one.
        m_empresa = {};
        return m_empresa;
    }
    const int empresa = campo->AsInteger();
    // The company number is the whole cache key: consecutive calls for the same company run no
    // query.
    if (empresa == m_empresa.empresa)
        return m_empresa;
    TEmpresaPlano e;
    e.empresa = empresa;
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select CODIGOPADRAO from CFGEMPRESACTB where CODIGOEMPRESA = :e"),
                                        {{QStringLiteral("e"), empresa}});
    // A company without a configuration row and one with a null plan both end as 0, which means
    // that it follows no standard plan.
    e.codigoPadrao = c->Next() ? c->Value(0).toInt() : 0;
    e.usaPlanoPadrao = e.codigoPadrao != 0;
    if (e.usaPlanoPadrao) {
        auto r = ConexaoHost().ExecuteQuery(
            QStringLiteral("select CONTAINICIAL, CONTAFINAL from CFGPLANOPADRAO where CODIGOPADRAO = :p"),
            {{QStringLiteral("p"), e.codigoPadrao}});
        // A plan without a start account keeps the range 0..0. The company still counts as
        // following a plan, but any account above 0 is then outside the range and ValidarDado
        // refuses it.
        if (r->Next() && !r->Value(0).isNull()) {
            e.contaInicial = r->Value(0).toLongLong();
            e.contaFinal = r->Value(1).toLongLong();
        }
    }
    // The entry is built in a local and stored once complete, so a query that throws leaves the
    // former company's data intact instead of a half-filled entry.
    m_empresa = e;
    return m_empresa;
}

void TVornDMContaExcluida::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    TField* empresa = Campo(kEmpresa);
    // A company already present in the row wins over the one of the current selection.
    if (empresa->IsNull() && SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa")))
        TnSetValorManut(empresa, SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
    // Must come after the company is filled, since EmpresaPlano reads it from the row. With the
    // company still null this writes 0, which ValidarDado later treats as a plan yet to be
    // resolved.
    TnSetValorManut(Campo(kPlano), EmpresaPlano().codigoPadrao);
}

// ---------------------------------------------------------------- validation on saving

void TVornDMContaExcluida::ValidarDado()
{
    // The key is fixed once saved because deactivation runs for inserted rows alone: an edited
    // account would be listed without being removed from the company's plan, and the old one would
    // skip the enabling checks.
    if (nClientDataSet->State() == dsEdit)
        for (const QString& k : {kEmpresa, kPlano, kConta})
            if (Campo(k)->OldValue() != Campo(k)->Value())
                throw EnField(k, Woconsts::VornSContaExcluidaChaveFixa());
    // a row whose company was typed after the insert takes that company's plan now
    if (nClientDataSet->State() == dsInsert && (Campo(kPlano)->IsNull() || Campo(kPlano)->AsInteger() == 0))
        TnSetValorManut(Campo(kPlano), EmpresaPlano().codigoPadrao);
    TnDMClientDataSet::ValidarDado();
    const TEmpresaPlano& e = EmpresaPlano();
    const qint64 conta = Campo(kConta)->AsLargeInt();
    // Tested before the range: a company without a plan has the range 0..0 and would otherwise get
    // the misleading out-of-range message.
    if (!e.usaPlanoPadrao)
        throw EnField(kConta, Woconsts::VornSEmpresaNaoUsaPlanoPadrao());
    // Both ends belong to the range: with 1000..1999, accounts 1000 and 1999 pass and 2000 is
    // refused.
    if (conta < e.contaInicial || conta > e.contaFinal)
        throw EnField(kConta, Woconsts::VornSContraForaIntervaloPPadrao());
    // Catches a row whose company changed after its plan was filled. If the insert took plan 1 and
    // the user then typed a company of plan 2, the non-zero 1 is not replaced above and the row
    // stops here.
    if (Campo(kPlano)->AsInteger() != e.codigoPadrao)
        throw EnField(kConta, Woconsts::VornSContaExcluidaCodPadraoInvalido());
    ValidarContrapartidaZeramento(e.empresa, conta);
}

// One closing configuration of the company that uses the account as counterpart is enough to
// refuse the deactivation.
void TVornDMContaExcluida::ValidarContrapartidaZeramento(int empresa, qint64 conta)
{
    if (Nutildb::PegarTemRegistro(QStringLiteral("CFGZERAMENTOCTB"), kEmpresa,
                                  QStringLiteral("CODIGOEMPRESA = :e and CONTACTBCONPART = :c"),
                                  {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}}))
        throw EnField(kConta, QStringLiteral("A conta ") + QString::number(conta)
                                  + QStringLiteral(" não pode ser desativada, a mesma encontra-se em uso no Zeramento de "
                                                   "Saldos Contabéis"));
}

// ---------------------------------------------------------------- deactivation, inside the apply

void TVornDMContaExcluida::nDataSetProviderAfterUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                             TUpdateKind tipo)
{
    TnDMClientDataSet::nDataSetProviderAfterUpdateRecord(sender, delta, tipo);
    // Only a new row removes an account. A deleted row has already passed ValidarHabilitar, and an
    // edited one cannot have changed its key.
    if (tipo != ukInsert)
        return;
    // The values come from the delta, which holds the record being applied, and not from the
    // current row of the data set.
    Desativar(delta->FieldByName(kEmpresa)->AsInteger(), delta->FieldByName(kPlano)->AsInteger(),
              delta->FieldByName(kConta)->AsLargeInt());
}

// Both checks come before the delete and report by exception, so the company's account is removed
// only when neither objects.
void TVornDMContaExcluida::Desativar(int empresa, int plano, qint64 conta)
{
    const TContaPadrao padrao = LerContaPadrao(plano, conta);
    TnDMConexao& con = ConexaoHost();
    // Looks for what is left under a synthetic account. For 1.1 the pattern 1.1.% finds 1.1.01 but
    // not 1.10, thanks to the dot; the second condition finds analytic accounts that carry the
    // classification 1.1 itself, which the pattern would miss.
    if (padrao.tipo == kSintetica
        && Nutildb::PegarTemRegistro(con, QStringLiteral("PLANOESPEC"), kConta,
                                     QStringLiteral("CODIGOEMPRESA = :e and (CLASSIFCONTA like :sub or "
                                                    "(TIPOCONTA = 2 and CLASSIFCONTA = :c))"),
                                     {{QStringLiteral("e"), empresa},
                                      {QStringLiteral("sub"), padrao.classif + QStringLiteral(".%")},
                                      {QStringLiteral("c"), padrao.classif}}))
        throw EnField(kConta, Woconsts::VornSContaExcluidaSinteticaDependentes());
    // no foreign key guards the company's rows on the account: the in-use check does
    if (const auto* r = Ncontactbemuso::ReferenciaEmUso(con, empresa, conta))
        throw EnField(kConta, Format(Woconsts::VornSContaExcluidaEmUso(), {QString::number(conta), r->descricao}));
    // Matching no row is not an error: an account that the company's plan does not hold is simply
    // recorded as deactivated.
    con.ExecuteDirect(QStringLiteral("delete from PLANOESPEC where CODIGOEMPRESA = :e and CONTACTB = :c"),
                      {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), conta}});
}

// ---------------------------------------------------------------- enabling, before a delete

void TVornDMContaExcluida::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // Checked before the inherited step, while the row still exists to be read; the exception
    // keeps the row in place.
    ValidarHabilitar(ds->FieldByName(kEmpresa)->AsInteger(), ds->FieldByName(kPlano)->AsInteger(),
                     ds->FieldByName(kConta)->AsLargeInt());
    TnDMClientDataSet::nClientDataSetBeforeDelete(ds);
}

void TVornDMContaExcluida::ValidarHabilitar(int empresa, int plano, qint64 conta)
{
    const TContaPadrao padrao = LerContaPadrao(plano, conta);
    // An account that is no longer in the standard plan has no classification to compare, so its
    // row may be removed without further checks.
    if (!padrao.existe)
        return;
    const QStringList totalizadoras = ClassificacoesTotalizadoras(padrao);
    // A top-level synthetic account has nothing above it; skipping the query also avoids an empty
    // "in ()", which is not valid SQL.
    if (!totalizadoras.isEmpty()) {
        QStringList marcas;
        QVariantMap params{{QStringLiteral("e"), empresa}, {QStringLiteral("p"), plano}};
        // Builds one named parameter per level, so three levels give ":c0, :c1, :c2" with their
        // values bound under the same names.
        for (int i = 0; i < totalizadoras.size(); ++i) {
            marcas << QStringLiteral(":c%1").arg(i);
            params.insert(QStringLiteral("c%1").arg(i), totalizadoras.at(i));
        }
        // Asks whether a level above is itself deactivated for this company and plan. With 1.1 and
        // 1.1.01 both listed, 1.1.01 cannot be enabled until the row of 1.1 is gone, or it would
        // come back without its total account.
        const bool desativada = Nutildb::PegarTemRegistro(
            QStringLiteral("CONTAEXCLUIDA"), kConta,
            QStringLiteral("CODIGOEMPRESA = :e and CODIGOPADRAO = :p and exists (select 1 from PLANOPADRAO P where "
                           "P.CODIGOPADRAO = CONTAEXCLUIDA.CODIGOPADRAO and P.CONTACTB = CONTAEXCLUIDA.CONTACTB and "
                           "P.TIPOCONTA = 1 and P.CLASSIFCONTA in (%1))")
                .arg(marcas.join(QStringLiteral(", "))),
            params);
        if (desativada)
            throw EnField(kConta, Woconsts::VornSContaExcluidaExistemContaTotalizadora());
    }
    // Refuses when the company has a synthetic account of its own on the same classification under
    // another number. The condition on CONTACTB keeps the account from conflicting with itself.
    if (Nutildb::PegarTemRegistro(QStringLiteral("PLANOESPEC"), kConta,
                                  QStringLiteral("CODIGOEMPRESA = :e and TIPOCONTA = 1 and CLASSIFCONTA = :c and CONTACTB <> :k"),
                                  {{QStringLiteral("e"), empresa}, {QStringLiteral("c"), padrao.classif},
                                   {QStringLiteral("k"), conta}}))
        throw EnField(kConta, Woconsts::VornSContaExcluidaExistemContaSintEspec());
}
