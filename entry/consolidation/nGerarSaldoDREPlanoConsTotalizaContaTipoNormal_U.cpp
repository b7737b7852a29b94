// Consolidated statement balances: the normal-lines step.
#include "entry/consolidation/nGerarSaldoDREPlanoConsTotalizaContaTipoNormal_U.h"

#include "entry/consolidation/VornGerarSaldoDREPlanoConsMapDataSet_U.h"
#include "entry/consolidation/nGerarSaldoDREPlanoConsolidadoFactory_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/product/NUtilNaturezaGrupoContaPlanoConsolidado_U.h"

using namespace saldodre;

namespace {
// The balance of the kind a statement line reads (TIPOSALDOCONTACTB); 0 for an unknown kind.
Decimal ValorDoTipo(const TMapSaldoPlanoConsolidado& s, int tipoSaldo)
{
    switch (tipoSaldo) {
    case 1: return s.SaldoAnterior->AsDecimal();
    case 2: return s.Movimento->AsDecimal();
    case 3: return s.Debito->AsDecimal();
    case 4: return s.Credito->AsDecimal();
    case 5: return s.SaldoAtual->AsDecimal();
    default: return Decimal();
    }
}
} // namespace

std::shared_ptr<IProcessarPlano> TnGerarSaldoDREPlanoConsTotalizaContaTipoNormal::New(const TConfigSaldoDRE& config)
{
    return std::make_shared<TnGerarSaldoDREPlanoConsTotalizaContaTipoNormal>(config);
}

// Goes through the relations between group accounts and statement lines once per company and adds
// each account's consolidated balance to two rows: the account's own (origin 2) and the line's
// (origin 1). It finds rows but doesn't create them, so the plan has to be loaded first. Amounts
// are added to what is there, and a second run would add them again.
void TnGerarSaldoDREPlanoConsTotalizaContaTipoNormal::Executar(TListaEmpresas& lista)
{
    // The result of ColunaPlano is joined in as SQL text because it stands for the column that
    // selects the statement; the group code is bound as a parameter.
    const QString sql = QStringLiteral("select C.CODIGOPLANOGRUPOEMP , C.CODIGOCONTAGRUPOEMP , C.CONTADEMONSTRACAO "
                                       "from RELACAOEMPCONSOLIDADAS R "
                                       "join PLANOGRUPOEMPRESACFG G on G.CODIGOPLANOGRUPOEMP = R.CODIGOPLANOGRUPOEMP "
                                       "join GRUPOEMPCFGDEMONSTRACOES C on C.CODIGOPLANOGRUPOEMP = G.CODIGOPLANOGRUPOEMP "
                                       "and C.CODIGODEMONSTRACAO = ")
                        + FConfig.ColunaPlano()
                        + QStringLiteral(" where R.CODIGORELACAOEMP = :pGrupoEmpresarial order by C.CODIGOCONTAGRUPOEMP");
    Nutildb::TnResultadoSQL curRelac =
        Nutildb::AbrirSQL(sql, {{QStringLiteral("pGrupoEmpresarial"), FConfig.GrupoEmpresarial}});
    // Without relations the step ends before it asks for any balances, and the statement rows stay
    // as they are.
    if (curRelac->IsEmpty())
        return;
    auto relac = TnFieldMapper::Mapear<TMapCurRelacPlano>(*curRelac);
    const auto saldos = TnGerarSaldoDREPlanoConsolidadoFactory::New()->SaldoPlanoConsolidado();
    for (auto& [codigo, dados] : lista) {
        TnClientDataSet& cdsDemonstracao = *dados.cdsDemonstracao;
        TnClientDataSet& cdsSaldoPlanoConsolidado = saldos->DataSetSaldo(codigo);
        cdsDemonstracao.SetIndexFieldNames(QStringLiteral("Origem;CodigoConta"));
        cdsSaldoPlanoConsolidado.SetIndexFieldNames(QStringLiteral("CodigoConta"));
        TMapDemonstracao& d = TnFieldMapper::MapearFields<TMapDemonstracao>(cdsDemonstracao);
        TMapSaldoPlanoConsolidado& s = TnFieldMapper::MapearFields<TMapSaldoPlanoConsolidado>(cdsSaldoPlanoConsolidado);
        // The same query result serves all the companies, so it is rewound for each.
        for (curRelac->First(); !curRelac->Eof(); curRelac->Next()) {
            FConfig.Progredir(QStringLiteral("Totalizando Contas Relacionadas..."));
            const double conta = relac->CODIGOCONTAGRUPOEMP->AsFloat();
            // An account with no balance row in this company adds nothing to its line.
            if (!cdsSaldoPlanoConsolidado.FindKey({conta}))
                continue;
            const TnCfgPlanoNatureza& cfg = PlanoConsolidado().CfgPlano(relac->CODIGOPLANOGRUPOEMP->AsInteger());
            // The account's nature comes from its group in the chart, looked up by classification,
            // and is compared with each target row below.
            const int naturezaConta = cfg.NaturezaGrupo(s.ClassifConta->AsString());
            // the account's own row, then its line
            for (const auto& [origem, codigoLinha] : {std::pair{2, conta}, std::pair{1, relac->CONTADEMONSTRACAO->AsFloat()}}) {
                if (!cdsDemonstracao.FindKey({origem, codigoLinha}))
                    continue;
                // The balance kind is read from the row just found, so the search must come first.
                // The plan step gives an account row the kind and nature of its line, so both rows
                // receive the same amount.
                Decimal v = ValorDoTipo(s, d.TipoSaldo->AsInteger());
                // A balance of 100 goes in as -100 when the row's nature differs from the
                // account's.
                if (d.Natureza->AsInteger() != naturezaConta)
                    v = -v;
                cdsDemonstracao.Edit();
                // Several accounts can feed one line: 100 and then 40 leave 140.
                d.Saldo->SetAsDecimal(d.Saldo->AsDecimal() + v);
                cdsDemonstracao.Post();
            }
        }
    }
}
