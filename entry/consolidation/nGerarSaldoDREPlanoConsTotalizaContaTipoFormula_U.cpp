// Consolidated statement balances: the formula-lines step.
#include "entry/consolidation/nGerarSaldoDREPlanoConsTotalizaContaTipoFormula_U.h"

#include "entry/consolidation/VornGerarSaldoDREPlanoConsMapDataSet_U.h"
#include "entry/consolidation/nGerarSaldoDREPlanoConsolidadoFactory_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/product/NDMRegraBaseCalculo_U.h"

#include <QScopeGuard>

using namespace saldodre;

namespace {
// Adds the value of its formula to each statement line of this type. The formulas of the group's
// statement are read once, then each company's consolidated balances are given to an evaluator of
// their own and the company's lines are gone through one by one. The evaluator gets the
// consolidated balances and not the statement dataset, so values written to other lines here are
// not its input. A formula that fails ends the whole step with an error naming the line.
constexpr int kTipoFormula = 3;
}

std::shared_ptr<IProcessarPlano> nGerarSaldoDREPlanoConsTotalizaContaTipoFormula::New(const TConfigSaldoDRE& config)
{
    return std::make_shared<nGerarSaldoDREPlanoConsTotalizaContaTipoFormula>(config);
}

void nGerarSaldoDREPlanoConsTotalizaContaTipoFormula::Executar(TListaEmpresas& lista)
{
    const QString sigla = FConfig.Sigla();
    const QString sql = QStringLiteral("select D.CONTADRE , D.FORMULACONTADRE from RELACAOEMPCONSOLIDADAS R "
                                       "join PLANOGRUPOEMPRESACFG G on G.CODIGOPLANOGRUPOEMP = R.CODIGOPLANOGRUPOEMP "
                                       "join DRE D on D.CODIGODRE = ")
                        + FConfig.ColunaPlano()
                        + QStringLiteral(" where R.CODIGORELACAOEMP = :pGrupoEmpresarial "
                                         "and D.FORMULACONTADRE is not null order by D.CONTADRE ");
    // Lines without a formula are left out by the query, so a search that finds nothing below
    // means there is nothing to compute.
    Nutildb::TnResultadoSQL curFormulas =
        Nutildb::AbrirSQL(sql, {{QStringLiteral("pGrupoEmpresarial"), FConfig.GrupoEmpresarial}});
    auto formulas = TnFieldMapper::Mapear<TMapCurFormulas>(*curFormulas);
    // The lookup by line code below searches on this index.
    curFormulas->SetIndexFieldNames(QStringLiteral("CONTADRE"));
    const auto saldos = TnGerarSaldoDREPlanoConsolidadoFactory::New()->SaldoPlanoConsolidado();
    for (auto& [codigo, dados] : lista) {
        TnClientDataSet& cdsDemonstracao = *dados.cdsDemonstracao;
        TnClientDataSet& cdsSaldoPlanoConsolidado = saldos->DataSetSaldo(codigo);
        cdsSaldoPlanoConsolidado.SetIndexFieldNames(QStringLiteral("CodigoConta"));
        TnDMRegraBaseCalculo regra;
        regra.RegistrarDreDoar();
        regra.SetcdsPlano(&cdsSaldoPlanoConsolidado);
        // Undoes the registration at the end of each company's turn, also when a formula throws.
        // The guard is declared after the evaluator and so runs while that object still exists.
        auto cancelar = qScopeGuard([&regra] { regra.UnregistrarDreDoar(); });
        TMapDemonstracao& d = TnFieldMapper::MapearFields<TMapDemonstracao>(cdsDemonstracao);
        for (cdsDemonstracao.First(); !cdsDemonstracao.Eof(); cdsDemonstracao.Next()) {
            FConfig.Progredir(QStringLiteral("Totalizando Contas pela Fórmula..."));
            if (d.TipoConta->AsInteger() != kTipoFormula)
                continue;
            try {
                // A line of the formula type with no stored formula keeps its balance.
                if (!curFormulas->FindKey({d.CodigoConta->AsFloat()}))
                    continue;
                const Decimal valor = regra.ExecutarFormulaDreDoar(formulas->FORMULACONTADRE->AsString());
                cdsDemonstracao.Edit();
                d.Saldo->SetAsDecimal(d.Saldo->AsDecimal() + valor);
                cdsDemonstracao.Post();
            } catch (const std::exception& e) {
                // An exception after Edit leaves the row open for editing; the change is dropped
                // so that the dataset goes back to browsing before the error leaves.
                if (cdsDemonstracao.State() != dsBrowse)
                    cdsDemonstracao.Cancel();
                // Later lines and companies are not computed after this. The code is turned into a
                // whole number because a double such as 1234567 would print as 1.23457e+06.
                throw Exception(QStringLiteral("Problema de sintaxe na fórmula! Conta %1: ").arg(sigla)
                                + QString::number(qint64(d.CodigoConta->AsFloat())) + QStringLiteral(" - ")
                                + d.ClassifConta->AsString() + QStringLiteral("   ") + d.DescrConta->AsString()
                                + QStringLiteral("\r\nErro: ") + QString::fromUtf8(e.what()));
            }
        }
    }
}
