// The person-account module of the host: for chosen persons of a company, their reserved client
// or supplier numbers, new numbers in the range of the company's person group, and the creation
// of the accounts in the company chart with their reservations (in the caller's transaction).
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>
#include <vector>

class TnDMContaCtbPessoa
{
public:
    // Person types: 1 clients, any other suppliers.
    struct TLinha
    {
        int pessoa = 0;
        int tipo = 1;
        qint64 conta = 0;   // 0: the person has no number
    };

    // The persons of a selection in the inclusion syntax ("1;5..9"); empty: every person.
    void CriarListaPessoa(const QString& selecao);
    void SetCodigoEmpresa(int codigoEmpresa);
    // The listed persons' reservations in the company (its group's, else its own).
    void LimparReservaContaCtb();
    void GerarReservaContaCtb();
    // One row per listed person with its reserved number of that type (0 when none).
    void LimparListaContaCtb();
    void GerarListaContaCtb(int tipo);
    const std::vector<TLinha>& Lista() const { return m_lista; }

    QString PegarNomePessoa(int pessoa) const;
    QString PegarInscrFederal(int pessoa) const;
    // The person's place in the list of persons (code order, from 1); 0 when not listed.
    int PegarSequencia(int pessoa) const;

    // The next number of the group's range for that type that is neither reserved, in the
    // company chart, nor handed out before by this module; 0 when the range is used up or the
    // company keeps its own reservations.
    qint64 PegarNovaContaEspec(int tipo);
    // A person whose account CriarContaCtb makes.
    void AddPessoa(int pessoa, int tipo, qint64 conta);
    // For every person added: its reservation written when missing or different, then its
    // account made in the chart when missing. Throws Exception on failure; the caller owns
    // the transaction.
    void CriarContaCtb();

private:
    struct TPessoa
    {
        QString nome;
        QString inscrFederal;
        int sequencia = 0;
        qint64 cliente = 0;      // reserved numbers
        qint64 fornecedor = 0;
    };
    void GravarReserva(int pessoa, int tipo, qint64 conta);

    int m_empresa = 0;
    int m_grupo = 0;
    std::vector<int> m_pessoas;   // code order
    QHash<int, TPessoa> m_dados;
    std::vector<TLinha> m_lista;
    qint64 m_ultimaNova[2] = {0, 0};   // last number handed out: clients, suppliers
};
