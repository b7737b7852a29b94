// Processing stage of the trial balance.
#include "core/queries/VornConsultaBalanceteMovimentoProcessarSaldo_U.h"

#include "core/queries/VornConsultaBalanceteMovimentoFactory_U.h"
#include "core/queries/VornConsultaBalanceteMovimentoDataSetSaldo_U.h"
#include "core/queries/VornConsultaBalanceteMovimentoMapDataSet_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialFuncoes_U.h"

#include "host/data/NutildbDataSet_U.h"
#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilJson_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QHash>
#include <QScopeGuard>

namespace {
const QString kIndiceBusca = QStringLiteral("CodigoConta;CodigoEstab;CodigoCentroCusto");

// The result's fixed columns, bound once per merge.
class TMapCdsBalancete : public TnFieldMap
{
public:
    TnCampoMapa Filtros{this, "Filtros"};
    TnCampoMapa CodigoEstab{this, "CodigoEstab"};
    TnCampoMapa Filial{this, "Filial"};
    TnCampoMapa RelacionarFilial{this, "RelacionarFilial"};
    TnCampoMapa CodigoConta{this, "CodigoConta"};
    TnCampoMapa TipoConta{this, "TipoConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa DescrConta{this, "DescrConta"};
    TnCampoMapa CodigoCentroCusto{this, "CodigoCentroCusto"};
    TnCampoMapa DescrCentroCusto{this, "DescrCentroCusto"};
    TnCampoMapa SaldoAnterior{this, "SaldoAnterior"};
    TnCampoMapa SaldoAtual{this, "SaldoAtual"};
};

Decimal Valor(const TnCampoMapa& c) { return c.Ligado() ? c->AsDecimal() : Decimal(); }
// A whole number of an engine column: an integer column as it stands, any other through its value
// as a float, truncated.
qint64 Numero(const TnCampoMapa& c)
{
    if (!c.Ligado() || c->IsNull())
        return 0;
    const TFieldType tipo = c->DataType();
    if (tipo == ftSmallint || tipo == ftInteger || tipo == ftLargeint)
        return c->AsLargeInt();
    return qint64(c->AsFloat());
}
int Inteiro(const TnCampoMapa& c) { return int(Numero(c)); }
qint64 Codigo(const TnCampoMapa& c) { return Numero(c); }
} // namespace

std::shared_ptr<IGerarSaldoBalancete> TVornConsultaBalanceteMovimentoProcessarSaldo::New()
{
    return std::make_shared<TVornConsultaBalanceteMovimentoProcessarSaldo>();
}

void* TVornConsultaBalanceteMovimentoProcessarSaldo::QueryInterface(const QString& iid)
{
    return iid == QLatin1String(IGerarSaldoBalancete::IID) ? static_cast<IGerarSaldoBalancete*>(this) : nullptr;
}

std::shared_ptr<IGerarSaldoBalancete> TVornConsultaBalanceteMovimentoProcessarSaldo::Inicializar(const TnParametroConf& param)
{
    FParam = param;
    FClassifPessoas.reset();
    FFiltrosEstab.clear();
    return shared_from_this();
}

std::shared_ptr<IGerarSaldoBalancete> TVornConsultaBalanceteMovimentoProcessarSaldo::AtualizaProgresso(TAtualizaProgresso progresso)
{
    FProgresso = std::move(progresso);
    return shared_from_this();
}

std::vector<std::pair<QDate, QDate>> TVornConsultaBalanceteMovimentoProcessarSaldo::Periodos(const QDate& inicial,
                                                                                         const QDate& final, bool porMes)
{
    std::vector<std::pair<QDate, QDate>> runs;
    if (!inicial.isValid() || !final.isValid() || inicial > final)
        return runs;
    for (QDate inicio = inicial; inicio <= final;) {
        QDate fim = final;
        if (porMes)
            fim = std::min(final, QDate(inicio.year(), inicio.month(), inicio.daysInMonth()));
        runs.emplace_back(inicio, fim);
        inicio = fim.addDays(1);
    }
    return runs;
}

TnMapaDataSet TVornConsultaBalanceteMovimentoProcessarSaldo::Executar()
{
    auto saida = std::make_shared<TnDicionarioDataSet>();
    std::shared_ptr<IConsultaBalanceteFactory> fabrica = TnConsultaBalanceteMovimentoFactory::New();
    std::shared_ptr<TnClientDataSet> resultado = fabrica->DataSetSaldo(FParam)->CriarDataSet();
    saida->Add(QString(), resultado);
    for (const auto& [inicio, fim] : Periodos(FParam.DataInicial, FParam.DataFinal, FParam.QuebrarMovPeriodo)) {
        std::shared_ptr<ISaldoPlanoIndividual> saldo = fabrica->GerarSaldoPlanoIndividual(FParam);
        TnMapaDataSet mapa = saldo->Executar(inicio, fim);
        for (const auto& [chave, ds] : mapa->Itens()) {
            const int barra = chave.indexOf(QLatin1Char('|'));
            Mesclar(*ds, chave.mid(barra + 1, 6), *resultado);
        }
    }
    return saida;
}

const QSet<QString>& TVornConsultaBalanceteMovimentoProcessarSaldo::ClassifPessoas()
{
    if (!FClassifPessoas)
        FClassifPessoas = queries::patrimonial::TVornConsultaBalancoPatrimonialFuncoes::ClassifPessoas(FParam.CodigoEmpresa.toInt());
    return *FClassifPessoas;
}

bool TVornConsultaBalanceteMovimentoProcessarSaldo::PassaFiltro(const TMapCdsSaldoPlano& m, const TLinhaSaldoPlano& l)
{
    if (!FParam.ImprimirContaSemSaldo && l.saldoAnterior.IsZero() && l.debito.IsZero() && l.credito.IsZero())
        return false;
    if (!FParam.DetalharClienteFornecedor && m.ClassifConta.Ligado()
        && ClassifPessoas().contains(m.ClassifConta->AsString().trimmed().toUpper()))
        return false;
    if (FParam.RelacionarEstab != 0) {
        const bool sintetica = l.sintetica;
        const int estab = l.estab;
        if (sintetica && estab != 0)
            return false;
        if (!sintetica && estab == 0) {
            if (FParam.RelacionarEstab == 1)
                return false;
            if (FParam.RelacionarEstab == 3 && !FParam.ImprimirContaSemSaldo
                && (FParam.GerarCentroCusto || Inteiro(m.SintFilial) != 1))
                return false;
        }
    }
    return true;
}

QString TVornConsultaBalanceteMovimentoProcessarSaldo::Filtros(int estab, qint64 conta)
{
    auto it = FFiltrosEstab.find(estab);
    if (it == FFiltrosEstab.end()) {
        // the account is the one value that changes from row to row
        const QString marca = QStringLiteral("\x01");
        const QString formato = QStringLiteral("dd/MM/yyyy");
        const QString json = TnUtilJson::GetJsonString({{QStringLiteral("pCodigoEmpresa"), FParam.CodigoEmpresa},
                                                        {QStringLiteral("pCodigoEstab"), estab ? QString::number(estab) : QString()},
                                                        {QStringLiteral("pContaCtb"), marca},
                                                        {QStringLiteral("pDataInicial"), FParam.DataInicial.toString(formato)},
                                                        {QStringLiteral("pDataFinal"), FParam.DataFinal.toString(formato)},
                                                        {QStringLiteral("pTipoSaldoCtb"), FParam.TipoSaldoCtb}});
        QString antes = json, depois;
        if (const int i = json.indexOf(QStringLiteral("\\u0001")); i >= 0) {
            antes = json.left(i);
            depois = json.mid(i + 6);
        } else if (const int j = json.indexOf(marca); j >= 0) {
            antes = json.left(j);
            depois = json.mid(j + 1);
        }
        it = FFiltrosEstab.insert(estab, {antes, depois});
    }
    // the code's digits written straight into the text
    char16_t digitos[Decimal::TamanhoTexto];
    const QStringView numero(digitos, Decimal(conta).EscreverTexto(digitos));
    QString texto;
    texto.reserve(it->first.size() + numero.size() + it->second.size());
    texto += it->first;
    texto += numero;
    texto += it->second;
    return texto;
}

void TVornConsultaBalanceteMovimentoProcessarSaldo::Mesclar(TnClientDataSet& saldo, const QString& mes,
                                                           TnClientDataSet& resultado)
{
    // an engine result holds each account, branch and cost centre once: into an empty result its
    // rows are loaded straight at the end, stored as the fields would store them, and the index
    // is built once when the merge ends
    const bool vazio = resultado.IsEmpty();
    resultado.SetIndexFieldNames(vazio ? QString() : kIndiceBusca);
    if (vazio)
        resultado.IniciarCarga(false);
    auto restaurar = qScopeGuard([&] {
        if (vazio)
            resultado.TerminarCarga();
        resultado.SetIndexFieldNames(TVornConsultaBalanceteMovimentoDataSetSaldo::kIndice);
        resultado.First();
        TnFieldMapper::MapFree<TMapCdsSaldoPlano>(saldo);
        TnFieldMapper::MapFree<TMapCdsBalancete>(resultado);
    });
    const TMapCdsSaldoPlano& m = TnFieldMapper::MapearFields<TMapCdsSaldoPlano>(saldo);
    const TMapCdsBalancete& r = TnFieldMapper::MapearFields<TMapCdsBalancete>(resultado);
    const int empresa = FParam.CodigoEmpresa.toInt();
    TnApelidoEstab apelidos(empresa);
    QHash<qint64, QString> centros;
    {
        Nutildb::TnResultadoSQL cc(Nutildb::ExecutarSQL(
            QStringLiteral("select CODIGOCENTROCUSTO, DESCRCENTROCUSTO from CENTROCUSTO where CODIGOEMPRESA = :pEmpresa "
                           "order by CODIGOCENTROCUSTO"),
            {{QStringLiteral("pEmpresa"), empresa}}));
        for (cc->First(); !cc->Eof(); cc->Next())
            centros.insert(cc->Fields(0)->AsLargeInt(), cc->Fields(1)->AsString());
    }
    // the value columns this run writes, and every monthly column (zeroed on a new row)
    const bool porMes = FParam.QuebrarMovPeriodo;
    const QString sufixo = porMes ? mes : QString();
    TField* debito = resultado.FieldByName(QStringLiteral("DEBITO") + sufixo);
    TField* credito = resultado.FieldByName(QStringLiteral("CREDITO") + sufixo);
    TField* movimento = resultado.FieldByName(QStringLiteral("MOVIMENTO") + sufixo);
    std::vector<TField*> mensais;
    if (porMes)
        for (const QString& s : FParam.Meses())
            for (const char* c : {"DEBITO", "CREDITO", "MOVIMENTO"})
                mensais.push_back(resultado.FieldByName(QString::fromLatin1(c) + s));
    const bool primeiroMes = !porMes || mes == VornConsultaBalancete::Mes(FParam.DataInicial);

    // a loaded row, or the current row through its fields
    std::vector<QVariant> linha;
    size_t colunas = 0;
    for (int i = 0; i < resultado.FieldCount(); ++i)
        colunas = std::max(colunas, size_t(resultado.Fields(i)->Coluna() + 1));
    const auto gravar = [&](const TnCampoMapa& campo, const QVariant& v) {
        TField* f = campo.operator->();
        if (vazio)
            linha[size_t(f->Coluna())] = f->Armazenar(v);
        else
            f->SetValue(v);
    };
    const auto gravarValor = [&](TField* f, const Decimal& d) {
        if (!vazio)
            f->SetAsDecimal(d);
        else
            linha[size_t(f->Coluna())] = f->CelulaDecimal(d);
    };

    const QString textoProgresso = QString::fromLatin1(kTextoProgresso);
    for (saldo.First(); !saldo.Eof(); saldo.Next()) {
        if (FProgresso)
            FProgresso(textoProgresso);
        TLinhaSaldoPlano l;
        l.conta = Codigo(m.ContaCtb);
        l.estab = Inteiro(m.CodigoEstab);
        l.sintetica = Inteiro(m.TipoConta) == 1;
        l.saldoAnterior = Valor(m.SaldoAnterior);
        l.debito = Valor(m.Debito);
        l.credito = Valor(m.Credito);
        if (!PassaFiltro(m, l))
            continue;
        l.movimento = Valor(m.Movimento);
        l.saldoAtual = Valor(m.SaldoAtual);
        const qint64 conta = l.conta;
        const int estab = l.estab;
        const qint64 centro = FParam.GerarCentroCusto ? Codigo(m.CodigoCentroCusto) : 0;
        const QVariant chaveCentro = centro ? QVariant(centro) : QVariant();
        if (!vazio && resultado.FindKey({conta, estab, chaveCentro})) {
            resultado.Edit();
        } else {
            if (vazio)
                linha.assign(colunas, QVariant());
            else
                resultado.Append();
            gravar(r.CodigoEstab, estab);
            gravar(r.Filial, apelidos(estab));
            gravar(r.RelacionarFilial, FParam.RelacionarEstab);
            const QString classif = m.ClassifConta.Ligado() ? m.ClassifConta->AsString() : QString();
            if (centro) {
                gravar(r.CodigoCentroCusto, centro);
                gravar(r.DescrCentroCusto, centros.value(centro));
                gravar(r.ClassifConta, Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif));
            } else {
                gravar(r.ClassifConta, classif);
            }
            gravar(r.CodigoConta, conta);
            gravar(r.TipoConta, l.sintetica ? QStringLiteral("S") : QStringLiteral("A"));
            gravar(r.DescrConta, m.DescrConta.Ligado() ? m.DescrConta->AsString() : QString());
            gravar(r.Filtros, Filtros(estab, conta));
            // a row first met in a later run had no balance before the period
            if (!primeiroMes)
                gravarValor(r.SaldoAnterior.operator->(), Decimal());
            for (TField* f : mensais)
                gravarValor(f, Decimal());
        }
        if (primeiroMes)
            gravarValor(r.SaldoAnterior.operator->(), l.saldoAnterior);
        // every run writes its closing balance: the latest run's stands
        gravarValor(r.SaldoAtual.operator->(), l.saldoAtual);
        gravarValor(debito, l.debito);
        gravarValor(credito, l.credito);
        gravarValor(movimento, l.movimento);
        if (vazio)
            resultado.AdicionarLinhaCarregada(std::move(linha));
        else
            resultado.Post();
    }
}
