// Group balance sheet: the processing step.
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoProcessarSaldo_U.h"

#include "entry/consolidation/VornGrupoEmpresaConsultaBalancoMapDataSet_U.h"
#include "entry/consolidation/VornGrupoEmpresaFiltroGrupo_U.h"
#include "entry/consolidation/nGrupoEmpresaConsultaBalancoFactory_U.h"
#include "host/framework/NFraProgresso_U.h"

namespace {
// Gathers the balances of several dates into one dataset per company code. Executar runs the
// consolidation once per date and merges its rows by account, each date filling its own column.
// Accounts without balance are dropped only after the last date, and the layout comes last because
// it works on the finished rows. The configuration is kept in a member for Passa and
// RemoverContasSemSaldo, which depend on Executar having set it.
constexpr int kSintetica = 1;
}

std::shared_ptr<grupobalanco::IProcessarSaldoBalanco> TnGrupoEmpresaConsultaBalancoProcessarSaldo::New()
{
    return std::make_shared<TnGrupoEmpresaConsultaBalancoProcessarSaldo>();
}

// Tells whether a source row enters the result. It must be synthetic when only those are wanted,
// be classified under 1 or 2, and pass the group filters for inclusion and omission.
bool TnGrupoEmpresaConsultaBalancoProcessarSaldo::Passa(TnClientDataSet& ds) const
{
    const QString classif = ds.FieldByName(QStringLiteral("ClassifConta"))->AsString().trimmed();
    if (FConfig.ImprimirSomenteSinteticas && ds.FieldByName(QStringLiteral("TipoConta"))->AsInteger() != kSintetica)
        return false;
    if (!classif.startsWith(QLatin1Char('1')) && !classif.startsWith(QLatin1Char('2')))
        return false;
    return VornGrupoEmpresaFiltroGrupo::Passa(classif, FConfig.IncluirGrupo, FConfig.OmitirGrupo);
}

// Deletes the accounts whose balance is zero at every date. Each column is tested by itself, so
// 100.00 at one date and -100.00 at another keep the row although they add up to zero.
void TnGrupoEmpresaConsultaBalancoProcessarSaldo::RemoverContasSemSaldo(TnClientDataSet& ds)
{
    std::vector<TField*> colunas;
    for (const QDate& d : FConfig.DataSaldoList)
        colunas.push_back(ds.FieldByName(VornGrupoEmpresaConsultaBalanco::ColunaSaldo(d)));
    ds.First();
    while (!ds.Eof()) {
        if (FConfig.Progresso)
            FConfig.Progresso->SetTextoTotal(QStringLiteral("Validando Saldo Conta..."));
        bool zero = true;
        for (TField* f : colunas)
            zero = zero && f->AsDecimal() == Decimal();
        // Deleting already brings the following row under the cursor, so calling Next as well
        // would skip one.
        if (zero)
            ds.Delete();
        else
            ds.Next();
    }
}

std::shared_ptr<TnDicionarioDataSet> TnGrupoEmpresaConsultaBalancoProcessarSaldo::Executar(const TConsultaBalancoConfig& config)
{
    FConfig = config;
    auto resultado = std::make_shared<TnDicionarioDataSet>();
    std::shared_ptr<grupobalanco::ISaldoPlanoConsolidado> saldo;
    for (const QDate& data : FConfig.DataSaldoList) {
        // the previous date's consolidation run goes before this one's
        saldo.reset();
        saldo = TnGrupoEmpresaConsultaBalancoFactory::New()->SaldoPlanoConsolidado();
        TnDicionarioDataSet* consolidado = saldo->DefinirConfig(FConfig)->Executar(data);
        // A date without a result list leaves its column unfilled, and the other dates are still
        // processed.
        if (!consolidado)
            continue;
        const QString coluna = VornGrupoEmpresaConsultaBalanco::ColunaSaldo(data);
        for (const auto& [codigo, origem] : consolidado->Itens()) {
            cdsSaldoBalanco = origem;
            // The company's dataset is created the first time its code turns up, with the columns
            // of all dates, and found again for later dates.
            cdsBalanco = resultado->Find(codigo);
            if (!cdsBalanco) {
                resultado->Add(codigo, TnGrupoEmpresaConsultaBalancoFactory::New()
                                           ->DataSetSaldoModeloPadrao(FConfig.DataSaldoList)
                                           ->CriarDataSet(codigo));
                cdsBalanco = resultado->Find(codigo);
            }
            // Keeps the rows ordered by the field that Locate searches; the final order is set
            // after all dates are in.
            cdsBalanco->SetIndexFieldNames(QStringLiteral("CodigoConta"));
            auto de = TnFieldMapper::Mapear<TMapCdsSaldoPlano>(*origem);
            auto para = TnFieldMapper::Mapear<TMapCdsBalanco>(*cdsBalanco);
            TField* valor = cdsBalanco->FieldByName(coluna);
            for (origem->First(); !origem->Eof(); origem->Next()) {
                if (FConfig.Progresso)
                    FConfig.Progresso->SetTextoTotal(QStringLiteral("Processando Saldo Balanço..."));
                if (!Passa(*origem))
                    continue;
                const double conta = de->CodigoConta->AsFloat();
                // An account met at an earlier date gets only its new balance. One that first
                // appears at the second date is appended then, and its column for the first date
                // stays empty.
                if (cdsBalanco->Locate(QStringLiteral("CodigoConta"), conta)) {
                    cdsBalanco->Edit();
                } else {
                    const QString classif = de->ClassifConta->AsString();
                    cdsBalanco->Append();
                    para->CodigoConta->SetAsFloat(conta);
                    para->ClassifConta->SetAsString(classif);
                    // The description is indented by the length of the classification, so a
                    // five-character code puts five blanks before it and deeper accounts stand
                    // further right.
                    para->DescrConta->SetAsString(QString(classif.size(), QLatin1Char(' ')) + de->DescrConta->AsString());
                    // The source marks synthetic accounts with the number 1, while the result
                    // shows the letters S and A.
                    para->TipoConta->SetAsString(de->TipoConta->AsInteger() == kSintetica ? QStringLiteral("S")
                                                                                          : QStringLiteral("A"));
                }
                valor->SetAsDecimal(de->SaldoAtual->AsDecimal());
                cdsBalanco->Post();
            }
        }
    }
    // Ends the last run. Its rows have been copied by now, and the pointer to its dataset must not
    // be used after this.
    saldo.reset();
    cdsSaldoBalanco = nullptr;
    // Waits for all dates, since an account at zero on one may have a balance on another.
    if (!FConfig.ImprimirContaSemSaldo)
        for (const auto& [codigo, ds] : resultado->Itens())
            RemoverContasSemSaldo(*ds);
    if (FConfig.ModeloBalanco == 1) {
        TnGrupoEmpresaConsultaBalancoFactory::New()->ModeloDuasColunas(FConfig)->Executar(*resultado);
    } else {
        // The two-column step sorts by itself, so only the plain list needs its order changed from
        // account code to classification.
        for (const auto& [codigo, ds] : resultado->Itens()) {
            ds->SetIndexFieldNames(QStringLiteral("ClassifConta"));
            ds->First();
        }
    }
    // The two-column layout may have replaced the dataset this pointed to.
    cdsBalanco = nullptr;
    return resultado;
}
