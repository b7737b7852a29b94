// "Zeramento dos Saldos Gerenciais": records, per branch, cost centre and result account, the
// amount that zeroes the managerial balance on a base date (ZERAMENTOGER, or ZERAMENTOGERMOEDA
// for the functional currency); no entry is posted, the managerial balances apply the rows.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NSQLDataSet_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <array>
#include <memory>
#include <vector>

class TVornDPZeramentoLctoGer : public TnDMPowerParam
{
public:
    TVornDPZeramentoLctoGer();
    ~TVornDPZeramentoLctoGer() override;

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    void Executar() override;

    // Nature and amount of the closing row of a balance S in a group of nature N (1 debit,
    // -1 credit): the opposite side of the balance, for its absolute value.
    static std::pair<int, Decimal> NaturezaValor(int naturezaGrupo, const Decimal& saldo);

private:
    struct TMapEstabMoeda
    {
        int CODIGOESTAB = 0;
        int CODIGOMOEDA = 0;
    };

    void GerarSaldo(const QString& filtroEstab, int codigoMoeda);
    void GravarZeramento();
    // Branch 1 also closes, in its currency, the chosen branches that do not opt.
    QString FiltroEstabMoeda(int codigoEstab);

    int FCodigoEmpresa = -1;
    QDate FDataBase;
    QString FCodigoEstab;
    bool FMoedaFuncional = false;
    int FTotalRegistros = 0;
    std::array<int, 9> FNaturezaCentroCusto{};
    std::unique_ptr<TnDMPowerParam> FDMGerarSaldo;
    TnClientDataSet* cdsSaldoContasCtb = nullptr;
    std::vector<TMapEstabMoeda> curEstabMoedaFunc;
    TnSQLDataSet nSQLDataSet;
};
