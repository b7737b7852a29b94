// The plan swap's conversion run and its new-code list.
#include "core/plan/VornConversaoTrocaPlano_U.h"

#include "host/classificacao/Nutilinscricao_U.h"
#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/data/NGravadorTexto_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NGravarArquivoO_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "posting/VornSaldosEmLote_U.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <algorithm>
#include <limits>

namespace {

// Account attribute columns, in the order every account statement of the run uses.
const QStringList kAtributos{
    "CONTACTB", "TIPOCONTA", "CLASSIFCONTA", "DESCRCONTA", "EMITIRBALANCO", "NATURSALDO", "CTRLSALDO", "TIPOCOTACAO",
    "COTACAO", "CONTAIMOB", "NATURIMOB", "TIPOENCARGO", "TAXAENCARGO", "LIMITEENCARGO", "CODIGODRE", "CONTADRE", "CODIGODRA",
    "CONTADRA", "CODIGODOAR", "CONTADOAR", "CODIGODVA", "CONTADVA", "CODIGODFCD", "CONTADFCD", "CODIGODFCI", "CONTADFCI",
    "CODIGODLPA", "CONTADLPA", "APELIDOCONTA", "DATAHORACADAST", "CODIGOUSUARIO", "TIPOCONTACALC", "TIPOCONTROLECONTABIL",
    "AJUSTEVALORPRESENTE", "TAXAPADRAOAJUSTE", "AJUSTEPATRIMONIAL", "IMPAIRMENT"};

const QString kConta = QStringLiteral("CONTACTB");
const QString kTipo = QStringLiteral("TIPOCONTA");
const QString kClassif = QStringLiteral("CLASSIFCONTA");
const QString kDescr = QStringLiteral("DESCRCONTA");
const QString kApelido = QStringLiteral("APELIDOCONTA");
const QString kUsuario = QStringLiteral("CODIGOUSUARIO");
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
// Marker of the company's accounts to be deleted at the end of the run.
constexpr int kMarcador = -15;
// The type of a grid line is compared with this value directly, while EhSintetica also counts a
// null type as synthetic.
constexpr int kSintetica = 1;

// The prefix qualifies each column, so that the insert-select of InserirContasNovas can read them
// as P.CONTACTB, P.TIPOCONTA and so on. LerContas matches values to names by position and depends
// on this order.
QString ListaAtributos(const QString& prefixo = QString())
{
    QStringList l;
    for (const QString& c : kAtributos)
        l << prefixo + c;
    return l.join(QStringLiteral(", "));
}

// A standard or company account is synthetic when its type is 1 or null.
bool EhSintetica(const QVariantMap& conta)
{
    const QVariant t = conta.value(kTipo);
    return t.isNull() || t.toInt() == kSintetica;
}

// Serves both the insert and the update of PLANOESPEC. An attribute the map lacks is passed as an
// invalid QVariant, and CODIGOUSUARIO travels with the rest, so writing an account through these
// parameters replaces a -15 marker with the user code held in the map.
QVariantMap ParametrosConta(const QVariantMap& conta, int empresa)
{
    QVariantMap p;
    for (const QString& c : kAtributos)
        p.insert(c, conta.value(c));
    p.insert(kEmpresa, empresa);
    return p;
}

QString SqlInsPlanoEspec()
{
    QStringList v;
    for (const QString& c : kAtributos)
        v << QLatin1Char(':') + c;
    return QStringLiteral("insert into PLANOESPEC(CODIGOEMPRESA, ") + ListaAtributos() + QStringLiteral(") values(:CODIGOEMPRESA, ")
        + v.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// CONTACTB stays out of the set list because it is half of the key in the where clause.
// CODIGOUSUARIO stays in it, and that is what takes the deletion marker off an account that is
// kept.
QString SqlUpdPlanoEspec()
{
    QStringList s;
    for (const QString& c : kAtributos)
        if (c != kConta && c != kApelido)
            s << c + QStringLiteral(" = :") + c;
    s << kApelido + QStringLiteral(" = :") + kApelido;
    return QStringLiteral("update PLANOESPEC set ") + s.join(QStringLiteral(", "))
        + QStringLiteral(" where CODIGOEMPRESA = :CODIGOEMPRESA and CONTACTB = :CONTACTB ");
}

} // namespace

TnConversaoTrocaPlano::TnConversaoTrocaPlano(TnDMConexao& con, TnInventarioTrocaPlano& inventario, int empresa, int padrao)
    : m_con(con), m_inv(inventario), m_empresa(empresa), m_padrao(padrao)
{
}

// Progress is optional: without a Progresso object the run goes on silently.
void TnConversaoTrocaPlano::Texto(const QString& texto)
{
    if (Progresso)
        Progresso->SetTextoParcial(texto);
}

// Reads through the run's own connection, so a dump taken inside the transaction shows its
// uncommitted changes. An empty result writes no file.
void TnConversaoTrocaPlano::Dump(const QString& sql, const QVariantMap& params, const QString& arquivo)
{
    Nutildb::TnResultadoSQL ds = Nutildb::AbrirSQL(sql, params, &m_con);
    if (!ds->IsEmpty())
        Nutildb::GravarTXT(*ds, QDir(Nutilarquivo::PastaPrograma()).filePath(arquivo));
}

// ---- settings

void TnConversaoTrocaPlano::BuscarConfiguracoesEmpresa()
{
    // Must run before DefinirFaixasPessoas and BuscarPessoas, which depend on the group code, the
    // group flag and FProximaConta. The counter starts at CONTAFINAL and is incremented before
    // use: with CONTAFINAL 5000 the first code tried is 5001.
    Texto(QStringLiteral("Buscando configurações da empresa..."));
    const QVariantMap pp{{QStringLiteral("p"), m_padrao}};
    FProximaConta = Nutildb::PegarValorCampo(m_con, QStringLiteral("CFGPLANOPADRAO"), QStringLiteral("CONTAFINAL"),
                                             QStringLiteral("CODIGOPADRAO = :p"), pp)
                        .toLongLong();
    // Reset first, so that a company without a CFGPLANOESPEC row does not inherit the values of an
    // earlier run. An empty classification prefix switches off the matching client or supplier
    // branch in CriarContaPessoa.
    FCodigoGruPessoa = 0;
    FClassifCliente.clear();
    FClassifFornecedor.clear();
    {
        auto cur = m_con.ExecuteQuery(QStringLiteral("select CODIGOGRUPESSOA, CLASSIFCLIENTE, CLASSIFFORNEC from CFGPLANOESPEC "
                                                     "where CODIGOEMPRESA = :e"),
                                      QVariantMap{{QStringLiteral("e"), m_empresa}});
        if (cur->Next()) {
            FCodigoGruPessoa = cur->Value(0).toInt();
            FClassifCliente = cur->Value(1).toString();
            FClassifFornecedor = cur->Value(2).toString();
        }
    }
    // Index g holds the mask of group g + 1. A missing row leaves the masks empty, and
    // GerarClassifFilha then falls back to the ".01" suffix.
    FMascaraPlanos.fill(QString());
    {
        auto cur = m_con.ExecuteQuery(QStringLiteral("select MASCGRUPO1, MASCGRUPO2, MASCGRUPO3, MASCGRUPO4, MASCGRUPO5, MASCGRUPO6, "
                                                     "MASCGRUPO7, MASCGRUPO8, MASCGRUPO9 from CFGPLANOPADRAO where CODIGOPADRAO = :p"),
                                      pp);
        if (cur->Next())
            for (int g = 0; g < 9; ++g)
                FMascaraPlanos[size_t(g)] = cur->Value(g).toString();
    }
    FUsaGruPessoaPadrao = Nutildb::PegarValorCampo(m_con, QStringLiteral("CFGEMPRESAGEM"), QStringLiteral("USAGRUPESSOAPADRAO"),
                                                   QStringLiteral("CODIGOEMPRESA = :e"), {{QStringLiteral("e"), m_empresa}})
                              .toInt()
        == 1;
}

// Sets the code ranges that CodigoPessoa checks client and supplier accounts against, taken from
// the person group when the company uses one and otherwise from the end of the standard plan.
void TnConversaoTrocaPlano::DefinirFaixasPessoas()
{
    if (FUsaGruPessoaPadrao) {
        auto cur = m_con.ExecuteQuery(QStringLiteral("select INTCONTACLIINI, INTCONTACLIFIM, INTCONTAFORINI, INTCONTAFORFIM from "
                                                     "GRUPESSOA where CODIGOGRUPESSOA = :g"),
                                      QVariantMap{{QStringLiteral("g"), FCodigoGruPessoa}});
        const bool tem = cur->Next();
        // A missing group row or a null bound leaves that side open: 0 below, the largest 64-bit
        // value above.
        auto valor = [&](int i, qint64 padrao) { return tem && !cur->Value(i).isNull() ? cur->Value(i).toLongLong() : padrao; };
        FClienteMin = valor(0, 0);
        FClienteMax = valor(1, std::numeric_limits<qint64>::max());
        FFornecedorMin = valor(2, 0);
        FFornecedorMax = valor(3, std::numeric_limits<qint64>::max());
    } else {
        // The minimum is a snapshot: FProximaConta moves on as codes are handed out, but the
        // ranges stay where they were set here.
        FClienteMin = FFornecedorMin = FProximaConta;
        FClienteMax = FFornecedorMax = std::numeric_limits<qint64>::max();
    }
}

// Loads the client and supplier accounts of each person by name, from the group's table or the
// company's own. Both queries return the same three columns and take a single code as :c, so the
// reading loop is shared.
void TnConversaoTrocaPlano::BuscarPessoas()
{
    Texto(QStringLiteral("Buscando clientes/fornecedores..."));
    const QString sql = FUsaGruPessoaPadrao
        ? QStringLiteral("select p.NOMEPESSOA, G.CONTACTBCLI, G.CONTACTBFOR from PESSOA P JOIN GRUPESSOACONTACTB G ON "
                         "G.CODIGOPESSOA = P.CODIGOPESSOA WHERE G.CODIGOGRUPESSOA = :c order by 1")
        : QStringLiteral("select p.NOMEPESSOA, G.CONTACTBCLI, G.CONTACTBFOR from PESSOA P JOIN PESSOACONTACTB G ON "
                         "G.CODIGOPESSOA = P.CODIGOPESSOA WHERE G.CODIGOEMPRESA = :c order by 1");
    const QVariantMap p{{QStringLiteral("c"), FUsaGruPessoaPadrao ? FCodigoGruPessoa : m_empresa}};
    m_pessoas.clear();
    auto cur = m_con.ExecuteQuery(sql, p);
    while (cur->Next()) {
        const QString nome = cur->Value(0).toString();
        // For a repeated name the first row read is kept and later ones are ignored.
        if (!m_pessoas.contains(nome))
            m_pessoas.insert(nome, {cur->Value(1), cur->Value(2)});
    }
    if (GravarTXT)
        Dump(sql, p, QStringLiteral("tp_curPessoa.txt"));
}

// ---- reads

std::map<qint64, TnConversaoTrocaPlano::TnConta> TnConversaoTrocaPlano::LerContas(const QString& tabela, const QString& filtro,
                                                                                  const QVariantMap& params)
{
    // The filter is pasted into the statement, so it must be fixed SQL text, with its values
    // passed in params. The resulting map is ordered by account code, which AnalisarConflitos uses
    // when it walks the accounts upwards and when it takes the last one as a template.
    std::map<qint64, TnConta> contas;
    auto cur = m_con.ExecuteQuery(QStringLiteral("select ") + ListaAtributos() + QStringLiteral(" from ") + tabela
                                      + QStringLiteral(" where ") + filtro + QStringLiteral(" order by CONTACTB"),
                                  params);
    const QStringList nomes = cur->FieldNames();
    while (cur->Next()) {
        TnConta c;
        // Values are keyed by the names in kAtributos and not by the cursor's field names, so the
        // letter case the database reports does not matter. This holds while the select list is
        // exactly ListaAtributos().
        for (int i = 0; i < nomes.size(); ++i)
            c.insert(kAtributos.at(i), cur->Value(i));
        contas.emplace(c.value(kConta).toLongLong(), std::move(c));
    }
    return contas;
}

// Groups the history rows by account, keeping establishment and sequence order within each. It has
// to run before MarcarPlanoExistente, which deletes these rows from the table; from then on
// m_anterior is the source CopiarPlanoAnterior writes them back from.
void TnConversaoTrocaPlano::BuscarPlanoAnterior()
{
    m_anterior.clear();
    const QString sql = QStringLiteral("select CONTACTB, CODIGOESTAB, SEQUENCIA, CLASSIFCONTAANTERIOR, CONTACTBANTERIOR, "
                                       "DESCRCONTAANTERIOR, DATASALDO, NATURSALDO, VALORSALDO from PLANOESPECPLANOANTERIOR "
                                       "where CODIGOEMPRESA = :e order by 1, 2, 3");
    const QVariantMap p{{QStringLiteral("e"), m_empresa}};
    auto cur = m_con.ExecuteQuery(sql, p);
    const QStringList nomes = cur->FieldNames();
    while (cur->Next()) {
        QVariantMap r;
        // Names are put in upper case because the rows are later looked up with upper-case keys,
        // while PostgreSQL reports unquoted names in lower case.
        for (int i = 0; i < nomes.size(); ++i)
            r.insert(nomes.at(i).toUpper(), cur->Value(i));
        m_anterior[cur->Value(0).toLongLong()].append(r);
    }
    if (GravarTXT)
        Dump(sql, p, QStringLiteral("tp_curPlanoEspecPlanoAnterior.txt"));
}

// ---- company plan

void TnConversaoTrocaPlano::InserirContasNovas()
{
    // Adds the standard accounts the company lacks, so that the updates in AlterarContasAnteriores
    // find a row for each standard account. It runs after m_especContas is loaded, so that map
    // keeps describing the old plan alone.
    Texto(QStringLiteral("Inserindo novas contas no plano específico..."));
    m_con.ExecuteDirect(QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, ") + ListaAtributos()
                            + QStringLiteral(") select :e1, ") + ListaAtributos(QStringLiteral("P."))
                            + QStringLiteral(" from PLANOPADRAO P where P.CODIGOPADRAO = :p and not exists (select 1 from "
                                             "PLANOESPEC E where E.CODIGOEMPRESA = :e2 and E.CONTACTB = P.CONTACTB)"),
                        QVariantMap{{QStringLiteral("e1"), m_empresa}, {QStringLiteral("e2"), m_empresa},
                                    {QStringLiteral("p"), m_padrao}});
}

void TnConversaoTrocaPlano::MarcarPlanoExistente()
{
    // Marks every account of the company, including those just inserted. Accounts rewritten later
    // from the standard plan or by CriarContaPessoa lose the mark; whatever still carries it at
    // the end belongs to the old plan and is deleted. The -15 in the SQL text must stay equal to
    // kMarcador.
    Texto(QStringLiteral("Marcando plano específico existente..."));
    const QVariantMap p{{QStringLiteral("e"), m_empresa}};
    m_con.ExecuteDirect(QStringLiteral("update PLANOESPEC set CODIGOUSUARIO = -15 where CODIGOEMPRESA = :e"), p);
    // The history rows are already in memory and are inserted again under the new account codes.
    m_con.ExecuteDirect(QStringLiteral("delete from PLANOESPECPLANOANTERIOR where CODIGOEMPRESA = :e"), p);
}

// Rewrites each standard account in the company's plan with the standard attributes, which also
// removes its deletion mark, and moves the history of the old accounts mapped to it.
void TnConversaoTrocaPlano::AlterarContasAnteriores(const std::vector<TnLinhaGrade>& grade)
{
    Texto(QStringLiteral("Alterando contas específicas anteriores..."));
    // New code to the old accounts that go to it. Several old accounts may share one target: 10 to
    // 300 and 20 to 300 give 300 the list 10, 20. A target of 0 means the line has no mapping.
    QHash<qint64, QList<qint64>> relacionadas;
    for (const TnLinhaGrade& l : grade)
        if (l.nova != 0)
            relacionadas[l.nova].append(l.conta);
    const QString upd = SqlUpdPlanoEspec();
    for (const auto& [codigo, conta] : m_padraoContas) {
        QVariantMap p = ParametrosConta(conta, m_empresa);
        // Replaces the standard plan's own APELIDOCONTA with one derived from the description.
        p.insert(kApelido, Nutil::SugerirApelido(conta.value(kDescr).toString(), 10));
        // A synthetic target gets no history here. When an analytic account is mapped to one,
        // CriarContaPessoa creates an account of its own and copies the history there.
        if (!EhSintetica(conta))
            for (qint64 anterior : relacionadas.value(codigo))
                CopiarPlanoAnterior(codigo, anterior);
        m_con.ExecuteDirect(upd, p);
    }
}

// Writes the saved history of one old account under its new code. An account without history is
// skipped.
void TnConversaoTrocaPlano::CopiarPlanoAnterior(qint64 nova, qint64 anterior)
{
    const auto it = m_anterior.constFind(anterior);
    if (it == m_anterior.constEnd())
        return;
    for (const QVariantMap& r : *it) {
        const QVariantMap chave{{QStringLiteral("e"), m_empresa}, {QStringLiteral("s"), r.value("CODIGOESTAB")},
                                {QStringLiteral("c"), nova}};
        // The next sequence is asked for again on each row, after the previous insert, and within
        // company, establishment and new account. Histories of several old accounts merged into
        // one new account therefore continue one numbering instead of colliding.
        const qint64 seq = PegarProximoCodigo(m_con, QStringLiteral("PLANOESPECPLANOANTERIOR"), QStringLiteral("SEQUENCIA"),
                                              QStringLiteral("CODIGOEMPRESA = :e and CODIGOESTAB = :s and CONTACTB = :c"), 1,
                                              std::nullopt, 1, chave);
        // CONTACTB takes the new code, while CONTACTBANTERIOR and the other "anterior" columns
        // keep what the saved row held, so the trail to the earlier plan survives. A null
        // NATURSALDO is written as 0.
        m_con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPECPLANOANTERIOR (CODIGOEMPRESA,  CODIGOESTAB,  CONTACTB,  SEQUENCIA,  "
                                           "CLASSIFCONTAANTERIOR,  CONTACTBANTERIOR,  DESCRCONTAANTERIOR,  DATASALDO,  NATURSALDO,  "
                                           "VALORSALDO) VALUES (:e, :s, :c, :seq, :classif, :conta, :descr, :data, :natur, :valor)"),
                            QVariantMap{{QStringLiteral("e"), m_empresa},
                                        {QStringLiteral("s"), r.value("CODIGOESTAB")},
                                        {QStringLiteral("c"), nova},
                                        {QStringLiteral("seq"), seq},
                                        {QStringLiteral("classif"), r.value("CLASSIFCONTAANTERIOR").toString()},
                                        {QStringLiteral("conta"), r.value("CONTACTBANTERIOR").toString()},
                                        {QStringLiteral("descr"), r.value("DESCRCONTAANTERIOR").toString()},
                                        {QStringLiteral("data"), r.value("DATASALDO")},
                                        {QStringLiteral("natur"), r.value("NATURSALDO").toInt()},
                                        {QStringLiteral("valor"), r.value("VALORSALDO")}});
    }
}

// Answers the number of rows inserted, which AnalisarConflitos requires to be 1.
int TnConversaoTrocaPlano::InserirPlanoEspec(const TnConta& conta)
{
    return m_con.ExecuteDirect(SqlInsPlanoEspec(), ParametrosConta(conta, m_empresa));
}

// ---- new-code list

void TnConversaoTrocaPlano::GerarListaNovosCodigos(const std::vector<TnLinhaGrade>& grade)
{
    // Builds m_novos, the old-to-new code list that TnTrocarCodigos works from. It needs
    // m_padraoContas and m_especContas loaded, and the company plan already marked and updated,
    // because it may insert or update accounts itself.
    Texto(QStringLiteral("Gerando lista de novos códigos..."));
    for (const TnLinhaGrade& l : grade) {
        // Lines without records have nothing to remap, and a target of 0 means no new account was
        // chosen.
        if (!l.temRegistro || l.nova == 0)
            continue;
        const auto padrao = m_padraoContas.find(l.nova);
        if (padrao == m_padraoContas.end())
            throw Exception(QStringLiteral("Nova conta não encontrada!"));
        // The old code maps straight to the chosen one when the target is analytic or the old
        // account is itself synthetic. What remains is an analytic account pointed at a synthetic
        // one, such as a client account mapped to the clients' heading; it needs its own account
        // below that heading.
        if (!EhSintetica(padrao->second) || l.tipo == kSintetica) {
            m_novos.push_back({l.conta, l.nova, l.estab, 0});
            m_novasUsadas.insert(l.nova);
        } else
            CriarContaPessoa(l, padrao->second);
    }
    // Conflicts can be judged once the list is complete, since a later line may move the very code
    // an earlier line takes.
    AnalisarConflitos(grade);
}

// Advances FProximaConta for good, so successive calls give different codes. With the counter at
// 5000 and 5001 in use it answers 5002. Only codes taken in this run are checked; a code that
// already exists in PLANOESPEC is handled by the caller.
qint64 TnConversaoTrocaPlano::ProximaContaLivre()
{
    do
        ++FProximaConta;
    while (m_novasUsadas.contains(FProximaConta));
    return FProximaConta;
}

// Picks the new code of a client or supplier account. Outside its range it first tries the account
// registered for a person of the same name. Failing that, an account up to FProximaConta gets the
// next free code, and a higher one keeps its own code or takes the nearest free one above it.
qint64 TnConversaoTrocaPlano::CodigoPessoa(qint64 conta, const QString& descricao, qint64 minimo, qint64 maximo, bool cliente)
{
    qint64 codigo = 0;
    if (conta < minimo || conta > maximo) {
        // Leading spaces are dropped because the description may be indented, while m_pessoas is
        // keyed by the name exactly as stored. Trailing spaces remain part of the comparison.
        int inicio = 0;
        while (inicio < descricao.size() && descricao.at(inicio) == QLatin1Char(' '))
            ++inicio;
        const auto p = m_pessoas.constFind(descricao.mid(inicio));
        // A null registered account converts to 0, which counts as not found and leads on to the
        // numeric rules.
        if (p != m_pessoas.constEnd())
            codigo = (cliente ? p->first : p->second).toLongLong();
    }
    // A code found by name is returned without consulting m_novasUsadas, so two old accounts of
    // the same person end up in one new account.
    if (codigo != 0)
        return codigo;
    if (conta <= FProximaConta)
        return ProximaContaLivre();
    // from the account itself upwards, wrapping to the minimum; a full range is an error
    const quint64 faixa = maximo >= minimo ? quint64(maximo) - quint64(minimo) + 1 : 0;
    codigo = conta;
    for (quint64 passos = 0; m_novasUsadas.contains(codigo); ++passos) {
        // After as many moves as the range has codes, a search that began inside the range has
        // tried them all. For 1000 to 1002 starting at 1001 it tries 1001, 1002, 1000, then 1001
        // again and raises the error. The size is kept unsigned because the full span from 0 to
        // the largest qint64, plus one, does not fit a signed value. An inverted range counts as 0
        // and fails at the first collision.
        if (passos >= faixa)
            throw Exception(QStringLiteral("Não há código livre para a conta %1 na faixa de %2 a %3.")
                                .arg(conta)
                                .arg(minimo)
                                .arg(maximo));
        // Testing against the maximum before adding also prevents an overflow when the maximum is
        // the largest qint64.
        codigo = codigo >= maximo ? minimo : codigo + 1;
    }
    return codigo;
}

// Gives an old analytic account its own account under a synthetic standard one: chooses the code,
// derives the classification from the parent, writes the account, adds the pair to the list and
// moves the history.
void TnConversaoTrocaPlano::CriarContaPessoa(const TnLinhaGrade& linha, const TnConta& sintetica)
{
    const auto antiga = m_especContas.find(linha.conta);
    if (antiga == m_especContas.end())
        throw Exception(QStringLiteral("Não foi possível encontrar a conta antiga: ") + QString::number(linha.conta));
    // Starts from the old account as read before marking, so type, balance settings and user code
    // are carried over. The original CODIGOUSUARIO is what keeps the new row from being deleted
    // with the marked ones.
    TnConta conta = antiga->second;
    const QString classif = conta.value(kClassif).toString();
    const QString descricao = conta.value(kDescr).toString();
    qint64 codigo = 0;
    // The client prefix is tested first and wins if both prefixes match. An account under neither
    // one takes the next free code.
    if (!FClassifCliente.isEmpty() && classif.startsWith(FClassifCliente))
        codigo = CodigoPessoa(linha.conta, descricao, FClienteMin, FClienteMax, true);
    else if (!FClassifFornecedor.isEmpty() && classif.startsWith(FClassifFornecedor))
        codigo = CodigoPessoa(linha.conta, descricao, FFornecedorMin, FFornecedorMax, false);
    else
        codigo = ProximaContaLivre();
    conta.insert(kConta, codigo);
    conta.insert(kClassif, GerarClassifFilha(sintetica.value(kClassif).toString()));
    conta.insert(kApelido, Nutil::SugerirApelido(descricao, 10));
    // Both the list entry and the used-code set must be filled in together: the first drives the
    // swap, the second stops later lines from being given this code.
    m_novos.push_back({linha.conta, codigo, linha.estab, 0});
    m_novasUsadas.insert(codigo);
    // an account of that code already there is updated rather than inserted over
    if (Nutildb::PegarTemRegistro(m_con, QStringLiteral("PLANOESPEC"), kConta, QStringLiteral("CODIGOEMPRESA = :e and CONTACTB = :c"),
                                  {{QStringLiteral("e"), m_empresa}, {QStringLiteral("c"), codigo}}))
        m_con.ExecuteDirect(SqlUpdPlanoEspec(), ParametrosConta(conta, m_empresa));
    else
        InserirPlanoEspec(conta);
    CopiarPlanoAnterior(codigo, linha.conta);
}

QString TnConversaoTrocaPlano::GerarClassifFilha(const QString& pai) const
{
    // The first digit selects the group mask. An empty parent, a zero or a non-digit falls back to
    // group 1, which keeps the index within the nine masks.
    const int grupo = !pai.isEmpty() && pai.at(0).isDigit() && pai.at(0) != QLatin1Char('0') ? pai.at(0).digitValue() : 1;
    const QStringList niveis = FMascaraPlanos.at(size_t(grupo - 1)).split(QLatin1Char('.'));
    const int k = int(pai.count(QLatin1Char('.')));
    if (niveis.size() > k + 1) {
        QString nivel = niveis.at(k + 1);
        nivel.replace(QLatin1Char('9'), QLatin1Char('0'));
        return pai + QLatin1Char('.') + QString::number(1).rightJustified(nivel.size(), QLatin1Char('0'));
    }
    // The mask has no level below the parent, so a two-digit level is assumed.
    return pai + QStringLiteral(".01");
}

// Finds entries whose new code is also an old code in the list and gives them a temporary one.
// With 10 to 20 and 20 to 30, moving 10 straight to 20 could mix its records with those of 20
// still waiting to move, so the first entry receives a Conflito code.
void TnConversaoTrocaPlano::AnalisarConflitos(const std::vector<TnLinhaGrade>& grade)
{
    Texto(QStringLiteral("Analisando conflitos dos novos códigos ..."));
    // Holds pointers into the caller's grid, which must not change during this call. If an account
    // has several lines, the last one is kept.
    QHash<qint64, const TnLinhaGrade*> naGrade;
    for (const TnLinhaGrade& l : grade)
        naGrade.insert(l.conta, &l);
    QSet<qint64> antigas;
    for (const TnNovoCodigoTP& n : m_novos)
        antigas.insert(n.conta);
    std::vector<size_t> ordem(m_novos.size());
    for (size_t i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    // Sorts indices rather than the list, so m_novos keeps its order while temporary codes are
    // given out by ascending old account.
    std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return m_novos[a].conta < m_novos[b].conta; });
    // Shared by all entries and moved past each account it hands out, so no existing account
    // serves two conflicts.
    auto atual = m_especContas.begin();
    qint64 temporaria = 0;
    for (size_t i : ordem) {
        TnNovoCodigoTP& n = m_novos[i];
        if (n.nova == n.conta || !antigas.contains(n.nova))
            continue;
        // a synthetic account without records, outside the list, serves as the temporary code
        while (atual != m_especContas.end()) {
            const qint64 x = atual->first;
            const TnLinhaGrade* l = naGrade.value(x, nullptr);
            // The inventory is asked last, so it is consulted just for accounts that have passed
            // all the in-memory tests.
            if (l && l->tipo == kSintetica && !l->temRegistro && !antigas.contains(x) && !m_novasUsadas.contains(x)
                && !m_inv.ContaTemRegistro(x))
                break;
            ++atual;
        }
        if (atual == m_especContas.end()) {
            // No existing account is left to borrow, so one is created. The first code comes from
            // the table and later ones count up from it: 9001, then 9002.
            temporaria = temporaria != 0 ? temporaria + 1
                                         : PegarProximoCodigo(m_con, QStringLiteral("PLANOESPEC"), kConta,
                                                              QStringLiteral("CODIGOEMPRESA = :e"), 1, std::nullopt, 1,
                                                              {{QStringLiteral("e"), m_empresa}});
            // The highest old account serves as a template for the remaining columns. The -15
            // marker makes ExcluirContasAnteriores remove the temporary account at the end of the
            // run.
            TnConta conta = m_especContas.empty() ? TnConta() : m_especContas.rbegin()->second;
            conta.insert(kConta, temporaria);
            conta.insert(kTipo, kSintetica);
            conta.insert(kUsuario, kMarcador);
            conta.insert(kApelido, Nutil::SugerirApelido(conta.value(kDescr).toString(), 10));
            int linhas = 0;
            // A database error and a row count other than 1 are reported with the same message,
            // which makes ConverterPlano roll back.
            try {
                linhas = InserirPlanoEspec(conta);
            } catch (const EDatabaseError&) {
                linhas = 0;
            }
            if (linhas != 1)
                throw Exception(QStringLiteral("Problema ao gerar registro para resolver conflito."));
            n.conflito = temporaria;
        } else {
            n.conflito = atual->first;
            ++atual;
        }
    }
}

// Fields are addressed by position, so the order must match the AddField calls in
// GravarDiagnostico. An absent establishment and a conflict of 0 are left unset.
void TnConversaoTrocaPlano::PreencherNovoCodigo(TnClientDataSet& ds) const
{
    ds.EmptyDataSet();
    for (const TnNovoCodigoTP& n : m_novos) {
        ds.Append();
        ds.Fields(0)->SetAsLargeInt(n.conta);
        ds.Fields(1)->SetAsLargeInt(n.nova);
        if (n.estab)
            ds.Fields(2)->SetAsInteger(*n.estab);
        if (n.conflito != 0)
            ds.Fields(3)->SetAsLargeInt(n.conflito);
        ds.Post();
    }
}

// ---- end of the run

// No inventory column may still hold an account about to be deleted: no key guards them.
void TnConversaoTrocaPlano::VerificarContasAnteriores()
{
    // Leftovers from all tables and columns are gathered before raising, so the user sees the
    // complete list at once.
    QStringList sobras;
    const QVariantMap p{{QStringLiteral("e"), m_empresa}};
    for (int i = 0; i < m_inv.Count(); ++i) {
        const TnDadoTP& d = m_inv.Item(i);
        // Entries flagged SomenteConsulta are left out of the check.
        if (d.SomenteConsulta)
            continue;
        for (const QString& c : d.Campos) {
            // The text from PegarWhere must already contain a where clause, because the condition
            // on the column is appended with "and".
            auto cur = m_con.ExecuteQuery(QStringLiteral("select distinct ") + c + QStringLiteral(" from ") + d.Tabela
                                              + m_inv.PegarWhere(i) + QStringLiteral(" and ") + c
                                              + QStringLiteral(" in (select CONTACTB from PLANOESPEC where CODIGOEMPRESA = :e "
                                                               "and CODIGOUSUARIO = -15) order by 1"),
                                          p);
            QStringList contas;
            while (cur->Next())
                contas << cur->Value(0).toString();
            if (!contas.isEmpty())
                sobras << d.Tabela + QLatin1Char('.') + c + QStringLiteral(": ") + contas.join(QStringLiteral(", "));
        }
    }
    // The message's promise that nothing was changed is kept by ConverterPlano, which rolls back
    // on this exception.
    if (!sobras.isEmpty())
        throw Exception(QStringLiteral("Ainda existem registros nas contas do plano anterior; nada foi alterado.\r\n")
                        + sobras.join(QStringLiteral("\r\n")));
}

void TnConversaoTrocaPlano::ExcluirContasAnteriores()
{
    Texto(QStringLiteral("Excluindo contas do plano específico anterior..."));
    const QString del = QStringLiteral("delete from PLANOESPEC where CODIGOUSUARIO = -15 and CODIGOEMPRESA = :e");
    const QVariantMap p{{QStringLiteral("e"), m_empresa}};
    // One statement normally removes all marked accounts. If the database refuses it, the accounts
    // are deleted one by one to find out which of them are the cause.
    try {
        m_con.ExecuteDirect(del, p);
        return;
    } catch (const EDatabaseError&) {
    }
    const QString lista = QStringLiteral("select CONTACTB from PLANOESPEC where CODIGOUSUARIO = -15 and CODIGOEMPRESA = :e order by 1");
    if (GravarTXT)
        Dump(lista, p, QStringLiteral("tp_PLANOESPEC_aexcluir.txt"));
    // The codes are collected and the cursor released before the deletes begin on the same
    // connection.
    QList<qint64> contas;
    {
        auto cur = m_con.ExecuteQuery(lista, p);
        while (cur->Next())
            contas << cur->Value(0).toLongLong();
    }
    QStringList falhas;
    for (qint64 c : contas) {
        try {
            m_con.ExecuteDirect(del + QStringLiteral(" and CONTACTB = :c"), QVariantMap{{QStringLiteral("e"), m_empresa},
                                                                                      {QStringLiteral("c"), c}});
        } catch (const EDatabaseError& e) {
            falhas << QString::number(c) + QStringLiteral("\r\n") + e.Message();
        }
    }
    // If every single delete succeeds the run continues; otherwise the exception names each
    // refused account with its database message, and the caller undoes them all.
    if (!falhas.isEmpty())
        throw Exception(QStringLiteral("Deletando contas desnecessárias.\r\n") + falhas.join(QStringLiteral(", ")));
}

// Writes the code list and the company plan as they stand inside the transaction, so it has to be
// called before the rollback. Later calls in a run write to the same file names.
void TnConversaoTrocaPlano::GravarDiagnostico()
{
    const QDir programa(Nutilarquivo::PastaPrograma());
    if (!m_novos.empty()) {
        TnClientDataSetMem ds(QStringLiteral("cdsNovoCodigo"));
        ds.AddField(QStringLiteral("ContaCtb"), ftLargeint);
        ds.AddField(QStringLiteral("NovaContaCtb"), ftLargeint);
        ds.AddField(QStringLiteral("CodigoEstab"), ftInteger);
        ds.AddField(QStringLiteral("Conflito"), ftLargeint);
        ds.CreateDataSet();
        PreencherNovoCodigo(ds);
        Nutildb::GravarTXT(ds, programa.filePath(QStringLiteral("tp_cdsNovoCodigo.txt")));
    }
    Dump(QStringLiteral("select ") + ListaAtributos() + QStringLiteral(" from PLANOESPEC where CODIGOEMPRESA = :pCODIGOEMPRESA order by 1"),
         {{QStringLiteral("pCODIGOEMPRESA"), m_empresa}}, QStringLiteral("tp_curPlanoEspecdepois.txt"));
}

// Runs the whole swap in one transaction and answers true only after a commit. False means the
// user aborted, the run was diagnostic, or inconsistencies were logged; errors are rolled back and
// passed on to the caller.
bool TnConversaoTrocaPlano::ConverterPlano(const std::vector<TnLinhaGrade>& grade)
{
    m_logIx.clear();
    m_logReg.clear();
    m_novos.clear();
    m_novasUsadas.clear();
    BuscarConfiguracoesEmpresa();
    DefinirFaixasPessoas();
    m_con.StartTransaction();
    try {
        // accounts used since the grid was loaded are remapped too
        m_inv.LimparSumarios();
        BuscarPessoas();
        Texto(QStringLiteral("Buscando plano padrão..."));
        // Both plans are read before anything is written: the steps below depend on the old
        // company plan as it was, with its original user codes.
        m_padraoContas = LerContas(QStringLiteral("PLANOPADRAO"), QStringLiteral("CODIGOPADRAO = :p"), {{QStringLiteral("p"), m_padrao}});
        Texto(QStringLiteral("Buscando plano específico..."));
        m_especContas = LerContas(QStringLiteral("PLANOESPEC"), QStringLiteral("CODIGOEMPRESA = :e"), {{QStringLiteral("e"), m_empresa}});
        if (GravarTXT) {
            Dump(QStringLiteral("select ") + ListaAtributos() + QStringLiteral(" from PLANOPADRAO where CODIGOPADRAO = :p order by 1"),
                 {{QStringLiteral("p"), m_padrao}}, QStringLiteral("tp_curPlanoPadrao.txt"));
            Dump(QStringLiteral("select ") + ListaAtributos() + QStringLiteral(" from PLANOESPEC where CODIGOEMPRESA = :e order by 1"),
                 {{QStringLiteral("e"), m_empresa}}, QStringLiteral("tp_curPlanoEspec.txt"));
        }
        // The order of these five steps matters: save the history, add missing accounts, mark
        // everything and delete the history, rewrite the standard accounts, then build the code
        // list. Marking any later would condemn accounts already rewritten.
        BuscarPlanoAnterior();
        InserirContasNovas();
        MarcarPlanoExistente();
        AlterarContasAnteriores(grade);
        GerarListaNovosCodigos(grade);
        if (GravarTXT) {
            GravarDiagnostico();
            // Answer 1 is the second button, "sim", and undoes everything done so far.
            if (nMessageDlg(QStringLiteral("abortar depois de gravar tp_cdsNovoCodigo.txt ??"), TnTipoDlg::Aviso,
                            {QStringLiteral("não"), QStringLiteral("sim")}, 0)
                == 1) {
                m_con.RollBack();
                return false;
            }
        }
        {
            // PostgreSQL lists the entries' balance changes and adds them once, before the commit
            TnSaldosEmLote lote(m_con, TnSaldosEmLote::Abrangencia::Alteracoes);
            TnTrocarCodigos troca(m_con, m_inv, m_novos, m_logIx, m_logReg);
            troca.GravarTXT = GravarTXT;
            troca.TamanhoPagina = TamanhoPagina;
            troca.Progresso = Progresso;
            troca.TrocarCodigos();
            if (lote.Ativo())
                lote.Aplicar();
        }
        // With inconsistencies logged the run is rolled back below anyway, so the leftover check
        // is skipped and the log remains the outcome reported.
        if (m_logIx.isEmpty())
            VerificarContasAnteriores();
        ExcluirContasAnteriores();
        // Zero rows updated means the company has no CFGEMPRESACTB row. Raising here prevents a
        // commit that would leave the accounts converted but the company not linked to the new
        // standard plan.
        if (Nutildb::UpDateValorCampo(m_con, QStringLiteral("CFGEMPRESACTB"), QStringLiteral("CODIGOPADRAO"),
                                      QStringLiteral("CODIGOEMPRESA = :e"), m_padrao, {{QStringLiteral("e"), m_empresa}})
            == 0)
            throw Exception(QStringLiteral("A empresa %1 não tem configuração contábil: o plano padrão não pôde ser gravado.")
                                .arg(m_empresa));
        // The record summaries were worked out with the old codes, so they are dropped after the
        // swap, and likewise on the error path.
        m_inv.LimparSumarios();
    } catch (...) {
        m_inv.LimparSumarios();
        if (GravarTXT) {
            // A failure while writing the diagnostic files is swallowed so that it neither skips
            // the rollback nor replaces the original error.
            try {
                GravarDiagnostico();
            } catch (...) {
            }
        }
        m_con.RollBack();
        throw;
    }
    // With GravarTXT on, the run is a rehearsal: the files are written from the converted state
    // and the database is then put back.
    if (GravarTXT) {
        GravarDiagnostico();
        m_con.RollBack();
        return false;
    }
    // m_logIx and m_logReg keep their contents after the rollback, so the caller can ask
    // ReportarInconsistencias for the report until the next run clears them.
    if (!m_logIx.isEmpty()) {
        m_con.RollBack();
        return false;
    }
    m_con.Commit();
    return true;
}

// Answers an empty string when nothing was logged; otherwise it writes the logged texts, ordered
// by their keys, and returns what GravarArquivoO answers. The keys are sorted in a copy, leaving
// the log in its original order.
QString TnConversaoTrocaPlano::ReportarInconsistencias() const
{
    if (m_logIx.isEmpty())
        return QString();
    QStringList chaves = m_logIx;
    chaves.sort();
    QString texto;
    for (const QString& c : chaves)
        texto += QLatin1Char('\r') + m_logReg.value(c);
    return Nutilarquivo::GravarArquivoO(QStringLiteral("TrocaPlanoInconsistencias.txt"), texto);
}
