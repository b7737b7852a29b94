// Correction of the entry type: "Alterar Todos" marks only rows of another type and once, a row
// changed and set back is still written, the IFRS option date bounds the period, a type the
// accounts' control type refuses rolls the whole save back keeping the marks, and the grid
// takes no new row.
#include "ManutencaoLctoTeste.h"

#include "core/processing/VornDPCorrigirTipoLcto_U.h"
#include "host/framework/NEstilo_U.h"

namespace {

using namespace ManutencaoLctoTeste;

const QString kCorrigir = QStringLiteral("TVornDPCorrigirTipoLcto");

class CorrigirTipo : public Manutencao
{
protected:
    void SetUp() override
    {
        Manutencao::SetUp();
        Registrar<TVornDPCorrigirTipoLcto>("TVornDPCorrigirTipoLcto");
    }
    // Loads the grid of company 1 up to `final_` ("" when it passes).
    QString Carregar(const char* final_ = "31/12/2026")
    {
        return Rodar<TVornDPCorrigirTipoLcto>(kCorrigir, {{"pCodigoEmpresa", "1"}, {"pDataInicial", "01/01/2026"},
                                                          {"pDataFinal", QString::fromLatin1(final_)}},
                                              nullptr, false, &dp);
    }
    // "type/marked" of each grid row, and the types stored.
    QString Grade()
    {
        QStringList r;
        TnClientDataSet& ds = *dp.nClientDataSet;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName("TipoLancamento")->AsString() + QLatin1Char('/') + ds.FieldByName("Alterado")->AsString();
        return r.join(QLatin1Char(' '));
    }
    QString Gravados()
    {
        QStringList r;
        auto c = Con().ExecuteQuery(QStringLiteral("select TIPOLANCAMENTO from LCTOCTB where CODIGOEMPRESA = 1 order by CHAVELCTOCTB"));
        while (c->Next())
            r << c->Value(0).toString().trimmed();
        return r.join(QLatin1Char(' '));
    }
    void Tipo(int linha, const char* tipo)
    {
        TnClientDataSet& ds = *dp.nClientDataSet;
        ds.SetRecNo(linha);
        ds.Edit();
        ds.FieldByName("TipoLancamento")->SetAsString(QString::fromLatin1(tipo));
        ds.Post();
    }
    void AlterarTodos(const char* tipo)
    {
        m_dialogos->ResponderTexto(QString::fromLatin1(tipo));
        EXPECT_TRUE(dp.npqPowerParam.ExecutarAction(QStringLiteral("actAlterarTodos")));
    }
    TVornDPCorrigirTipoLcto dp;
};

TEST_F(CorrigirTipo, AlterarTodosMarcaSoOsDeOutroTipo)
{
    for (const char* t : {"LN", "LS", "LF", "LN"})
        Lancar({.tipo = t});
    ASSERT_EQ(Carregar(), QString());
    EXPECT_EQ(Grade(), "LN/0 LS/0 LF/0 LN/0");
    EXPECT_FALSE(dp.TeveAlteracao());
    AlterarTodos("ls");
    EXPECT_EQ(Grade(), "LS/1 LS/0 LS/1 LS/1");
    EXPECT_TRUE(dp.TeveAlteracao());
    AlterarTodos("LS");
    EXPECT_EQ(Grade(), "LS/1 LS/0 LS/1 LS/1");
    AlterarTodos("");   // an empty answer does nothing
    EXPECT_EQ(Grade(), "LS/1 LS/0 LS/1 LS/1");
    // a marked row is drawn bold and green; every column but the type is grey
    auto estilo = [&](int linha, const char* campo) {
        dp.nClientDataSet->SetRecNo(linha);
        TnEstilo e;
        dp.nDBGridDrawColumnCell(nullptr, dp.nClientDataSet->FieldByName(QString::fromLatin1(campo)), e);
        return QStringLiteral("%1/%2/%3").arg(e.negrito).arg(e.cor).arg(e.corFundo);
    };
    const QString verde = QString::number(0x008000), cinza = QString::number(0xE2E2E2);
    EXPECT_EQ(estilo(1, "TipoLancamento"), "1/" + verde + "/-1");
    EXPECT_EQ(estilo(2, "TipoLancamento"), "0/-1/-1");
    EXPECT_EQ(estilo(2, "Valor"), "1/-1/" + cinza);
    EXPECT_EQ(estilo(1, "Valor"), "1/" + verde + "/" + cinza);
    dp.actGravarExecute();
    EXPECT_EQ(Gravados(), "LS LS LS LS");
    EXPECT_EQ(Grade(), "LS/0 LS/0 LS/0 LS/0");

    // the grid takes no new row
    EXPECT_THROW(dp.nClientDataSet->Append(), EAbort);
    EXPECT_EQ(dp.nClientDataSet->RecordCount(), 4);
}

// A row changed and set back stays marked and is written; cancel reloads without writing.
TEST_F(CorrigirTipo, LinhaDesfeitaAindaGravada)
{
    Lancar({});
    Lancar({});
    ASSERT_EQ(Carregar(), QString());
    Tipo(1, "LF");
    Tipo(1, "LN");
    EXPECT_EQ(Grade(), "LN/1 LN/0");
    Exec("update LCTOCTB set TIPOLANCAMENTO = 'LS' where CODIGOEMPRESA = 1");   // changed behind the grid
    Tipo(2, "LF");
    dp.actCancelarExecute();
    EXPECT_EQ(Grade(), "LS/0 LS/0");
    EXPECT_EQ(Gravados(), "LS LS");
    Exec("update LCTOCTB set TIPOLANCAMENTO = 'LF' where CODIGOEMPRESA = 1");
    ASSERT_EQ(Carregar(), QString());
    Tipo(2, "LN");
    Tipo(2, "LF");
    Exec("update LCTOCTB set TIPOLANCAMENTO = 'LN' where CODIGOEMPRESA = 1");
    dp.actGravarExecute();
    EXPECT_EQ(Gravados(), "LN LF");
}

// The period may end on the IFRS option date, not after it.
TEST_F(CorrigirTipo, DataFinalAteAOpcaoIFRS)
{
    Lancar({.data = QDate(2026, 3, 10)});
    Exec("insert into OPCAOIFRS (CODIGOEMPRESA, DATAOPCAO) values (1, ?)", {QDate(2026, 3, 31)});
    EXPECT_EQ(Carregar("31/03/2026"), QString());
    EXPECT_EQ(Carregar("01/04/2026"), QStringLiteral("A data final deve ser menor que a data da opção pelo IFRS!"));
    EXPECT_EQ(Carregar("01/02/2025"), QStringLiteral("A data inicial deve ser menor que a data final!"));
}

// A type the control type of an account refuses rolls back every row of that save; the marks stay.
TEST_F(CorrigirTipo, TipoControleDaContaRecusa)
{
    Exec("update PLANOESPEC set TIPOCONTROLECONTABIL = 'LF' where CODIGOEMPRESA = 1 and CONTACTB = 102");
    Lancar({.deb = 101});
    const qint64 fiscal = Lancar({.deb = 102, .tipo = "LF"});
    ASSERT_EQ(Carregar(), QString());
    AlterarTodos("LS");
    EXPECT_EQ(Grade(), "LS/1 LS/1");
    const QString erro = ProdutoTeste::ErroDe([&] { dp.actGravarExecute(); });
    EXPECT_EQ(erro, QStringLiteral("Lançamento %1: ").arg(fiscal)
                        + TVornDMLctoCtb::RecusaTipoControle(QStringLiteral("LS"), true, 102, QStringLiteral("LF")));
    EXPECT_FALSE(Con().InTransaction(1));
    EXPECT_EQ(Gravados(), "LN LF");
    EXPECT_EQ(Grade(), "LS/1 LS/1");
    Tipo(2, "LF");
    dp.actGravarExecute();
    EXPECT_EQ(Gravados(), "LS LF");
}

} // namespace
