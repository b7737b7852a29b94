// Chart consult grid with the title filter: while the user filters the accounts by typing in
// the column boxes, a synthetic account (a title) whose own text does not match stays listed
// when one of its subordinate accounts matches, so the hierarchy of the matching accounts
// stays readable. A copy of the grid's rows, filtered by the same boxes and ordered by the
// key fields and the classification, finds the first matching account at or below a title.
#pragma once

#include "host/framework/NFrmConGridOrderFixo_U.h"

class TnFrmConGridPlanosFiltros : public TnFrmConGridOrderFixo
{
public:
    TnFrmConGridPlanosFiltros();
    ~TnFrmConGridPlanosFiltros() override;
    QString ClassName() const override { return QStringLiteral("TnFrmConGridPlanosFiltros"); }

    QString CampoClassif() const { return m_campoClassif; }
    void SetCampoClassif(const QString& c);
    QString CampoTipo() const { return m_campoTipo; }
    void SetCampoTipo(const QString& c);
    // ";"-list of key fields that partition the rows (a plan code).
    QString CampoChave() const { return m_campoChave; }
    void SetCampoChave(const QString& c);
    bool FiltroTitulo() const { return m_filtroTitulo; }
    void SetFiltroTitulo(bool v);

    void FormCreate() override;
    void AtualizarFiltro(bool filtrado) override;
    void DoClientDataSetFilterRecord(TnClientDataSet* ds, bool& aceitar) override;
    void DoBeforeRefresh(TnClientDataSet* ds) override;

private:
    void MontarCopia();
    QString m_campoClassif;
    QString m_campoTipo;
    QString m_campoChave;
    bool m_filtroTitulo = false;
    bool m_atualizarCDSFilter = true;
    QStringList m_chave;
    std::unique_ptr<TnClientDataSet> m_cdsFilter;
};
