// Persons and municipalities of the host's registers.
#include "host/product/NControlePessoa_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"

#include <QRegularExpression>

namespace {

QVariantMap Linha(const QString& sql, const QVariantMap& params)
{
    QVariantMap r;
    auto c = ConexaoHost().ExecuteQuery(sql, params);
    if (!c->Next())
        return r;
    const QVariantList valores = c->Row();
    const QStringList nomes = c->FieldNames();
    for (int i = 0; i < valores.size(); ++i)
        r.insert(nomes[i].toUpper(), valores[i]);
    return r;
}

void ValidarColuna(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    if (!re.match(nome).hasMatch())
        throw Exception(QStringLiteral("Nome de coluna inválido: %1").arg(nome));
}

} // namespace

namespace TnControlePessoa {

int EncontrarPessoaPorInscrFed(const QString& inscricao)
{
    if (inscricao.trimmed().isEmpty())
        return 0;
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select min(CODIGOPESSOA) from PESSOA where INSCRFEDERAL = :pInscr"),
        QVariantMap{{QStringLiteral("pInscr"), inscricao.trimmed()}});
    return c->Next() ? c->Value(0).toInt() : 0;
}

TnPessoaRecord PegarPessoar(int codigoPessoa)
{
    return {Linha(QStringLiteral("select * from PESSOA where CODIGOPESSOA = :pCodigo"),
                  {{QStringLiteral("pCodigo"), codigoPessoa}})};
}

void SetarValoresPadroesRecord(TnPessoaRecord& r)
{
    r.valores.clear();
    r.Set(QStringLiteral("TIPOINSCR"), 2);
    r.Set(QStringLiteral("PRODUTRURAL"), QStringLiteral("0"));
}

int AlterarInserirPessoa(TnPessoaRecord& r)
{
    if (r.NomePessoa().trimmed().isEmpty())
        throw Exception(QStringLiteral("O nome da pessoa deve ser informado."));
    TnDMConexao& con = ConexaoHost();
    GuardaTransacao transacao(con);
    int codigo = r.CodigoPessoa();
    const bool nova = codigo <= 0;
    if (nova) {
        auto c = con.ExecuteQuery(QStringLiteral("select coalesce(max(CODIGOPESSOA), 0) + 1 from PESSOA"));
        codigo = c->Next() ? c->Value(0).toInt() : 1;
        r.Set(QStringLiteral("CODIGOPESSOA"), codigo);
    }
    QStringList colunas, marcas, sets;
    QVariantMap params;
    for (auto it = r.valores.cbegin(); it != r.valores.cend(); ++it) {
        ValidarColuna(it.key());
        const QString marca = QStringLiteral(":p") + it.key();
        params.insert(QStringLiteral("p") + it.key(), it.value());
        colunas << it.key();
        marcas << marca;
        if (it.key() != QLatin1String("CODIGOPESSOA"))
            sets << it.key() + QStringLiteral(" = ") + marca;
    }
    if (nova)
        con.ExecuteDirect(QStringLiteral("insert into PESSOA (%1) values (%2)").arg(colunas.join(u','), marcas.join(u',')),
                          params);
    else if (con.ExecuteDirect(QStringLiteral("update PESSOA set %1 where CODIGOPESSOA = :pCODIGOPESSOA").arg(sets.join(u',')),
                               params)
             != 1)
        throw Exception(QStringLiteral("Pessoa %1 não encontrada.").arg(codigo));
    transacao.Commit();
    return codigo;
}

} // namespace TnControlePessoa

namespace TnControleMunicipio {

bool TnMunicipio::EncontrarMunicipioCodigoRais(int codigoRais)
{
    m_valores = Linha(QStringLiteral("select * from MUNICIPIO where CODIGORAIS = :pRais"), {{QStringLiteral("pRais"), codigoRais}});
    return !m_valores.isEmpty();
}

} // namespace TnControleMunicipio
