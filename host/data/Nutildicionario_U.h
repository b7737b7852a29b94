// Data dictionary of the host: named field definitions (caption, size, formats, combo
// items, lookups) applied to datasets by field name, and the placeholders of history texts.
#pragma once

#include "host/data/NClientDataSet_U.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// One dictionary entry. Empty members leave the field as it is.
struct TnDefinicaoCampo
{
    QString Nome;                  // entry name ("DICSIMNAO", "CODIGOEMPRESA")
    TFieldType Tipo = ftUnknown;
    int Tamanho = 0;               // text size (scale for decimals)
    int Precisao = 0;
    QString Caption;
    QString Hint;
    QString DisplayFormat;
    QString EditFormat;
    QString EditMask;
    QString ValidChars;
    QStringList Items;             // "Sim=1", "Não=0"
    TLookupCadastro Lookup;
    QString AutoIncrementar;
    int DisplayWidth = 0;
};

namespace Nutildicionario {

// Adds or replaces an entry (names compared without case).
void Registrar(const TnDefinicaoCampo& definicao);
// The entry of that name, or nullopt.
std::optional<TnDefinicaoCampo> Dicionario(const QString& nome);
// The entry of that name; Exception when there is none.
TnDefinicaoCampo PegarDefinicao(const QString& nome);
QStringList Nomes();

// Caption of the dictionary entry `nome` (empty when none or without caption).
QString CaptionDicionario(const QString& nome);
// Caption a field is shown with: its own label, else the caption of its dictionary entry
// (its Dicionario property, else its name), else its name. With `avisar`, a field shown by
// its name is logged once as a warning and kept in CamposSemCaption.
QString CaptionCampo(const TField& campo, bool avisar = false);
// Caption a process parameter is shown with: its own, else the caption of its dictionary entry
// (`dicionario`, else its alias without the leading "p": "pCodigoEstab" reads "CODIGOESTAB"),
// else its alias. With `avisar`, an alias shown is logged once and kept in CamposSemCaption.
QString CaptionParametro(const QString& caption, const QString& dicionario, const QString& alias, bool avisar = false);
// Names of the fields (and aliases of parameters) shown by their names so far, in the order met.
QStringList CamposSemCaption();
void LimparCamposSemCaption();

// Applies to each field the entry named by its Dicionario property, else by its name:
// caption, hint, formats, mask, valid characters, combo items, lookup description,
// auto-increment and width; on a dataset not yet created, the size of its definition.
void AplicarDicionario(TnClientDataSet& ds);
void AplicarDefinicao(TField& campo, const TnDefinicaoCampo& d);

// Gives the dataset that answers a lookup description (the framework opens the
// consultation register); null skips that field.
using TnResolverLookup = std::function<TnClientDataSet*(const TLookupCadastro&)>;
// Adds a lookup field "<field>_<result field>" for each field with a lookup description.
void AddFieldLookup(TnClientDataSet& ds, const TnResolverLookup& resolver);

// Placeholders "%NOME%" of a text: values given, then registered variables, then the
// built-ins %DATA% (dd/mm/yyyy), %DIA%, %MES% (two digits), %MESEXTENSO%, %ANO%, %MESANO%
// (mm/yyyy) of `data` (today when null). Unknown placeholders stay as written.
QString SubstituirDic(const QString& texto, const QVariantMap& valores = {}, const QDate& data = QDate());
void RegistrarVariavel(const QString& nome, std::function<QString()> valor);

// Dictionary variables of a history text: the names between "[" and the next "]", in order
// of appearance, repeats included; an unclosed "[" gives no variable.
QStringList ExtrairVariaveis(const QString& texto);

} // namespace Nutildicionario

using Nutildicionario::AplicarDicionario;
using Nutildicionario::SubstituirDic;
namespace Nutildb {
using Nutildicionario::AddFieldLookup;
}
