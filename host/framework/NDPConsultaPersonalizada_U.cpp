// Custom queries of the host: configurator, runner and saved queries.
#include "host/framework/NDPConsultaPersonalizada_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NUtilCopiaEstruturaCds_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"

#include <QHash>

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

void TnDPConfiguradorConsultaPersonalizada::AddTabela(const QString& classe, const QString& grupo, const QString& lado,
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
    t.chave = cadastro->Descricao.chave.toUpper().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const TnCampoCadastro& c : cadastro->Descricao.campos) {
        const QString nome = c.nome.toUpper();
        if (!c.gravar || camposExcluidos.contains(nome, Qt::CaseInsensitive))
            continue;
        t.campos << nome;
        if (!c.dicionario.isEmpty() && c.dicionario.compare(nome, Qt::CaseInsensitive) != 0)
            t.ligacoes[nome] = c.dicionario.toUpper();
    }
    m_tabelas.push_back(std::move(t));
}

void TnDPConfiguradorConsultaPersonalizada::RebuildNavBar()
{
    QStringList grupos;
    for (const TnTabelaConsulta& t : m_tabelas)
        if (!grupos.contains(t.grupo))
            grupos << t.grupo;
    m_navBar.clear();
    for (const QString& g : grupos)
        for (const TnTabelaConsulta& t : m_tabelas)
            if (t.grupo == g)
                m_navBar << g + QLatin1Char('/') + (t.caption.isEmpty() ? t.classe : t.caption);
}

QString TnDPConfiguradorConsultaPersonalizada::MostrarSQL(const TnDefConsultaPersonalizada& def) const
{
    std::unique_ptr<TnConstrutorConsultaPersonalizada> c =
        m_criar ? m_criar(def) : std::make_unique<TnConstrutorConsultaPersonalizada>(def);
    return c->SQL();
}

void TnDPConfiguradorConsultaPersonalizada::SalvarConsulta(const QString& caption, const TnDefConsultaPersonalizada& def)
{
    if (caption.trimmed().isEmpty())
        throw Exception(QStringLiteral("Informe o título da consulta."));
    MostrarSQL(def);   // a definition that does not build is not saved
    for (TnConsultaSalva& s : ConsultasSalvas())
        if (s.caption == caption) {
            s = {caption, TipoAcao, def};
            return;
        }
    ConsultasSalvas().push_back({caption, TipoAcao, def});
}

std::vector<TnConsultaSalva>& ConsultasSalvas()
{
    static std::vector<TnConsultaSalva> salvas;
    return salvas;
}

std::unique_ptr<TnDPConsultaPersonalizada> ExecutarConsultaSalva(const QString& caption)
{
    for (const TnConsultaSalva& s : ConsultasSalvas()) {
        if (s.caption != caption)
            continue;
        const Nutilform::TnClassInfo* info = Nutilform::GetActionPowerClass(s.tipoAcao);
        std::unique_ptr<TnDM> dm(info && info->fabrica ? info->fabrica() : nullptr);
        auto* proc = dynamic_cast<TnDPConsultaPersonalizada*>(dm.get());
        if (!proc)
            throw Exception(QStringLiteral("Nenhuma classe executa as consultas personalizadas."));
        dm.release();
        std::unique_ptr<TnDPConsultaPersonalizada> p(proc);
        p->SetDefinicao(s.definicao);
        ExecutarProcesso(*p, false);
        return p;
    }
    throw Exception(QStringLiteral("Consulta %1 não encontrada.").arg(caption));
}
