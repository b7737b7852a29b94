// Test plug-in: one register over its own table and one process reading it, registered
// by unit start-ups, plus a field-expression function.
#include "host/core/Excecoes.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/NFieldExpression_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/Nutilpacote_U.h"
#include "host/framework/Nutilsessao_U.h"

namespace {

// Declares a client register and a parameterised process that share nothing but the table
// TESTECLIENTE, and hands both to the plug-in loader. The register is mostly data: fields, key,
// menu and report are set in its constructor, and code runs only to fill defaults on insert. The
// process declares its parameters in its constructor and reads them by name in Executar, which
// copies the query's rows into nClientDataSet, where the print action finds them. Biblioteca
// builds the library object that names both classes and the function unit.
class TTesteDMCliente : public TnDMClientDataSet
{
public:
    TTesteDMCliente()
    {
        Descricao.tabela = QStringLiteral("TESTECLIENTE");
        Descricao.chave = QStringLiteral("CODIGOEMPRESA;CODIGOCLIENTE");
        Descricao.ordem = QStringLiteral("CODIGOEMPRESA, CODIGOCLIENTE");
        // The same name is asked of SelecaoAtual() in nClientDataSetAfterInsert, so the two must
        // change together.
        Descricao.selecao = QStringLiteral("CodigoEmpresa");
        Descricao.caption = QStringLiteral("Clientes de Teste");
        Descricao.menu.categoria = QStringLiteral("01 Cadastros\\09 Testes");
        Descricao.menu.caption = QStringLiteral("Clientes");
        Descricao.menu.indice = 1;
        Descricao.menu.pacote = QStringLiteral("Teste");
        Descricao.campos = {
            TnCampoCadastro("CODIGOEMPRESA", ftInteger, 0, "Empresa").Requerido(),
            TnCampoCadastro("CODIGOCLIENTE", ftInteger, 0, "Código").Requerido().AutoNumerar(),
            TnCampoCadastro("NOME", ftString, 60, "Nome").Requerido(),
            TnCampoCadastro("LIMITE", ftFMTBcd, 2, "Limite").Precisao(18).Formato("#,##0.00")
                .Restricao("LIMITE > -1", "O limite não pode ser negativo!"),
            TnCampoCadastro("ATIVO", ftSmallint, 0, "Ativo").RegraValor("1"),
        };
        Descricao.relatorios = {QStringLiteral("Listagem de Clientes")};
    }
    void nClientDataSetAfterInsert(TnClientDataSet* ds) override
    {
        TField* empresa = ds->FieldByName(QStringLiteral("CODIGOEMPRESA"));
        // A company already present in the new row is kept; only a null one takes the value of the
        // current selection. This comes before the numbering, so both key fields are dealt with in
        // key order.
        if (empresa->IsNull())
            empresa->SetValue(SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")));
        DMAutoIncrementarCheck(ds->FieldByName(QStringLiteral("CODIGOCLIENTE")));
    }
};

class TTesteDPResumoClientes : public TnDMPowerParam
{
public:
    TTesteDPResumoClientes()
    {
        // Executar and Publicar look these parameters up by the same strings, so a renamed one
        // must be renamed there too.
        npqPowerParam.Add({
            TnDefParam("pCodigoEmpresa", "Empresa", TnTipoParam::Inteiro).Requerido(),
            TnDefParam("pLimiteMinimo", "Limite mínimo", TnTipoParam::Numerico, "0"),
            TnDefParam("pPerguntar", "Perguntar", TnTipoParam::SimNao, "0"),
            TnDefParam("pFalhar", "Registrar erro", TnTipoParam::SimNao, "0"),
            TnDefParam("pPublicar", "Publicar por empresa", TnTipoParam::Texto),
        });
        // created as the job executor (vorn-cli run --job)?
        m_criadoComoJob = Nutil::EhExecutorJobs();
        // The data set is read when the action fires, not when it is added, so the report gets the
        // rows of the latest run.
        npqPowerParam.AddAction(QStringLiteral("actImprimir"), [this](TnAction&) {
            Nutilrelatorio::ImprimirRelatoriosDoForm(*this, nClientDataSet.get());
        });
        Menu.categoria = QStringLiteral("03 Consultas\\09 Testes");
        Menu.caption = QStringLiteral("Resumo de Clientes");
        Menu.indice = 2;
    }
    QString PegarVerificaSelecao() override { return QStringLiteral("CodigoEmpresa"); }
    QStringList PegarRelatorios() override { return {QStringLiteral("Resumo de Clientes")}; }
    void Executar() override
    {
        TnDMPowerParam::Executar();
        if (m_criadoComoJob)
            Msg(ntmInformacao, QStringLiteral("Criado pelo executor de jobs."));
        // Called on each run, even with an empty list, because it also withdraws what the previous
        // run published.
        Publicar(npqPowerParam.Param(QStringLiteral("pPublicar")).GetAsString());
        const int empresa = npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsInteger();
        const Decimal minimo = npqPowerParam.Param(QStringLiteral("pLimiteMinimo")).GetAsDecimal();
        // The node is kept so that the outcome and the client count can be attached to this
        // company's entry further down.
        const TnNoMensagem no = MsgTree(ntmEmpresa, CriarTextoItemEmpresa(empresa, QStringLiteral("Empresa")));
        // inactive clients only when the user says so (batch default: "Não")
        const bool inativos = npqPowerParam.Param(QStringLiteral("pPerguntar")).GetAsBoolean()
            && nMessageDlg(QStringLiteral("Incluir os clientes inativos?"), TnTipoDlg::Confirmacao,
                           {QStringLiteral("Sim"), QStringLiteral("Não")}, 1) == 0;
        // With :pInativos = 1 the bracket is true for each row; with 0 only rows with ATIVO = 1
        // pass. It is 1 only when pPerguntar is on and the answer is button 0, "Sim"; with
        // pPerguntar off the question is not asked at all.
        Nutildb::TnResultadoSQL cds(Nutildb::ExecutarSQL(
            QStringLiteral("SELECT CODIGOCLIENTE, NOME, LIMITE FROM TESTECLIENTE WHERE CODIGOEMPRESA = :pEmpresa "
                           "AND LIMITE >= :pMinimo AND (ATIVO = 1 OR :pInativos = 1) ORDER BY CODIGOCLIENTE"),
            QVariantMap{{QStringLiteral("pEmpresa"), empresa}, {QStringLiteral("pMinimo"), QVariant::fromValue(minimo)},
                        {QStringLiteral("pInativos"), inativos ? 1 : 0}}));
        // The data set is reused between runs, so the old structure is closed and cleared before
        // the new one is copied. The fields must exist before CreateDataSet, and the data set must
        // be created before rows go in.
        nClientDataSet->Close();
        nClientDataSet->FieldDefs().clear();
        nClientDataSet->CopyStructure(*cds);
        nClientDataSet->CreateDataSet();
        nClientDataSet->CopyData(*cds);
        SetProgressoTotal(nClientDataSet->RecordCount(), QStringLiteral("Clientes"));
        // One step per row, matching the total set above: 3 clients give a total of 3 and three
        // steps.
        for (int i = 0; i < nClientDataSet->RecordCount(); ++i)
            IncProgressoTotal(QStringLiteral("Clientes"));
        // The requested failure hangs an error under the node and skips the success ending; the
        // rows copied above stay in place either way.
        if (npqPowerParam.Param(QStringLiteral("pFalhar")).GetAsBoolean())
            MsgTree(ntmErro, QStringLiteral("Falha pedida pelo parâmetro."), no);
        else
            Tree().FinalizarNo(no, ntmSucesso);
        MsgTree(ntmInformacao, QStringLiteral("%1 cliente(s).").arg(nClientDataSet->RecordCount()), no);
    }

private:
    // "1;2": publishes "dataset" (the clients with a limit) and the dictionary "LstCds" of the
    // clients of each company listed.
    void Publicar(const QString& empresas)
    {
        // The parameter objects go first because "dataset" is a plain pointer into m_publicados;
        // clearing the vector first would leave that pointer dangling.
        npqPowerParam.LimparObjetos();
        m_publicados.clear();
        if (empresas.trimmed().isEmpty())
            return;
        // The %1 takes a condition written in this method, while the company goes in as a bound
        // value.
        const QString sql = QStringLiteral("SELECT CODIGOCLIENTE, NOME, LIMITE FROM TESTECLIENTE WHERE CODIGOEMPRESA = :e "
                                           "AND %1 ORDER BY CODIGOCLIENTE");
        // Copies the rows into a memory data set, so that they outlive the query result, which
        // ends with each call.
        auto abrir = [&](int empresa, const QString& condicao) {
            Nutildb::TnResultadoSQL cds(Nutildb::ExecutarSQL(sql.arg(condicao), QVariantMap{{QStringLiteral("e"), empresa}}));
            auto ds = std::make_shared<TnClientDataSetMem>();
            ds->CopyStructure(*cds);
            ds->CreateDataSet();
            ds->CopyData(*cds);
            return ds;
        };
        // "dataset" follows the company of pCodigoEmpresa, whether or not the published list names
        // it.
        const int ativa = npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsInteger();
        m_publicados.push_back(abrir(ativa, QStringLiteral("LIMITE > 0")));
        npqPowerParam.SetObjeto(QStringLiteral("dataset"), static_cast<TnClientDataSet*>(m_publicados.back().get()));
        auto dic = std::make_shared<TnDicionarioDataSet>();
        // Empty parts are skipped: "1;;2" gives entries for 1 and 2. A part that is not a number
        // converts to 0 and is queried as company 0.
        for (const QString& e : empresas.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            dic->Add(e.toInt(), abrir(e.toInt(), QStringLiteral("1 = 1")));
        npqPowerParam.SetObjeto(QStringLiteral("LstCds"), dic);
    }
    // Taken in the constructor, so Executar reports how the object was created, not the state at
    // the time of the run.
    bool m_criadoComoJob = false;
    // Keeps the data set behind the plain "dataset" pointer alive until the next Publicar or the
    // end of the process.
    std::vector<std::shared_ptr<TnClientDataSetMem>> m_publicados;
};

TnBiblioteca& Biblioteca()
{
    // Built on the first call and kept, so each call returns the same object.
    static TnBiblioteca b = [] {
        TnBiblioteca x(QStringLiteral("VornTestePacoteCadastro"));
        x.Classe<TTesteDMCliente>(QStringLiteral("TesteDMCliente_U"));
        x.Classe<TTesteDPResumoClientes>(QStringLiteral("TesteDPResumoClientes_U"));
        x.Unidade(
            QStringLiteral("TesteFuncoes_U"),
            [] {
                // The argument arrives as text: "21" gives 42, and a missing or non-numeric one
                // counts as 0. The unit's second function removes the entry under the same name,
                // so the two names must match.
                FieldExpressionFunctions().RegisterFunction(QStringLiteral("TESTEDOBRO"), [](const QStringList& a) {
                    return QVariant(a.value(0).toInt() * 2);
                });
            },
            [] { FieldExpressionFunctions().UnregisterFunction(QStringLiteral("TESTEDOBRO")); });
        return x;
    }();
    return b;
}

} // namespace

VORN_PACOTE(Biblioteca)
