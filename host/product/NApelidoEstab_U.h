// Branch nicknames of one company (ESTAB.APELIDOESTAB): the "Filial" column of ledgers, trial
// balances and balance sheets. The company's branches are read once, on the first question.
#pragma once

#include <QHash>
#include <QString>

class TnApelidoEstab
{
public:
    explicit TnApelidoEstab(int codigoEmpresa);
    int GetCodigoEmpresa() const { return m_empresa; }
    // Nickname of the branch, trimmed; empty for a branch the company does not have.
    QString Apelido(int codigoEstab);
    QString operator()(int codigoEstab) { return Apelido(codigoEstab); }

private:
    int m_empresa;
    bool m_lido = false;
    QHash<int, QString> m_apelidos;
};
