// Chart-balance tree of a company: its accounts arranged by classification under their title
// accounts, with amounts added to analytic accounts carried up to every title above them, in
// exact units of 1/10,000 (debits positive, credits negative). The opening-balance pages show
// it as a balance sheet. Rules: host/docs/plano-saldo.md.
#pragma once

#include "host/core/Decimal.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TnPlanoSaldoItem
{
public:
    qint64 Conta() const { return m_conta; }
    QString Classificacao() const { return m_classificacao; }
    QString Descricao() const { return m_descricao; }
    int TipoConta() const { return m_tipoConta; }          // 1 title (synthetic), 2 analytic
    bool Titulo() const { return m_tipoConta == 1; }
    // 1 debit, -1 credit: an analytic account's last amount added, else its group's nature.
    int Natureza() const { return m_natureza; }
    // Own amounts and those of every account below, signed (debit +), in 1/10,000.
    qint64 Valor() const { return m_valor; }
    // The balance in the item's nature, to the cent: an analytic amount never negative, a title
    // negative when its accounts weigh on the other side.
    Decimal SaldoAtual() const;
    TnPlanoSaldoItem* Pai() const { return m_pai; }
    const std::vector<TnPlanoSaldoItem*>& Filhos() const { return m_filhos; }
    // "classification;type;description;account": the order of the first level.
    QString ChaveOrdenacao() const;

private:
    friend class TnPlanoSaldo;
    friend class TnPlanoSaldoRepositorio;
    qint64 m_conta = 0;
    QString m_classificacao;
    QString m_descricao;
    int m_tipoConta = 2;
    int m_natureza = 1;
    qint64 m_valor = 0;
    TnPlanoSaldoItem* m_pai = nullptr;
    std::vector<TnPlanoSaldoItem*> m_filhos;
};

class TnPlanoSaldo
{
public:
    // Amounts in 1/10,000 of the currency unit.
    static qint64 Unidades(const Decimal& valor);
    // Adds an amount to an account (and its titles); false when the account is not in the tree.
    bool AdicionarDebito(qint64 conta, qint64 unidades);
    bool AdicionarCredito(qint64 conta, qint64 unidades);
    TnPlanoSaldoItem* Procurar(qint64 conta) const { return m_porConta.value(conta); }
    // Items without a title above them, in classification order until OrdenarPrimeiroNivel.
    const std::vector<TnPlanoSaldoItem*>& PrimeiroNivel() const { return m_raizes; }
    // The first level by ChaveOrdenacao (plain text comparison).
    void OrdenarPrimeiroNivel();
    // Depth first, each item before its children.
    void Percorrer(const std::function<void(const TnPlanoSaldoItem&)>& fn) const;
    int Quantidade() const { return int(m_itens.size()); }

private:
    friend class TnPlanoSaldoRepositorio;
    bool Adicionar(qint64 conta, qint64 unidades, int natureza);
    std::vector<std::unique_ptr<TnPlanoSaldoItem>> m_itens;
    std::vector<TnPlanoSaldoItem*> m_raizes;
    QHash<qint64, TnPlanoSaldoItem*> m_porConta;
};

class TnPlanoSaldoRepositorio
{
public:
    // The company's accounts (every one, or those of one group: `grupo` "1" takes the account
    // classified "1" and those under "1."), each under the nearest title account found by
    // dropping the last levels of its classification; all amounts 0.
    static std::unique_ptr<TnPlanoSaldo> NovoPlanoSaldo(int codigoEmpresa, const QString& grupo = QString());
};
