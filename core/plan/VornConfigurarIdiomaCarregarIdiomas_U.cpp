// Languages of the language configuration.
#include "core/plan/VornConfigurarIdiomaCarregarIdiomas_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/data/NutildbDataSet_U.h"

// Reads the languages from IDIOMA, narrowed by the codes given at construction, and hands the
// cursor to the caller. An empty result is not returned: it raises an exception, so a caller that
// receives a cursor can count on at least one language.
std::shared_ptr<ICarregarIdiomas> TnConfigurarIdiomaCarregarIdiomas::New(const QString& codigosIdioma)
{
    return std::make_shared<TnConfigurarIdiomaCarregarIdiomas>(codigosIdioma);
}

TnClientDataSet* TnConfigurarIdiomaCarregarIdiomas::Executar()
{
    QVariantMap params;
    // ordered by code, so the columns come in the same order on every engine
    const QString sql = QStringLiteral("select CODIGOIDIOMA, DESCRIDIOMA from IDIOMA where 0 = 0")
                        + FiltroInclusion(VornConfigIdioma::kCodigoIdioma, m_codigos.trimmed(), params)
                        + QStringLiteral(" order by CODIGOIDIOMA");
    TnClientDataSet* idiomas = Nutildb::ExecutarSQL(sql, params);
    if (idiomas->IsEmpty()) {
        // Released before the throw, since the caller never receives the pointer and could not
        // free it.
        Nutildb::DestruirSQL(idiomas);
        throw Exception(QStringLiteral("Nenhum Idioma foi cadastrado ou o idioma selecionado não existe, cadastre um "
                                       "idioma antes de continuar."));
    }
    return idiomas;
}
