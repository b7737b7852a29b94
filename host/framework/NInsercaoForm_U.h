// Insertion forms: the insert action turns a register's form into one that types new rows;
// after each post, while the register's InsercaoContinua() holds, the next row is appended.
// Cancel, closing the form or a move to a stored row end it (GetFormInsercao follows).
#pragma once

class TnDMClientDataSet;

namespace Nutilform {

class TnForm;

// The insert action: marks the form and appends a row.
void IniciarInsercao(TnDMClientDataSet* cad);
// The post action: posts and applies the row; an insertion form then appends the next row
// while InsercaoContinua() holds, else stops being one.
void GravarInsercao(TnDMClientDataSet* cad);
// The cancel action: cancels the row and ends an insertion.
void CancelarInsercao(TnDMClientDataSet* cad);
// Ends an insertion (form closed, row cancelled, stored row reached).
void TerminarInsercao(TnForm* form);
// The form closes: an insertion ends and the new row it holds unposted is dropped.
void FecharInsercao(TnForm* form);
// The form is being destroyed.
void EsquecerInsercao(TnForm* form);

} // namespace Nutilform
