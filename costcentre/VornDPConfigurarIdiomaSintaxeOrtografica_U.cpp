// Term translations as a grid of terms by languages.
#include "costcentre/VornDPConfigurarIdiomaSintaxeOrtografica_U.h"

#include "host/product/NTradutorTermo_U.h"
#include "host/core/Excecoes.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/core/Nutilinclusao_U.h"
#include "host/db/BlockCommand_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NGrade_U.h"
#include "host/product/NUtilIdiomaOrtografia_U.h"

namespace {
const QString kAlterado = QStringLiteral("ALTERADO");
const QString kTermo = QStringLiteral("TERMOORIGINAL");
const QString kParamIdioma = QStringLiteral("pCodigoIdioma");
} // namespace

TVornDPConfigurarIdiomaSintaxeOrtografica::TVornDPConfigurarIdiomaSintaxeOrtografica()
{
    npqPowerParam.Add(TnDefParam(kParamIdioma, QStringLiteral("Código Idioma"), TnTipoParam::LinkConsulta)
                          .Link(QStringLiteral("TVornDCIdioma"), QStringLiteral("CODIGOIDIOMA"))
                          .MultiSelecao()
                          .Hint(QStringLiteral("Informe o código do idioma a ser configurado ou deixe em branco para "
                                               "configurar todos")));
    CaptionProcesso = QStringLiteral("Configurar Idioma - Sintaxes Ortográficas");
    Menu.categoria = QStringLiteral("Cadastros\\25 Idiomas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 50;
    Menu.pacote = QStringLiteral("CostCentre");
}

void TVornDPConfigurarIdiomaSintaxeOrtografica::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamTab::DepoisConfigurar(form);
    if (!form)
        return;
    if (!Nutil::EhCloud())
        Nutilform::CriarToolButtonAcao(form, QStringLiteral("actTraduzirTermoOriginal"),
                                       QStringLiteral("Traduzir Termo Original"),
                                       QStringLiteral("Clique aqui para traduzir o termo original"),
                                       QStringLiteral("Shift+Ctrl+T"), 285, [this](TnAction&) { actTraduzirTermoOriginal(); });
    auto* aba = form->CriarTabSheet(QStringLiteral("Idiomas"), QStringLiteral("tsIdiomas"));
    if (m_grade)
        m_grade->SetParent(aba);
    SetTeveAlteracao(false);
}

void TVornDPConfigurarIdiomaSintaxeOrtografica::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    m_grade = grade;
    grade->SetOrdenavel(false);
    grade->SetEditavel(true);
    grade->SetColunaSomenteLeitura(kTermo, true);
    grade->OnEstiloCelula = [](Nutilform::TnGrade& g, TField*, TnEstilo& estilo) {
        TField* alterado = g.DataSetGrade() ? g.DataSetGrade()->FindField(kAlterado) : nullptr;
        if (alterado && alterado->AsInteger() == 1)
            estilo.corFundo = Nutilestilo::clVerdeClaro;
    };
}

void TVornDPConfigurarIdiomaSintaxeOrtografica::Executar()
{
    TnDMPowerParamTab::Executar();
    CarregarIdiomas();
    CriarCampos();
    ConfigurarCampos();
    CarregarDados();
    SetTeveAlteracao(false);
}

QString TVornDPConfigurarIdiomaSintaxeOrtografica::FiltroIdiomas(const QString& coluna, QVariantMap& params)
{
    return Nutilinclusao::FilterInterval(npqPowerParam.Param(kParamIdioma).GetAsString().trimmed(), coluna, params);
}

void TVornDPConfigurarIdiomaSintaxeOrtografica::CarregarIdiomas()
{
    m_idiomas.clear();
    QVariantMap params;
    const QString sql = QStringLiteral("select CODIGOIDIOMA, DESCRIDIOMA from IDIOMA where 1 = 1")
                        + FiltroIdiomas(QStringLiteral("CODIGOIDIOMA"), params) + QStringLiteral(" order by CODIGOIDIOMA");
    auto c = ConexaoHost().ExecuteQuery(sql, params);
    while (c->Next())
        m_idiomas.push_back({c->Value(0).toInt(), c->Value(1).toString()});
    if (m_idiomas.empty())
        throw Exception(QStringLiteral("Nenhum Idioma foi cadastrado ou o idioma selecionado não existe, cadastre um "
                                       "idioma antes de continuar."));
}

void TVornDPConfigurarIdiomaSintaxeOrtografica::CriarCampos()
{
    // the grid keeps its dataset: the columns are made again on it
    TnClientDataSet& ds = *nClientDataSet;
    LigarAntesPost(false);
    if (ds.FieldCount() > 0) {
        if (!ds.Active())
            ds.CreateDataSet();
        ds.MarcarCamposDinamicos();   // closing drops the previous columns
        ds.Close();
    }
    ds.FieldDefs().clear();
    ds.AddField(kAlterado, ftInteger);
    ds.AddField(kTermo, ftString, 70);
    for (const TIdiomaGrade& i : m_idiomas)
        ds.AddField(ColunaIdioma(i.codigo), ftString, 70);
    ds.CreateDataSet();
    ds.SetIndexFieldNames(kTermo);
}

void TVornDPConfigurarIdiomaSintaxeOrtografica::ConfigurarCampos()
{
    TnClientDataSet& ds = *nClientDataSet;
    ds.FieldByName(kAlterado)->Visible = false;
    TField* termo = ds.FieldByName(kTermo);
    termo->DisplayLabel = QStringLiteral("Termo Original");
    termo->DisplayWidth = 70;
    for (const TIdiomaGrade& i : m_idiomas) {
        TField* f = ds.FieldByName(ColunaIdioma(i.codigo));
        f->DisplayLabel = QStringLiteral("Termo Traduzido(") + i.descricao + QLatin1Char(')');
        f->DisplayWidth = 70;
    }
}

void TVornDPConfigurarIdiomaSintaxeOrtografica::LigarAntesPost(bool ligar)
{
    if (!ligar) {
        nClientDataSet->BeforePost = nullptr;
        return;
    }
    nClientDataSet->BeforePost = [this](TnClientDataSet* ds) {
        ds->FieldByName(kAlterado)->SetAsInteger(1);
        SetTeveAlteracao(true);
    };
}

void TVornDPConfigurarIdiomaSintaxeOrtografica::CarregarDados()
{
    QVariantMap params;
    QString colunas;
    for (const TIdiomaGrade& i : m_idiomas) {
        const QString marca = Nutilinclusao::NovoParametro(params, i.codigo, QStringLiteral("idioma"));
        colunas += QStringLiteral(", (select T.TERMOTRADUZIDO from IDIOMAORTOGRAFIA T where T.CODIGOIDIOMA = %1 "
                                  "and T.TERMOORIGINAL = O.TERMOORIGINAL) as %2")
                       .arg(marca, ColunaIdioma(i.codigo));
    }
    const QString sql = QStringLiteral("select O.TERMOORIGINAL") + colunas
                        + QStringLiteral(" from (select distinct TERMOORIGINAL from IDIOMAORTOGRAFIA where 1 = 1")
                        + FiltroIdiomas(QStringLiteral("CODIGOIDIOMA"), params)
                        + QStringLiteral(") O order by O.TERMOORIGINAL");
    TnClientDataSet& ds = *nClientDataSet;
    LigarAntesPost(false);
    ds.DisableControls();
    try {
        auto c = ConexaoHost().ExecuteQuery(sql, params);
        while (c->Next()) {
            ds.Append();
            ds.FieldByName(kAlterado)->SetAsInteger(0);
            for (int col = 0; col < c->ColumnCount(); ++col)
                if (TField* f = ds.FindField(c->Colunas().at(col).nome))
                    f->SetValue(c->Value(col));
            ds.Post();
        }
    } catch (...) {
        if (ds.State() != dsBrowse)
            ds.Cancel();
        ds.EnableControls();
        LigarAntesPost(true);
        throw;
    }
    ds.EnableControls();
    LigarAntesPost(true);
    ds.First();
}

void TVornDPConfigurarIdiomaSintaxeOrtografica::actGravarExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active())
        return;
    ds.CheckBrowseMode();
    TnDMConexao& con = ConexaoHost();
    con.StartTransaction(1);
    try {
        TField* alterado = ds.FieldByName(kAlterado);
        TField* termo = ds.FieldByName(kTermo);
        for (int linha = 1; linha <= ds.RecordCount(); ++linha) {
            ds.SetRecNo(linha);
            if (alterado->AsInteger() != 1)
                continue;
            for (const TIdiomaGrade& i : m_idiomas) {
                const QString traducao = ds.FieldByName(ColunaIdioma(i.codigo))->AsString().trimmed();
                if (!traducao.isEmpty())
                    TMergeUpsert(QStringLiteral("IDIOMAORTOGRAFIA"), {QStringLiteral("CODIGOIDIOMA"), kTermo})
                        .Campo(QStringLiteral("CODIGOIDIOMA"), i.codigo)
                        .Campo(kTermo, termo->AsString())
                        .Campo(QStringLiteral("TERMOTRADUZIDO"), traducao)
                        .Executar(con);
                else
                    con.ExecuteDirect(QStringLiteral("delete from IDIOMAORTOGRAFIA where CODIGOIDIOMA = :idioma "
                                                     "and TERMOORIGINAL = :termo"),
                                      {{QStringLiteral("idioma"), i.codigo}, {QStringLiteral("termo"), termo->AsString()}});
            }
        }
        con.Commit(1);
    } catch (...) {
        con.RollBack(1);
        throw;
    }
    Nutilidiomaortografia::UtilIdiomaOrtografia().Refresh();
    Executar();
}

void TVornDPConfigurarIdiomaSintaxeOrtografica::actCancelarExecute() { Executar(); }

void TVornDPConfigurarIdiomaSintaxeOrtografica::actTraduzirTermoOriginal()
{
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    const QString traducao = Ntradutortermo::Traduzir(ds.FieldByName(kTermo)->AsString());
    const QString campo = m_grade ? m_grade->CampoAtual() : QString();
    if (traducao.isEmpty() || !campo.contains(QLatin1String("IDIOMA"), Qt::CaseInsensitive) || !ds.FindField(campo))
        return;
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
    ds.FieldByName(campo)->SetAsString(traducao);
}
