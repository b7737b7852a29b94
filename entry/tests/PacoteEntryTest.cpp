// Loading VornCoreEntry registers its units' classes in the start-up table's order and then the
// posting entry registers; unloading removes them; the library started twice registers once.
#include "entry/VornCoreEntry_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// The classes of the library's units, in start-up order.
const char* const kClassesTabela[] = {
    "TVornDCLctoCtb", "TVornDCLctoCtbRelacSocietario", "TVornDCLctoGer", "TVornDCOpcaoSpedCtbData",
    "TVornDPImportarContabil", "TVornDPGerarSaldoDRECtb", "TVornDPLancamentoProgramado",
    "TVornDPGerarSaldoCtbPlanoReferencial",
    "TVornFrmConfigImpantacaoSaldos", "TVornDPConfigImplantacaoSaldos", "TVornDCRelacaoEmpConsolidadas",
    "TVornDMRelacaoEmpConsolidadas", "TVornDCLctoCtbEmp", "TVornDCLctoCtbQ100", "TVornDCLCTOCTBVek",
    "TVornDPGerarSaldoPlanoConsolidado", "TVornDPGrupoEmpConsultaBalancete",
    "TVornDPGerarSaldoDREPlanoConsolidado",
    "TVornDPGrupoEmpresaConsultaBalanco",
    "TVornDPGrupoEmpConsultaDemonstracoes",
    "TVornDCLctoCtbTransacaoCtb", "TVornDMRelacaoEmpConsolidadasDet",
    "TVornDCOpcaoSpedCtbTipoEscrituracao",
    "TVornDPGerarSaldoCtbAtividade", "TVornDPLivroCaixaAtividadeRural"};
// The posting package's classes, registered after every unit.
const char* const kClassesLancamento[] = {"TVornDMLctoCtb", "TVornDMLctoGer", "TVornDMLctoAtivDiferenc",
                                          "TVornDMRelacLctoCtbIFRS"};

QString Plugin() { return QDir(Nutilpacote::PastaPlugins()).filePath("VornCoreEntry.so"); }

QStringList Todas()
{
    QStringList l;
    for (const char* c : kClassesTabela)
        l << QString::fromLatin1(c);
    for (const char* c : kClassesLancamento)
        l << QString::fromLatin1(c);
    return l;
}
} // namespace

TEST(PacoteEntry, CarregarRegistraNaOrdemEDescarregarRemove)
{
    for (const QString& c : Todas()) {
        ASSERT_FALSE(Nutilform::ClasseRegistrada(c)) << c.toStdString();
        EXPECT_THROW(Nutilform::CriarDM(c), Exception) << c.toStdString();
    }
    Nutilpacote::CarregarPacote(Plugin());
    const QStringList registradas = Nutilform::ClassesRegistradas();
    QStringList naOrdem;
    for (const QString& c : registradas)
        if (Todas().contains(c))
            naOrdem << c;
    // the table in order, the posting classes after it
    EXPECT_EQ(naOrdem, Todas());
    for (const QString& c : Todas()) {
        const Nutilform::TnClassInfo* info = Nutilform::FindClassInfo(c);
        ASSERT_NE(info, nullptr) << c.toStdString();
        EXPECT_EQ(info->biblioteca, QStringLiteral("VornCoreEntry")) << c.toStdString();
    }
    const qsizetype ultima = registradas.indexOf(QStringLiteral("TVornDCOpcaoSpedCtbTipoEscrituracao"));
    for (const char* c : kClassesLancamento)
        EXPECT_GT(registradas.indexOf(QString::fromLatin1(c)), ultima) << c;
    EXPECT_EQ(registradas.indexOf(QStringLiteral("TVornDMRelacLctoCtbIFRS")), registradas.size() - 1);
    // loading the same plug-in again starts nothing again
    Nutilpacote::CarregarPacote(Plugin());
    EXPECT_EQ(Nutilform::ClassesRegistradas(), registradas);
    Nutilpacote::DescarregarPacotes();
    for (const QString& c : Todas())
        EXPECT_FALSE(Nutilform::ClasseRegistrada(c)) << c.toStdString();
}

TEST(PacoteEntry, SegundoInicioNaoRegistraDeNovo)
{
    TnBiblioteca& b = BibliotecaVornCoreEntry();
    EXPECT_EQ(b.Unidades().first(), QStringLiteral("VornCoreEntrySchema_U"));
    EXPECT_EQ(b.Unidades().last(), QStringLiteral("VornCoreEntry_U"));
    EXPECT_EQ(ClassesLancamentoRegistradas(), Todas().mid(std::size(kClassesTabela)));
    b.Iniciar();
    const QStringList registradas = Nutilform::ClassesRegistradas();
    b.Iniciar();
    EXPECT_EQ(Nutilform::ClassesRegistradas(), registradas);
    // only the finalization balancing the first start-up removes the classes
    b.Finalizar();
    for (const QString& c : Todas())
        EXPECT_TRUE(Nutilform::ClasseRegistrada(c)) << c.toStdString();
    b.Finalizar();
    for (const QString& c : Todas())
        EXPECT_FALSE(Nutilform::ClasseRegistrada(c)) << c.toStdString();
}
