// TnFrmLctoCtbAnalitico: the screen of the analytic entry editor. The rows of one accounting
// transaction in an editable grid with the debit, credit and difference totals; a row that only
// debits is drawn blue, one that only credits red; a new row's value starts as the amount that
// balances the transaction; account lookups and the entry-description dialog, whose standard
// descriptions are narrowed to the description groups of the row's accounts.
#pragma once

#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDM_U.h"
#include "host/framework/NEstilo_U.h"

#include <QHash>
#include <QString>
#include <vector>

class TField;
class TnClientDataSet;
class TnDMPowerParam;
class TnpqPowerParam;
namespace Nutilform {
class TnForm;
class TnGrade;
}

class TnFrmLctoCtbAnalitico : public TnDM
{
public:
    TnFrmLctoCtbAnalitico() = default;
    ~TnFrmLctoCtbAnalitico() override;

    // FormCreate and FormShow on the editor's form model (the owner is the editor).
    void DepoisConfigurar(Nutilform::TnForm* form) override;

    // The editor's parameter component and the rows it publishes as "cadCds".
    TnpqPowerParam* Parametros() const;
    TnClientDataSet* Lancamentos() const;
    Nutilform::TnGrade* Grade() const { return m_grade; }

    // ---- grid events
    void cxGridDBTableViewEditKeyDown(Nutilform::TnGrade& grade, TField* campo, int& tecla, int shift);
    void cxGridDBTableViewInitEdit(Nutilform::TnGrade& grade, TField* campo);
    void cxGridDBTableViewStylesGetContentStyle(Nutilform::TnGrade& grade, TField* campo, TnEstilo& estilo);
    // ---- editor buttons
    void ContaCtbPropertiesButtonClick();
    void ContaCtbCreditoPropertiesButtonClick();
    void CODIGOHISTCTBPropertiesButtonClick();

    // ---- own operations
    // Description of the current row's standard description (cached for the form's life).
    QString GetHistorico();
    // The lookup of `classe` written, as text, into `campo` of the current row.
    void SelecionarContaCtb(const QString& classe, const QString& campoChave, const QString& campo);
    // The entry-description dialog over the current row.
    void EditarHistorico();
    // Narrows a standard-description filter to the groups of the row's accounts.
    void FiltrarHistoricoPorGrupo(QString& filtro);

    static TnEstilo EstiloDebito();
    static TnEstilo EstiloCredito();

private:
    void FormCreate(Nutilform::TnForm* form);
    void FormShow();

    Nutilform::TnForm* m_form = nullptr;
    Nutilform::TnGrade* m_grade = nullptr;
    std::vector<int> m_vinculos;   // BindValue ids, removed with the form
    QHash<qint64, QString> FDicHistorico;
    Nutildb::TnResultadoSQL FcurGrupos;
    QString FFiltroCODIGOHISTCTB;
    bool FFiltroCODIGOHISTCTBAtualizar = false;
};
