// Per-user posting windows (LIMITELCTOUSUARIO, with the company window of CFGEMPRESACTB
// as fallback): whether a user may post on a date, and the window that answered.
#pragma once

#include <QDate>

class TnControleCtbLimiteUsuario
{
public:
    // Window of the logged user for the company and establishment; true when `data` lies
    // inside it (both ends included). False when no window is defined (see PeriodoDefinido).
    bool VerificarLimiteUsuario(int codigoEmpresa, int codigoEstab, const QDate& data);
    // Same for an explicit user.
    bool VerificarLimiteUsuario(int codigoEmpresa, int codigoEstab, const QDate& data, int codigoUsuario);
    // The window of the last check.
    QDate DataInicial() const { return m_inicio; }
    QDate DataFinal() const { return m_fim; }
    bool PeriodoDefinido() const { return m_inicio.isValid() && m_fim.isValid(); }

private:
    QDate m_inicio;
    QDate m_fim;
};

// The session's single instance.
TnControleCtbLimiteUsuario& ControleCtbLimiteUsuario();
