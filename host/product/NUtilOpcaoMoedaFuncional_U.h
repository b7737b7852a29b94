// Functional-currency option of a company's establishment (OPCAOMOEDAFUNCIONAL): whether the
// establishment keeps its books in a functional currency at a date, and which currency.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class TnUtilOpcaoMoedaFuncional
{
public:
    // True when an option of the company and establishment holds the date
    // (DATAINICIAL <= date, DATAFINAL empty or >= date).
    bool GetUtilizaMoedaFunc(int codigoEmpresa, int codigoEstab, const QDate& data);
    // Currency of that option (0 when none).
    int GetCodigoMoeda(int codigoEmpresa, int codigoEstab, const QDate& data);
    // True when some establishment of the company within `filtroEstab` (inclusion syntax, empty
    // = all) has an option for `codigoMoeda` overlapping [inicio, fim].
    bool TemFilialComOpcaoValida(int codigoEmpresa, int codigoMoeda, const QString& filtroEstab, const QDate& inicio,
                                 const QDate& fim);
    // Outside a cache scope options are read from the table on every question. Within one
    // (a posting run: nothing changes the options meanwhile) each establishment's options are
    // read once; the scope's end, or LimparChave, forgets them.
    void IniciarCache() { ++m_escopos; }
    void EncerrarCache();
    void LimparChave() { m_opcoes.clear(); }

private:
    struct TOpcao
    {
        QDate Inicial, Final;
        int CodigoMoeda = 0;
    };
    int m_escopos = 0;
    QHash<QPair<int, int>, QList<TOpcao>> m_opcoes;
};

// Keeps the functional-currency options of the establishments asked for while it lives.
class TnEscopoCacheMoedaFuncional
{
public:
    TnEscopoCacheMoedaFuncional();
    ~TnEscopoCacheMoedaFuncional();
    TnEscopoCacheMoedaFuncional(const TnEscopoCacheMoedaFuncional&) = delete;
    TnEscopoCacheMoedaFuncional& operator=(const TnEscopoCacheMoedaFuncional&) = delete;
};

namespace Nutilopcaomoedafuncional_u {
TnUtilOpcaoMoedaFuncional& ControleOpcaoMoedaFuncional();
} // namespace Nutilopcaomoedafuncional_u
using Nutilopcaomoedafuncional_u::ControleOpcaoMoedaFuncional;
