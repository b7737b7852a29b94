// Demo data of the posting library: the demo company's accounting configuration, a small
// chart of accounts whose groups carry their natural sides, two standard histories and a year
// of balanced entries in both branches, so a new database opens on something to look at
// (vorn-cli init --demo, first desktop run; the chart library adds the cost centres).
#include "posting/VornDemoLctoCtb_U.h"

#include "host/core/Decimal.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDemo_U.h"

#include <QDate>
#include <QDateTime>
#include <QVariantMap>
#include <iterator>
#include <vector>

namespace {

struct ContaDemo { qint64 conta; int tipo; const char* classif; const char* descr; const char* apelido; int natureza; };

const ContaDemo kPlano[] = {
    {1, 1, "1", "ATIVO", nullptr, 1},
    {2, 1, "1.1", "ATIVO CIRCULANTE", nullptr, 1},
    {3, 2, "1.1.01", "CAIXA", "CAIXA", 1},
    {4, 2, "1.1.02", "BANCO CONTA MOVIMENTO", "BANCO", 1},
    {5, 2, "1.1.03", "CLIENTES", "CLIENTES", 1},
    {10, 1, "2", "PASSIVO", nullptr, -1},
    {11, 1, "2.1", "PASSIVO CIRCULANTE", nullptr, -1},
    {12, 2, "2.1.01", "FORNECEDORES", "FORNECEDORES", -1},
    {13, 1, "2.2", "PATRIMÔNIO LÍQUIDO", nullptr, -1},
    {14, 2, "2.2.01", "CAPITAL SOCIAL", "CAPITAL", -1},
    {20, 1, "3", "RECEITAS", nullptr, -1},
    {21, 2, "3.1", "RECEITA DE VENDAS", "VENDAS", -1},
    {30, 1, "4", "DESPESAS", nullptr, 1},
    {31, 2, "4.1", "DESPESAS ADMINISTRATIVAS", "DESPADM", 1},
    {32, 2, "4.2", "ALUGUÉIS", "ALUGUEL", 1},
};

// Natures of the chart's groups: assets and expenses debit, liabilities/equity and revenue credit.
const int kNaturezaGrupo[9] = {1, -1, -1, 1, 1, -1, 1, -1, 1};

struct LctoDemo { int mes; int dia; int estab; qint64 deb; qint64 cred; int hist; const char* compl_; const char* valor; };

// Entries of the year; "%1" in a complement takes the month.
const LctoDemo kLctos[] = {
    {1, 2, 1, 4, 14, 1, "INTEGRALIZAÇÃO DO CAPITAL", "50000.00"},
    {1, 10, 1, 3, 4, 2, "SAQUE PARA O CAIXA", "2000.00"},
    {1, 15, 1, 5, 21, 1, "VENDA A PRAZO NF 101", "8500.00"},
    {1, 20, 1, 31, 3, 1, "MATERIAL DE ESCRITÓRIO", "350.75"},
    {1, 25, 1, 4, 5, 1, "RECEBIMENTO NF 101", "8500.00"},
};

// Repeated every month from February on.
const LctoDemo kMensais[] = {
    {0, 5, 1, 32, 4, 1, "ALUGUEL DO MÊS %1", "1800.00"},
    {0, 12, 1, 5, 21, 1, "VENDA A PRAZO MATRIZ %1", "6200.00"},
    {0, 18, 2, 3, 21, 1, "VENDA À VISTA FILIAL %1", "2350.40"},
    {0, 22, 2, 31, 12, 1, "COMPRA DE MATERIAL FILIAL %1", "640.90"},
    {0, 26, 1, 4, 5, 1, "RECEBIMENTO DE CLIENTES %1", "5900.00"},
    {0, 28, 1, 12, 4, 2, "PAGAMENTO A FORNECEDORES %1", "640.90"},
};

bool Existe(TnDMConexao& con, const QString& sql, const QVariantMap& p)
{
    auto c = con.ExecuteQuery(sql, p);
    return c->Next() && c->Value(0).toInt() > 0;
}

bool Tabela(TnDMConexao& con, const char* nome) { return Nutildb::ExisteTabela(con, QString::fromLatin1(nome)); }

QVariant Nulo(QMetaType::Type t) { return QVariant(QMetaType(t)); }

// One entry row (a side left 0 is empty).
void InserirLcto(TnDMConexao& con, int estab, const QDate& data, qint64 deb, qint64 cred, int hist,
                 const QString& complemento, const QString& valor, qint64 transacao)
{
    const int e = Demo::CodigoEmpresaDemo;
    const qint64 chave = Nutilsequence::ProximaChaveLctoCtb(con, e);
    con.ExecuteDirect(
        QStringLiteral("INSERT INTO LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, "
                       "CODIGOORIGLCTOCTB, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, COMPLHIST, VALORLCTOCTB, "
                       "LCTOCONCILDEB, LCTOCONCILCRED, CODIGOUSUARIO, DATAHORALCTOCTB, ORIGEMDADO, TRANSCTB) VALUES "
                       "(:e, :k, :b, :d, 'LN', 'CB', :deb, :cred, :h, :c, :v, '0', '0', 0, :agora, 2, :t)"),
        QVariantMap{{QStringLiteral("e"), e},
                    {QStringLiteral("k"), chave},
                    {QStringLiteral("b"), estab},
                    {QStringLiteral("d"), data},
                    {QStringLiteral("deb"), deb ? QVariant(deb) : Nulo(QMetaType::LongLong)},
                    {QStringLiteral("cred"), cred ? QVariant(cred) : Nulo(QMetaType::LongLong)},
                    {QStringLiteral("h"), hist ? QVariant(hist) : Nulo(QMetaType::Int)},
                    {QStringLiteral("c"), complemento},
                    {QStringLiteral("v"), Decimal::FromText(valor).ToVariant()},
                    {QStringLiteral("agora"), QDateTime::currentDateTime()},
                    {QStringLiteral("t"), transacao ? QVariant(transacao) : Nulo(QMetaType::LongLong)}});
}

// The chart's configuration row (where the chart's library is loaded): the nine groups' masks,
// natures and kinds (1 assets, 2 liabilities, 3 statements).
void ConfiguracaoPlanoDemo(TnDMConexao& con)
{
    const QVariantMap pe{{QStringLiteral("e"), Demo::CodigoEmpresaDemo}};
    if (!Tabela(con, "CFGPLANOESPEC")
        || Existe(con, QStringLiteral("SELECT COUNT(*) FROM CFGPLANOESPEC WHERE CODIGOEMPRESA = :e"), pe))
        return;
    VornDemoLctoCtb::GravarConfiguracaoPlano(con, Demo::CodigoEmpresaDemo, QStringLiteral("9.9.99"), kNaturezaGrupo);
}

// Each part needs only its own tables: those of the configuration, the chart and the histories
// come with their libraries, which may not all be loaded.
// The entry screen shows its transactions and the user's last entries: the demo company keeps
// the digital book from 1 January.
void OpcoesTelaDemo(TnDMConexao& con, int e, int ano)
{
    const QVariantMap pe{{QStringLiteral("e"), e}};
    if (Tabela(con, "OPCAOSPEDCTB") && !Existe(con, QStringLiteral("SELECT COUNT(*) FROM OPCAOSPEDCTB WHERE CODIGOEMPRESA = :e"), pe))
        con.ExecuteDirect(QStringLiteral("INSERT INTO OPCAOSPEDCTB (CODIGOEMPRESA, DATAOPCAO) VALUES (:e, :d)"),
                          QVariantMap{{QStringLiteral("e"), e}, {QStringLiteral("d"), QDate(ano, 1, 1)}});
    if (Tabela(con, "CFGEMPRESACTB"))
        con.ExecuteDirect(QStringLiteral("UPDATE CFGEMPRESACTB SET UTILLISTAULTIMOSLCTOCTB = '1' WHERE CODIGOEMPRESA = :e"), pe);
}

void LancamentosDemo(TnDMConexao& con)
{
    const int e = Demo::CodigoEmpresaDemo;
    const QVariantMap pe{{QStringLiteral("e"), e}};
    const int ano = QDate::currentDate().year();
    if (Tabela(con, "CFGEMPRESACTB")
        && !Existe(con, QStringLiteral("SELECT COUNT(*) FROM CFGEMPRESACTB WHERE CODIGOEMPRESA = :e"), pe))
        con.ExecuteDirect(QStringLiteral("INSERT INTO CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, "
                                         "UTILLOTE, NUMERODCTO, INFORMAORIGEMLCTOCTB) VALUES (:e, :ini, :fim, '0', '1', '1')"),
                          QVariantMap{{QStringLiteral("e"), e}, {QStringLiteral("ini"), QDate(ano, 1, 1)},
                                      {QStringLiteral("fim"), QDate(ano, 12, 31)}});
    OpcoesTelaDemo(con, e, ano);
    if (!Tabela(con, "PLANOESPEC") || !Tabela(con, "LCTOCTB"))
        return;
    if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = :e"), pe))
        for (const ContaDemo& c : kPlano)
            con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, "
                                             "DESCRCONTA, APELIDOCONTA, NATURSALDO) VALUES (:e, :c, :t, :cl, :d, :a, :n)"),
                              QVariantMap{{QStringLiteral("e"), e},
                                          {QStringLiteral("c"), c.conta},
                                          {QStringLiteral("t"), c.tipo},
                                          {QStringLiteral("cl"), QString::fromUtf8(c.classif)},
                                          {QStringLiteral("d"), QString::fromUtf8(c.descr)},
                                          {QStringLiteral("a"), c.apelido ? QVariant(QString::fromUtf8(c.apelido))
                                                                          : QVariant(QMetaType(QMetaType::QString))},
                                          {QStringLiteral("n"), c.natureza}});
    ConfiguracaoPlanoDemo(con);
    const bool historicos = Tabela(con, "HISTORICOCTB");
    const char* descricoes[] = {"VALOR REF.", "TRANSFERÊNCIA ENTRE CONTAS"};
    for (int h = 1; historicos && h <= 2; ++h)
        if (!Existe(con, QStringLiteral("SELECT COUNT(*) FROM HISTORICOCTB WHERE CODIGOHISTCTB = :h"), {{QStringLiteral("h"), h}}))
            con.ExecuteDirect(QStringLiteral("INSERT INTO HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) VALUES (:h, :d, 0)"),
                              QVariantMap{{QStringLiteral("h"), h}, {QStringLiteral("d"), QString::fromUtf8(descricoes[h - 1])}});
    if (Existe(con, QStringLiteral("SELECT COUNT(*) FROM LCTOCTB WHERE CODIGOEMPRESA = :e"), pe))
        return;
    std::vector<LctoDemo> lctos(std::begin(kLctos), std::end(kLctos));
    for (int mes = 2; mes <= 12; ++mes)
        for (LctoDemo l : kMensais) {
            l.mes = mes;
            lctos.push_back(l);
        }
    for (const LctoDemo& l : lctos) {
        const QDate data(ano, l.mes, l.dia);
        QString complemento = QString::fromUtf8(l.compl_);
        complemento.replace(QStringLiteral("%1"), data.toString(QStringLiteral("MM/yyyy")));
        InserirLcto(con, l.estab, data, l.deb, l.cred, historicos ? l.hist : 0, complemento, QString::fromLatin1(l.valor), 0);
    }
    // one sale received in two accounts: a transaction of three rows
    const qint64 trans = Vornsfuncoes_u::PegarProximaTransacao(con, e);
    const QDate venda(ano, 3, 14);
    const QString texto = QStringLiteral("VENDA NF 301 RECEBIDA EM DINHEIRO E DEPÓSITO");
    InserirLcto(con, 1, venda, 3, 0, historicos ? 1 : 0, texto, QStringLiteral("1000.00"), trans);
    InserirLcto(con, 1, venda, 4, 0, historicos ? 1 : 0, texto, QStringLiteral("2500.00"), trans);
    InserirLcto(con, 1, venda, 0, 21, historicos ? 1 : 0, texto, QStringLiteral("3500.00"), trans);
}

// Registered while the library is loaded.
struct RegistroDemo
{
    RegistroDemo() { Demo::Registrar(QStringLiteral("LancamentosDemo"), LancamentosDemo); }
    ~RegistroDemo() { Demo::Remover(QStringLiteral("LancamentosDemo")); }
} g_registroDemo;

} // namespace

void VornDemoLctoCtb::GravarConfiguracaoPlano(TnDMConexao& con, int empresa, const QString& mascara, const int (&naturezas)[9])
{
    QStringList colunas{QStringLiteral("CODIGOEMPRESA")}, valores{QStringLiteral(":e")};
    QVariantMap p{{QStringLiteral("e"), empresa}};
    for (int n = 1; n <= 9; ++n) {
        colunas << QStringLiteral("MASCGRUPO%1").arg(n) << QStringLiteral("NATURGRUPO%1").arg(n)
                << QStringLiteral("TIPOGRUPO%1").arg(n);
        valores << QStringLiteral(":m%1").arg(n) << QStringLiteral(":n%1").arg(n) << QStringLiteral(":t%1").arg(n);
        p.insert(QStringLiteral("m%1").arg(n), mascara);
        p.insert(QStringLiteral("n%1").arg(n), naturezas[n - 1]);
        p.insert(QStringLiteral("t%1").arg(n), n <= 2 ? n : 3);
    }
    con.ExecuteDirect(QStringLiteral("INSERT INTO CFGPLANOESPEC (%1) VALUES (%2)").arg(colunas.join(u','), valores.join(u',')), p);
}
