// Consultation that can show or hide its inactive rows: the register tells which field and
// value mark them and the kind of filter; a box of the configuration panel switches them.
// Kinds: 0 none; 1 the value marks the active rows (any other value is inactive); 2 the
// value marks the inactive rows. Inactive rows are hidden until the user shows them.
#pragma once

#include "host/framework/NFrmConGrid_U.h"

class TnFrmConGridInativo : public TnFrmConGrid
{
public:
    static constexpr const char* kCaixa = "nFraCtrlNDComboBoxInativos";

    TnFrmConGridInativo();
    QString ClassName() const override { return QStringLiteral("TnFrmConGridInativo"); }

    void SetFiltroInativo(const QString& campo, const QString& valor, int tipo);
    QString CampoInativo() const { return m_campo; }
    QString ValorInativo() const { return m_valor; }
    int TipoFiltroInativo() const { return m_tipo; }
    bool ExibirInativos() const { return m_exibir; }
    void SetExibirInativos(bool v);
    // Whether the row under `ds` is inactive by the field, value and kind.
    bool Inativo(TnClientDataSet* ds) const;

    bool TemFiltro() const override;
    void DoClientDataSetFilterRecord(TnClientDataSet* ds, bool& aceitar) override;

private:
    QString m_campo;
    QString m_valor;
    int m_tipo = 0;
    bool m_exibir = false;
};
