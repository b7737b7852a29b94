// Balance sheet: the routines its stages share — the company's name and federal registration
// for the header, the child bands of the header, and the persons' classifications (customers
// and suppliers) that the row filter leaves out, which the trial balance reads too.
#pragma once

#include <QSet>
#include <QString>

class TnGridBand;

namespace queries::patrimonial {

struct TDadosEmpresa
{
    QString NomeEmpresa;
    QString InscrFederal;
};

class TVornConsultaBalancoPatrimonialFuncoes
{
public:
    // NOMEEMPRESA and INSCRFEDERAL of the company's branch; empty when there is none.
    static TDadosEmpresa GetDadosEmpresa(int codigoEmpresa, int codigoEstab);
    // A child band of that name, bound to the field of that name.
    static TnGridBand* AddChildBands(TnGridBand* pai, const QString& nome);
    // CLASSIFCLIENTE and CLASSIFFORNEC of the plan configuration and every CLASSIFCONTA of the
    // persons' configuration, upper case.
    static QSet<QString> ClassifPessoas(int codigoEmpresa);
};

} // namespace queries::patrimonial
