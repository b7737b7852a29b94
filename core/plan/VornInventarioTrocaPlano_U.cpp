// The plan swap's table inventory, row filters, distinct-account cache and has-records test.
#include "core/plan/VornInventarioTrocaPlano_U.h"

#include "host/data/NGravadorTexto_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/db/NutilValorSQL_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QDir>

namespace {

// One row of the inventory as plain text literals; the constructor turns each row into a TnDadoTP.
// The names are plain ASCII, which is why fromLatin1 is enough there.
struct TnLinhaInventario
{
    const char* tabela;
    // Columns that hold account codes, separated by semicolons. Their position is the `campo`
    // index of PegarSumario: in LctoCtb, 0 is ContaCtbCred and 1 is ContaCtbDeb.
    const char* campos;
    const char* estab;
    // Key columns, separated by commas. Some rows put a space after the comma and others do not,
    // so code that splits this text has to cope with both.
    const char* chave;
    const char* autoInc;
    // Name of the handler for a row whose rewritten key meets an existing one, kept as text in
    // TratadorColisao. Tables with the account in their key can get there: two rows that differ
    // just by account become equal once both accounts map to the same new one.
    const char* tratador;
};

const QString kLogar = QStringLiteral("LogarRegistroDuplicado");

// Keys as the tables are ordered by: the entry, budget and asset registers' keys as their owners
// write them; the opening balances' key with its entry kind, the revenue sequences' with SEQ.
const TnLinhaInventario kInventario[] = {
    {"SaldoCtb", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATASALDO,TIPOLANCAMENTO", "", ""},
    {"SaldoCtbMensal", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATASALDO,TIPOLANCAMENTO", "", ""},
    {"SaldoCtbMoeda", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATASALDO,TIPOLANCAMENTO,CODIGOMOEDA", "", ""},
    {"SaldoCtbMoedaMensal", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATASALDO,TIPOLANCAMENTO,CODIGOMOEDA", "",
     ""},
    {"SaldoCtbMensalHist", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATASALDO,TIPOLANCAMENTO,CODIGOHISTCTB", "",
     ""},
    {"LctoCtb", "ContaCtbCred;ContaCtbDeb", "CODIGOESTAB", "CODIGOEMPRESA,CHAVELCTOCTB", "CHAVELCTOCTB", ""},
    {"LctoGer", "ContaCtb", "", "CODIGOEMPRESA,CHAVELCTOCTB,NATURLCTOCTB,CODIGOCENTROCUSTO", "", ""},
    {"CfgZeramentoCtb", "ContaCtbConPart", "", "CODIGOEMPRESA", "", ""},
    {"CFOP", "ContaCtbLivro", "", "CODIGOEMPRESA,CODIGOESTAB,CODIGOCFOP", "", ""},
    {"ConcBancDefCompl", "ContaCtb;ContaCtbCPartCred;ContaCtbCPartDeb", "", "CODIGOEMPRESA,CONTACTB,CODIGOHISTCTB,DESCRBANCO", "", ""},
    {"ConcBancLcto", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CONTACTB,DATALCTOBANC,SEQLCTOBANC", "", ""},
    {"ContaExcluida", "ContaCtb", "", "CODIGOEMPRESA,CODIGOPADRAO,CONTACTB", "", ""},
    {"CustoEscrit", "ContaCtb", "", "CODIGOCUSTOESCRIT", "", ""},
    {"DefPlanoEspec", "ContaCtb", "", "CODIGOEMPRESA,CONTACTB,TIPOCONTA", "", "LogarRegistroDuplicado"},
    {"ImplSaldoCtb", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CODIGOMOEDA,TIPOLANCAMENTO,CONTACTB", "",
     "JuntarImplSaldoCtb"},
    {"LctoTmpCtb", "ContaCtbCred;ContaCtbDeb", "", "CODIGOEMPRESA,CHAVEORIGEM,SEQ", "", ""},
    {"OrcamentoCtb", "ContaCtb", "CODIGOESTAB", "CODIGOEMPRESA,CODIGOESTAB,CODIGOTIPOORCAM,CODIGOMOEDA,CONTACTB,DATAORCAM", "", ""},
    {"OrcamentoGer", "ContaCtb", "CODIGOESTAB",
     "CODIGOEMPRESA,CODIGOESTAB,CODIGOTIPOORCAM,CODIGOMOEDA,CONTACTB,CODIGOCENTROCUSTO,DATAORCAMGER", "", ""},
    {"PessoaContaCtb", "ContaCtbCli;ContaCtbFor", "", "CODIGOEMPRESA,CODIGOPESSOA", "", ""},
    {"PlanoEspecIdioma", "CONTACTB", "", "CODIGOEMPRESA,CONTACTB,CODIGOIDIOMA", "", ""},
    {"PLANOESPECPLANOREFER", "CONTACTB", "", "CODIGOEMPRESA,CONTACTB,CODIGOPLANOREFER,CODIGOCONTA", "", "ResolverPlanoRefer"},
    {"PlEspecCenCus", "ContaCtb", "", "CODIGOEMPRESA,CONTACTB", "", "LogarRegistroDuplicado"},
    {"PlEspGrHistCtb", "ContaCtb", "", "CODIGOGRUPOHISTCTB,CODIGOEMPRESA,CONTACTB", "", ""},
    {"PlEspIndiceSeq", "ContaCtb", "", "CODIGOEMPRESA,CODIGOINDICE,SEQ", "", ""},
    {"PlEspReceitaSeq", "ContaCtb", "", "CODIGOEMPRESA,CODIGORECEITA,SEQ", "", ""},
    {"PlEspRegraAudCtbSeq", "ContaCtb", "", "CODIGOEMPRESA,CODIGOREGRAAUDCTB,SEQ", "", ""},
    {"RatCentroCusto", "ContaCtb", "", "CODIGOEMPRESA,CONTACTB,CODIGOCENTROCUSTO", "", "LogarRegistroDuplicado"},
    {"TabelaCtbCtrLctoCtb", "ContaCtb", "", "CODIGOEMPRESA,CODIGOTABCTBCTR,SEQ", "", ""},
    {"TabelaCtbFin", "ContaCtb", "", "CODIGOTABCTBFIN", "", ""},
    {"TabelaCtbFisLctoCtb", "ContaCtb", "", "CODIGOEMPRESA,CODIGOTABCTBFIS,SEQ", "", ""},
    {"TCEPlanoPlEspec", "ContaCtb", "", "CODIGOEMPRESA,CONTACTB,DATAINICIOPLANO", "", ""},
    {"ZeramentoGer", "ContaCtb", "", "CODIGOEMPRESA,CODIGOESTAB,DATAZERAGER,CODIGOCENTROCUSTO,CONTACTB", "", "LogarRegistroDuplicado"},
    {"ZERAMENTOGERMOEDA", "ContaCtb", "", "CODIGOEMPRESA,CODIGOESTAB,DATAZERAGER,CODIGOCENTROCUSTO,CONTACTB", "",
     "LogarRegistroDuplicado"},
    {"ZERAMENTOCTBMOEDA", "ContaCtbCred;ContaCtbDeb", "", "CODIGOEMPRESA,CHAVEZERAMENTO", "", "LogarRegistroDuplicado"},
    {"TABCTBEMP", "CONTADEB;CONTACRED", "", "CODIGOEMPRESA,CODIGOTABCTB", "", ""},
    {"TABCTBFUNC", "CONTADEB;CONTACRED", "", "CODIGOEMPRESA,CodigoFuncContr,CODIGOTABCTB", "", ""},
    {"TABCTBLOCALCTB", "CONTADEB;CONTACRED", "", "CODIGOEMPRESA,CODIGOLOCALCTB,CODIGOTABCTB", "", ""},
    {"TABCTBOUTRAEMP", "CONTADEB;CONTACRED", "", "CODIGOEMPRESA,CODIGOOUTEMP,CODIGOTABCTB", "", ""},
    {"TABCTBTERC", "CONTADEB;CONTACRED", "", "CODIGOEMPRESA,CODIGOTERC,CODIGOTABCTB", "", ""},
    {"TABELACTBPAT", "CONTACTB", "", "CODIGOEMPRESA, CONTACTB, CODIGOESTAB", "", "ExcluirContaAnterior"},
    {"PATRIMONIOOBJCTB", "CONTACTB", "", "CODIGOEMPRESA, CODIGOPATRIMONIOOBJCTB", "", ""},
    {"PATRIMONIOENCCTB", "CONTACTB", "", "CODIGOEMPRESA, CODIGOPATRIMONIOOBJCTB, CONTACTB, DATAINICIAL", "", "ExcluirContaAnterior"},
    {"PATRIMONIOENCCCUSTO", "CONTACTB", "", "CODIGOEMPRESA, CODIGOPATRIMONIOOBJCTB, DATAINICIAL, CODIGOCENTROCUSTO", "", ""},
    {"PATRIMONIOENCLFISICO", "CONTACTB", "", "CODIGOEMPRESA, CODIGOPATRIMONIOOBJCTB, CODIGOLOCALFISICO, DATAINICIAL", "", ""},
    {"LCTOBEM", "CONTACTB", "", "CODIGOEMPRESA, CODIGOESTAB, CHAVELCTOBEM", "", ""},
    {"CALCPLANOESPEC", "CONTACTB;CONTACTBCALC", "", "CODIGOEMPRESA, CONTACTB, CONTACTBCALC", "", "ExcluirContaAnterior"},
    {"PATCFGBEM", "CONTACTBENCARGO", "", "CODIGOCFGBEM", "", ""},
    {"PATBEMCONTACONTABIL", "CONTACTB", "CODIGOESTAB", "CODIGOBEMCONTACONTABIL", "", ""},
    {"PATTABELACTB", "CONTACTB", "", "CODIGOEMPRESA, CONTACTB", "", "MoverPatTabelaCtbLcto"},
    {"PATTABELACTBLCTO", "CONTACTBLCTO", "CODIGOESTAB", "CODIGOEMPRESA, CONTACTB, SEQ", "", ""},
    {"PATENCCONTACONTABIL", "CONTACTB", "", "CODIGOENCCONTACONTABIL", "", ""},
    {"PATTRANSFBEMCONTACONTABIL", "CONTACTB", "", "CODIGOTRANSFBEMCONTACONTABIL", "", ""},
    {"LUCROREALCREDPRESESTOQABERT", "CONTACTB", "CODIGOESTAB", "CODIGOEMPRESA, CODIGOESTAB, SEQ", "", ""},
    {"PLESPECCENCUSRELAC", "CONTACTB", "", "CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO", "", "ExcluirContaAnterior"},
    {"RELACCONTAESCRRESUMIDADET", "CONTACTB", "CODIGOESTAB", "CODIGOEMPRESA, CODIGOESTAB, SEQ, CONTACTB", "SEQ",
     "ExcluirContaAnterior"},
    {"RELACFPALOGIX", "CONTACTB", "", "ID", "", ""},
    {"RELACFPAPLANOCONTAS", "CONTACTB", "", "CODIGOEMPRESA, CONTACTB", "", "ExcluirContaAnterior"},
    {"SALDOCTBSOCIETARIO", "CONTACTB", "CODIGOESTAB", "CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO", "", "JuntarSaldoSocietario"},
    {"SALDOCTBSOCIETARIOMENSAL", "CONTACTB", "CODIGOESTAB", "CODIGOEMPRESA, CODIGOESTAB, CONTACTB, DATASALDO", "",
     "JuntarSaldoSocietario"},
    {"LCTOCTBEXCLUIDO", "CONTACTBCRED;CONTACTBDEB", "", "IDLCTOCTBEXCL", "", ""},
};

// Compared twice in the constructor, to choose the row filter and to mark the table as consulted
// only, so it must match the spelling used in kInventario exactly.
const QString kTabelaCtbFin = QStringLiteral("TabelaCtbFin");

} // namespace

// Builds the descriptors in the order of kInventario, and that order is part of the contract. The
// five balance tables take indexes 0 to 4 and LctoCtb takes 5, the value of kPrimeiroUpdate; a
// table inserted before LctoCtb requires changing that constant as well.
TnInventarioTrocaPlano::TnInventarioTrocaPlano()
{
    for (const TnLinhaInventario& l : kInventario) {
        TOnGetWhere onWhere;
        const QString tabela = QString::fromLatin1(l.tabela);
        // The filter is a callback, so the company is read when the filter is asked for and not
        // here, where it is still 0. It captures `this`, which stays valid because the descriptors
        // belong to this object and the object cannot be copied.
        if (tabela == kTabelaCtbFin)
            onWhere = [this](QString& w) { w = WhereTabelaCtbFin(); };
        // The constructor takes the key before the establishment column, the reverse of their
        // order in TnLinhaInventario. All these arguments are strings, so swapping two of them
        // would still compile. For the other tables onWhere is empty and PegarWhere falls back to
        // the company filter.
        auto d = std::make_unique<TnDadoTP>(tabela, QString::fromLatin1(l.campos), QString::fromLatin1(l.chave),
                                            QString::fromLatin1(l.estab), QString::fromLatin1(l.autoInc), std::move(onWhere));
        d->TratadorColisao = QString::fromLatin1(l.tratador);
        // the office's tables serve every company of the office: never rewritten for one of them
        d->SomenteConsulta = tabela == kTabelaCtbFin;
        FListaTabCamp.push_back(std::move(d));
    }
}

TnInventarioTrocaPlano::~TnInventarioTrocaPlano() = default;

// The result starts with " where " in both branches, so a caller can append further conditions
// with " and ", as PegarSumario does. A callback supplies the bare condition without the keyword.
QString TnInventarioTrocaPlano::PegarWhere(int i) const
{
    const TnDadoTP& d = Item(i);
    if (d.OnGetWhere) {
        QString w;
        d.OnGetWhere(w);
        return QStringLiteral(" where ") + w;
    }
    return QStringLiteral(" where codigoempresa = ") + Nutil::ValorParaSQL(m_empresa);
}

// Finds the office through the federal registration number it shares with the company, since the
// table has no company filter of its own. When several offices carry that number, the ordering
// puts the lowest office code first.
QString TnInventarioTrocaPlano::WhereTabelaCtbFin() const
{
    // the host keeps offices apart from companies: the company's office is the one with its CNPJ
    const QVariant escritorio = Nutildb::PegarValorCampo(
        QStringLiteral("ESCRITORIO"), QStringLiteral("CODIGOESCRIT"),
        QStringLiteral("INSCRFEDERAL = (select E.INSCRFEDERAL from EMPRESA E where E.CODIGOEMPRESA = :empresa) "
                       "order by CODIGOESCRIT"),
        {{QStringLiteral("empresa"), m_empresa}});
    // A condition that matches no row keeps the statement valid when more conditions are appended.
    // Leaving the filter out would select the rows of every office.
    if (escritorio.isNull())
        return QStringLiteral("0 = 1");
    return QStringLiteral("CODIGOESCRIT = ") + Nutil::ValorParaSQL(escritorio.toLongLong());
}

// Answers from the descriptor's cache when the column was read before; otherwise it runs one
// query, stores the values and returns the stored set. The reference points into that cache, which
// LimparSumarios clears, so do not keep it past a clear.
const TnSumarioConta& TnInventarioTrocaPlano::PegarSumario(int i, int campo)
{
    TnDadoTP& d = Item(i);
    if (const TnSumarioConta* s = d.Sumario(campo))
        return *s;
    const QString coluna = d.Campos.at(campo);
    // For column 0 of LctoCtb this gives "select distinct ContaCtbCred from LctoCtb", the company
    // filter, then "and not ContaCtbCred is null order by ContaCtbCred". SQL applies "is null"
    // before "not", so no parentheses are needed, and the values arrive in ascending order.
    const QString sql = QStringLiteral("select distinct ") + coluna + QStringLiteral(" from ") + d.Tabela + PegarWhere(i)
        + QStringLiteral(" and not ") + coluna + QStringLiteral(" is null order by ") + coluna;
    // Reached on a cache miss alone, so repeated requests for a column do not raise the count.
    ++m_consultas;
    TnSumarioConta valores;
    // Text mode opens a dataset because the export needs one, and then fills the set from the same
    // rows. Column ContaCtbCred of LctoCtb goes to tsLctoCtb_ContaCtbCred.txt; an empty result
    // writes no file.
    if (m_gravarTXT) {
        Nutildb::TnResultadoSQL ds = Nutildb::AbrirSQL(sql);
        if (!ds->IsEmpty())
            Nutildb::GravarTXT(*ds, QDir(Nutilarquivo::PastaPrograma())
                                        .filePath(QStringLiteral("ts") + d.Tabela + QLatin1Char('_') + coluna
                                                  + QStringLiteral(".txt")));
        valores.reserve(size_t(ds->RecordCount()));
        // First moves back to the start whatever position the export left, so no value is skipped.
        for (ds->First(); !ds->Eof(); ds->Next())
            valores.push_back(ds->Fields(0)->AsLargeInt());
    } else {
        auto cursor = ConexaoHost().ExecuteQuery(sql);
        while (cursor->Next())
            valores.push_back(cursor->Value(0).toLongLong());
    }
    d.SetSumario(campo, std::move(valores));
    // Relies on Sumario returning a set, even one without values, right after SetSumario; a null
    // here would be dereferenced.
    return *d.Sumario(campo);
}

// SetCodigoEmpresa just stores the number, so sets read for the previous company stay cached. Call
// this after changing the company, and after rewriting accounts, before trusting PegarSumario or
// ContaTemRegistro again.
void TnInventarioTrocaPlano::LimparSumarios()
{
    for (auto& d : FListaTabCamp)
        d->LimparSumario();
    m_consultas = 0;
}

// Goes through the tables in inventory order and stops at the first column that holds the account.
// An account without records makes it load every column once; later calls are answered from the
// cached sets.
bool TnInventarioTrocaPlano::ContaTemRegistro(qint64 conta)
{
    for (int i = 0; i < Count(); ++i)
        for (int c = 0; c < Item(i).Campos.size(); ++c) {
            // Called to load the set, not for its result: SumarioContem on the next line looks in
            // the descriptor's cache.
            PegarSumario(i, c);
            if (Item(i).SumarioContem(c, conta))
                return true;
        }
    return false;
}

// Columns not read yet have no set and add nothing. An account present in two columns counts
// twice: sets of 3 and 2 values give 5 even if they overlap.
qint64 TnInventarioTrocaPlano::ValoresEmCache() const
{
    qint64 n = 0;
    for (const auto& d : FListaTabCamp)
        for (int c = 0; c < d->Campos.size(); ++c)
            if (const TnSumarioConta* s = d->Sumario(c))
                n += qint64(s->size());
    return n;
}
