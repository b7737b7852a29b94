// Programmed entries screen: parameters, their enable rules and date checks, the embedded
// entry register and the settings handed to the programmed-entry controller.
#include "entry/programmed/VornDPLancamentoProgramado_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/TrocarFiltroNoSQL_U.h"
#include "host/product/NUtilControleLctoPadrao_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/NUtilFCONT_U.h"
#include "host/product/Nutilproduto_U.h"

#include <QScopeGuard>

namespace {
// Builds a two-page parameter screen, checks its dates against the selected movement period and
// passes the values to the shared controller returned by ControleLctoPadrao(). DepoisConfigurar
// creates the pages and, through CriarDetalhe, the register shown on the second one. Parameter
// changes refresh which fields are enabled, using the active company's options. Moving forward
// writes the settings to the controller, then switches page, and the switch triggers ValidarDado.
// The controller keeps a plain pointer to the register owned here, so the destructor has to
// withdraw it.
const QString kEstab = QStringLiteral("pCodigoEstab");
const QString kReplicar = QStringLiteral("pReplicarLcto");
const QString kDataInicial = QStringLiteral("pDataInicial");
const QString kDataFinal = QStringLiteral("pDataFinal");
const QString kDataLcto = QStringLiteral("pDataLancamento");
const QString kLote = QStringLiteral("pLote");
const QString kTipo = QStringLiteral("pTipoLancamento");
const QString kDocumento = QStringLiteral("pNumeroDocumento");

// Gives 0 when the variable is blank or not a number, so callers need no check of their own.
int EmpresaAtiva() { return StrToIntDef(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0); }

QString Dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
} // namespace

TVornDPLancamentoProgramado::TVornDPLancamentoProgramado()
{
    Menu.categoria = QStringLiteral("02 Movimentos");
    Menu.caption = QStringLiteral("Lançamentos Contábeis Programados");
    Menu.imagem = 100;
    Menu.atalho = QStringLiteral("Shift+Ctrl+S");
    Menu.pacote = QStringLiteral("Entry");
    CaptionProcesso = QStringLiteral("Lançamentos Contábeis Programados");
    using T = TnTipoParam;
    // One text serves both date hints: %1 becomes "inicial" for the start and "final" for the end.
    const QString dataReplicar = QStringLiteral("Informe a data %1 para replicar o lançamento programado, caso não queira "
                                                "replicar favor deixar esta data em branco");
    // The aliases declared here are the keys used by every later lookup. Combo items pair the
    // shown text with the stored code, so choosing "Lançamento Societário" stores LS.
    npqPowerParam.Add({
        TnDefParam(kEstab, QString(), T::Inteiro).Dicionario(QStringLiteral("CODIGOESTAB"))
            .Hint(QStringLiteral("Informe as filiais para apuração do imposto estadual")),
        TnDefParam(kReplicar, QStringLiteral("Replicar Lançamento"), T::SimNao).Dicionario(QStringLiteral("DICSIMNAO"))
            .Hint(QStringLiteral("Informe se deseja replicar os lançamentos para o período selecionado")),
        TnDefParam(kDataInicial, QStringLiteral("Data Inicial"), T::Data).Dicionario(QStringLiteral("DICDATA"))
            .Hint(dataReplicar.arg(QStringLiteral("inicial"))),
        TnDefParam(kDataFinal, QStringLiteral("Data Final"), T::Data).Dicionario(QStringLiteral("DICDATA"))
            .Hint(dataReplicar.arg(QStringLiteral("final"))),
        TnDefParam(kDataLcto, QStringLiteral("Data do Lançamento"), T::Data).Dicionario(QStringLiteral("DICDATA"))
            .Hint(QStringLiteral("Informe o dia que o laçamento programado será replicado.")),
        TnDefParam(kLote, QStringLiteral("Lote"), T::Inteiro).Dicionario(QStringLiteral("CODIGOLOTECTB")),
        TnDefParam(kTipo, QStringLiteral("Tipo Lançamento"), T::Combo)
            .Itens(QStringLiteral("Lançamento Normal=LN;Lançamento Societário=LS;Lançamento Fiscal=LF")),
        TnDefParam(kDocumento, QStringLiteral("Numero Documento"), T::Texto),
    });
    // Connected after the list is filled, because the handler looks up the batch, type and
    // document parameters by alias whichever parameter changed.
    npqPowerParam.npqPowerParamParamChange = [this](TnpqPowerParam*, TnParam* p) { npqPowerParamParamChange(p); };
}

TVornDPLancamentoProgramado::~TVornDPLancamentoProgramado()
{
    // the form embeds the register's: it goes first
    DestruirForm();
    // The register is released only once no form shows it. The controller outlives this screen, so
    // its pointer and flag are cleared next; otherwise it would keep the address of a destroyed
    // register.
    FDMLctoCtb.reset();
    ControleLctoPadrao().SetCdsLctoProg(nullptr);
    ControleLctoPadrao().SetLancaProg(false);
}

Nutilform::TnClassInfo TVornDPLancamentoProgramado::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDPLancamentoProgramado>(QStringLiteral("TVornDPLancamentoProgramado"),
                                                              Nutilform::TnTipoClasse::Processo);
}

QString TVornDPLancamentoProgramado::MsgDataForaPeriodo(const QDate& inicio, const QDate& fim)
{
    return QStringLiteral("A data do lançamento está fora do período selecionado, para selecionar novo período pressione "
                          "F8!\nO mesmo compreende de %1 a %2.")
        .arg(Dia(inicio), Dia(fim));
}

// ---------------------------------------------------------------- pages

void TVornDPLancamentoProgramado::DepoisConfigurar(Nutilform::TnForm* form)
{
    // The base class prepares the form first; its parameter area is moved into the first tab at
    // the end of this method.
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form)
        return;
    using namespace Nutilform;
    CriarToolButtonAcao(form, QStringLiteral("actPrevPage"), QStringLiteral("Aba Anterior"),
                        QStringLiteral("Ir para Aba Anterior"), QStringLiteral("Ctrl+Left"), 226,
                        [this](TnAction&) { actPrevPageExecute(); });
    CriarToolButtonAcao(form, QStringLiteral("actNextPage"), QStringLiteral("Próxima Aba"),
                        QStringLiteral("Ir para Próxima Aba"), QStringLiteral("Ctrl+Right"), 227,
                        [this](TnAction&) { actNextPageExecute(); });
    FPages = CriarPageControl(form, QStringLiteral("nPageControl"));
    FPages->SetLayout(QStringLiteral("align"), QStringLiteral("client"));
    // Leaving a page is never refused here; the date checks run in OnChange, after the switch.
    FPages->OnChanging = [](TnPageControl&, bool& permitir) { permitir = true; };
    FPages->OnChange = [this](TnPageControl& pc) { nPageControlOnChange(pc); };
    // Created before the register's tab so that it gets index 0. nPageControlOnChange and
    // ValidarDado depend on parameters being page 0 and the register page 1.
    TnTabSheet* parametros = form->CriarTabSheet(QStringLiteral("Parâmetros ( &1 )"), QStringLiteral("tsParametros"), FPages);
    {
        // the entry register builds its programmed-entry grid while the flag is set
        ControleLctoPadrao().SetLancaProg(true);
        // The guard clears the flag even when CriarDetalhe throws, for instance because the
        // register class is not registered.
        const auto limpar = qScopeGuard([] { ControleLctoPadrao().SetLancaProg(false); });
        CriarDetalhe(QStringLiteral("TVornDMLctoCtb"), QString(), FPages, QStringLiteral("LctoProg"));
    }
    AreaParametros(form)->SetParent(parametros);
}

TnDMClientDataSet* TVornDPLancamentoProgramado::CriarDetalhe(const QString& classe, const QString& camposMestre,
                                                             Nutilform::TnControleForm* parent, const QString& sufixo,
                                                             TnDMClientDataSet* dm)
{
    using namespace Nutilform;
    // Without a data module from the caller, one is created and owned by FDMLctoCtb, replacing any
    // register held before. One passed in is used but not owned here.
    if (!dm) {
        FDMLctoCtb.reset(CriarDMNovo<TnDMClientDataSet>(classe));
        if (!FDMLctoCtb)
            throw Exception(QStringLiteral("Cadastro %1 não registrado.").arg(classe));
        // Dropping the leading T and adding the suffix turns TVornDMLctoCtb with LctoProg into
        // VornDMLctoCtbLctoProg.
        FDMLctoCtb->SetName(classe.mid(1) + sufixo);
        dm = FDMLctoCtb.get();
    }
    // the register's own columns, with the rows made from templates only (the selection keeps the company)
    QStringList colunas;
    // Only columns flagged as saved are listed, each prefixed with the alias t_t that the template
    // filter below also uses.
    for (const TnCampoCadastro& c : dm->Descricao.campos)
        if (c.gravar)
            colunas << QStringLiteral("t_t.") + c.nome;
    // A register that brings its own SELECT keeps it, and that text must also call its table t_t
    // for the filter to resolve.
    const QString select = dm->Descricao.select.isEmpty()
        ? QStringLiteral("select %1 from %2 t_t").arg(colunas.join(QStringLiteral(", ")), dm->Descricao.tabela)
        : dm->Descricao.select;
    // In SQL, a comparison with NULL is not true, so this drops entries with no template code as
    // well as those holding 0. Of three entries with 6001, 0 and NULL, only the first is listed.
    dm->Descricao.select = Nutil::TrocarFiltroNoSQL(select, QStringLiteral("CODIGOEMPRESA"),
                                                    QStringLiteral(" t_t.CODIGOLCTOPROG <> %1").arg(0));
    // rows come when the user asks for them
    dm->SetModoFetch(1);
    // Opened after the SELECT and fetch mode are set. It starts with no records until a fetch is
    // requested.
    dm->Abrir();
    // Without a form the register is still open and usable as data; it just has no visual part.
    TnForm* form = Form();
    if (!form)
        return dm;
    TnControleForm* destino = parent;
    // Inside a page control the register gets its own tab, titled with what follows ": " in its
    // caption. "Cadastro: Lotes" has the colon at 8, so the text from 10 on gives "Lotes"; a
    // caption without a colon is used whole.
    if (auto* pc = dynamic_cast<TnPageControl*>(parent)) {
        const QString caption = dm->Descricao.caption.isEmpty() ? dm->Descricao.menu.caption : dm->Descricao.caption;
        const qsizetype doisPontos = caption.indexOf(u':');
        destino = form->CriarTabSheet(doisPontos < 0 ? caption : caption.mid(doisPontos + 2),
                                      QStringLiteral("tab") + classe.mid(1), pc);
    }
    TnDetalhe* detalhe = form->CriarDetalhe(classe, camposMestre, destino, sufixo);
    // Ties the detail to the data module opened above, so the form shows the filtered rows.
    detalhe->Instancia = dm;
    if (!destino) {
        // under the caller's form, half its height, with a splitter above
        detalhe->SetLayout(QStringLiteral("align"), QStringLiteral("bottom"));
        detalhe->SetLayout(QStringLiteral("splitter"), true);
    } else {
        detalhe->SetLayout(QStringLiteral("align"), QStringLiteral("client"));
    }
    return dm;
}

void TVornDPLancamentoProgramado::actNextPageExecute()
{
    if (!FPages)
        return;
    // Settings are written before the page moves; arriving at the register page then runs the date
    // checks through nPageControlOnChange.
    ControleLctoProgramado();
    FPages->Proxima();
}

void TVornDPLancamentoProgramado::actPrevPageExecute()
{
    if (FPages)
        FPages->Anterior();
}

void TVornDPLancamentoProgramado::nPageControlOnChange(Nutilform::TnPageControl& pc)
{
    // Only arrival at the register page is checked, so the user can always return to the
    // parameters to correct a date.
    if (pc.PaginaAtiva() == 1)
        ValidarDado();
}

// ---------------------------------------------------------------- parameters

QString TVornDPLancamentoProgramado::OpcaoEmpresa(const char* coluna)
{
    TnUtilCtb& ctb = ControleCTB();
    // The configuration object is shared, so the active company is set before each read.
    ctb.SetCodigoEmpresa(EmpresaAtiva());
    const TCfgEmpresaCtb& cfg = ctb.GetCFGEmpresaCtb();
    return cfg.Existe ? cfg.Linha.value(QLatin1String(coluna)).toString().trimmed() : QString();
}

// A parameter the company's option turns off keeps no value.
bool TVornDPLancamentoProgramado::HabilitarParametroLote()
{
    // Only "1" turns the option on; "0", blank or a missing configuration turns it off. Calling
    // this also erases the batch value when it is off, so it is more than a query.
    const bool habilitar = OpcaoEmpresa("UTILLOTE") == QLatin1String("1");
    if (!habilitar)
        npqPowerParam.Param(kLote).SetValue(QString());
    return habilitar;
}

bool TVornDPLancamentoProgramado::HabilitarNumeroDocumento()
{
    // Same rule as the batch: anything but "1" disables the document number and erases it.
    const bool habilitar = OpcaoEmpresa("NUMERODCTO") == QLatin1String("1");
    if (!habilitar)
        npqPowerParam.Param(kDocumento).SetValue(QString());
    return habilitar;
}

bool TVornDPLancamentoProgramado::HabilitarTipoLcto()
{
    // The option is looked up for the first day of the movement period, not for the entry date.
    // Unlike the batch and document methods, this one leaves the parameter's value alone, so a
    // chosen LS survives.
    const QDate inicio = Nutilproduto::ParaData(SelecaoAtual().Valor(QStringLiteral("DataLctoCtb_MAIORIGUAL")));
    TnUtilFCONT& fcont = UtilFCONT();
    fcont.SetCodigoEmpresa(EmpresaAtiva());
    return fcont.ProcurarOpcao(inicio).isValid();
}

void TVornDPLancamentoProgramado::npqPowerParamParamChange(TnParam* param)
{
    // The enable methods below may set parameter values, which can bring control back here; the
    // flag ends such nested calls at once.
    if (FAlterando)
        return;
    FAlterando = true;
    // Resets the flag on every exit, including an exception; left set, it would make the handler
    // ignore all later changes.
    const auto fim = qScopeGuard([this] { FAlterando = false; });
    npqPowerParam.Param(kLote).SetHabilitado(HabilitarParametroLote());
    npqPowerParam.Param(kTipo).SetHabilitado(HabilitarTipoLcto());
    npqPowerParam.Param(kDocumento).SetHabilitado(HabilitarNumeroDocumento());
    for (const QString& alias : {kLote, kTipo, kDocumento})
        npqPowerParam.Param(alias).SetTextoExibicao(QString());
    // The date fields are switched only when the replicate parameter itself changed, with "1"
    // enabling both. A change to another parameter leaves their state as it was.
    if (param && param->Alias().compare(kReplicar, Qt::CaseInsensitive) == 0) {
        const bool replicar = param->GetAsString().trimmed() == QLatin1String("1");
        npqPowerParam.Param(kDataInicial).SetHabilitado(replicar);
        npqPowerParam.Param(kDataFinal).SetHabilitado(replicar);
    }
}

// ---------------------------------------------------------------- checks and run

void TVornDPLancamentoProgramado::ValidarDado()
{
    TnDMPowerParam::ValidarDado();
    // A blank start date ends the checks, so an entry date of 15/08/2026 passes then even with a
    // period of March to May.
    if (!nDMConexao() || npqPowerParam.Param(kDataInicial).IsEmpty())
        return;
    const QDate inicial = npqPowerParam.Param(kDataInicial).GetAsDate();
    const QDate final_ = npqPowerParam.Param(kDataFinal).GetAsDate();
    const QDate lancamento = npqPowerParam.Param(kDataLcto).GetAsDate();
    const QDate periodoIni = Nutilproduto::ParaData(SelecaoAtual().Valor(QStringLiteral("DataLctoCtb_MAIORIGUAL")));
    const QDate periodoFim = Nutilproduto::ParaData(SelecaoAtual().Valor(QStringLiteral("DataLctoCtb_MENORIGUAL")));
    // The period test needs both bounds; the order checks further down run regardless.
    if (periodoIni.isValid() && periodoFim.isValid()) {
        // the entry date and the replication range, each inside the period
        for (const auto& [alias, data] : {std::pair{kDataLcto, lancamento}, std::pair{kDataInicial, inicial},
                                          std::pair{kDataFinal, final_}}) {
            // Blank dates are skipped and both bounds are included. For 01/03/2026 to 31/05/2026,
            // 31/05 passes and 01/06 is refused. The entry date is tested first, then start and
            // end, and the first one outside stops the loop.
            if (!data.isValid() || (data >= periodoIni && data <= periodoFim))
                continue;
            // The parameters page is brought forward before the focus goes to the offending field,
            // which sits on that page.
            if (FPages)
                FPages->SetPaginaAtiva(0);
            if (Form())
                Form()->Eventos().FocarParametro(alias);
            throw Exception(MsgDataForaPeriodo(periodoIni, periodoFim));
        }
    }
    // An entry on the start date itself is accepted; start 02/03 with entry 01/03 is refused.
    if (lancamento.isValid() && inicial > lancamento)
        throw Exception(QStringLiteral("A Data do Lançamento deve ser maior que a Data Inicial!"));
    // Tested before the entry is compared with the end. Start 10/03, end 09/03 and entry 10/03
    // break both rules, and the user is told about the inverted range.
    if (final_.isValid() && final_ < inicial)
        throw Exception(QStringLiteral("A Data do Inicial deve ser menor que a Data Final!"));
    if (final_.isValid() && lancamento.isValid() && final_ < lancamento)
        throw Exception(QStringLiteral("A Data do Lançamento deve ser menor que a Data Final!"));
}

void TVornDPLancamentoProgramado::ControleLctoProgramado()
{
    TnUtilControleLctoPadrao& c = ControleLctoPadrao();
    const auto data = [this](const QString& alias) { return npqPowerParam.Param(alias).GetAsDate(); };
    c.SetCodigoEmpresaAnterior(0);
    c.SetCodigoEstab(npqPowerParam.Param(kEstab).GetAsInteger(0));
    c.SetLote(npqPowerParam.Param(kLote).GetAsString());
    c.SetTipoLancamento(npqPowerParam.Param(kTipo).GetAsString());
    c.SetNumeroDocumento(npqPowerParam.Param(kDocumento).GetAsString());
    // The range and entry date drive the generation: 01/03 to 31/05 with entry date 31/03 and a
    // two-line template gives six entries, dated 31/03, 30/04 and 31/05.
    c.SetDataInicial(data(kDataInicial));
    c.SetDataFinal(data(kDataFinal));
    c.SetDataLancamento(data(kDataLcto));
    // the entries of the period are posted through the screen's own register
    c.SetCdsLctoProg(FDMLctoCtb.get());
}

void TVornDPLancamentoProgramado::Executar()
{
    // Declared before the base call so that a refused run also leaves the flag clear.
    const auto limpar = qScopeGuard([] { ControleLctoPadrao().SetLancaProg(false); });
    TnDMPowerParam::Executar();
    // Set only after the base run succeeds, and kept through the hand-over and the page switch,
    // whose date checks may still throw.
    ControleLctoPadrao().SetLancaProg(true);
    ControleLctoProgramado();
    if (FPages)
        FPages->Proxima();
}
