// Consolidated statement balances: the plan step.
#include "entry/consolidation/nGerarSaldoDREPlanoConsolidadoCarregarPlano_U.h"

#include "entry/consolidation/VornGerarSaldoDREPlanoConsMapDataSet_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NutilValorSQL_U.h"

using namespace saldodre;

namespace {
// Loads the statement plan into each company's dataset. One query returns both statement lines and
// the group accounts related to them, marked by origin, and its rows are copied once per company
// with a zero balance. The totalling steps later search for these rows by origin and code or
// classification, so this step has to run before them. It appends without checking for existing
// rows, so it expects empty datasets.
const QString kSufixoConta = QStringLiteral(".000");

// The statement lines (origin 1) and the group accounts related to them (origin 2).
QString SqlPlano(const QString& colunaPlano)
{
    // The translated description is optional: the left join keeps a line that has none in the
    // chosen language, and coalesce falls back to the line's own text.
    const QString linhas = QStringLiteral("select cast(") + Nutil::ValorParaSQL(1) + QStringLiteral(" as integer) ORIGEM "
        ", D.CONTADRE CODIGOCONTA , D.CLASSIFCONTADRE , D.TIPOCONTADRE "
        ", coalesce(I.DESCRCONTADRE, D.DESCRCONTADRE) DESCRCONTADRE , D.IMPRIMIRCONTADRE , D.TIPOSALDOCONTACTB "
        ", D.NATUREZACONTADRE "
        "from RELACAOEMPCONSOLIDADAS R "
        "join PLANOGRUPOEMPRESACFG G on G.CODIGOPLANOGRUPOEMP = R.CODIGOPLANOGRUPOEMP "
        "join DRE D on D.CODIGODRE = ") + colunaPlano + QStringLiteral(" "
        "left join DREIDIOMA I on I.CODIGODRE = D.CODIGODRE and I.CONTADRE = D.CONTADRE "
        "and I.CODIGOIDIOMA = :pCodigoIdioma "
        "where R.CODIGORELACAOEMP = :pGrupoEmpresarial ");
    // An account takes its classification, print flag, balance kind and nature from the line it is
    // related to, and its type is fixed at 1. The inner joins leave out accounts with no relation
    // to a line of this statement; an account related to two lines gives two rows, one under each.
    const QString contas = QStringLiteral("select cast(") + Nutil::ValorParaSQL(2) + QStringLiteral(" as integer) ORIGEM "
        ", P.CODIGOCONTAGRUPOEMP CODIGOCONTA , D.CLASSIFCONTADRE , cast(") + Nutil::ValorParaSQL(1)
        + QStringLiteral(" as SmallInt) TIPOCONTADRE "
        ", coalesce(O.DESCRCONTA, P.DESCRCONTA) DESCRCONTADRE , D.IMPRIMIRCONTADRE , D.TIPOSALDOCONTACTB "
        ", D.NATUREZACONTADRE "
        "from RELACAOEMPCONSOLIDADAS R "
        "join PLANOGRUPOEMPRESACFG G on G.CODIGOPLANOGRUPOEMP = R.CODIGOPLANOGRUPOEMP "
        "join GRUPOEMPCFGDEMONSTRACOES C on C.CODIGOPLANOGRUPOEMP = G.CODIGOPLANOGRUPOEMP "
        "and C.CODIGODEMONSTRACAO = ") + colunaPlano + QStringLiteral(" "
        "join DRE D on D.CODIGODRE = C.CODIGODEMONSTRACAO and D.CONTADRE = C.CONTADEMONSTRACAO "
        "join PLANOGRUPOEMPRESACONTAS P on P.CODIGOPLANOGRUPOEMP = C.CODIGOPLANOGRUPOEMP "
        "and P.CODIGOCONTAGRUPOEMP = C.CODIGOCONTAGRUPOEMP "
        "left join PLANOGRUPOEMPRESAIDIOMA O on O.CODIGOPLANOGRUPOEMP = P.CODIGOPLANOGRUPOEMP "
        "and O.CODIGOCONTAGRUPOEMP = P.CODIGOCONTAGRUPOEMP and O.CODIGOIDIOMA = :pCodigoIdioma "
        "where R.CODIGORELACAOEMP = :pGrupoEmpresarial ");
    // Both selects must list the same columns in the same order, because the union matches them by
    // position. The sort also goes by position: the third column is the classification, still
    // without the suffix that is added on copying.
    return linhas + QStringLiteral(" union all ") + contas + QStringLiteral("order by 3/*CLASSIFCONTADRE*/ ");
}
} // namespace

std::shared_ptr<IProcessarPlano> TnGerarSaldoDREPlanoConsolidadoCarregarPlano::New(const TConfigSaldoDRE& config)
{
    return std::make_shared<TnGerarSaldoDREPlanoConsolidadoCarregarPlano>(config);
}

void TnGerarSaldoDREPlanoConsolidadoCarregarPlano::Executar(TListaEmpresas& lista)
{
    FConfig.Progredir(QStringLiteral("Carregando Plano de Demonstração..."));
    // Each parameter appears in both halves of the union by the same name and is supplied once.
    Nutildb::TnResultadoSQL curPlano = Nutildb::AbrirSQL(SqlPlano(FConfig.ColunaPlano()),
                                                         {{QStringLiteral("pCodigoIdioma"), FConfig.CodigoIdioma},
                                                          {QStringLiteral("pGrupoEmpresarial"), FConfig.GrupoEmpresarial}});
    auto plano = TnFieldMapper::Mapear<TMapCurPlano>(*curPlano);
    for (auto& [codigo, dados] : lista) {
        TnClientDataSet& ds = *dados.cdsDemonstracao;
        TMapDemonstracao& d = TnFieldMapper::MapearFields<TMapDemonstracao>(ds);
        // The query runs once, and its cursor goes back to the first row for each company.
        for (curPlano->First(); !curPlano->Eof(); curPlano->Next()) {
            FConfig.Progredir(QStringLiteral("Estruturando o Plano de Demonstração..."));
            const int origem = plano->ORIGEM->AsInteger();
            ds.Append();
            d.CodigoConta->SetAsFloat(plano->CODIGOCONTA->AsFloat());
            d.ClassifConta->SetAsString(plano->CLASSIFCONTADRE->AsString() + (origem == 2 ? kSufixoConta : QString()));
            d.TipoConta->SetValue(plano->TIPOCONTADRE->Value());
            d.DescrConta->SetAsString(plano->DESCRCONTADRE->AsString());
            // The origin is part of the key in later searches and separates lines from accounts
            // with the same code.
            d.Origem->SetAsInteger(origem);
            d.Imprimir->SetValue(plano->IMPRIMIRCONTADRE->Value());
            d.TipoSaldo->SetValue(plano->TIPOSALDOCONTACTB->Value());
            d.Natureza->SetValue(plano->NATUREZACONTADRE->Value());
            // Starts at an explicit zero because the totalling steps add to the value they find.
            d.Saldo->SetAsDecimal(Decimal());
            ds.Post();
        }
    }
}
