// Screen of the analytic entry editor: the transaction's rows, their totals and lookups.
#include "workarea/nFrmLctoCtbAnalitico_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/db/Nutildb_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFrmDlgScrollBox_U.h"
#include "host/framework/Nutilframe_U.h"

namespace {

// Builds the grid and totals bar of the entry editor and connects them to the parameters and the
// cadCds dataset held by the owning TnDMPowerParam. DepoisConfigurar creates the controls first
// and binds them afterwards, since the bindings need the grid and the captions to exist. From then
// on the grid's events colour rows, propose the balancing amount and open the lookups, which write
// back to the current row of cadCds. The history dialog adds a cache of descriptions and a filter
// by the accounts' history groups, both kept between calls.
const QString kCadCds = QStringLiteral("cadCds");
const QString kDebito = QStringLiteral("CONTACTBDEB");
const QString kCredito = QStringLiteral("CONTACTBCRED");
const QString kHistorico = QStringLiteral("CODIGOHISTCTB");
const QString kComplemento = QStringLiteral("COMPLHIST");
const QString kValor = QStringLiteral("VALORLCTOCTB");
const QString kDocumento = QStringLiteral("NUMERODCTO");
const QString kColunaAcoes = QStringLiteral("ColunaAcoes");
// One blue serves both the debit rows and the debit captions of the totals bar, so the two stay
// matched.
constexpr int kAzul = 16711680;

// UNION drops repeats, so a group linked to both accounts comes back once. A null account equals
// nothing in SQL, so its half returns no rows and the other account alone decides.
const QString kSqlGrupos = QStringLiteral(
    "select CODIGOGRUPOHISTCTB from PLESPGRHISTCTB where CODIGOEMPRESA = :pCodigoEmpresa1 AND CONTACTB = :pConta1 "
    "UNION select CODIGOGRUPOHISTCTB from PLESPGRHISTCTB where CODIGOEMPRESA = :pCodigoEmpresa2 AND CONTACTB = :pConta2 ");

bool Eh(const TField* campo, const QString& nome)
{
    // A null field is a plain no, so the event handlers can pass on whatever column they receive;
    // case is ignored in the name.
    return campo && campo->FieldName().compare(nome, Qt::CaseInsensitive) == 0;
}

Nutilform::TnColunaGrade Coluna(const char* campo, const char* caption, int largura, bool visivel = true,
                                bool focavel = true)
{
    Nutilform::TnColunaGrade c;
    c.campo = QLatin1String(campo);
    // Captions hold accented letters and are read as UTF-8; the field names are plain ASCII.
    c.caption = QString::fromUtf8(caption);
    c.largura = largura;
    c.visivel = visivel;
    c.focavel = focavel;
    return c;
}

} // namespace

TnFrmLctoCtbAnalitico::~TnFrmLctoCtbAnalitico()
{
    // The bindings made in FormShow point at this form's controls, so they are taken off the
    // parameters, which belong to the owner, before the form goes.
    if (TnpqPowerParam* p = Parametros())
        for (int id : m_vinculos)
            p->UnbindValue(id);
}

TnpqPowerParam* TnFrmLctoCtbAnalitico::Parametros() const
{
    // An owner of another type gives null. DepoisConfigurar then stops before anything is built,
    // which is why FormShow can use the parameters unchecked.
    auto* editor = dynamic_cast<TnDMPowerParam*>(Owner());
    return editor ? &editor->npqPowerParam : nullptr;
}

TnClientDataSet* TnFrmLctoCtbAnalitico::Lancamentos() const
{
    // The dataset is looked up by name at each call and not kept, so callers get whatever is
    // registered as cadCds at that moment, or null.
    return Parametros() ? Parametros()->Objeto<TnClientDataSet>(kCadCds) : nullptr;
}

TnEstilo TnFrmLctoCtbAnalitico::EstiloDebito()
{
    TnEstilo e;
    e.cor = kAzul;
    return e;
}

TnEstilo TnFrmLctoCtbAnalitico::EstiloCredito()
{
    TnEstilo e;
    e.cor = Nutilestilo::clVermelho;
    return e;
}

// ---------------------------------------------------------------- creating and showing

void TnFrmLctoCtbAnalitico::DepoisConfigurar(Nutilform::TnForm* form)
{
    if (!form || !Parametros())
        return;
    // The order matters: FormShow uses m_form and m_grade, which FormCreate sets, and finds the
    // value captions by name.
    FormCreate(form);
    FormShow();
}

void TnFrmLctoCtbAnalitico::FormCreate(Nutilform::TnForm* form)
{
    using namespace Nutilform;
    m_form = form;
    if (TnPainel* area = AreaParametros(form))
        area->SetLayout(QStringLiteral("height"), 153);
    m_grade = form->CriarGrade(QStringLiteral("cxGridLcto"), QString());
    m_grade->SetEditavel(true);
    m_grade->SetOrdenavel(false);
    m_grade->SetPesquisaHabilitada(false);
    // the columns share the view's width
    m_grade->SetLayout(QStringLiteral("colunasNaLargura"), true);
    // This column has a name but no field. FormShow uses the name to attach the delete action to
    // it.
    TnColunaGrade acoes;
    acoes.nome = kColunaAcoes;
    acoes.largura = 46;
    // The key, date and origin columns are carried hidden. The sequence and the descriptions are
    // visible but take no focus, so the cursor passes between the accounts, the history and the
    // amount. NUMERODCTO starts hidden until FormShow reads its parameter.
    m_grade->SetColunas({
        Coluna("CODIGOEMPRESA", "", 0, false),
        Coluna("TRANSCTB", "", 0, false),
        Coluna("CHAVELCTOCTB", "Sequencia", 83, true, false),
        Coluna("DATALCTOCTB", "", 0, false),
        Coluna("NUMERODCTO", "Número Documento", 112, false),
        Coluna("CODIGOORIGLCTOCTB", "", 0, false),
        Coluna("CONTACTBDEB", "Debite", 83),
        Coluna("DESCRCONTA", "Descrição", 205, true, false),
        Coluna("CONTACTBCRED", "Credite", 84),
        Coluna("DESCRCONTA2", "Descrição", 205, true, false),
        Coluna("CODIGOHISTCTB", "Histórico", 83),
        Coluna("HISTORICO", "Descrição", 200, true, false),
        Coluna("VALORLCTOCTB", "Valor", 102),
        acoes,
    });
    m_grade->OnTeclaEdicao = [this](TnGrade& g, TField* c, int& tecla, int shift) { cxGridDBTableViewEditKeyDown(g, c, tecla, shift); };
    m_grade->OnIniciarEdicao = [this](TnGrade& g, TField* c) { cxGridDBTableViewInitEdit(g, c); };
    m_grade->OnEstiloCelula = [this](TnGrade& g, TField* c, TnEstilo& e) { cxGridDBTableViewStylesGetContentStyle(g, c, e); };
    // The cell buttons open the same lookups as Alt+Down in the key handler, so a change of lookup
    // belongs in the shared click method.
    m_grade->SetBotaoCelula(kDebito, [this] { ContaCtbPropertiesButtonClick(); });
    m_grade->SetBotaoCelula(kCredito, [this] { ContaCtbCreditoPropertiesButtonClick(); });
    m_grade->SetBotaoCelula(kHistorico, [this] { CODIGOHISTCTBPropertiesButtonClick(); });

    // the totals bar: a bold caption and three captioned values, from the right edge
    TnPainel* totais = form->CriarPainel(QStringLiteral("nPanelTotais"));
    SetAlinhamento(totais, TnAlinhamento::Base);
    totais->SetLayout(QStringLiteral("height"), 48);
    totais->SetLayout(QStringLiteral("DaDireita"), true);
    // The names given here are also keys: FormShow finds the three lblValor captions by them to
    // bind the totals, so a rename must be made in both places.
    auto rotulo = [&](const char* nome, const char* texto, bool negrito, int cor) {
        TnRotulo* r = CriarRotulo(form, QLatin1String(nome), QString::fromUtf8(texto), QString(), TnPosicaoRotulo::Lado, totais);
        TnEstilo e;
        e.negrito = negrito;
        e.cor = cor;
        r->SetEstilo(e);
        return r;
    };
    rotulo("lblTotais", "Totais", true, -1);
    rotulo("lblDebito", "Débito", true, kAzul);
    rotulo("lblValorDebito", "0,00", false, kAzul);
    rotulo("lblCredito", "Crédito", true, Nutilestilo::clVermelho);
    rotulo("lblValorCredito", "0,00", false, Nutilestilo::clVermelho);
    rotulo("lblDiferenca", "Diferença", true, -1);
    rotulo("lblValorDiferenca", "0,00", false, -1);
}

void TnFrmLctoCtbAnalitico::FormShow()
{
    TnpqPowerParam* p = Parametros();
    // rows are added in the grid only while the transaction is out of balance
    for (const char* propriedade : {"Inserting", "Appending"})
        m_vinculos.push_back(p->BindValue(QStringLiteral("pDiferenca"), m_grade, QLatin1String(propriedade),
                                          QStringLiteral("ori.Value <> '0,00' ")));
    // The parameters' values are already text in display form and go straight into the captions,
    // replacing the initial "0,00".
    for (auto [alias, rotulo] : {std::pair{"pDiferenca", "lblValorDiferenca"}, std::pair{"pDebito", "lblValorDebito"},
                                 std::pair{"pCredito", "lblValorCredito"}})
        m_vinculos.push_back(p->BindValue(QLatin1String(alias), m_form->FindControle(QLatin1String(rotulo)),
                                          QStringLiteral("Caption"), QStringLiteral("ori.Value")));
    m_grade->SetColunaVisivel(kDocumento, p->Param(QStringLiteral("pUsaDocumento")).GetAsBoolean());
    m_grade->SetAcaoColuna(kColunaAcoes, p->FindAction(QStringLiteral("ActionDeleteRegLcto")));
    // The grid takes its dataset by the same name that Lancamentos looks up, so the lookups write
    // to the rows shown here.
    m_grade->DataSet = kCadCds;
    // the editor works through its own buttons
    if (TnAction* executar = m_form->FindAction(QStringLiteral("actExecutar"))) {
        executar->SetEnabled(false);
        executar->SetVisible(false);
    }
}

// ---------------------------------------------------------------- grid events

void TnFrmLctoCtbAnalitico::cxGridDBTableViewStylesGetContentStyle(Nutilform::TnGrade& grade, TField*, TnEstilo& estilo)
{
    TnClientDataSet* ds = grade.DataSetGrade();
    if (!ds)
        return;
    // A row with just the debit account is blue and one with just the credit account is red; a row
    // with both accounts, or with neither, keeps its normal style.
    const bool debito = !ds->FieldByName(kDebito)->DisplayText().isEmpty();
    const bool credito = !ds->FieldByName(kCredito)->DisplayText().isEmpty();
    if (debito && !credito)
        estilo.Aplicar(EstiloDebito());
    else if (credito && !debito)
        estilo.Aplicar(EstiloCredito());
}

void TnFrmLctoCtbAnalitico::cxGridDBTableViewInitEdit(Nutilform::TnGrade& grade, TField* campo)
{
    TnClientDataSet* ds = grade.DataSetGrade();
    // The proposal is made only for an empty amount on a row already being edited or inserted. An
    // amount the user typed is never replaced, and merely browsing changes nothing.
    if (!Eh(campo, kValor) || !ds || ds->State() == dsBrowse || !campo->IsNull())
        return;
    // the amount that balances the transaction, read from the number (never its display text)
    campo->SetAsDecimal(Parametros()->Param(QStringLiteral("pDiferenca")).GetAsDecimal());
}

void TnFrmLctoCtbAnalitico::cxGridDBTableViewEditKeyDown(Nutilform::TnGrade&, TField* campo, int& tecla, int shift)
{
    // Other keys return here and go on to the cell editor as usual. Alt must be the only modifier,
    // so Ctrl+Alt+Down passes through as well.
    if (tecla != Nutilform::vkAbaixo || shift != Nutilform::ssAlt)
        return;
    if (Eh(campo, kCredito))
        ContaCtbCreditoPropertiesButtonClick();
    else if (Eh(campo, kDebito))
        ContaCtbPropertiesButtonClick();
    else if (Eh(campo, kHistorico))
        CODIGOHISTCTBPropertiesButtonClick();
    // Alt+Down never reaches the cell editor
    Abort();
}

void TnFrmLctoCtbAnalitico::ContaCtbPropertiesButtonClick()
{
    SelecionarContaCtb(QStringLiteral("TVornDCPlanoEspec"), QStringLiteral("CONTACTB"), kDebito);
}

void TnFrmLctoCtbAnalitico::ContaCtbCreditoPropertiesButtonClick()
{
    SelecionarContaCtb(QStringLiteral("TVornDCPlanoEspec"), QStringLiteral("CONTACTB"), kCredito);
}

void TnFrmLctoCtbAnalitico::CODIGOHISTCTBPropertiesButtonClick() { EditarHistorico(); }

// ---------------------------------------------------------------- own operations

void TnFrmLctoCtbAnalitico::SelecionarContaCtb(const QString& classe, const QString& campoChave, const QString& campo)
{
    QVariant chave = Nutilform::ShowConsulta(classe, campoChave);
    // A null or invalid result ends here, before the dataset leaves browse state, so the row is
    // not touched.
    if (chave.isNull() || !chave.isValid())
        return;
    TnClientDataSet* ds = Lancamentos();
    // The field can be written only in edit or insert state. An empty dataset has no row to edit
    // and gets a new one; a row already being typed is kept as it is.
    if (ds->State() == dsBrowse) {
        if (ds->IsEmpty())
            ds->Append();
        else
            ds->Edit();
    }
    // A lookup may return a list of key values, of which the first is the account. An empty list
    // yields an invalid value, whose text is empty, so nothing is written below.
    if (chave.typeId() == QMetaType::QVariantList)
        chave = chave.toList().value(0);
    if (const QString texto = chave.toString(); !texto.isEmpty())
        ds->FieldByName(campo)->SetAsString(texto);
}

QString TnFrmLctoCtbAnalitico::GetHistorico()
{
    TnClientDataSet* ds = Lancamentos();
    TField* f = ds ? ds->FindField(kHistorico) : nullptr;
    // Without a code there is nothing to look up, and the query is spared.
    if (!f || f->IsNull())
        return QString();
    const qint64 codigo = f->AsLargeInt();
    // A code already read is answered from the dictionary, without going back to the database.
    if (const auto it = FDicHistorico.constFind(codigo); it != FDicHistorico.constEnd())
        return *it;
    const QString texto = Nutildb::PegarValorCampo(QStringLiteral("HISTORICOCTB"), QStringLiteral("DESCRHISTCTB"),
                                                   QStringLiteral("CODIGOHISTCTB = :codigo"), {{QStringLiteral("codigo"), codigo}})
                              .toString();
    // An empty description is stored too, so a code that has none is queried once and not at every
    // request.
    FDicHistorico.insert(codigo, texto);
    return texto;
}

void TnFrmLctoCtbAnalitico::EditarHistorico()
{
    TnClientDataSet* ds = Lancamentos();
    if (!ds)
        return;
    TnFrmDlgScrollBox caixa(ds, QStringLiteral("Histórico"), 700, 260);
    TField* complemento = ds->FieldByName(kComplemento);
    // The complement has to be writable before its control is built and before it is rewritten
    // below.
    complemento->ReadOnly = false;
    Nutilframe::TnControlsFraFields controles = Nutilframe::CriarControlsFraFields(caixa, {kHistorico, kComplemento});
    Nutilframe::AlinharControlsFraFields(controles);
    // the new controls show the complement being typed
    if (ds->State() == dsEdit) {
        // The text is copied before Clear, which would otherwise lose it, and then put back
        // unchanged.
        const QString texto = complemento->AsString();
        complemento->Clear();
        complemento->SetAsString(texto);
    }
    // The test reads the field when it is called, so it follows a code chosen while the dialog is
    // open.
    auto temHistorico = [ds] { return !ds->FieldByName(kHistorico)->IsNull(); };
    auto* historio = dynamic_cast<TnFraCtrlDBHistorio*>(Nutilframe::ControleDoCampo(controles, kComplemento));
    if (historio) {
        // The control asks for the description when it needs it. With no code on the row, `texto`
        // is left as the control passed it.
        historio->OnPedirHistorio = [this, temHistorico](TnFraCtrlDBHistorio&, QString& texto) {
            if (temHistorico())
                texto = GetHistorico();
        };
        // This gives the description of the code already on the row when the dialog opens; later
        // requests go through the handler above.
        if (temHistorico())
            historio->SetHistorio(GetHistorico());
    }
    // The history lookup passes its filter here when it opens, so the groups follow the accounts
    // on the row at that time.
    if (auto* link = dynamic_cast<TnFraCtrlDBLink*>(Nutilframe::ControleDoCampo(controles, kHistorico)))
        link->OnFiltro = [this](TnFraCtrlDBLink&, QString& filtro) { FiltrarHistoricoPorGrupo(filtro); };
    if (historio)
        historio->Focar();
    // The dialog is a local object, so it must run modally: it is destroyed when this method
    // returns.
    caixa.ShowModal();
}

void TnFrmLctoCtbAnalitico::FiltrarHistoricoPorGrupo(QString& filtro)
{
    TnClientDataSet* ds = Lancamentos();
    if (!ds)
        return;
    // Both halves of the query have parameters of their own, so the same company is passed twice,
    // once with each account.
    const QVariant empresa = ds->FieldByName(QStringLiteral("CODIGOEMPRESA"))->Value();
    const QVariantMap valores{{QStringLiteral("pCodigoEmpresa1"), empresa},
                              {QStringLiteral("pConta1"), ds->FieldByName(kDebito)->Value()},
                              {QStringLiteral("pCodigoEmpresa2"), empresa},
                              {QStringLiteral("pConta2"), ds->FieldByName(kCredito)->Value()}};
    bool releu = false;
    if (!FcurGrupos) {
        FcurGrupos.reset(Nutildb::ExecutarSQL(kSqlGrupos, valores));
        // The first run has no filter text yet, so the flag forces it to be built below.
        FFiltroCODIGOHISTCTBAtualizar = true;
    } else {
        releu = Nutildb::RefreshSQL(FcurGrupos.get(), valores, FFiltroCODIGOHISTCTBAtualizar);
    }
    // The text is rebuilt when the refresh reports true or a rebuild is still pending; otherwise
    // the stored filter is used again.
    if (releu || FFiltroCODIGOHISTCTBAtualizar) {
        QStringList condicoes;
        TField* grupo = FcurGrupos->FieldByName(QStringLiteral("CODIGOGRUPOHISTCTB"));
        for (FcurGrupos->First(); !FcurGrupos->Eof(); FcurGrupos->Next())
            condicoes << QStringLiteral("(CODIGOGRUPOHISTCTB = %1)").arg(grupo->AsLargeInt());
        // Groups 3 and 7 give "(CODIGOGRUPOHISTCTB = 3) or (CODIGOGRUPOHISTCTB = 7)"; no groups
        // give an empty text.
        FFiltroCODIGOHISTCTB = condicoes.join(QStringLiteral(" or "));
        // The flag is cleared after the text is complete, so an exception in the loop leaves the
        // rebuild pending for the next call.
        FFiltroCODIGOHISTCTBAtualizar = false;
    }
    // Accounts without groups put no limit on the histories, and the incoming filter stays as it
    // was.
    if (FFiltroCODIGOHISTCTB.isEmpty())
        return;
    // The added parentheses keep the "or" list together. With "X = 1" coming in and groups 3 and
    // 7, the result is "X = 1 and ((CODIGOGRUPOHISTCTB = 3) or (CODIGOGRUPOHISTCTB = 7))"; without
    // them the "and" would bind to group 3 alone.
    filtro = filtro.isEmpty() ? FFiltroCODIGOHISTCTB : filtro + QStringLiteral(" and (") + FFiltroCODIGOHISTCTB + QLatin1Char(')');
}
