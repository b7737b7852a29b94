// Grid settings the result forms of the rural cash book and of the plan maintenance share: the
// editable grid without panels, columns shut or hidden by list, rows highlighted by the
// process's change mark (TemAlteracao 1 and 2), and a detail grid bound to a published dataset.
#pragma once

#include <QString>

class TField;
class TnClientDataSet;
class TnFrmPowerParamCxGrid;
class TnGerentecxGrid;
struct TnEstilo;

namespace VornGradesProcesso {

// Navigator, quick customisation, footer and grouping hidden; editable; no automatic insert.
void EditavelSemPaineis(TnGerentecxGrid& view);
// Navigator hidden; editable; no delete, no automatic insert, no alternate colours.
void EditavelSemExclusao(TnGerentecxGrid& view);
// The named columns shown but neither enabled nor editable.
void Bloquear(TnGerentecxGrid& view, const QString& campos);
// The named columns hidden, and kept out of the customisation list unless `customizaveis`.
void Ocultar(TnGerentecxGrid& view, const QString& campos, bool customizaveis = false);
// Row highlight by the row's TemAlteracao (null and other values: none): 1 the changed-row
// style; with `segundo`, 2 the red one.
void EstiloAlteracao(TnGerentecxGrid& view, TnEstilo& estilo, bool segundo);
// Value of a field on the view's current row is exactly `valor` (null or missing: false).
bool CampoIgual(TnGerentecxGrid& view, const QString& campo, const QString& valor);
// First row of the main dataset, every detail row of the view unfolded (or folded).
void ExpandirDetalhes(TnGerentecxGrid& view, bool expandir);
// The detail view over the dataset the process published as `nome`, on `campos` (master,
// detail and key); a name the process did not publish is refused.
TnGerentecxGrid* CriarDetalhePublicado(TnFrmPowerParamCxGrid& form, TnGerentecxGrid& mestre, const QString& nome,
                                       const QString& campos, TnClientDataSet*& ds);

} // namespace VornGradesProcesso
