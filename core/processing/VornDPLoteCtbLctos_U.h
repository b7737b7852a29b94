// Entries of a batch and their balance: debit and credit counts and sums, the calculated
// total against the total informed in the batch; a modal window lists the entries and opens
// any of them in the entry register.
#pragma once

#include "host/core/Decimal.h"
#include "host/data/NDataSetProvider_U.h"
#include "host/framework/NDMPowerParam_U.h"

#include <QDate>

class TnDMClientDataSet;

class TVornDPLoteCtbLctos : public TnDMPowerParam
{
public:
    TVornDPLoteCtbLctos();
    ~TVornDPLoteCtbLctos() override;

    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override;
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    // Reads the batch's entries again and recomputes the totals (when the list is open).
    void Executar() override;
    // Pages "Lançamentos" (the entries' grid) and "Saldos" (the totals), the entries read.
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    // Counts and sums the batch's entries in the database (the list reads them page by page) and
    // fills the display parameters (all zero when the list is not open).
    void VerificarSaldos();
    // A difference ("pDiferenca", "pTotalDiferenca") is drawn red when not exactly zero.
    bool DiferencaEmVermelho(const QString& alias);
    bool Aberto() const { return nClientDataSet->Active(); }

    // ---- grid handlers
    // Sorts by the clicked column unless it is calculated or a lookup (with Ctrl the column is
    // added to the sort or taken out of it), then paints the sorted columns' titles yellow and
    // the others in the button face; answers whether it sorted.
    bool nDBGridTitleClick(const QString& campo, int shift = 0);
    // Whether a column is one the entries are sorted by.
    bool TituloOrdenado(const QString& campo) const;
    // Double click and Ctrl+Enter: the current row's entry in the entry register.
    void nDBGridDblClick();
    // Ctrl+Enter (host virtual key 13): answers whether the key was taken.
    bool nDBGridKeyDown(int tecla, bool ctrl);
    // Width of the "HISTORICO" column for a page of `largura`: what the other columns leave, less 75.
    int FormResize(int largura);
    void nClientDataSetCalcFields(TnClientDataSet* ds);

    int CodigoEmpresa = 0;
    int CodigoLoteCtb = 0;
    Decimal ValorLoctbCtb;
    QString DescrLoteCtb;

    // Name of the selection parameter that puts the entry register on one entry.
    static const QString kSelecaoChave;

private:
    void AbrirDataSet();
    void ApresentarCampos();
    void AbrirLancamento();
    // The entry register of this list, made once ("LoteCtb").
    TnDMClientDataSet* FDMLctoCtb = nullptr;
    // the batch's entries, read as the grid scrolls
    TnSQLDataSet m_sql;
    TnDataSetProvider m_provedor{&m_sql};
};
