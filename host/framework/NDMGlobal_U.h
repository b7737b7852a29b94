// Global values of the session (name=value texts read across subsystems: gCodigoEmpresaAtiva,
// gCodigoEmpresa, gCodigoEstabAtiva, gUTILLOTE, p<alias>_Pad ...) and the current selection
// (typed parameters such as "CodigoEmpresa", "DataLctoCtb_MAIORIGUAL") registers filter by.
#pragma once

#include "host/framework/NObservadores_U.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class TnDMGlobal
{
public:
    // Value as text; empty when not set. Names without regard to case.
    QString ExternalVar(const QString& nome) const;
    void SetExternalVar(const QString& nome, const QString& valor);
    bool TemExternalVar(const QString& nome) const;
    void RemoverExternalVar(const QString& nome);
    // Integer value, or `padrao` when missing or not a number.
    int ExternalVarInt(const QString& nome, int padrao = -1) const;
    QStringList Nomes() const;
    void Limpar();

    // Observers of changes (name, new value).
    using Observador = TnObservadores<const QString&, const QString&>::Observador;
    int Observar(Observador fn) { return m_observadores.Observar(std::move(fn)); }
    void DeixarDeObservar(int id) { m_observadores.DeixarDeObservar(id); }

private:
    struct Valor { QString nome; QString valor; };
    QHash<QString, Valor> m_valores;
    // upper-case key of each spelling asked (the same names are read on every row)
    mutable QHash<QString, QString> m_chaves;
    const QString& Chave(const QString& nome) const;
    TnObservadores<const QString&, const QString&> m_observadores;
};

TnDMGlobal& nDMGlobal();
// Shortcuts of the global data model.
QString ExternalVar(const QString& nome);
void SetExternalVar(const QString& nome, const QString& valor);

// One parameter of the current selection.
struct TnParamSelecao
{
    QString nome;
    QVariant valor;
};

class TnSelecao
{
public:
    void Add(const QString& nome, const QVariant& valor);   // adds or replaces
    void Delete(const QString& nome);
    bool Existe(const QString& nome) const;
    QVariant Valor(const QString& nome) const;
    // Text of a parameter, `naoDefinido` when absent or empty.
    QString Texto(const QString& nome, const QString& naoDefinido = QString()) const;
    const std::vector<TnParamSelecao>& Parametros() const { return m_params; }
    // Names of a ";"-list that the selection lacks (or holds empty): what the host asks for.
    QStringList Faltantes(const QString& nomes) const;
    void Limpar();

    // SQL condition for a register over the ";"-listed selection names: "name = :name",
    // "_MAIORIGUAL" as >=, "_MENORIGUAL" as <=; names absent from the selection are skipped.
    // `prefixo` qualifies the columns ("t_t."); parameters come back in `params`.
    QString Condicao(const QString& nomes, QHash<QString, QVariant>& params, const QString& prefixo = QString()) const;

private:
    std::vector<TnParamSelecao> m_params;
};

// The session's current selection.
TnSelecao& SelecaoAtual();

// Active company and establishment from the global values (-1 when unreadable).
int CodigoEmpresaAtiva();
int CodigoEstabAtiva();
// Sets the active company/establishment in the globals and in the selection.
void SetEmpresaAtiva(int codigoEmpresa, int codigoEstab = -1);
