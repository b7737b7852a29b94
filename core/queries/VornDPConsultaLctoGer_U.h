// Managerial entries query: the cost-centre lines (LCTOGER) of one company's posted entries in a
// period, one row per line, followed by the managerial closings of the period; shown by date and
// key descending, written to numbered files instead when too large to show, opened on its entry.
#pragma once

#include "host/framework/NDMPowerParam_U.h"

#include <QDate>
#include <QSet>
#include <memory>

class TnAction;

class TVornDPConsultaLctoGer : public TnDMPowerParam
{
public:
    TVornDPConsultaLctoGer();
    ~TVornDPConsultaLctoGer() override;

    static Nutilform::TnClassInfo InfoClasse();

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QString GetFormClass() override { return QStringLiteral("TVornFMConsultaLctoGer"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("VornRRConferenciaLctoGer")}; }
    void ValidarDado() override;
    void Executar() override;
    void AntesConfigurar(Nutilform::TnForm* form) override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    // Opens the current row's entry in the entry register (the row's company must be the logged one).
    void AbrirCadastroDeLCTOCTB();
    // Prints the result with "VornRRConferenciaLctoGer" after the mode question.
    void actExibirRelatorioLctoCtb();

    // The printed layout of the result.
    static void RegistrarRelatorio();
    static void RemoverRelatorio();

    // State of the last validation and run.
    int CodigoEmpresa() const { return FCodigoEmpresa; }
    bool GerarSaldoMoedaFuncional() const { return FGerarSaldoMoedaFuncional; }
    int LctoCtbFiltrado() const { return FLctoCtbFiltrado; }
    qint64 QtdeRegistros() const { return FQtdeRegistros; }
    // Text of the first status panel after the last run.
    QString TextoStatus() const { return FTextoStatus; }

private:
    struct TMapClientDataSet;
    struct Execucao;
    void ConfigurarFields();
    QString Texto(const char* alias) const;
    QString SqlLctoGer(QVariantMap& params) const;
    QString SqlZeramentoGer(QVariantMap& params) const;
    void LerLookups(Execucao& e);
    void ProcessarLctoGer(Execucao& e);
    void ProcessarZeramentoGer(Execucao& e);
    Decimal Converter(Execucao& e, const Decimal& valor, const QDate& data) const;
    void LerCotacoes(Execucao& e, const QString& sqlDatas, const QVariantMap& params);
    void AtualizarStatus();
    QString TextoNaTela(const char* alias) const;

    int FCodigoEmpresa = -1;
    int FCodigoMoeda = 0;
    QString FListaContas;
    QDate FDataIni, FDataFim;
    bool FGerarSaldoMoedaFuncional = false;
    bool FFiltroLctoCtbAtivo = false;
    QDate FDataInicialFiltroLctoCtb, FDataFinalFiltroLctoCtb;
    QString FFiltroLctoCtb;
    QSet<QString> FOrigensFiltradas;
    int FLctoCtbFiltrado = 0;
    qint64 FQtdeRegistros = 0;
    QString FTextoStatus;
    std::unique_ptr<TMapClientDataSet> FMapClientDataSet;
    TnAction* ActAbrirCadastro = nullptr;
};
