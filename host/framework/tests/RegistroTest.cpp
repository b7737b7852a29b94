// Class registry, creation by name, unit counters, plug-ins and the dependency container.
#include "host/core/Excecoes.h"
#include "host/framework/NContainerDependencia_U.h"
#include "host/framework/Nutilpacote_U.h"

#include <gtest/gtest.h>

namespace {

// Checks how data modules are registered, created by name, found and destroyed, how start counts
// decide when a library's units register and leave, and how the container builds services from an
// interface ID. The fixture registers two classes before each of its tests and removes them
// afterwards, while two global counters record destructor and refresh calls. Registry, plug-ins
// and container are shared by the whole process, so tests that add to them also remove what they
// added. Library starts must be matched by the same number of finalisations.
struct ITesteVisao
{
    static constexpr const char* IID = "{B2B29FE2-9C5A-4682-8F5D-616A9B28C9EC}";
    virtual ~ITesteVisao() = default;
    virtual int Mostrar(int n) = 0;
};

// The counts live outside the modules because they are read after the instances are gone. Two
// classes add to the destructor count, and SetUp resets both counters.
int g_destruidos = 0;
int g_refreshes = 0;

class TTesteDMVisao : public TnDM, public ITesteVisao
{
public:
    ~TTesteDMVisao() override { ++g_destruidos; }
    int Mostrar(int n) override { return n * 2; }
    void Refresh() override { ++g_refreshes; }
    bool Automatico() const { return m_automatico; }
    void SetAutomatico(bool v) { m_automatico = v; }

private:
    bool m_automatico = false;
};

// Adds no interface, so it serves as the negative case for Supports and as a plain class to
// register under other names.
class TTesteDMSimples : public TnDM
{
};

// Refuses to finish its construction.
class TTesteDMFalho : public TnDM
{
public:
    ~TTesteDMFalho() override { ++g_destruidos; }
    // Throwing here, and not in the constructor, means the object is already complete, so deleting
    // it runs the destructor and the count goes up.
    void AfterConstruction() override { throw Exception(QStringLiteral("Campo mal descrito.")); }
};

// Describes its own properties and interfaces for the registry.
class TTesteDMDescrito : public TnDM, public ITesteVisao
{
public:
    // Registration by type alone picks this up, so the class needs no separately built description
    // as TTesteDMVisao does in SetUp.
    static void DescreverClasse(Nutilform::TnClassInfo& info)
    {
        info.AddPropriedade<TTesteDMDescrito, int>(QStringLiteral("Nivel"), &TTesteDMDescrito::Nivel, &TTesteDMDescrito::SetNivel);
        info.AddInterface<TTesteDMDescrito, ITesteVisao>();
    }
    int Nivel() const { return m_nivel; }
    void SetNivel(int n) { m_nivel = n; }
    // The level is part of the result so that a property set by name can be seen through the
    // interface: 1 with level 5 gives 6.
    int Mostrar(int n) override { return n + m_nivel; }

private:
    int m_nivel = 0;
};

class RegistroTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_destruidos = 0;
        g_refreshes = 0;
        // The description is completed with its interface and property first and registered
        // afterwards.
        auto info = Nutilform::ClassInfoDe<TTesteDMVisao>(QStringLiteral("TTesteDMVisao"));
        info.AddInterface<TTesteDMVisao, ITesteVisao>();
        info.AddPropriedade<TTesteDMVisao, bool>(QStringLiteral("Automatico"), &TTesteDMVisao::Automatico,
                                                 &TTesteDMVisao::SetAutomatico);
        Nutilform::nRegisterClass(info);
        // The all-capitals spelling is deliberate input: one test checks that the registry lists
        // it exactly so, yet finds it under mixed case.
        Nutilform::nRegisterClass<TTesteDMSimples>(QStringLiteral("TTESTEDMSIMPLES"));
    }
    void TearDown() override
    {
        // Instances go first, while their classes are still registered. The destructor calls made
        // here do not disturb the next test, as SetUp zeroes the count.
        Nutilform::DestruirTodosDM();
        Nutilform::nUnRegisterClass(QStringLiteral("TTesteDMVisao"));
        Nutilform::nUnRegisterClass(QStringLiteral("TTesteDMSimples"));
    }
};

TEST_F(RegistroTest, NomesSemDiferencaDeCaixa)
{
    for (const char* nome : {"TTesteDMVisao", "ttestedmvisao", "TTESTEDMVISAO"}) {
        // CriarDMNovo hands ownership to the caller, hence the unique_ptr; instances from CriarDM
        // are left to the framework to destroy.
        std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(QString::fromLatin1(nome)));
        ASSERT_TRUE(dm) << nome;
        // The module reports the registered spelling, whichever one was asked for.
        EXPECT_EQ(dm->ClassName(), QStringLiteral("TTesteDMVisao"));
    }
    // registered exactly as spelled
    EXPECT_TRUE(Nutilform::ClassesRegistradas().contains(QStringLiteral("TTESTEDMSIMPLES")));
    EXPECT_TRUE(Nutilform::ClasseRegistrada(QStringLiteral("TTesteDMSimples")));
}

TEST_F(RegistroTest, ClasseNaoRegistradaEhErroClaro)
{
    try {
        Nutilform::CriarDM(QStringLiteral("TNaoExiste"));
        // Reached only if no exception was thrown, which would otherwise let the test pass
        // unnoticed.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("TNaoExiste")));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("não registrada")));
    }
}

// A module whose construction fails is destroyed: no live instance is left to be found or refreshed.
TEST_F(RegistroTest, ConstrucaoQueFalhaNaoDeixaInstancia)
{
    Nutilform::nRegisterClass<TTesteDMFalho>(QStringLiteral("TTesteDMFalho"));
    const size_t antes = TnDM::Instancias().size();
    EXPECT_THROW(Nutilform::CriarDM(QStringLiteral("TTesteDMFalho")), Exception);
    EXPECT_THROW(Nutilform::CriarDMNovo(QStringLiteral("TTesteDMFalho")), Exception);
    // One failure through each creation function, each destroying its half-made module, gives two.
    EXPECT_EQ(g_destruidos, 2);
    EXPECT_EQ(TnDM::Instancias().size(), antes);
    EXPECT_EQ(Nutilform::FindGlobalDataModule(QStringLiteral("TTesteDMFalho")), nullptr);
    // TearDown does not know this class, so the test removes it.
    Nutilform::nUnRegisterClass(QStringLiteral("TTesteDMFalho"));
}

TEST_F(RegistroTest, CriarDMUmaInstanciaPorSufixoDestruirDMLibera)
{
    TnDM* a = Nutilform::CriarDM(QStringLiteral("TTesteDMVisao"));
    // An empty suffix means the same as none, so this returns the first instance. A different
    // suffix makes a separate one.
    TnDM* b = Nutilform::CriarDM(QStringLiteral("ttestedmvisao"), nullptr, QString());
    TnDM* c = Nutilform::CriarDM(QStringLiteral("TTesteDMVisao"), nullptr, QStringLiteral("Individual"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_EQ(c->Sufixo(), QStringLiteral("Individual"));
    EXPECT_EQ(Nutilform::FindGlobalDataModule(QStringLiteral("TTESTEDMVISAO")), a);

    Nutilform::DestruirDM(QStringLiteral("TTesteDMVisao"), QStringLiteral("Individual"));
    EXPECT_EQ(g_destruidos, 1);
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TTesteDMVisao"), QStringLiteral("Individual")), nullptr);
    EXPECT_EQ(Nutilform::InstanciaDM(QStringLiteral("TTesteDMVisao")), a);
    // a new call makes a new one
    TnDM* d = Nutilform::CriarDM(QStringLiteral("TTesteDMVisao"), nullptr, QStringLiteral("Individual"));
    // The earlier "Individual" instance has been freed and its address may be reused, so comparing
    // the two pointers would prove nothing.
    EXPECT_NE(d, nullptr);

    TnDM* novo = Nutilform::CriarDMNovo(QStringLiteral("TTesteDMVisao"));
    EXPECT_NE(novo, a);
    Nutilform::DestruirDMDefinitivo(novo);
    // One destruction came from the suffixed instance and one from novo. The shared instance a and
    // the new d are still alive and are left to TearDown.
    EXPECT_EQ(g_destruidos, 2);
}

TEST_F(RegistroTest, InterfaceEPropriedadesPorNome)
{
    std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(QStringLiteral("TTesteDMVisao")));
    // The interface pointer refers to the module itself, so it is valid only while dm lives and
    // must not be deleted.
    auto* visao = dm->Supports<ITesteVisao>();
    ASSERT_NE(visao, nullptr);
    EXPECT_EQ(visao->Mostrar(21), 42);
    // The ID is given in lower case here although it is declared in capitals; the lookup ignores
    // case.
    EXPECT_NE(dm->Supports(QStringLiteral("{b2b29fe2-9c5a-4682-8f5d-616a9b28c9ec}")), nullptr);

    std::unique_ptr<TnDM> simples(Nutilform::CriarDMNovo(QStringLiteral("TTesteDMSimples")));
    EXPECT_EQ(simples->Supports<ITesteVisao>(), nullptr);

    TnDM::SetRttiProperty(dm.get(), QStringLiteral("automatico"), true);
    // Reading through the concrete type proves that the setter really ran, independently of the
    // by-name getter checked next.
    EXPECT_TRUE(static_cast<TTesteDMVisao*>(dm.get())->Automatico());
    EXPECT_EQ(TnDM::GetPropertyValue(dm.get(), QStringLiteral("Automatico")).toBool(), true);
    EXPECT_THROW(TnDM::SetRttiProperty(dm.get(), QStringLiteral("NaoHa"), 1), Exception);
}

TEST_F(RegistroTest, ClasseQueSeDescreveAoRegistrar)
{
    Nutilform::nRegisterClass<TTesteDMDescrito>();
    std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(QStringLiteral("TTesteDMDescrito")));
    TnDM::SetRttiProperty(dm.get(), QStringLiteral("nivel"), 5);
    EXPECT_EQ(dm->Supports<ITesteVisao>()->Mostrar(1), 6);
    Nutilform::nUnRegisterClass<TTesteDMDescrito>();
}

TEST_F(RegistroTest, AtualizarDMSoDaEmpresa)
{
    // The suffixes are needed to get two modules of one class; without them both calls would
    // return the same instance.
    TnDM* e1 = Nutilform::CriarDM(QStringLiteral("TTesteDMVisao"), nullptr, QStringLiteral("1"));
    TnDM* e2 = Nutilform::CriarDM(QStringLiteral("TTesteDMVisao"), nullptr, QStringLiteral("2"));
    e1->SetEmpresaAberta(1);
    e2->SetEmpresaAberta(2);
    Nutilform::AtualizarDM(QStringLiteral("ttestedmvisao"), nullptr, 2);
    EXPECT_EQ(g_refreshes, 1);
    // Company 2 matched only e2, for one refresh. Company 0 matches both modules, which adds two
    // and makes three.
    Nutilform::AtualizarDM(QStringLiteral("TTesteDMVisao"), nullptr, 0);
    EXPECT_EQ(g_refreshes, 3);
}

TEST(ContadorUnidade, SegundoInicioNaoRegistraFinalizacaoQueVoltaAZeroRemove)
{
    int registros = 0, remocoes = 0;
    TnBiblioteca lib(QStringLiteral("Teste"));
    lib.Unidade(QStringLiteral("U1"), [&] { ++registros; }, [&] { ++remocoes; });
    lib.Iniciar();
    lib.Iniciar();   // linked from a second plug-in: nothing runs again
    EXPECT_EQ(registros, 1);
    // Two starts need two finalisations: the first brings the count from 2 to 1 and removes
    // nothing, the second reaches 0 and runs the removal.
    lib.Finalizar();
    EXPECT_EQ(remocoes, 0);
    lib.Finalizar();
    EXPECT_EQ(remocoes, 1);

    TnContadorUnidade c;
    // The counter answers true only when it leaves zero and when it returns to zero; the calls in
    // between answer false.
    EXPECT_TRUE(c.Iniciar());
    EXPECT_FALSE(c.Iniciar());
    EXPECT_FALSE(c.Finalizar());
    EXPECT_TRUE(c.Finalizar());
}

TEST(ContadorUnidade, BibliotecaLigadaIniciaComAPrimeiraQueARequer)
{
    QStringList ordem;
    TnBiblioteca posting(QStringLiteral("Posting"));
    posting.Unidade(QStringLiteral("P"), [&] { ordem << "P+"; }, [&] { ordem << "P-"; });
    TnBiblioteca entry(QStringLiteral("Entry"));
    entry.Requer(posting).Unidade(QStringLiteral("E"), [&] { ordem << "E+"; }, [&] { ordem << "E-"; });
    TnBiblioteca chart(QStringLiteral("Chart"));
    chart.Requer(posting).Unidade(QStringLiteral("C"), [&] { ordem << "C+"; }, [&] { ordem << "C-"; });
    entry.Iniciar();
    chart.Iniciar();
    entry.Finalizar();
    chart.Finalizar();
    // Starting Entry first starts Posting, giving P+ and E+. Chart finds Posting already started
    // and adds only C+. Finalising Entry gives E- while Chart still holds Posting, so P- comes
    // last, after C-.
    EXPECT_EQ(ordem.join(','), QStringLiteral("P+,E+,C+,E-,C-,P-"));
}

TEST_F(RegistroTest, InicioRecusadoNaoDeixaClassesDaBiblioteca)
{
    TnBiblioteca lib(QStringLiteral("LibConflito"));
    // The first unit has no conflict and could register. The second clashes with TTesteDMVisao,
    // spelled in another case, so the first unit's class must be taken back too.
    lib.UnidadeClasses(QStringLiteral("U1"), {Nutilform::ClassInfoDe<TTesteDMSimples>(QStringLiteral("TTesteNovaA"))});
    lib.UnidadeClasses(QStringLiteral("U2"), {Nutilform::ClassInfoDe<TTesteDMSimples>(QStringLiteral("TTesteNovaB")),
                                              Nutilform::ClassInfoDe<TTesteDMSimples>(QStringLiteral("ttestedmvisao"))});
    try {
        lib.Iniciar();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("LibConflito")));
    }
    EXPECT_FALSE(Nutilform::ClasseRegistrada(QStringLiteral("TTesteNovaA")));
    EXPECT_FALSE(Nutilform::ClasseRegistrada(QStringLiteral("TTesteNovaB")));
    // Undoing the failed start must not remove the class that was registered before it.
    EXPECT_TRUE(Nutilform::ClasseRegistrada(QStringLiteral("TTesteDMVisao")));
    EXPECT_FALSE(lib.Iniciada());
}

TEST(Pacotes, CarregarRecusaClasseDeDuasBibliotecasEDescarregarNaoDeixaNada)
{
    QStringList erros;
    // A library that cannot start is reported in the list and does not stop the loading, so the
    // call still returns the number loaded.
    const int n = Nutilpacote::CarregarPacotes(QStringLiteral(VORN_TEST_PLUGIN_DIR), &erros);
    EXPECT_GE(n, 1);
    EXPECT_TRUE(Nutilform::ClasseRegistrada(QStringLiteral("TTesteDMPacoteA")));
    EXPECT_TRUE(Nutilform::ClasseRegistrada(QStringLiteral("ttestedmcomum")));
    // The shared class name stays with library A, whose registration was accepted.
    EXPECT_EQ(Nutilform::FindClassInfo(QStringLiteral("TTesteDMComum"))->biblioteca, QStringLiteral("VornTestePacoteA"));
    // B's start-up was refused as a whole, naming both libraries
    const QString todos = erros.join('\n');
    EXPECT_TRUE(todos.contains(QStringLiteral("VornTestePacoteA"))) << todos.toStdString();
    EXPECT_TRUE(todos.contains(QStringLiteral("VornTestePacoteB"))) << todos.toStdString();
    EXPECT_FALSE(Nutilform::ClasseRegistrada(QStringLiteral("TTesteDMPacoteB")));

    std::unique_ptr<TnDM> dm(Nutilform::CriarDMNovo(QStringLiteral("TTESTEDMPACOTEA")));
    EXPECT_EQ(dm->ClassName(), QStringLiteral("TTesteDMPacoteA"));
    // The module must be destroyed before the plug-ins are unloaded, because its destructor is
    // code that lives in one of them.
    dm.reset();

    Nutilpacote::DescarregarPacotes();
    EXPECT_FALSE(Nutilform::ClasseRegistrada(QStringLiteral("TTesteDMPacoteA")));
    EXPECT_FALSE(Nutilform::ClasseRegistrada(QStringLiteral("TTesteDMComum")));
    EXPECT_TRUE(Nutilpacote::PacotesCarregados().empty());
}

struct ITesteServico
{
    static constexpr const char* IID = "{DD68C697-2E56-4EF7-BAE1-467FBA976B33}";
    virtual ~ITesteServico() = default;
    virtual int Proximo() = 0;
};
class TTesteServico : public TnObjetoServico, public ITesteServico
{
public:
    void* QueryInterface(const QString& iid) override
    {
        // The cast matters because the result travels as void*. With two base classes the
        // ITesteServico part can sit at a different address from the object, and a caller
        // converting the pointer back would otherwise get the wrong one.
        return iid.compare(QString::fromLatin1(IID), Qt::CaseInsensitive) == 0 ? static_cast<ITesteServico*>(this) : nullptr;
    }
    int Proximo() override { return ++m_n; }

private:
    int m_n = 0;
};
// Registered under ITesteOutro without supporting it, so the class is found but the interface
// request fails.
class TTesteSemInterface : public TnObjetoServico
{
};
struct ITesteOutro
{
    static constexpr const char* IID = "{00000000-0000-0000-0000-000000000001}";
};
// Its ID is never registered, which leads to the other error, where no class is found.
struct ITesteAusente
{
    static constexpr const char* IID = "{00000000-0000-0000-0000-000000000002}";
};

TEST(ContainerDependencia, ResolveNovoObjetoECasosDeErro)
{
    // The container is a single shared instance, so what is registered here would remain for later
    // tests without the two Remover calls at the end.
    auto& c = TContainerDependencia::Instancia();
    c.Registrar<TTesteServico>(QString::fromLatin1(ITesteServico::IID));
    c.Registrar<TTesteSemInterface>(QString::fromLatin1(ITesteOutro::IID));
    auto a = c.Resolve<ITesteServico>();
    auto b = c.Resolve<ITesteServico>();
    EXPECT_EQ(a->Proximo(), 1);
    EXPECT_EQ(a->Proximo(), 2);
    // Each object counts for itself: a has reached 2, yet b starts at 1, so the container did not
    // hand out the same service twice.
    EXPECT_EQ(b->Proximo(), 1);   // a new object each time

    try {
        c.Resolve<ITesteOutro>();
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TContainerDependencia: Interface não suportada"));
    }
    try {
        c.Resolve<ITesteAusente>();
        FAIL();
    } catch (const Exception& e) {
        // Only the start and end of the message are compared; the text between the quotes is left
        // open.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("TContainerDependencia: Erro ao buscar Classe \"")));
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("\". Verifique se a unit da classe está sendo inicializada")));
    }
    c.Remover(QString::fromLatin1(ITesteServico::IID));
    c.Remover(QString::fromLatin1(ITesteOutro::IID));
}

} // namespace
