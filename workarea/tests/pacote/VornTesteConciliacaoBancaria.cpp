// Test stand-in of the bank-reconciliation workspace over fixture rows.
#include "VornTesteConciliacaoBancaria.h"

#include "workarea/IFormConciliacaoBancaria_U.h"

#include "host/core/Decimal.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NForm_U.h"

#include <QDate>
#include <memory>

namespace VornTesteConciliacao {

namespace {

// Statement of the bank account, opening balance 1,000.00:
//   05/01 TARIFA BANCARIA          -12.50  reconciled
//   10/01 PIX RECEBIDO ACME       1500.00
//   20/01 DEB AUTOMATICO ENERGIA  -310.75  category 2
// Journal entries of its ledger account: 101 (05/01, reconciled), 102 and 103 (10/01, 103 reconciled),
// 104 (20/01).
struct LinhaExtrato { const char* data; int categoria; const char* descricao; const char* documento; const char* valor; int conciliado; };
// Executar walks these rows in array order to build the running balance, so they must stay in date
// order. Dates and amounts are kept as text and parsed there by Data and Decimal::FromText.
const LinhaExtrato kExtrato[] = {
    {"05/01/2026", 0, "TARIFA BANCARIA", "TAR0105", "-12.50", 1},
    {"10/01/2026", 0, "PIX RECEBIDO ACME", "PIX8812", "1500.00", 0},
    {"20/01/2026", 2, "DEB AUTOMATICO ENERGIA", "DA2001", "-310.75", 0},
};
struct LinhaLcto { int codigo; const char* data; const char* historico; const char* documento; const char* valor; int conciliado; };
// Entry 103 is the one movement with no counterpart in the statement; its 4.20 is the whole
// difference between the two final balances, 2491.70 - 310.75 = 2180.95 against 2176.75.
const LinhaLcto kLctos[] = {
    {101, "05/01/2026", "Tarifa bancária", "TAR0105", "-12.50", 1},
    {102, "10/01/2026", "Recebimento de cliente ACME", "PIX8812", "1500.00", 0},
    {103, "10/01/2026", "Juros sobre aplicação", "", "4.20", 1},
    {104, "20/01/2026", "Energia elétrica", "DA2001", "-310.75", 0},
};
// Both balances start here whatever the period: with pDataInicial at 10/01 the skipped fee is not
// carried in, and the first statement line shows 2500.00.
const char* const kSaldoInicial = "1000.00";
// The part after the semicolon formats negative amounts, which appear in parentheses instead of
// with a minus sign.
const QString kFormato = QStringLiteral("##,###,##0.00;(##,###,##0.00)");
constexpr int kAzulSelecao = Nutilestilo::RGB(178, 208, 238);

// Text that does not fit dd/MM/yyyy gives an invalid QDate rather than an error, so fixture rows
// and period parameters must both use this form.
QDate Data(const QString& texto) { return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")); }

struct Campo { const char* nome; const char* rotulo; TFieldType tipo; int tamanho; bool visivel; };

// Fields are added in list order, after those the dataset already has, so a caller can split its
// list to place another field in between. Labels are read as UTF-8 because they carry accents.
void CriarCampos(TnClientDataSet& ds, std::initializer_list<Campo> campos)
{
    for (const Campo& c : campos) {
        TField* f = ds.AddField(QString::fromLatin1(c.nome), c.tipo, c.tamanho, false, c.tipo == ftFMTBcd ? 12 : 0);
        f->DisplayLabel = QString::fromUtf8(c.rotulo);
        f->Visible = c.visivel;
        if (c.tipo == ftFMTBcd)
            f->DisplayFormat = kFormato;
    }
}

// Takes names separated by semicolons, without spaces, since the pieces are not trimmed. Each must
// already be a field of ds, because the result of FieldByName is used unchecked.
void SomenteLeitura(TnClientDataSet& ds, const QString& campos)
{
    for (const QString& c : campos.split(QLatin1Char(';')))
        ds.FieldByName(c)->ReadOnly = true;
}

// Rows with style 1 or 2 (selected) painted light blue, the others white.
void EstilosSelecao(TnClientDataSet& ds)
{
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("STYLE"));
    // These values come from AntesDeGravar: 1 is a selected row still to reconcile, 2 a selected
    // row already reconciled.
    for (const char* v : {"1", "2"})
        Nutilestilo::AddEstiloValor(ds, QLatin1String(v), Nutilestilo::Estilo(false, -1, kAzulSelecao));
    // Unselected rows: 0 when reconciled, 3 when not. They look alike here but remain distinct in
    // STYLE.
    for (const char* v : {"0", "3"})
        Nutilestilo::AddEstiloValor(ds, QLatin1String(v), Nutilestilo::Estilo(false, -1, Nutilestilo::RGB(255, 255, 255)));
}

// The constructor builds and publishes the datasets, DepoisConfigurar attaches the screen, and
// Executar fills the rows and hands the totals to that screen. Without a screen the datasets still
// work, since each use of m_form is guarded.
class TTesteDPConciliacaoBancaria : public TnDMPowerParam
{
public:
    TTesteDPConciliacaoBancaria()
    {
        CaptionProcesso = QStringLiteral("Conferência");
        using T = TnTipoParam;
        npqPowerParam.Add({
            TnDefParam("pCodigoEmpresa", "", T::Texto, "1").Oculto(),
            TnDefParam("pDataInicial", "Data Inicial", T::Data, "01/01/2026").Requerido(),
            TnDefParam("pDataFinal", "Data Final", T::Data, "31/01/2026").Requerido(),
        });
        m_categorias->AddField(QStringLiteral("CODIGO"), ftSmallint);
        m_categorias->AddField(QStringLiteral("DESCRICAO"), ftString, 40);
        m_categorias->CreateDataSet();
        for (auto [codigo, descricao] : {std::pair{1, "Tarifas"}, std::pair{2, "Débito automático"}}) {
            m_categorias->Append();
            m_categorias->FieldByName(QStringLiteral("CODIGO"))->SetAsInteger(codigo);
            m_categorias->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(QString::fromUtf8(descricao));
            m_categorias->Post();
        }
        CriarCampos(*m_extrato, {{"SELECIONADO", "Selecionado", ftSmallint, 0, true}, {"DATA", "Data", ftDate, 0, true},
                                 {"CATEGORIA", "Categoria", ftSmallint, 0, true}});
        // Added between the two CriarCampos calls so that the description comes right after
        // CATEGORIA. It finds the CODIGO equal to the line's CATEGORIA: 2 gives "Débito
        // automático", while 0 has no category row.
        m_extrato->AddLookupField(QStringLiteral("DESCRICAOCATEGORIA"), ftString, m_categorias.get(), QStringLiteral("CATEGORIA"),
                                  QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), 40)
            ->DisplayLabel = QStringLiteral("Descrição Categoria");
        CriarCampos(*m_extrato, {{"DESCRICAOBANCARIA", "Descrição Bancária", ftString, 255, true},
                                 {"DOCUMENTO", "Documento", ftString, 20, true},
                                 {"VALOR", "Valor", ftFMTBcd, 2, true}, {"SALDO", "Saldo", ftFMTBcd, 2, true},
                                 {"CONCILIADO", "", ftSmallint, 0, false}, {"ID", "", ftString, 20, false},
                                 {"STYLE", "", ftSmallint, 0, false}});
        m_extrato->CreateDataSet();
        SomenteLeitura(*m_extrato, QStringLiteral("DATA;CATEGORIA;DESCRICAOBANCARIA;DOCUMENTO;VALOR;SALDO"));
        CriarCampos(*m_lctos, {{"SELECIONADO", "Selecionado", ftSmallint, 0, true}, {"CODIGO", "Código", ftInteger, 0, true},
                               {"DATA", "Data", ftDate, 0, true}, {"HISTORICO", "Histórico", ftString, 255, true},
                               {"DOCUMENTO", "Documento", ftString, 20, false},
                               {"VALOR", "Valor", ftFMTBcd, 2, true}, {"SALDO", "Saldo", ftFMTBcd, 2, true},
                               {"CONCILIADO", "", ftSmallint, 0, false}, {"ID", "", ftString, 20, false},
                               {"STYLE", "", ftSmallint, 0, false}});
        m_lctos->CreateDataSet();
        SomenteLeitura(*m_lctos, QStringLiteral("CODIGO;DATA;HISTORICO;DOCUMENTO;VALOR;SALDO"));
        for (TnClientDataSet* ds : {m_extrato.get(), m_lctos.get()}) {
            ds->SetLogChanges(false);
            EstilosSelecao(*ds);
            // From here on each Post of either dataset passes through AntesDeGravar, the fixture
            // rows of Executar included; that is how STYLE gets filled although Gravar is never
            // given it.
            ds->BeforePost = [this](TnClientDataSet* d) { AntesDeGravar(*d); };
        }
        npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("CdsExtratoBancario"), m_extrato);
        npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("CdsLctosContabeis"), m_lctos);
        npqPowerParam.SetObjeto<QStringList>(QStringLiteral("LctosAbertos"), m_abertos);
        // Works on whichever entry is current in m_lctos. The list only grows: running it twice on
        // entry 102 leaves 102 in it twice.
        npqPowerParam.AddAction(QStringLiteral("ActAbrirLctoContabil"), [this](TnAction&) {
            m_abertos->append(m_lctos->FieldByName(QStringLiteral("CODIGO"))->AsString());
        });
    }

    // Also the key under which the screen is added and removed as a component, so those calls must
    // all use this one name.
    QString GetFormClass() override { return QStringLiteral("TVornFPConciliacaoBancaria"); }

    void DepoisConfigurar(Nutilform::TnForm* form) override
    {
        TnDMPowerParam::DepoisConfigurar(form);
        // the screen is held by its class name and told the run's figures through its interface
        RemoveComponent(GetFormClass());
        // The component entry goes first because it was made from m_tela's raw pointer; m_form
        // points into the same object and is cleared with it.
        m_tela.reset();
        m_form = nullptr;
        // With no such class registered, m_form stays null and Executar stops after filling the
        // datasets.
        if (!Nutilform::ClasseRegistrada(GetFormClass()))
            return;
        m_tela.reset(Nutilform::CriarDMNovo(GetFormClass(), this));
        AddComponent<TnDM>(GetFormClass(), m_tela.get());
        m_tela->DepoisConfigurar(form);
        m_form = m_tela->Supports<IFormConciliacaoBancaria>();
        // Adds 70 to the present height, so 200 becomes 270; a height that does not read as a
        // number counts as 0.
        if (Nutilform::TnPainel* area = Nutilform::AreaParametros(form))
            area->SetLayout(QStringLiteral("height"), area->Layout(QStringLiteral("height")).toInt() + 70);
    }

    // Undoes DepoisConfigurar before the base class handles the removal, so neither the component
    // entry nor m_form outlives the screen object.
    void FormRemovido(Nutilform::TnForm* form) override
    {
        RemoveComponent(GetFormClass());
        m_form = nullptr;
        m_tela.reset();
        TnDMPowerParam::FormRemovido(form);
    }

    void Executar() override
    {
        const QDate inicio = Data(npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsString());
        const QDate fim = Data(npqPowerParam.Param(QStringLiteral("pDataFinal")).GetAsString());
        // An earlier run leaves the entries tied to the current statement line. The tie is cut
        // while both datasets are emptied and refilled, and made again at the end.
        m_lctos->SetMasterSource(nullptr);
        Decimal saldo = Decimal::FromText(QString::fromLatin1(kSaldoInicial));
        Decimal debito, credito;
        bool categoria = false;
        m_extrato->EmptyDataSet();
        for (const LinhaExtrato& l : kExtrato) {
            // Both ends of the period are included, and a skipped row touches neither the balance
            // nor the totals.
            if (Data(QLatin1String(l.data)) < inicio || Data(QLatin1String(l.data)) > fim)
                continue;
            const Decimal valor = Decimal::FromText(QString::fromLatin1(l.valor));
            // Over the full month the balance runs 987.50, 2487.50, 2176.75. Totals are kept as
            // positive amounts: debit 12.50 + 310.75 = 323.25, credit 1500.00.
            saldo += valor;
            (valor < Decimal() ? debito : credito) += valor.Abs();
            // One line with a category inside the period is enough. A period ending on 15/01
            // leaves out the 20/01 line, and the flag stays false.
            categoria = categoria || l.categoria > 0;
            m_extrato->Append();
            Gravar(*m_extrato, {{"SELECIONADO", 0}, {"DATA", Data(QLatin1String(l.data))}, {"CATEGORIA", l.categoria},
                                {"DESCRICAOBANCARIA", QLatin1String(l.descricao)}, {"DOCUMENTO", QLatin1String(l.documento)},
                                {"VALOR", QLatin1String(l.valor)}, {"SALDO", saldo.ToString()},
                                {"CONCILIADO", l.conciliado}});
        }
        Decimal saldoLctos = Decimal::FromText(QString::fromLatin1(kSaldoInicial));
        Decimal debitoLctos, creditoLctos;
        m_lctos->EmptyDataSet();
        for (const LinhaLcto& l : kLctos) {
            if (Data(QLatin1String(l.data)) < inicio || Data(QLatin1String(l.data)) > fim)
                continue;
            const Decimal valor = Decimal::FromText(QString::fromLatin1(l.valor));
            // Over the full month this runs 987.50, 2487.50, 2491.70, 2180.95. The sides are
            // swapped compared with the statement: debit 1504.20, credit 323.25.
            saldoLctos += valor;
            // money in debits the bank's ledger account
            (valor < Decimal() ? creditoLctos : debitoLctos) += valor.Abs();
            m_lctos->Append();
            Gravar(*m_lctos, {{"SELECIONADO", 0}, {"CODIGO", l.codigo}, {"DATA", Data(QLatin1String(l.data))},
                              {"HISTORICO", QString::fromUtf8(l.historico)}, {"DOCUMENTO", QLatin1String(l.documento)},
                              {"VALOR", QLatin1String(l.valor)}, {"SALDO", saldoLctos.ToString()},
                              {"CONCILIADO", l.conciliado}});
        }
        // the entries of the statement line's date
        m_lctos->SetIndexFieldNames(QStringLiteral("DATA;CODIGO"));
        // The link on DATA relies on the index starting with that field; CODIGO then orders
        // entries of one day. A statement line of 10/01 brings up 102 and 103.
        m_lctos->SetMasterSource(m_extrato.get());
        m_lctos->SetMasterFields(QStringLiteral("DATA"));
        m_extrato->First();
        if (!m_form)
            return;
        // Sums stay in Decimal up to this point and become double only for the screen's setters.
        m_form->SetExtratoBancarioSaldoInicial(Decimal::FromText(QString::fromLatin1(kSaldoInicial)).ToDouble());
        m_form->SetExtratoBancarioDebito(debito.ToDouble());
        m_form->SetExtratoBancarioCredito(credito.ToDouble());
        m_form->SetExtratoBancarioSaldoFinal(saldo.ToDouble());
        m_form->SetLctoContabilSaldoInicial(Decimal::FromText(QString::fromLatin1(kSaldoInicial)).ToDouble());
        m_form->SetLctoContabilDebito(debitoLctos.ToDouble());
        m_form->SetLctoContabilCredito(creditoLctos.ToDouble());
        m_form->SetLctoContabilSaldoFinal(saldoLctos.ToDouble());
        m_form->SetExibirCategoria(categoria);
    }

private:
    // The caller must have called Append first. CONCILIADO and SELECIONADO have to be among the
    // values, since the Post at the end runs AntesDeGravar, which reads both.
    static void Gravar(TnClientDataSet& ds, std::initializer_list<std::pair<const char*, QVariant>> valores)
    {
        for (const auto& [campo, valor] : valores)
            ds.FieldByName(QLatin1String(campo))->SetValue(valor);
        ds.Post();
    }

    static bool Marcado(TnClientDataSet& ds, const char* campo)
    {
        return ds.FieldByName(QLatin1String(campo))->AsInteger() == 1;
    }

    // An entry row chosen that is not reconciled yet.
    bool LctoSelecionadoPendente(TnClientDataSet& atual)
    {
        bool achou = false;
        for (int i = 0; i < m_lctos->RecordCount() && !achou; ++i) {
            // Leaves out the row being posted, so that it is not weighed against itself. RecNo
            // counts from 1 and i from 0: record 3 is i = 2. When a statement line is posted, no
            // entry is left out.
            if (&atual == m_lctos.get() && i == m_lctos->RecNo() - 1)
                continue;
            m_lctos->NaLinha(i, [&] { achou = Marcado(*m_lctos, "SELECIONADO") && !Marcado(*m_lctos, "CONCILIADO"); });
        }
        return achou;
    }

    // A reconciled row cannot join a choice of rows still to reconcile; then the row's style.
    void AntesDeGravar(TnClientDataSet& ds)
    {
        if (Marcado(ds, "SELECIONADO") && Marcado(ds, "CONCILIADO") && LctoSelecionadoPendente(ds)) {
            nMessageDlg(QStringLiteral("Item conciliado e existente na seleção"), TnTipoDlg::Erro, {QStringLiteral("Ok")});
            // The Post is not cancelled; the row is saved with its mark taken off. With 102
            // selected, ticking 103 shows the message and 103 ends with SELECIONADO 0 and STYLE 0.
            ds.FieldByName(QStringLiteral("SELECIONADO"))->SetAsInteger(0);
            if (m_form)
                &ds == m_extrato.get() ? m_form->FocarPrimeiraColunaExtratoBancario() : m_form->FocarPrimeiraColunaLctosContabeis();
        }
        // Read only after the guard, which may just have cleared SELECIONADO; an earlier reading
        // would paint a refused row as selected.
        const bool selecionado = Marcado(ds, "SELECIONADO");
        const bool conciliado = Marcado(ds, "CONCILIADO");
        ds.FieldByName(QStringLiteral("STYLE"))->SetAsInteger(selecionado ? (conciliado ? 2 : 1) : (conciliado ? 0 : 3));
    }

    // The lookup field in m_extrato is given a raw pointer to this dataset, so it has to live as
    // long as that field is in use.
    std::shared_ptr<TnClientDataSet> m_categorias = std::make_shared<TnClientDataSet>();
    std::shared_ptr<TnClientDataSet> m_extrato = std::make_shared<TnClientDataSet>();
    std::shared_ptr<TnClientDataSet> m_lctos = std::make_shared<TnClientDataSet>();
    std::shared_ptr<QStringList> m_abertos = std::make_shared<QStringList>();
    std::unique_ptr<TnDM> m_tela;
    // Not owned: it points into the object held by m_tela and must be cleared whenever that is
    // reset.
    IFormConciliacaoBancaria* m_form = nullptr;
};

} // namespace

// The class sits in an unnamed namespace, so this is the way to reach it from other sources. It is
// registered under a name different from its C++ name.
Nutilform::TnClassInfo InfoClasse()
{
    return Nutilform::ClassInfoDe<TTesteDPConciliacaoBancaria>(QStringLiteral("TVornDPConciliacaoBancaria"),
                                                              Nutilform::TnTipoClasse::Processo);
}

} // namespace VornTesteConciliacao
