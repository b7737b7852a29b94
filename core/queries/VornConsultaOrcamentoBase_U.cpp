// Budget against realised month by month: periods, one generation run each, the merged rows, their columns and bands.
#include "core/queries/VornConsultaOrcamentoBase_U.h"

#include "core/queries/VornOrcamentoRealizado_U.h"
#include "core/queries/VornUtilOrcamento_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NpqPowerParam_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QScopeGuard>

#include <functional>

namespace {
// Runs a budget generation for each month and pivots the results into one row per key with four
// value columns per month. Executar drives it: Preparar reads the parameters, lists the periods
// and builds fields and bands; then, for each period, the derived class loads a generation and
// passes its rows through Preencher to Somar; Escrever finally loads the merged rows into the
// caller's dataset. Rows gather in FLinhas, with FPorChave giving the position of each key. The
// order of kPrefixos, kLabels and the value enum must agree, since all are indexed by the same
// number.
const char* const kPrefixos[] = {"Orcado", "Realizado", "Saldo", "Percent"};
const char* const kLabels[] = {"Orçado", "Realizado", "Saldo", "% Realizado"};
// The second section formats negative amounts, which appear in parentheses.
const QString kFormato = QStringLiteral("##,###,##0.00;(##,###,##0.00)");
} // namespace

// Keeps a pointer to the parameter object, which must therefore outlive the query.
TVornConsultaOrcamentoBase::TVornConsultaOrcamentoBase(TnpqPowerParam& pq, QString nomeDMConsulta)
    : FNpqPowerParam(&pq), FNomeDMConsulta(std::move(nomeDMConsulta))
{
}

// Defined here because the header only forward-declares TnDMPowerParam, and destroying the
// unique_ptr elements needs the complete type.
TVornConsultaOrcamentoBase::~TVornConsultaOrcamentoBase() = default;

// The name carries no year, so two periods in the same month of different years would ask for the
// same column names.
QString TVornConsultaOrcamentoBase::NomeMes(const QDate& periodo)
{
    return MesExtenso(periodo);
}

QString TVornConsultaOrcamentoBase::Texto(const char* alias) const
{
    // A parameter that is not found reads as empty text, which the callers turn into 0, false or
    // their default mode.
    TnParam* p = FNpqPowerParam->VerificaParametro(QLatin1String(alias));
    return p ? p->GetAsString().trimmed() : QString();
}

void TVornConsultaOrcamentoBase::LerParametrosConsulta()
{
    TParametros& p = FParametros;
    p = TParametros();
    p.CodigoEmpresa = int(Nutilproduto::TextoParaInt64(Texto("pCodigoEmpresa"), 0));
    p.CodigoEstab = Texto("pCodigoEstab");
    p.DataIniOrcado = VornOrcamento::DataMesAno(Texto("pDataInicialOrcado"));
    p.DataFimOrcado = VornOrcamento::DataMesAno(Texto("pDataFinalOrcado"));
    p.DataIniRealizado = VornOrcamento::DataMesAno(Texto("pDataInicialRealizado"));
    p.DataFimRealizado = VornOrcamento::DataMesAno(Texto("pDataFinalRealizado"));
    p.TipoOrcamento = Texto("pTipoOrcamento");
    p.TipoConta = int(Nutilproduto::TextoParaInt64(Texto("pImprimirTipoConta"), 0));
    p.ImprimirZerado = Texto("pImprimirContaZerada") == QLatin1String("1");
    const QString listar = Texto("pListarClassifConta");
    p.ListarClassifConta = listar == QLatin1String("1");
    const int acumular = int(Nutilproduto::TextoParaInt64(Texto("pListarValorAcumulado"), 0));
    // 1 accumulates through each period, 2 lists the last month alone; any other value, or none,
    // means no accumulation.
    p.ListarAcumulado = acumular == 1 ? taAcumularPeriodos : acumular == 2 ? taAcumularUltimoMes : taNaoAcumular;
    p.GrupoContaContabil = Texto("pGrupoContaContabil");
}

void TVornConsultaOrcamentoBase::Executar(TnClientDataSet& ds)
{
    FClientDataSet = &ds;
    LerParametrosConsulta();
    // Set before Preparar disables the controls, so they come back on even if a period's
    // generation throws.
    auto religar = qScopeGuard([&ds] { ds.EnableControls(); });
    Preparar();
    for (const QDate& p : std::as_const(FLstPeriodo)) {
        CarregarPeriodo(p);
        PreencherPeriodo(p);
    }
    Escrever();
}

void TVornConsultaOrcamentoBase::Preparar()
{
    TnClientDataSet& ds = *FClientDataSet;
    ds.DisableControls();
    if (ds.Active())
        ds.EmptyDataSet();
    LerParametrosConsulta();
    // Releasing the earlier generations destroys the dataset FCdsOrcamento pointed into, hence the
    // reset of that pointer just below.
    FGeracoes.clear();
    FPlano.reset();
    FCdsOrcamento = nullptr;
    FLinhas.clear();
    FPorChave.clear();
    FCdsPeriodos = std::make_unique<TnClientDataSet>();
    for (const char* c : {"ORDEM", "MES", "DESCRICAOCAMPO"})
        FCdsPeriodos->AddField(QLatin1String(c), ftString, 20);
    FCdsPeriodos->CreateDataSet();
    FCdsPeriodos->SetLogChanges(false);
    // The order matters: the fields are made from the period list, and the bands refer to fields
    // by name.
    MontarPeriodos();
    ConfigurarFields();
    MontarBandas();
}

void TVornConsultaOrcamentoBase::MontarPeriodos()
{
    FLstPeriodo.clear();
    const TParametros& p = FParametros;
    // One period is enough here, because Inicios starts its range at the first budget month.
    if (p.ListarAcumulado == taAcumularUltimoMes) {
        if (p.DataFimOrcado.isValid())
            FLstPeriodo << p.DataFimOrcado;
    } else if (p.DataIniOrcado.isValid() && p.DataFimOrcado.isValid()) {
        // month numbers only: the dates lie in one year
        const int n = p.DataFimOrcado.month() - p.DataIniOrcado.month() + 1;
        for (int i = 0; i < n; ++i)
            FLstPeriodo << p.DataIniOrcado.addMonths(i);
    }
    // Publishes a copy, so later changes to the member do not reach whoever reads the object.
    FNpqPowerParam->SetObjeto(QStringLiteral("FLstPeriodo"), std::make_shared<QList<QDate>>(FLstPeriodo));
}

void TVornConsultaOrcamentoBase::ConfigurarFields()
{
    TnClientDataSet& ds = *FClientDataSet;
    // Index and filter may name fields that are about to disappear, so they are cleared first.
    ds.SetIndexFieldNames(QString());
    ds.SetFilter(QString());
    ds.SetFiltered(false);
    if (ds.FieldCount() > 0) {
        if (!ds.Active())
            ds.CreateDataSet();
        ds.MarcarCamposDinamicos();   // closing drops the previous fields
        ds.Close();
    }
    ds.FieldDefs().clear();
    CriarCamposFixos();
    // Gives names such as "OrcadoMarço" and "PercentMarço"; the bands, the period list and
    // Escrever rebuild the same names to find the columns.
    for (const QDate& p : std::as_const(FLstPeriodo))
        for (const char* prefixo : kPrefixos)
            ds.AddField(QLatin1String(prefixo) + NomeMes(p), ftFMTBcd, 2, false, 18);
    ds.CreateDataSet();
    ds.SetLogChanges(false);
    for (const QDate& p : std::as_const(FLstPeriodo))
        for (int i = 0; i < 4; ++i) {
            TField* f = ds.FieldByName(QLatin1String(kPrefixos[i]) + NomeMes(p));
            f->DisplayLabel = QString::fromUtf8(kLabels[i]);
            // The percentage column, index 3, gets neither the amount dictionary nor the amount
            // format.
            if (i < 3) {
                f->Dicionario = QStringLiteral("DICVALOR");
                f->DisplayFormat = kFormato;
            }
        }
    ConfigurarCamposFixos();
}

void TVornConsultaOrcamentoBase::MontarBandas()
{
    TnClientDataSet& ds = *FClientDataSet;
    TnGridBands& bandas = Nutilgrid::GridBands(ds);
    bandas.Clear();
    // An untitled band holds the two visible fixed columns; each month then gets a band of its
    // own.
    TnGridBand* vazio = bandas.Add(QStringLiteral("Vazio"), QString());
    bandas.AddField(vazio, QStringLiteral("TipoConta"));
    bandas.AddField(vazio, QStringLiteral("ClassifDescricao"));
    for (const QDate& p : std::as_const(FLstPeriodo)) {
        const QString m = NomeMes(p);
        TnGridBand* banda = bandas.Add(m, m);
        for (const char* prefixo : kPrefixos)
            bandas.AddField(banda, QLatin1String(prefixo) + m);
    }
    Nutilgrid::AtualizarBandasGrid(ds);
}

void TVornConsultaOrcamentoBase::AdicionarPeriodoNasColunas(const QDate& p)
{
    const QString m = NomeMes(p);
    for (int i = 0; i < 4; ++i) {
        FCdsPeriodos->Append();
        // ORDEM holds the name of the result field, for instance "SaldoMarço", so a reader of this
        // list can reach the column.
        FCdsPeriodos->FieldByName(QStringLiteral("ORDEM"))->SetValue(QLatin1String(kPrefixos[i]) + m);
        FCdsPeriodos->FieldByName(QStringLiteral("MES"))->SetValue(m);
        FCdsPeriodos->FieldByName(QStringLiteral("DESCRICAOCAMPO"))->SetValue(QString::fromUtf8(kLabels[i]));
        FCdsPeriodos->Post();
    }
}

TnClientDataSet& TVornConsultaOrcamentoBase::RodarGeracao(const std::vector<std::pair<const char*, QString>>& valores)
{
    // A fresh instance per period; an unknown class name, or one of another type, ends in the
    // exception below.
    std::unique_ptr<TnDMPowerParam> dm(Nutilform::CriarDMNovo<TnDMPowerParam>(FNomeDMConsulta));
    if (!dm)
        throw Exception(QStringLiteral("A classe \"%1\" não é um processo.").arg(FNomeDMConsulta));
    for (const auto& [alias, valor] : valores)
        dm->npqPowerParam.Param(QLatin1String(alias)).SetValue(valor);
    // the chart is read once for all the periods
    if (auto* g = dynamic_cast<VornOrcamentoRealizado::TnPlanoCompartilhado*>(dm.get())) {
        if (!FPlano) {
            auto plano = std::make_shared<VornOrcamentoRealizado::TnPlanoOrcamento>();
            plano->Carregar(FParametros.CodigoEmpresa, FParametros.GrupoContaContabil);
            FPlano = std::move(plano);
        }
        g->UsarPlano(FPlano);
    }
    dm->Executar();
    FCdsOrcamento = dm->nClientDataSet.get();
    // Moving the unique_ptr does not move the module itself, so FCdsOrcamento stays valid while
    // FGeracoes holds it.
    FGeracoes.push_back(std::move(dm));
    return *FCdsOrcamento;
}

// With budget January to December and realised March to June, accumulated April starts on 1
// January for the budget and 1 March for the realised. August lies outside the realised range, so
// both start on 1 January, and Somar then zeroes its realised value.
std::pair<QDate, QDate> TVornConsultaOrcamentoBase::Inicios(const QDate& p) const
{
    const TParametros& q = FParametros;
    const QDate mes(p.year(), p.month(), 1);
    if (q.ListarAcumulado == taNaoAcumular)
        return {mes, mes};
    const bool dentro = mes >= q.DataIniRealizado && mes <= q.DataFimRealizado;
    return {q.DataIniOrcado, dentro ? q.DataIniRealizado : q.DataIniOrcado};
}

bool TVornConsultaOrcamentoBase::ForaDoRealizado(const QDate& p) const
{
    return p < FParametros.DataIniRealizado || p > FParametros.DataFimRealizado;
}

QString TVornConsultaOrcamentoBase::Descricao(const QString& classif, const QString& descr) const
{
    return FParametros.ListarClassifConta ? classif + QStringLiteral("  ") + descr : descr;
}

// Index `i` must be a position in FLstPeriodo, as every row's value list has exactly that length.
void TVornConsultaOrcamentoBase::Somar(size_t i, const QString& chave, const std::function<void(Linha&)>& nova,
                                       const Decimal& orcado, const Decimal& realizado, const Decimal& saldo,
                                       const Decimal& percentual, bool fora)
{
    auto it = FPorChave.constFind(chave);
    size_t pos;
    if (it == FPorChave.constEnd()) {
        pos = FLinhas.size();
        // The map stores a position and not a pointer, because growing FLinhas can move its rows.
        FPorChave.insert(chave, pos);
        Linha l;
        l.valores.resize(size_t(FLstPeriodo.size()));
        nova(l);
        FLinhas.push_back(std::move(l));
    } else {
        pos = it.value();
    }
    auto& celula = FLinhas[pos].valores[i];
    // The cell exists from the first value on; an untouched one stays empty and is later written
    // as blank, not zero.
    if (!celula)
        celula = std::array<Decimal, 4>{};
    std::array<Decimal, 4>& v = *celula;
    v[vOrcado] += orcado;
    // Outside the realised range the generation's own realised figures are ignored. The balance is
    // recomputed from the running budget: rows of 100 and then 50 under one key leave -150.
    if (fora) {
        v[vRealizado] = Decimal();
        v[vSaldo] = -v[vOrcado];
        v[vPercentual] = Decimal();
    } else {
        v[vRealizado] += realizado;
        v[vSaldo] += saldo;
        v[vPercentual] += percentual;
    }
}

void TVornConsultaOrcamentoBase::Escrever()
{
    TnClientDataSet& ds = *FClientDataSet;
    TField* fTipo = ds.FieldByName(QStringLiteral("TipoConta"));
    TField* fConta = ds.FieldByName(QStringLiteral("ContaCtb"));
    // Looked up with FindField because the cost centre column exists only when CriarCampos was
    // asked for it.
    TField* fCentro = ds.FindField(QStringLiteral("CodigoCentroCusto"));
    TField* fClassif = ds.FieldByName(QStringLiteral("ClassifConta"));
    TField* fDescr = ds.FieldByName(QStringLiteral("ClassifDescricao"));
    std::vector<std::array<TField*, 4>> campos;
    for (const QDate& p : std::as_const(FLstPeriodo)) {
        std::array<TField*, 4> c{};
        for (int i = 0; i < 4; ++i)
            c[size_t(i)] = ds.FieldByName(QLatin1String(kPrefixos[i]) + NomeMes(p));
        campos.push_back(c);
    }
    ds.IniciarCarga();
    for (const Linha& l : FLinhas) {
        // One slot per field, placed by column number; slots not filled below remain empty values.
        std::vector<QVariant> v(size_t(ds.FieldCount()));
        auto por = [&](TField* f, const QVariant& valor) {
            v[size_t(f->Coluna())] = TnClientDataSet::ArmazenarCarregado(*f, valor);
        };
        por(fTipo, l.tipoConta);
        por(fConta, l.conta);
        if (fCentro)
            por(fCentro, l.centro);
        por(fClassif, l.classif);
        por(fDescr, l.classifDescricao);
        for (size_t i = 0; i < campos.size(); ++i)
            if (l.valores[i])
                for (size_t k = 0; k < 4; ++k)
                    v[size_t(campos[i][k]->Coluna())] = TnClientDataSet::ArmazenarDecimal(*campos[i][k], (*l.valores[i])[k]);
        ds.AdicionarLinhaCarregada(std::move(v));
    }
    ds.TerminarCarga();
    // Sorted after the load. With the classification listed, the text begins with it and so rows
    // follow the classification; without it they follow the description.
    ds.SetIndexFieldNames(QStringLiteral("ClassifDescricao"));
    ds.First();
}

// ---- what both queries share

QString TVornConsultaOrcamentoBase::UltimoDia(const QDate& periodo)
{
    // February 2024 gives 29/02/2024, since the day comes from the month's real length.
    return QDate(periodo.year(), periodo.month(), periodo.daysInMonth()).toString(QStringLiteral("dd/MM/yyyy"));
}

void TVornConsultaOrcamentoBase::CriarCampos(bool centro)
{
    TnClientDataSet& ds = *FClientDataSet;
    ds.AddField(QStringLiteral("TipoConta"), ftString, 1);
    // account codes run past 32 bits: the key is 64-bit
    ds.AddField(QStringLiteral("ContaCtb"), ftLargeint);
    if (centro)
        ds.AddField(QStringLiteral("CodigoCentroCusto"), ftLargeint);
    ds.AddField(QStringLiteral("ClassifConta"), ftString, 50);
    ds.AddField(QStringLiteral("ClassifDescricao"), ftString, 80);
}

void TVornConsultaOrcamentoBase::ConfigurarCampos(bool centro)
{
    TnClientDataSet& ds = *FClientDataSet;
    ds.FieldByName(QStringLiteral("TipoConta"))->DisplayLabel = QStringLiteral("S");
    ds.FieldByName(QStringLiteral("ClassifDescricao"))->DisplayLabel = QStringLiteral("Classificação/Descrição");
    // Hidden fields still carry the keys of the row for whoever uses the dataset.
    ds.FieldByName(QStringLiteral("ContaCtb"))->Visible = false;
    ds.FieldByName(QStringLiteral("ClassifConta"))->Visible = false;
    if (centro)
        ds.FieldByName(QStringLiteral("CodigoCentroCusto"))->Visible = false;
    // Clears earlier styles first, then ties one to the value "S", the mark Preencher writes for
    // type 1 accounts.
    Nutilestilo::LimparEstilos(ds);
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("TipoConta"));
    Nutilestilo::AddEstiloValor(ds, QStringLiteral("S"),
                                Nutilestilo::EstiloFonte(QStringLiteral("Tahoma"), 8, true, -1, Nutilestilo::RGB(255, 255, 255)));
}

// Type 2 without zero rows gives "TIPOCONTA = 2 AND VALORORCADO <> 0" when that is the budget
// field. A row with realised value but no budget is then left out, and its cell for that month
// stays blank if other months bring the row in.
void TVornConsultaOrcamentoBase::Filtrar(const QString& campoOrcado)
{
    TnClientDataSet& o = *FCdsOrcamento;
    o.SetFiltered(false);
    o.SetFilter(QString());
    QStringList condicoes;
    if (FParametros.TipoConta != 0)
        condicoes << QStringLiteral("TIPOCONTA = %1").arg(FParametros.TipoConta);
    if (!FParametros.ImprimirZerado)
        condicoes << campoOrcado + QStringLiteral(" <> 0");
    o.SetFilter(condicoes.join(QStringLiteral(" AND ")));
    o.SetFiltered(!condicoes.isEmpty());
}

void TVornConsultaOrcamentoBase::Preencher(const QDate& periodo, const TnCamposGeracao& c)
{
    // Done before reading rows, so a month whose generation is empty is still listed with its
    // columns.
    AdicionarPeriodoNasColunas(periodo);
    const size_t i = IndicePeriodo(periodo);
    const bool fora = ForaDoRealizado(periodo);
    TnClientDataSet& o = *FCdsOrcamento;
    TField* fConta = o.FieldByName(QStringLiteral("CONTACTB"));
    TField* fCentro = c.centro ? o.FieldByName(QStringLiteral("CODIGOCENTROCUSTO")) : nullptr;
    TField* fTipo = o.FieldByName(QStringLiteral("TIPOCONTA"));
    TField* fClassif = o.FieldByName(QStringLiteral("CLASSIFCONTA"));
    TField* fDescr = o.FieldByName(QStringLiteral("DESCRCONTA"));
    TField* fOrcado = o.FieldByName(c.orcado);
    TField* fRealizado = o.FieldByName(c.realizado);
    TField* fSaldo = o.FieldByName(QStringLiteral("SALDO"));
    TField* fPercentual = o.FieldByName(QStringLiteral("PERCENTUAL"));
    for (o.First(); !o.Eof(); o.Next()) {
        const qint64 conta = qint64(fConta->AsFloat());
        const qint64 centro = fCentro ? qint64(fCentro->AsFloat()) : 0;
        // The separator keeps pairs apart: account 11 with centre 5 is "11|5", account 1 with
        // centre 15 is "1|15". Without a cost centre the second part is 0.
        const QString chave = QString::number(conta) + u'|' + QString::number(centro);
        Somar(i, chave,
              [&](Linha& l) {
                  l.tipoConta = fTipo->AsInteger() == 1 ? QStringLiteral("S") : QString();
                  l.conta = conta;
                  l.centro = centro;
                  // The separate classification cell is filled for cost centre queries only; the
                  // description below may include it in either case.
                  if (c.centro)
                      l.classif = fClassif->AsString();
                  l.classifDescricao = Descricao(fClassif->AsString(), fDescr->AsString());
              },
              fOrcado->AsDecimal(), fRealizado->AsDecimal(), fSaldo->AsDecimal(), fPercentual->AsDecimal(), fora);
    }
}
