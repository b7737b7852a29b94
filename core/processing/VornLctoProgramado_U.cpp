// Programmed entries: codes, the company's standard plan and the deletion of a template's rows.
#include "core/processing/VornLctoProgramado_U.h"

#include "host/data/Nutildicionario_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAction_U.h"
#include "host/product/Nutilproduto_U.h"

namespace VornLctoProgramado {

QString MsgCodigoPadraoInvalido()
{
    return QStringLiteral("Código Inválido. Para lançamentos programados padrões utilize um código entre 1 e 5000.");
}

QString MsgCodigoEspecificoReservado()
{
    return QStringLiteral("Código do Lançamento menor ou igual a 5000, não pode ser alterado ou Inserido ");
}

int CodigoPadraoEmpresa(int empresa)
{
    return Nutilproduto::PegarValor(QStringLiteral("select CODIGOPADRAO from CFGEMPRESACTB where CODIGOEMPRESA = ?"),
                                    {empresa})
        .toInt();
}

void SemMenuNemDireito(TnAction* acao)
{
    if (!acao)
        return;
    acao->SetCriarMenu(false);
    acao->SetControlaDireito(false);
}

void ExcluirItensEspec(const QVariant& empresa, const QVariant& codigo, int sequencia)
{
    QVariantMap p{{QStringLiteral("e"), empresa}, {QStringLiteral("c"), codigo}};
    QString onde = QStringLiteral(" where CODIGOEMPRESA = :e and CODIGOLCTOPROG = :c");
    if (sequencia >= 0) {
        onde += QStringLiteral(" and SEQUENCIA = :s");
        p.insert(QStringLiteral("s"), sequencia);
    }
    Nutildb::ExecutarSQLDireto(QStringLiteral("delete from TABLCTOCTBPROGESPECCENCUSTO") + onde, p);
    // a line's own delete is the register's
    if (sequencia < 0)
        Nutildb::ExecutarSQLDireto(QStringLiteral("delete from TABLCTOCTBPROGESPECDET") + onde, p);
}

void RegistrarDicionario()
{
    for (const char* nome : {"CODIGOLCTOPROGESPEC", "CODIGOLCTOPROG"}) {
        TnDefinicaoCampo d;
        d.Nome = QString::fromLatin1(nome);
        d.Tipo = ftSmallint;
        d.Caption = QStringLiteral("Lançamento Programado");
        d.ValidChars = QStringLiteral("0123456789");
        d.Lookup.Cadastro = QStringLiteral("TVornDCTabelaLctoProgEspec");
        d.Lookup.LookupKeyFields = QStringLiteral("CODIGOLCTOPROG");
        d.Lookup.ResultField = QStringLiteral("DESCRICAO");
        Nutildicionario::Registrar(d);
    }
}

} // namespace VornLctoProgramado
