// Header register of programmed entries: code range, numbering and the lines as a detail page.
#include "core/processing/VornTabelaLctoProg_U.h"

#include "core/processing/VornLctoProgramado_U.h"
#include "host/core/Excecoes.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NDMGlobal_U.h"

namespace {
// This code is the second half of the key in both variants; the first half is the company or the
// standard plan, which Dono() picks.
const QString kCodigo = QStringLiteral("CODIGOLCTOPROG");
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kPadrao = QStringLiteral("CODIGOPADRAO");
} // namespace

TnDescricaoCadastro TVornTabelaLctoProg::DescricaoCabecalho(bool especifico)
{
    // Being static, the description depends on the flag alone, so it can be built without a
    // register. The key is joined with a semicolon and the order with a comma, as in
    // "CODIGOEMPRESA;CODIGOLCTOPROG" and "CODIGOEMPRESA, CODIGOLCTOPROG", so the two strings are
    // not interchangeable.
    TnDescricaoCadastro d;
    const QString dono = especifico ? kEmpresa : kPadrao;
    d.tabela = especifico ? QStringLiteral("TABLCTOCTBPROGESPEC") : QStringLiteral("TABLCTOCTBPROGPADRAO");
    d.chave = dono + QStringLiteral(";CODIGOLCTOPROG");
    d.ordem = dono + QStringLiteral(", CODIGOLCTOPROG");
    d.caption = QStringLiteral("Lançamentos Programados");
    if (especifico) {
        // A company's register takes its company from the selection, so the field is hidden and
        // nClientDataSetAfterInsert fills it. The standard plan's field stays visible, since
        // nothing here fills it in.
        d.selecao = QStringLiteral("CODIGOEMPRESA");
        d.campos.push_back(TnCampoCadastro(kEmpresa, ftSmallint, 0, QStringLiteral("Empresa")).Requerido().Oculto());
    } else {
        d.campos.push_back(TnCampoCadastro(kPadrao, ftSmallint, 0, QStringLiteral("Plano Padrão")).Requerido()
                               .Dicionario(kPadrao));
    }
    d.campos.push_back(TnCampoCadastro(kCodigo, ftSmallint, 0, QStringLiteral("Código")).Requerido().AutoNumerar()
                           .Dicionario(especifico ? QStringLiteral("CODIGOLCTOPROGESPEC") : kCodigo));
    d.campos.push_back(TnCampoCadastro(QStringLiteral("DESCRICAO"), ftString, especifico ? 300 : 100,
                                       QStringLiteral("Descrição"))
                           .Requerido());
    return d;
}

TVornTabelaLctoProg::TVornTabelaLctoProg(bool especifico) : m_especifico(especifico)
{
    // The constructor adds just what the register itself needs, the form type, consultation and
    // menu, on top of the shared description.
    Descricao = DescricaoCabecalho(especifico);
    Descricao.tipoForm = Nutilform::TnTipoForm::CadPaginas;
    Descricao.cadCons = especifico ? QStringLiteral("TVornDCTabelaLctoProgEspec") : QStringLiteral("TVornDCTabelaLctoProgPadrao");
    Descricao.menu.pacote = QStringLiteral("Vorn");
    Descricao.menu.caption = QStringLiteral("Lançamentos Programados");
    if (especifico) {
        Descricao.menu.categoria = QStringLiteral("01 Cadastros\\02 Plano de Contas Específico");
        Descricao.menu.indice = 36;
        Descricao.menu.separador = true;
    } else {
        Descricao.menu.categoria = QStringLiteral("01 Cadastros\\01 Plano de Contas Padrão");
        Descricao.menu.indice = 41;
    }
}

QString TVornTabelaLctoProg::Dono() const { return m_especifico ? kEmpresa : kPadrao; }

// Must name the same columns in the same order as `chave` in DescricaoCabecalho.
QString TVornTabelaLctoProg::ChavePrimaria() { return Dono() + QStringLiteral(";CODIGOLCTOPROG"); }


void TVornTabelaLctoProg::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (!form)
        return;
    // The second argument holds the columns that tie the lines to their header. They are the
    // header's own key, so the detail page has to match the variant: a company's lines hang on the
    // company, a standard plan's on the plan.
    if (m_especifico)
        form->CriarDetalheEmPage(QStringLiteral("TVornDMTabelaLctoProgEspecDet"), QStringLiteral("CODIGOEMPRESA;CODIGOLCTOPROG"),
                                 QStringLiteral("Lançamentos Programados Específico Detalhes"));
    else
        form->CriarDetalheEmPage(QStringLiteral("TVornDMTabelaLctoProgPadraoDet"), QStringLiteral("CODIGOPADRAO;CODIGOLCTOPROG"),
                                 QStringLiteral("Lançamentos Programados Padrão Detalhes"));
}

void TVornTabelaLctoProg::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    // The two ranges meet without overlapping: with the limit at 5000, code 5000 passes for a
    // standard template and fails for a company's, 5001 does the reverse, and 0 fails in both.
    const int codigo = Campo(kCodigo)->AsInteger();
    const bool valido = m_especifico ? codigo > VornLctoProgramado::kLimitePadrao
                                     : codigo >= 1 && codigo <= VornLctoProgramado::kLimitePadrao;
    if (valido)
        return;
    // The focus moves before the exception leaves the method; without a form, the exception alone
    // reports the code.
    if (Form())
        Form()->Eventos().FocarCampo(kCodigo);
    throw Exception(m_especifico ? VornLctoProgramado::MsgCodigoEspecificoReservado()
                                 : VornLctoProgramado::MsgCodigoPadraoInvalido());
}

void TVornTabelaLctoProg::nClientDataSetAfterInsert(TnClientDataSet*)
{
    if (!m_especifico)
        return;
    // the company comes from the selection; its own templates are numbered above the standard ones
    TField* empresa = Campo(kEmpresa);
    // A company already present is kept. The company is set before the numbering is requested, so
    // the row already has its owner when the code is generated.
    if (empresa->IsNull() && SelecaoAtual().Existe(QStringLiteral("CodigoEmpresa"))) {
        TnSetValorManut(empresa, SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
        DMAutoIncrementarCheck(Campo(kCodigo));
    }
    TField* codigo = Campo(kCodigo);
    // Lifts a low number into the company's range: a generated 1 becomes 5001, while 5007 stays as
    // it is. Without this, ValidarDado would refuse the new row.
    if (codigo->AsInteger() <= VornLctoProgramado::kLimitePadrao)
        TnSetValorManut(codigo, VornLctoProgramado::kLimitePadrao + 1);
}

void TVornTabelaLctoProg::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                            TUpdateKind tipo, bool& aplicado)
{
    TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
    // Inserts and updates need nothing beyond the base's work; the rest of the method removes the
    // lines of a deleted header.
    if (tipo != ukDelete)
        return;
    // The key is read from the delta, which carries the row being deleted, and not from the
    // current record of the dataset.
    TField* dono = delta->FindField(Dono());
    TField* codigo = delta->FindField(kCodigo);
    // An incomplete key identifies no template, so no lines are deleted for it.
    if (!dono || !codigo || dono->Value().isNull() || codigo->Value().isNull())
        return;
    // `aplicado` stays as the base left it: this step removes dependents and does not claim the
    // header's own deletion.
    if (m_especifico)
        VornLctoProgramado::ExcluirItensEspec(dono->Value(), codigo->Value());
    else
        Nutildb::ExecutarSQLDireto(
            QStringLiteral("delete from TABLCTOCTBPROGPADRAODET where CODIGOPADRAO = :p and CODIGOLCTOPROG = :c"),
            {{QStringLiteral("p"), dono->Value()}, {QStringLiteral("c"), codigo->Value()}});
}
