// Result form of the financial indices statement.
#include "workarea/VornFPDemonstrativoIndices_U.h"

#include "host/core/Excecoes.h"
#include "host/data/Field_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NBibliotecaRelatorio_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NExportacaoGrade_U.h"
#include "host/framework/NExportacaoXlsx_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/NFraProgresso_U.h"
#include "host/framework/NRelatorio_U.h"
#include "host/framework/NpqPowerParam_U.h"
#include "host/framework/Nutilarquivo_U.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace {
// Shows one dataset of financial indices as a summary grid, a chart and cards, and prints or
// exports it. After a run, ActConfigurarCxGridExecute binds the published dataset and periods and
// rebuilds the three views; they find a period's fields by Chave's date text followed by
// Dividendo, Divisor or Resultado. Printing and PDF go through Pedido, which works on a copy of
// the data, while the other working formats read the summary grid. The chart's layout is restored
// in DepoisConfigurar and saved in the destructor.
const QString kModelo = QStringLiteral("VornRRDemonstrativoIndices");
const QString kTitulo = QStringLiteral("Demonstração dos Índices");
// Used for both saving and restoring the chart; with another name, layouts already saved would no
// longer be found.
const QString kSecaoGrafico = QStringLiteral("TVornFPDemonstrativoIndices.cxGridIndicesDBChartView");
constexpr int kPercentual = 2;

// 31 December 2023 gives "31122023", so that period's result is the field "31122023Resultado". The
// format must match the dataset's field names.
QString Chave(const QDate& d)
{
    return d.toString(QStringLiteral("ddMMyyyy"));
}

// A period's result shown with "%" after it on the rows of a percentage index.
void SufixoPercentual(TField* resultado, TField* tipo)
{
    // The handler keeps the pointer to the type field, so both fields should come from the same
    // dataset and read the same row. With type 2, "12,50" is shown as "12,50%"; only the text
    // changes, and an empty one stays empty.
    resultado->OnGetText = [tipo](TField*, QString& texto, bool) {
        if (!texto.isEmpty() && tipo->AsInteger() == kPercentual)
            texto += u'%';
    };
}

// Each row of the table becomes an export action, and ExtensaoExportacao searches the same rows. A
// new format needs a row here and, unless it is plain text, a case in ExportarArquivo.
struct ItemExportacao { int tag; const char* caption; const char* extensao; };
constexpr ItemExportacao kExportacoes[] = {
    {TVornFPDemonstrativoIndices::exCsv, "CSV", "csv"},
    {TVornFPDemonstrativoIndices::exXls, "Excel (XLS)", "xls"},
    {TVornFPDemonstrativoIndices::exXlsx, "Excel (XLSX)", "xlsx"},
    {TVornFPDemonstrativoIndices::exHtml, "Html", "html"},
    {TVornFPDemonstrativoIndices::exXml, "XML", "xml"},
    {TVornFPDemonstrativoIndices::exTxt, "TXT (Arquivo de Texto Normal)", "txt"},
    {TVornFPDemonstrativoIndices::exPdf, "PDF", "pdf"},
};
} // namespace

// Fixes the settings that hold for every run; what depends on the periods is built later by
// MontarCartoes and MontarGrafico.
TVornFPDemonstrativoIndices::TVornFPDemonstrativoIndices()
{
    // the card view: one card under the other, read only, captions of the rows hidden
    FCartoes.centralizarRegistros = false;
    FCartoes.captionRegistro = false;
    FCartoes.filtrarItens = false;
    FCartoes.deletar = FCartoes.editar = FCartoes.inserir = false;
    FCartoes.umaColuna = true;
    FCartoes.larguraMinimaValor = 5;
    FCartoes.caixaFiltro = false;
    TnGrupoLayout& raiz = FCartoes.Raiz();
    raiz.horizontal = true;
    raiz.caption = QStringLiteral("Template Card");
    raiz.captionVisivel = false;
    raiz.alinharEsquerda = true;
    raiz.borda = false;
    FGrafico.BordaToolbox = false;
    FGrafico.BotaoCustomizar = true;
    FGrafico.SeletorDiagrama = true;
}

TVornFPDemonstrativoIndices::~TVornFPDemonstrativoIndices()
{
    FGrafico.StoreToIniFile(ArquivoLayoutGrafico(), kSecaoGrafico);
    // The chart and the cards are members of this form, so the views are made to let go of them
    // before they are destroyed.
    for (TnGerentecxGrid* v : {m_grafico, m_cartoes}) {
        Nutilgrid::AnexarGrafico(v, nullptr);
        Nutilgrid::AnexarCartoes(v, nullptr);
    }
}

QString TVornFPDemonstrativoIndices::ArquivoLayoutGrafico()
{
    return Nutilarquivo::PegarDirInis() + Nutilarquivo::PegarNameInisModuloUsuario() + QStringLiteral(".ini");
}

QString TVornFPDemonstrativoIndices::ExtensaoExportacao(int tag)
{
    for (const ItemExportacao& e : kExportacoes)
        if (e.tag == tag)
            return QString::fromLatin1(e.extensao);
    // An unknown tag falls back to plain text, in line with the default case of ExportarArquivo.
    return QStringLiteral("txt");
}

void TVornFPDemonstrativoIndices::Configurar()
{
    // the views are built by the run; the process calls these two by name
    AddActionProcesso(QStringLiteral("actConfigurarCxGrid"), [this](TnAction&) { ActConfigurarCxGridExecute(); });
    AddActionProcesso(QStringLiteral("ActImprimir"), [this](TnAction&) { ActImprimirExecute(); });
}

void TVornFPDemonstrativoIndices::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnFrmPowerParamCxGrid::DepoisConfigurar(form);
    // Without a file the chart keeps the settings made in the constructor.
    if (QFileInfo::exists(ArquivoLayoutGrafico()))
        FGrafico.RestoreFromIniFile(ArquivoLayoutGrafico(), kSecaoGrafico);
    Nutilform::TnPopupMenu* popup = form->CriarPopupMenu(QStringLiteral("nPopupExportar"));
    popup->SetCaption(QStringLiteral("Opções de Exportação"));
    for (const ItemExportacao& e : kExportacoes) {
        const int tag = e.tag;
        // The "csv" row becomes the action actExportarCSV, and the popup item refers to it by that
        // name. The lambda holds its own copy of the tag.
        TnAction* a = form->AddAcao(QStringLiteral("actExportar") + QString::fromLatin1(e.extensao).toUpper(),
                                    QString::fromLatin1(e.caption), [this, tag](TnAction&) { ExportarArquivo(tag); });
        a->Tag = tag;
        a->Hint = QStringLiteral("Exportar para ") + QString::fromLatin1(e.caption);
        if (tag == exXls) {
            // no library on this system writes the native format
            a->SetEnabled(false);
            a->SetMotivoDesabilitado(QStringLiteral("O formato XLS nativo não está disponível: exporte em Excel (XLSX)."));
        }
        popup->AddItem(a->Caption, a->Name);
    }
    // a form built after the run catches up with it
    if (TnpqPowerParam* pq = Parametros(); pq && pq->TemObjeto(QStringLiteral("cdsIndices")))
        ActConfigurarCxGridExecute();
}

// Runs by name for the process, and from DepoisConfigurar when the results were there before the
// form. Until both objects are published it returns and leaves the views alone.
void TVornFPDemonstrativoIndices::ActConfigurarCxGridExecute()
{
    TnpqPowerParam* pq = Parametros();
    if (!pq)
        return;
    // the process keeps both until its next run, which calls this again
    TnClientDataSet* ds = pq->Objeto<TnClientDataSet>(QStringLiteral("cdsIndices"));
    QList<QDate>* periodos = pq->Objeto<QList<QDate>>(QStringLiteral("LstPeriodos"));
    if (!ds || !periodos)
        return;
    // Sharing an empty owner gives a pointer that never deletes its target: the dataset stays the
    // process's property, yet can be handed to views that take a shared_ptr. The period list below
    // is held the same way.
    cdsIndices = std::shared_ptr<TnClientDataSet>(std::shared_ptr<void>(), ds);
    FLstPeriodos = std::shared_ptr<QList<QDate>>(std::shared_ptr<void>(), periodos);
    // The tabs are created on the first run only; later runs bind the same three to the new
    // dataset, so no tab is duplicated.
    if (!m_resumo) {
        m_resumo = FGerente.CriarTabSheet(QStringLiteral("Resumo"), cdsIndices);
        m_grafico = FGerente.CriarTabSheet(QStringLiteral("Gráfico"), cdsIndices);
        m_cartoes = FGerente.CriarTabSheet(QStringLiteral("Simplificado"), cdsIndices);
        Nutilgrid::AnexarGrafico(m_grafico, &FGrafico);
        Nutilgrid::AnexarCartoes(m_cartoes, &FCartoes);
    } else {
        for (TnGerentecxGrid* v : {m_resumo, m_grafico, m_cartoes}) {
            v->SetVisivel(true);
            v->SetDatasource(cdsIndices);
        }
    }
    FGerente.SetAbaAtiva(m_resumo);
    MontarResumo();
    MontarGrafico();
    MontarCartoes();
    FGerente.Mudou();
}

// Rebuilds the summary's columns from nothing, since the period fields, their names and their
// number follow the periods of the run.
void TVornFPDemonstrativoIndices::MontarResumo()
{
    TnGerentecxGrid& v = *m_resumo;
    TnClientDataSet& ds = *cdsIndices;
    v.Colunas().clear();
    QStringList ocultos{QStringLiteral("CodigoIndice"), QStringLiteral("Observacao"), QStringLiteral("TipoResult")};
    TField* tipo = ds.FieldByName(QStringLiteral("TipoResult"));
    for (const QDate& p : *FLstPeriodos) {
        const QString d = Chave(p);
        // For 31 December 2023 this hides 31122023Dividendo and 31122023Divisor and leaves
        // 31122023Resultado in view. The cards still use the two hidden fields.
        ocultos << d + QStringLiteral("Dividendo") << d + QStringLiteral("Divisor");
        SufixoPercentual(ds.FieldByName(d + QStringLiteral("Resultado")), tipo);
    }
    // The fields are marked before ConfigurarGridFields makes the columns; the columns themselves
    // can be hidden by name only afterwards.
    for (const QString& c : ocultos)
        ds.FieldByName(c)->Visible = false;
    v.ConfigurarGridFields(true, false);
    v.GerenteColunas().Visivel(ocultos, false);
    v.GridReadOnly(true);
    v.GridDeletar(false);
    v.GridAutoInsert(false);
    v.PodeSelecionarCelula(true);
    v.ColumnAutoWidth(true);
    v.MostrarOcultarAgrupamento(false);
    v.Zebrado(true);
}

void TVornFPDemonstrativoIndices::MontarGrafico()
{
    m_grafico->Colunas().clear();
    m_grafico->ConfigurarGridFields(true, false);
    FGrafico.SetDataSet(cdsIndices);
    FGrafico.SetCampoCategoria(QStringLiteral("DescrIndice"));
    // Without this, a second run would add its periods to the series of the first.
    FGrafico.LimparSeries();
    for (const QDate& p : *FLstPeriodos) {
        TField* f = cdsIndices->FieldByName(Chave(p) + QStringLiteral("Resultado"));
        FGrafico.AddSerie(f->FieldName(), f->DisplayLabel);
    }
}

// Rebuilds the card template as a tree: the root holds the index group and the period group, and
// AdicionarPeriodoCartao fills the latter. The group pointers are set anew here because the root
// is emptied on each run.
void TVornFPDemonstrativoIndices::MontarCartoes()
{
    // Starting again from zero makes the first period open a new row; otherwise it could be added
    // to a row group left from the previous run.
    FCountPeriodos = 0;
    TnGrupoLayout& raiz = FCartoes.Raiz();
    raiz.Limpar();
    FLstLayoutGroup.clear();
    FGrupoIndice = raiz.Criar<TnGrupoLayout>();
    FGrupoIndice->caption = QStringLiteral("Índice");
    FLstLayoutGroup.push_back(FGrupoIndice);
    FGrupoLstPeriodos = raiz.Criar<TnGrupoLayout>();
    FGrupoLstPeriodos->captionVisivel = false;
    FGrupoLstPeriodos->borda = false;
    FLstLayoutGroup.push_back(FGrupoLstPeriodos);

    TField* descr = cdsIndices->FieldByName(QStringLiteral("DescrIndice"));
    auto* descricao = FGrupoIndice->Criar<TnItemLayout>();
    descricao->caption = QStringLiteral("Descrição");
    descricao->campo = descr->FieldName();
    // The larger of the two measures plus 300: a display width of 40 and a size of 60 give 360.
    descricao->largura = std::max(descr->DisplayWidth, descr->Size()) + 300;
    descricao->captionAcima = true;
    TField* obs = cdsIndices->FieldByName(QStringLiteral("Observacao"));
    auto* observacao = FGrupoIndice->Criar<TnItemLayout>();
    observacao->caption = QStringLiteral("Observação");
    observacao->campo = obs->FieldName();
    observacao->largura = obs->DisplayWidth;
    observacao->captionAcima = true;
    observacao->linhasMemo = 4;
    for (const QDate& p : *FLstPeriodos)
        AdicionarPeriodoCartao(p);
    FCartoes.SetDataSet(cdsIndices);
}

void TVornFPDemonstrativoIndices::AdicionarPeriodoCartao(const QDate& periodo)
{
    // Counts 0, 3 and 6 open a new horizontal row, so seven periods make rows of 3, 3 and 1. The
    // test has to come before the increment.
    if (FCountPeriodos % 3 == 0) {
        FGrupoPeriodo3Colunas = FGrupoLstPeriodos->Criar<TnGrupoLayout>();
        FGrupoPeriodo3Colunas->horizontal = true;
        FGrupoPeriodo3Colunas->borda = false;
        FGrupoPeriodo3Colunas->captionVisivel = false;
    }
    ++FCountPeriodos;
    // Adicionar takes over the new object, so the pointer it returns is cast back to the type just
    // created in order to set the width. The gap precedes each period, the first of a row
    // included.
    auto* espaco = static_cast<TdxLayoutEmptySpaceItemGroup*>(
        FGrupoPeriodo3Colunas->Adicionar(std::make_unique<TdxLayoutEmptySpaceItemGroup>(FCartoes)));
    espaco->largura = 5;
    const QString d = Chave(periodo);
    FGrupoPeriodo = FGrupoPeriodo3Colunas->Criar<TnGrupoLayout>();
    // The label of the dividend's field serves as the heading of the whole period.
    FGrupoPeriodo->caption = cdsIndices->FieldByName(d + QStringLiteral("Dividendo"))->DisplayLabel;
    FGrupoPeriodo->horizontal = true;
    FGrupoAtivPass = FGrupoPeriodo->Criar<TnGrupoLayout>();
    FGrupoAtivPass->centralizarVertical = true;
    FGrupoAtivPass->borda = false;
    FGrupoAtivPass->captionVisivel = false;
    FGrupoResultado = FGrupoPeriodo->Criar<TnGrupoLayout>();
    FGrupoResultado->centralizarVertical = true;
    FGrupoResultado->borda = false;
    FGrupoResultado->captionVisivel = false;
    FGrupoResultado->horizontal = true;
    // Together with the result group that follows, the card reads like a calculation: the two
    // operands, the sign, then the result.
    for (const char* sufixo : {"Dividendo", "Divisor"}) {
        auto* item = FGrupoAtivPass->Criar<TnItemLayout>();
        item->campo = d + QLatin1String(sufixo);
        item->captionVisivel = false;
        item->largura = 90;
    }
    struct Item { QString campo; int largura; QMap<QString, QString> imagens; };
    // TipoResult appears twice, to put text on both sides of the result. Type 2 reads "X 100 =",
    // the value, "%"; type 1 reads "R$ =" and the value, with no text mapped after it.
    const Item itens[] = {
        {QStringLiteral("TipoResult"), 45, {{QStringLiteral("2"), QStringLiteral("X 100 =")}, {QStringLiteral("1"), QStringLiteral("    R$ =")}}},
        {d + QStringLiteral("Resultado"), 60, {}},
        {QStringLiteral("TipoResult"), 20, {{QStringLiteral("2"), QStringLiteral("%")}}},
    };
    for (const Item& i : itens) {
        auto* item = FGrupoResultado->Criar<TnItemLayout>();
        item->campo = i.campo;
        item->captionVisivel = false;
        item->largura = i.largura;
        item->alinharEsquerda = true;
        item->esticarAltura = true;
        item->itensImagem = i.imagens;
        // The style goes to the items with mapped text; the result itself keeps the normal one.
        if (!i.imagens.isEmpty())
            item->estilo = QStringLiteral("cxStyleSintetica");
    }
}

// Builds the request shared by printing and PDF export, and throws when no run has been shown yet,
// as there would be neither columns nor data.
TnPedidoRelatorio TVornFPDemonstrativoIndices::Pedido()
{
    if (!cdsIndices || !m_resumo)
        throw Exception(QStringLiteral("Execute a demonstração dos índices antes de imprimir ou exportar."));
    TnModeloRelatorio m;
    m.nome = kModelo;
    m.titulo = kTitulo;
    m.paisagem = true;
    // The report takes the columns visible in the summary, so a hidden one is missing from the
    // print too. The field name stands in when no column is found.
    for (const QString& campo : m_resumo->CamposVisiveis()) {
        const TnColunaGrid* c = m_resumo->Coluna(campo);
        m.colunas.push_back({campo, c ? c->caption : campo, QString(), 0, false});
    }
    Nutilrelatorio::RegistrarModelo(m);
    TnPedidoRelatorio pedido = Nutilrelatorio::MontarPedido(kModelo, Nutilrelatorio::ParesCabecalho(this));
    pedido.dados = Nutildb::ClonarCDS(*cdsIndices);
    // the copy shows a percentage's "%" as the grid does
    TField* tipo = pedido.dados->FieldByName(QStringLiteral("TipoResult"));
    // The copy's result fields are tied to the copy's own type field; tied to the grid's, they
    // would follow the grid's current row and not the row being printed.
    for (const QDate& p : *FLstPeriodos)
        SufixoPercentual(pedido.dados->FieldByName(Chave(p) + QStringLiteral("Resultado")), tipo);
    return pedido;
}

void TVornFPDemonstrativoIndices::ActImprimirExecute()
{
    TnPedidoRelatorio pedido = Pedido();
    ServicoRelatorio().Imprimir(pedido);
}

void TVornFPDemonstrativoIndices::ExportarArquivo(int tag)
{
    const QString e = ExtensaoExportacao(tag);
    TnEscolhaArquivo escolha;
    escolha.titulo = QStringLiteral("Exportar");
    // For csv the filter becomes "Arquivos (*.csv)|*.CSV".
    escolha.filtro = QStringLiteral("Arquivos (*.") + e + QStringLiteral(")|*.") + e.toUpper();
    escolha.padrao = QStringLiteral(".") + e;
    escolha.nomeInicial = QStringLiteral("Orvane_Exportacao.") + e;
    escolha.salvar = true;
    const QString arquivo = EscolherArquivo(escolha);
    // An empty name means that no file was chosen; leaving here keeps the progress display from
    // appearing.
    if (arquivo.isEmpty())
        return;
    TnDMPowerParam* processo = Processo();
    TnFraProgresso* progresso = processo ? processo->CriarProgresso() : nullptr;
    if (progresso) {
        progresso->SetProgressoVisivel(2);
        progresso->SetTextoTotal(QStringLiteral("Exportando arquivo, aguarde..."));
    }
    // Hides the progress on every way out, including the exceptions thrown below.
    const auto esconder = qScopeGuard([progresso] {
        if (progresso)
            progresso->SetProgressoVisivel(0);
    });
    if (!m_resumo)
        throw Exception(QStringLiteral("Execute a demonstração dos índices antes de exportar."));
    using Nutilgrid::TnFormatoTexto;
    switch (tag) {
    case exCsv: Nutilgrid::ExportarTexto(*m_resumo, TnFormatoTexto::Csv, arquivo, u','); break;
    case exXlsx: Nutilgrid::ExportarXlsx({m_resumo}, arquivo); break;
    case exHtml: Nutilgrid::ExportarTexto(*m_resumo, TnFormatoTexto::Html, arquivo); break;
    case exXml: Nutilgrid::ExportarTexto(*m_resumo, TnFormatoTexto::Xml, arquivo); break;
    case exPdf: {
        TnPedidoRelatorio pedido = Pedido();
        Nutilrelatorio::GravarArquivo(pedido, arquivo);
        break;
    }
    // DepoisConfigurar disables this format's action. A call that still arrives with the tag stops
    // with the same message; without the case it would fall to the default and write plain text
    // into an .xls file.
    case exXls: throw Exception(QStringLiteral("O formato XLS nativo não está disponível: exporte em Excel (XLSX)."));
    default: Nutilgrid::ExportarTexto(*m_resumo, TnFormatoTexto::Txt, arquivo); break;
    }
}
