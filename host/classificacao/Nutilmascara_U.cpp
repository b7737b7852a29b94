// Group masks, typing control and the account lookup text.
#include "host/classificacao/Nutilmascara_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QList>
#include <QStringList>

namespace Nutilmascara {

bool ValidarMascaraPlanoContas(const QString& mascara)
{
    if (mascara.isEmpty() || mascara.size() > 30)
        return false;
    const QStringList niveis = mascara.split(QLatin1Char('.'));
    if (niveis.first() != QLatin1String("9"))
        return false;
    for (const QString& n : niveis) {
        if (n.isEmpty())
            return false;
        for (QChar c : n)
            if (c != QLatin1Char('9'))
                return false;
    }
    return true;
}

void ValidarMascaraGrupo(const QString& campo, const QString& mascara, int grupo)
{
    if (!mascara.startsWith(QLatin1String("9.")))
        throw EnField(campo, Format(Woconsts::VornSValidarPrimDigClassificacao(), {grupo}));
    if (!ValidarMascaraPlanoContas(mascara))
        throw EnField(campo, Format(Woconsts::VornSFormatoMascGrupoInvalido(), {grupo}));
}

bool TeclaClassificacao(int tecla)
{
    return (tecla >= 48 && tecla <= 57) || (tecla >= 96 && tecla <= 105) || tecla == 110 || tecla == 188
        || tecla == 190 || tecla == 194;
}

namespace {
bool TeclaSeparador(int tecla) { return tecla == 110 || tecla == 188 || tecla == 190 || tecla == 194; }
} // namespace

QString ControlarDigitoClassificacao(int tecla, const QString& texto, const QString& mascara)
{
    if (!TeclaClassificacao(tecla) || mascara.isEmpty() || texto.isEmpty() || !texto.at(0).isDigit())
        return texto;
    const QString formatado = Nutil::FormatarClassificacao(mascara, texto);
    if (!TeclaSeparador(tecla) || formatado.isEmpty())
        return formatado;
    // close the level being typed: zeros on its left up to the mask's width, then the separator
    const QStringList larguras = mascara.split(QLatin1Char('.'));
    QStringList niveis = formatado.split(QLatin1Char('.'));
    const int k = niveis.size() - 1;
    if (k >= larguras.size())
        return formatado;
    niveis[k] = niveis[k].rightJustified(larguras.at(k).size(), QLatin1Char('0'));
    QString saida = niveis.join(QLatin1Char('.'));
    if (k + 1 < larguras.size())
        saida += QLatin1Char('.');
    return saida;
}

} // namespace Nutilmascara

namespace Wosfuncoes_u {
bool ClassificacaoSemCaracteresReservados(const QString& classificacao)
{
    for (const QChar c : classificacao)
        if (c == u'%' || c == u'_' || c == u'\'' || c == u'"')
            return false;
    return true;
}

bool ClassificacaoConfereMascara(const QString& classificacao, const QString& mascara)
{
    if (classificacao.size() > mascara.size())
        return false;
    for (qsizetype i = 0; i < classificacao.size(); ++i) {
        const QChar m = mascara.at(i), c = classificacao.at(i);
        if (m == u'9' ? !(c >= u'0' && c <= u'9') : c != m)
            return false;
    }
    return classificacao.size() == mascara.size() || mascara.at(classificacao.size()) == u'.';
}

int QtdNiveis(const QString& classificacao)
{
    return int(classificacao.trimmed().split(QLatin1Char('.'), Qt::SkipEmptyParts).size());
}
} // namespace Wosfuncoes_u

namespace Nutil {

int GrupoClassificacaoEstrito(const QString& classificacao)
{
    if (classificacao.isEmpty())
        return -1;
    const QChar c = classificacao.at(0);
    return c >= QLatin1Char('1') && c <= QLatin1Char('9') ? c.digitValue() : -1;
}

int GrupoClassificacao(const QString& classificacao)
{
    const int g = GrupoClassificacaoEstrito(classificacao);
    return g < 0 ? 1 : g;
}

QString DescrContaLookup(const QString& classificacao, int tipoConta, const QString& descricao)
{
    const QString marca = tipoConta == 1 ? QStringLiteral(" ") : QStringLiteral(".");
    return (classificacao + QStringLiteral("  ") + marca + QStringLiteral("  ") + descricao)
        .left(TamanhoDescrContaLookup);
}

} // namespace Nutil
