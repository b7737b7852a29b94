// SQL builder of the custom queries: the chosen registers' tables joined on their shared key
// columns and links, the chosen columns, the filters as bound values, and two hooks a module
// overrides to adjust the joins and the where text. Design: host/docs/consultas-personalizadas.md.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <map>
#include <vector>

struct TnTabelaConsulta
{
    QString classe;       // register class ("TVornDMLctoCtb")
    QString grupo;        // "Lançamentos"
    QString lado;         // side tag ("Débito", "Crédito", "Cadastro")
    QString caption;
    QString tabela;       // physical table
    QStringList chave;    // key columns
    QStringList campos;   // columns offered (the left-out ones already removed)
    std::map<QString, QString> ligacoes;   // column -> key column of another register it holds
    QString alias;
    QString tituloCadastro;                // the register's own caption
    std::map<QString, QString> titulos;    // column -> its caption in the register
    // What the configurator shows: the caption, else the register's, else its class.
    QString Titulo() const { return !caption.isEmpty() ? caption : !tituloCadastro.isEmpty() ? tituloCadastro : classe; }
};

struct TnFiltroConsulta
{
    QString alias;
    QString campo;
    QString operador;     // = <> < <= > >= like
    QVariant valor;
};

struct TnDefConsultaPersonalizada
{
    std::vector<TnTabelaConsulta> tabelas;
    QStringList campos;   // "alias.COLUNA"; every offered column when empty
    std::vector<TnFiltroConsulta> filtros;
};

class TnConstrutorConsultaPersonalizada
{
public:
    explicit TnConstrutorConsultaPersonalizada(TnDefConsultaPersonalizada def);
    virtual ~TnConstrutorConsultaPersonalizada() = default;

    // The SQL text and its bound values; an unknown alias, column or operator, or a table
    // sharing nothing with the earlier ones, throws Exception.
    QString SQL();
    const QVariantMap& Parametros() const { return m_params; }
    const TnDefConsultaPersonalizada& Definicao() const { return m_def; }
    // The chosen table of that register class with that side tag (nullptr when not chosen).
    const TnTabelaConsulta* Tabela(const QString& classe, const QString& lado) const;

protected:
    // After the join condition of `segunda` onto `primeira` is built.
    virtual void OnIncluirFiltroAdicionalJoin(const TnTabelaConsulta& primeira, const TnTabelaConsulta& segunda,
                                              QString& join) {}
    // After the where text is built, once per side tag of the chosen tables.
    virtual void OnIncluirWhereAdicional(const QString& lado, QString& where) {}

private:
    QString Condicao(const TnTabelaConsulta& a, const TnTabelaConsulta& b) const;
    const TnTabelaConsulta& PorAlias(const QString& alias) const;
    TnDefConsultaPersonalizada m_def;
    QVariantMap m_params;
};
