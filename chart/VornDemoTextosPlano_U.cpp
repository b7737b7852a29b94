// Demo data of the chart's account texts: the orientation texts of two demo accounts.
#include "chart/VornDemoTextosPlano_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NDemo_U.h"

#include <QVariantMap>

namespace {
struct TextoDemo { qint64 conta; const char* texto; };
const TextoDemo kTextos[] = {
    {3, "Dinheiro em espécie mantido na empresa.\nExemplo: suprimento do caixa com saque bancário."},
    {4, "Saldo das contas correntes bancárias de livre movimentação."},
};
} // namespace

void TextosPlanoDemo(TnDMConexao& con)
{
    if (!Nutildb::ExisteTabela(con, QStringLiteral("PLANOESPECDESCR")))
        return;
    const int e = Demo::CodigoEmpresaDemo;
    for (const TextoDemo& t : kTextos) {
        const QVariantMap p{{QStringLiteral("e"), e}, {QStringLiteral("c"), t.conta}};
        auto conta = con.ExecuteQuery(
            QStringLiteral("SELECT COUNT(*) FROM PLANOESPEC WHERE CODIGOEMPRESA = :e AND CONTACTB = :c"), p);
        auto texto = con.ExecuteQuery(
            QStringLiteral("SELECT COUNT(*) FROM PLANOESPECDESCR WHERE CODIGOEMPRESA = :e AND CONTACTB = :c"), p);
        if (!conta->Next() || conta->Value(0).toInt() == 0 || !texto->Next() || texto->Value(0).toInt() > 0)
            continue;
        QVariantMap v = p;
        v.insert(QStringLiteral("t"), QString::fromUtf8(t.texto));
        con.ExecuteDirect(QStringLiteral("INSERT INTO PLANOESPECDESCR (CODIGOEMPRESA, CONTACTB, DESCRCOMPLCONTA) "
                                         "VALUES (:e, :c, :t)"),
                          v);
    }
}
