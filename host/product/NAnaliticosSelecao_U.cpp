// Analytic codes of a selection in a classified register.
#include "host/product/NAnaliticosSelecao_U.h"

#include "host/core/Nutilinclusao_U.h"
#include "host/db/NDMConexao_U.h"

#include <QStringList>
#include <set>

namespace Nutilanaliticos {

const TnCadastroClassificado kPlanoEspec{"PLANOESPEC", "CONTACTB", "TIPOCONTA", "CLASSIFCONTA"};
const TnCadastroClassificado kCentroCusto{"CENTROCUSTO", "CODIGOCENTROCUSTO", "TIPOCENTROCUSTO", "CLASSIFCENTROCUSTO"};

QString PegarAnaliticos(const TnCadastroClassificado& c, int codigoEmpresa, const QString& selecao)
{
    if (selecao.trimmed().isEmpty())
        return QString();
    QVariantMap params{{QStringLiteral("pEmpresa"), codigoEmpresa}};
    const QString filtro = Nutilinclusao::FilterInterval(selecao, QLatin1String(c.codigo), params);
    std::set<qint64> analiticos;
    QStringList sinteticos;
    auto cur = ConexaoHost().ExecuteQuery(QStringLiteral("select %1, %2, %3 from %4 where CODIGOEMPRESA = :pEmpresa")
                                                  .arg(QLatin1String(c.codigo), QLatin1String(c.tipo),
                                                       QLatin1String(c.classif), QLatin1String(c.tabela))
                                              + filtro,
                                          params);
    while (cur->Next()) {
        if (cur->Value(1).toInt() == 1)
            sinteticos << cur->Value(2).toString().trimmed();
        else
            analiticos.insert(cur->Value(0).toLongLong());
    }
    for (const QString& classif : sinteticos) {
        if (classif.isEmpty())
            continue;
        QString padrao = classif;
        padrao.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
            .replace(QLatin1Char('%'), QLatin1String("\\%"))
            .replace(QLatin1Char('_'), QLatin1String("\\_"));
        auto sob = ConexaoHost().ExecuteQuery(
            QStringLiteral("select %1 from %2 where CODIGOEMPRESA = :pEmpresa and %3 <> 1 "
                           "and %4 like :pClassif escape '\\'")
                .arg(QLatin1String(c.codigo), QLatin1String(c.tabela), QLatin1String(c.tipo), QLatin1String(c.classif)),
            QVariantMap{{QStringLiteral("pEmpresa"), codigoEmpresa}, {QStringLiteral("pClassif"), padrao + QLatin1Char('%')}});
        while (sob->Next())
            analiticos.insert(sob->Value(0).toLongLong());
    }
    QStringList saida;
    for (qint64 codigo : analiticos)
        saida << QString::number(codigo);
    return saida.join(QLatin1Char(';'));
}

} // namespace Nutilanaliticos
