// Batches of SQL texts run in the order queued (TBlockCommand), the auto-flushing variant
// that runs every `tamanhoBloco` commands (TAutoExecBlockCommand), and the per-dialect
// insert-or-update builder (TMergeUpsert).
#pragma once

#include "host/db/NDMConexao_U.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class IBlockCommand
{
public:
    virtual ~IBlockCommand() = default;
    virtual void Adicionar(const QString& sql, const QVariantMap& params = {}) = 0;
    virtual int Executar() = 0;
    virtual int ExecutarComTransacao() = 0;
    virtual int Quantidade() const = 0;
};

class TBlockCommand : public IBlockCommand
{
public:
    // Commands run on `con` (the host connection when null, looked up at run time).
    explicit TBlockCommand(TnDMConexao* con = nullptr, int tamanhoBloco = 0);
    ~TBlockCommand() override;

    void Adicionar(const QString& sql, const QVariantMap& params = {}) override;
    // Runs the queued commands in order (inside the open transaction, if any) and empties
    // the queue; answers the rows affected. On failure the queue keeps what did not run.
    int Executar() override;
    // Same, all in one transaction (joined when one is open).
    int ExecutarComTransacao() override;
    int Quantidade() const override { return m_comandos.size(); }
    void Limpar() { m_comandos.clear(); }
    QStringList Comandos() const;
    TipoConexao Dialeto() const;
    int TamanhoBloco() const { return m_tamanhoBloco; }

protected:
    TnDMConexao& Conexao() const;
    int m_tamanhoBloco;

private:
    struct Item
    {
        QString sql;
        QVariantMap params;
    };
    TnDMConexao* m_con;
    QList<Item> m_comandos;
};

// Runs the queue whenever it reaches the block size (500 when not given). Call Executar()
// at the end for the rest: commands still queued when it is destroyed are dropped with a warning.
class TAutoExecBlockCommand : public TBlockCommand
{
public:
    explicit TAutoExecBlockCommand(TnDMConexao* con = nullptr, int tamanhoBloco = 500);
    void Adicionar(const QString& sql, const QVariantMap& params = {}) override;
};

// insert ... on conflict (keys) do update set ... on both engines (the keys need a
// primary key or unique index).
class TMergeUpsert
{
public:
    TMergeUpsert(const QString& tabela, const QStringList& chaves);
    TMergeUpsert& Campo(const QString& nome, const QVariant& valor);
    QString SQL() const;
    QVariantMap Params() const;
    int Executar(TnDMConexao& con) const;
    void Limpar() { m_campos.clear(); m_valores.clear(); }

private:
    QString m_tabela;
    QStringList m_chaves;
    QStringList m_campos;
    QVariantList m_valores;
};

// FROM clause of a one-row select: both dialects select without a table.
QString GetFromTabelaSistema();
