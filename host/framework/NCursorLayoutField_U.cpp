// Layout field: its text in a line and the typed value.
#include "host/framework/NCursorLayoutField_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/framework/Ugeraarquivo_U.h"

#include <QDate>

QStringView TnCursorLayoutField::Texto(QStringView linha, const std::vector<QStringView>* partes) const
{
    if (partes)
        return size_t(Indice - 1) < partes->size() ? (*partes)[size_t(Indice - 1)] : QStringView();
    if (Inicio - 1 >= linha.size())
        return QStringView();
    return linha.mid(Inicio - 1, Tamanho);
}

QVariant TnCursorLayoutField::Converter(QStringView texto) const
{
    const QStringView t = Tipo == TnTipoLayoutField::Texto ? texto : texto.trimmed();
    if (Tipo == TnTipoLayoutField::Texto)
        return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed().toString());
    if (t.isEmpty())
        return QVariant();
    auto recusar = [&] {
        return Exception(QStringLiteral("Valor \"%1\" inválido para o campo \"%2\"!").arg(t.toString(), Nome));
    };
    switch (Tipo) {
    case TnTipoLayoutField::Inteiro: {
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        if (!ok)
            throw recusar();
        return v;
    }
    case TnTipoLayoutField::Numero: {
        if (!Formato.isEmpty()) {
            // implied decimals: "0000012345" with 2 = 123.45
            bool ok = false;
            const qint64 v = t.toLongLong(&ok);
            if (!ok)
                throw recusar();
            const int casas = Formato.toInt();
            if (casas >= 0 && casas <= Decimal::Escala) {
                // exact: the value scaled, no division
                static constexpr qint64 kPotencias[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
                return QVariant::fromValue(Decimal::FromRaw(Decimal::Bruto(v) * kPotencias[Decimal::Escala - casas]));
            }
            const auto d = Decimal::Div(Decimal(v), Decimal::FromText(QStringLiteral("1%1").arg(QString(casas, QLatin1Char('0')))));
            return QVariant::fromValue(d);
        }
        // read as typed input: "1.000" is one thousand, "1.234,56" and "1234,56" as written
        const QString n = Nutil::NormalizarNumeroDigitado(t);
        const auto d = n.isEmpty() ? std::nullopt : Decimal::Parse(n);
        if (!d)
            throw recusar();
        return QVariant::fromValue(*d);
    }
    case TnTipoLayoutField::Data: {
        const QDate d = Ugeraarquivo::LerData(t, Formato.isEmpty() ? QStringLiteral("DDMMYYYY") : Formato.toUpper());
        if (!d.isValid())
            throw recusar();
        return d;
    }
    default: break;
    }
    return QVariant();
}
