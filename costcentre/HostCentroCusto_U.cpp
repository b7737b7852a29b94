// Cost-centre host services.
#include "costcentre/HostCentroCusto_U.h"

#include "costcentre/WoconstsCentroCusto_U.h"
#include "host/classificacao/Nutilmascara_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Wosfuncoes_U.h"

namespace VornCentroCusto {

namespace {
// Tables of other libraries are read only where their library made them.
bool Tabela(const char* nome) { return Nutildb::ExisteTabela(ConexaoHost(), QString::fromLatin1(nome)); }
} // namespace

bool UsaCentroCusto(int empresa)
{
    return Tabela("CFGEMPRESACTB")
        && Nutilproduto::PegarValor(QStringLiteral("select UTILCENTROCUSTO from CFGEMPRESACTB where CODIGOEMPRESA = ?"),
                                    {empresa})
               .toString()
               .trimmed()
        == QLatin1String("1");
}

QVariantList DadosConta(int empresa, qint64 conta)
{
    if (!Tabela("PLANOESPEC"))
        return {};
    return Nutilproduto::PegarLinha(
        QStringLiteral("select CLASSIFCONTA, TIPOCONTA, DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
        {empresa, conta});
}

QStringList MascarasGrupos(int empresa)
{
    QStringList colunas;
    for (int n = 1; n <= 9; ++n)
        colunas << QStringLiteral("MASCGRUPO%1").arg(n);
    const QVariantList linha = Nutilproduto::PegarLinha(
        QStringLiteral("select %1 from CFGCENTROCUSTO where CODIGOEMPRESA = ?").arg(colunas.join(QStringLiteral(", "))),
        {empresa});
    QStringList mascaras;
    for (const QVariant& v : linha)
        mascaras << v.toString().trimmed();
    return mascaras;
}

QString MascaraDoGrupo(const QStringList& mascaras, const QString& classificacao)
{
    const int grupo = Nutil::GrupoClassificacao(classificacao);
    return grupo <= mascaras.size() ? mascaras.at(grupo - 1) : QString();
}

bool ClassificacaoNaMascara(const QString& classificacao, const QString& mascara)
{
    if (mascara.isEmpty() || classificacao.isEmpty() || classificacao.size() > mascara.size())
        return false;
    if (Nutil::FormatarClassificacao(mascara, classificacao) != classificacao)
        return false;
    return classificacao.size() == mascara.size() || mascara.at(classificacao.size()) == QLatin1Char('.');
}

bool EmpresaTemCentros(int empresa)
{
    return Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from CENTROCUSTO where CODIGOEMPRESA = ?"), {empresa});
}

bool GrupoTemPrimeiroNivel(int empresa, int grupo)
{
    return Nutilproduto::PegarTemRegistro(
        QStringLiteral("select 1 from CENTROCUSTO where CODIGOEMPRESA = ? and CLASSIFCENTROCUSTO = ?"),
        {empresa, QString::number(grupo)});
}

bool CentroEmUso(int empresa, qint64 centro)
{
    for (const char* tabela : {"RATCENTROCUSTO", "LCTOGER"}) {
        const QString t = QString::fromLatin1(tabela);
        if (Tabela(tabela)
            && Nutilproduto::PegarTemRegistro(
                QStringLiteral("select 1 from %1 where CODIGOEMPRESA = ? and CODIGOCENTROCUSTO = ?").arg(t),
                {empresa, centro}))
            return true;
    }
    return false;
}

bool ContaComDistribuicao(int empresa, qint64 conta)
{
    if (!Tabela("PLANOESPEC") || !Tabela("CFGEMPRESACTB"))
        return false;
    // the accounting services answer for their current company: read afresh, then give it back
    TnUtilCtb& ctb = ControleCTB();
    const int anterior = ctb.GetCodigoEmpresa();
    ctb.SetCodigoEmpresa(empresa);
    ctb.LimparChaveOld();
    bool usa = false;
    try {
        usa = ctb.ContaUsaCentroCusto(conta);
    } catch (...) {
        ctb.SetCodigoEmpresa(anterior);
        ctb.LimparChaveOld();
        throw;
    }
    ctb.SetCodigoEmpresa(anterior);
    ctb.LimparChaveOld();
    return usa;
}

QString ProcurarConta(int empresa, qint64 conta, const QString& alias, QVariantMap& params)
{
    Nutildb::ValidarIdentificador(alias);
    if (conta != 0 && !ContaComDistribuicao(empresa, conta))
        return QStringLiteral("1 = 0");
    params.insert(QStringLiteral("pTipoAnalitico"), 2);
    return alias + QStringLiteral(".TIPOCENTROCUSTO = :pTipoAnalitico");
}


QList<TnIgualdade> LerFiltroIgualdades(const QString& filtro, const QStringList& camposNumericos,
                                       const QStringList& camposTexto)
{
    return Nutilproduto::LerFiltroIgualdades(filtro, camposNumericos, camposTexto, WoconstsCentroCusto::FiltroInvalido());
}

} // namespace VornCentroCusto
