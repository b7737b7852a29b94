// Company and branch selection dialog: the companies of the database, the branches of
// the chosen one; confirming makes them the session's active company and branch.
#pragma once

#include <QDialog>

class QComboBox;
class TnDMConexao;

class TnFrmSelecaoEmpresa : public QDialog
{
public:
    explicit TnFrmSelecaoEmpresa(TnDMConexao& con, QWidget* parent = nullptr);

    QComboBox* ComboEmpresa() const { return m_empresa; }
    QComboBox* ComboEstab() const { return m_estab; }
    // Chooses by code (false when not listed).
    bool SelecionarCodigo(int codigoEmpresa, int codigoEstab = -1);
    int CodigoEmpresa() const;
    int CodigoEstab() const;
    // Makes the choice active and closes.
    void Confirmar();

private:
    void CarregarEstabs();
    TnDMConexao& m_con;
    QComboBox* m_empresa;
    QComboBox* m_estab;
};
