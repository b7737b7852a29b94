// Agglutination of accounting transactions: transactions of one date, listed within a number
// range, are marked and merged into a destination transaction of that date; the destination
// with the marked ones must balance, and only their rows of that date move.
#pragma once

#include "host/framework/NDMPowerParamTab_U.h"

#include <QDate>
#include <QSet>

class TnDMClientDataSet;
namespace Nutilform {
class TnRotulo;
}

class TVornDPAglutinarTransCtb : public TnDMPowerParamTab
{
public:
    TVornDPAglutinarTransCtb();
    ~TVornDPAglutinarTransCtb() override;

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    // The active company, the date, the range and the destination (a new number when the typed
    // one is unused, or used on another date and the user asks for one).
    void ValidarDado() override;
    void Executar() override;
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDblClick(Nutilform::TnGrade* grade) override;
    void nDBGridKeyDown(Nutilform::TnGrade* grade, int& tecla, int shift) override;
    // The marked transactions' rows of the date under the destination, in one transaction.
    void actGravarExecute() override;
    void actCancelarExecute() override;
    // Inverts the mark of every row.
    void actMarcarTodasExecute();
    // Toggles the mark of the current row.
    void OpcaoAglutinar();
    void nClientDataSetAglutinarChange(TField* campo);
    void cdsTransDestCalcFields(TnClientDataSet* ds);
    // The transaction look-ups' filter: `filtro` with the typed date's condition added.
    QString FiltroTransacoesDaData(const QString& filtro);

    qint64 TransDestino() const { return FTransDestino; }

    // One row: the destination's Debito and Credito with the marked ones, and the Diferenca.
    TnClientDataSetMem cdsTransDest;

private:
    void CarregarConsulta();
    void CarregarDestino();
    void CarregarLista();
    void SomarDestino(int sinal);

    qint64 FCodigoEmpresa = 0;
    QDate FDataTrans;
    qint64 FTransInicial = 0;
    qint64 FTransFinal = 0;
    qint64 FTransDestino = 0;
    bool FEmOperacao = false;
    TnDMClientDataSet* FDMDados = nullptr;
    QString FOldIndex;
    Nutilform::TnRotulo* FLblTransDest = nullptr;
    TnFraProgresso* FProgresso = nullptr;
    Nutilform::TnGrade* m_grade = nullptr;
    // Transactions marked (a row counts once, whatever is typed over its mark).
    QSet<qint64> m_marcados;
    // The destination typed for a company and date and the number it resolved to: a later run
    // on the same values (after a save or a cancel) keeps it.
    struct TnDestinoResolvido
    {
        qint64 empresa = 0;
        QDate data;
        qint64 digitado = 0;
        qint64 destino = 0;
    } m_resolvido;
};
