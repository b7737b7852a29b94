// Consolidated statement balances: the result-lines step.
#include "entry/consolidation/nGerarSaldoDREPlanoConsTotalizaContaTipoResultado_U.h"

#include "entry/consolidation/VornGerarSaldoDREPlanoConsMapDataSet_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NutilValorSQL_U.h"

#include <vector>

using namespace saldodre;

// Computes result lines from other lines of the same statement. The details, which say what each
// result adds or subtracts, are read once into memory; then each company's result lines are taken
// in classification order and written back one at a time. Each sum uses the balances as they stand
// at that moment, so the lines it reads must be filled before this step. The sum is added to the
// result line's balance, not put in its place.
std::shared_ptr<IProcessarPlano> TnGerarSaldoDREPlanoConsTotalizaContaTipoResultado::New(const TConfigSaldoDRE& config)
{
    return std::make_shared<TnGerarSaldoDREPlanoConsTotalizaContaTipoResultado>(config);
}

void TnGerarSaldoDREPlanoConsTotalizaContaTipoResultado::Executar(TListaEmpresas& lista)
{
    const QString sql = QStringLiteral("select D.CONTADRE , D.CONTADRECALC , D.OPERACAO from RELACAOEMPCONSOLIDADAS R "
                                       "join PLANOGRUPOEMPRESACFG G on G.CODIGOPLANOGRUPOEMP = R.CODIGOPLANOGRUPOEMP "
                                       "join DREDETALHE D on D.CODIGODRE = ")
                        + FConfig.ColunaPlano()
                        + QStringLiteral(" where R.CODIGORELACAOEMP = :pGrupoEmpresarial order by D.CONTADRE ");
    // result line -> (line it reads, adds); in the query's order
    struct TDetalhe
    {
        double ContaCalc;
        bool Soma;
    };
    // Line codes arrive as doubles and are cut to whole numbers both when stored and when looked
    // up, so the two sides match.
    QHash<qint64, std::vector<TDetalhe>> detalhes;
    {
        Nutildb::TnResultadoSQL curContasDetalhe =
            Nutildb::AbrirSQL(sql, {{QStringLiteral("pGrupoEmpresarial"), FConfig.GrupoEmpresarial}});
        auto det = TnFieldMapper::Mapear<TMapCurContasDet>(*curContasDetalhe);
        // Operation 1 adds, and any other value subtracts.
        for (curContasDetalhe->First(); !curContasDetalhe->Eof(); curContasDetalhe->Next())
            detalhes[qint64(det->CONTADRE->AsFloat())].push_back({det->CONTADRECALC->AsFloat(), det->OPERACAO->AsInteger() == 1});
    }
    // The filter needs no origin: the plan step loads group accounts with type 1, so just
    // statement lines of types 2 and 4 pass.
    const QString filtro = QStringLiteral("TIPOCONTA = ") + Nutil::ValorParaFiltro(2) + QStringLiteral(" or TIPOCONTA = ")
                           + Nutil::ValorParaFiltro(4);
    for (auto& [codigo, dados] : lista) {
        TnClientDataSet& cdsDemonstracao = *dados.cdsDemonstracao;
        std::vector<double> resultados;
        {
            // The clone supplies the classification order, while the dataset itself is indexed by
            // code for the searches below.
            std::unique_ptr<TnClientDataSet> cdsResultado = Nutildb::CloneCDSFiltrado(cdsDemonstracao, filtro);
            cdsResultado->SetIndexFieldNames(QStringLiteral("ClassifConta"));
            auto r = TnFieldMapper::Mapear<TMapDemonstracao>(*cdsResultado);
            for (cdsResultado->First(); !cdsResultado->Eof(); cdsResultado->Next())
                resultados.push_back(r->CodigoConta->AsFloat());
        }
        cdsDemonstracao.SetIndexFieldNames(QStringLiteral("Origem;CodigoConta"));
        TMapDemonstracao& d = TnFieldMapper::MapearFields<TMapDemonstracao>(cdsDemonstracao);
        for (const double linha : resultados) {
            FConfig.Progredir(QStringLiteral("Totalizando Contas de Resultado..."));
            // Stays zero when the line has no details, since value() then gives an empty list.
            Decimal v;
            for (const TDetalhe& det : detalhes.value(qint64(linha)))
                if (cdsDemonstracao.FindKey({1, det.ContaCalc}))
                    v = det.Soma ? v + d.Saldo->AsDecimal() : v - d.Saldo->AsDecimal();
            // The searches for the details have moved the cursor, so the result line must be found
            // again before it is edited.
            if (!cdsDemonstracao.FindKey({1, linha}))
                continue;
            cdsDemonstracao.Edit();
            d.Saldo->SetAsDecimal(d.Saldo->AsDecimal() + v);
            cdsDemonstracao.Post();
        }
    }
}
