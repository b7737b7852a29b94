// Entry totals by branch: one grouped statement over the entries (and the functional-currency
// closings), summed per branch into the grid with the differences and the total row.
#include "core/queries/VornDPConsultaConjLcto_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutil_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/Field_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilOpcaoMoedaFuncional_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"
#include "posting/NUtilCotacao_U.h"

#include <QScopeGuard>

namespace {
// Totals the accounting entries of one company over a period, by branch, into an in-memory grid
// dataset. The constructor builds the parameters and the result fields from the table below;
// ValidarDado turns the parameters into members that the later steps read, so it has to run before
// Executar. Executar sends one SQL statement whose rows are marked D, C or T for debit side,
// credit side and all entries, adds them up per branch, works out the differences and appends a
// total row. When a functional currency applies, amounts come from the currency column and
// closings may be added; otherwise a chosen currency is converted by quotation.
struct Campo { const char* nome; TFieldType tipo; int tamanho; const char* caption; };
const Campo kCampos[] = {
    {"CODIGOESTAB", ftSmallint, 0, nullptr},     {"APELIDOESTAB", ftString, 10, "Filial"},
    {"QUANT", ftInteger, 0, "Quantidade"},       {"QUANTDEB", ftInteger, 0, "Quant. Débito"},
    {"QUANTCRED", ftInteger, 0, "Quant. Crédito"}, {"VALORDEB", ftFMTBcd, 2, "Soma Débito"},
    {"VALORCRED", ftFMTBcd, 2, "Soma Crédito"},  {"DIFERENCA", ftFMTBcd, 2, "Diferença"},
    {"TOTAL", ftFMTBcd, 2, "Total"},
};
} // namespace

// Fields of the result, bound by name once.
struct TVornDPConsultaConjLcto::TMapClientDataSet
{
    // The pointers are filled by position: the order of this array must match kCampos exactly, or
    // a member silently binds to another column. The dataset must already hold the fields, so
    // ConfigurarFields creates this map last.
    explicit TMapClientDataSet(TnClientDataSet& ds)
    {
        TField** campos[] = {&CODIGOESTAB, &APELIDOESTAB, &QUANT, &QUANTDEB, &QUANTCRED, &VALORDEB, &VALORCRED, &DIFERENCA, &TOTAL};
        for (size_t i = 0; i < std::size(campos); ++i)
            *campos[i] = ds.FieldByName(QLatin1String(kCampos[i].nome));
    }
    TField *CODIGOESTAB, *APELIDOESTAB, *QUANT, *QUANTDEB, *QUANTCRED, *VALORDEB, *VALORCRED, *DIFERENCA, *TOTAL;
};

// The grand totals of a run.
struct TVornDPConsultaConjLcto::Totais
{
    // Accumulated in TotalizarFiliais while the branch rows are being filled, so that the total
    // row needs no second pass over the dataset.
    qint64 quant = 0, quantDeb = 0, quantCred = 0;
    Decimal valorDeb, valorCred, total;
};

TVornDPConsultaConjLcto::TVornDPConsultaConjLcto()
{
    Menu.categoria = QStringLiteral("03 Consultas");
    Menu.caption = QStringLiteral("Conjunto dos Lançamentos Contábeis");
    Menu.controlaDireito = false;
    CaptionProcesso = QStringLiteral("Consulta de Conjunto dos Lançamentos Contábeis");
    using T = TnTipoParam;
    npqPowerParam.Add({
        // one company: the lookup offers a single choice
        TnDefParam("pCodigoEmpresa", "Empresa", T::LinkConsulta).Dicionario("CodigoEmpresa").Link("VornDCEmpresa", "CodigoEmpresa"),
        TnDefParam("pDataInicial", "Data Inicial", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pDataFinal", "Data Final", T::Data).Dicionario("DicData").Requerido(),
        TnDefParam("pCodigoEstab", "Filiais", T::LinkConsulta).Dicionario("CodigoEstab").Link("VornDCEstab", "CodigoEstab").MultiSelecao(),
        TnDefParam("pContaCtb", "Contas Contábeis", T::LinkConsulta).Dicionario("ContaCtb").Link("VornDCPlanoEspec", "ContaCtb").MultiSelecao(),
        TnDefParam("pCodigoHist", "Históricos", T::LinkConsulta).Dicionario("CODIGOHISTCTB").Link("VornDCHistoricoCtb", "CodigoHistCtb").MultiSelecao(),
        TnDefParam("pCodigoUsuario", "Usuários", T::LinkConsulta).Dicionario("CodigoUsuario").Link("VornDCUsuario", "CodigoUsuario"),
        TnDefParam("pCodigoOrigLctoCtb", "Origens", T::LinkConsulta).Dicionario("CodigoOrigLctoCtb")
            .Link("VornDCOrigemLctoCtb", "CodigoOrigLctoCtb").MultiSelecao(),
        TnDefParam("pCodigoLoteCtb", "Lotes", T::LinkConsulta).Dicionario("CodigoLoteCtb").Link("VornDCLoteCtb", "CodigoLoteCtb").MultiSelecao(),
        TnDefParam("pCodigoMoeda", "Moeda", T::Texto),
    });
    // The fields are created once, here; each run empties only the rows, which keeps the pointers
    // held by FMapClientDataSet valid.
    ConfigurarFields();
}

// Defined here because TMapClientDataSet is complete only in this source, and its owning pointer
// needs the full type to destroy it.
TVornDPConsultaConjLcto::~TVornDPConsultaConjLcto() = default;

void TVornDPConsultaConjLcto::ConfigurarFields()
{
    TnClientDataSet& ds = *nClientDataSet;
    for (const Campo& c : kCampos) {
        // Amounts get 2 decimals and a precision of 18; the other types use the size from the
        // table.
        TField* f = c.tipo == ftFMTBcd ? ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho, false, 18)
                                       : ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho);
        // A null caption marks the branch code, a technical key: it gets neither label nor number
        // format and is hidden below, though it is still used for locating rows and recognising
        // the total row.
        if (c.caption)
            f->DisplayLabel = QString::fromUtf8(c.caption);
        if (f->IsNumeric() && c.caption)
            f->DisplayFormat = c.tipo == ftFMTBcd ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0");
    }
    ds.CreateDataSet();
    ds.SetLogChanges(false);
    ds.FieldByName(QStringLiteral("CODIGOESTAB"))->Visible = false;
    FMapClientDataSet = std::make_unique<TMapClientDataSet>(ds);
}

void TVornDPConsultaConjLcto::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute)) {
        a->SetControlaDireito(false);
        a->SetCriarMenu(true);
    }
}

// A parameter that does not exist reads as empty text, the same as one left blank. Trimming makes
// a value of spaces count as blank as well.
QString TVornDPConsultaConjLcto::Texto(const char* alias) const
{
    const TnParam* p = npqPowerParam.VerificaParametro(QLatin1String(alias));
    return p ? p->GetAsString().trimmed() : QString();
}

void TVornDPConsultaConjLcto::ValidarDado()
{
    const QString empresa = Texto("pCodigoEmpresa");
    bool ok = false;
    // toInt gives 0 on failure, which leads to two different messages. "1,2" is not a number and
    // not empty, so it is refused as more than one company; blank text or "0" falls through to the
    // next test, which says none was selected.
    FCodigoEmpresa = empresa.toInt(&ok);
    if (!ok && !empresa.isEmpty())
        throw EnParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Informe uma única empresa para a consulta dos lançamentos."));
    if (FCodigoEmpresa == 0)
        throw EnParam(QStringLiteral("pCodigoEmpresa"), Woconsts::VornSEmpresaFilialNaoSelecionado());
    // Code 0 stands for no currency: VerificarMoedaFuncional and ConverterValorMoeda both test for
    // it.
    FCodigoMoeda = int(Nutilproduto::TextoParaInt64(Texto("pCodigoMoeda"), 0));
    auto data = [this](const char* alias) {
        // Blank text becomes a null date without being parsed, so the isValid tests below reject
        // it with the message for that field.
        return Texto(alias).isEmpty() ? QDate() : npqPowerParam.Param(QLatin1String(alias)).GetAsDate();
    };
    FDataInicial = data("pDataInicial");
    FDataFinal = data("pDataFinal");
    if (!FDataInicial.isValid())
        throw EnParam(QStringLiteral("pDataInicial"), QStringLiteral("Data inicial incorreta!"));
    if (!FDataFinal.isValid())
        throw EnParam(QStringLiteral("pDataFinal"), QStringLiteral("Data final incorreta!"));
    // The same day at both ends is accepted and gives a one-day period.
    if (FDataInicial > FDataFinal)
        throw EnParam(QStringLiteral("pDataInicial"), Woconsts::VornSDataIniDataFimInvalida());
    TnDMPowerParamGrid::ValidarDado();
    // Comes last because it needs the company, currency and dates settled above.
    VerificarMoedaFuncional();
}

// The flag set here steers three later choices: which value column is summed, whether closings may
// be added, and whether amounts still need converting. They must agree, otherwise an amount
// already in the currency would be converted a second time.
void TVornDPConsultaConjLcto::VerificarMoedaFuncional()
{
    FGerarSaldoMoedaFuncional = FCodigoMoeda != 0
        && ControleOpcaoMoedaFuncional().TemFilialComOpcaoValida(FCodigoEmpresa, FCodigoMoeda, Texto("pCodigoEstab"),
                                                                 FDataInicial, FDataFinal);
}

QString TVornDPConsultaConjLcto::CampoValor() const
{
    return FGerarSaldoMoedaFuncional ? QStringLiteral("VALORLCTOMOEDA") : QStringLiteral("VALORLCTOCTB");
}

// The closings select carries no lot or origin condition, so closings are added only where those
// filters could not exclude them: no lot chosen, and origins either blank or including ZZ.
bool TVornDPConsultaConjLcto::IncluirZeramento() const
{
    const QString origens = Texto("pCodigoOrigLctoCtb");
    return FGerarSaldoMoedaFuncional && Texto("pCodigoLoteCtb").isEmpty()
        && (origens.isEmpty() || Nutilinclusao::EstaIncluido(origens, QStringLiteral("ZZ")));
}

// The three grouped selects (debit sides, credit sides, all) of entries or of closings.
QString TVornDPConsultaConjLcto::MontarSQLTotais(QVariantMap& params, bool zeramento)
{
    const QString tabela = zeramento ? QStringLiteral("ZERAMENTOCTBMOEDA") : QStringLiteral("LCTOCTB");
    const QString chave = zeramento ? QStringLiteral("CHAVEZERAMENTO") : QStringLiteral("CHAVELCTOCTB");
    // Closings have a single value column, while entries use the one picked by CampoValor.
    const QString valor = zeramento ? QStringLiteral("VALORZERAMENTO") : CampoValor();
    const QString data = zeramento ? QStringLiteral("DATAZERAMENTO") : QStringLiteral("DATALCTOCTB");
    QString c = FiltroIgual(QStringLiteral("CODIGOEMPRESA"), FCodigoEmpresa, params);
    c += FiltroEntre(data, FDataInicial, FDataFinal, params);
    c += FiltroInclusion(QStringLiteral("CODIGOESTAB"), Texto("pCodigoEstab"), params);
    c += FiltroInclusion(QStringLiteral("CODIGOHISTCTB"), Texto("pCodigoHist"), params);
    c += FiltroInclusion(QStringLiteral("CODIGOUSUARIO"), Texto("pCodigoUsuario"), params);
    // Origin and lot are filtered for entries only; IncluirZeramento decides beforehand whether
    // closings fit those two filters.
    if (!zeramento) {
        c += FiltroInclusion(QStringLiteral("CODIGOORIGLCTOCTB"), Texto("pCodigoOrigLctoCtb"), params);
        c += FiltroInclusion(QStringLiteral("CODIGOLOTECTB"), Texto("pCodigoLoteCtb"), params);
    }
    const QString contas = Texto("pContaCtb");
    if (!contas.isEmpty())
        c += QStringLiteral(" and (%1 or %2)")
                 .arg(Nutilinclusao::FilterInterval(contas, QStringLiteral("CONTACTBDEB"), params, false),
                      Nutilinclusao::FilterInterval(contas, QStringLiteral("CONTACTBCRED"), params, false));
    if (!zeramento)
        c += QStringLiteral(" and %1 <> 0").arg(valor);
    // The conditions are collected with a leading "and", which has to go before the text can
    // follow "where".
    const QString where = Nutildb::SemPrefixoCondicao(c);
    auto parte = [&](const char* origem, const QString& lado) {
        // All six texts go into one arg call, which substitutes in a single pass; with chained
        // calls, a percent sequence inside the filter text could be taken for a placeholder.
        return QStringLiteral("select '%1' as ORIGEM, CODIGOESTAB, count(%2) as QUANT, cast(sum(%3) as numeric(15,2)) as VALOR "
                              "from %4 where %5%6 group by CODIGOESTAB")
            .arg(QLatin1String(origem), chave, valor, tabela, where, lado);
    };
    // T is not D plus C. An entry of 100.00 with both accounts filled gives 1 and 100.00 in each
    // of the three parts; one with only a debit account is counted in D and T but not in C.
    return parte("D", QStringLiteral(" and CONTACTBDEB is not null")) + QStringLiteral(" union all ")
        + parte("C", QStringLiteral(" and CONTACTBCRED is not null")) + QStringLiteral(" union all ") + parte("T", QString());
}

QString TVornDPConsultaConjLcto::MontarSQL(QVariantMap& params)
{
    QString sql = MontarSQLTotais(params, false);
    // "union all" is essential: if a branch had 2 debit entries worth 50.00 and 2 debit closings
    // worth 50.00, a plain union would merge the two equal rows and lose half the total.
    if (IncluirZeramento())
        sql += QStringLiteral(" union all ") + MontarSQLTotais(params, true);
    return sql;
}

void TVornDPConsultaConjLcto::Executar()
{
    TnDMPowerParamGrid::Executar();
    TnClientDataSet& r = *nClientDataSet;
    TnFraProgresso* progresso = CriarProgresso(this);
    progresso->SetProgressoTotal(0, QStringLiteral("Buscando Lançamentos Contábeis..."));
    r.DisableControls();
    // The guard turns the controls back on even if the query or a conversion throws, so the grid
    // does not stay frozen.
    auto fim = qScopeGuard([&] { r.EnableControls(); });
    r.EmptyDataSet();
    Totais t;
    // The order is fixed: differences are calculated from finished branch sums, and the total row
    // is appended afterwards so that the difference loop goes over branches only.
    TotalizarFiliais(t);
    CalcularDiferencas();
    IncluirLinhaTotal(t);
    r.First();
}

void TVornDPConsultaConjLcto::TotalizarFiliais(Totais& t)
{
    TnClientDataSet& r = *nClientDataSet;
    const TMapClientDataSet& m = *FMapClientDataSet;
    TnApelidoEstab apelido(FCodigoEmpresa);
    r.SetIndexFieldNames(QStringLiteral("CODIGOESTAB"));
    QVariantMap params;
    // Building the statement also fills params, so it has to happen before the query is run.
    const QString sql = MontarSQL(params);
    // a few rows per branch, read whole before the nicknames and quotations are asked for
    const QList<QVariantList> linhas = ConexaoHost().ExecuteQuery(sql, params)->FetchAll();
    for (const QVariantList& l : linhas) {
        // Columns are read by position, in the order of the select list: origin, branch, count,
        // value.
        const QString origem = l.value(0).toString();
        const int estab = l.value(1).toInt();
        const qint64 quant = l.value(2).toLongLong();
        const QVariant v = l.value(3);
        // The sum may be null, which counts as zero, or arrive as a type other than Decimal, which
        // is then parsed from its text. The conversion applies to the grouped sum, not to each
        // entry.
        const Decimal valor = ConverterValorMoeda(v.isNull() ? Decimal()
                                                  : v.canConvert<Decimal>() ? v.value<Decimal>()
                                                                            : Decimal::FromText(v.toString()));
        // A branch returns up to three rows, or six with closings. The first one appends the
        // record and zeroes its numbers; the others find it and add to it. Debit counts of 3 from
        // entries and 1 from closings thus end as 4.
        if (r.Locate(QStringLiteral("CODIGOESTAB"), estab)) {
            r.Edit();
        } else {
            r.Append();
            m.CODIGOESTAB->SetAsInteger(estab);
            m.APELIDOESTAB->SetAsString(apelido.Apelido(estab));
            for (TField* f : {m.QUANT, m.QUANTDEB, m.QUANTCRED})
                f->SetAsInteger(0);
            for (TField* f : {m.VALORDEB, m.VALORCRED, m.DIFERENCA, m.TOTAL})
                f->SetAsDecimal(Decimal());
        }
        // Ties each origin mark to the two columns and the two grand totals it feeds, so a row
        // updates the branch and the total with the same converted amount and the total row equals
        // the sum of the branches.
        struct Lado { const char* origem; TField* quant; TField* valor; qint64* total; Decimal* soma; };
        const Lado lados[] = {{"D", m.QUANTDEB, m.VALORDEB, &t.quantDeb, &t.valorDeb},
                              {"C", m.QUANTCRED, m.VALORCRED, &t.quantCred, &t.valorCred},
                              {"T", m.QUANT, m.TOTAL, &t.quant, &t.total}};
        for (const Lado& l : lados) {
            if (origem != QLatin1String(l.origem))
                continue;
            l.quant->SetAsInteger(l.quant->AsInteger() + int(quant));
            l.valor->SetAsDecimal(l.valor->AsDecimal() + valor);
            *l.total += quant;
            *l.soma += valor;
        }
        r.Post();
    }
}

void TVornDPConsultaConjLcto::CalcularDiferencas()
{
    const QVariant controle = Nutilproduto::PegarValor(
        QStringLiteral("select CONTROLAFECHAM from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {FCodigoEmpresa});
    // For any other setting the branch differences keep the zero given when the row was appended;
    // the total row calculates its own difference regardless.
    if (controle.toInt() != 2)
        return;
    TnClientDataSet& r = *nClientDataSet;
    const TMapClientDataSet& m = *FMapClientDataSet;
    for (r.First(); !r.Eof(); r.Next()) {
        r.Edit();
        // Debits of 150.00 against credits of 120.00 give 30.00; the result is negative when
        // credits are larger. The edit leaves the indexed branch code alone, so the record keeps
        // its place while the loop advances.
        m.DIFERENCA->SetAsDecimal(Nutil::RoundValor(m.VALORDEB->AsDecimal() - m.VALORCRED->AsDecimal()));
        r.Post();
    }
}

void TVornDPConsultaConjLcto::IncluirLinhaTotal(const Totais& t)
{
    TnClientDataSet& r = *nClientDataSet;
    const TMapClientDataSet& m = *FMapClientDataSet;
    r.Append();
    // The reserved branch code is what nDBGridDrawColumnCell uses to recognise this row.
    m.CODIGOESTAB->SetAsInteger(kEstabTotal);
    m.APELIDOESTAB->SetAsString(QStringLiteral("Total"));
    m.QUANT->SetAsInteger(int(t.quant));
    m.QUANTDEB->SetAsInteger(int(t.quantDeb));
    m.QUANTCRED->SetAsInteger(int(t.quantCred));
    m.VALORDEB->SetAsDecimal(t.valorDeb);
    m.VALORCRED->SetAsDecimal(t.valorCred);
    m.TOTAL->SetAsDecimal(t.total);
    m.DIFERENCA->SetAsDecimal(Nutil::RoundValor(t.valorDeb - t.valorCred));
    r.Post();
}

Decimal TVornDPConsultaConjLcto::ConverterValorMoeda(const Decimal& valor)
{
    // No conversion without a currency, nor when the sums already come from the
    // functional-currency column.
    if (FCodigoMoeda == 0 || FGerarSaldoMoedaFuncional)
        return valor;
    TnUtilCotacao& cot = ControleCotacao();
    // Currency and date are given here because the conversion call takes only the amount. The
    // final date of the period is used for every row, whatever the dates of its entries.
    cot.DadosCotacao(FCodigoMoeda, FDataFinal);
    return cot.ConverterValorEmMoeda(valor);
}

void TVornDPConsultaConjLcto::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamGrid::DepoisConfigurar(form);
    // The process can be configured without a form; the rest applies only to a screen.
    if (!form)
        return;
    Nutilform::AddPainelStatus(form, 300);
    Nutilform::AddPainelStatus(form, 0);
    form->EsconderActions();
}

void TVornDPConsultaConjLcto::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    grade->SetEditavel(false);
    // Sorting by another column would move the total row in among the branches.
    grade->SetOrdenavel(false);
    grade->SetPesquisaHabilitada(true);
    // the "Total" row is the sum: no footer beside it
    grade->SetLayout(QStringLiteral("SemRodape"), true);
}

void TVornDPConsultaConjLcto::nDBGridDrawColumnCell(Nutilform::TnGrade*, TField*, TnEstilo& estilo)
{
    // The row is judged by the dataset's current record, not by the field being drawn, so every
    // cell of the total row gets the same style. An empty dataset has no record to read.
    TnClientDataSet& r = *nClientDataSet;
    if (r.IsEmpty())
        return;
    // the total row bold on money green; selection colours are the grid's own
    if (FMapClientDataSet->CODIGOESTAB->AsInteger() == kEstabTotal)
        estilo.Aplicar(Nutilestilo::Estilo(true, Nutilestilo::clWindowText, Nutilestilo::clVerdeClaro));
}
