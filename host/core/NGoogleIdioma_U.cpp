// Languages of the web translator: names and codes in the translator's order.
#include "host/core/NGoogleIdioma_U.h"

#include "host/core/Excecoes.h"

namespace {

// Turns the translator's language enumeration into codes and shown names, and cleans translated
// text before it is kept. One constant table, indexed by the enumeration's number, serves both
// directions: lookups by language pass through a range check, and lookups by code scan the table
// from the top. The picker list is built from the same table in the same order. The text filter
// does not use the table, and nothing here changes state between calls.
struct Idioma { const char* nome; const char* codigo; };

// The position is the language: entry 46 is Portuguese because giPortugues is 46. Adding or moving
// an entry means the same change in the enumeration, and a list shorter than the declared size
// would leave null pointers at the end.
constexpr Idioma kIdiomas[Nutil::QuantidadeIdiomasGoogle] = {
    {"Afrikaans", "af"}, {"Albanês", "sq"}, {"Árabe", "ar"}, {"Azerbaijano", "az"}, {"Basco", "eu"},
    {"Bengali", "bn"}, {"Bielorrussa", "be"}, {"Búlgaro", "bg"}, {"Catalão", "ca"},
    {"Chinês Simplificado", "zh-CN"}, {"Tradicional Chinesa", "zh-TW"}, {"Croata", "hr"},
    {"Tcheco", "cs"}, {"Dinamarquês", "da"}, {"Holandês", "nl"}, {"Inglês", "en"},
    {"Esperanto", "eo"}, {"Estoniano", "et"}, {"Filipino", "tl"}, {"Finlandês", "fi"},
    {"Francês", "fr"}, {"Galego", "gl"}, {"Georgiano", "ka"}, {"Alemão", "de"}, {"Grego", "el"},
    {"Gujarati", "gu"}, {"Crioulo Haitiano", "ht"}, {"Hebraico", "iw"}, {"Hindi", "hi"},
    {"Húngaro", "hu"}, {"Islandês", "is"}, {"Indonésio", "id"}, {"Irlandês", "ga"},
    {"Italiano", "it"}, {"Japonês", "ja"}, {"Kannada", "kn"}, {"Coreano", "ko"}, {"Latim", "la"},
    {"Letão", "lv"}, {"Lituano", "lt"}, {"Macedónio", "mk"}, {"Malaio", "ms"}, {"Maltês", "mt"},
    {"Norueguês", "no"}, {"Persa", "fa"}, {"Polonês", "pl"}, {"Português", "pt"},
    {"Romeno", "ro"}, {"Russo", "ru"}, {"Sérvio", "sr"}, {"Eslovaco", "sk"}, {"Esloveno", "sl"},
    {"Espanhol", "es"}, {"Swahili", "sw"}, {"Sueco", "sv"}, {"Tâmil", "ta"}, {"Telugu", "te"},
    {"Thai", "th"}, {"Turco", "tr"}, {"Ucraniano", "uk"}, {"Urdu", "ur"}, {"Vietnamita", "vi"},
    {"Galês", "cy"}, {"Ídich", "yi"},
};

const Idioma& De(Nutil::TnGoogleIdioma idioma)
{
    const int i = int(idioma);
    // An enum class can hold any int after a cast, so a number from outside is checked here before
    // it indexes the table; 64 is the first refused.
    if (i < 0 || i >= Nutil::QuantidadeIdiomasGoogle)
        throw Exception(QStringLiteral("Idioma do tradutor desconhecido: %1.").arg(i));
    return kIdiomas[i];
}

} // namespace

namespace Nutil {

QString TnGoogleIdiomaToStr(TnGoogleIdioma idioma) { return QString::fromLatin1(De(idioma).codigo); }

TnGoogleIdioma StrToTnGoogleIdioma(const QString& codigo)
{
    // Blanks are cut first, so " ZH-cn " finds "zh-CN"; an empty code matches no entry and raises
    // the Exception below.
    const QString c = codigo.trimmed();
    for (int i = 0; i < QuantidadeIdiomasGoogle; ++i)
        if (c.compare(QLatin1String(kIdiomas[i].codigo), Qt::CaseInsensitive) == 0)
            return TnGoogleIdioma(i);
    throw Exception(QStringLiteral("Idioma do tradutor desconhecido: %1.").arg(c));
}

QString NomeIdiomaGoogle(TnGoogleIdioma idioma) { return QString::fromUtf8(De(idioma).nome); }

QStringList ItensIdiomaGoogle()
{
    QStringList r;
    // No name holds "=", so the first one in an item parts the name from the code, as in
    // "Galês=cy".
    for (const Idioma& i : kIdiomas)
        r << QString::fromUtf8(i.nome) + QLatin1Char('=') + QString::fromLatin1(i.codigo);
    return r;
}

QString FiltrarTraducao(const QString& texto)
{
    // the apostrophe stays: "l'actif", "owner's equity"; texts reach the database bound
    static const QString sinais = QStringLiteral(" !\"'()+,-./:;<=>?@[\\]_{|}");
    QString r;
    // Each character gives at most one, so the input's size is enough.
    r.reserve(texto.size());
    for (const QChar c : texto) {
        // Only the line feed becomes a blank; a carriage return falls through and is dropped, so
        // "a$\r\nb" gives "a b".
        if (c == QLatin1Char('\n'))
            r += QLatin1Char(' ');
        else if (c.isLetterOrNumber() || c.isMark() || sinais.contains(c))
            r += c;
    }
    return r;
}

} // namespace Nutil
