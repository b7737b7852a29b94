// Managerial opening balances register: defaults and checks of a cost-centre share and the
// totals bar of the accounting and managerial balances.
#include "core/processing/VornDMImplSaldoGer_U.h"

#include "core/processing/VornDMImplSaldoCtb_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"

namespace {

// Maintains the cost-centre shares of an opening balance, either as a detail under the accounting
// register or on its own. A new row copies the master's key columns and then takes defaults for
// what is still null; derived values and checks reuse the ImplSaldo rules. On the form, a totals
// bar sets the master's balance against the sum of the shares saved in the table, and is refreshed
// when the form is configured and after each scroll.
const QString kChave = QStringLiteral("CODIGOEMPRESA;CODIGOESTAB;CODIGOMOEDA;TIPOLANCAMENTO;CONTACTB;CODIGOCENTROCUSTO");
// The columns shared with the owning opening balance.
const char* const kCamposMestre[] = {"CODIGOEMPRESA", "CODIGOESTAB", "CODIGOMOEDA", "TIPOLANCAMENTO", "CONTACTB"};
const QString kFormato = QStringLiteral("#,##0.00");

TnCampoCadastro Def(const char* nome, TFieldType tipo, int tamanho = 0, const char* caption = "")
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption));
}

} // namespace

TVornDMImplSaldoGer::TVornDMImplSaldoGer()
{
    Descricao = DescricaoImplSaldoGer();
}

TnDescricaoCadastro TVornDMImplSaldoGer::DescricaoImplSaldoGer()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("IMPLSALDOGER");
    d.chave = kChave;
    d.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, CODIGOCENTROCUSTO");
    d.caption = QStringLiteral("Saldos Gerenciais");
    d.selecao = QStringLiteral("CodigoEmpresa;CodigoEstab");
    d.cadCons = QStringLiteral("TVornDCImplSaldoGer");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    d.menu.categoria = QStringLiteral("02 Movimentos");
    d.menu.caption = QStringLiteral("Implantação Saldos Gerenciais");
    d.menu.indice = 70;
    d.menu.separador = true;
    auto& c = d.campos;
    c.push_back(Def("CODIGOEMPRESA", ftSmallint, 0, "Empresa").Requerido());
    c.push_back(Def("CODIGOESTAB", ftSmallint, 0, "Estabelecimento").Requerido());
    c.push_back(Def("CODIGOMOEDA", ftSmallint, 0, "Moeda").Requerido().Oculto());
    c.push_back(Def("TIPOLANCAMENTO", ftFixedChar, 2, "Tipo Lançamento").Requerido().Oculto());
    c.push_back(Def("CONTACTB", ftLargeint, 0, "Conta Contábil").Requerido().Oculto());
    c.push_back(Def("CODIGOCENTROCUSTO", ftLargeint, 0, "Centro de Custo").Requerido()
                    .Dicionario(QStringLiteral("CODIGOCENTROCUSTO")));
    c.push_back(Def("VALORSALDOGER", ftFMTBcd, 2, "Valor do Saldo").Precisao(18).Requerido().Formato(kFormato));
    c.push_back(Def("ORIGEMDADO", ftSmallint).Requerido().Oculto());
    c.push_back(Def("CODIGOUSUARIO", ftSmallint).Oculto());
    return d;
}

void TVornDMImplSaldoGer::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    // The action is registered but makes no menu item, although the description carries a menu
    // entry. The test covers the case where no action is returned.
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

QString TVornDMImplSaldoGer::ChavePrimaria() { return kChave; }

void TVornDMImplSaldoGer::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    // a detail row belongs to its master's opening balance; alone it takes the selection
    TnClientDataSet* mestre = ds->MasterSource();
    for (const char* nome : kCamposMestre) {
        TField* f = ds->FieldByName(QString::fromLatin1(nome));
        if (!f->IsNull())
            continue;
        // With no master, or one that is closed or empty, the field stays null and is left to the
        // defaults below.
        if (mestre && mestre->Active() && !mestre->IsEmpty())
            TnSetValorManut(f, mestre->FieldByName(QString::fromLatin1(nome))->Value());
    }
    // Has to follow the copy. It fills only null fields, so running it first would give a share
    // currency 0 and type "LN" even under a balance in currency 1 with type "LF".
    ImplSaldo::PreencherChaveNova(*this);
}

void TVornDMImplSaldoGer::nClientDataSetBeforePost(TnClientDataSet* ds)
{
    // An edit posted without changes keeps the user already recorded, as in the accounting
    // register.
    if (ds->State() == dsEdit && ds->Modified())
        ConfigurarAutoValor(this);
}

void TVornDMImplSaldoGer::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    // Only the user is stamped here; this register's description has no date and time column.
    if (ImplSaldo::LinhaAlterada(*nClientDataSet))
        TnSetValorManut(Campo(QStringLiteral("CODIGOUSUARIO")), Nutilsessao::CodigoUsuario());
    ImplSaldo::DefinirOrigemDado(*this);
}

void TVornDMImplSaldoGer::ValidarDado()
{
    TnDMClientDataSet::ValidarDado();
    // These checks do not depend on EhCloud(), unlike those of the accounting balance.
    ImplSaldo::RecusarValorNegativo(*this, QStringLiteral("VALORSALDOGER"));
    const QVariant tipo = Nutilproduto::PegarValor(
        QStringLiteral("select TIPOCENTROCUSTO from CENTROCUSTO where CODIGOEMPRESA = ? AND CODIGOCENTROCUSTO = ?"),
        {Campo(QStringLiteral("CODIGOEMPRESA"))->Value(), Campo(QStringLiteral("CODIGOCENTROCUSTO"))->Value()});
    // A cost centre that the row's company does not have reads as "1" and is refused here as well.
    if (ImplSaldo::TipoLido(tipo) != QLatin1String("2"))
        throw EnField(QStringLiteral("CODIGOCENTROCUSTO"),
                      QStringLiteral("São válidos apenas centros de custo do tipo analítico!"));
}

// ---------------------------------------------------------------- totals bar

void TVornDMImplSaldoGer::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    // No bar is created in these cases, and AtualizarTotais then returns at its first test.
    if (!form || Nutil::EhCloud())
        return;
    m_totais = form->CriarWidgetContainer(QStringLiteral("pnlTotais"));
    m_totais->AddItem(QStringLiteral("pTotalSaldoCTB"), QStringLiteral("Saldo Contabil"), QString(), kFormato);
    m_totais->AddItem(QStringLiteral("pTotalSaldoGER"), QStringLiteral("Saldo Gerencial"), QString(), kFormato);
    m_totais->AddItem(QStringLiteral("pTotalDiferenca"), QStringLiteral("Diferença"), QString(), kFormato);
    // The bar only displays results, so it takes no input.
    m_totais->SetEnabled(false);
    // Fills the bar for the row already current; later refreshes come from scrolling.
    AtualizarTotais();
}

void TVornDMImplSaldoGer::nClientDataSetAfterScroll(TnClientDataSet*)
{
    AtualizarTotais();
}

void TVornDMImplSaldoGer::AtualizarTotais()
{
    if (!m_totais || !nClientDataSet->Active())
        return;
    TnClientDataSet* mestre = nClientDataSet->MasterSource();
    // The accounting figure is taken from the master's current row, so it includes an amount typed
    // there but not yet saved. Used without a master, the register shows zero for it.
    m_saldoCtb = mestre && mestre->Active() && !mestre->IsEmpty()
        ? Decimal::FromVariant(mestre->FieldByName(QStringLiteral("VALORSALDO"))->Value()) : Decimal();
    // the saved rows of the current balance, not the edits still pending
    QStringList condicoes;
    QVariantList params;
    // The cost centre is left out of the conditions, so the sum covers the whole balance and not
    // just the share on the current row.
    for (const char* nome : kCamposMestre) {
        condicoes << QString::fromLatin1(nome) + QStringLiteral(" = ?");
        params << Campo(QString::fromLatin1(nome))->Value();
    }
    // COALESCE turns the null sum of a balance without shares into 0. With saved shares of 600.00
    // and 250.00 the figure is 850.00, and a third share still being typed is not in it.
    m_saldoGer = Decimal::FromVariant(Nutilproduto::PegarValor(
        QStringLiteral("select COALESCE(SUM(VALORSALDOGER), 0) from IMPLSALDOGER where ")
            + condicoes.join(QStringLiteral(" AND ")),
        params));
    m_totais->SetValor(QStringLiteral("pTotalSaldoCTB"), FormatFloat(kFormato, m_saldoCtb));
    m_totais->SetValor(QStringLiteral("pTotalSaldoGER"), FormatFloat(kFormato, m_saldoGer));
    // TotalDiferenca takes no arguments, so it is called only after both balances have been
    // refreshed.
    m_totais->SetValor(QStringLiteral("pTotalDiferenca"), FormatFloat(kFormato, TotalDiferenca()));
}
