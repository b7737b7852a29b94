// Correction of the entry type (normal, corporate, tax) of listed posted entries, which
// decides the balances an entry feeds: the entries that match the parameters fill an editable
// grid, rows are changed one by one or all at once, and the marked rows are written together,
// each refused as the entry register refuses a type its accounts' control type does not admit.
#pragma once

#include "host/framework/NDMPowerParamTab_U.h"

#include <memory>

class TMapParams;

class TVornDPCorrigirTipoLcto : public TnDMPowerParamTab
{
public:
    TVornDPCorrigirTipoLcto();
    ~TVornDPCorrigirTipoLcto() override;

    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    void ValidarDado() override;
    // Loads the grid.
    void Executar() override;
    // Writes the marked rows in one transaction, then loads again.
    void actGravarExecute() override;
    // Drops the changes and loads again.
    void actCancelarExecute() override;
    // Asks for a type and marks with it every unmarked row of another type.
    void actAlterarTodos();
    void DepoisConfigurar(Nutilform::TnForm* form) override;
    void ConfigurarDBGrid(Nutilform::TnGrade* grade) override;
    void nDBGridDrawColumnCell(Nutilform::TnGrade* grade, TField* campo, TnEstilo& estilo) override;

    // The filter of the grid's query (" and ..."), its values in `params`.
    QString Filtro(QVariantMap& params);

private:
    void CriarCampos();
    void LigarEventos();
    // Why a row's type does not fit its accounts ("" when it does).
    QString RecusaTipo(int empresa, const QVariant& deb, const QVariant& cred, const QString& tipo);

    std::unique_ptr<TMapParams> FParametros;
    bool FManutencao = false;
    Nutilform::TnGrade* m_grade = nullptr;
};
