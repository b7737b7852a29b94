// Custom queries of the host: the configurator process that offers a module's registers as
// tables, shows the SQL and saves a query as a menu action of kind 8, and the process that runs
// a saved query (the class given for kind 8 builds it with its own builder). Saved queries live
// for the session. Design: host/docs/consultas-personalizadas.md.
#pragma once

#include "host/framework/NConstrutorConsultaPersonalizada_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <memory>

class TnDPConsultaPersonalizada : public TnDMPowerParam
{
public:
    void SetDefinicao(const TnDefConsultaPersonalizada& def) { m_def = def; }
    const TnDefConsultaPersonalizada& Definicao() const { return m_def; }
    // Makes the builder of the definition (the host's own here).
    virtual void CreateContructor();
    TnConstrutorConsultaPersonalizada* Construtor() const { return m_construtor.get(); }
    // The query's rows in the published dataset.
    void Executar() override;

protected:
    std::unique_ptr<TnConstrutorConsultaPersonalizada> m_construtor;

private:
    TnDefConsultaPersonalizada m_def;
};

// A saved query: its caption, the action kind that runs it and its definition.
struct TnConsultaSalva
{
    QString caption;
    int tipoAcao = 8;
    TnDefConsultaPersonalizada definicao;
};

class TnDPConfiguradorConsultaPersonalizada : public TnDMPowerParam
{
public:
    using TnCriarConstrutor = std::function<std::unique_ptr<TnConstrutorConsultaPersonalizada>(TnDefConsultaPersonalizada)>;

    // An offered table: its register class is created by name for its table, key and fields;
    // a field whose dictionary names another column (CONTACTBDEB -> CONTACTB) links to it.
    void AddTabela(const QString& classe, const QString& grupo, const QString& lado, const QString& caption,
                   const QStringList& camposExcluidos = {});
    const std::vector<TnTabelaConsulta>& Tabelas() const { return m_tabelas; }
    // The navigation bar: "group/caption" of every offered table, groups in order of first use.
    void RebuildNavBar();
    const QStringList& NavBar() const { return m_navBar; }
    // The builder its SQL preview and saved runs use.
    void SetConstrutor(TnCriarConstrutor criar) { m_criar = std::move(criar); }
    int TipoAcao = 8;
    // The SQL of a definition through the builder.
    QString MostrarSQL(const TnDefConsultaPersonalizada& def) const;
    // Saves the definition under a caption, as an action of kind TipoAcao.
    void SalvarConsulta(const QString& caption, const TnDefConsultaPersonalizada& def);

private:
    std::vector<TnTabelaConsulta> m_tabelas;
    QStringList m_navBar;
    TnCriarConstrutor m_criar;
};

// The session's saved queries.
std::vector<TnConsultaSalva>& ConsultasSalvas();
// Runs a saved query: its kind's class (SetActionPowerInfo with a class) is created, given the
// definition and run; the process is answered. Throws Exception when nothing runs that kind.
std::unique_ptr<TnDPConsultaPersonalizada> ExecutarConsultaSalva(const QString& caption);

namespace Nutilform {
// The class that runs the actions of a kind, also when it is not registered by name; an empty
// class info resets the kind.
void SetActionPowerInfo(int tipo, const TnClassInfo& classe);
const TnClassInfo* GetActionPowerClass(int tipo);
} // namespace Nutilform
