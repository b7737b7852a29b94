// Formula functions of the spreadsheet reports. This system has no spreadsheet report data
// module, so the company and page functions always give their placeholder texts.
#include "workarea/nOPlanilha_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NRepositorioFuncoesPlanilha_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <cmath>
#include <limits>

namespace {
using R = TnResultadoFormula;

// the longest text a cell holds: a longer repetition is refused
constexpr int kMaxTextoCelula = 32767;

struct Funcao
{
    const char* nome;
    int id;
    int parametros;
    R (*fn)(const QVariantList&);
};

bool EhNumero(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QString Texto(const QVariantList& p, int i)
{
    if (i >= p.size() || p[i].isNull())
        return QString();
    if (p[i].typeId() == QMetaType::Double || p[i].typeId() == QMetaType::Float)
        return FloatToStr(p[i].toDouble());
    return p[i].toString();
}

// A parameter read as a number; a text that is not one throws.
double Numero(const QVariantList& p, int i)
{
    if (i >= p.size() || p[i].isNull())
        return 0;
    if (p[i].typeId() == QMetaType::Bool)
        return p[i].toBool() ? 1 : 0;
    if (EhNumero(p[i]))
        return p[i].toDouble();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double v = StrToFloatDef(p[i].toString().trimmed(), nan);
    if (std::isnan(v))
        throw Exception(QStringLiteral("Valor não numérico: %1").arg(p[i].toString()));
    return v;
}

// A date-time parameter: a date value, or the spreadsheet's day number (days since 30/12/1899).
QDateTime DataHora(const QVariantList& p, int i)
{
    if (i < p.size() && p[i].typeId() == QMetaType::QDateTime)
        return p[i].toDateTime();
    if (i < p.size() && p[i].typeId() == QMetaType::QDate)
        return p[i].toDate().startOfDay();
    const double serial = Numero(p, i);
    const double dias = std::floor(serial);
    const qint64 ms = qint64(std::llround((serial - dias) * 86400000.0));
    return QDateTime(QDate(1899, 12, 30).addDays(qint64(dias)), QTime(0, 0)).addMSecs(ms);
}

R gerEMP(const QVariantList& p) { return R::Valor(QStringLiteral("Emp(") + Texto(p, 0) + QStringLiteral(")")); }

R gerPAG(const QVariantList&) { return R::Valor(QStringLiteral("Pag()")); }

R FORMATARDATAHORA(const QVariantList& p)
{
    const QString formato = p.size() >= 2 ? Texto(p, 1) : QString();
    const QDateTime dh = DataHora(p, 0);
    if (!formato.isEmpty())
        return R::Valor(FormatDateTime(formato, dh));
    // the standard short date, and the time when there is one
    return R::Valor(dh.time() == QTime(0, 0) ? FormatDateTime(QStringLiteral("dd/mm/yyyy"), dh)
                                             : FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), dh));
}

R FMTNUM(const QVariantList& p)
{
    QString formato = Texto(p, 1);
    formato.replace(QLatin1Char('9'), QLatin1Char('#'));
    return R::Valor(FormatFloat(formato, Numero(p, 0)));
}

R REPT(const QVariantList& p)
{
    // halves round to the even count
    const double n = p.size() >= 2 ? std::nearbyint(Numero(p, 1)) : 0;
    const QString texto = Texto(p, 0);
    if (n <= 0 || texto.isEmpty())
        return R::Valor(QString());
    if (n * double(texto.size()) > kMaxTextoCelula)
        return R::ErroValor();
    return R::Valor(texto.repeated(qsizetype(n)));
}

const Funcao kFuncoes[] = {
    {"gerEMP", 2054, 2, gerEMP},
    {"gerPAG", 2059, 0, gerPAG},
    {"FORMATARDATAHORA", 2060, 2, FORMATARDATAHORA},
    {"FMTNUM", 2075, 2, FMTNUM},
    {"REPT", 2061, 2, REPT},
};
} // namespace

namespace nOPlanilha {

void AdicionarUnidade(TnBiblioteca& biblioteca)
{
    // the functions leave with the library, so no sheet calls into an unloaded one
    biblioteca.Unidade(
        QStringLiteral("nOPlanilha_U"),
        [] {
            for (const Funcao& f : kFuncoes)
                RepositorioFuncoesPlanilha().Registrar({QString::fromLatin1(f.nome), f.id, f.parametros, f.fn});
        },
        [] {
            for (const Funcao& f : kFuncoes)
                RepositorioFuncoesPlanilha().Remover(QString::fromLatin1(f.nome));
        });
}

} // namespace nOPlanilha
