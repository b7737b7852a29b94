// Group trial balance: reads the query's parameters, takes the consolidated balances and
// builds one result dataset per company code (0 the group), keeping the rows the account
// filter passes; the group's dataset may also carry the intercompany eliminations recorded
// for the period and the balance adjusted by them.
#pragma once

#include "entry/consolidation/VornGrupoEmpresaConsultaBalanceteInterfaces_U.h"
#include "host/core/Decimal.h"

#include <QHash>
#include <QStringList>

class TnGrupoEmpresaConsultaBalanceteProcessarSaldo
    : public grupobalancete::IGerarSaldoBalancete,
      public std::enable_shared_from_this<TnGrupoEmpresaConsultaBalanceteProcessarSaldo>
{
public:
    static std::shared_ptr<grupobalancete::IGerarSaldoBalancete> New();
    std::shared_ptr<grupobalancete::IGerarSaldoBalancete> AtualizaProgresso(grupobalancete::TAtualizaProgresso progresso) override;
    std::shared_ptr<TnDicionarioDataSet> Executar(TnpqPowerParam& params) override;

private:
    void LerParametros(TnpqPowerParam& params);
    void MontarEliminacoes();
    // The elimination value of a group account, from the holders' list first.
    const Decimal* Eliminacao(const QString& conta) const;

    bool FImprimirContaSemSaldo = false;
    bool FExibirValoresEliminacao = false;
    int FGrupoEmpresarial = 0;
    int FPlanoGrupoEmpresarial = 0;
    int FEmpresaBalancete = 0;
    QString FKeyEmpresa;
    QStringList FIncluirGrupo, FOmitirGrupo;
    QDate FDataInicial, FDataFinal;
    TnpqPowerParam* FPowerParam = nullptr;
    grupobalancete::TAtualizaProgresso FAtualizaProgresso;
    QHash<QString, Decimal> FListaEliminados;   // counterpart account -> value
    QHash<QString, Decimal> FListaDetentora;    // holder account -> value
};
