// The standard-range purge on the demo database with the program's own plug-ins (offscreen):
// the demo's company that follows a standard plan holds two accounts inside the plan's range that
// the plan lacks, one unused and one with an entry; the purge opened from its menu entry, the
// company typed, run with F9 and its question answered. The message tree shows the deleted and
// the moved account under the company and the closing line; the entry follows the new code.
// The picture of docs/.
#include "ProgramaDemoTeste.h"
#include "TelaTeste.h"
#include "TesteProgramaDemo.h"
#include "UsuarioTeste.h"
#include "VornSMenu_U.h"

#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/ui/NFraMensagensQt_U.h"
#include "host/ui/NFrmPowerParam_U.h"

#include <QApplication>
#include <QDate>
#include <QDateTime>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using namespace VornTesteUsuario;

const QString kEmpresa = QStringLiteral("0002  EMPRESA PADRÃO DEMONSTRAÇÃO LTDA");

class LimparContaPadraoDemo : public TesteProgramaDemo
{
protected:
    LimparContaPadraoDemo() : TesteProgramaDemo(TnDialogosRoteirizados::Politica::Falhar) {}
    static void SetUpTestSuite()
    {
        Abrir(QStringLiteral("limpar-conta-padrao-demo"));
        if (!s_con)
            return;
        // accounts the company kept from before its standard plan: 90 unused, 91 with an entry
        for (const auto& [conta, classif, descr] :
             {std::tuple{90, "1.1.90", "CAIXA ANTIGO"}, std::tuple{91, "1.1.91", "APLICAÇÕES ANTIGAS"}})
            s_con->ExecuteDirect(QStringLiteral("insert into PLANOESPEC (CODIGOEMPRESA, CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA) "
                                                "values (2, :c, 2, :cl, :d)"),
                                 {{QStringLiteral("c"), conta},
                                  {QStringLiteral("cl"), QString::fromLatin1(classif)},
                                  {QStringLiteral("d"), QString::fromUtf8(descr)}});
        auto c = s_con->ExecuteQuery(QStringLiteral("select coalesce(max(CHAVELCTOCTB), 0) + 1 from LCTOCTB"));
        const qint64 chave = c->Next() ? c->Value(0).toLongLong() : 1;
        s_con->ExecuteDirect(QStringLiteral("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, CONTACTBDEB, "
                                            "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO) "
                                            "values (2, :k, 1, :d, 91, 3, 150, :h, 2)"),
                             {{QStringLiteral("k"), chave},
                              {QStringLiteral("d"), QDate(QDate::currentDate().year(), 3, 10)},
                              {QStringLiteral("h"), QDateTime::currentDateTime()}});
        s_chave = chave;
    }
    void Conferir() override
    {
        EXPECT_EQ(m_dialogos->Falhas(), 0) << m_dialogos->Mensagens().join(u'\n').toStdString();
        EXPECT_TRUE(m_janelas.isEmpty()) << m_janelas.join(u'\n').toStdString();
    }
    static QString Valor(const QString& sql)
    {
        auto c = s_con->ExecuteQuery(sql);
        return c->Next() ? c->Value(0).toString() : QString();
    }
    static QStringList Textos(const QTreeWidgetItem* no)
    {
        QStringList t;
        for (int i = 0; i < no->childCount(); ++i)
            t << no->child(i)->text(0);
        return t;
    }
    inline static qint64 s_chave = 0;
};

TEST_F(LimparContaPadraoDemo, ContasForaDoPlanoPadraoExcluidaEMovida)
{
    ASSERT_GT(s_chave, 0);
    m_dialogos->Responder(QStringLiteral("Sim"));
    TnFrmPowerParam* frm = RodarProcesso(m_menu.get(), QStringLiteral("TVornDPLimparContaPadraoPlanoEspec"),
                                         {{QStringLiteral("pCodigoEmpresa"), QStringLiteral("2")}});
    ASSERT_NE(frm, nullptr) << m_janelas.join(u'\n').toStdString();
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("Limpar Conta Padrão no Plano Específico"));
    ASSERT_FALSE(m_dialogos->Transcricao().empty());
    EXPECT_EQ(m_dialogos->Transcricao().back().texto, QStringLiteral("Deseja realmente continuar com o processamento das empresas?"));

    TnFraArvoreMensagem* arvore = frm->ArvoreMensagem();
    ASSERT_NE(arvore, nullptr);
    const auto topo = [arvore](const QString& texto) -> QTreeWidgetItem* {
        for (int i = 0; i < arvore->topLevelItemCount(); ++i)
            if (arvore->topLevelItem(i)->text(0) == texto)
                return arvore->topLevelItem(i);
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return topo(QStringLiteral("Operação Concluída!")) != nullptr; }, 10000));
    EXPECT_TRUE(arvore->isVisible());
    QTreeWidgetItem* empresa = topo(kEmpresa);
    ASSERT_NE(empresa, nullptr);
    // the moved account takes the first free code above the range
    const QString nova = Valor(QStringLiteral("select CONTACTBDEB from LCTOCTB where CHAVELCTOCTB = %1").arg(s_chave));
    EXPECT_GT(nova.toLongLong(), 99999);
    EXPECT_EQ(Textos(empresa), (QStringList{QStringLiteral("Conta inválida excluída: 90 - CAIXA ANTIGO"),
                                            QStringLiteral("Alterada Conta Inválida: 91  Nova Conta: %1 - APLICAÇÕES ANTIGAS").arg(nova)}));
    EXPECT_EQ(Valor(QStringLiteral("select count(*) from PLANOESPEC where CODIGOEMPRESA = 2 and CONTACTB in (90, 91)")),
              QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("select DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = 2 and CONTACTB = %1").arg(nova)),
              QStringLiteral("APLICAÇÕES ANTIGAS"));

    frm->resize(900, 560);
    QApplication::processEvents();
    EXPECT_FALSE(VornTesteUi::SalvarTela(frm, QStringLiteral("limpar-conta-padrao.png")).isEmpty());
    frm->close();
    QApplication::processEvents();
}

} // namespace
