// Fixture of the income-statement tests: a statement-balance producer and a levels listing of the
// test's own, registered under the real class names, two companies and a year's statement; the
// query run as the host runs it; rows, levels, messages and bands printed as text.
#pragma once

#include "BancoProdutoTeste.h"

#include "core/queries/VornDPConsultaDRE_U.h"

#include "host/core/Decimal.h"
#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NDicionarioDataSet_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

// Texts in failure messages.
inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
// GoogleTest finds this overload through QString's own namespace, so it has to stay outside
// ConsultaDRETeste. The quotes make trailing blanks visible, which matter in texts such as "1
// 01/01/2026 31/12/2026 0 ".
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace ConsultaDRETeste {

using ProdutoTeste::Exec;

// One row of the producer's "cdsDRE": a statement line (kind 1) or an account of a line (2).
struct Linha
{
    int tipo;
    // Position in the statement, such as "1.001"; classifConta is the account's own
    // classification, such as "3.1.01".
    const char* classifDRE;
    const char* classifConta;
    // A line number for kind 1 and an account number for kind 2. The two ranges may overlap, so a
    // number identifies a row only together with its kind.
    qint64 conta;
    const char* descr;
    // -1 for credit and 1 for debit; the query derives the displayed sign from it.
    int natureza;
    // Kept as text and read by Decimal::FromText, so no binary rounding gets into the balances
    // compared.
    const char* saldo;
    // Null leaves DESCRICAOAGRUPADOR null; a text there is what the query shows as the row's
    // description.
    const char* agrupador = nullptr;
};

// The statement-balance producer: publishes "cdsDRE" with the statement-balance columns, from the
// rows of "company|ddMMyyyy" (the period's start), and records what it was asked.
class ProdutorDRE : public TnDMPowerParam
{
public:
    // Static because the query creates its own producer through the class registry, and a test
    // never holds that instance. Static data outlives a test, so SetUp has to restore it.
    static inline std::map<QString, std::vector<Linha>> linhas;
    static inline QStringList pedidos;   // "company start end balance-type origin"
    // Empty lets every company through, as long as the company parameter is filled.
    static inline QString falhar;        // a company whose run raises

    ProdutorDRE()
    {
        using T = TnTipoParam;
        // Executar reads back only the company, the balance type and the origin filter from this
        // list; the others are merely declared.
        for (const char* a : {"pCodigoEmpresa", "pCodigoEstabInclusion", "pReferReport", "pTipoProcesso", "pFiltroOrigemLcto",
                              "pCodigoIdioma", "pCodigoMoeda", "pTipoSaldoCtb"})
            npqPowerParam.Add({TnDefParam(a, "", T::Texto)});
        // Typed as dates because Executar needs them both as text for the record and as a date for
        // the row key.
        npqPowerParam.Add({TnDefParam("pDataInicial", "", T::Data), TnDefParam("pDataFinal", "", T::Data)});
        struct C { const char* n; TFieldType t; int s; };
        // The size in this table is not used for SALDOATUAL, the one ftFMTBcd column: it is added
        // through the longer AddField call with literal arguments.
        for (const C& c : {C{"CODIGOEMPRESA", ftInteger, 0}, {"CODIGODRE", ftInteger, 0}, {"TIPOCLASSIFDRE", ftSmallint, 0},
                           {"CLASSIFCONTADRE", ftString, 30}, {"ORIGEMCONTA", ftSmallint, 0}, {"CONTADRE", ftFloat, 0},
                           {"TIPOCONTADRE", ftSmallint, 0}, {"FORMULACONTADRE", ftString, 4000}, {"DESCRCONTADRE", ftString, 100},
                           {"IMPRIMIRCONTADRE", ftSmallint, 0}, {"CALCULARCONTADRE", ftSmallint, 0},
                           {"IMPCONTADREREGIME", ftSmallint, 0}, {"TIPOSALDOCONTACTB", ftSmallint, 0},
                           {"NATUREZACONTADRE", ftSmallint, 0}, {"SALDOATUAL", ftFMTBcd, 2}, {"MOVIMENTO", ftFixedChar, 1},
                           {"CLASSIFCONTA", ftString, 30}, {"CONTASPEDSUBTOTAL", ftString, 30}, {"CLASSIFDESCRICAO", ftString, 140},
                           {"nivel", ftFixedChar, 1}, {"NIVELCONTASUPERIOR", ftFixedChar, 1}, {"CLASSIFCONTAPAI", ftFixedChar, 1},
                           {"DESCRICAOAGRUPADOR", ftString, 100}})
            c.t == ftFMTBcd ? cdsDRE->AddField(QLatin1String(c.n), c.t, 2, false, 14) : cdsDRE->AddField(QLatin1String(c.n), c.t, c.s);
        // The structure is built from the fields added so far, so every column must be added
        // before this call.
        cdsDRE->CreateDataSet();
        // Keeps the appended rows from piling up as pending changes; they are plain data, not
        // edits to be applied.
        cdsDRE->SetLogChanges(false);
        npqPowerParam.SetObjeto<TnClientDataSetMem>(QStringLiteral("cdsDRE"), cdsDRE);
    }
    // Records the request, then fails or fills the dataset. The order matters: a company that
    // raises still leaves its request in pedidos.
    void Executar() override
    {
        TnDMPowerParam::Executar();
        auto p = [this](const char* a) { return npqPowerParam.Param(QLatin1String(a)).GetAsString(); };
        // An empty origin filter still counts as an element of the join, which is why requests
        // without one end in a blank.
        pedidos << QStringList{p("pCodigoEmpresa"), p("pDataInicial"), p("pDataFinal"), p("pTipoSaldoCtb"), p("pFiltroOrigemLcto")}
                       .join(u' ');
        if (p("pCodigoEmpresa") == falhar)
            throw Exception(QStringLiteral("Empresa não possuí código de Demonstrações Contábeis vinculado no campo DRE da "
                                           "configuração do plano específico. Favor Verifique."));
        // Company 1 from 01/01/2026 gives "1|01012026", and a comparative period from 01/01/2025
        // gives "1|01012025", so one map serves both runs.
        const QString chave = p("pCodigoEmpresa") + u'|'
                              + npqPowerParam.Param(QStringLiteral("pDataInicial")).GetAsDate().toString(QStringLiteral("ddMMyyyy"));
        // Indexing an unknown key creates an empty entry, so a period without prepared rows yields
        // an empty statement instead of an error.
        for (const Linha& l : linhas[chave]) {
            cdsDRE->Append();
            auto set = [&](const char* campo, const QVariant& v) { cdsDRE->FieldByName(QLatin1String(campo))->SetValue(v); };
            set("CODIGOEMPRESA", p("pCodigoEmpresa").toInt());
            set("CODIGODRE", 7);
            set("TIPOCLASSIFDRE", l.tipo);
            set("CLASSIFCONTADRE", QLatin1String(l.classifDRE));
            set("ORIGEMCONTA", l.tipo);
            set("CONTADRE", double(l.conta));
            set("TIPOCONTADRE", 1);
            set("DESCRCONTADRE", QString::fromUtf8(l.descr));
            set("IMPRIMIRCONTADRE", 1);
            set("CALCULARCONTADRE", 1);
            set("IMPCONTADREREGIME", 1);
            set("TIPOSALDOCONTACTB", 5);
            set("NATUREZACONTADRE", l.natureza);
            cdsDRE->FieldByName(QStringLiteral("SALDOATUAL"))->SetAsDecimal(Decimal::FromText(QString::fromLatin1(l.saldo)));
            set("MOVIMENTO", QStringLiteral("1"));
            set("CLASSIFCONTA", QLatin1String(l.classifConta));
            // Neutral level values; the levels that the tests expect come from the levels listing,
            // not from here.
            for (const char* zero : {"nivel", "NIVELCONTASUPERIOR", "CLASSIFCONTAPAI"})
                set(zero, QStringLiteral("0"));
            set("DESCRICAOAGRUPADOR", l.agrupador ? QVariant(QString::fromUtf8(l.agrupador)) : QVariant());
            cdsDRE->Post();
        }
    }
    // The member initializer runs before the constructor body, so the body can already add fields
    // although the member is declared last.
    std::shared_ptr<TnClientDataSetMem> cdsDRE = std::make_shared<TnClientDataSetMem>(QStringLiteral("cdsDRE"));
};

// The levels listing: one row per statement line given, or a failure.
class NiveisDRE : public TnDMPowerParam
{
public:
    // The sa text goes to TIPOCLASSIFDRE and linha to CONTACTB, so a level row is identified by
    // kind and number together.
    struct Nivel { qint64 linha; const char* sa; int nivel; const char* superior; const char* pai; };
    static inline std::vector<Nivel> niveis;
    static inline bool falhar = false;
    static inline QStringList planos;   // pCodigoDRE of each run

    // The columns are fixed here and the rows are added only in Executar, so a test can set niveis
    // at any time before the run.
    NiveisDRE()
    {
        CaptionProcesso = QStringLiteral("Estrutura DRE");
        npqPowerParam.Add({TnDefParam("pCodigoDRE", "", TnTipoParam::Texto)});
        nClientDataSet->AddField(QStringLiteral("CONTACTB"), ftFloat);
        // Text here ("S" or "A"), whereas the producer's column of the same name is a small
        // integer.
        nClientDataSet->AddField(QStringLiteral("TIPOCLASSIFDRE"), ftString, 3);
        nClientDataSet->AddField(QStringLiteral("NIVEL"), ftInteger);
        nClientDataSet->AddField(QStringLiteral("NIVELCONTASUPERIOR"), ftString, 50);
        nClientDataSet->AddField(QStringLiteral("CLASSIFCONTAPAI"), ftString, 50);
        nClientDataSet->CreateDataSet();
    }
    void Executar() override
    {
        TnDMPowerParam::Executar();
        // Noted before the failure check, so a failing run also shows which plan was asked for.
        planos << npqPowerParam.Param(QStringLiteral("pCodigoDRE")).GetAsString();
        if (falhar)
            throw Exception(QStringLiteral("plano ilegível"));
        for (const Nivel& n : niveis) {
            nClientDataSet->Append();
            nClientDataSet->FieldByName(QStringLiteral("CONTACTB"))->SetAsFloat(double(n.linha));
            nClientDataSet->FieldByName(QStringLiteral("TIPOCLASSIFDRE"))->SetAsString(QLatin1String(n.sa));
            nClientDataSet->FieldByName(QStringLiteral("NIVEL"))->SetAsInteger(n.nivel);
            nClientDataSet->FieldByName(QStringLiteral("NIVELCONTASUPERIOR"))->SetAsString(QLatin1String(n.superior));
            nClientDataSet->FieldByName(QStringLiteral("CLASSIFCONTAPAI"))->SetAsString(QLatin1String(n.pai));
            nClientDataSet->Post();
        }
    }
};

using Params = std::vector<std::pair<const char*, QString>>;

// Company 1, year 2026 (and 2025 as the comparative year):
//  "1"   S  1   RECEITAS   credit 1000      "1.001" A 311 VENDAS  credit 1000
//  "2"   S  2   DESPESAS   debit   400      "2.001" A 1   ALUGUEL debit   400 (account 1: also a line number)
//  "3"   S  3   RESULTADO  credit  600
class ConsultaDRE : public ProdutoTeste::BancoProduto
{
protected:
    void SetUp() override
    {
        // Must come first, since the seeding below works on the connection the base fixture
        // provides.
        BancoProduto::SetUp();
        for (const auto& [classe, info] :
             {std::pair{QStringLiteral("TVornDPGerarSaldoDRECtb"),
                        Nutilform::ClassInfoDe<ProdutorDRE>(QStringLiteral("TVornDPGerarSaldoDRECtb"), Nutilform::TnTipoClasse::Processo)},
              std::pair{TVornDPConsultaDRE::kClasseNiveis,
                        Nutilform::ClassInfoDe<NiveisDRE>(TVornDPConsultaDRE::kClasseNiveis, Nutilform::TnTipoClasse::Processo)},
              std::pair{TVornDPConsultaDRE::kClasse, TVornDPConsultaDRE::InfoClasse()}}) {
            // A class left under the same name by other tests is removed first, so the query is
            // sure to find the two classes of this fixture.
            Nutilform::nUnRegisterClass(classe);
            Nutilform::nRegisterClass(info);
        }
        for (int e : {1, 2})
            VornTestKit::SemearEmpresa(Con(), e);
        // Cleared here and in TearDown, so that option state from one test does not decide the
        // balance type in another.
        ControleOpcaoIFRS().LimparChave();
        // A fresh copy of the year's rows each time; tests insert into this map or replace it.
        ProdutorDRE::linhas = {{QStringLiteral("1|01012026"), kAno}};
        ProdutorDRE::pedidos.clear();
        ProdutorDRE::falhar.clear();
        // Only the three statement lines get a level; the accounts 311 and 1 have no entry of
        // their own.
        NiveisDRE::niveis = {{1, "S", 1, "0", ""}, {2, "S", 1, "0", ""}, {3, "S", 1, "0", ""}};
        NiveisDRE::falhar = false;
        NiveisDRE::planos.clear();
    }
    void TearDown() override
    {
        // The data modules go first, while the classes they were created from are still
        // registered.
        Nutilform::DestruirTodosDM();
        // The names must be free again: DREZeramento registers the real classes only where none is
        // registered, and would otherwise run on these ones.
        for (const QString& c : {QStringLiteral("TVornDPGerarSaldoDRECtb"), TVornDPConsultaDRE::kClasseNiveis})
            Nutilform::nUnRegisterClass(c);
        ControleOpcaoIFRS().LimparChave();
        BancoProduto::TearDown();
    }

    // The 600 of RESULTADO is given as data, not calculated by the producer; it agrees with the
    // displayed 1000 and -400.
    static inline const std::vector<Linha> kAno = {
        {1, "1", "1", 1, "RECEITAS", -1, "1000"}, {2, "1.001", "3.1.01", 311, "VENDAS", -1, "1000"},
        {1, "2", "2", 2, "DESPESAS", 1, "400"},   {2, "2.001", "4.1.01", 1, "ALUGUEL", 1, "400"},
        {1, "3", "3", 3, "RESULTADO", -1, "600"},
    };

    // Runs a new query for company 1 and the year 2026 unless params say otherwise. The caller
    // owns the result, and datasets taken from it are valid only while it lives.
    std::unique_ptr<TVornDPConsultaDRE> Rodar(const Params& params = {})
    {
        std::unique_ptr<TVornDPConsultaDRE> dp(Nutilform::CriarDMNovo<TVornDPConsultaDRE>(TVornDPConsultaDRE::kClasse));
        TnpqPowerParam& p = dp->npqPowerParam;
        p.Param(QStringLiteral("pCodigoEmpresa")).SetValue(QStringLiteral("1"));
        p.Param(QStringLiteral("pDataInicial")).SetValue(QStringLiteral("01/01/2026"));
        p.Param(QStringLiteral("pDataFinal")).SetValue(QStringLiteral("31/12/2026"));
        // Applied after the defaults, so an entry for the same parameter replaces the value set
        // above.
        for (const auto& [a, v] : params)
            p.Param(QLatin1String(a)).SetValue(v);
        ExecutarProcesso(*dp, false);
        return dp;
    }
    static TnClientDataSet& Cds(TVornDPConsultaDRE& dp, const char* empresa = "1")
    {
        // The query keeps one dataset per company, keyed by the company code as text.
        auto* lst = dp.npqPowerParam.Objeto<TnDicionarioDataSet>(QStringLiteral("LstCds"));
        EXPECT_NE(lst, nullptr);
        return lst->Item(QLatin1String(empresa));
    }
    // "classif S/A account |description| period comparative" per row.
    static QStringList Linhas(TnClientDataSet& ds)
    {
        QStringList r;
        // Leaves the cursor past the last row, so a test that reads single fields afterwards has
        // to call First again.
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList l;
            for (const char* c : {"CLASSIFCONTADRE", "TIPOCLASSIFDREAS", "CONTADRE"})
                l << ds.FieldByName(QLatin1String(c))->AsString();
            l << u'|' + ds.FieldByName(QStringLiteral("DESCRCONTADRE"))->AsString() + u'|';
            // The current period is printed first, although the comparative column stands before
            // it in the grid.
            for (const char* c : {"SALDOATUAL", "SALDOANTERIOR"})
                l << ds.FieldByName(QLatin1String(c))->AsDecimal().ToString(2);
            r << l.join(u' ');
        }
        return r;
    }
    // "level superior parent" per row.
    static QStringList Niveis(TnClientDataSet& ds)
    {
        QStringList r;
        // The classification leads each text. An empty parent leaves a trailing blank, as in "1 1
        // 0 ".
        for (ds.First(); !ds.Eof(); ds.Next())
            r << ds.FieldByName(QStringLiteral("CLASSIFCONTADRE"))->AsString() + u' '
                     + ds.FieldByName(QStringLiteral("NIVEL"))->AsString() + u' '
                     + ds.FieldByName(QStringLiteral("NIVELCONTASUPERIOR"))->AsString() + u' '
                     + ds.FieldByName(QStringLiteral("CLASSIFCONTAPAI"))->AsString();
        return r;
    }
    static QStringList Mensagens(TVornDPConsultaDRE& dp)
    {
        QStringList r;
        // The number in front is the message type: the tests see 0 on failures and 1 on the
        // closing warning.
        for (const auto& n : dp.Tree().Nos())
            r << QString::number(n.tipo) + u' ' + n.texto;
        return r;
    }
    static QStringList Folhas(TnClientDataSet& ds)
    {
        QStringList r;
        // Despite the method's name, groups are listed too. Searching for an exact field name
        // still works, because a group's text always contains an equals sign.
        for (const TnGridBand* b : Nutilgrid::GridBands(ds).Todas())
            r << (b->Folha() ? b->Field() : b->Name + u'=' + b->Caption);
        return r;
    }
    void Zeramento(int empresa, const QDate& data)
    {
        // Origin 'ZZ' is what marks the entry as a closing. The branch is fixed at 1, which the
        // per-branch check relies on, and the key comes from the company's sequence, so repeated
        // calls do not collide.
        Exec("insert into LCTOCTB (CODIGOEMPRESA, CHAVELCTOCTB, CODIGOESTAB, DATALCTOCTB, TIPOLANCAMENTO, CONTACTBDEB, "
             "CONTACTBCRED, VALORLCTOCTB, DATAHORALCTOCTB, ORIGEMDADO, CODIGOORIGLCTOCTB) "
             "values (?, ?, 1, ?, 'LN', 311, 999, 10, ?, 2, 'ZZ')",
             {empresa, Nutilsequence::ProximaChaveLctoCtb(Con(), empresa), data, QDateTime(data, QTime(8, 0))});
    }
};

} // namespace ConsultaDRETeste
