// Custom queries of the host: the configurator process that offers a module's registers as
// tables, shows the SQL and saves a query as a menu action of kind 8, and the process that runs
// a saved query (the class given for kind 8 builds it with its own builder). Saved queries are
// kept in the database (NConsultasSalvas_U). Design: host/docs/consultas-personalizadas.md.
#pragma once

#include "host/framework/NConstrutorConsultaPersonalizada_U.h"
#include "host/framework/NConsultasSalvas_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilform_U.h"

#include <memory>

// An offered table made from its register class: its table, key and written fields (those
// left out removed); a field whose dictionary names another column (CONTACTBDEB -> CONTACTB)
// links to it. Throws Exception when the class is not there.
TnTabelaConsulta TabelaConsultaDoCadastro(const QString& classe, const QString& grupo, const QString& lado,
                                          const QString& caption, const QStringList& camposExcluidos = {});

class TnDPConsultaPersonalizada : public TnDMPowerParam
{
public:
    void SetDefinicao(const TnDefConsultaPersonalizada& def) { m_def = def; }
    // A saved query: its definition, and its caption as the form's.
    void Carregar(const TnConsultaSalva& consulta);
    const TnDefConsultaPersonalizada& Definicao() const { return m_def; }
    // Makes the builder of the definition (the host's own here).
    virtual void CreateContructor();
    TnConstrutorConsultaPersonalizada* Construtor() const { return m_construtor.get(); }
    // The query's rows in the published dataset.
    void Executar() override;

protected:
    // The rows show in a grid of the form.
    void MontarForm(Nutilform::TnForm* form) override;
    std::unique_ptr<TnConstrutorConsultaPersonalizada> m_construtor;

private:
    TnDefConsultaPersonalizada m_def;
};

// The configurator's screen: the offered tables (its navigation bar) with a "Usar" mark, the
// columns of the marked ones with theirs, the filters typed (table, column, operator, value),
// the title to save under (pTitulo) and the SQL shown; "Mostrar SQL", "Salvar Consulta", and
// Executar as a test run whose rows are the published dataset.
class TnDPConfiguradorConsultaPersonalizada : public TnDMPowerParam
{
public:
    using TnCriarConstrutor = std::function<std::unique_ptr<TnConstrutorConsultaPersonalizada>(TnDefConsultaPersonalizada)>;

    TnDPConfiguradorConsultaPersonalizada();
    ~TnDPConfiguradorConsultaPersonalizada() override;

    // An offered table (TabelaConsultaDoCadastro).
    void AddTabela(const QString& classe, const QString& grupo, const QString& lado, const QString& caption,
                   const QStringList& camposExcluidos = {});
    const std::vector<TnTabelaConsulta>& Tabelas() const { return m_tabelas; }
    // The navigation bar: "group/caption" of every offered table, groups in order of first use;
    // the screen's list of tables follows it.
    void RebuildNavBar();
    const QStringList& NavBar() const { return m_navBar; }
    // The builder its SQL preview and saved runs use.
    void SetConstrutor(TnCriarConstrutor criar) { m_criar = std::move(criar); }
    int TipoAcao = 8;
    // The SQL of a definition through the builder.
    QString MostrarSQL(const TnDefConsultaPersonalizada& def) const;
    // Saves the definition under a caption, as an action of kind TipoAcao in the menu category
    // of the configurator; the menu's saved-query actions are made again. Answers its code.
    int SalvarConsulta(const QString& caption, const TnDefConsultaPersonalizada& def);

    // What the screen holds: the marked tables in the offered order (aliases T1, T2 ...), their
    // marked columns (none: every column), the filters with a column. A filter on a table not
    // marked throws Exception.
    TnDefConsultaPersonalizada DefinicaoDaTela() const;
    // "Mostrar SQL": the SQL of the screen in its label.
    void ActMostrarSQLExecute();
    // "Salvar Consulta": the screen saved under pTitulo.
    void ActSalvarConsultaExecute();
    // The SQL last shown.
    QString SQLMostrado() const { return m_sql; }
    // Test run of the screen: its rows in the published dataset.
    void Executar() override;

protected:
    // The screen: tables and filters at the left, columns and the SQL beside them.
    void DepoisConfigurar(Nutilform::TnForm* form) override;

private:
    // The columns of the marked tables, keeping the marks already made.
    void MontarCampos();
    void MostrarSQLNaTela(const QString& sql);
    std::vector<TnTabelaConsulta> m_tabelas;
    QStringList m_navBar;
    TnCriarConstrutor m_criar;
    std::unique_ptr<TnClientDataSetMem> m_cdsTabelas, m_cdsCampos, m_cdsFiltros;
    QString m_sql;
};

// The process of a saved query: its kind's class (SetActionPowerInfo with a class) created and
// given the query. Throws Exception when the query is not there or nothing runs its kind.
std::unique_ptr<TnDPConsultaPersonalizada> CriarConsultaSalva(int codigo);
// What the menu does with a saved query's action: the user's right checked, the process made
// and its form built.
std::unique_ptr<TnDPConsultaPersonalizada> AbrirConsultaSalva(const TnAction& acao);
// Runs a saved query by its caption; the process is answered.
std::unique_ptr<TnDPConsultaPersonalizada> ExecutarConsultaSalva(const QString& caption);

namespace Nutilform {
// The class that runs the actions of a kind, also when it is not registered by name; an empty
// class info resets the kind.
void SetActionPowerInfo(int tipo, const TnClassInfo& classe);
const TnClassInfo* GetActionPowerClass(int tipo);
} // namespace Nutilform
