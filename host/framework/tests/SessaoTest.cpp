// Session services: expression language, field-expression registry, scripted dialogs,
// handles, selection filter, message tree, rights, actions and ini files.
#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDemo_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NFieldExpression_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/framework/NTabelaObjetos_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/testkit/TestKit.h"

#include <gtest/gtest.h>

namespace {

struct CasoExpressao
{
    // Source text of the expression, kept as UTF-8 and converted when the table is run.
    const char* expressao;
    const char* esperado;   // rendered result
};

// Turns any result into text so that one table can hold booleans, decimals and strings. Null is
// tested first and gets its own mark, since it would otherwise read the same as an empty string;
// Decimal is a custom type and is formatted by its own ToString.
QString Render(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("<nulo>");
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.userType() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().ToString();
    return v.toString();
}

TEST(Expressao, TabelaDeConstrucoes)
{
    // The values mix types on purpose: TIPOCONTA is a number, CONTAIMOB is text, MASCGRUPO2 is
    // empty text and NULO has no value at all. CAMPOQUENAOEXISTE is never set, so its row tests an
    // unknown name.
    TnContextoMapa ctx;
    ctx.Set(QStringLiteral("TIPOCONTA"), 2);
    ctx.Set(QStringLiteral("CONTAIMOB"), QStringLiteral("1"));
    ctx.Set(QStringLiteral("MASCGRUPO1"), QStringLiteral("9.99"));
    ctx.Set(QStringLiteral("MASCGRUPO2"), QString());
    ctx.Set(QStringLiteral("CODIGOPADRAO"), 0);
    ctx.Set(QStringLiteral("CHAVELCTOCTB"), 15);
    ctx.Set(QStringLiteral("DEBITO"), QVariant::fromValue(*Decimal::Parse(QStringLiteral("100.50"))));
    ctx.Set(QStringLiteral("CREDITO"), QVariant::fromValue(*Decimal::Parse(QStringLiteral("40.25"))));
    ctx.Set(QStringLiteral("NULO"), QVariant());
    // Only this form has a state. Asking for "Outro" must give something that differs from
    // "dsInsert", which sends that IF to its "-1" branch.
    ctx.SetFormState(QStringLiteral("VornDMCfgPlanoPadrao"), QStringLiteral("dsInsert"));

    // Rules worth noting in the table: the number 2 equals the text "2"; a comma may trail in a
    // list; a semicolon also separates arguments; zero is not empty, so VAZIO(CODIGOPADRAO) is
    // false; and null is not zero, since 0 > -1 is true while NULO > -1 is false.
    const CasoExpressao casos[] = {
        {"IGUAL( TIPOCONTA , 2 )", "true"},
        {"IGUAL( TIPOCONTA , \"2\" )", "true"},
        {"DIFERENTE( TIPOCONTA , 2 )", "false"},
        {"AND([IGUAL ( TIPOCONTA, 2 ), IGUAL ( CONTAIMOB, \"1\" )])", "true"},
        {"AND([IGUAL ( TIPOCONTA , 2), IGUAL ( CONTAIMOB, \"1\"), NOT(IGUAL ( TIPOCONTA , 2))])", "false"},
        {"OR([IGUAL(TIPOCONTA,1),IGUAL(TIPOCONTA,2),])", "true"},
        {"E([VAZIO(MASCGRUPO2), NAO(VAZIO(MASCGRUPO1))])", "true"},
        {"OU([VAZIO(MASCGRUPO1), VAZIO(CODIGOPADRAO)])", "false"},
        {"IF( NOT(VAZIO( MASCGRUPO1 )), MASCGRUPO1, MASCGRUPO2 )", "9.99"},
        {"IF( IGUAL ( FORMSTATE(\"VornDMCfgPlanoPadrao\") , \"dsInsert\" ) , MASCGRUPO1 , \"\" )", "9.99"},
        {"IF( IGUAL ( FORMSTATE(\"Outro\") , \"dsInsert\" ) , \"1\" , \"-1\" )", "-1"},
        {"IGUAL( CODIGOPADRAO , 0 )", "true"},
        {"VAZIO(NULO)", "true"},
        {"VAZIO(CAMPOQUENAOEXISTE)", "true"},
        {"condMAIOR(CHAVELCTOCTB;0)", "true"},
        {"condMENOR(CHAVELCTOCTB;0)", "false"},
        {"condMAIOR(NULO;0)", "false"},
        {"IN(TIPOCONTA, [1, 2, 3])", "true"},
        {"IN(TIPOCONTA, [5, 6])", "false"},
        {"SUBTRAIR(DEBITO, CREDITO)", "60.25"},
        {"TIPOCONTA > -1", "true"},
        {"CODIGOPADRAO > -1", "true"},
        {"NULO > -1", "false"},
        {"TIPOCONTA >= 2 and CONTAIMOB = '1'", "true"},
        {"not (TIPOCONTA <> 2)", "true"},
        {"\"texto com \"\"aspas\"\"\"", "texto com \"aspas\""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Render(TnExpressao::Avaliar(QString::fromUtf8(c.expressao), ctx)), QString::fromUtf8(c.esperado))
            << c.expressao;
}

TEST(Expressao, ErrosDeSintaxeSaoExcecoes)
{
    // One case each for a missing argument, an unclosed string, a doubled operator, an unclosed
    // list and an unknown function. An unknown field merely reads as empty, but an unknown
    // function is an error.
    for (const char* e : {"IGUAL(A, ", "\"sem fim", "A = = 1", "[1, 2", "FUNCAOQUALQUER(1)"}) {
        TnContextoMapa ctx;
        EXPECT_THROW(TnExpressao::Avaliar(QString::fromUtf8(e), ctx), Exception) << e;
    }
}

TEST(Expressao, ReferenciasLidas)
{
    // Nothing is evaluated, so "X" need not be registered. Only field names count, in the order
    // they appear and also inside a list; function names and the quoted "X" are left out.
    TnExpressao e(QStringLiteral("IF(IGUAL(A, 1), B, EXTERNO(\"X\", [C, 2]))"));
    EXPECT_EQ(e.Referencias(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST(Externo, NomeDesconhecidoNaoDaValorEAvisa)
{
    // The registry is shared by the whole process, so earlier warnings are cleared before this
    // test counts its own.
    auto& f = FieldExpressionFunctions();
    f.LimparAvisos();
    TnContextoMapa ctx;
    const QVariant v = TnExpressao::Avaliar(QStringLiteral("EXTERNO(\"PEGARTIPODEMONSTRACAODRE\", [1])"), ctx);
    EXPECT_TRUE(v.isNull());
    ASSERT_EQ(f.Avisos().size(), 1);
    EXPECT_TRUE(f.Avisos().first().contains(QStringLiteral("PEGARTIPODEMONSTRACAODRE")));
    // inside a rule the missing value reads as false
    EXPECT_FALSE(TnExpressao::AvaliarBool(QStringLiteral("EXTERNO(\"NAOHA\")"), ctx));
    // asked again on every row, each distinct warning is kept once
    for (int i = 0; i < 3; ++i) {
        TnExpressao::Avaliar(QStringLiteral("EXTERNO(\"PEGARTIPODEMONSTRACAODRE\", [1])"), ctx);
        TnExpressao::AvaliarBool(QStringLiteral("EXTERNO(\"NAOHA\")"), ctx);
    }
    // Two names were asked for four times each, and only two warnings remain, one per name.
    EXPECT_EQ(f.Avisos().size(), 2);
    f.LimparAvisos();
    // Clearing also forgets which warnings were already given, so the same unknown name is
    // reported once more.
    TnExpressao::Avaliar(QStringLiteral("EXTERNO(\"NAOHA\")"), ctx);
    EXPECT_EQ(f.Avisos().size(), 1);
}

TEST(Externo, MesmoNomeDeDuasBibliotecasETolerado)
{
    auto& f = FieldExpressionFunctions();
    // Two libraries register the same name in different letter case. Both are kept, and lookup
    // ignores case.
    f.RegisterFunction(QStringLiteral("USAPLANOPADRAO"), [](const QStringList& a) { return QVariant(a.value(0) == "1"); },
                       QStringLiteral("LibA"));
    f.RegisterFunction(QStringLiteral("usaplanopadrao"), [](const QStringList& a) { return QVariant(a.value(0) == "1"); },
                       QStringLiteral("LibB"));
    TnContextoMapa ctx;
    // Set as a number, but the registered functions receive their arguments as strings, which is
    // why they compare with "1".
    ctx.Set(QStringLiteral("CODIGOEMPRESA"), 1);
    EXPECT_TRUE(TnExpressao::AvaliarBool(QStringLiteral("EXTERNO(\"USAPLANOPADRAO\" , [CODIGOEMPRESA])"), ctx));
    // Removal names the library as well. Taking out LibB leaves the entry of LibA answering, and
    // the name disappears only when LibA is removed too.
    f.UnregisterFunction(QStringLiteral("USAPLANOPADRAO"), QStringLiteral("LibB"));
    EXPECT_TRUE(f.Existe(QStringLiteral("USAPLANOPADRAO")));
    f.UnregisterFunction(QStringLiteral("USAPLANOPADRAO"), QStringLiteral("LibA"));
    EXPECT_FALSE(f.Existe(QStringLiteral("USAPLANOPADRAO")));
}

// A piece of business code with a question and both branches.
QString ExcluirComConfirmacao()
{
    // The answer is the index of the chosen caption, so 0 is "Sim" and the only value that
    // deletes. The last argument makes 1, "Não", the default, which is what the batch policy
    // picks.
    const int r = nMessageDlg(QStringLiteral("Deseja excluir?"), TnTipoDlg::Confirmacao,
                              {QStringLiteral("Sim"), QStringLiteral("Não")}, 1);
    return r == 0 ? QStringLiteral("excluido") : QStringLiteral("mantido");
}

TEST(Dialogos, RespostasRoteirizadasConduzemOsDoisRamos)
{
    auto d = std::make_shared<TnDialogosRoteirizados>(TnDialogosRoteirizados::Politica::Falhar);
    // The dialog service is shared by the process; the previous one is kept and put back on the
    // last line of the test.
    auto anterior = SetDialogos(d);
    d->Responder(0);
    // Answers may be an index or a caption, and captions match without regard to case. The first
    // call uses up the 0 and deletes; the second uses "não" and keeps.
    d->Responder(QStringLiteral("não"));
    EXPECT_EQ(ExcluirComConfirmacao(), QStringLiteral("excluido"));
    EXPECT_EQ(ExcluirComConfirmacao(), QStringLiteral("mantido"));
    ASSERT_EQ(d->Transcricao().size(), 2u);
    // The transcript holds the index of the answer even though it was given as text.
    EXPECT_EQ(d->Transcricao()[1].resposta, 1);
    // unexpected question fails
    EXPECT_THROW(ExcluirComConfirmacao(), Exception);
    // The queue is empty by now, so the third question throws and is counted as a failure; the two
    // answered ones are not.
    EXPECT_EQ(d->Falhas(), 1);
    // a notice with one caption needs no answer
    EXPECT_EQ(nMessageDlg(QStringLiteral("Feito"), TnTipoDlg::Informacao), 0);
    // batch policy takes the default
    d->SetPolitica(TnDialogosRoteirizados::Politica::Padrao);
    EXPECT_EQ(ExcluirComConfirmacao(), QStringLiteral("mantido"));
    SetDialogos(anterior);
}

TEST(Dialogos, EscolhaDeLinhaRoteirizada)
{
    TnClientDataSetMem ds(QStringLiteral("cdsContas"));
    ds.AddField(QStringLiteral("CONTACTB"), ftLargeint);
    // Hidden so that one case can try to pick a row by a text the user would not see in the grid.
    ds.AddField(QStringLiteral("OCULTO"), ftString, 10)->Visible = false;
    ds.CreateDataSet();
    for (const auto& [conta, oculto] : {std::pair{101, "X"}, {102, "Y"}, {103, "Z"}}) {
        ds.Append();
        ds.FieldByName(QStringLiteral("CONTACTB"))->SetAsLargeInt(conta);
        ds.FieldByName(QStringLiteral("OCULTO"))->SetAsString(QString::fromLatin1(oculto));
        ds.Post();
    }
    TnEscolhaLinha e;
    e.titulo = QStringLiteral("Escolha");
    e.dados = &ds;
    TnDialogosRoteirizados d(TnDialogosRoteirizados::Politica::Falhar);
    struct Caso { const char* nome; QVariant resposta; int linha; };
    // Rows count from 0, so index 2 is account 103 and 3 is already outside. The text " 102 "
    // matches row 1 in spite of its blanks. A linha of -1 means that the call must throw.
    const Caso casos[] = {
        {"índice", 2, 2},
        {"texto de um campo visível", QStringLiteral(" 102 "), 1},
        {"texto só de um campo oculto", QStringLiteral("X"), -1},
        {"índice fora das linhas", 3, -1},
        {"sem resposta", QVariant(), -1},
    };
    for (const Caso& c : casos) {
        // The type of the variant picks the overload: a number is queued as a row index, text as a
        // value to look for. An invalid variant queues nothing, which is the case without an
        // answer.
        if (c.resposta.typeId() == QMetaType::Int)
            d.Responder(c.resposta.toInt());
        else if (c.resposta.isValid())
            d.Responder(c.resposta.toString());
        if (c.linha < 0)
            EXPECT_THROW(d.EscolherLinha(e), Exception) << c.nome;
        else
            EXPECT_EQ(d.EscolherLinha(e), c.linha) << c.nome;
    }
    // Exactly the three cases marked -1 count as failures: the hidden text, the index out of range
    // and the missing answer.
    EXPECT_EQ(d.Falhas(), 3);
    // batch runs take the row selected on opening; an empty grid answers none
    d.SetPolitica(TnDialogosRoteirizados::Politica::Padrao);
    EXPECT_EQ(d.EscolherLinha(e), 0);
    ds.EmptyDataSet();
    EXPECT_EQ(d.EscolherLinha(e), -1);
}

TEST(TabelaObjetos, HandleVelhoRecusado)
{
    TnrwReport relatorio;
    QString handle;
    {
        Nutilobjeto::TnHandle<TnrwReport> h(&relatorio);
        handle = h.Texto();
        EXPECT_EQ(Nutilobjeto::Obter<TnrwReport>(handle), &relatorio);
        // The handle itself is valid, but it was made for a TnrwReport, so asking for another type
        // must be refused instead of returning a pointer of the wrong type.
        EXPECT_THROW(Nutilobjeto::Obter<TnFraProgresso>(handle), Exception);   // other type
    }
    EXPECT_THROW(Nutilobjeto::Obter<TnrwReport>(handle), Exception);          // released
    EXPECT_THROW(Nutilobjeto::Obter<TnrwReport>(QStringLiteral("140737488355328")), Exception);  // an address
    // Empty text means that no object was given, and the optional lookup answers it with null
    // where Obter is used for handles that must exist.
    EXPECT_EQ(Nutilobjeto::ObterOpcional<TnrwReport>(QString()), nullptr);
    // a new object never reuses the old handle
    Nutilobjeto::TnHandle<TnrwReport> novo(&relatorio);
    EXPECT_NE(novo.Texto(), handle);
}

TEST(Selecao, CondicaoDosNomesDaSelecao)
{
    TnSelecao s;
    s.Add(QStringLiteral("CodigoEmpresa"), 3);
    // The suffix chooses the operator: _MAIORIGUAL gives >=, _MENORIGUAL gives <=, and a name
    // without a suffix gives =.
    s.Add(QStringLiteral("DataLctoCtb_MAIORIGUAL"), QDate(2026, 1, 1));
    s.Add(QStringLiteral("DataLctoCtb_MENORIGUAL"), QDate(2026, 1, 31));
    s.Add(QStringLiteral("codigoempresa"), 4);   // replaces, names without case
    QHash<QString, QVariant> params;
    // The list of names decides which conditions appear and in what order. CodigoEstab is asked
    // for but has no value, so it is skipped without leaving a loose "and". Each parameter keeps
    // the suffix in its name, so the two bounds on the same column do not overwrite each other.
    const QString c = s.Condicao(QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL;CodigoEstab"),
                                 params, QStringLiteral("t_t."));
    EXPECT_EQ(c, QStringLiteral("t_t.CODIGOEMPRESA = :pselCODIGOEMPRESA and t_t.DATALCTOCTB >= :pselDATALCTOCTB_MAIORIGUAL"
                                " and t_t.DATALCTOCTB <= :pselDATALCTOCTB_MENORIGUAL"));
    EXPECT_EQ(params.value(QStringLiteral("pselCODIGOEMPRESA")).toInt(), 4);
    // A name without a value answers with the fallback text.
    EXPECT_EQ(s.Texto(QStringLiteral("CodigoEstab"), QStringLiteral("Não Definido")), QStringLiteral("Não Definido"));

    // Sets company 7 and establishment 2. They are then read both as a named external variable, in
    // any letter case, and through the typed functions; with the variable removed, the company
    // reads as -1.
    SetEmpresaAtiva(7, 2);
    EXPECT_EQ(ExternalVar(QStringLiteral("GCODIGOEMPRESAATIVA")), QStringLiteral("7"));
    EXPECT_EQ(CodigoEstabAtiva(), 2);
    nDMGlobal().RemoverExternalVar(QStringLiteral("gCodigoEmpresaAtiva"));
    EXPECT_EQ(CodigoEmpresaAtiva(), -1);
}

TEST(Mensagens, ArvoreEmTexto)
{
    TnTreeMessager t;
    // The node returned is the parent for later messages: the error passed with emp is printed two
    // blanks deeper, under that company.
    const auto emp = t.MsgTree(ntmEmpresa, CriarTextoItemEmpresa(1, QStringLiteral("Empresa Um")));
    t.MsgTree(ntmErro, QStringLiteral("Conta inválida"), emp);
    const auto emp2 = t.MsgTree(ntmEmpresa, CriarTextoItemEmpresa(2, QStringLiteral("Dois")));
    // Finishing a node changes its tag, so emp2 prints as [OK] in place of [EMPRESA]. The first
    // company is never finished and keeps its tag. Company codes are padded to four digits, 1
    // becoming 0001.
    t.FinalizarNo(emp2, ntmSucesso);
    EXPECT_EQ(t.Texto(), QStringLiteral("[EMPRESA] 0001 - Empresa Um\n  [ERRO] Conta inválida\n[OK] 0002 - Dois\n"));
    EXPECT_TRUE(t.TemTipo(ntmErro));

    TnControleMensagem c;
    c.SetTree(&t);
    // A key that already has a node returns that node, even when the text given differs.
    EXPECT_EQ(c.NoChave(QStringLiteral("K"), QStringLiteral("a")), c.NoChave(QStringLiteral("K"), QStringLiteral("b")));
}

TEST(Direitos, AdministradorTudoDemaisPorConcessao)
{
    auto* d = nDMDireitoUsuario();
    // A fresh in-memory store, so no earlier grant can affect the answers below.
    d->SetArmazem(std::make_shared<TnArmazemDireitosMemoria>());
    Nutilsessao::SetUsuario(5, QStringLiteral("joana"), false);
    // "0" is the answer without a grant and "8" the answer with one. The grant is then looked up
    // in lower case to show that right names ignore case, and an administrator gets "8" with no
    // grant at all.
    EXPECT_EQ(d->PegarDireito(QStringLiteral("DireitoLctoIgual")), QStringLiteral("0"));
    d->ConcederDireito(5, QStringLiteral("DireitoLctoIgual"));
    EXPECT_EQ(d->PegarDireito(QStringLiteral("direitolctoigual")), QStringLiteral("8"));
    Nutilsessao::SetUsuario(1, QStringLiteral("admin"), true);
    EXPECT_EQ(d->PegarDireito(QStringLiteral("DireitoControlaLancamentoExcluido")), QStringLiteral("8"));
    // The session user is shared by the whole process, so it is set back to none.
    Nutilsessao::SetUsuario(0, QString(), false);
}

TEST(Acoes, EstadoPorNomeDeClasseENotificacao)
{
    TnActionList& menu = Nutilaction::AcoesMenu();
    menu.Clear();
    TnAction* a = menu.Add(QStringLiteral("actTVornDMPlEspecCenCus"));
    a->Category = QStringLiteral("01 Cadastros\\02 Centro de Custo");
    a->Caption = QStringLiteral("Plano");
    int avisos = 0;
    // The observer holds a reference to the local avisos, so it must be removed before the test
    // returns.
    const int id = menu.Observar([&](TnAction*) { ++avisos; });
    // The class name is given without the "act" prefix and with other letter case, and must still
    // find the action. Disabling and hiding notify once each, which makes two.
    Nutilaction::EdEnabledAction(QStringLiteral("TVornDMPlEspecCencus"), false);
    EXPECT_FALSE(a->Enabled());
    Nutilaction::EdVisibleAction(QStringLiteral("tvorndmplespeccencus"), false);
    EXPECT_FALSE(a->Visible());
    EXPECT_EQ(avisos, 2);
    menu.DeixarDeObservar(id);
    // The path comes from the category, cut at the backslash with the leading numbers dropped,
    // followed by the caption.
    EXPECT_EQ(Wosfuncoes_u::GetMenuAction(QStringLiteral("actTVornDMPlEspecCenCus")),
              QStringLiteral("Cadastros > Centro de Custo > Plano"));
    menu.Clear();
}

// A class with two menu entries, the second named after the class with a suffix.
class TTesteDMDuasEntradas : public TnDM
{
public:
    // Adds the plain entry and then the one ending in "Consulta"; the empty suffix gives an action
    // named exactly after the class. Both run the same onExecute and differ only in name and
    // caption.
    void GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute) override
    {
        for (const char* sufixo : {"", "Consulta"}) {
            TnAction* a = lista.Add(QStringLiteral("actTTesteDMDuasEntradas") + QLatin1String(sufixo));
            a->Category = QStringLiteral("05 Utilitários\\105 Zeramento");
            a->Caption = *sufixo ? QStringLiteral("Consulta") : QStringLiteral("Configuração");
            a->OnExecute = onExecute;
        }
    }
};

// A headless run builds no menu: the path comes from the actions of the class the name ends in.
TEST(Acoes, CaminhoDoMenuSemMenuMontado)
{
    // The menu must be empty, otherwise the path could come from an action already in it and not
    // from the registered class.
    Nutilaction::AcoesMenu().Clear();
    Nutilform::nRegisterClass<TTesteDMDuasEntradas>(QStringLiteral("TTesteDMDuasEntradas"));
    EXPECT_EQ(Wosfuncoes_u::GetMenuAction(QStringLiteral("actTTesteDMDuasEntradas")),
              QStringLiteral("Utilitários > Zeramento > Configuração"));
    // Letter case counts in this lookup: the same name in lower case finds no class and gives
    // empty text, as an unregistered class does, without an exception.
    EXPECT_EQ(Wosfuncoes_u::GetMenuAction(QStringLiteral("acttestedmduasentradasconsulta")), QString());
    EXPECT_EQ(Wosfuncoes_u::GetMenuAction(QStringLiteral("actTTesteDMDuasEntradasConsulta")),
              QStringLiteral("Utilitários > Zeramento > Consulta"));
    EXPECT_EQ(Wosfuncoes_u::GetMenuAction(QStringLiteral("actTTesteDMNaoRegistrada")), QString());
    // The lookups may not leave the actions they asked the class for in the shared menu.
    EXPECT_EQ(Nutilaction::AcoesMenu().Count(), 0);
    Nutilform::nUnRegisterClass(QStringLiteral("TTesteDMDuasEntradas"));
}

TEST(Ini, ModuloNaPastaConfigurada)
{
    Nutilarquivo::SetPastaConfiguracao(VornTestKit::PastaTemporaria() + QStringLiteral("/ini-sessao"));
    {
        // The first object is gone before the second is created, so the value has to come back
        // from storage. It contains a semicolon, which ini files can read as the start of a
        // comment, so the check also covers its being returned whole.
        auto ini = Nutilarquivo::CriarINIModuloCfg();
        ini->setValue(QStringLiteral("TVornDPFiltroLctoCtb/pFiltroLctoCtb"), QStringLiteral("IP;CP"));
    }
    auto ini = Nutilarquivo::CriarINIModuloCfg();
    EXPECT_TRUE(ini->fileName().startsWith(VornTestKit::PastaTemporaria()));
    EXPECT_EQ(ini->value(QStringLiteral("TVornDPFiltroLctoCtb/pFiltroLctoCtb")).toString(), QStringLiteral("IP;CP"));
}

} // namespace

TEST(Sessao, AgoraEhAHoraLocal)
{
    // the kept offset gives the instant and the wall clock of the system zone
    const QDateTime antes = QDateTime::currentDateTime();
    // Taken between two readings of the system clock, so the result must lie between them whatever
    // the speed of the machine.
    const QDateTime agora = Nutilsessao::Agora();
    const QDateTime depois = QDateTime::currentDateTime();
    EXPECT_LE(antes, agora);
    EXPECT_LE(agora, depois);
    EXPECT_EQ(agora.offsetFromUtc(), depois.offsetFromUtc());
    // ISO text with milliseconds, such as 2026-01-01T10:20:30.123, has 23 characters. Cutting
    // there drops the offset that follows, so only the wall clock is compared.
    EXPECT_EQ(agora.toLocalTime().toString(Qt::ISODateWithMs), agora.toString(Qt::ISODateWithMs).left(23));
}

// Demo hooks run in registration order, a hook after those it names (when registered).
TEST(Demo, GanchoDepoisDosQueNomeia)
{
    // Registered first although it names TesteDados, so plain registration order would fail the
    // check. "Ausente" is never registered and must simply be ignored.
    Demo::Registrar(QStringLiteral("TesteConfiguracao"), [](TnDMConexao&) {},
                    {QStringLiteral("TesteDados"), QStringLiteral("Ausente")});
    Demo::Registrar(QStringLiteral("TesteDados"), [](TnDMConexao&) {});
    // The order is copied before the hooks are removed, so the checks can come after the removal
    // and a failing one leaves no test hook behind.
    const QStringList ordem = Demo::Ganchos();
    Demo::Remover(QStringLiteral("TesteConfiguracao"));
    Demo::Remover(QStringLiteral("TesteDados"));
    EXPECT_EQ(ordem.first(), QStringLiteral("EmpresaDemo"));
    EXPECT_LT(ordem.indexOf(QStringLiteral("TesteDados")), ordem.indexOf(QStringLiteral("TesteConfiguracao")));
    EXPECT_FALSE(Demo::Ganchos().contains(QStringLiteral("TesteDados")));
}

// A right raised for a while answers granted; the session's own answer comes back after.
TEST(Direitos, ValorTemporarioDevolvido)
{
    // A separate object, not the shared one from nDMDireitoUsuario(), so the temporary value stays
    // inside this test. The session user is still shared and is reset at the end.
    TnDMDireitoUsuario d;
    Nutilsessao::SetUsuario(7, QStringLiteral("X"), false);
    EXPECT_FALSE(d.TemDireito(QStringLiteral("actX")));
    // Returns the value that was in force before. The caller has to keep it and pass it back,
    // because that second call is what ends the raised right.
    const QString anterior = d.SetValorTemporario(QStringLiteral("actX"), QString::fromLatin1(TnDMDireitoUsuario::Concedido));
    EXPECT_TRUE(d.TemDireito(QStringLiteral("ACTX")));
    d.SetValorTemporario(QStringLiteral("actX"), anterior);
    EXPECT_FALSE(d.TemDireito(QStringLiteral("actX")));
    Nutilsessao::SetUsuario(0, QString(), false);
}
