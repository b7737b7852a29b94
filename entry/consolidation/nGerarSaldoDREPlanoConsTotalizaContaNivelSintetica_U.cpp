// Consolidated statement balances: the synthetic-levels step.
#include "entry/consolidation/nGerarSaldoDREPlanoConsTotalizaContaNivelSintetica_U.h"

#include "entry/consolidation/VornGerarSaldoDREPlanoConsMapDataSet_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NutilValorSQL_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <vector>

using namespace saldodre;
using Wosfuncoes_u::RetirarUltimoNivelClassificacao;

// Rolls the balances of statement lines up the classification levels. For each company it first
// copies the non-zero lines of origin 1 into memory, then climbs from each line to the top and
// adds the line's value to the levels it finds. The sums go into the existing balances, so a
// second run on the same datasets would add them again.
std::shared_ptr<IProcessarPlano> TnGerarSaldoDREPlanoConsTotalizaContaNivelSintetica::New(const TConfigSaldoDRE& config)
{
    return std::make_shared<TnGerarSaldoDREPlanoConsTotalizaContaNivelSintetica>(config);
}

void TnGerarSaldoDREPlanoConsTotalizaContaNivelSintetica::Executar(TListaEmpresas& lista)
{
    struct TLinha
    {
        int Origem;
        QString Classif;
        int Natureza;
        Decimal Saldo;
    };
    const QString filtro = QStringLiteral("Saldo <> 0 and Origem = ") + Nutil::ValorParaFiltro(1);
    for (auto& [codigo, dados] : lista) {
        TnClientDataSet& cdsDemonstracao = *dados.cdsDemonstracao;
        // the lines' own values, read before any level receives them
        std::vector<TLinha> linhas;
        {
            std::unique_ptr<TnClientDataSet> cdsSaldoContas = Nutildb::CloneCDSFiltrado(cdsDemonstracao, filtro);
            cdsSaldoContas->SetIndexFieldNames(QStringLiteral("Origem;ClassifConta"));
            auto c = TnFieldMapper::Mapear<TMapDemonstracao>(*cdsSaldoContas);
            for (cdsSaldoContas->First(); !cdsSaldoContas->Eof(); cdsSaldoContas->Next())
                linhas.push_back({c->Origem->AsInteger(), c->ClassifConta->AsString(), c->Natureza->AsInteger(),
                                  c->Saldo->AsDecimal()});
        }
        // FindKey below passes origin and classification, so the index needs these two fields in
        // this order.
        cdsDemonstracao.SetIndexFieldNames(QStringLiteral("Origem;ClassifConta"));
        TMapDemonstracao& d = TnFieldMapper::MapearFields<TMapDemonstracao>(cdsDemonstracao);
        for (const TLinha& linha : linhas) {
            for (QString nivel = RetirarUltimoNivelClassificacao(linha.Classif); !nivel.isEmpty();
                 nivel = RetirarUltimoNivelClassificacao(nivel)) {
                FConfig.Progredir(QStringLiteral("Totalizando Contas Sintéticas..."));
                // A level that has no line is passed over, and the climb goes on to the levels
                // above it.
                if (!cdsDemonstracao.FindKey({linha.Origem, nivel}))
                    continue;
                // The nature is compared with that of the starting line, not of the level just
                // below: 30 lowers a level of another nature by 30.
                const Decimal v = d.Natureza->AsInteger() != linha.Natureza ? -linha.Saldo : linha.Saldo;
                cdsDemonstracao.Edit();
                d.Saldo->SetAsDecimal(d.Saldo->AsDecimal() + v);
                cdsDemonstracao.Post();
            }
        }
    }
}
