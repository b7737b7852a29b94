// Income statement: the company's statement balances merged into its result.
#include "core/queries/VornConsultaDREProcessarSaldo_U.h"

#include "core/queries/VornConsultaDREDataSet_U.h"
#include "core/queries/VornConsultaDREFactory_U.h"
#include "core/queries/VornConsultaDREMapDataSet_U.h"

#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Conversoes_U.h"
#include "host/data/Field_U.h"

#include <QScopeGuard>

namespace queries::dre {

namespace {
// Merges the balance datasets of an income statement into one result dataset and returns it inside
// a dictionary. Inicializar has to come before Executar, which uses the stored parameters to
// create the result, run the period generator and, when asked, the comparative one. Both passes go
// through Mesclar, which maps the fields of the two datasets and tidies the result afterwards, and
// both rely on Aceitar to filter rows and SaldoExibido to set the sign. The period pass appends
// its rows; the comparative pass first searches for a row with the same key.
const QString kProgressoPeriodo = QStringLiteral("Processando Saldo DRE...");
const QString kProgressoComparativo = QStringLiteral("Processando Saldo Anterior DRE...");

// The result's own fields, bound once per merge.
struct TMapResultado : TnFieldMap
{
    TnCampoMapa CODIGOEMPRESA{this, "CODIGOEMPRESA"};
    TnCampoMapa CODIGODRE{this, "CODIGODRE"};
    TnCampoMapa TIPOCLASSIFDRE{this, "TIPOCLASSIFDRE"};
    TnCampoMapa TIPOCLASSIFDREAS{this, "TIPOCLASSIFDREAS"};
    TnCampoMapa CLASSIFCONTADRE{this, "CLASSIFCONTADRE"};
    TnCampoMapa CLASSIFCONTA{this, "CLASSIFCONTA"};
    TnCampoMapa CONTADRE{this, "CONTADRE"};
    TnCampoMapa TIPOCONTADRE{this, "TIPOCONTADRE"};
    TnCampoMapa DESCRCONTADRE{this, "DESCRCONTADRE"};
    TnCampoMapa SALDOATUAL{this, "SALDOATUAL"};
    TnCampoMapa SALDOANTERIOR{this, "SALDOANTERIOR"};
    TnCampoMapa STYLE{this, "STYLE"};
    TnCampoMapa NIVEL{this, "NIVEL"};
    TnCampoMapa NIVELCONTASUPERIOR{this, "NIVELCONTASUPERIOR"};
    TnCampoMapa CLASSIFCONTAPAI{this, "CLASSIFCONTAPAI"};
};

// Null reads as zero, so a missing balance still goes through the print rules and the sign choice
// as an amount of 0.
Decimal Valor(const TField* f) { return f->IsNull() ? Decimal() : f->AsDecimal(); }
// Reads the code through its text: null, blank and non-numeric content all become 0, which matches
// none of the codes 1, 2 and -1 tested below.
int Inteiro(const TField* f) { return f->IsNull() ? 0 : StrToIntDef(f->AsString().trimmed(), 0); }
// Converts to a whole number so the text has no decimals; a null account stays empty text instead
// of "0". Anexar and the comparative search key both use it, which keeps the two texts equal.
QString Conta(const TField* f) { return f->IsNull() ? QString() : QString::number(qint64(f->AsFloat())); }
// The description shown: the grouping description when the line has one.
QString Descricao(TMapCdsSaldoDRE& m)
{
    return m.DESCRICAOAGRUPADOR->IsNull() ? m.DescrContaDRE->AsString() : m.DESCRICAOAGRUPADOR->AsString();
}

// Runs `corpo` over the two datasets' maps, then frees them and puts the result back in order.
template<class F>
void Mesclar(TnClientDataSet& resultado, TnClientDataSet& saldos, F&& corpo)
{
    // FindKey in the comparative merge searches by the active index, so it must be set before the
    // body runs.
    resultado.SetIndexFieldNames(TVornConsultaDREDataSet::kIndice);
    // Registered before the maps exist, so they are freed even when mapping or the body throws.
    // Guards run in reverse order of declaration: the controls come back on first, then the maps
    // go and the cursor returns to the first row.
    auto fim = qScopeGuard([&] {
        TnFieldMapper::MapFree<TMapResultado>(resultado);
        TnFieldMapper::MapFree<TMapCdsSaldoDRE>(saldos);
        resultado.SetIndexFieldNames(TVornConsultaDREDataSet::kIndice);
        resultado.First();
    });
    resultado.DisableControls();
    auto controles = qScopeGuard([&] { resultado.EnableControls(); });
    corpo(TnFieldMapper::MapearFields<TMapResultado>(resultado), TnFieldMapper::MapearFields<TMapCdsSaldoDRE>(saldos));
}

// A new result row from the current statement-balance row.
void Anexar(TnClientDataSet& resultado, TMapResultado& r, TMapCdsSaldoDRE& m, const Decimal& atual, const Decimal& anterior)
{
    const int tipo = Inteiro(m.TipoClassifDRE.Campo());
    resultado.Append();
    r.CODIGOEMPRESA->SetAsInteger(Inteiro(m.CodigoEmpresa.Campo()));
    r.CODIGODRE->SetAsInteger(Inteiro(m.CodigoDRE.Campo()));
    r.TIPOCLASSIFDRE->SetAsInteger(tipo);
    r.TIPOCONTADRE->SetAsInteger(Inteiro(m.TipoContaDRE.Campo()));
    // Type 1 gives "S"; every other value, including the 0 read from a null, gives "A".
    r.TIPOCLASSIFDREAS->SetAsString(tipo == 1 ? QStringLiteral("S") : QStringLiteral("A"));
    r.CLASSIFCONTADRE->SetAsString(m.ClassifContaDRE->AsString());
    r.CLASSIFCONTA->SetAsString(m.ClassifConta->AsString());
    r.CONTADRE->SetAsString(Conta(m.ContaDRE.Campo()));
    r.DESCRCONTADRE->SetAsString(Descricao(m));
    r.NIVEL->SetAsString(m.NIVEL->AsString());
    r.NIVELCONTASUPERIOR->SetAsString(m.NIVELCONTASUPERIOR->AsString());
    r.CLASSIFCONTAPAI->SetAsString(m.CLASSIFCONTAPAI->AsString());
    r.SALDOATUAL->SetAsDecimal(atual);
    r.SALDOANTERIOR->SetAsDecimal(anterior);
    r.STYLE->SetAsInteger(Wosfuncoes_u::QtdNiveis(m.ClassifConta->AsString().trimmed()));
    resultado.Post();
}
} // namespace

// Returns the same object for chaining; shared_from_this needs the object to be owned by a
// shared_ptr already.
std::shared_ptr<IProcessarDRE> TVornConsultaDREProcessarSaldo::Inicializar(const TnParametroConf& param)
{
    FParam = param;
    return shared_from_this();
}

// Optional step: both merge loops test the callback before calling it.
std::shared_ptr<IProcessarDRE> TVornConsultaDREProcessarSaldo::AtualizarProgresso(TAtualizaProgresso callback)
{
    FProgresso = std::move(callback);
    return shared_from_this();
}

Decimal TVornConsultaDREProcessarSaldo::SaldoExibido(const Decimal& saldo, int natureza)
{
    // Nature 1 flips the sign: 150 shows as -150 and -150 as 150. Nature -1 keeps it: 150 stays
    // 150 and -150 stays -150. Any other nature, such as the 0 read from a null, shows the
    // absolute value.
    const bool negativo = saldo.Sign() < 0;
    if ((natureza == -1 && negativo) || (natureza == 1 && !negativo))
        return -saldo.Abs();
    return saldo.Abs();
}

std::unique_ptr<TnDicionarioDataSet> TVornConsultaDREProcessarSaldo::Executar()
{
    std::shared_ptr<IConsultaDREFactory> fabrica = TnConsultaDREFactory::New();
    auto lista = std::make_unique<TnDicionarioDataSet>();
    std::shared_ptr<TnClientDataSet> resultado = fabrica->DataSetSaldo(FParam)->CriarDataSet();
    // The list shares ownership of the dataset, so rows merged below appear in the entry already
    // added.
    lista->Add(QString(), resultado);
    {
        std::shared_ptr<ISaldoDRE> periodo = fabrica->GerarSaldoDRE(FParam);
        for (const auto& [chave, saldos] : periodo->Executar()->Itens())
            MesclarPeriodo(*resultado, *saldos);
    }
    // Runs after the period merge because it looks for the rows that merge appended.
    if (FParam.IncluirPeriodoAnterior) {
        std::shared_ptr<ISaldoAnteriorDRE> comparativo = fabrica->GerarSaldoAnteriorDRE(FParam);
        for (const auto& [chave, saldos] : comparativo->Executar()->Itens())
            MesclarComparativo(*resultado, *saldos);
    }
    return lista;
}

bool TVornConsultaDREProcessarSaldo::Aceitar(TMapCdsSaldoDRE& m)
{
    if (FParam.GerarSomenteContasSinteticas && Inteiro(m.TipoClassifDRE.Campo()) == 2)
        return false;
    // Built at the first row that gets this far and kept, so the company's regime is loaded once
    // and not per row.
    if (!FDemonst) {
        FDemonst.emplace();
        FDemonst->CarregarRegimeEmpresa(StrToIntDef(FParam.CodigoEmpresa, 0), FParam.DataInicial, {});
    }
    // The rule tests the balance as stored, before SaldoExibido changes its sign. In the
    // comparative pass it is the comparative row's own balance and movement that decide.
    return TnUtilDemonstContabil::PossoImprimirPeloSaldo(Inteiro(m.ImprimirContaDRE.Campo()), Valor(m.SaldoAtual.Campo()),
                                                         Inteiro(m.Movimento.Campo()))
        && FDemonst->PossoImprimirPeloRegime(Inteiro(m.ImpContaDReRegime.Campo()));
}

void TVornConsultaDREProcessarSaldo::MesclarPeriodo(TnClientDataSet& resultado, TnClientDataSet& saldos)
{
    Mesclar(resultado, saldos, [&](TMapResultado& r, TMapCdsSaldoDRE& m) {
        for (saldos.First(); !saldos.Eof(); saldos.Next()) {
            // Reported before the filter, so rejected rows count as progress too.
            if (FProgresso)
                FProgresso(kProgressoPeriodo);
            if (!Aceitar(m))
                continue;
            // The comparative amount starts at zero and stays so unless the second pass finds this
            // row.
            Anexar(resultado, r, m, SaldoExibido(Valor(m.SaldoAtual.Campo()), Inteiro(m.NaturezaContaDRE.Campo())), Decimal());
        }
    });
}

void TVornConsultaDREProcessarSaldo::MesclarComparativo(TnClientDataSet& resultado, TnClientDataSet& saldos)
{
    Mesclar(resultado, saldos, [&](TMapResultado& r, TMapCdsSaldoDRE& m) {
        for (saldos.First(); !saldos.Eof(); saldos.Next()) {
            if (FProgresso)
                FProgresso(kProgressoComparativo);
            if (!Aceitar(m))
                continue;
            const Decimal valor = SaldoExibido(Valor(m.SaldoAtual.Campo()), Inteiro(m.NaturezaContaDRE.Campo()));
            // The values must follow the order of the index fields and be built just as Anexar
            // writes them, with the same Descricao and Conta; otherwise equal rows would not meet.
            const QVariantList chave{m.ClassifContaDRE->AsString(), QString::number(Inteiro(m.TipoClassifDRE.Campo())),
                                     m.ClassifConta->AsString(), Descricao(m), Conta(m.ContaDRE.Campo())};
            // An account present in the comparative period alone still gets a row, with a current
            // balance of zero.
            if (!resultado.FindKey(chave)) {
                Anexar(resultado, r, m, Decimal(), valor);
                continue;
            }
            resultado.Edit();
            // Sets the comparative amount and leaves the current balance from the first pass
            // untouched.
            r.SALDOANTERIOR->SetAsDecimal(valor);
            r.STYLE->SetAsInteger(Wosfuncoes_u::QtdNiveis(m.ClassifConta->AsString().trimmed()));
            resultado.Post();
        }
    });
}

} // namespace queries::dre
