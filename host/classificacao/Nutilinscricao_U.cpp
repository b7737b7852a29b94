// Federal registrations and alias suggestion.
#include "host/classificacao/Nutilinscricao_U.h"

#include "host/core/Nutil_U.h"
#include "host/data/Field_U.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NDMClientDataSet_U.h"

#include <QStringList>

namespace Nutil {

namespace {
// Check digit of a modulo-11 weighting: weights run from `pesoInicial` down to 2, then restart at 9
// when `pesoMaximo` is 9 (CNPJ), or run straight down (CPF).
int DigitoModulo11(const QString& digitos, int quantos, int pesoInicial, int pesoMaximo)
{
    int soma = 0;
    int peso = pesoInicial;
    for (int i = 0; i < quantos; ++i) {
        soma += digitos.at(i).digitValue() * peso;
        // For a CNPJ starting at 5 the weights are 5, 4, 3, 2, 9, 8, ... 2. For a CPF the weight
        // reaches 2 exactly on the last digit (10 to 2 over nine digits, 11 to 2 over ten), so its
        // `pesoMaximo` of 0 is never applied.
        peso = peso == 2 ? pesoMaximo : peso - 1;
    }
    const int resto = soma % 11;
    // Remainders 0 and 1 would give 11 and 10, which do not fit in one digit, so both become 0.
    return resto < 2 ? 0 : 11 - resto;
}

// An empty result means refusal. Shorter numbers are padded with zeros on the left unless the
// exact size is forced, which accepts registrations that lost their leading zeros.
QString PrepararDigitos(const QString& texto, int tamanho, bool forcarTamanho)
{
    const QString d = LimparStrToInteger(texto);
    if (d.isEmpty() || d.size() > tamanho || (forcarTamanho && d.size() != tamanho))
        return QString();
    return d.rightJustified(tamanho, QLatin1Char('0'));
}

// Needed because repeated digits can satisfy the arithmetic: 111.111.111-11 has sums 54 and 65,
// both with remainder 10, giving check digits 1 and 1. The text must not be empty, so callers test
// that first.
bool Repetido(const QString& d) { return d.count(d.at(0)) == d.size(); }
} // namespace

QString FormatarInscrFederal(const QString& texto, int tipo)
{
    const QString d = LimparStrToInteger(texto);
    if (d.isEmpty())
        return QString();
    struct Layout { int tamanho; const char* molde; };
    static const Layout layouts[] = {{11, "999.999.999-99"}, {14, "99.999.999/9999-99"}, {12, "99.999.99999/99"}};
    // An unknown type or too many digits returns the bare digits, so nothing is cut off.
    if (tipo < 0 || tipo > 2 || d.size() > layouts[tipo].tamanho)
        return d;
    // Padding gives every 9 of the layout a digit to take: "191" as type 0 becomes
    // "000.000.001-91".
    const QString cheio = d.rightJustified(layouts[tipo].tamanho, QLatin1Char('0'));
    QString saida;
    int i = 0;
    for (const char* m = layouts[tipo].molde; *m; ++m)
        saida += *m == '9' ? cheio.at(i++) : QChar::fromLatin1(*m);
    return saida;
}

bool ValidarCPF(const QString& texto, bool forcarTamanho)
{
    const QString d = PrepararDigitos(texto, 11, forcarTamanho);
    if (d.isEmpty() || Repetido(d))
        return false;
    // The second digit is computed over ten digits, the first check digit included.
    return DigitoModulo11(d, 9, 10, 0) == d.at(9).digitValue() && DigitoModulo11(d, 10, 11, 0) == d.at(10).digitValue();
}

bool ValidarCNPJ(const QString& texto, bool forcarTamanho)
{
    const QString d = PrepararDigitos(texto, 14, forcarTamanho);
    if (d.isEmpty() || Repetido(d))
        return false;
    return DigitoModulo11(d, 12, 5, 9) == d.at(12).digitValue() && DigitoModulo11(d, 13, 6, 9) == d.at(13).digitValue();
}

bool ValidarCEI(const QString& texto, bool forcarTamanho)
{
    const QString d = PrepararDigitos(texto, 12, forcarTamanho);
    if (d.isEmpty() || Repetido(d))
        return false;
    static const int pesos[] = {7, 4, 1, 8, 5, 2, 1, 6, 3, 7, 4};
    int soma = 0;
    for (int i = 0; i < 11; ++i)
        soma += d.at(i).digitValue() * pesos[i];
    // Adds the units and tens of the sum: 132 gives 2 + 3 = 5, so the check digit is 5. The outer
    // % 10 below turns a result of 10 into 0.
    const int somaDigitos = soma % 10 + (soma / 10) % 10;
    return (10 - somaDigitos % 10) % 10 == d.at(11).digitValue();
}

bool ValidarInscrFederal(const QString& texto, int tipo, bool forcarTamanho)
{
    switch (tipo) {
    case nifCPF: return ValidarCPF(texto, forcarTamanho);
    case nifCNPJ: return ValidarCNPJ(texto, forcarTamanho);
    case nifCEI: return ValidarCEI(texto, forcarTamanho);
    default: return false;
    }
}

int TipoInscrFederal(const QString& texto)
{
    const qsizetype n = LimparStrToInteger(texto).size();
    if (n == 0)
        return nifInvalida;
    // The digit count alone picks the kind. Up to 11 digits are tried as a CPF with lost zeros
    // restored, exactly 12 only as a CEI, and anything longer as a CNPJ.
    if (n <= 11)
        return ValidarCPF(texto, false) ? nifCPF : nifInvalida;
    if (n == 12)
        return ValidarCEI(texto) ? nifCEI : nifInvalida;
    return ValidarCNPJ(texto, false) ? nifCNPJ : nifInvalida;
}

QString SugerirApelido(const QString& descricao, int tamanho)
{
    if (tamanho <= 0)
        return QString();
    static const QStringList conectivos{"DE", "DA", "DO", "DAS", "DOS", "E", "A", "O", "EM"};
    QString limpo;
    // Punctuation becomes a space, so it separates words instead of joining them. Upper case is
    // needed to match the connectives listed above.
    for (QChar c : ExcluiAcentos(descricao).toUpper())
        limpo += c.isLetterOrNumber() ? c : QLatin1Char(' ');
    QStringList palavras = limpo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList sem;
    for (const QString& p : palavras)
        if (!conectivos.contains(p))
            sem << p;
    // A description made up only of connectives keeps them, so it still yields an alias.
    if (!sem.isEmpty())
        palavras = sem;
    if (palavras.join(QString()).size() <= tamanho)
        return palavras.join(QString());
    // each word gets an even share; what a short word leaves goes to the words after it
    QString saida;
    int restantes = int(palavras.size());
    for (const QString& p : palavras) {
        const int livre = tamanho - int(saida.size());
        if (livre <= 0)
            break;
        // With 10 places, COMERCIAL SILVA LTDA gets 10/3 = 3, 7/2 = 3 and 4/1 = 4 letters:
        // "COMSILLTDA". The minimum of 1 matters when words outnumber the places left; the first
        // ones then get a letter each until the space runs out.
        const int parte = qMax(1, livre / restantes);
        saida += p.left(parte);
        --restantes;
    }
    return saida.left(tamanho);
}

void SugerirApelidoDaDescricao(TnDMClientDataSet& cadastro, const QString& campoApelido, const QString& campoDescricao,
                               int tamanho)
{
    const TDataSetState st = cadastro.nClientDataSet->State();
    if ((st != dsInsert && st != dsEdit) || cadastro.SetandoValorManut())
        return;
    TField* apelido = cadastro.Campo(campoApelido);
    TField* descr = cadastro.Campo(campoDescricao);
    if (descr->AsString().trimmed().isEmpty())
        return;
    // An alias already filled survives while the description equals its old value; once the
    // description differs, the suggestion replaces it, even if it was typed by hand.
    if (apelido->AsString().trimmed().isEmpty() || descr->OldValue().toString() != descr->AsString())
        cadastro.TnSetValorManut(apelido, SugerirApelido(descr->AsString(), tamanho));
}

} // namespace Nutil
