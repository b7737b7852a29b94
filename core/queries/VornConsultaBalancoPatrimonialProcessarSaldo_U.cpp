// Balance sheet: the company's balances merged into its result.
#include "core/queries/VornConsultaBalancoPatrimonialProcessarSaldo_U.h"

#include "core/queries/VornConsultaBalancoPatrimonialDataSetSaldo_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialFactory_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialFuncoes_U.h"
#include "core/queries/VornConsultaBalancoPatrimonialMapDataSet_U.h"

#include "host/product/NApelidoEstab_U.h"
#include "host/product/NUtilJson_U.h"

#include <QScopeGuard>

namespace queries::patrimonial {

namespace {
// Builds one company's balance sheet rows. Executar creates an empty result, has the engine stage
// compute the balances, and lets Mesclar copy over the rows that pass its filters. Inicializar has
// to run first, because the record it stores supplies the dates, the company and the filter flags.
// The engine stage keeps the source dataset, so it stays alive until merging ends. The two-column
// conversion, when asked for, works on the finished result.
const QString kProgresso = QStringLiteral("Processando Saldo Plano Individual...");

// The result's own fields, bound once.
struct TMapResultado : TnFieldMap
{
    TnCampoMapa Filtros{this, "Filtros"};
    TnCampoMapa CodigoEstab{this, "CodigoEstab"};
    TnCampoMapa Filial{this, "Filial"};
    TnCampoMapa RelacionarFilial{this, "RelacionarFilial"};
    TnCampoMapa CodigoConta{this, "CodigoConta"};
    TnCampoMapa TipoConta{this, "TipoConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa DescrConta{this, "DescrConta"};
    TnCampoMapa SaldoAnterior{this, "SaldoAnterior"};
    TnCampoMapa SaldoAtual{this, "SaldoAtual"};
};
} // namespace

// Needs shared ownership from the start: Inicializar and AtualizaProgresso answer
// shared_from_this, which throws std::bad_weak_ptr on an object no shared_ptr holds.
std::shared_ptr<IGerarSaldoPatrimonial> TVornConsultaBalancoPatrimonialProcessarSaldo::New()
{
    return std::make_shared<TVornConsultaBalancoPatrimonialProcessarSaldo>();
}

std::shared_ptr<IGerarSaldoPatrimonial> TVornConsultaBalancoPatrimonialProcessarSaldo::Inicializar(const TnParametroConf& param)
{
    FParam = param;
    return shared_from_this();
}

std::shared_ptr<IGerarSaldoPatrimonial> TVornConsultaBalancoPatrimonialProcessarSaldo::AtualizaProgresso(TAtualizaProgresso callback)
{
    FProgresso = std::move(callback);
    return shared_from_this();
}

std::unique_ptr<TnDicionarioDataSet> TVornConsultaBalancoPatrimonialProcessarSaldo::Executar()
{
    auto fabrica = TVornConsultaBalancoPatrimonialFactory::New();
    auto lista = std::make_unique<TnDicionarioDataSet>();
    std::shared_ptr<TnClientDataSet> resultado = fabrica->DataSetSaldoPadrao(FParam)->CriarDataSet(FParam.CodigoEmpresa);
    lista->Add(QString(), resultado);

    // With a previous balance the run starts the day after the earlier base date, so 31/12/2023
    // gives 01/01/2024.
    const QDate inicio = FParam.IncluirSaldoAnterior ? FParam.DataBaseAnterior.addDays(1) : QDate(1, 1, 1);
    std::shared_ptr<ISaldoPlanoIndividual> saldo = fabrica->GerarSaldoPlanoIndividual(FParam);
    std::unique_ptr<TnDicionarioDataSet> saldos = saldo->Executar(inicio, FParam.DataBase);
    // Filled before the merge, since Mesclar looks classifications up in it when customers and
    // suppliers are not detailed.
    if (!FParam.DetalharClienteFornecedor)
        FClassifPessoas = TVornConsultaBalancoPatrimonialFuncoes::ClassifPessoas(FParam.CodigoEmpresa.toInt());
    // The key is company and start month joined by a bar, so "12|012024" gives company 12.
    for (const auto& [chave, motor] : saldos->Itens())
        Mesclar(*resultado, *motor, chave.section(QLatin1Char('|'), 0, 0).toInt());
    // The map goes before the stage: it was given a plain pointer to the engine's dataset, and the
    // stage's destructor takes the engine down.
    saldos.reset();
    saldo.reset();

    if (FParam.Modelo == mbDuasColunas)
        fabrica->SaldoModeloDuasColunas(FParam)->ConverterDuasColunas(*lista);
    return lista;
}

void TVornConsultaBalancoPatrimonialProcessarSaldo::Mesclar(TnClientDataSet& resultado, TnClientDataSet& motor,
                                                            int codigoEmpresa)
{
    resultado.SetIndexFieldNames(TVornConsultaBalancoPatrimonialDataSetSaldo::IndiceResultado());
    // Runs on every exit, an exception included, and after the controls guard below, as guards
    // unwind in reverse order. The result is left on its first row and both field maps are
    // released.
    auto fim = qScopeGuard([&] {
        resultado.SetIndexFieldNames(TVornConsultaBalancoPatrimonialDataSetSaldo::IndiceResultado());
        resultado.First();
        TnFieldMapper::MapFree<TMapResultado>(resultado);
        TnFieldMapper::MapFree<TMapCdsSaldoPlano>(motor);
    });
    TMapCdsSaldoPlano& m = TnFieldMapper::MapearFields<TMapCdsSaldoPlano>(motor);
    TMapResultado& r = TnFieldMapper::MapearFields<TMapResultado>(resultado);
    TnApelidoEstab apelidos(codigoEmpresa);
    const QString dataBase = FParam.DataBase.toString(QStringLiteral("dd/MM/yyyy"));
    resultado.DisableControls();
    auto controles = qScopeGuard([&] { resultado.EnableControls(); });
    for (motor.First(); !motor.Eof(); motor.Next()) {
        // The callback is optional, and calling an empty std::function throws.
        if (FProgresso)
            FProgresso(kProgresso);
        // All four amounts must be zero for a row to be dropped: an account with debit 100 and
        // credit 100 still shows, although both balances are zero.
        const Decimal anterior = m.SaldoAnterior->AsDecimal(), atual = m.SaldoAtual->AsDecimal();
        // zero rows, persons' accounts, synthetic accounts only
        if (!FParam.ImpSaldoZero && anterior.IsZero() && atual.IsZero() && m.Debito->AsDecimal().IsZero()
            && m.Credito->AsDecimal().IsZero())
            continue;
        const QString classif = m.ClassifConta->AsString().trimmed();
        if (!FParam.DetalharClienteFornecedor && FClassifPessoas.contains(classif.toUpper()))
            continue;
        const bool sintetica = m.TipoConta->AsInteger() == 1;
        if (FParam.ImprimirSomenteSintetica && m.TipoConta->AsInteger() == 2)
            continue;
        // Only classifications starting with 1 or 2 go on; an empty one fails both tests and is
        // dropped too.
        if (!classif.startsWith(u'1') && !classif.startsWith(u'2'))
            continue;
        const int estab = m.CodigoEstab->AsInteger();
        const QString conta = QString::number(m.ContaCtb->AsLargeInt());
        resultado.Append();
        r.CodigoEstab->SetAsInteger(estab);
        r.Filial->SetAsString(apelidos(estab));
        r.RelacionarFilial->SetAsInteger(0);
        r.ClassifConta->SetAsString(classif);
        r.CodigoConta->SetAsString(conta);
        r.TipoConta->SetAsString(sintetica ? QStringLiteral("S") : QStringLiteral("A"));
        // One leading space per character of the classification: "1.1.01" indents by six, so
        // accounts with longer classifications stand further right.
        r.DescrConta->SetAsString(QString(classif.size(), u' ') + m.DescrConta->AsString().trimmed());
        r.SaldoAnterior->SetAsDecimal(anterior);
        r.SaldoAtual->SetAsDecimal(atual);
        // Keeps the row's own query arguments as JSON text; branch 0 becomes an empty
        // pCodigoEstab.
        r.Filtros->SetAsString(TnUtilJson::GetJsonString({
            {QStringLiteral("pCodigoEmpresa"), FParam.CodigoEmpresa},
            {QStringLiteral("pCodigoEstab"), estab == 0 ? QString() : QString::number(estab)},
            {QStringLiteral("pContaCtb"), conta},
            {QStringLiteral("pDataFinal"), dataBase},
            {QStringLiteral("pTipoSaldoCtb"), FParam.TipoSaldoCtb},
        }));
        resultado.Post();
    }
}

} // namespace queries::patrimonial
