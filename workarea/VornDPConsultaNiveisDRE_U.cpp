// Structure levels of a statement plan: the process.
#include "workarea/VornDPConsultaNiveisDRE_U.h"

#include "host/core/Conversoes_U.h"
#include "host/data/NConfigGrid_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NFieldExpression_U.h"
#include "host/framework/NForm_U.h"
#include "host/product/NGerarNivelContaDRE_U.h"

#include <QScopeGuard>

namespace {
// Lists the lines of one statement plan with their level, superior level and superior
// classification. The constructor builds an in-memory dataset from the field table below and
// shares it with the form as "dataset". A run reads the plan in a read-only transaction, pushes
// the account rows one classification group deeper, passes the rows to the host's level generator
// and copies its result into the dataset. The current row of that dataset also decides whether
// "Editar" is enabled, so the state is worked out again after form set-up and after each completed
// run.
struct Campo { const char* nome; TFieldType tipo; int tamanho; const char* rotulo; };
const Campo kCampos[] = {
    {"CODIGODRE", ftInteger, 0, "Demonstração"},
    {"CONTACTB", ftFloat, 0, "Conta"},
    {"TIPOCLASSIFDRE", ftString, 3, "S/A"},
    {"CLASSIFDESCRICAO", ftString, 100, "Classificação/Descrição"},
    {"TIPOCONTADRE", ftInteger, 0, "Tipo"},
    {"DESCRTIPOCONTADRE", ftString, 30, " "},
    {"NIVEL", ftInteger, 0, "Nível DRE"},
    {"NIVELCONTASUPERIOR", ftString, 50, "Nível Superior"},
    {"CLASSIFCONTAPAI", ftString, 50, "Classificação Superior"},
};

// The plan's lines in language 0 (its translation when there is one).
const char* kSqlLinhas =
    "select distinct D.CODIGODRE, D.TIPOCLASSIFDRE, D.CLASSIFCONTADRE, 1 as ORIGEMCONTA, D.CONTADRE, D.TIPOCONTADRE, "
    "D.FORMULACONTADRE, coalesce(I.DESCRCONTADRE, D.DESCRCONTADRE) as DESCRCONTADRE, D.IMPRIMIRCONTADRE, "
    "D.CALCULARCONTADRE, D.IMPCONTADREREGIME, D.TIPOSALDOCONTACTB, D.NATUREZACONTADRE, "
    "cast(0.0 as numeric(14,2)) as SALDOATUAL, 0 as MOVIMENTO, D.CLASSIFCONTADRE as CLASSIFCONTA, "
    "D.CLASSIFCONTADRE || '-' || D.DESCRCONTADRE as CLASSIFDESCRICAO "
    "from DRE D left join DREIDIOMA I on I.CODIGODRE = D.CODIGODRE and I.CONTADRE = D.CONTADRE "
    "and I.CODIGOIDIOMA = :idioma join CFGDRE C on C.CODIGODRE = D.CODIGODRE where D.CODIGODRE = :plano";

// The classification of an account row one group deeper, on the next group of the mask.
QString EstenderClassificacao(const QString& classif, const QStringList& grupos)
{
    // The number of dots is the zero-based index of the last group, so one more points at the next
    // group of the mask: "1.01" has one dot, which gives index 2, the third group.
    const int proximo = int(classif.count(QLatin1Char('.'))) + 1;
    // A classification as deep as the mask has no next group and gets three digits. An empty mask
    // splits into a single empty group, so it ends here too.
    QString grupo = proximo < grupos.size() ? grupos.at(proximo) : QStringLiteral("000");
    grupo.replace(QLatin1Char('9'), QLatin1Char('0'));
    // Only the width of the group counts: "999" gives "001", and "1.01" becomes "1.01.001". An
    // empty group inside the mask still yields "1". The number is 1 for every account, so accounts
    // with the same classification stay on the same extended one.
    const QString um = QString::number(1).rightJustified(qMax(1, int(grupo.size())), QLatin1Char('0'));
    return classif + QLatin1Char('.') + um;
}
} // namespace

TVornDPConsultaNiveisDRE::TVornDPConsultaNiveisDRE()
{
    Menu.categoria = QStringLiteral("02 Movimentos");
    Menu.caption = QStringLiteral("Estrutura DRE");
    Menu.indice = 35;
    Menu.imagem = 126;
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    // All parameters are hidden because the caller fills them in; Executar reads only pCodigoDRE.
    npqPowerParam.Add({
        TnDefParam("pCodigoEmpresa", "", T::Texto).Oculto(),
        TnDefParam("pCodigoEstab", "", T::Combo).Dicionario("CODIGOESTAB").Oculto(),
        TnDefParam("pCodigoDRE", "", T::Texto).Oculto(),
        TnDefParam("pTipoContaDRE", "", T::Texto).Oculto(),
        TnDefParam("pTipoClassifDRE", "", T::Texto).Oculto(),
        TnDefParam("pClassifDescricao", "", T::Texto).Oculto(),
        TnDefParam("pFormulaDRE", "", T::Texto).Oculto(),
    });
    // The fields have to exist before CreateDataSet, which builds the dataset's structure from
    // them.
    for (const Campo& c : kCampos)
        nClientDataSet->AddField(QLatin1String(c.nome), c.tipo, c.tamanho)->DisplayLabel = QString::fromUtf8(c.rotulo);
    nClientDataSet->CreateDataSet();
    nClientDataSet->SetLogChanges(false);
    TnConfigGrid& grade = Nutilgrid::ConfigGrid(*nClientDataSet);
    for (TnOpcaoGrid o : {goZebrar, goPermitirFiltro, goPermitirMoverColuna, goPermiteDeletar, goTotalizarValores,
                          goColumnHidingEnabled, goGridReadOnly, goMostrarExpandirDetalhesVazios,
                          goCelulaAlturaAutomatica, goHeaderAulturaAutomatica})
        grade.Set(o);
    grade.DataSending = dsUpdated;
    grade.ActionName = QStringLiteral("ActSalvarProcesso");
    // The parameter gets a plain pointer; the dataset still belongs to this object.
    npqPowerParam.SetObjeto<TnClientDataSet>(QStringLiteral("dataset"), nClientDataSet.get());
}

Nutilform::TnClassInfo TVornDPConsultaNiveisDRE::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPConsultaNiveisDRE>(kClasse, Nutilform::TnTipoClasse::Processo);
}

QString TVornDPConsultaNiveisDRE::DescricaoTipoConta(int tipo)
{
    static const char* const nomes[] = {"Normal", "Resultado", "Fórmula", "Resultado Líquido", "Resultado Agrupado"};
    // Types count from 1 and the array from 0, so 3 gives "Fórmula", while 0 or 6 returns an empty
    // text instead of reading outside the array.
    return tipo >= 1 && tipo <= 5 ? QString::fromUtf8(nomes[tipo - 1]) : QString();
}

void TVornDPConsultaNiveisDRE::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    GerarActionMenu(lista, Menu, onExecute);
}

void TVornDPConsultaNiveisDRE::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::AntesConfigurar(form);
    Nutildicionario::AplicarDicionario(*nClientDataSet);
    // Runs after the dictionary so that the captions of the table above win over the dictionary's.
    for (const Campo& c : kCampos)
        nClientDataSet->FieldByName(QLatin1String(c.nome))->DisplayLabel = QString::fromUtf8(c.rotulo);
}

void TVornDPConsultaNiveisDRE::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    form->SetMaximizado(true);
    if (TnAction* executar = form->FindAction(QStringLiteral("actExecutar")))
        executar->SetEnabled(false);
    TnActAbrirProcesso* editar = form->CriarActAbrirProcesso(QStringLiteral("nActAbrirFormNiveis"), QStringLiteral("Editar"), kClasse);
    editar->Category = QStringLiteral("Actions Orvane");
    editar->ImageIndex = 383;
    editar->ControlaDireito = false;
    editar->CriarMenu = false;
    editar->SetVisible(false);
    editar->OnExecute = [this](TnAction&) {
        const TField* plano = nClientDataSet->FindField(QStringLiteral("CODIGODRE"));
        // With no rows the parameter goes out empty, which Executar reads as plan 0.
        Nutilform::ShowPowerParam(kClasse, {QStringLiteral("pCodigoDRE=") + (plano && !nClientDataSet->IsEmpty() ? plano->AsString() : QString())},
                                  {true});
    };
    HabilitarEditar();
}

void TVornDPConsultaNiveisDRE::HabilitarEditar()
{
    // A run can happen without a form, and then there is no action to update.
    TnAction* editar = Form() ? Form()->FindAction(QStringLiteral("nActAbrirFormNiveis")) : nullptr;
    if (!editar)
        return;
    TnContextoDataSet linha(nClientDataSet.get());
    // The emptiness test comes first because the expression takes CODIGODRE from the current row.
    editar->SetEnabled(!nClientDataSet->IsEmpty()
                       && TnExpressao::AvaliarBool(QStringLiteral("EXTERNO(\"PEGARTIPODEMONSTRACAODRE\", [CODIGODRE])"), linha));
}

void TVornDPConsultaNiveisDRE::Executar()
{
    TnDMPowerParam::Executar();
    // Empty or non-numeric text becomes plan 0.
    const int plano = StrToIntDef(npqPowerParam.Param(QStringLiteral("pCodigoDRE")).GetAsString().trimmed(), 0);
    // Emptied before the plan is read, so a failed run leaves no rows of the previous plan on
    // screen.
    nClientDataSet->EmptyDataSet();
    // The sort order is dropped while rows are appended and set again once they are all in.
    nClientDataSet->SetIndexFieldNames(QString());

    // A failure reading the plan stops the run: levels from part of the plan would be wrong.
    TnDMConexao* con = nDMConexao();
    // Declared outside the try because the level generator reads these rows after the commit.
    Nutildb::TnResultadoSQL cdsDRE;
    con->StartTransactionRO(1);
    try {
        cdsDRE = Nutildb::AbrirSQL(QString::fromLatin1(kSqlLinhas), {{QStringLiteral("idioma"), 0},
                                                                      {QStringLiteral("plano"), plano}});
        const QString mascara = Nutildb::AbrirSQL(QStringLiteral("select MASCCLASSIFDRE from CFGDRE where CODIGODRE = :p"),
                                                  {{QStringLiteral("p"), plano}})
                                    ->FieldByName(QStringLiteral("MASCCLASSIFDRE"))->AsString().trimmed();
        const QStringList grupos = mascara.split(QLatin1Char('.'));
        TField* tipo = cdsDRE->FieldByName(QStringLiteral("TIPOCLASSIFDRE"));
        TField* classif = cdsDRE->FieldByName(QStringLiteral("CLASSIFCONTADRE"));
        for (cdsDRE->First(); !cdsDRE->Eof(); cdsDRE->Next())
            if (tipo->AsInteger() == 2) {
                // Type 2 rows are the accounts. Their classification is extended in the fetched
                // rows before the generator sees them, so that it finds each account one group
                // below the classification it was stored with.
                cdsDRE->Edit();
                classif->SetAsString(EstenderClassificacao(classif->AsString().trimmed(), grupos));
                cdsDRE->Post();
            }
        con->CommitRO(1);
    } catch (...) {
        // Closes transaction 1 before the error goes on to the caller; the generator and the fill
        // below run with it already closed.
        con->RollBack(1);
        throw;
    }

    TnListaContaNivel lista;
    TnGerarNivelContaDREDetalhe(std::make_shared<TnGerarNivelContaDRERepository>()).Executar(*cdsDRE, lista);
    auto campo = [this](const char* nome) { return nClientDataSet->FieldByName(QLatin1String(nome)); };
    for (const auto& [chave, d] : lista) {
        nClientDataSet->Append();
        // Each row carries the plan number, so "Editar" works from whichever row is current.
        campo("CODIGODRE")->SetAsInteger(plano);
        campo("CONTACTB")->SetAsFloat(d.ContaDRE);
        // Only type 1 shows as "S"; any other value shows as "A".
        campo("TIPOCLASSIFDRE")->SetAsString(d.TipoClassif == QLatin1String("1") ? QStringLiteral("S") : QStringLiteral("A"));
        campo("CLASSIFDESCRICAO")->SetAsString(d.ClassifDescricao);
        campo("TIPOCONTADRE")->SetAsInteger(d.TipoContaDRE);
        campo("DESCRTIPOCONTADRE")->SetAsString(DescricaoTipoConta(d.TipoContaDRE));
        campo("NIVEL")->SetAsInteger(d.Nivel);
        campo("NIVELCONTASUPERIOR")->SetAsString(d.NivelSuperior);
        campo("CLASSIFCONTAPAI")->SetAsString(d.ClassifSuperior);
        nClientDataSet->Post();
    }
    // The account number settles the order of lines whose classification and description are
    // equal.
    nClientDataSet->SetIndexFieldNames(QStringLiteral("CLASSIFDESCRICAO;CONTACTB"));
    nClientDataSet->First();
    // Comes after First because the check reads the current row.
    HabilitarEditar();
}
