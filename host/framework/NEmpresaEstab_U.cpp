// Company and branch pairs of a selection and their message nodes.
#include "host/framework/NEmpresaEstab_U.h"

#include "host/core/Nutilinclusao_U.h"

// Lists the company and branch pairs two selections name and builds their message nodes. The fixed
// "1 = 1" lets each filter append its condition or nothing, with values collected in `params`. The
// inner join leaves out companies without branches.
Nutildb::TnResultadoSQL CriarListaEmpresaEstab(const QString& empresas, const QString& estabs)
{
    QVariantMap params;
    const QString sql = QStringLiteral("select E.CODIGOEMPRESA, E.NOMEEMPRESA, S.CODIGOESTAB, S.NOMEESTAB, S.APELIDOESTAB "
                                       "from EMPRESA E join ESTAB S on S.CODIGOEMPRESA = E.CODIGOEMPRESA where 1 = 1")
        + Nutilinclusao::FilterInterval(empresas.trimmed(), QStringLiteral("E.CODIGOEMPRESA"), params)
        + Nutilinclusao::FilterInterval(estabs.trimmed(), QStringLiteral("S.CODIGOESTAB"), params)
        + QStringLiteral(" order by E.CODIGOEMPRESA, S.CODIGOESTAB");
    return Nutildb::AbrirSQL(sql, params);
}

QString ChaveNoEstab(int codigoEmpresa, int codigoEstab)
{
    // The separator keeps pairs apart: 1 and 12 give "1;12", while 11 and 2 give "11;2".
    return QString::number(codigoEmpresa) + QLatin1Char(';') + QString::number(codigoEstab);
}

TnNoMensagem CriarNoEstab(TnControleMensagem& controle, int codigoEmpresa, const QString& nomeEmpresa, int codigoEstab,
                          const QString& nomeEstab)
{
    // The company's node comes first because the branch's node needs it as parent; later branches
    // of that company reach it by the same key.
    const TnNoMensagem empresa = controle.NoChave(QString::number(codigoEmpresa),
                                                  CriarTextoItemEmpresa(codigoEmpresa, nomeEmpresa), ntmEmpresa);
    return controle.NoChave(ChaveNoEstab(codigoEmpresa, codigoEstab), CriarTextoItemEstab(codigoEstab, nomeEstab),
                            ntmInformacao, empresa);
}
