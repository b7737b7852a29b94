// Consultation of chart-like registers (accounts, cost centres, referential plans): the rows
// are a hierarchy by classification; the classification box matches the accounts under the
// typed level (at the start), the type field tells synthetic rows (1) from analytic ones,
// and optional key fields partition the rows (a plan code).
#pragma once

#include "host/framework/NFrmConGrid_U.h"

class TnFrmConGridPlanos : public TnFrmConGrid
{
public:
    QString ClassName() const override { return QStringLiteral("TnFrmConGridPlanos"); }

    QString CampoClassif() const { return m_campoClassif; }
    void SetCampoClassif(const QString& c) { m_campoClassif = c; }
    QString CampoTipo() const { return m_campoTipo; }
    void SetCampoTipo(const QString& c) { m_campoTipo = c; }
    // ";"-list of key fields that partition the rows.
    QString CampoChave() const { return m_campoChave; }
    void SetCampoChave(const QString& c) { m_campoChave = c; }

    // Whether the cursor's current row is synthetic (type 1).
    bool LinhaSintetica() const;
    // The same for the shown row `linha` (0-based), the cursor staying where it is.
    bool LinhaSintetica(int linha) const;
    // Level of the current row's classification (1 for "1", 3 for "1.1.01"); 0 without one.
    int NivelLinha() const;

protected:
    bool CampoAceito(TField* f, const QString& filtro) const override;
    // the classification matches by level: left to the rows held
    QString CondicaoCampo(TField*, const QString&, const QString&, QVariantMap&) const override { return QString(); }

private:
    QString m_campoClassif;
    QString m_campoTipo;
    QString m_campoChave;
};
