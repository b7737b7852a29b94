// Classification helpers and the registration-number account lookup.
#include "host/product/Wosfuncoes_U.h"

#include "host/core/Excecoes.h"
#include "host/product/Nutilproduto_U.h"

#include <QRegularExpression>

namespace Wosfuncoes_u {

// Cuts at the last dot, so "1.1.02" gives "1.1" and "1", which has no dot, gives an empty text
// that ends a climb through the levels.
QString RetirarUltimoNivelClassificacao(const QString& classificacao)
{
    const QString c = classificacao.trimmed();
    const int pos = c.lastIndexOf('.');
    return pos < 0 ? QString() : c.left(pos);
}

// False means only that the text is not a formatted number, and `conta` is then untouched. A
// formatted number either sets `conta` or throws.
bool VerificarContaCtbInscrFederal(qint64& conta, const QString& texto, int codigoEmpresa)
{
    static const QRegularExpression cpf(QStringLiteral("^\\d{3}\\.\\d{3}\\.\\d{3}-\\d{2}$"));
    static const QRegularExpression cnpj(QStringLiteral("^\\d{2}\\.\\d{3}\\.\\d{3}/\\d{4}-\\d{2}$"));
    const QString t = texto.trimmed();
    if (!cpf.match(t).hasMatch() && !cnpj.match(t).hasMatch())
        return false;
    QString digitos;
    for (QChar c : t)
        if (c.isDigit())
            digitos += c;
    using namespace Nutilproduto;
    // The stored number is compared by digits alone. The order by group makes the choice
    // repeatable: the lowest group wins, and within it the client account is tried before the
    // supplier account.
    const QList<QVariantList> contas = PegarLinhas(
        QStringLiteral("select G.CONTACTBCLI, G.CONTACTBFOR from PESSOA P "
                       "join GRUPESSOACONTACTB G on G.CODIGOPESSOA = P.CODIGOPESSOA "
                       "where P.INSCRFEDERAL = ? order by G.CODIGOGRUPESSOA"),
        {digitos});
    for (const QVariantList& l : contas) {
        for (const QVariant& v : l) {
            const qint64 c = ParaInt64(v);
            // The group accounts are not tied to a company, so each candidate must also exist in
            // this company's chart before it is taken.
            if (c > 0 && PegarTemRegistro(
                    QStringLiteral("select 1 from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
                    {codigoEmpresa, c})) {
                conta = c;
                return true;
            }
        }
    }
    throw Exception(QStringLiteral("Nenhuma conta contábil encontrada para a inscrição federal %1.").arg(t));
}

} // namespace Wosfuncoes_u

namespace Nutil {

// With "9.99.999" the text "1102" becomes "1.10.2": the digits run out before the last two 9s.
QString FormatarClassificacao(const QString& mascara, const QString& texto)
{
    if (mascara.isEmpty())
        return texto;
    QString digitos;
    for (QChar c : texto)
        if (c.isDigit())
            digitos += c;
    QString saida;
    int i = 0;
    // Separators wait here until another digit follows, so "110" ends as "1.10" without a trailing
    // dot.
    QString pendente;
    for (QChar m : mascara) {
        if (i >= digitos.size())
            break;
        if (m == '9') {
            saida += pendente;
            pendente.clear();
            saida += digitos.at(i++);
        } else {
            pendente += m;
        }
    }
    return saida;
}

} // namespace Nutil
