// Custom queries of the host: configurator, runner and saved queries.
#include "host/framework/NDPConsultaPersonalizada_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/NUtilCopiaEstruturaCds_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/framework/Woconsts_U.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>
#include <map>

namespace {
QHash<int, Nutilform::TnClassInfo>& ClassesPorTipo()
{
    static QHash<int, Nutilform::TnClassInfo> classes;
    return classes;
}
} // namespace

namespace Nutilform {
void SetActionPowerInfo(int tipo, const TnClassInfo& classe)
{
    if (!classe.fabrica) {
        ClassesPorTipo().remove(tipo);
        SetActionPowerInfo(tipo, QString());
        return;
    }
    ClassesPorTipo().insert(tipo, classe);
    SetActionPowerInfo(tipo, classe.nome);
}

const TnClassInfo* GetActionPowerClass(int tipo)
{
    const auto it = ClassesPorTipo().constFind(tipo);
    return it == ClassesPorTipo().constEnd() ? nullptr : &*it;
}
} // namespace Nutilform

void TnDPConsultaPersonalizada::Carregar(const TnConsultaSalva& consulta)
{
    m_def = consulta.definicao;
    CaptionProcesso = consulta.caption;
}

void TnDPConsultaPersonalizada::MontarForm(Nutilform::TnForm* form)
{
    TnDMPowerParam::MontarForm(form);
    form->CriarGrade(QStringLiteral("nDBGrid"), QStringLiteral("nClientDataSet"));
}

void TnDPConsultaPersonalizada::CreateContructor()
{
    m_construtor = std::make_unique<TnConstrutorConsultaPersonalizada>(m_def);
}

void TnDPConsultaPersonalizada::Executar()
{
    TnDMPowerParam::Executar();
    CreateContructor();
    const QString sql = m_construtor->SQL();
    Nutildb::TnResultadoSQL r = Nutildb::AbrirSQL(sql, m_construtor->Parametros());
    TnUtilCopiaEstruturaCds().Copiar(*r, *nClientDataSet);
}

TnTabelaConsulta TabelaConsultaDoCadastro(const QString& classe, const QString& grupo, const QString& lado,
                                          const QString& caption, const QStringList& camposExcluidos)
{
    std::unique_ptr<TnDMClientDataSet> cadastro(Nutilform::CriarDMNovo<TnDMClientDataSet>(classe));
    if (!cadastro)
        throw Exception(QStringLiteral("O cadastro %1 não está disponível para a consulta.").arg(classe));
    TnTabelaConsulta t;
    t.classe = classe;
    t.grupo = grupo;
    t.lado = lado;
    t.caption = caption;
    t.tabela = cadastro->Descricao.tabela;
    t.tituloCadastro = !cadastro->Descricao.caption.isEmpty() ? cadastro->Descricao.caption : cadastro->Descricao.menu.caption;
    t.chave = cadastro->Descricao.chave.toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const TnCampoCadastro& c : cadastro->Descricao.campos) {
        const QString nome = c.nome.toUpper();
        if (!c.gravar || camposExcluidos.contains(nome, Qt::CaseInsensitive))
            continue;
        t.campos << nome;
        t.titulos[nome] = c.caption;
        if (!c.dicionario.isEmpty() && c.dicionario.compare(nome, Qt::CaseInsensitive) != 0)
            t.ligacoes[nome] = c.dicionario.toUpper();
    }
    return t;
}

// ---------------------------------------------------------------- configurator

namespace {
const QString kTitulo = QStringLiteral("pTitulo");
const QString kUsar = QStringLiteral("USAR"), kIndice = QStringLiteral("INDICE"), kTabela = QStringLiteral("TABELA"),
              kGrupo = QStringLiteral("GRUPO"), kCampo = QStringLiteral("CAMPO"), kDescricao = QStringLiteral("DESCRICAO"),
              kOperador = QStringLiteral("OPERADOR"), kValor = QStringLiteral("VALOR");
const QString kSimNao = QStringLiteral("Sim=1;Não=0");

struct TnColunaTela { const QString& nome; TFieldType tipo; int tamanho; const char* titulo; bool editavel; };

std::unique_ptr<TnClientDataSetMem> CriarTela(const QString& nome, std::initializer_list<TnColunaTela> colunas)
{
    auto ds = std::make_unique<TnClientDataSetMem>(nome);
    for (const TnColunaTela& c : colunas)
        ds->AddField(c.nome, c.tipo, c.tamanho);
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    for (const TnColunaTela& c : colunas) {
        TField* f = ds->FieldByName(c.nome);
        f->DisplayLabel = QString::fromUtf8(c.titulo);
        f->ReadOnly = !c.editavel;
        f->Visible = c.titulo[0] != '\0';
    }
    if (TField* usar = ds->FindField(kUsar))
        usar->Items = kSimNao.split(QLatin1Char(';'));
    return ds;
}

// Each visible row of the dataset, the fields reading it.
void CadaLinha(TnClientDataSet& ds, const std::function<void()>& fn)
{
    for (int i = 0; i < ds.RecordCount(); ++i)
        ds.NaLinha(i, fn);
}

QString Texto(TnClientDataSet& ds, const QString& campo) { return ds.FieldByName(campo)->AsString().trimmed(); }
} // namespace

TnDPConfiguradorConsultaPersonalizada::TnDPConfiguradorConsultaPersonalizada()
{
    npqPowerParam.Add({TnDefParam(kTitulo, QStringLiteral("Título da Consulta"), TnTipoParam::Texto)
                           .Hint(QStringLiteral("Nome da consulta no menu")).NaoSalvar()});
    m_cdsTabelas = CriarTela(QStringLiteral("cdsTabelas"), {{kUsar, ftSmallint, 0, "Usar", true},
                                                            {kGrupo, ftString, 60, "Grupo", false},
                                                            {kTabela, ftString, 100, "Tabela", false},
                                                            {kIndice, ftInteger, 0, "", false}});
    m_cdsCampos = CriarTela(QStringLiteral("cdsCampos"), {{kUsar, ftSmallint, 0, "Usar", true},
                                                          {kTabela, ftString, 100, "Tabela", false},
                                                          {kCampo, ftString, 60, "Campo", false},
                                                          {kDescricao, ftString, 100, "Descrição", false},
                                                          {kIndice, ftInteger, 0, "", false}});
    m_cdsFiltros = CriarTela(QStringLiteral("cdsFiltros"), {{kIndice, ftInteger, 0, "Tabela", true},
                                                            {kCampo, ftString, 60, "Campo", true},
                                                            {kOperador, ftString, 10, "Operador", true},
                                                            {kValor, ftString, 255, "Valor", true}});
    for (TnClientDataSetMem* ds : {m_cdsTabelas.get(), m_cdsCampos.get(), m_cdsFiltros.get()})
        npqPowerParam.SetObjeto<TnClientDataSetMem>(ds->Name, ds);
    m_cdsTabelas->AfterPost = [this](TnClientDataSet*) { MontarCampos(); };
    m_cdsFiltros->FieldByName(kOperador)->OnSetText = [](TField* f, const QString& texto) {
        f->SetAsString(texto.trimmed().toLower());
    };
}

TnDPConfiguradorConsultaPersonalizada::~TnDPConfiguradorConsultaPersonalizada() = default;

void TnDPConfiguradorConsultaPersonalizada::AddTabela(const QString& classe, const QString& grupo, const QString& lado,
                                                      const QString& caption, const QStringList& camposExcluidos)
{
    m_tabelas.push_back(TabelaConsultaDoCadastro(classe, grupo, lado, caption, camposExcluidos));
}

void TnDPConfiguradorConsultaPersonalizada::RebuildNavBar()
{
    QStringList grupos;
    for (const TnTabelaConsulta& t : m_tabelas)
        if (!grupos.contains(t.grupo))
            grupos << t.grupo;
    m_navBar.clear();
    TnClientDataSet& ds = *m_cdsTabelas;
    ds.EmptyDataSet();
    QStringList itens;
    for (const QString& g : grupos)
        for (size_t i = 0; i < m_tabelas.size(); ++i) {
            const TnTabelaConsulta& t = m_tabelas[i];
            if (t.grupo != g)
                continue;
            m_navBar << g + QLatin1Char('/') + t.Titulo();
            itens << t.Titulo() + QLatin1Char('=') + QString::number(i);
            ds.Append();
            ds.FieldByName(kUsar)->SetAsInteger(0);
            ds.FieldByName(kGrupo)->SetAsString(g);
            ds.FieldByName(kTabela)->SetAsString(t.Titulo());
            ds.FieldByName(kIndice)->SetAsInteger(int(i));
            ds.Post();
        }
    ds.First();
    m_cdsFiltros->FieldByName(kIndice)->Items = itens;
    if (m_cdsFiltros->RecordCount() == 0) {
        // a row to type the first filter into; typing past the last one adds another
        m_cdsFiltros->Append();
        m_cdsFiltros->Post();
    }
    MontarCampos();
}

void TnDPConfiguradorConsultaPersonalizada::MontarCampos()
{
    TnClientDataSet& campos = *m_cdsCampos;
    QSet<QString> marcados;
    CadaLinha(campos, [&] {
        if (campos.FieldByName(kUsar)->AsInteger() == 1)
            marcados << Texto(campos, kIndice) + QLatin1Char('.') + Texto(campos, kCampo);
    });
    std::vector<int> escolhidas;
    CadaLinha(*m_cdsTabelas, [&] {
        if (m_cdsTabelas->FieldByName(kUsar)->AsInteger() == 1)
            escolhidas.push_back(m_cdsTabelas->FieldByName(kIndice)->AsInteger());
    });
    campos.DisableControls();
    const auto fim = qScopeGuard([&campos] {
        campos.First();
        campos.EnableControls();
    });
    campos.EmptyDataSet();
    for (int i : escolhidas) {
        const TnTabelaConsulta& t = m_tabelas[size_t(i)];
        for (const QString& c : t.campos) {
            campos.Append();
            campos.FieldByName(kUsar)->SetAsInteger(marcados.contains(QString::number(i) + QLatin1Char('.') + c) ? 1 : 0);
            campos.FieldByName(kTabela)->SetAsString(t.Titulo());
            campos.FieldByName(kCampo)->SetAsString(c);
            const auto titulo = t.titulos.find(c);
            campos.FieldByName(kDescricao)->SetAsString(titulo == t.titulos.end() ? QString() : titulo->second);
            campos.FieldByName(kIndice)->SetAsInteger(i);
            campos.Post();
        }
    }
}

TnDefConsultaPersonalizada TnDPConfiguradorConsultaPersonalizada::DefinicaoDaTela() const
{
    TnDefConsultaPersonalizada def;
    std::map<int, QString> aliases;
    CadaLinha(*m_cdsTabelas, [&] {
        if (m_cdsTabelas->FieldByName(kUsar)->AsInteger() != 1)
            return;
        const int i = m_cdsTabelas->FieldByName(kIndice)->AsInteger();
        TnTabelaConsulta t = m_tabelas[size_t(i)];
        t.alias = QStringLiteral("T%1").arg(def.tabelas.size() + 1);
        aliases[i] = t.alias;
        def.tabelas.push_back(std::move(t));
    });
    CadaLinha(*m_cdsCampos, [&] {
        const auto alias = aliases.find(m_cdsCampos->FieldByName(kIndice)->AsInteger());
        if (m_cdsCampos->FieldByName(kUsar)->AsInteger() == 1 && alias != aliases.end())
            def.campos << alias->second + QLatin1Char('.') + Texto(*m_cdsCampos, kCampo);
    });
    TnClientDataSet& filtros = *m_cdsFiltros;
    CadaLinha(filtros, [&] {
        const QString campo = Texto(filtros, kCampo).toUpper();
        if (campo.isEmpty())
            return;
        // no table chosen: the first marked one that has the column
        QString alias;
        if (filtros.FieldByName(kIndice)->IsNull()) {
            for (const TnTabelaConsulta& t : def.tabelas)
                if (alias.isEmpty() && t.campos.contains(campo))
                    alias = t.alias;
        } else if (const auto a = aliases.find(filtros.FieldByName(kIndice)->AsInteger()); a != aliases.end()) {
            alias = a->second;
        }
        if (alias.isEmpty())
            throw Exception(QStringLiteral("O campo %1 do filtro não é de uma tabela marcada para a consulta.").arg(campo));
        const QString operador = Texto(filtros, kOperador);
        def.filtros.push_back({alias, campo, operador.isEmpty() ? QStringLiteral("=") : operador,
                               filtros.FieldByName(kValor)->AsString()});
    });
    return def;
}

void TnDPConfiguradorConsultaPersonalizada::MostrarSQLNaTela(const QString& sql)
{
    m_sql = sql;
    if (Form())
        if (auto* rotulo = Form()->Find<Nutilform::TnRotulo>(QStringLiteral("lblSQL")))
            rotulo->SetCaption(sql);
}

void TnDPConfiguradorConsultaPersonalizada::ActMostrarSQLExecute() { MostrarSQLNaTela(MostrarSQL(DefinicaoDaTela())); }

void TnDPConfiguradorConsultaPersonalizada::ActSalvarConsultaExecute()
{
    const QString titulo = npqPowerParam.Param(kTitulo).GetAsString().trimmed();
    const TnDefConsultaPersonalizada def = DefinicaoDaTela();
    MostrarSQLNaTela(MostrarSQL(def));
    SalvarConsulta(titulo, def);
    nShowMessage(QStringLiteral("Consulta \"%1\" salva no menu.").arg(titulo));
}

void TnDPConfiguradorConsultaPersonalizada::Executar()
{
    TnDMPowerParam::Executar();
    const TnDefConsultaPersonalizada def = DefinicaoDaTela();
    std::unique_ptr<TnConstrutorConsultaPersonalizada> c =
        m_criar ? m_criar(def) : std::make_unique<TnConstrutorConsultaPersonalizada>(def);
    MostrarSQLNaTela(c->SQL());
    Nutildb::TnResultadoSQL r = Nutildb::AbrirSQL(m_sql, c->Parametros());
    TnUtilCopiaEstruturaCds().Copiar(*r, *nClientDataSet);
}

void TnDPConfiguradorConsultaPersonalizada::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    using namespace Nutilform;
    CriarToolButtonAcao(form, QStringLiteral("ActMostrarSQL"), QStringLiteral("Mostrar SQL"),
                        QStringLiteral("Mostrar o SQL da consulta"), QString(), -1, [this](TnAction&) { ActMostrarSQLExecute(); });
    CriarToolButtonAcao(form, QStringLiteral("ActSalvarConsulta"), QStringLiteral("Salvar Consulta"),
                        QStringLiteral("Salvar a consulta no menu com o título informado"), QString(), -1,
                        [this](TnAction&) { ActSalvarConsultaExecute(); });
    TnPainel* esquerda = form->CriarPainel(QStringLiteral("pnlTabelas"));
    SetAlinhamento(esquerda, TnAlinhamento::Esquerda);
    esquerda->SetLayout(QStringLiteral("width"), 420);
    TnPainel* cliente = form->CriarPainel(QStringLiteral("pnlCampos"));
    SetAlinhamento(cliente, TnAlinhamento::Cliente);
    const struct { const char* rotulo; const char* texto; const char* grade; const char* dataSet; TnPainel* painel; } partes[] = {
        {"lblTabelas", "Tabelas", "nDBGridTabelas", "cdsTabelas", esquerda},
        {"lblFiltros", "Filtros", "nDBGridFiltros", "cdsFiltros", esquerda},
        {"lblCampos", "Campos", "nDBGridCampos", "cdsCampos", cliente},
    };
    for (const auto& p : partes) {
        CriarRotulo(form, QString::fromLatin1(p.rotulo), QString::fromUtf8(p.texto), QString(), TnPosicaoRotulo::Lado, p.painel);
        TnGrade* grade = form->CriarGrade(QString::fromLatin1(p.grade), QString::fromLatin1(p.dataSet), p.painel);
        grade->SetEditavel(true);
        grade->SetOrdenavel(false);
        grade->SetPermiteInserir(p.painel == esquerda && QString::fromLatin1(p.dataSet) == QLatin1String("cdsFiltros"));
    }
    CriarRotulo(form, QStringLiteral("lblTituloSQL"), QStringLiteral("SQL"), QString(), TnPosicaoRotulo::Lado, cliente);
    TnRotulo* sql = CriarRotulo(form, QStringLiteral("lblSQL"), m_sql, QString(), TnPosicaoRotulo::Lado, cliente);
    sql->SetLayout(QStringLiteral("quebrarLinha"), true);
}

QString TnDPConfiguradorConsultaPersonalizada::MostrarSQL(const TnDefConsultaPersonalizada& def) const
{
    std::unique_ptr<TnConstrutorConsultaPersonalizada> c =
        m_criar ? m_criar(def) : std::make_unique<TnConstrutorConsultaPersonalizada>(def);
    return c->SQL();
}

int TnDPConfiguradorConsultaPersonalizada::SalvarConsulta(const QString& caption, const TnDefConsultaPersonalizada& def)
{
    if (caption.trimmed().isEmpty())
        throw Exception(QStringLiteral("Informe o título da consulta."));
    MostrarSQL(def);   // a definition that does not build is not saved
    const int codigo = Nconsultasalva::Salvar({0, caption, TipoAcao, Menu.categoria, def});
    Nconsultasalva::AtualizarAcoesMenu();
    return codigo;
}

std::unique_ptr<TnDPConsultaPersonalizada> CriarConsultaSalva(int codigo)
{
    const std::optional<TnConsultaSalva> s = Nconsultasalva::Ler(codigo);
    if (!s)
        throw Exception(QStringLiteral("Consulta personalizada %1 não encontrada.").arg(codigo));
    const Nutilform::TnClassInfo* info = Nutilform::GetActionPowerClass(s->tipoAcao);
    std::unique_ptr<TnDM> dm(info && info->fabrica ? info->fabrica() : nullptr);
    auto* proc = dynamic_cast<TnDPConsultaPersonalizada*>(dm.get());
    if (!proc)
        throw Exception(QStringLiteral("Nenhuma classe executa as consultas personalizadas."));
    dm.release();
    std::unique_ptr<TnDPConsultaPersonalizada> p(proc);
    p->Carregar(*s);
    return p;
}

std::unique_ptr<TnDPConsultaPersonalizada> AbrirConsultaSalva(const TnAction& acao)
{
    if (acao.ControlaDireito && !Nutilsessao::UsuarioAdministrador() && !nDMDireitoUsuario()->TemDireito(acao.Name))
        throw Exception(Format(Woconsts::VornSSemDireito(), {acao.Caption}));
    std::unique_ptr<TnDPConsultaPersonalizada> p = CriarConsultaSalva(Nconsultasalva::CodigoDaAcao(acao));
    p->CriarForm();
    return p;
}

std::unique_ptr<TnDPConsultaPersonalizada> ExecutarConsultaSalva(const QString& caption)
{
    const std::optional<TnConsultaSalva> s = Nconsultasalva::Ler(caption);
    if (!s)
        throw Exception(QStringLiteral("Consulta %1 não encontrada.").arg(caption));
    std::unique_ptr<TnDPConsultaPersonalizada> p = CriarConsultaSalva(s->codigo);
    ExecutarProcesso(*p, false);
    return p;
}
