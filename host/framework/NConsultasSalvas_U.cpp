// The users' saved custom queries.
#include "host/framework/NConsultasSalvas_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDPConsultaPersonalizada_U.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {
const QString kPrefixoAcao = QStringLiteral("actConsultaPersonalizada");
const QString kSelect = QStringLiteral(
    "select CODIGOCONSULTA, TITULO, TIPOACAO, CATEGORIA, DEFINICAO from CONSULTAPERSONALIZADA");

QJsonArray Lista(const QStringList& l) { return QJsonArray::fromStringList(l); }
QStringList Lista(const QJsonValue& v)
{
    QStringList l;
    for (const QJsonValue& x : v.toArray())
        l << x.toString();
    return l;
}

QString Alias(const QJsonValue& v)
{
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,29}$"));
    const QString alias = v.toString();
    if (!nome.match(alias).hasMatch())
        throw Exception(QStringLiteral("Consulta salva com apelido de tabela inválido: \"%1\".").arg(alias));
    return alias;
}

TnConsultaSalva DaLinha(TnClientDataSet& r, bool comDefinicao)
{
    TnConsultaSalva c;
    c.codigo = r.FieldByName(QStringLiteral("CODIGOCONSULTA"))->AsInteger();
    c.caption = r.FieldByName(QStringLiteral("TITULO"))->AsString();
    c.tipoAcao = r.FieldByName(QStringLiteral("TIPOACAO"))->AsInteger();
    c.categoria = r.FieldByName(QStringLiteral("CATEGORIA"))->AsString();
    if (comDefinicao)
        c.definicao = Nconsultasalva::DefinicaoDeJson(r.FieldByName(QStringLiteral("DEFINICAO"))->AsString());
    return c;
}

std::optional<TnConsultaSalva> LerOnde(const QString& onde, const QVariant& valor)
{
    Nutildb::TnResultadoSQL r = Nutildb::AbrirSQL(kSelect + QStringLiteral(" where ") + onde + QStringLiteral(" = :pValor"),
                                                  {{QStringLiteral("pValor"), valor}});
    r->First();
    if (r->Eof())
        return std::nullopt;
    return DaLinha(*r, true);
}
} // namespace

namespace Nconsultasalva {

QString DefinicaoJson(const TnDefConsultaPersonalizada& def)
{
    QJsonArray tabelas, filtros;
    for (const TnTabelaConsulta& t : def.tabelas)
        tabelas.append(QJsonObject{{QStringLiteral("classe"), t.classe},
                                   {QStringLiteral("grupo"), t.grupo},
                                   {QStringLiteral("lado"), t.lado},
                                   {QStringLiteral("caption"), t.caption},
                                   {QStringLiteral("alias"), t.alias},
                                   {QStringLiteral("campos"), Lista(t.campos)}});
    for (const TnFiltroConsulta& f : def.filtros)
        filtros.append(QJsonObject{{QStringLiteral("alias"), f.alias},
                                   {QStringLiteral("campo"), f.campo},
                                   {QStringLiteral("operador"), f.operador},
                                   {QStringLiteral("valor"), f.valor.toString()}});
    const QJsonObject o{{QStringLiteral("tabelas"), tabelas},
                        {QStringLiteral("campos"), Lista(def.campos)},
                        {QStringLiteral("filtros"), filtros}};
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

TnDefConsultaPersonalizada DefinicaoDeJson(const QString& json)
{
    QJsonParseError erro;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toUtf8(), &erro);
    if (erro.error != QJsonParseError::NoError || !doc.isObject())
        throw Exception(QStringLiteral("Definição de consulta salva ilegível."));
    const QJsonObject o = doc.object();
    TnDefConsultaPersonalizada def;
    for (const QJsonValue& v : o.value(QStringLiteral("tabelas")).toArray()) {
        const QJsonObject t = v.toObject();
        TnTabelaConsulta tabela = TabelaConsultaDoCadastro(t.value(QStringLiteral("classe")).toString(),
                                                           t.value(QStringLiteral("grupo")).toString(),
                                                           t.value(QStringLiteral("lado")).toString(),
                                                           t.value(QStringLiteral("caption")).toString());
        const QStringList oferecidos = Lista(t.value(QStringLiteral("campos")));
        QStringList campos;
        for (const QString& c : tabela.campos)
            if (oferecidos.contains(c))
                campos << c;
        tabela.campos = campos;
        tabela.alias = Alias(t.value(QStringLiteral("alias")));
        def.tabelas.push_back(std::move(tabela));
    }
    def.campos = Lista(o.value(QStringLiteral("campos")));
    for (const QJsonValue& v : o.value(QStringLiteral("filtros")).toArray()) {
        const QJsonObject f = v.toObject();
        def.filtros.push_back({f.value(QStringLiteral("alias")).toString(), f.value(QStringLiteral("campo")).toString(),
                               f.value(QStringLiteral("operador")).toString(),
                               f.value(QStringLiteral("valor")).toString()});
    }
    return def;
}

int Salvar(const TnConsultaSalva& consulta)
{
    const QString caption = consulta.caption.trimmed();
    if (caption.isEmpty())
        throw Exception(QStringLiteral("Informe o título da consulta."));
    if (caption.size() > 100)
        throw Exception(QStringLiteral("O título da consulta tem mais de 100 caracteres."));
    TnDMConexao& con = ConexaoHost();
    GuardaTransacao transacao(con);
    QVariantMap valores{{QStringLiteral("pTitulo"), caption},
                        {QStringLiteral("pTipo"), consulta.tipoAcao},
                        {QStringLiteral("pCategoria"), consulta.categoria},
                        {QStringLiteral("pDefinicao"), DefinicaoJson(consulta.definicao)}};
    int codigo = 0;
    {
        Nutildb::TnResultadoSQL r = Nutildb::AbrirSQL(
            QStringLiteral("select CODIGOCONSULTA from CONSULTAPERSONALIZADA where TITULO = :pTitulo"),
            {{QStringLiteral("pTitulo"), caption}}, &con);
        r->First();
        codigo = r->Eof() ? 0 : r->Fields(0)->AsInteger();
    }
    if (codigo > 0) {
        valores.insert(QStringLiteral("pCodigo"), codigo);
        Nutildb::ExecutarSQLDireto(con,
                                   QStringLiteral("update CONSULTAPERSONALIZADA set TIPOACAO = :pTipo, CATEGORIA = :pCategoria, "
                                                  "DEFINICAO = :pDefinicao where CODIGOCONSULTA = :pCodigo"),
                                   valores);
    } else {
        codigo = int(Nutilsequence::PegarProximaSequence(con, QStringLiteral("GEN_CONSULTAPERSONALIZADA")));
        valores.insert(QStringLiteral("pCodigo"), codigo);
        Nutildb::ExecutarSQLDireto(con,
                                   QStringLiteral("insert into CONSULTAPERSONALIZADA (CODIGOCONSULTA, TITULO, TIPOACAO, "
                                                  "CATEGORIA, DEFINICAO) values (:pCodigo, :pTitulo, :pTipo, :pCategoria, "
                                                  ":pDefinicao)"),
                                   valores);
    }
    transacao.Commit();
    return codigo;
}

std::vector<TnConsultaSalva> Listar()
{
    std::vector<TnConsultaSalva> v;
    Nutildb::TnResultadoSQL r = Nutildb::AbrirSQL(kSelect + QStringLiteral(" order by TITULO"));
    for (r->First(); !r->Eof(); r->Next())
        v.push_back(DaLinha(*r, false));
    return v;
}

std::optional<TnConsultaSalva> Ler(int codigo) { return LerOnde(QStringLiteral("CODIGOCONSULTA"), codigo); }
std::optional<TnConsultaSalva> Ler(const QString& caption) { return LerOnde(QStringLiteral("TITULO"), caption.trimmed()); }

namespace {
TnNotifyAction& ExecucaoDoMenu()
{
    static TnNotifyAction fn;
    return fn;
}
} // namespace

void GerarAcoes(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (&lista == &Nutilaction::AcoesMenu())
        ExecucaoDoMenu() = onExecute;
    if (!nDMConexao() || !Nutildb::ExisteTabela(*nDMConexao(), QStringLiteral("CONSULTAPERSONALIZADA")))
        return;
    std::vector<TnConsultaSalva> salvas;
    try {
        salvas = Listar();
    } catch (const std::exception& e) {
        qWarning("Consultas personalizadas não carregadas: %s", e.what());
        return;
    }
    int indice = 0;
    for (const TnConsultaSalva& s : salvas) {
        const Nutilform::TnClassInfo* info = Nutilform::GetActionPowerClass(s.tipoAcao);
        if (!info || !info->fabrica)
            continue;
        // whole before the list tells its observers (the menu draws it as it is added)
        auto a = std::make_unique<TnAction>();
        a->Name = kPrefixoAcao + QString::number(s.codigo);
        a->Category = s.categoria;
        a->Caption = s.caption;
        a->Hint = s.caption;
        a->Index = ++indice;
        a->Tag = s.tipoAcao;
        a->Classe = info->nome;
        a->OnExecute = onExecute;
        lista.Add(std::move(a));
    }
}

void AtualizarAcoesMenu()
{
    TnActionList& menu = Nutilaction::AcoesMenu();
    for (TnAction* a : menu.Acoes())
        if (CodigoDaAcao(*a) > 0)
            menu.Remove(a->Name);
    GerarAcoes(menu, ExecucaoDoMenu());
}

int CodigoDaAcao(const TnAction& acao)
{
    if (!acao.Name.startsWith(kPrefixoAcao, Qt::CaseInsensitive) || acao.Tag <= 0)
        return 0;
    bool ok = false;
    const int codigo = acao.Name.mid(kPrefixoAcao.size()).toInt(&ok);
    return ok ? codigo : 0;
}

} // namespace Nconsultasalva
