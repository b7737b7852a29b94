// TnCursorLayoutField: one field of an import layout: where its value sits in a line of the
// file (start and length, or delimited index) or that it comes from the master record or a
// parameter, its type and format, and the register field it fills.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

enum class TnFonteLayoutField { Linha, Mestre, Parametro };
enum class TnTipoLayoutField { Texto, Inteiro, Numero, Data };

class TnCursorLayoutField
{
public:
    QString Nome;                    // register field filled
    TnFonteLayoutField Fonte = TnFonteLayoutField::Linha;
    QString Origem;                  // master field or parameter alias
    TnTipoLayoutField Tipo = TnTipoLayoutField::Texto;
    QString Formato;                 // date format ("DDMMYYYY"), implied decimals ("2")
    int Inicio = 0;                  // fixed width: first position (from 1)
    int Tamanho = 0;
    int Indice = 0;                  // delimited: field index (from 1)
    int LinhaLayout = 0;             // line of the layout file that declared it

    // The text of the field in a line (fixed width when `partes` is null).
    QStringView Texto(QStringView linha, const std::vector<QStringView>* partes) const;
    // The typed value of a text (empty = Null); throws Exception naming the field when unreadable.
    QVariant Converter(QStringView texto) const;
};
