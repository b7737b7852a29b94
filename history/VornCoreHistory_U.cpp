// Units of the VornCoreHistory library.
#include "history/VornCoreHistory_U.h"

#include "history/VornDCDicHistoricoCtb_U.h"
#include "history/VornDCGrupoHistCtb_U.h"
#include "history/VornDCHistoricoCtbAtivo_U.h"
#include "history/VornDCHistoricoCtbFpr_U.h"
#include "history/VornDCHistoricoCtb_U.h"
#include "history/VornDMGrupoHistCtb_U.h"
#include "history/VornDMHistoricoCtbFpr_U.h"
#include "history/VornDMHistoricoCtb_U.h"
#include "history/VornDPAtualizarHistoricoCtb_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/framework/Nutilpacote_U.h"

namespace {

using Nutilform::ClassInfoDe;
using Nutilform::TnTipoClasse;

// Builds a code field that is chosen through a lookup. `consulta` is a class name held as text, so
// it must match the name the class is registered under in BibliotecaVornCoreHistory; the compiler
// does not catch a mismatch. Captions are read as UTF-8 because they carry accents, while the
// other names are plain ASCII.
TnDefinicaoCampo EntradaCodigo(const char* nome, const char* caption, const char* consulta, const char* chave,
                               const char* resultado)
{
    TnDefinicaoCampo d;
    d.Nome = QString::fromLatin1(nome);
    d.Tipo = ftSmallint;
    d.Caption = QString::fromUtf8(caption);
    d.ValidChars = QStringLiteral("0123456789");
    d.Lookup.Cadastro = QString::fromLatin1(consulta);
    d.Lookup.LookupKeyFields = QString::fromLatin1(chave);
    d.Lookup.ResultField = QString::fromLatin1(resultado);
    return d;
}

// Builds a text field with no lookup; only the name, size and caption differ from the defaults of
// TnDefinicaoCampo.
TnDefinicaoCampo EntradaVariavel(const char* nome, const char* caption, int tamanho)
{
    TnDefinicaoCampo d;
    d.Nome = QString::fromLatin1(nome);
    d.Tipo = ftString;
    d.Tamanho = tamanho;
    d.Caption = QString::fromUtf8(caption);
    return d;
}

} // namespace

// The two loops differ on purpose: the code fields are registered unconditionally, while a
// variable is registered only when the dictionary has no entry of that name, so a definition made
// earlier stays in force.
void RegistrarDicionarioHistorico()
{
    for (const TnDefinicaoCampo& d : {
             // The three description entries have different names but the same key and result
             // fields, because those name columns of the consultation that opens. What changes is
             // the consultation: the general one, the one limited to STATUS 0, or the financial
             // one.
             EntradaCodigo("CODIGOHISTCTB", "Histórico", "TVornDCHistoricoCtb", "CODIGOHISTCTB", "DESCRHISTCTB"),
             EntradaCodigo("CODIGOHISTCTBATIVO", "Histórico", "TVornDCHistoricoCtbAtivo", "CODIGOHISTCTB",
                           "DESCRHISTCTB"),
             EntradaCodigo("CODIGOHISTCTBFPR", "Histórico", "TVornDCHistoricoCtbFpr", "CODIGOHISTCTB", "DESCRHISTCTB"),
             EntradaCodigo("CODIGOGRUPOHISTCTB", "Grupo de Históricos", "TVornDCGrupoHistCtb", "CODIGOGRUPOHISTCTB",
                           "DESCRGRUPOHISTCTB"),
         })
        Nutildicionario::Registrar(d);
    // the variables the entry screen fills into a description's complement
    for (const TnDefinicaoCampo& d : {
             // Keep the "DIC" prefix on new names: TVornDCDicHistoricoCtb selects dictionary
             // entries by it, so a variable added here appears in that list with its caption, and
             // one without the prefix does not.
             EntradaVariavel("DICTEXTOCONTACRED", "Texto da Conta Crédito", 100),
             EntradaVariavel("DICTEXTOCONTACREDLOWER", "Texto da Conta Crédito (minúsculas)", 100),
             EntradaVariavel("DICTEXTOCONTACREDUPPER", "Texto da Conta Crédito (maiúsculas)", 100),
             EntradaVariavel("DICTEXTOCONTADEB", "Texto da Conta Débito", 100),
             EntradaVariavel("DICTEXTOCONTADEBLOWER", "Texto da Conta Débito (minúsculas)", 100),
             EntradaVariavel("DICTEXTOCONTADEBUPPER", "Texto da Conta Débito (maiúsculas)", 100),
             EntradaVariavel("DICDATAMESANOANTERIOR", "Mês/Ano Anterior ao do Lançamento", 7),
             EntradaVariavel("DICDATAMESANOATUAL", "Mês/Ano do Lançamento", 7),
         })
        if (!Nutildicionario::Dicionario(d.Nome))
            Nutildicionario::Registrar(d);
}

// The library is built on the first call and every later call returns the same object; C++ runs
// this initialisation once even if threads race for it. It is held by pointer and not deleted
// here, so the reference stays valid while static objects are being destroyed.
TnBiblioteca& BibliotecaVornCoreHistory()
{
    static TnBiblioteca* biblioteca = [] {
        auto* b = new TnBiblioteca(QStringLiteral("VornCoreHistory"));
        b->UnidadeSchema(QStringLiteral("VornCoreHistorySchema_U"), {QStringLiteral("history")});
        // The function is handed over, not called, so building the library object does not itself
        // touch the dictionary.
        b->Unidade(QStringLiteral("VornDicHistoricoCtb_U"), RegistrarDicionarioHistorico);
        b->UnidadeClasses(QStringLiteral("VornDMGrupoHistCtb_U"),
                          {ClassInfoDe<TVornDMGrupoHistCtb>(QStringLiteral("TVornDMGrupoHistCtb"), TnTipoClasse::Cadastro),
                           ClassInfoDe<TVornDCGrupoHistCtb>(QStringLiteral("TVornDCGrupoHistCtb"), TnTipoClasse::Consulta)});
        // The financial register shares a unit with the general one, although its class has its
        // own header.
        b->UnidadeClasses(
            QStringLiteral("VornDMHistoricoCtb_U"),
            {ClassInfoDe<TVornDMHistoricoCtb>(QStringLiteral("TVornDMHistoricoCtb"), TnTipoClasse::Cadastro),
             ClassInfoDe<TVornDMHistoricoCtbFpr>(QStringLiteral("TVornDMHistoricoCtbFpr"), TnTipoClasse::Cadastro)});
        // These names are also used as text by the lookups in RegistrarDicionarioHistorico, so
        // renaming a class here means changing them there as well.
        b->UnidadeClasses(
            QStringLiteral("VornDCHistoricoCtb_U"),
            {ClassInfoDe<TVornDCHistoricoCtb>(QStringLiteral("TVornDCHistoricoCtb"), TnTipoClasse::Consulta),
             ClassInfoDe<TVornDCHistoricoCtbFpr>(QStringLiteral("TVornDCHistoricoCtbFpr"), TnTipoClasse::Consulta),
             ClassInfoDe<TVornDCHistoricoCtbAtivo>(QStringLiteral("TVornDCHistoricoCtbAtivo"), TnTipoClasse::Consulta)});
        b->UnidadeClasses(QStringLiteral("VornDCDicHistoricoCtb_U"),
                          {ClassInfoDe<TVornDCDicHistoricoCtb>(QStringLiteral("TVornDCDicHistoricoCtb"),
                                                               TnTipoClasse::Consulta)});
        b->UnidadeClasses(QStringLiteral("VornDPAtualizarHistoricoCtb_U"),
                          {ClassInfoDe<TVornDPAtualizarHistoricoCtb>(QStringLiteral("TVornDPAtualizarHistoricoCtb"),
                                                                     TnTipoClasse::Processo)});
        return b;
    }();
    return *biblioteca;
}
