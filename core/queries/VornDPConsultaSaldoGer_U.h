// Managerial balance tree: the cost-centre balances of one company over a period, per date (or
// month) and branch, as a tree of cost centres with the accounts moved in each analytic centre
// (shape 1) or of accounts with the cost centres that moved each analytic account (shape 2).
#pragma once

#include "core/queries/VornArvoreSaldo_U.h"
#include "host/product/NUtilNaturezaGrupoCentroCusto_U.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <memory>

class TnApelidoEstab;

class TVornDPConsultaSaldoGer : public TVornDPArvoreSaldo
{
public:
    TVornDPConsultaSaldoGer();
    ~TVornDPConsultaSaldoGer() override;

    static Nutilform::TnClassInfo InfoClasse();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRRSaldoGer")}; }
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDrawDataCell(Nutilform::TnGrade* grade, TField* campo, TnEstilo& estilo) override;

    // A change of pTipoMesclarPlano: "1" needs cost centres, any other value accounts.
    void npqPowerParamParamChange(TnParam* param);
    void actExibirRelatorioSaldoGer();

    // The rows the report prints: the engine rows of the tree's rows, in tree order.
    std::unique_ptr<TnClientDataSet> DadosRelatorio();

protected:
    void Expandir(size_t i) override;
    void Encolher(size_t i) override;
    void AntesDeEscrever() override;

private:
    struct Motor;
    void ConfigurarFields();
    void Montar();
    void CarregarMotor(TnClientDataSet& ds);
    void InserirCentro(qint64 codigo);
    void InserirSubContaCtb(const QString& classif, const QDate& data, int tipo, int id, int estab);
    void ExcluirSubContaCtb(const QString& classif, int id, int tipo, int estab, const QDate& data);
    bool Listar(const Motor& m) const;
    void Adicionar(const Motor& m, const QString& sinal);
    bool Externo(const Motor& m) const;   // a row of the first hierarchy (its other code 0)
    int Natureza(const QString& classif) const;
    QString Texto(const char* alias) const;
    QDate DataMotor(const QDate& data) const;

    int FTipoCons = 1;
    int FTipoMescla = 1;
    int FCodigoEmpresa = 0;
    bool FImpSaldoZero = false;
    bool FRelacionarFiliais = false;
    QDate FDataInicial, FDataFinal;
    std::unique_ptr<TnClientDataSet> cdsDados;
    std::unique_ptr<TnClientDataSet> cdsAuxDados;
    std::unique_ptr<TnApelidoEstab> FApelidosEstab;
    mutable TnUtilNaturezaGrupoCentroCusto FNaturezasCentro;
    std::vector<Motor> FMotor;
    QHash<qint64, std::vector<size_t>> FPorCodigo;   // rows of an outer node, by date and branch
    QHash<QString, std::vector<size_t>> FPorPai;     // day|branch|classification less its last level
    QHash<QString, std::vector<size_t>> FPorId;      // day|branch|ID
    QSet<QString> FFolhasExcluir;                    // day|branch|ID of leaves that go before the next write
};
