// Activities per account of a company: title rows of the accounts and their activity shares.
#include "workarea/VornDPAtividadeConta_U.h"

#include "host/data/Field_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/NFieldMapper_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NGrade_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QSet>

namespace {
// Kinds of rows (TipoRegistro).
enum { kTitulo = 1, kAtividade = 2 };

// Lists a company's accounts with the share each activity has in them, in a grid that cannot be
// edited or sorted. The constructor builds the in-memory result from the column table below, and
// Executar empties and refills it from a single query. Title rows and activity rows live in the
// same dataset and are told apart by TipoRegistro, which also drives the sort order and the row
// style. Account data therefore has to be written on both kinds of row, or the index could not
// keep a title next to its activities.
struct Campo { const char* nome; TFieldType tipo; int tamanho; const char* rotulo; bool visivel; };
const Campo kCampos[] = {
    {"TipoRegistro", ftInteger, 0, "", false},
    {"ContaCtb", ftLargeint, 0, "Conta", false},
    {"DescrConta", ftString, 100, "Descrição", false},
    {"ClassifConta", ftString, 100, "Classificação", false},
    {"Atividade", ftLargeint, 0, "Atividade", true},
    {"DescrAtividade", ftString, 100, "Descrição", true},
    {"Percentual", ftFMTBcd, 2, "Percentual", true},
};

// Columns of the apportionment rows.
struct TMapDados : TnFieldMap
{
    // Bound by name to the columns of the select in Executar, so a column renamed there has to be
    // renamed here too.
    TnCampoMapa CONTACTB{this, "CONTACTB"};
    TnCampoMapa DESCRCONTA{this, "DESCRCONTA"};
    TnCampoMapa CLASSIFCONTA{this, "CLASSIFCONTA"};
    TnCampoMapa CODIGOATIVDIF{this, "CODIGOATIVDIF"};
    TnCampoMapa DESCRATIVDIF{this, "DESCRATIVDIF"};
    TnCampoMapa PERCENTUAL{this, "PERCENTUAL"};
};

// Fields of the result.
struct TMapResultado : TnFieldMap
{
    // The same names as in kCampos; Executar writes the result through these instead of looking
    // fields up by text.
    TnCampoMapa TipoRegistro{this, "TipoRegistro"};
    TnCampoMapa ContaCtb{this, "ContaCtb"};
    TnCampoMapa DescrConta{this, "DescrConta"};
    TnCampoMapa ClassifConta{this, "ClassifConta"};
    TnCampoMapa Atividade{this, "Atividade"};
    TnCampoMapa DescrAtividade{this, "DescrAtividade"};
    TnCampoMapa Percentual{this, "Percentual"};
};
} // namespace

TVornDPAtividadeConta::TVornDPAtividadeConta()
{
    Menu.categoria = QStringLiteral("01 Cadastros\\20 Atividades");
    Menu.caption = QStringLiteral("Atividades por Conta Contabil");
    Menu.indice = 200;
    CaptionProcesso = Menu.caption;
    npqPowerParam.Add(TnDefParam("pCodigoEmpresa", "Empresa", TnTipoParam::LinkConsulta)
                          .Dicionario("CODIGOEMPRESA")
                          .Link("VornDCEmpresa", "CodigoEmpresa")
                          .Requerido());
    TnClientDataSet& ds = *nClientDataSet;
    for (const Campo& c : kCampos) {
        // The one ftFMTBcd column, Percentual, gets 18 as its last argument; the other types pass
        // 0.
        TField* f = ds.AddField(QLatin1String(c.nome), c.tipo, c.tamanho, false, c.tipo == ftFMTBcd ? 18 : 0);
        f->DisplayLabel = QString::fromUtf8(c.rotulo);
        // The account columns stay hidden because the title row already spells the account out in
        // DescrAtividade.
        f->Visible = c.visivel;
    }
    ds.CreateDataSet();
    ds.SetLogChanges(false);
    // each account's title before its activities, the accounts in code order
    ds.SetIndexFieldNames(QStringLiteral("ContaCtb;TipoRegistro"));
    TnConfigGrid& grade = Nutilgrid::ConfigGrid(ds);
    for (TnOpcaoGrid o : {goPermitePaginacao, goColumnHidingEnabled, goGridReadOnly, goCriarColunasOcultas,
                          goCelulaAlturaAutomatica, goHeaderAulturaAutomatica})
        grade.Set(o);
    // account titles bold on money green
    Nutilestilo::SetCampoStyle(ds, QStringLiteral("TipoRegistro"));
    // The style is matched on the text of the field's value, hence the conversion of kTitulo to
    // "1".
    Nutilestilo::AddEstiloValor(ds, QString::number(kTitulo), Nutilestilo::Estilo(true, -1, Nutilestilo::RGB(192, 220, 192)));
}

Nutilform::TnClassInfo TVornDPAtividadeConta::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPAtividadeConta>(kClasse, Nutilform::TnTipoClasse::Processo);
}

void TVornDPAtividadeConta::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    GerarActionMenu(lista, Menu, onExecute);
}

void TVornDPAtividadeConta::ConfigurarCxGrid(Nutilform::TnGrade* grade)
{
    if (!grade)
        return;
    grade->SetEditavel(false);
    // Sorting by a column would pull the activities away from their account's title.
    grade->SetOrdenavel(false);
    TnDMPowerParamcxGrid::ConfigurarCxGrid(grade);
}

void TVornDPAtividadeConta::Executar()
{
    TnDMPowerParam::Executar();
    const int empresa =
        int(Nutilproduto::TextoParaInt64(npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString().trimmed(), 0));
    // an apportionment row of an activity or account the company lacks is not listed
    auto cur = Nutildb::AbrirSQL(
        QStringLiteral("select R.CONTACTB, P.DESCRCONTA, P.CLASSIFCONTA, R.CODIGOATIVDIF, A.DESCRATIVDIF, R.PERCENTUAL "
                       "from ATIVDIFERENCPLESPECRATEIO R "
                       "join ATIVDIFERENC A on A.CODIGOEMPRESA = R.CODIGOEMPRESA and A.CODIGOATIVDIF = R.CODIGOATIVDIF "
                       "join PLANOESPEC P on P.CODIGOEMPRESA = R.CODIGOEMPRESA and P.CONTACTB = R.CONTACTB "
                       "where R.CODIGOEMPRESA = :pEmpresa order by R.CONTACTB, R.CODIGOATIVDIF"),
        {{QStringLiteral("pEmpresa"), empresa}});
    TnClientDataSet& ds = *nClientDataSet;
    ds.EmptyDataSet();
    const auto q = TnFieldMapper::Mapear<TMapDados>(*cur);
    const auto r = TnFieldMapper::Mapear<TMapResultado>(ds);
    // The set keeps the titles to one per account even if the query's order were changed.
    QSet<qint64> contas;   // accounts already titled
    // Opens a new row and fills the account part common to both kinds. The row is left unposted:
    // the caller adds its own fields and then calls Post.
    auto conta = [&](int tipo) {
        ds.Append();
        r->TipoRegistro->SetAsInteger(tipo);
        r->ContaCtb->SetAsLargeInt(q->CONTACTB->AsLargeInt());
        r->DescrConta->SetAsString(q->DESCRCONTA->AsString());
        r->ClassifConta->SetAsString(q->CLASSIFCONTA->AsString());
    };
    // Account 10 with activities 1 and 2 and account 11 with activity 1 come as three query rows
    // and give five result rows: title, two activities, title, one activity.
    for (cur->First(); !cur->Eof(); cur->Next()) {
        const qint64 codigo = q->CONTACTB->AsLargeInt();
        if (!contas.contains(codigo)) {
            contas.insert(codigo);
            conta(kTitulo);
            // The title goes into a visible activity column. Account 110, classification 1.1.01,
            // description Caixa reads "Conta: 110 - 1.1.01  Caixa". All three texts are passed in
            // one arg call, so a "%1" inside a description is not replaced.
            r->DescrAtividade->SetAsString(QStringLiteral("Conta: %1 - %2  %3")
                                               .arg(QString::number(codigo), q->CLASSIFCONTA->AsString(), q->DESCRCONTA->AsString()));
            ds.Post();
        }
        conta(kAtividade);
        r->Atividade->SetAsLargeInt(q->CODIGOATIVDIF->AsLargeInt());
        r->DescrAtividade->SetAsString(q->DESCRATIVDIF->AsString());
        // A share stored as null stays blank instead of showing as zero.
        if (!q->PERCENTUAL->IsNull())
            r->Percentual->SetAsDecimal(q->PERCENTUAL->AsDecimal());
        ds.Post();
    }
    ds.First();
}
