// Balance sheet: shared routines of its stages.
#include "core/queries/VornConsultaBalancoPatrimonialFuncoes_U.h"

#include "host/data/NGridBands_U.h"
#include "host/data/NutildbDataSet_U.h"

namespace queries::patrimonial {

// Serves the other stages with two database lookups and one band helper, all static and without
// shared state. GetDadosEmpresa reads the first row of the join of branch and company, and leaves
// both texts empty when no row matches. ClassifPessoas gathers classifications from two
// configuration tables into one set.
TDadosEmpresa TVornConsultaBalancoPatrimonialFuncoes::GetDadosEmpresa(int codigoEmpresa, int codigoEstab)
{
    TDadosEmpresa d;
    Nutildb::TnResultadoSQL r = Nutildb::AbrirSQL(
        QStringLiteral("select E.NOMEEMPRESA, B.INSCRFEDERAL from ESTAB B join EMPRESA E on E.CODIGOEMPRESA = B.CODIGOEMPRESA "
                       "where B.CODIGOEMPRESA = :pEmpresa and B.CODIGOESTAB = :pEstab"),
        {{QStringLiteral("pEmpresa"), codigoEmpresa}, {QStringLiteral("pEstab"), codigoEstab}});
    if (!r->IsEmpty()) {
        d.NomeEmpresa = r->Fields(0)->AsString().trimmed();
        d.InscrFederal = r->Fields(1)->AsString().trimmed();
    }
    return d;
}

// One name serves as band and field, so it must match the dataset's field with its prefix, as in
// "AtivoCodigoConta".
TnGridBand* TVornConsultaBalancoPatrimonialFuncoes::AddChildBands(TnGridBand* pai, const QString& nome)
{
    return pai->AddField(nome);
}

// Entries are trimmed and upper-cased, so a lookup must use the same form: " 1.1.2a " is stored as
// "1.1.2A". Duplicates between the two tables collapse in the set.
QSet<QString> TVornConsultaBalancoPatrimonialFuncoes::ClassifPessoas(int codigoEmpresa)
{
    QSet<QString> r;
    const QVariantMap p{{QStringLiteral("pEmpresa"), codigoEmpresa}};
    Nutildb::TnResultadoSQL cfg = Nutildb::AbrirSQL(
        QStringLiteral("select CLASSIFCLIENTE, CLASSIFFORNEC from CFGPLANOESPEC where CODIGOEMPRESA = :pEmpresa"), p);
    // Both columns of each row are read, and a blank one is skipped so that no empty
    // classification enters the set.
    for (cfg->First(); !cfg->Eof(); cfg->Next())
        for (int i = 0; i < 2; ++i)
            if (const QString c = cfg->Fields(i)->AsString().trimmed(); !c.isEmpty())
                r.insert(c.toUpper());
    Nutildb::TnResultadoSQL pessoas = Nutildb::AbrirSQL(
        QStringLiteral("select CLASSIFCONTA from CFGPLANOESPECPESSOA where CODIGOEMPRESA = :pEmpresa"), p);
    for (pessoas->First(); !pessoas->Eof(); pessoas->Next())
        if (const QString c = pessoas->Fields(0)->AsString().trimmed(); !c.isEmpty())
            r.insert(c.toUpper());
    return r;
}

} // namespace queries::patrimonial
