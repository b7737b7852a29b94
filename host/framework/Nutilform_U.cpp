// Class registry and instance registry.
#include "host/framework/Nutilform_U.h"

#include "host/core/Excecoes.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

namespace Nutilform {

namespace {

// Keeps two process-wide tables: class descriptors found by name, and module instances kept under
// a class and suffix. Creation looks up a descriptor, runs its factory, then either stores the
// instance here or hands it to the caller, so a class has to be registered first. The map owns its
// instances, and the destruction functions take an entry out before its destructor runs. The
// refresh functions work on the live modules listed by TnDM, kept here or not.
struct Registro
{
    std::vector<std::shared_ptr<TnClassInfo>> classes;   // registration order
    QHash<QString, std::shared_ptr<TnClassInfo>> porNome; // upper-case name
    // (upper-case class, suffix) -> kept instance
    std::map<std::pair<QString, QString>, std::unique_ptr<TnDM>> instancias;
    QString bibliotecaAtual;
};

Registro& R()
{
    // Built on the first call, so registrations made by static initialisers elsewhere do not
    // depend on the initialisation order.
    static Registro r;
    return r;
}

// Registry keys are built here: " tabc " and "TABC" give the same one. Suffixes are not
// normalised, so "a" and "A" keep separate instances.
QString Chave(const QString& nome) { return nome.trimmed().toUpper(); }

TnDM* Fabricar(const QString& classe, TnDM* owner)
{
    auto it = R().porNome.constFind(Chave(classe));
    if (it == R().porNome.constEnd() || !(*it)->fabrica)
        throw Exception(QStringLiteral("Classe \"%1\" não registrada. Verifique se a biblioteca que a contém foi carregada.")
                            .arg(classe));
    // Holding a share of the descriptor keeps it alive through construction even if the class is
    // unregistered meanwhile.
    std::shared_ptr<TnClassInfo> info = *it;
    // a module whose construction fails does not stay alive among the instances
    std::unique_ptr<TnDM> dm(info->fabrica());
    dm->SetClassName(info->nome);
    dm->SetClassInfo(info);
    dm->SetOwner(owner);
    // Runs last so that it can use the name, descriptor and owner, which are not yet set during
    // the factory's constructor.
    dm->AfterConstruction();
    return dm.release();
}

} // namespace

const TnPropriedade* TnClassInfo::Propriedade(const QString& nomeProp) const
{
    for (const auto& p : propriedades)
        if (p.nome.compare(nomeProp, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

QString NomeTipo(const std::type_info& tipo)
{
    int status = 0;
    char* nome = abi::__cxa_demangle(tipo.name(), nullptr, nullptr, &status);
    QString s = status == 0 && nome ? QString::fromLatin1(nome) : QString::fromLatin1(tipo.name());
    std::free(nome);
    // Cuts at the last "::": in "Nutilform::TnClassInfo" it is at 9, so the text from 11 on is
    // kept, "TnClassInfo".
    const int p = s.lastIndexOf(QLatin1String("::"));
    return p >= 0 ? s.mid(p + 2) : s;
}

QString BibliotecaAtual() { return R().bibliotecaAtual; }
void SetBibliotecaAtual(const QString& nome) { R().bibliotecaAtual = nome; }

void nRegisterClass(const TnClassInfo& info)
{
    if (info.nome.trimmed().isEmpty())
        throw Exception(QStringLiteral("Registro de classe sem nome."));
    const QString chave = Chave(info.nome);
    auto existente = R().porNome.constFind(chave);
    // A library named in the descriptor wins over the one whose start-up is running.
    const QString biblioteca = info.biblioteca.isEmpty() ? R().bibliotecaAtual : info.biblioteca;
    // An existing entry refuses the name whatever library it came from, even the same one; nothing
    // is replaced.
    if (existente != R().porNome.constEnd()) {
        const QString outra = (*existente)->biblioteca;
        throw Exception(QStringLiteral("A classe \"%1\" já foi registrada pela biblioteca \"%2\"; a biblioteca \"%3\" não pode registrá-la novamente.")
                            .arg(info.nome, outra.isEmpty() ? QStringLiteral("(programa)") : outra,
                                 biblioteca.isEmpty() ? QStringLiteral("(programa)") : biblioteca));
    }
    auto p = std::make_shared<TnClassInfo>(info);
    p->biblioteca = biblioteca;
    for (auto it = p->interfaces.begin(); it != p->interfaces.end();) {
        // identifiers are compared in upper case
        const QString k = it.key().toUpper();
        if (k != it.key()) {
            auto fn = it.value();
            it = p->interfaces.erase(it);
            p->interfaces.insert(k, fn);
        } else {
            ++it;
        }
    }
    R().classes.push_back(p);
    R().porNome.insert(chave, p);
}

void nUnRegisterClass(const QString& nome)
{
    const QString chave = Chave(nome);
    auto it = R().porNome.find(chave);
    if (it == R().porNome.end())
        return;
    // Copied before the erase, which invalidates the iterator. Both tables share one descriptor,
    // so the list entry is found by comparing this pointer.
    const auto info = *it;
    R().porNome.erase(it);
    auto& v = R().classes;
    v.erase(std::remove(v.begin(), v.end(), info), v.end());
}

bool ClasseRegistrada(const QString& nome) { return R().porNome.contains(Chave(nome)); }

const TnClassInfo* FindClassInfo(const QString& nome)
{
    auto it = R().porNome.constFind(Chave(nome));
    return it == R().porNome.constEnd() ? nullptr : it->get();
}

QStringList ClassesRegistradas()
{
    QStringList l;
    for (const auto& c : R().classes)
        l << c->nome;
    return l;
}

TnDM* CriarDM(const QString& classe, TnDM* owner, const QString& sufixo)
{
    const auto chave = std::make_pair(Chave(classe), sufixo);
    auto it = R().instancias.find(chave);
    // An instance already kept is returned as it is; the owner passed this time is ignored.
    if (it != R().instancias.end())
        return it->second.get();
    std::unique_ptr<TnDM> dm(Fabricar(classe, owner));
    // Fabricar has already run AfterConstruction, so that step does not see this suffix yet.
    dm->SetSufixo(sufixo);
    TnDM* p = dm.get();
    R().instancias.emplace(chave, std::move(dm));
    return p;
}

TnDM* InstanciaDM(const QString& classe, const QString& sufixo)
{
    auto it = R().instancias.find(std::make_pair(Chave(classe), sufixo));
    return it == R().instancias.end() ? nullptr : it->second.get();
}

void DestruirDM(const QString& classe, const QString& sufixo)
{
    auto it = R().instancias.find(std::make_pair(Chave(classe), sufixo));
    if (it == R().instancias.end())
        return;
    // the module may destroy modules of its own in its destructor: take it out first
    std::unique_ptr<TnDM> dm = std::move(it->second);
    R().instancias.erase(it);
    dm.reset();
}

TnDM* CriarDMNovo(const QString& classe, TnDM* owner) { return Fabricar(classe, owner); }

// Searches the kept instances by pointer first: deleting a kept one directly would leave the map
// owning a dead object and free it twice. A kept module is destroyed on return, once its entry is
// gone.
void DestruirDMDefinitivo(TnDM* instancia)
{
    for (auto it = R().instancias.begin(); it != R().instancias.end(); ++it) {
        if (it->second.get() == instancia) {
            std::unique_ptr<TnDM> dm = std::move(it->second);
            R().instancias.erase(it);
            return;
        }
    }
    delete instancia;
}

TnDM* PrepararDM(const QString& classe, const QString& sufixo)
{
    TnDM* dm = CriarDM(classe, nullptr, sufixo);
    dm->ConfigurarSemTela();
    return dm;
}

TnDM* PrepararDMSobDemanda(const QString& classe, const QString& sufixo)
{
    TnDM* dm = PrepararDM(classe, sufixo);
    ConfigSobDemanda(dm);
    return dm;
}

void ConfigSobDemanda(TnDM* instancia)
{
    if (!instancia)
        return;
    instancia->ConfigurarSemTela();
    instancia->SetSobDemanda(true);
}

void DestruirTodosDM()
{
    // Takes the last entry afresh each round, because a destructor may remove or add kept modules.
    // The order is reverse by key, not by creation.
    while (!R().instancias.empty()) {
        auto it = std::prev(R().instancias.end());
        std::unique_ptr<TnDM> dm = std::move(it->second);
        R().instancias.erase(it);
    }
}

TnDM* FindGlobalDataModule(const QString& classe)
{
    // Kept modules come first, in key order: with suffixes "" and "B", the empty one is returned.
    for (auto& [chave, dm] : R().instancias)
        if (chave.first == Chave(classe))
            return dm.get();
    for (TnDM* dm : TnDM::Instancias())
        if (dm->ClassName().compare(classe, Qt::CaseInsensitive) == 0)
            return dm;
    return nullptr;
}

namespace {
// Gathers the matches in its own list, so a Refresh that creates modules does not disturb the
// caller's loop. Code 0 selects all companies, and a module whose company is 0 matches any code:
// asking for 3 takes 0 and 3 and skips 5.
std::vector<TnDM*> InstanciasDe(const QString& classe, int codigoEmpresa)
{
    std::vector<TnDM*> l;
    for (TnDM* dm : TnDM::Instancias())
        if (dm->ClassName().compare(classe, Qt::CaseInsensitive) == 0
            && (codigoEmpresa == 0 || dm->EmpresaAberta() == 0 || dm->EmpresaAberta() == codigoEmpresa))
            l.push_back(dm);
    return l;
}
} // namespace

void AtualizarDM(const QString& classe, TnDM*, int codigoEmpresa)
{
    for (TnDM* dm : InstanciasDe(classe, codigoEmpresa))
        dm->Refresh();
}

void AtualizarDMRecord(const QString& classe, TnDM* owner, int codigoEmpresa)
{
    AtualizarDM(classe, owner, codigoEmpresa);
}

void ReconfigurarDM(const QString& nomesSelecao)
{
    const QStringList nomes = nomesSelecao.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const std::vector<TnDM*> todos = TnDM::Instancias();
    for (TnDM* dm : todos) {
        const QStringList usados = dm->NomesSelecaoUsados();
        // "A; b;" gives "A" and "b" after trimming, and a module using both is still refreshed
        // once.
        const bool usa = std::any_of(nomes.begin(), nomes.end(), [&](const QString& n) {
            return usados.contains(n.trimmed(), Qt::CaseInsensitive);
        });
        if (usa)
            dm->Refresh();
    }
}

} // namespace Nutilform
