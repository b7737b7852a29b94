// Opening balances typed on balance-sheet pages: loading the two trees, the change marks of
// typed rows, and the save of the marked rows in one transaction.
#include "entry/openingbalance/VornDPConfigImplantacaoSaldos_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/NPlanoSaldo_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Woconsts_U.h"

#include <QScopeGuard>

namespace {

const QString kSalvarErro = QStringLiteral("Não foi Possível Salvar a Implantação de Saldos");
const QString kAnalitica = QStringLiteral("São válidas apenas contas contábeis do tipo analítica!");
const QString kPergunta = QStringLiteral("Salvar alterações no registro atual antes de fechar?");
const QString kPaginas = QStringLiteral("FPageControl");
constexpr int kPaginaSaldos = 1;
const int kCorTitulo = Nutilestilo::RGB(255, 207, 155);   // light orange
const int kCorAlterada = Nutilestilo::RGB(0, 128, 0);     // green

// The page's accounts with their balance of the chosen type and date, one row at most per
// account (only that type: a sum of "LN" and "LS" shown on a "LS" page would be saved into the
// "LS" row).
const QString kCursorPagina = QStringLiteral(
    "select P.CONTACTB, P.TIPOCONTA, P.CLASSIFCONTA, P.DESCRCONTA, L.NATUREZASALDO, L.VALORSALDO "
    "from PlanoEspec P left JOIN IMPLSALDOCTB L ON "
    "P.CODIGOEMPRESA = L.CODIGOEMPRESA AND P.CONTACTB = L.CONTACTB AND L.CODIGOESTAB = :pCodigoEstab AND "
    "L.CODIGOMOEDA = :pCodigoMoeda AND L.TIPOLANCAMENTO = :pTipoLcto AND L.DATASALDO = :pDataSaldo "
    "WHERE P.CODIGOEMPRESA = :pCodigoEmpresa and P.CLASSIFCONTA LIKE :pClassif");
const QString kCursorImplSaldo = QStringLiteral(
    "select L.CONTACTB, L.NATUREZASALDO, L.VALORSALDO FROM IMPLSALDOCTB L WHERE L.CODIGOEMPRESA = :pCodigoEmpresa "
    "AND L.CODIGOESTAB = :pCodigoEstab AND L.CODIGOMOEDA = :pCodigoMoeda AND L.DATASALDO = :pDataSaldo AND "
    "L.TIPOLANCAMENTO = :pTipoLcto");
const QString kExcluir = QStringLiteral(
    "delete from IMPLSALDOCTB where CODIGOEMPRESA = ? and CODIGOESTAB = ? and CODIGOMOEDA = ? and "
    "TIPOLANCAMENTO = ? and CONTACTB = ? and DATASALDO = ?");
// the managerial split of a deleted balance goes with it
const QString kExcluirGerenciais = QStringLiteral(
    "delete from IMPLSALDOGER where CODIGOEMPRESA = ? and CODIGOESTAB = ? and CODIGOMOEDA = ? and "
    "TIPOLANCAMENTO = ? and CONTACTB = ?");
const QString kIncluir = QStringLiteral(
    "insert into IMPLSALDOCTB (CODIGOEMPRESA, CODIGOESTAB, CODIGOMOEDA, TIPOLANCAMENTO, CONTACTB, DATASALDO, "
    "NATUREZASALDO, VALORSALDO, ORIGEMDADO, CODIGOUSUARIO, DATAHORAIMPLSALDOCTB) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString kAlterar = QStringLiteral(
    "UPDATE IMPLSALDOCTB SET VALORSALDO = ?, NATUREZASALDO = ? WHERE CODIGOEMPRESA = ? and CODIGOESTAB = ? and "
    "CODIGOMOEDA = ? and TIPOLANCAMENTO = ? and CONTACTB = ? and DATASALDO = ?");

int Inteiro(const QString& texto)
{
    return int(Nutilproduto::TextoParaInt64(texto.trimmed(), 0));
}

} // namespace

void TMapMTEhAtivoPassivo::Vincular(TnClientDataSet& ds)
{
    const auto f = [&ds](const char* nome) { return ds.FindField(QString::fromLatin1(nome)); };
    CONTACTB = f("CONTACTB");
    TIPO = f("TIPO");
    CONTROLE = f("CONTROLE");
    TIPOCONTA = f("TIPOCONTA");
    ClassificacaoConta = f("ClassificacaoConta");
    NATUREZASALDO = f("NATUREZASALDO");
    TIPOLANCAMENTO = f("TIPOLANCAMENTO");
    VALORSALDO = f("VALORSALDO");
    ID = f("ID");
    IDPARENT = f("IDPARENT");
    ALTERADO = f("ALTERADO");
    VALORCARREGADO = f("VALORCARREGADO");
    NATUREZACARREGADA = f("NATUREZACARREGADA");
}

TVornDPConfigImplantacaoSaldos::TVornDPConfigImplantacaoSaldos()
{
    Menu.categoria = QStringLiteral("02 Movimentos");
    Menu.caption = QStringLiteral("Implantação Saldos Contábeis Tipo Balanço");
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(QStringLiteral("pCodigoEmpresa"), QStringLiteral("Empresa"), T::Inteiro)
            .Dicionario(QStringLiteral("CODIGOEMPRESA")).Requerido(),
        TnDefParam(QStringLiteral("pCodigoEstab"), QStringLiteral("Filial"), T::Inteiro)
            .Dicionario(QStringLiteral("CodigoEstab")).Requerido(),
        TnDefParam(QStringLiteral("pCodigoMoeda"), QStringLiteral("Código Moeda"), T::Inteiro)
            .Dicionario(QStringLiteral("CODIGOMOEDA")).Requerido(),
        TnDefParam(QStringLiteral("pDataSaldo"), QStringLiteral("Data Saldo"), T::Data)
            .Dicionario(QStringLiteral("DICDATA")).Requerido().Hint(QStringLiteral("Informe a data final")),
        TnDefParam(QStringLiteral("pTipoLancamento"), QStringLiteral("Tipo Lançamento"), T::Combo, QStringLiteral("LN"))
            .Itens(QStringLiteral("Normal=LN;Societário=LS;Fiscal=LF;")).Requerido()
            .Hint(QStringLiteral("Informe o Tipo de Lançamento")),
    });
    npqPowerParam.npqPowerParamParamChange = [this](TnpqPowerParam* pq, TnParam* p) { npqPowerParamParamChange(pq, p); };
    CriarPagina(m_ativo, QStringLiteral("MTEhAtivo"), QStringLiteral("1"), true);
    CriarPagina(m_passivo, QStringLiteral("MTEhPassivo"), QStringLiteral("2"), false);
}

TVornDPConfigImplantacaoSaldos::~TVornDPConfigImplantacaoSaldos()
{
    delete FForm;
}

void TVornDPConfigImplantacaoSaldos::CriarPagina(Pagina& p, const QString& nome, const QString& grupo, bool controle)
{
    p.grupo = grupo;
    p.tabela = std::make_unique<TnClientDataSetMem>(nome);
    TnClientDataSetMem& t = *p.tabela;
    t.AddField(QStringLiteral("CONTACTB"), ftLargeint)->DisplayLabel = QStringLiteral("Conta Contábil");
    t.AddField(QStringLiteral("TIPO"), ftString, 1)->DisplayLabel = QStringLiteral("S/A");
    if (controle)
        t.AddField(QStringLiteral("CONTROLE"), ftString, 5)->DisplayLabel = QStringLiteral("+/-");
    t.AddField(QStringLiteral("TIPOCONTA"), ftInteger)->DisplayLabel = QStringLiteral("S/A");
    t.AddField(QStringLiteral("ClassificacaoConta"), ftString, 100)->DisplayLabel =
        QStringLiteral("Classificação / Descrição");
    t.AddField(QStringLiteral("NATUREZASALDO"), ftInteger)->DisplayLabel = QStringLiteral("Natureza");
    t.AddField(QStringLiteral("TIPOLANCAMENTO"), ftInteger)->DisplayLabel = QStringLiteral("Tipo Lançamento");
    TField* valor = t.AddField(QStringLiteral("VALORSALDO"), ftFMTBcd, 2, false, 18);
    valor->DisplayLabel = QStringLiteral("Valor Saldo");
    valor->DisplayFormat = QStringLiteral("#,##0.00");
    t.AddField(QStringLiteral("ID"), ftLargeint);
    t.AddField(QStringLiteral("IDPARENT"), ftLargeint);
    t.AddField(QStringLiteral("ALTERADO"), ftInteger);
    t.AddField(QStringLiteral("VALORCARREGADO"), ftFMTBcd, 2, false, 18);
    t.AddField(QStringLiteral("NATUREZACARREGADA"), ftInteger);
    t.CreateDataSet();
    t.SetLogChanges(false);
    p.mapa.Vincular(t);
    p.mapa.NATUREZASALDO->Items = {QStringLiteral("Débito=1"), QStringLiteral("Crédito=-1")};
    for (TField* oculto : {p.mapa.CONTROLE, p.mapa.TIPOCONTA, p.mapa.TIPOLANCAMENTO, p.mapa.ID, p.mapa.IDPARENT,
                           p.mapa.ALTERADO, p.mapa.VALORCARREGADO, p.mapa.NATUREZACARREGADA})
        if (oculto)
            oculto->Visible = false;
    // only the value and the nature are typed
    for (TField* fixo : {p.mapa.CONTACTB, p.mapa.TIPOCONTA, p.mapa.ClassificacaoConta, p.mapa.TIPO, p.mapa.TIPOLANCAMENTO})
        fixo->ReadOnly = true;
    t.BeforeEdit = [this, &p](TnClientDataSet*) { FMTEhDataSetBeforeEdit(p); };
    // the grid the user moves in is the one searched
    t.AfterScroll = [this, &p](TnClientDataSet*) {
        if (!m_congeladas && m_gradeAtivo && m_gradePassivo)
            FDBGridEhPesquisa = &p == &m_passivo ? m_gradePassivo : m_gradeAtivo;
    };
    t.BeforePost = [this, &p](TnClientDataSet*) { FMTEhDataSetBeforePost(p); };
    AddComponent<TnClientDataSetMem>(nome, &t);
}

// ---------------------------------------------------------------- parameters

QDate TVornDPConfigImplantacaoSaldos::DataSaldo(int codigoEmpresa)
{
    const QDate inicio = Nutilproduto::ParaData(Nutilproduto::PegarValor(
        QStringLiteral("select DATAINICIALEXERC from CFGEMPRESACTB where CODIGOEMPRESA = ?"), {codigoEmpresa}));
    return inicio.isValid() ? inicio.addDays(-1) : QDate::currentDate();
}

void TVornDPConfigImplantacaoSaldos::npqPowerParamParamChange(TnpqPowerParam*, TnParam* p)
{
    if (!p)
        return;
    const QString alias = p->Alias();
    if (alias.compare(QLatin1String("pDataSaldo"), Qt::CaseInsensitive) == 0) {
        p->SetHabilitado(false);
    } else if (alias.compare(QLatin1String("pCodigoEstab"), Qt::CaseInsensitive) == 0) {
        const QString ativa = ExternalVar(QStringLiteral("gCodigoEstabAtiva")).trimmed();
        if (!ativa.isEmpty() && p->GetAsString().trimmed() != ativa)
            p->SetValue(ativa);
        p->SetHabilitado(false);
    } else if (alias.compare(QLatin1String("pCodigoEmpresa"), Qt::CaseInsensitive) == 0) {
        const int empresa = Inteiro(p->GetAsString());
        if (empresa != 0)
            npqPowerParam.Param(QStringLiteral("pDataSaldo")).SetAsDate(DataSaldo(empresa));
    }
}

void TVornDPConfigImplantacaoSaldos::LerParametros()
{
    F.empresa = Inteiro(npqPowerParam.Param(QStringLiteral("pCodigoEmpresa")).GetAsString());
    F.estab = Inteiro(npqPowerParam.Param(QStringLiteral("pCodigoEstab")).GetAsString());
    F.moeda = Inteiro(npqPowerParam.Param(QStringLiteral("pCodigoMoeda")).GetAsString());
    F.dataSaldo = npqPowerParam.Param(QStringLiteral("pDataSaldo")).GetAsDate();
    F.tipo = npqPowerParam.Param(QStringLiteral("pTipoLancamento")).GetAsString().trimmed();
    F.usuario = Nutilsessao::CodigoUsuario();
    F.origem = 2;
}

// ---------------------------------------------------------------- load

void TVornDPConfigImplantacaoSaldos::Executar()
{
    TnDMPowerParam::Executar();
    LerParametros();
    if (Nutilform::TnForm* form = Form())
        if (auto* pc = form->Find<Nutilform::TnPageControl>(kPaginas); pc && pc->PaginaAtiva() != kPaginaSaldos) {
            // the run itself is what leaving the parameters asks for
            m_congeladas = true;
            const auto fim = qScopeGuard([this] { m_congeladas = false; });
            pc->SetPaginaAtiva(kPaginaSaldos);
        }
    Carregar();
}

void TVornDPConfigImplantacaoSaldos::Carregar()
{
    m_congeladas = true;
    for (Pagina* p : {&m_ativo, &m_passivo}) {
        p->tabela->DisableControls();
        p->tabela->EmptyDataSet();
        p->marcadas.clear();
        p->comRegistro.clear();
    }
    const auto fim = qScopeGuard([this] {
        for (Pagina* p : {&m_ativo, &m_passivo}) {
            p->tabela->First();
            p->tabela->EnableControls();
        }
        m_congeladas = false;
    });
    const QVariantMap params{{QStringLiteral("pCodigoEmpresa"), F.empresa}, {QStringLiteral("pCodigoEstab"), F.estab},
                             {QStringLiteral("pCodigoMoeda"), F.moeda}, {QStringLiteral("pDataSaldo"), F.dataSaldo},
                             {QStringLiteral("pTipoLcto"), F.tipo}};
    auto armazenados = ConexaoHost().ExecuteQuery(kCursorImplSaldo, params);
    QSet<qint64> comRegistro;
    while (armazenados->Next())
        comRegistro.insert(Nutilproduto::ParaInt64(armazenados->Value(0)));
    // the liabilities page first, then the assets page
    for (Pagina* p : {&m_passivo, &m_ativo}) {
        p->comRegistro = comRegistro;
        TotalizarContasTitulos(*p);
    }
}

void TVornDPConfigImplantacaoSaldos::TotalizarContasTitulos(Pagina& p)
{
    std::unique_ptr<TnPlanoSaldo> plano = TnPlanoSaldoRepositorio::NovoPlanoSaldo(F.empresa, p.grupo);
    QVariantMap params{{QStringLiteral("pCodigoEstab"), F.estab}, {QStringLiteral("pCodigoMoeda"), F.moeda},
                       {QStringLiteral("pTipoLcto"), F.tipo}, {QStringLiteral("pDataSaldo"), F.dataSaldo},
                       {QStringLiteral("pCodigoEmpresa"), F.empresa}, {QStringLiteral("pClassif"), p.grupo + QStringLiteral(".%")}};
    auto cur = ConexaoHost().ExecuteQuery(kCursorPagina, params);
    while (cur->Next()) {
        if (cur->Value(1).toInt() == 1 || cur->Value(5).isNull())
            continue;
        const qint64 conta = Nutilproduto::ParaInt64(cur->Value(0));
        const qint64 unidades = TnPlanoSaldo::Unidades(Decimal::FromVariant(cur->Value(5)));
        if (cur->Value(4).toInt() == 1)
            plano->AdicionarDebito(conta, unidades);
        else
            plano->AdicionarCredito(conta, unidades);
    }
    plano->OrdenarPrimeiroNivel();
    TnClientDataSetMem& t = *p.tabela;
    const TMapMTEhAtivoPassivo& m = p.mapa;
    plano->Percorrer([&](const TnPlanoSaldoItem& item) {
        t.Append();
        m.ClassificacaoConta->SetAsString(item.Classificacao() + QStringLiteral("  ") + item.Descricao());
        m.VALORSALDO->SetAsDecimal(item.SaldoAtual());
        m.CONTACTB->SetAsLargeInt(item.Conta());
        m.ID->SetAsLargeInt(item.Conta());
        m.TIPOCONTA->SetAsInteger(item.TipoConta());
        m.NATUREZASALDO->SetAsInteger(item.Natureza());
        if (item.Pai())
            m.IDPARENT->SetAsLargeInt(item.Pai()->Conta());
        m.TIPO->SetAsString(item.Titulo() ? QStringLiteral("S") : QStringLiteral("A"));
        const bool semRegistro = !item.Titulo() && !p.comRegistro.contains(item.Conta()) && !item.SaldoAtual().IsZero();
        m.ALTERADO->SetAsInteger(semRegistro ? maSemRegistro : maSemAlteracao);
        m.VALORCARREGADO->SetAsDecimal(item.SaldoAtual());
        m.NATUREZACARREGADA->SetAsInteger(item.Natureza());
        t.Post();
    });
}

// ---------------------------------------------------------------- typing

void TVornDPConfigImplantacaoSaldos::FMTEhDataSetBeforeEdit(Pagina& p)
{
    if (p.mapa.TIPOCONTA->AsInteger() == 1)
        Abort();   // title accounts total their children
    if (m_gradeAtivo && m_gradePassivo)
        FDBGridEhPesquisa = &p == &m_passivo ? m_gradePassivo : m_gradeAtivo;
}

void TVornDPConfigImplantacaoSaldos::FMTEhDataSetBeforePost(Pagina& p)
{
    const TMapMTEhAtivoPassivo& m = p.mapa;
    if (m_congeladas || m.TIPOCONTA->AsInteger() == 1)
        return;
    // the mark compares the row with what was loaded, so a row typed back to it writes nothing
    const Decimal valor = m.VALORSALDO->AsDecimal();
    const int natureza = m.NATUREZASALDO->IsNull() ? m.NATUREZACARREGADA->AsInteger() : m.NATUREZASALDO->AsInteger();
    const bool mudou = valor != m.VALORCARREGADO->AsDecimal() || natureza != m.NATUREZACARREGADA->AsInteger();
    const qint64 conta = m.CONTACTB->AsLargeInt();
    const int anterior = m.ALTERADO->AsInteger();
    int marca = anterior == maSemRegistro ? maSemRegistro : maSemAlteracao;
    if (mudou && p.comRegistro.contains(conta))
        marca = valor.IsZero() ? maExcluir : maAlterar;
    else if (mudou && !valor.IsZero())
        marca = maIncluir;
    m.ALTERADO->SetAsInteger(marca);
    if (marca == maIncluir || marca == maAlterar || marca == maExcluir)
        p.marcadas.insert(conta);
    else
        p.marcadas.remove(conta);
}

// ---------------------------------------------------------------- save

void TVornDPConfigImplantacaoSaldos::ConferirLinhas()
{
    // the register's rules, before anything is written
    for (Pagina* p : {&m_ativo, &m_passivo}) {
        TnClientDataSetMem& t = *p->tabela;
        for (int linha = 0; linha < t.RecordCount(); ++linha)
            t.NaLinha(linha, [&] {
                const qint64 conta = p->mapa.CONTACTB->AsLargeInt();
                if (!p->marcadas.contains(conta))
                    return;
                const QString nome = p->mapa.ClassificacaoConta->AsString().trimmed();
                if (p->mapa.VALORSALDO->AsDecimal() < Decimal())
                    throw Exception(nome + QStringLiteral(": ") + Woconsts::VornSImplSaldoCtbValorInvalido());
                const QVariant tipo = Nutilproduto::PegarValor(
                    QStringLiteral("select TIPOCONTA from PLANOESPEC where CODIGOEMPRESA = ? and CONTACTB = ?"),
                    {F.empresa, conta});
                if (!tipo.isValid() || tipo.isNull() || tipo.toInt() != 2)
                    throw Exception(nome + QStringLiteral(": ") + kAnalitica);
            });
    }
}

std::vector<TVornDPConfigImplantacaoSaldos::Comando> TVornDPConfigImplantacaoSaldos::Comandos() const
{
    std::vector<Comando> comandos;
    const QDateTime agora = Nutilsessao::Agora();
    for (const Pagina* p : {&m_ativo, &m_passivo}) {
        TnClientDataSetMem& t = *p->tabela;
        const TMapMTEhAtivoPassivo& m = p->mapa;
        for (int linha = 0; linha < t.RecordCount(); ++linha)
            t.NaLinha(linha, [&] {
                const qint64 conta = m.CONTACTB->AsLargeInt();
                if (m.TIPOCONTA->AsInteger() != 2 || !p->marcadas.contains(conta))
                    return;
                const QVariant valor = m.VALORSALDO->AsDecimal().ToVariant();
                const int natureza = m.NATUREZASALDO->AsInteger();
                switch (m.ALTERADO->AsInteger()) {
                case maExcluir:
                    comandos.push_back({kExcluirGerenciais, {F.empresa, F.estab, F.moeda, F.tipo, conta}, conta, -1});
                    comandos.push_back({kExcluir, {F.empresa, F.estab, F.moeda, F.tipo, conta, F.dataSaldo}, conta});
                    break;
                case maIncluir:
                    if (!m.VALORSALDO->AsDecimal().IsZero())
                        comandos.push_back({kIncluir,
                                            {F.empresa, F.estab, F.moeda, F.tipo, conta, F.dataSaldo, natureza, valor,
                                             F.origem, F.usuario, agora},
                                            conta});
                    break;
                case maAlterar:
                    comandos.push_back(
                        {kAlterar, {valor, natureza, F.empresa, F.estab, F.moeda, F.tipo, conta, F.dataSaldo}, conta});
                    break;
                default:
                    break;
                }
            });
    }
    return comandos;
}

void TVornDPConfigImplantacaoSaldos::Salvarconfiguraes1Click()
{
    for (Pagina* p : {&m_ativo, &m_passivo})
        p->tabela->CheckBrowseMode();
    ConferirLinhas();
    const std::vector<Comando> comandos = Comandos();
    TnDMConexao& con = ConexaoHost();
    try {
        GuardaTransacao transacao(con);
        for (const Comando& c : comandos) {
            QVariantMap nomeados;
            const QString sql = Nutilproduto::ParametrosNomeados(c.sql, c.params, nomeados);
            // every statement of a balance reaches exactly its own row
            const int linhas = con.ExecuteDirect(sql, nomeados);
            if (c.linhas >= 0 && linhas != c.linhas)
                throw Exception(QStringLiteral("Conta %1: o saldo implantado não foi encontrado.").arg(c.conta));
        }
        transacao.Commit();
    } catch (const std::exception& e) {
        throw Exception(kSalvarErro + QLatin1Char('\n') + QString::fromUtf8(e.what()));
    }
    Carregar();
}

void TVornDPConfigImplantacaoSaldos::VerificarAlteracaoPendente()
{
    if (!TeveAlteracao())
        return;
    if (nMessageDlg(kPergunta, TnTipoDlg::Confirmacao, {QStringLiteral("Sim"), QStringLiteral("Não")}) == 0)
        Salvarconfiguraes1Click();
}

// ---------------------------------------------------------------- form

void TVornDPConfigImplantacaoSaldos::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    if (!form || !Nutilform::ClasseRegistrada(GetFormClass()))
        return;
    if (FForm)
        RemoveComponent(GetFormClass());
    delete FForm;
    FForm = Nutilform::CriarDMNovo(GetFormClass(), this);
    if (!FForm)
        return;
    // held by name: the desktop opens no result window for it
    AddComponent<TnDM>(GetFormClass(), FForm);
    FForm->DepoisConfigurar(form);
}

void TVornDPConfigImplantacaoSaldos::FormRemovido(Nutilform::TnForm* form)
{
    TnDMPowerParam::FormRemovido(form);
    m_gradeAtivo = m_gradePassivo = FDBGridEhPesquisa = nullptr;
}

void TVornDPConfigImplantacaoSaldos::nPageControlOnChanging(Nutilform::TnPageControl& pc, bool& permitir)
{
    if (m_congeladas)
        return;
    try {
        if (pc.PaginaAtiva() == kPaginaSaldos)
            VerificarAlteracaoPendente();
        else if (Nutilform::TnForm* form = Form(); form && form->FindAction(QStringLiteral("actExecutar")))
            form->FindAction(QStringLiteral("actExecutar"))->Execute();
    } catch (const std::exception& e) {
        permitir = false;
        nMessageDlg(QString::fromUtf8(e.what()), TnTipoDlg::Erro);
    }
}

void TVornDPConfigImplantacaoSaldos::nDBGridEhDrawColumnCell(Nutilform::TnGrade&, TField* campo, TnEstilo& estilo)
{
    TnClientDataSet* ds = campo ? campo->DataSet() : nullptr;
    TField* tipo = ds ? ds->FindField(QStringLiteral("TIPOCONTA")) : nullptr;
    TField* marca = ds ? ds->FindField(QStringLiteral("ALTERADO")) : nullptr;
    if (!tipo || !marca)
        return;
    if (tipo->AsInteger() == 1)
        estilo.corFundo = kCorTitulo;
    const int m = marca->AsInteger();
    if (m != maSemAlteracao && m != maSemRegistro)
        estilo.cor = kCorAlterada;
}

void TVornDPConfigImplantacaoSaldos::SetGrades(Nutilform::TnGrade* ativo, Nutilform::TnGrade* passivo)
{
    m_gradeAtivo = ativo;
    m_gradePassivo = passivo;
    FDBGridEhPesquisa = nullptr;
}

void TVornDPConfigImplantacaoSaldos::Refresh()
{
    TnDMPowerParam::Refresh();
    const QString empresa = ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed();
    const QString estab = ExternalVar(QStringLiteral("gCodigoEstabAtiva")).trimmed();
    TnParam& pEmpresa = npqPowerParam.Param(QStringLiteral("pCodigoEmpresa"));
    TnParam& pEstab = npqPowerParam.Param(QStringLiteral("pCodigoEstab"));
    if (pEmpresa.GetAsString().trimmed() != empresa || pEstab.GetAsString().trimmed() != estab) {
        VerificarAlteracaoPendente();
        if (Nutilform::TnForm* form = Form())
            if (auto* pc = form->Find<Nutilform::TnPageControl>(kPaginas)) {
                m_congeladas = true;
                const auto fim = qScopeGuard([this] { m_congeladas = false; });
                pc->SetPaginaAtiva(0);
            }
        for (Pagina* p : {&m_ativo, &m_passivo}) {
            p->tabela->EmptyDataSet();
            p->marcadas.clear();
        }
    }
    pEmpresa.SetValue(empresa);
    pEstab.SetValue(estab);
}

// ---------------------------------------------------------------- search

bool TVornDPConfigImplantacaoSaldos::Pesquisar(const QString& texto, int aPartirDe)
{
    Nutilform::TnGrade* grade = FDBGridEhPesquisa ? FDBGridEhPesquisa : m_gradeAtivo;
    if (!grade)
        return false;
    FDBGridEhPesquisa = grade;
    if (grade->PesquisarTexto(texto, aPartirDe))
        return true;
    nMessageDlg(QStringLiteral("Texto não encontrado!!"), TnTipoDlg::Informacao);
    grade->IrPara(1);
    return false;
}

void TVornDPConfigImplantacaoSaldos::actPesquisarExecute()
{
    QString texto = FUltPesquisa;
    if (!nInputQuery(QStringLiteral("Pesquisar..."), QStringLiteral("Informe um texto para pesquisa:"), texto)
        || texto.trimmed().isEmpty())
        return;
    FUltPesquisa = texto;
    Pesquisar(texto, 1);
}

void TVornDPConfigImplantacaoSaldos::actPesquisarNextExecute()
{
    Nutilform::TnGrade* grade = FDBGridEhPesquisa ? FDBGridEhPesquisa : m_gradeAtivo;
    if (FUltPesquisa.isEmpty() || !grade) {
        actPesquisarExecute();
        return;
    }
    Pesquisar(FUltPesquisa, grade->LinhaAtual() + 1);
}
