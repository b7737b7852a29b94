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

namespace {

class LeitorFiltro
{
public:
    explicit LeitorFiltro(const QString& texto) : m_t(texto) {}

    QList<TnIgualdade> Ler(const QStringList& numericos, const QStringList& textos)
    {
        QList<TnIgualdade> pares;
        PularBrancos();
        if (Fim())
            return pares;
        for (;;) {
            TnIgualdade par;
            par.campo = Nome();
            PularBrancos();
            Esperar(QLatin1Char('='));
            PularBrancos();
            bool citado = false;
            const QString valor = Valor(citado);
            par.valor = Converter(par.campo, valor, citado, numericos, textos);
            for (const TnIgualdade& p : pares)
                if (p.campo == par.campo)
                    Falhar();
            pares << par;
            const bool branco = PularBrancos();
            if (Fim())
                return pares;
            // "and" between pairs, case aside, with blanks around it (a quoted value may touch it)
            if (!(branco || citado) || !PalavraAnd())
                Falhar();
            if (!PularBrancos())
                Falhar();
        }
    }

private:
    [[noreturn]] void Falhar() const { throw Exception(Format(WoconstsCentroCusto::FiltroInvalido(), {m_t})); }
    bool Fim() const { return m_i >= m_t.size(); }
    QChar Atual() const { return m_t.at(m_i); }
    bool PularBrancos()
    {
        const int inicio = m_i;
        while (!Fim() && Atual().isSpace())
            ++m_i;
        return m_i > inicio;
    }
    void Esperar(QChar c)
    {
        if (Fim() || Atual() != c)
            Falhar();
        ++m_i;
    }
    static bool Letra(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
    static bool Digito(QChar c) { return c >= u'0' && c <= u'9'; }
    QString Identificador()
    {
        const int inicio = m_i;
        if (Fim() || !Letra(Atual()))
            Falhar();
        while (!Fim() && (Letra(Atual()) || Digito(Atual())))
            ++m_i;
        return m_t.mid(inicio, m_i - inicio);
    }
    // NAME or QUALIFIER.NAME; the name in upper case
    QString Nome()
    {
        QString nome = Identificador();
        if (!Fim() && Atual() == u'.') {
            ++m_i;
            nome = Identificador();
        }
        return nome.toUpper();
    }
    QString Valor(bool& citado)
    {
        if (Fim())
            Falhar();
        if (Atual() == u'\'') {
            citado = true;
            ++m_i;
            QString v;
            for (;;) {
                if (Fim())
                    Falhar();
                const QChar c = Atual();
                ++m_i;
                if (c != u'\'') {
                    v += c;
                    continue;
                }
                if (!Fim() && Atual() == u'\'') {
                    v += c;
                    ++m_i;
                    continue;
                }
                return v;
            }
        }
        const int inicio = m_i;
        if (Atual() == u'-')
            ++m_i;
        while (!Fim() && Digito(Atual()))
            ++m_i;
        const QString v = m_t.mid(inicio, m_i - inicio);
        if (v.isEmpty() || v == QLatin1String("-") || (!Fim() && !Atual().isSpace()))
            Falhar();
        return v;
    }
    bool PalavraAnd()
    {
        if (m_t.mid(m_i, 3).compare(QLatin1String("and"), Qt::CaseInsensitive) != 0)
            return false;
        m_i += 3;
        return true;
    }
    QVariant Converter(const QString& campo, const QString& valor, bool citado, const QStringList& numericos,
                       const QStringList& textos) const
    {
        if (numericos.contains(campo, Qt::CaseInsensitive)) {
            bool ok = false;
            const qint64 n = valor.trimmed().toLongLong(&ok);
            if (!ok)
                Falhar();
            return n;
        }
        if (textos.contains(campo, Qt::CaseInsensitive))
            return valor;
        Falhar();
    }

    const QString m_t;
    int m_i = 0;
};

} // namespace

QList<TnIgualdade> LerFiltroIgualdades(const QString& filtro, const QStringList& camposNumericos,
                                       const QStringList& camposTexto)
{
    return LeitorFiltro(filtro).Ler(camposNumericos, camposTexto);
}

} // namespace VornCentroCusto
