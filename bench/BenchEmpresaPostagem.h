// The company the posting benches post into: a year, two groups of analytic accounts (group 1
// apportioned to cost centres 10 and 20) and one description. Runs in the caller's transaction.
// And the timed run of the posting service over what a bench staged.
#pragma once

#include "host/db/NDMConexao_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/testkit/BancoTeste.h"
#include "posting/NDMContabilizaContabil_U.h"
#include "posting/VornDMLctoCtb_U.h"
#include "posting/VornDMLctoGer_U.h"

#include <QDate>
#include <QElapsedTimer>
#include <QString>

#include <cstdio>
#include <exception>
#include <utility>

namespace BenchComum {

// Accounts g (synthetic) and g*1000+1 .. g*1000+analiticas of groups 1 (debits) and 2 (credits).
inline void SemearEmpresaPostagem(TnDMConexao& con, int analiticas)
{
    VornTestKit::SemearEmpresa(con, 1);
    con.ExecuteDirect(QStringLiteral("insert into CFGEMPRESACTB (CODIGOEMPRESA, DATAINICIALEXERC, DATAFINALEXERC, "
                                     "UTILCENTROCUSTO) values (1, :i, :f, '1')"),
                      {{"i", QDate(2026, 1, 1)}, {"f", QDate(2026, 12, 31)}});
    con.ExecuteDirect(QStringLiteral("insert into CFGPLANOESPEC (CODIGOEMPRESA, MASCGRUPO1, MASCGRUPO2) values (1, '9.999', '9.999')"));
    auto conta = [&](qint64 c, int tipo, const QString& classif) {
        con.ExecuteDirect(QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, "
                                         "TIPOCONTROLECONTABIL) values (1, :c, :t, :cl, :d, 'LN')"),
                          {{"c", c}, {"t", tipo}, {"cl", classif}, {"d", QStringLiteral("CONTA %1").arg(classif)}});
    };
    for (int g = 1; g <= 2; ++g) {
        conta(g, 1, QString::number(g));
        for (int a = 1; a <= analiticas; ++a)
            conta(g * 1000 + a, 2, QStringLiteral("%1.%2").arg(g).arg(a, 3, 10, QLatin1Char('0')));
    }
    con.ExecuteDirect(QStringLiteral("insert into PLESPECCENCUS (CODIGOEMPRESA, CONTACTB) values (1, 1)"));
    for (int cc : {10, 20})
        con.ExecuteDirect(QStringLiteral("insert into CENTROCUSTO (CODIGOEMPRESA, CODIGOCENTROCUSTO, TIPOCENTROCUSTO, "
                                         "DESCRCENTROCUSTO) values (1, :c, 2, 'CC')"),
                          {{"c", cc}});
    con.ExecuteDirect(QStringLiteral("insert into HISTORICOCTB (CODIGOHISTCTB, DESCRHISTCTB, STATUS) values (1, 'HISTORICO', 0)"));
}

// The entry and managerial registers the posting service creates by name, as their plug-in
// registers them.
inline void RegistrarCadastrosPostagem()
{
    for (auto [nome, info] : {std::pair{"TVornDMLctoCtb", TVornDMLctoCtb::InfoClasse()},
                              std::pair{"TVornDMLctoGer", TVornDMLctoGer::InfoClasse()}})
        if (!Nutilform::ClasseRegistrada(QString::fromLatin1(nome)))
            Nutilform::nRegisterClass(info);
}

// Posts what `servico` staged in one transaction of `con`: the seconds it took, or -1 after the
// error and the first five error messages of `mensagens` (the service's list) went to stderr.
inline double ContabilizarMedido(TnDMContabilizaContabil& servico, TnDMConexao& con, const TnFraListaMensagem& mensagens)
{
    QElapsedTimer relogio;
    relogio.start();
    con.StartTransaction(1);
    try {
        servico.Contabilizar();
        con.Commit(1);
    } catch (const std::exception& e) {
        con.RollBack(1);
        std::fprintf(stderr, "erro: %s\n", e.what());
        int impressas = 0;
        for (const auto& m : mensagens.Itens())
            if (m.tipo == ntmErro && ++impressas <= 5)
                std::fprintf(stderr, "  %s\n", qPrintable(m.mensagem));
        return -1;
    }
    return relogio.nsecsElapsed() / 1e9;
}

} // namespace BenchComum
