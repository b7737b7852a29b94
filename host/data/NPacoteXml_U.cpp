// XML data packets of datasets.
#include "host/data/NPacoteXml_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

const struct { TFieldType tipo; const char* nome; } kTipos[] = {
    {ftFixedChar, "fixedchar"}, {ftString, "string"}, {ftMemo, "memo"}, {ftSmallint, "i2"}, {ftInteger, "i4"},
    {ftLargeint, "i8"}, {ftFloat, "r8"}, {ftFMTBcd, "fixedFMT"}, {ftDate, "date"}, {ftTimeStamp, "dateTime"},
    {ftBlob, "bin.hex"}, {ftBoolean, "boolean"},
};

QString NomeTipo(TFieldType t)
{
    for (const auto& k : kTipos)
        if (k.tipo == t)
            return QString::fromLatin1(k.nome);
    throw Exception(QStringLiteral("Tipo de campo sem representação no pacote XML."));
}

TFieldType TipoDoNome(QStringView nome, const QString& arquivo)
{
    for (const auto& k : kTipos)
        if (nome == QLatin1String(k.nome))
            return k.tipo;
    throw Exception(QStringLiteral("Arquivo \"%1\" inválido: tipo de campo \"%2\" desconhecido.").arg(arquivo, nome.toString()));
}

QString Texto(const TField& f)
{
    const QVariant v = f.Value();
    switch (f.DataType()) {
    case ftDate: return v.toDate().toString(Qt::ISODate);
    case ftTimeStamp: return v.toDateTime().toString(Qt::ISODateWithMs);
    case ftBlob: return QString::fromLatin1(v.toByteArray().toHex());
    case ftBoolean: return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ftFloat: return QString::number(v.toDouble(), 'g', 17);
    case ftFMTBcd: return f.AsDecimal().ToString();
    default: return v.toString();
    }
}

QVariant Valor(TFieldType tipo, const QString& texto)
{
    switch (tipo) {
    case ftDate: return QDate::fromString(texto, Qt::ISODate);
    case ftTimeStamp: return QDateTime::fromString(texto, Qt::ISODateWithMs);
    case ftBlob: return QByteArray::fromHex(texto.toLatin1());
    case ftBoolean: return texto == QLatin1String("TRUE");
    case ftFMTBcd: return QVariant::fromValue(Decimal::FromText(texto));
    default: return texto;
    }
}

} // namespace

namespace Nutildb {

void SalvarPacoteXml(TnClientDataSet& ds, const QString& arquivo)
{
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Falha ao gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    QXmlStreamWriter x(&f);
    x.setAutoFormatting(true);
    x.writeStartDocument();
    x.writeStartElement(QStringLiteral("DATAPACKET"));
    x.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    x.writeStartElement(QStringLiteral("METADATA"));
    x.writeStartElement(QStringLiteral("FIELDS"));
    std::vector<TField*> campos;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        TField* c = ds.Fields(i);
        if (c->FieldKind() != fkData)
            continue;
        campos.push_back(c);
        x.writeStartElement(QStringLiteral("FIELD"));
        x.writeAttribute(QStringLiteral("attrname"), c->FieldName());
        x.writeAttribute(QStringLiteral("fieldtype"), NomeTipo(c->DataType()));
        if (c->Size() > 0)
            x.writeAttribute(QStringLiteral("WIDTH"), QString::number(c->Size()));
        if (c->DataType() == ftFMTBcd)
            x.writeAttribute(QStringLiteral("DECIMALS"), QString::number(c->Precision()));
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeStartElement(QStringLiteral("ROWDATA"));
    for (int linha = 0; linha < ds.RecordCount(); ++linha)
        ds.NaLinha(linha, [&] {
            x.writeStartElement(QStringLiteral("ROW"));
            for (TField* c : campos)
                if (!c->IsNull())
                    x.writeAttribute(c->FieldName(), Texto(*c));
            x.writeEndElement();
        });
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    if (x.hasError() || !f.commit())
        throw Exception(QStringLiteral("Falha ao gravar o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
}

void CarregarPacoteXml(TnClientDataSet& ds, const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, f.errorString()));
    const QString invalido = QStringLiteral("Arquivo \"%1\" inválido: não é um pacote de dados XML.").arg(arquivo);
    QXmlStreamReader x(&f);
    if (!x.readNextStartElement() || x.name() != QLatin1String("DATAPACKET"))
        throw Exception(invalido);
    ds.Close();
    ds.FieldDefs().clear();
    std::vector<std::pair<QString, TFieldType>> campos;
    bool criado = false;
    while (x.readNextStartElement()) {
        if (x.name() == QLatin1String("METADATA")) {
            while (x.readNextStartElement()) {
                if (x.name() != QLatin1String("FIELDS")) {
                    x.skipCurrentElement();
                    continue;
                }
                while (x.readNextStartElement()) {
                    const auto a = x.attributes();
                    const QString nome = a.value(QStringLiteral("attrname")).toString();
                    const TFieldType tipo = TipoDoNome(a.value(QStringLiteral("fieldtype")), arquivo);
                    if (nome.isEmpty())
                        throw Exception(invalido);
                    TFieldDef d;
                    d.Name = nome;
                    d.DataType = tipo;
                    d.Size = a.value(QStringLiteral("WIDTH")).toInt();
                    d.Precision = a.value(QStringLiteral("DECIMALS")).toInt();
                    ds.FieldDefs().push_back(d);
                    campos.emplace_back(nome, tipo);
                    x.skipCurrentElement();
                }
            }
        } else if (x.name() == QLatin1String("ROWDATA")) {
            if (!criado) {
                ds.CreateDataSet();
                criado = true;
            }
            while (x.readNextStartElement()) {
                const auto a = x.attributes();
                ds.Append();
                for (const auto& [nome, tipo] : campos)
                    if (a.hasAttribute(nome))
                        ds.FieldByName(nome)->SetValue(Valor(tipo, a.value(nome).toString()));
                ds.Post();
                x.skipCurrentElement();
            }
        } else {
            x.skipCurrentElement();
        }
    }
    if (x.hasError())
        throw Exception(invalido + QStringLiteral(" ") + x.errorString());
    if (!criado)
        ds.CreateDataSet();
    ds.First();
}

} // namespace Nutildb
