// Manual maintenance of accounting transactions: the user marks entries of one origin and one
// date whose debits and credits balance and saves them under a new transaction number. The base
// holds the grid of entries, the marking rules, the totals and the save; each subclass says which
// entries are listed.
#pragma once

#include "host/framework/NDMPowerParamTab_U.h"

#include <QDate>
#include <QSet>
#include <QVariantMap>

class TVornDPTransCtbManu : public TnDMPowerParamTab
{
public:
    TVornDPTransCtbManu();

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    // Lists the entries on the tab; the selection starts empty.
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDblClick(Nutilform::TnGrade* grade) override;
    void nDBGridKeyDown(Nutilform::TnGrade* grade, int& tecla, int shift) override;
    // The marked entries under one new number, in one transaction; refused while unbalanced.
    void actGravarExecute() override;
    // Drops the marks and lists the entries again.
    void actCancelarExecute() override;

    // No selection: no origin, no date, no marked row, totals zero.
    virtual void ReiniciarSelecao();
    virtual void CarregarLancamentos();
    virtual QString PegarTituloAba() = 0;
    // The condition appended to the load, beginning with " and", its values bound in `params`.
    virtual QString PegarFiltroLancamentos(QVariantMap& params) = 0;

    // Toggles the mark of the current row (1 becomes 0, anything else 1).
    void OpcaoTransManual();
    void nClientDataSetAfterInsert(TnClientDataSet* ds);
    void nClientDataSetAfterPost(TnClientDataSet* ds);
    // The marking rules: one origin and one date, the count and the totals.
    void nClientDataSetGerarChange(TField* campo);
    void cdsTotalizaCalcFields(TnClientDataSet* ds);

    // One row: Debito, Credito and Total (credit minus debit).
    TnClientDataSetMem cdsTotaliza;
    // Short names of establishments and descriptions of accounts already read.
    TnClientDataSetMem cdsCacheEstab;
    TnClientDataSetMem cdsCacheConta;

protected:
    qint64 FCodigoEmpresa = 0;
    bool FInOperation = false;
    QString FCurrentOriLcto;
    QDate FCurrentDateLcto;
    int FSelectedCount = 0;
    TnFraProgresso* FProgresso = nullptr;
    Nutilform::TnPainel* FPanelTotal = nullptr;

private:
    QString TextoConta(const QVariant& conta);
    QString ApelidoEstab(const QVariant& estab);
    void SomarTotais(int sinal);
    // Entry keys of the marked rows (a row counts once, whatever is typed over its mark).
    QSet<qint64> m_marcados;
    Nutilform::TnGrade* m_grade = nullptr;
};
