// Test database of the chart registers.
#include "BancoPlano.h"

#include "chart/VornCoreChart_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/testkit/BancoTeste.h"

namespace PlanoTeste {

using ProdutoTeste::Exec;

void BancoPlano::SetUp()
{
    BancoProduto::SetUp();
    BibliotecaVornCoreChart().Iniciar();
    VornTestKit::SemearEmpresa(Con(), 1);
    SelecaoAtual().Limpar();
    SelecaoAtual().Add(QStringLiteral("CodigoEmpresa"), 1);
    m_dialogos = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    m_dialogosAnteriores = SetDialogos(m_dialogos);
}

void BancoPlano::TearDown()
{
    EXPECT_EQ(m_dialogos->Falhas(), 0);
    SetDialogos(m_dialogosAnteriores);
    SelecaoAtual().Limpar();
    Nutilform::DestruirTodosDM();
    BibliotecaVornCoreChart().Finalizar();
    BancoProduto::TearDown();
}

void BancoPlano::ConfigEmpresa(int padrao)
{
    Exec("insert into CFGEMPRESACTB (CODIGOEMPRESA, CODIGOPADRAO, DATAINICIALEXERC, DATAFINALEXERC) values (1, ?, ?, ?)",
         {padrao ? QVariant(padrao) : QVariant(QMetaType(QMetaType::Int)), QDate(2026, 1, 1), QDate(2026, 12, 31)});
}

void BancoPlano::ConfigPlano(const QString& colunasExtra, const QVariantList& valoresExtra)
{
    QStringList colunas{"CODIGOEMPRESA", "CODIGOGRUPESSOA"};
    QVariantList valores{1, 0};
    for (int n = 1; n <= 9; ++n) {
        colunas << QString("MASCGRUPO%1").arg(n) << QString("NATURGRUPO%1").arg(n) << QString("TIPOGRUPO%1").arg(n);
        valores << (n == 3 ? "9.99" : "9.99.999") << (n % 2 ? 1 : -1) << (n <= 2 ? n : 3);
    }
    // an extra column already listed takes the value given
    const QStringList extras = colunasExtra.isEmpty() ? QStringList() : colunasExtra.split(',');
    for (int i = 0; i < extras.size(); ++i) {
        const int j = colunas.indexOf(extras[i].trimmed());
        if (j >= 0) {
            valores[j] = valoresExtra.value(i);
        } else {
            colunas << extras[i].trimmed();
            valores << valoresExtra.value(i);
        }
    }
    QStringList marcas;
    for (int i = 0; i < colunas.size(); ++i)
        marcas << "?";
    Exec(QString("insert into CFGPLANOESPEC (%1) values (%2)").arg(colunas.join(", "), marcas.join(", ")), valores);
}

void BancoPlano::Conta(qint64 conta, int tipo, const QString& classif, int natureza, int empresa)
{
    Exec("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA, NATURSALDO, APELIDOCONTA, "
         "EMITIRBALANCO, CTRLSALDO, TIPOCOTACAO, COTACAO, CONTAIMOB, NATURIMOB, TIPOENCARGO, TAXAENCARGO, LIMITEENCARGO, "
         "DATAHORACADAST) values (?, ?, ?, ?, ?, ?, ?, 1, 1, 1, 1, '0', 1, 1, 0, 0, ?)",
         {empresa, conta, tipo, classif, QString("CONTA %1").arg(conta), natureza, QString("C%1").arg(conta),
          QDateTime(QDate(2026, 1, 1), QTime(8, 0))});
}

} // namespace PlanoTeste
