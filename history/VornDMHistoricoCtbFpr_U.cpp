// Register of the financial module's descriptions.
#include "history/VornDMHistoricoCtbFpr_U.h"

#include "host/db/Nutildb_U.h"
#include "host/framework/Nutilsessao_U.h"

namespace {
// Turns the accounting register of descriptions into the financial one by editing its inherited
// description instead of building a new one. AjustarDescricaoFpr swaps the table, query and
// fields, and the constructor then sets consultation, caption and menu. The validation inherited
// from the accounting class reaches the rules of this one through virtual methods.
constexpr int kModuloFinanceiro = 7;
}

void TVornDMHistoricoCtbFpr::AjustarDescricaoFpr(TnDescricaoCadastro& d)
{
    d.tabela = QStringLiteral("FPRHISTORICO");
    // The constant 0 gives the inherited STATUS field a column to read.
    d.select = QStringLiteral("select t_t.CODIGOHISTCTB, t_t.DESCRHISTCTB, t_t.CODIGOHISTCTBCTB, 0 as STATUS "
                              "from FPRHISTORICO t_t");
    d.relatorios.clear();
    // The list is rebuilt from copies, without the group field, and replaces d.campos only after
    // the loop over it has ended.
    std::vector<TnCampoCadastro> campos;
    for (TnCampoCadastro c : d.campos) {
        if (c.nome == u"CODIGOGRUPOHISTCTB")
            continue;
        if (c.nome == u"CODIGOHISTCTB")
            c.Dicionario(QStringLiteral("CODIGOHISTCTBFPR"));
        if (c.nome == u"STATUS") {
            // shown as active, never written
            c.RegraHabilitado(QStringLiteral("False")).RegraValor(QStringLiteral("0")).NaoGravar();
            c.requerido = false;
        }
        campos.push_back(c);
    }
    TLookupCadastro ativo;
    ativo.Cadastro = QStringLiteral("TVornDCHistoricoCtbAtivo");
    ativo.KeyFields = QStringLiteral("CODIGOHISTCTBCTB");
    ativo.LookupKeyFields = QStringLiteral("CODIGOHISTCTB");
    campos.push_back(TnCampoCadastro("CODIGOHISTCTBCTB", ftSmallint, 0, "Histórico Contábil")
                         .Requerido().Dicionario("CODIGOHISTCTBATIVO").Lookup(ativo));
    d.campos = campos;
}

TVornDMHistoricoCtbFpr::TVornDMHistoricoCtbFpr()
{
    // The base constructor has already filled Descricao with the accounting values, which this
    // call edits.
    AjustarDescricaoFpr(Descricao);
    Descricao.cadCons = QStringLiteral("VornDCHistoricoCtbFpr");
    Descricao.caption = Nutilpersonal::PegarModuloAtual() == kModuloFinanceiro ? QStringLiteral("Históricos Financeiro")
                                                                               : QStringLiteral("Históricos");
    // opened by the financial modules by name, not from the accounting menu
    Descricao.menu = TnMenuClasse();
}

bool TVornDMHistoricoCtbFpr::HistoricoEmUso(const QVariant& codigo)
{
    // The cash book is searched whatever the product, while the base method chooses the table by
    // product.
    return Nutildb::PegarTemRegistro(QStringLiteral("FPRCAIXA"), QStringLiteral("CODIGOESCRIT"),
                                     QStringLiteral("CODIGOHISTCTB = :pCodigo"), {{QStringLiteral("pCodigo"), codigo}});
}
