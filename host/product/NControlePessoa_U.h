// The host's register of persons (customers, suppliers, partners) as integrations reach it: a
// person found by the formatted federal inscription, read into a record of its columns, a new
// one filled with the defaults and written; and the municipalities found by their RAIS code.
#pragma once

#include <QString>
#include <QVariantMap>

// One PESSOA row: values by upper-case column name (columns come from code only).
struct TnPessoaRecord
{
    QVariantMap valores;
    int CodigoPessoa() const { return valores.value(QStringLiteral("CODIGOPESSOA")).toInt(); }
    QString NomePessoa() const { return valores.value(QStringLiteral("NOMEPESSOA")).toString(); }
    void Set(const QString& campo, const QVariant& v) { valores.insert(campo.toUpper(), v); }
};

namespace TnControlePessoa {
// Code of the person whose INSCRFEDERAL is `inscricao` as written (formatted), 0 when none.
int EncontrarPessoaPorInscrFed(const QString& inscricao);
// The person's row; an empty record when there is none.
TnPessoaRecord PegarPessoar(int codigoPessoa);
// A new person's defaults: no code yet, a legal entity's inscription type, not a rural producer.
void SetarValoresPadroesRecord(TnPessoaRecord& r);
// Inserts the record when it has no code (taking the next one) or updates the person; answers the
// code. Exception for a record without a name.
int AlterarInserirPessoa(TnPessoaRecord& r);
} // namespace TnControlePessoa

namespace TnControleMunicipio {
// Finds the municipality of a RAIS code; true when there is one, its columns then answered by
// GetValorCampo (upper-case name, null for another column or when none was found).
class TnMunicipio
{
public:
    bool EncontrarMunicipioCodigoRais(int codigoRais);
    QVariant GetValorCampo(const QString& campo) const { return m_valores.value(campo.toUpper()); }

private:
    QVariantMap m_valores;
};
} // namespace TnControleMunicipio
