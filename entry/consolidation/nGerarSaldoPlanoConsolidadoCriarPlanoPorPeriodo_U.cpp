// Consolidated plan balances: the plan step.
#include "entry/consolidation/nGerarSaldoPlanoConsolidadoCriarPlanoPorPeriodo_U.h"

#include "entry/consolidation/VornGerarSaldoPlanoConsolidadoMapDataSet_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NFraProgresso_U.h"

#include <algorithm>

std::shared_ptr<IProcessarPlano> TnGerarSaldoPlanoConsolidadoCriarPlanoPorPeriodo::New(const TPlanoConsolidadoConfig& config)
{
    return std::make_shared<TnGerarSaldoPlanoConsolidadoCriarPlanoPorPeriodo>(config);
}

void TnGerarSaldoPlanoConsolidadoCriarPlanoPorPeriodo::Executar(TListaEmpresas& lista)
{
    QVariantMap params{{QStringLiteral("pCodigoPlano"), FConfig.PlanoConsolidado}};
    QString descricao = QStringLiteral("P.DESCRCONTA ");
    if (FConfig.CodigoIdioma != 0) {
        descricao = QStringLiteral("coalesce((select I.DESCRCONTA from PLANOGRUPOEMPRESAIDIOMA I "
                                   " where I.CODIGOPLANOGRUPOEMP = :pCodigoPlano "
                                   " and I.CODIGOCONTAGRUPOEMP = P.CODIGOCONTAGRUPOEMP "
                                   " and I.CODIGOIDIOMA = :pCodigoIdioma ), P.DESCRCONTA) DESCRCONTA ");
        params.insert(QStringLiteral("pCodigoIdioma"), FConfig.CodigoIdioma);
    }
    Nutildb::TnResultadoSQL curPlanoConsolidado = Nutildb::AbrirSQL(
        QStringLiteral("select P.CODIGOCONTAGRUPOEMP , P.CLASSIFCONTA , ") + descricao
            + QStringLiteral(", P.TIPOCONTA from PLANOGRUPOEMPRESACONTAS P "
                             "where P.CODIGOPLANOGRUPOEMP = :pCodigoPlano order by P.CLASSIFCONTA "),
        params);
    auto cur = TnFieldMapper::Mapear<TMapCurPlanoConsolidado>(*curPlanoConsolidado);
    // the accounts with the cells their rows carry, in the order the datasets show them
    auto plano = std::make_shared<TPlanoConsolidadoLinhas>();
    plano->Datas = FConfig.DatasPeriodo();
    {
        TnClientDataSet& ds = *lista.at(0).cdsSaldoPlano;
        TField* const codigo = ds.FieldByName(QStringLiteral("CodigoConta"));
        TField* const classif = ds.FieldByName(QStringLiteral("ClassifConta"));
        TField* const tipo = ds.FieldByName(QStringLiteral("TipoConta"));
        TField* const descr = ds.FieldByName(QStringLiteral("DescrConta"));
        for (curPlanoConsolidado->First(); !curPlanoConsolidado->Eof(); curPlanoConsolidado->Next()) {
            if (FConfig.Progresso)
                FConfig.Progresso->SetTextoTotal(QStringLiteral("Estruturando o Plano Consolidado..."));
            TContaPlanoConsolidado c;
            c.Codigo = cur->CODIGOCONTAGRUPOEMP->AsLargeInt();
            c.CelCodigo = codigo->Armazenar(double(c.Codigo));
            c.CelClassif = classif->Armazenar(cur->CLASSIFCONTA->AsString());
            c.CelTipo = tipo->Armazenar(cur->TIPOCONTA->AsInteger());
            c.CelDescr = descr->Armazenar(cur->DESCRCONTA->AsString());
            c.Tipo = c.CelTipo.toInt();
            c.Classif = c.CelClassif.toString();
            plano->Contas.push_back(std::move(c));
        }
    }
    // the datasets' index (date, classification, description) compares texts by their UTF-16
    // units, an empty one first; the engine's order may differ, and equal keys keep it
    const auto texto = [](const QVariant& a, const QVariant& b) {
        if (a.isValid() != b.isValid())
            return a.isValid() ? 1 : -1;
        return a.isValid() ? QString::compare(a.toString(), b.toString(), Qt::CaseSensitive) : 0;
    };
    std::stable_sort(plano->Contas.begin(), plano->Contas.end(),
                     [&](const TContaPlanoConsolidado& a, const TContaPlanoConsolidado& b) {
                         const int c = texto(a.CelClassif, b.CelClassif);
                         return c != 0 ? c < 0 : texto(a.CelDescr, b.CelDescr) < 0;
                     });
    for (int i = 0; i < int(plano->Contas.size()); ++i)
        plano->PorCodigo.insert(plano->Contas[size_t(i)].Codigo, i);
    const size_t linhas = plano->Contas.size() * plano->Datas.size();
    for (auto& [codigo, dados] : lista) {
        dados.Plano = plano;
        if (codigo != 0 && !FConfig.DetalharPorEmpresa)
            continue;
        dados.Saldos.assign(linhas, TValoresSaldo());
    }
}
