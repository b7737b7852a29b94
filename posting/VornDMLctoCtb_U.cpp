// Journal-entry register: the row, its defaults, the company configuration it caches, typing
// accounts and histories, and the validation that guards every save of an entry line.
#include "posting/VornDMLctoCtb_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/NutildbDataSet_U.h"
#include "host/db/Nutildb_U.h"
#include "host/db/Nutilsequence_U.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDMDireitoUsuario_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/NDatasetRegLog_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NFisFraMsgInfo_U.h"
#include "host/framework/NMensagem_U.h"
#include "host/framework/NFormVisual_U.h"
#include "host/framework/NEventosForm_U.h"
#include "host/framework/NForm_U.h"
#include "host/framework/Nutilsessao_U.h"
#include "host/product/ControleExercicioSocialCtb_U.h"
#include "host/product/NControleCtbLimiteUsuario_U.h"
#include "host/product/NControleTransacao_U.h"
#include "host/product/NUtilCtb_U.h"
#include "host/product/NUtilFCONT_U.h"
#include "host/product/NUtilOpcaoIFRS_U.h"
#include "host/product/NUtilSPEDContabil_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Vornsfuncoes_U.h"
#include "host/product/Woconsts_U.h"
#include "host/product/Wosfuncoes_U.h"
#include "posting/NServicoLctoCtbExcluido_U.h"
#include "posting/VornGerencialLctoCtb_U.h"
#include "posting/VornServicoAtividade_U.h"
#include "posting/VornCompanheirosLctoCtb_U.h"
#include "posting/VornTelaLctoCtb_U.h"
#include "host/product/NUtilControleLctoPadrao_U.h"

#include <QJsonObject>
#include <algorithm>
#include <utility>

namespace {

const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");

// Value of a configuration column by name, whatever case the engine gave it.
QVariant Coluna(const QVariantMap& linha, const QString& nome)
{
    for (auto it = linha.cbegin(); it != linha.cend(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.value();
    return QVariant();
}

bool Nulo(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A flag column: true exactly when it reads "1"; `padrao` when null.
bool Flag(const QVariantMap& linha, const QString& nome, bool padrao)
{
    const QVariant v = Coluna(linha, nome);
    return Nulo(v) ? padrao : nVarToStr(v).trimmed() == QLatin1String("1");
}

QDate ParaData(const QVariant& v)
{
    if (Nulo(v))
        return QDate();
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return Nutilproduto::ParaData(v);
    return StrToDateDef(v.toString());
}

QString Dt(const QDate& d) { return Nutilproduto::DataParaTexto(d); }

TnCampoCadastro Campo(const char* nome, TFieldType tipo, int tamanho = 0, const char* caption = "")
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption));
}

TnDescricaoCadastro DescricaoLctoCtb()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LCTOCTB");
    d.chave = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");
    d.ordem = QStringLiteral("CodigoEmpresa,ChaveLctoCtb");
    d.caption = QStringLiteral("Lançamentos Contábeis");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.cadCons = QStringLiteral("TVornDCLctoCtb");
    d.colunasEdicao = 4;
    d.menu.categoria = QStringLiteral("02 Movimentos");
    d.menu.caption = QStringLiteral("Lançamentos Contábeis");
    d.menu.pacote = QStringLiteral("Entry");
    d.menu.atalho = QStringLiteral("Shift+Ctrl+L");
    d.menu.imagem = 100;
    const QString regraMoeda = QStringLiteral("EXTERNO(\"UTILIZAMOEDAFUNC\" , [CODIGOEMPRESA,CODIGOESTAB,DATALCTOCTB])");
    auto& c = d.campos;
    c.push_back(Campo("CODIGOEMPRESA", ftSmallint).Requerido().Oculto()
                    .Vinculo(QStringLiteral("EMPRESA"), QStringLiteral("CODIGOEMPRESA"), QStringLiteral("Empresa")));
    c.push_back(Campo("CHAVELCTOCTB", ftInteger).Requerido()
                    .AutoIncrementar(QStringLiteral("DYN_GENCHAVELCTOCTB(CODIGOEMPRESA)")));
    c.push_back(Campo("CODIGOLCTOPROG", ftSmallint, 0, "Lançamento Programado").Dicionario(QStringLiteral("CODIGOLCTOPROGESPEC"))
                    .Vinculo(QStringLiteral("TABLCTOCTBPROGESPEC"), QStringLiteral("CODIGOEMPRESA;CODIGOLCTOPROG"),
                             QStringLiteral("Lançamento Programado")));
    c.push_back(Campo("CODIGOESTAB", ftSmallint).Requerido()
                    .Vinculo(QStringLiteral("ESTAB"), QStringLiteral("CODIGOEMPRESA;CODIGOESTAB"), QStringLiteral("Filial")));
    c.push_back(Campo("CODIGOLOTECTB", ftInteger)
                    .Vinculo(QStringLiteral("LOTECTB"), QStringLiteral("CODIGOEMPRESA;CODIGOLOTECTB"), QStringLiteral("Lote")));
    c.push_back(Campo("DATALCTOCTB", ftDate, 0, "Data").Requerido().Formato(QStringLiteral("dd/mm/yyyy - dddd"))
                    .Hint(QStringLiteral("Data do lançamento contábil")));
    c.push_back(Campo("TIPOLANCAMENTO", ftFixedChar, 2, "Tipo Lançamento").Requerido()
                    .Itens(QStringLiteral("Normal=LN;Societário=LS;Fiscal=LF"))
                    .Hint(QStringLiteral("Informe o tipo do lançamento para o controle dos saldos")));
    c.push_back(Campo("NUMERODCTO", ftString, 20, "Número Documento").Hint(QStringLiteral("Número do documento")));
    c.push_back(Campo("CODIGOORIGLCTOCTB", ftString, 2));
    c.push_back(Campo("CONTACTBDEB", ftLargeint, 0, "Debite").Dicionario(QStringLiteral("CONTACTB")));
    c.push_back(Campo("CONTACTBCRED", ftLargeint, 0, "Credite").Dicionario(QStringLiteral("CONTACTB")));
    c.push_back(Campo("CODIGOHISTCTB", ftSmallint).Dicionario(QStringLiteral("CODIGOHISTCTBATIVO")));
    c.push_back(Campo("COMPLHIST", ftString, 300, "Complemento").Hint(QStringLiteral("Complemento do histórico contábil")));
    c.push_back(Campo("COTACAOMOEDA", ftFMTBcd, 8, "Cotação").Precisao(18).Formato(QStringLiteral("##0.00######"))
                    .RegraHabilitado(regraMoeda).RegraVisivel(regraMoeda));
    c.push_back(Campo("VALORLCTOMOEDA", ftFMTBcd, 2, "Valor").Precisao(18).RegraHabilitado(regraMoeda).RegraVisivel(regraMoeda));
    c.push_back(Campo("VALORLCTOCTB", ftFMTBcd, 2, "Valor R$").Precisao(18).Requerido().Formato(QStringLiteral("#,##0.00"))
                    .Hint(QStringLiteral("Valor do Lançamento Contábil")));
    c.push_back(Campo("LCTOCONCILDEB", ftFixedChar, 1).Oculto().Hint(QStringLiteral("Conciliação de débito")));
    c.push_back(Campo("LCTOCONCILCRED", ftFixedChar, 1).Oculto().Hint(QStringLiteral("Conciliação de crédito")));
    c.push_back(Campo("CODIGOUSUARIO", ftSmallint).Oculto().NaoImportar());
    c.push_back(Campo("DATAHORALCTOCTB", ftTimeStamp).Requerido().Oculto().NaoImportar()
                    .Hint(QStringLiteral("Data e Hora que foi efetuado o lançamento")));
    c.push_back(Campo("CHAVEORIGEM", ftString, 25).Oculto().Hint(QStringLiteral("Chave de Origem do Lançamento")));
    c.push_back(Campo("ORIGEMDADO", ftSmallint).Requerido().Oculto());
    c.push_back(Campo("TRANSCTB", ftLargeint, 0, "Transação").Dicionario(QStringLiteral("TRANSCTB")));
    c.push_back(Campo("CODIGOESTABORI", ftSmallint).Oculto());
    return d;
}

} // namespace

// ---------------------------------------------------------------- creation

TVornDMLctoCtb::TVornDMLctoCtb()
{
    Descricao = DescricaoLctoCtb();
    SetModoFetch(2);
    nDataSetProvider.TamanhoPagina = TnDataSetProvider::PaginaPadrao;
    nDataSetProvider.InsercoesEmGrupo = true;   // the update hooks act on edits and deletes only
    m_criacao = QDateTime::currentDateTime();
    m_antigos = std::make_unique<TValoresAntigosLctoCtb>();
}

TVornDMLctoCtb::~TVornDMLctoCtb()
{
    m_gerencial.reset();
    // modules the screen created under this register's name go with it
    if (!Importacao() && !Name().isEmpty())
        for (const char* classe : {"TVornDPGerarSaldoCtbIndividual", "TnDMValorSaldoDebCred", "TnDMLancamentoProgramado"})
            Nutilform::DestruirDM(QString::fromLatin1(classe), Name());
    if (m_controleTransacao && Importacao())
        m_controleTransacao->ZerarCache();
}

void TVornDMLctoCtb::DescreverClasse(Nutilform::TnClassInfo& info)
{
    using T = TVornDMLctoCtb;
    info.AddPropriedade<T, bool>(QStringLiteral("PodeLancarGerencial"), &T::PodeLancarGerencial, &T::SetPodeLancarGerencial);
    info.AddPropriedade<T, bool>(QStringLiteral("PodeLancarAtividade"), &T::PodeLancarAtividade, &T::SetPodeLancarAtividade);
    info.AddPropriedade<T, bool>(QStringLiteral("ApplyUpdatesManual"), &T::ApplyUpdatesManual, &T::SetApplyUpdatesManual);
    info.AddPropriedade<T, bool>(QStringLiteral("Automatico"), &T::Automatico, &T::SetAutomatico);
    info.AddPropriedade<T, bool>(QStringLiteral("AcessoMenu"), &T::AcessoMenu, &T::SetAcessoMenu);
    info.AddPropriedade<T, bool>(QStringLiteral("ModoAnalitico"), &T::ModoAnalitico, &T::SetModoAnalitico);
}

Nutilform::TnClassInfo TVornDMLctoCtb::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDMLctoCtb>(QStringLiteral("TVornDMLctoCtb"), Nutilform::TnTipoClasse::Cadastro);
}

void TVornDMLctoCtb::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    // an import's managerial rows are applied in the entry rows' transaction: it is opened
    // here and ended after them (a failed apply has rolled it back already)
    nDataSetProvider.BeforeApplyUpdates = [this](TnDataSetProvider*) {
        m_excluidosAplicacao.clear();
        if (m_pontoGerencial > 0)   // left by an apply that raised before its end
            nClientDataSet->DescartarSavePoint(std::exchange(m_pontoGerencial, 0));
        m_transacaoGerencial = Importacao() && PodeGerencial() && !m_applyUpdatesManual && m_gerencial
                               && m_gerencial->TemDMLctoGer();
        if (m_transacaoGerencial) {
            ConexaoHost().StartTransaction(1);
            // the rows as they are before the apply: a failed managerial apply puts them back pending
            m_pontoGerencial = nClientDataSet->SetSavePoint();
        }
    };
    TnClientDataSet* ds = nClientDataSet.get();
    ds->FieldByName(QStringLiteral("CONTACTBDEB"))->OnSetText = [this](TField* f, const QString& t) {
        nClientDataSetCONTACTBDEBSetText(f, t);
    };
    ds->FieldByName(QStringLiteral("CONTACTBCRED"))->OnSetText = [this](TField* f, const QString& t) {
        nClientDataSetCONTACTBCREDSetText(f, t);
    };
    ds->FieldByName(QStringLiteral("CODIGOHISTCTB"))->OnSetText = [this](TField* f, const QString& t) {
        nClientDataSetCODIGOHISTCTBSetText(f, t);
    };
    ds->FieldByName(QStringLiteral("CHAVELCTOCTB"))->OnSetText = [this](TField* f, const QString& t) {
        nClientDataSetCHAVELCTOCTBSetText(f, t);
    };
    ds->FieldByName(QStringLiteral("TRANSCTB"))->OnSetText = [this](TField* f, const QString& t) { Tela().TRANSCTBSetText(f, t); };
    ds->FieldByName(QStringLiteral("TRANSCTB"))->OnGetText = [this](TField* f, QString& texto, bool) {
        texto = Tela().TRANSCTBGetText(f);
    };
    if (Nutil::EhCloud())
        ds->FieldByName(QStringLiteral("COTACAOMOEDA"))->DisplayFormat = QStringLiteral("#,##0.00000000");
}

TField* TVornDMLctoCtb::GetnClientDataSetField(int indice) const
{
    return indice >= 0 && indice < nClientDataSet->FieldCount() ? nClientDataSet->Fields(indice) : nullptr;
}

bool TVornDMLctoCtb::TemTabela(const char* tabela)
{
    // the names are literals of this code: kept by the literal
    auto it = m_tabelas.constFind(tabela);
    if (it == m_tabelas.constEnd())
        it = m_tabelas.insert(tabela, Nutildb::ExisteTabela(ConexaoHost(), QString::fromLatin1(tabela)));
    return *it;
}

TVornDMLctoCtb::TContaPlano TVornDMLctoCtb::ContaPlano(int codigoEmpresa, qint64 conta)
{
    auto ler = [&] {
        TContaPlano c;
        if (!TemTabela("PLANOESPEC"))
            return c;
        const QVariantList l = Nutilproduto::PegarLinha(
            QStringLiteral("select TIPOCONTA, CLASSIFCONTA, TIPOCONTROLECONTABIL from PLANOESPEC "
                           "where CODIGOEMPRESA = ? and CONTACTB = ?"),
            {codigoEmpresa, conta});
        if (!l.isEmpty()) {
            c.Tipo = l.value(0);
            c.Classificacao = l.value(1).toString().trimmed();
            c.Controle = l.value(2).toString().trimmed();
        }
        return c;
    };
    // a screen register lives long and sees the chart as it is now
    return LerGuardado(m_contasPlano, QPair<int, qint64>{codigoEmpresa, conta}, Importacao(), ler);
}

QString TVornDMLctoCtb::ChaveEmpresa(const QVariant& empresa) const
{
    if (Nulo(empresa))
        return QString();
    const int e = empresa.toInt();
    if (m_textoEmpresa.isNull() || e != m_empresaTexto) {
        m_empresaTexto = e;
        m_textoEmpresa = QString::number(e);
    }
    return m_textoEmpresa;
}

QVariant TVornDMLctoCtb::Valor(const char* campo) const
{
    return CampoPorNome(campo)->Value();
}

void TVornDMLctoCtb::Definir(const char* campo, const QVariant& valor)
{
    TnSetValorManut(CampoPorNome(campo), valor);
}

// ---------------------------------------------------------------- menu and selection

QString TVornDMLctoCtb::PegarVerificaSelecao()
{
    TnDMPersonalizacao* p = nDMPersonalizacao();
    if (p && p->TemModulo(1))
        return QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL");
    return QString();
}

void TVornDMLctoCtb::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    TnMenuClasse menu = Descricao.menu;
    menu.indice = 0;
    GerarActionMenu(lista, menu, onExecute);
}

void TVornDMLctoCtb::ConfigurarTabela(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarTabela(sender);
    if (Nutil::EhCloud())
        return;
    // aliases, classifications and registration numbers go into these numeric fields
    for (const char* nome : {"CONTACTBDEB", "CONTACTBCRED", "CODIGOHISTCTB"})
        Campo(QString::fromLatin1(nome))->ValidChars.clear();
}

QVariant TVornDMLctoCtb::PegarCodigoEmpresa() const
{
    TField* f = AcharCampo("CODIGOEMPRESA");
    // a number that is there is never blank: only a text column is read as text
    if (f && nClientDataSet->Active() && !f->IsNull() && (!f->IsText() || !f->AsString().trimmed().isEmpty()))
        return f->AsInteger();
    const QVariant sel = SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa"));
    if (!Nulo(sel) && !nVarToStr(sel).trimmed().isEmpty())
        return sel.toInt();
    return QVariant();
}

int TVornDMLctoCtb::GetCodigoEmpresaSelecao()
{
    if (m_codigoEmpresaSelecao == 0 && !Importacao())
        m_codigoEmpresaSelecao = int(Nutilproduto::TextoParaInt64(SelecaoAtual().Texto(QStringLiteral("CodigoEmpresa")), 0));
    return m_codigoEmpresaSelecao;
}

QDate TVornDMLctoCtb::GetDataInicialSelecao()
{
    if (!m_dataInicialSelecao.isValid() && !Importacao())
        m_dataInicialSelecao = ParaData(SelecaoAtual().Valor(QStringLiteral("DataLctoCtb_MAIORIGUAL")));
    return m_dataInicialSelecao;
}

QDate TVornDMLctoCtb::GetDataFinalSelecao()
{
    if (!m_dataFinalSelecao.isValid() && !Importacao())
        m_dataFinalSelecao = ParaData(SelecaoAtual().Valor(QStringLiteral("DataLctoCtb_MENORIGUAL")));
    return m_dataFinalSelecao;
}

bool TVornDMLctoCtb::GetFilialSelecionada() const
{
    if (Importacao())
        return false;
    const QVariant v = SelecaoAtual().Valor(QStringLiteral("CodigoEstab"));
    return !Nulo(v) && Nutilproduto::TextoParaInt64(nVarToStr(v), 0) != 0;
}

void TVornDMLctoCtb::Refresh()
{
    m_dataInicialSelecao = QDate();
    m_dataFinalSelecao = QDate();
    m_chaveConfigEmpresa.clear();
    m_chaveCfgGuardada.clear();
    m_empresaLida = false;
    m_contasPlano.clear();
    m_historicosAtivos.clear();
    if (m_gerencial)
        m_gerencial->LimparCache();
    TnDMClientDataSet::Refresh();
    ExibirMsgInformacao();
    if (m_tela)
        m_tela->AposRefresh();
}

void TVornDMLctoCtb::ConfigurarCampo(TField* campo)
{
    TnDMClientDataSet::ConfigurarCampo(campo);
    if (m_tela && !Importacao())
        m_tela->ConfigurarCampo(campo);
}

void TVornDMLctoCtb::FormRemovido(Nutilform::TnForm* form)
{
    TnDMClientDataSet::FormRemovido(form);
    if (m_tela)
        m_tela->Notification(form);
}

void TVornDMLctoCtb::LimparChaveConfig()
{
    m_empresaLida = m_loteLido = m_planoLido = false;
    m_chaveCfgGuardada.clear();
    m_contasPlano.clear();
    m_historicosAtivos.clear();
    if (m_gerencial)
        m_gerencial->LimparCache();
    m_spedLido = m_ifrsLido = m_fcontLido = false;
    m_chaveUsuario.clear();
    ControleCTB().LimparChaveOld();
    UtilFCONT().LimparChave();
    ControleOpcaoIFRS().LimparChave();
    ControleSPEDContabil().LimparChaveOld();
    m_chaveSPED.clear();
    if (m_tela)
        m_tela->LimparSaldos();
}

QVariant TVornDMLctoCtb::PegarJsonConfigExtra()
{
    TnDMDireitoUsuario* direitos = nDMDireitoUsuario();
    QJsonObject o;
    // true when the user may NOT change the fixed data of programmed entries
    o.insert(QStringLiteral("DireitoAlteraDadoFixoLancamentoProg"),
             direitos && !direitos->TemDireito(QStringLiteral("DireitoAlteraDadoFixoLancamentoProg")));
    o.insert(QStringLiteral("UsaLote"), GetUsaLote());
    o.insert(QStringLiteral("UsaNumeroDcto"), GetUsaNumeroDcto());
    o.insert(QStringLiteral("FilialSelecionada"), GetFilialSelecionada());
    o.insert(QStringLiteral("UsaOrigemLctoCtb"), GetUsaOrigemLctoCtb());
    o.insert(QStringLiteral("DataInicialSelecao"), Dt(GetDataInicialSelecao()));
    o.insert(QStringLiteral("DataFinalSelecao"), Dt(GetDataFinalSelecao()));
    o.insert(QStringLiteral("PertenceLote"), GetPertenceLote());
    o.insert(QStringLiteral("DataInicialLote"), Dt(GetDataInicialLote()));
    o.insert(QStringLiteral("DataFinalLote"), Dt(GetDataFinalLote()));
    o.insert(QStringLiteral("EhOptanteIFRS"), GetEhOptanteIFRS());
    o.insert(QStringLiteral("UsaAtividades"), GetUsaAtividades());
    o.insert(QStringLiteral("UsaCentroCusto"), GetUsaCentroCusto());
    return QVariant(o);
}

// ---------------------------------------------------------------- configuration

void TVornDMLctoCtb::ConfigPadraoEmpresa()
{
    m_cfg.usaLote = true;
    m_cfg.usaNumeroDcto = true;
    m_cfg.usaCentroCusto = false;
    m_cfg.usaUltimosLcto = false;
    m_cfg.mostraCadLctoGer = true;
    m_cfg.usaOrigemLctoCtb = true;
    m_cfg.informaCodigoVek = true;
    m_cfg.usaDifLancamento = false;
    m_cfg.dataInicialCentroCusto = m_cfg.dataInicialExerc = m_cfg.dataFinalExerc = QDate();
    m_cfg.tipoExibeTituloSaldo = teNenhum;
    m_cfg.classifGerencial.clear();
}

void TVornDMLctoCtb::PegarConfigEmpresa(bool forcar)
{
    // the row's company is the one read: asked on every step of a save, answered from its number
    if (m_empresaLida && !forcar && m_numeroConfigEmpresa != 0 && !m_chaveConfigEmpresa.isEmpty()) {
        const TField* f = AcharCampo("CODIGOEMPRESA");
        if (f && !f->IsText() && nClientDataSet->Active() && !f->IsNull() && f->AsInteger() == m_numeroConfigEmpresa
            && !Nutil::EhCloud())
            return;
    }
    const QVariant empresa = PegarCodigoEmpresa();
    const QString chave = ChaveEmpresa(empresa);
    if (m_empresaLida && chave == m_chaveConfigEmpresa && !forcar && !Nutil::EhCloud())
        return;
    if (Nulo(empresa)) {
        ConfigPadraoEmpresa();
        m_cfg.usaAtividades = false;
        m_cfg.dataInicialAtividades = QDate();
        m_chaveConfigEmpresa.clear();
        m_empresaLida = true;
        m_chaveUsuario.clear();
        return;
    }
    if (TemTabela("CFGEMPRESACTB"))
        ControleCTB().SetCodigoEmpresa(empresa.toInt());
    // back to the company read last (a new row has no company until it is filled): nothing is read again
    if (!forcar && !Nutil::EhCloud() && chave == m_chaveCfgGuardada) {
        m_cfg = m_cfgGuardada;
        if (TemTabela("OPCAOIFRS"))
            ControleOpcaoIFRS().SetCodigoEmpresa(empresa.toInt());
        m_chaveUsuario.clear();
        m_chaveConfigEmpresa = chave;
        m_numeroConfigEmpresa = empresa.toInt();
        m_empresaLida = true;
        return;
    }
    static const TCfgEmpresaCtb semConfiguracao;
    const TCfgEmpresaCtb& cfg = TemTabela("CFGEMPRESACTB") ? ControleCTB().GetCFGEmpresaCtb() : semConfiguracao;
    if (!cfg.Existe || Nulo(Coluna(cfg.Linha, QStringLiteral("CODIGOEMPRESA")))) {
        ConfigPadraoEmpresa();
    } else {
        const QVariantMap& l = cfg.Linha;
        m_cfg.dataInicialExerc = ParaData(Coluna(l, QStringLiteral("DATAINICIALEXERC")));
        m_cfg.dataFinalExerc = ParaData(Coluna(l, QStringLiteral("DATAFINALEXERC")));
        m_cfg.usaOrigemLctoCtb = Flag(l, QStringLiteral("INFORMAORIGEMLCTOCTB"), true);
        m_cfg.usaNumeroDcto = Flag(l, QStringLiteral("NUMERODCTO"), true);
        m_cfg.usaLote = Flag(l, QStringLiteral("UTILLOTE"), true);
        m_cfg.usaCentroCusto = Flag(l, QStringLiteral("UTILCENTROCUSTO"), false);
        m_cfg.dataInicialCentroCusto = m_cfg.usaCentroCusto ? ParaData(Coluna(l, QStringLiteral("INICIOUTILCENTROCUSTO"))) : QDate();
        m_cfg.usaDifLancamento = Flag(l, QStringLiteral("UTILDIFERENCALCTOCTB"), false);
        const QVariant exibe = Coluna(l, QStringLiteral("EXIBEDESCTITDEBCRED"));
        if (Nulo(exibe)) {
            m_cfg.tipoExibeTituloSaldo = teNenhum;
        } else {
            bool ok = false;
            const int n = nVarToStr(exibe).trimmed().toInt(&ok);
            if (ok && n >= 0 && n <= 3)
                m_cfg.tipoExibeTituloSaldo = TnTipoExibeTituloSaldo(n);
        }
        m_cfg.usaUltimosLcto = Flag(l, QStringLiteral("UTILLISTAULTIMOSLCTOCTB"), false);
        m_cfg.informaCodigoVek = Flag(l, QStringLiteral("INFORMACODIGOVEK"), false);
        m_cfg.classifGerencial.clear();
        if (m_cfg.usaCentroCusto) {
            const QVariant naoMostra = Nutilproduto::PegarValor(QStringLiteral("select NAOMOSTRALCTOGERRAT from OPCAOSISTEMA"));
            if (!Nulo(naoMostra) && nVarToStr(naoMostra).trimmed() == QLatin1String("1"))
                m_cfg.mostraCadLctoGer = true;
            if (TemTabela("PLESPECCENCUS"))
                for (const QVariantList& r : Nutilproduto::PegarLinhas(
                         QStringLiteral("select distinct PE.CLASSIFCONTA from PLESPECCENCUS PC join PLANOESPEC PE "
                                        "on PE.CODIGOEMPRESA = PC.CODIGOEMPRESA and PE.CONTACTB = PC.CONTACTB "
                                        "where PC.CODIGOEMPRESA = ?"),
                         {empresa.toInt()}))
                    m_cfg.classifGerencial << r.value(0).toString();
        }
    }
    PegarConfigAtividade(empresa);
    m_cfgGuardada = m_cfg;
    m_chaveCfgGuardada = chave;
    m_chaveUsuario.clear();
    m_chaveConfigEmpresa = chave;
    m_numeroConfigEmpresa = empresa.toInt();
    m_empresaLida = true;
}

void TVornDMLctoCtb::PegarConfigAtividade(const QVariant& codigoEmpresa)
{
    if (Nulo(codigoEmpresa) || !TemTabela("OPCAOIFRS")) {
        m_cfg.usaAtividades = false;
        m_cfg.dataInicialAtividades = QDate();
        return;
    }
    ControleOpcaoIFRS().SetCodigoEmpresa(codigoEmpresa.toInt());
    m_cfg.usaAtividades = ControleOpcaoIFRS().GetCTRLAATIVIDADE();
    m_cfg.dataInicialAtividades = ControleOpcaoIFRS().GetDATAINIATIVIDADE();
}

void TVornDMLctoCtb::PegarConfigLote()
{
    TField* f = CampoPorNome("CODIGOLOTECTB");
    const QString codigo = nClientDataSet->Active() && !f->IsNull() ? f->AsString().trimmed() : QString();
    auto reset = [this] {
        m_pertenceLote = false;
        m_alteracaoLote = true;
        m_dataInicialLote = m_dataFinalLote = QDate();
        m_codigoOrigLote = QVariant();
    };
    if (codigo.isEmpty()) {
        reset();
    } else if (!m_loteLido || codigo != m_chaveLote || PegarCodigoEmpresa().toString() != m_chaveConfigEmpresa) {
        if (GetUsaLote()) {
            m_pertenceLote = true;
            const QVariantList r = !TemTabela("LOTECTB") ? QVariantList() : Nutilproduto::PegarLinha(
                QStringLiteral("select DATAINICIALLOTECTB, DATAFINALLOTECTB, SITUACAOLOTECTB, CODIGOORIGLCTOCTB "
                               "from LOTECTB where CODIGOEMPRESA = ? and CODIGOLOTECTB = ?"),
                {PegarCodigoEmpresa(), f->AsLargeInt()});
            m_dataInicialLote = r.isEmpty() ? QDate() : ParaData(r[0]);
            m_dataFinalLote = r.isEmpty() ? QDate() : ParaData(r[1]);
            m_alteracaoLote = r.isEmpty() || Nulo(r[2]) || r[2].toString().trimmed() != QLatin1String("1");
            m_codigoOrigLote = r.isEmpty() || Nulo(r[3]) ? QVariant(QString()) : QVariant(r[3].toString().trimmed());
        } else {
            reset();
        }
    }
    m_chaveLote = codigo;
    m_loteLido = true;
}

void TVornDMLctoCtb::PegarConfigUsuario()
{
    const int usuario = Nutilsessao::CodigoUsuario();
    if (usuario == 0) {
        m_usuarioLimitado = false;
        m_chaveUsuario = QStringLiteral("0");
        return;
    }
    PegarConfigEmpresa();
    const QString chave = QString::number(usuario);
    if (chave == m_chaveUsuario)
        return;
    TnDMDireitoUsuario* direitos = nDMDireitoUsuario();
    m_usuarioLimitado = direitos && !direitos->TemDireito(QStringLiteral("DireitoLctoCtb"));
    m_chaveUsuario = chave;
}

void TVornDMLctoCtb::PegarConfigPlano()
{
    const QVariant empresa = PegarCodigoEmpresa();
    if (Nulo(empresa)) {
        m_mascGrupos.clear();
        m_contasDupla.clear();
        m_planoLido = false;
        return;
    }
    const QString chave = QString::number(empresa.toInt());
    if (m_planoLido && chave == m_chavePlano)
        return;
    m_mascGrupos = Vornsfuncoes_u::PegarMascGrupos(empresa.toInt());
    m_contasDupla.clear();
    // double-entry accounts of the company's plan definitions (kept by the chart's owner)
    if (TemTabela("DEFPLANOESPEC")) {
        const auto linhas = Nutilproduto::PegarLinhas(
            QStringLiteral("select distinct DP.CONTACTB, PE.TIPOCONTA, PE.CLASSIFCONTA from DEFPLANOESPEC DP "
                           "join PLANOESPEC PE on PE.CODIGOEMPRESA = DP.CODIGOEMPRESA and PE.CONTACTB = DP.CONTACTB "
                           "where DP.CODIGOEMPRESA = ? and DP.TIPOCONTA in (4,5,10,11,12,13,14,15,16,17,18,19,20,21,22)"),
            {empresa.toInt()});
        for (const QVariantList& r : linhas) {
            if (r.value(1).toInt() == 2) {
                m_contasDupla.insert(r.value(0).toLongLong());
                continue;
            }
            for (const QVariantList& a : Nutilproduto::PegarLinhas(
                     QStringLiteral("select CONTACTB from PLANOESPEC where CODIGOEMPRESA = ? and CLASSIFCONTA like ? "
                                    "escape '\\' and TIPOCONTA = 2"),
                     {empresa.toInt(), Nutildb::PrefixoLike(r.value(2).toString() + QLatin1Char('.'))}))
                m_contasDupla.insert(a.value(0).toLongLong());
        }
    }
    m_chavePlano = chave;
    m_planoLido = true;
}

QStringList TVornDMLctoCtb::MascGrupos()
{
    PegarConfigPlano();
    return m_mascGrupos;
}

bool TVornDMLctoCtb::ContaDePartidaDobrada(const QVariant& conta)
{
    if (Importacao() || m_contasDupla.isEmpty() || Nulo(conta))
        return false;
    return m_contasDupla.contains(conta.toLongLong());
}

// ---------------------------------------------------------------- company options

bool TVornDMLctoCtb::GetEhOptanteIFRS()
{
    const QVariant empresa = PegarCodigoEmpresa();
    const QString chave = ChaveEmpresa(empresa);
    if (m_ifrsLido && chave == m_chaveIFRS && !Nutil::EhCloud())
        return m_ifrs;
    ControleOpcaoIFRS().SetCodigoEmpresa(Nulo(empresa) ? -1 : empresa.toInt());
    m_ifrs = TemTabela("OPCAOIFRS") && ControleOpcaoIFRS().GetEhOptanteIFRS();
    TrocarEmpresaTransacao(m_chaveIFRS, chave);
    m_chaveIFRS = chave;
    m_ifrsLido = true;
    return m_ifrs;
}

bool TVornDMLctoCtb::GetPossuiSPED()
{
    QString chave = ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed();
    if (chave.isEmpty()) {
        const QVariant empresa = PegarCodigoEmpresa();
        chave = ChaveEmpresa(empresa);
    }
    if (chave.isEmpty() && m_codigoEmpresaSPED != 0)
        chave = QString::number(m_codigoEmpresaSPED);
    if (m_spedLido && chave == m_chaveSPED)
        return m_sped;
    QDate referencia = StrToDateDef(ExternalVar(QStringLiteral("gDATALCTOCTB_MAIORIGUAL")));
    if (!referencia.isValid())
        referencia = m_dataOpcaoSPED;
    if (!referencia.isValid() && nClientDataSet->Active()) {
        const QDate d = CampoPorNome("DATALCTOCTB")->AsDate();
        if (d.isValid())
            referencia = QDate(d.year(), d.month(), d.daysInMonth());
    }
    ControleSPEDContabil().SetCodigoEmpresa(int(Nutilproduto::TextoParaInt64(chave, -1)));
    ControleSPEDContabil().SetDataFinal(referencia);
    m_sped = TemTabela("OPCAOSPEDCTB") && ControleSPEDContabil().GetEhOpSPEDCtb();
    TrocarEmpresaTransacao(m_chaveSPED, chave);
    m_chaveSPED = chave;
    // without a reference date the answer is provisional: read again once there is one
    m_spedLido = referencia.isValid();
    return m_sped;
}

bool TVornDMLctoCtb::GetEhOptanteFCONT()
{
    const QVariant empresa = PegarCodigoEmpresa();
    const QDate inicio = GetDataInicialSelecao();
    const QString chave = Dt(inicio) + QLatin1Char('|') + (Nulo(empresa) ? QString() : QString::number(empresa.toInt()));
    if (m_fcontLido && chave == m_chaveFCONT && !Nutil::EhCloud())
        return m_fcont;
    UtilFCONT().SetCodigoEmpresa(Nulo(empresa) ? -1 : empresa.toInt());
    m_fcont = TemTabela("OPCAOFCONT") && UtilFCONT().ProcurarOpcao(inicio).isValid();
    m_chaveFCONT = chave;
    m_fcontLido = true;
    return m_fcont;
}

// ---------------------------------------------------------------- transactions

void TVornDMLctoCtb::TrocarEmpresaTransacao(const QString& anterior, const QString& nova)
{
    // a blank new row names no company: only a change between two companies ends the transaction
    if (!anterior.isEmpty() && !nova.isEmpty() && anterior != nova)
        LimparTransacao();
}

void TVornDMLctoCtb::LimparTransacao()
{
    m_oldTransDate = QDate();
    m_oldTransTipoLcto.clear();
    m_transacaoAtual = 0;
}

TnControleTransacao& TVornDMLctoCtb::GetControleTransacao()
{
    const QVariant empresa = PegarCodigoEmpresa();
    const int e = Nulo(empresa) || empresa.toInt() == 0 ? m_codigoEmpresaSPED : empresa.toInt();
    if (!m_controleTransacao) {
        m_controleTransacao = std::make_unique<TnControleTransacao>();
        m_controleTransacao->SetCodigoEmpresa(e);
    } else if (e != 0 && m_controleTransacao->GetCodigoEmpresa() != e) {
        m_controleTransacao->SetCodigoEmpresa(e);
    }
    return *m_controleTransacao;
}

void TVornDMLctoCtb::GetNextTransacao()
{
    const QVariant empresa = PegarCodigoEmpresa();
    const int e = Nulo(empresa) || empresa.toInt() == 0 ? m_codigoEmpresaSPED : empresa.toInt();
    m_transacaoAtual = Importacao() ? GetControleTransacao().PegarProximo() : Vornsfuncoes_u::PegarProximaTransacao(e, -1, -1);
}

void TVornDMLctoCtb::AtribuirTransacao()
{
    TField* trans = CampoPorNome("TRANSCTB");
    const QDate data = CampoPorNome("DATALCTOCTB")->AsDate();
    if (Importacao()) {
        if (trans->IsNull()) {
            // a row of another day, or the first row of the import, opens a transaction
            if (m_transacaoAtual == 0 || (m_oldTransDate.isValid() && m_oldTransDate != data))
                GetNextTransacao();
            TnSetValorManut(trans, m_transacaoAtual);
        } else {
            TnSetValorManut(trans, GetControleTransacao().Pegar(trans->AsLargeInt()));
        }
        return;
    }
    if (!trans->IsNull() && trans->AsLargeInt() != 0) {
        m_transacaoAtual = trans->AsLargeInt();
    } else if (m_transacaoAtual == 0) {
        GetNextTransacao();
        m_novaTransacao = nClientDataSet->State() == dsInsert;
    }
    TnSetValorManut(trans, m_transacaoAtual);
}

// ---------------------------------------------------------------- new row and defaults

void TVornDMLctoCtb::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterInsert(ds);
    if (m_tela)
        m_tela->EmpresaNovaLinha();
    TField* empresa = CampoPorNome("CODIGOEMPRESA");
    if (!Importacao() && !empresa->IsNull())
        DMAutoIncrementarCheck(CampoPorNome("CHAVELCTOCTB"));
    // in import mode a given number is the file's own (mapped on validation): nothing to copy
    if (!Importacao() && m_transacaoAtual != 0 && TransacoesEmVigor())
        Definir("TRANSCTB", m_transacaoAtual);
    if (!Importacao())
        Tela().AposInserir();
}

void TVornDMLctoCtb::ConfigurarAutoValor(TnDM* sender)
{
    TnDMClientDataSet::ConfigurarAutoValor(sender);
    ConfigurarAutoValorInterno();
}

void TVornDMLctoCtb::ConfigurarAutoValorInterno()
{
    TnClientDataSet* ds = nClientDataSet.get();
    const bool inserindo = ds->State() == dsInsert;
    if (inserindo || ds->HouveAlteracoes()) {
        Definir("CODIGOUSUARIO", Nutilsessao::CodigoUsuario());
        Definir("DATAHORALCTOCTB", Nutilsessao::Agora());
    }
    if (Valor("DATALCTOCTB").isNull()) {
        const QDate ini = GetDataInicialSelecao();
        if (ini.isValid() && ini == GetDataFinalSelecao())
            Definir("DATALCTOCTB", ini);
    }
    if (Valor("LCTOCONCILDEB").isNull())
        Definir("LCTOCONCILDEB", QStringLiteral("0"));
    if (Valor("LCTOCONCILCRED").isNull())
        Definir("LCTOCONCILCRED", QStringLiteral("0"));
    if (!GetUsaLote() && PodeConfigurarVisual())
        CampoPorNome("CODIGOLOTECTB")->Clear();
    if (GetPertenceLote()) {
        const QString origem = CodigoOrigLctoCtb().toString();
        if (!origem.isEmpty())
            Definir("CODIGOORIGLCTOCTB", origem);
        if (Valor("DATALCTOCTB").isNull() && m_dataInicialLote.isValid() && m_dataInicialLote == m_dataFinalLote)
            Definir("DATALCTOCTB", m_dataInicialLote);
    }
    if (CampoPorNome("CODIGOORIGLCTOCTB")->AsString().trimmed().isEmpty())
        Definir("CODIGOORIGLCTOCTB", Importacao() ? QStringLiteral("IP") : QStringLiteral("CB"));
    int origemDado = 2;
    if (m_automatico)
        origemDado = 1;
    else if (Importacao() || Valor("ORIGEMDADO").toInt() == 8)
        origemDado = 3;
    else if (m_modoAnalitico)
        origemDado = 5;
    Definir("ORIGEMDADO", origemDado);
    if (!GetUsaNumeroDcto() && PodeConfigurarVisual())
        CampoPorNome("NUMERODCTO")->Clear();
    const bool insercao = Nutilform::GetFormInsercao(this);
    if (insercao && GetFilialSelecionada()) {
        const QVariant estab = SelecaoAtual().Valor(QStringLiteral("CodigoEstab"));
        if (Valor("CODIGOESTAB").toInt() != estab.toInt())
            Definir("CODIGOESTAB", estab.toInt());
    }
    // the column is required: every road starts with a normal entry
    if (CampoPorNome("TIPOLANCAMENTO")->AsString().trimmed().isEmpty())
        Definir("TIPOLANCAMENTO", QStringLiteral("LN"));
}

// ---------------------------------------------------------------- typing

void TVornDMLctoCtb::DigitarConta(TField* campo, const QString& texto)
{
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        campo->Clear();
        return;
    }
    const QVariant empresa = PegarCodigoEmpresa();
    const int e = Nulo(empresa) ? 0 : empresa.toInt();
    qint64 conta = 0;
    if (Wosfuncoes_u::VerificarContaCtbInscrFederal(conta, texto, e)) {
        campo->SetValue(conta);
        return;
    }
    const QString t = texto.trimmed();
    if (t.isEmpty())
        throw EnField(campo->FieldName(), Woconsts::VornSApelidoInexistente());
    const qint64 n = Nutilproduto::TextoParaInt64(t, -1);
    // not a positive code: an alias or a classification (a negative number never is an account)
    if (n <= 0) {
        const QString achada = Vornsfuncoes_u::ProcurarApelido(e, MascGrupos(), t);
        if (achada.isEmpty())
            throw EnField(campo->FieldName(), Woconsts::VornSApelidoInexistente());
        campo->SetValue(achada.toLongLong());
        return;
    }
    campo->SetValue(n);
}

void TVornDMLctoCtb::nClientDataSetCONTACTBDEBSetText(TField* campo, const QString& texto) { DigitarConta(campo, texto); }

void TVornDMLctoCtb::nClientDataSetCONTACTBCREDSetText(TField* campo, const QString& texto) { DigitarConta(campo, texto); }

void TVornDMLctoCtb::nClientDataSetCODIGOHISTCTBSetText(TField* campo, const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        campo->Clear();
        return;
    }
    bool ok = false;
    const int codigo = t.toInt(&ok);
    if (!ok || codigo < 0)
        throw EnField(campo->FieldName(), Woconsts::VornSHistoricoInexistente());
    campo->SetValue(codigo);
}

void TVornDMLctoCtb::nClientDataSetCHAVELCTOCTBSetText(TField* campo, const QString& texto)
{
    TnClientDataSet* ds = nClientDataSet.get();
    const bool navegar = ModoTela() && (ds->State() == dsEdit || (ds->State() == dsInsert && ModoFetch() == 2));
    if (!navegar) {
        campo->SetValue(texto.trimmed().isEmpty() ? QVariant() : QVariant(Nutilproduto::TextoParaInt64(texto.trimmed(), 0)));
        return;
    }
    // on the screen the typed key is where to go
    const QVariant empresa = PegarCodigoEmpresa();
    const qint64 chave = Nutilproduto::TextoParaInt64(texto.trimmed(), 0);
    ds->Cancel();
    const QString campos = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB");
    const QVariantList valores{empresa, chave};
    if (ds->Locate(campos, QVariant(valores)))
        return;
    if (ModoFetch() == 2 && !Nulo(empresa)) {
        QString filtro = QStringLiteral("CODIGOEMPRESA = %1 and CHAVELCTOCTB = %2").arg(empresa.toInt()).arg(chave);
        const QDate ini = GetDataInicialSelecao(), fim = GetDataFinalSelecao();
        if (ini.isValid() && fim.isValid())
            filtro += QStringLiteral(" and DATALCTOCTB between '%1' and '%2'")
                          .arg(ini.toString(Qt::ISODate), fim.toString(Qt::ISODate));
        ds->FetchRegistros(filtro);
        if (ds->Locate(campos, QVariant(valores)))
            return;
    }
    nMessageDlg(QStringLiteral("Este lançamento encontra-se fora do período selecionado ou não existe!"),
                TnTipoDlg::Informacao, {QStringLiteral("Ok")});
}

void TVornDMLctoCtb::nClientDataSetDATALCTOCTBDefIntExit()
{
    ChecarConfigurarCampo(QStringLiteral("DATALCTOCTB"));
    TnClientDataSet* ds = nClientDataSet.get();
    const bool editando = ds->State() == dsEdit || ds->State() == dsInsert;
    const QDate data = CampoPorNome("DATALCTOCTB")->AsDate();
    if (!editando || !data.isValid())
        return;
    Vornsfuncoes_u::VerificarPeriodoSelecionado(data);
    if (TransacoesEmVigor() && Importacao()) {
        if (!m_oldTransDate.isValid()) {
            if (m_transacaoAtual != 0)
                Definir("TRANSCTB", m_transacaoAtual);
        } else if (data != m_oldTransDate) {
            const int r = nMessageDlg(QStringLiteral("Atenção, a data informada é diferente da data inicial da transação!\n"
                                                     "Deseja cancelar ou criar uma nova transação?"),
                                      TnTipoDlg::Confirmacao, {QStringLiteral("Cancelar"), QStringLiteral("Criar Nova")});
            if (r != 1)
                Abort();
            GetNextTransacao();
            Definir("TRANSCTB", m_transacaoAtual);
            m_oldTransDate = data;
        }
    }
    if (GetEhOptanteIFRS()) {
        const QVariant empresa = PegarCodigoEmpresa();
        ControleExercicioSocialCtb().SetCodigoEmpresa(empresa.toInt());
        ControleExercicioSocialCtb().SetData(data);
        ControleOpcaoIFRS().SetCodigoEmpresa(empresa.toInt());
        if (ControleExercicioSocialCtb().SituacaoExercicio() == nseReelaborado)
            Definir("CODIGOORIGLCTOCTB", QStringLiteral("AA"));
        else if (data == ControleOpcaoIFRS().GetDATAOPCAO())
            Definir("CODIGOORIGLCTOCTB", QStringLiteral("AI"));
    }
}

void TVornDMLctoCtb::nClientDataSetBeforeEdit(TnClientDataSet* ds)
{
    if (!m_modoAnalitico && ModoTela() && Valor("ORIGEMDADO").toInt() == 5) {
        const int r = nMessageDlg(QStringLiteral("Este lançamento foi feito através do cadastro Analítico.Deseja entrar no "
                                                 "Lançamento Analítico para Alterar o mesmo?"),
                                  TnTipoDlg::Confirmacao, {kSim, kNao});
        if (r == 0) {
            Companheiros().ExibirLancamentoAnalitico();
            Abort();
        }
    }
    TnDMClientDataSet::nClientDataSetBeforeEdit(ds);
}

void TVornDMLctoCtb::actLctoCtbRelacFiscalSocietario()
{
    if (CampoPorNome("TIPOLANCAMENTO")->AsString() != QLatin1String("LF") || Nutil::EhCloud())
        return;
    SelecaoAtual().Add(QStringLiteral("CHAVELCTOCTBFIS"), Valor("CHAVELCTOCTB"));
    try {
        TnDM* dm = Nutilform::CriarDM(QStringLiteral("TVornDMRelacLctoCtbIFRS"), this, QStringLiteral("Individual"));
        if (auto* cad = dynamic_cast<TnDMClientDataSet*>(dm))
            cad->SetModoFetch(1);
        dm->CriarForm();
        Nutilform::DestruirDM(QStringLiteral("TVornDMRelacLctoCtbIFRS"), QStringLiteral("Individual"));
    } catch (...) {
        SelecaoAtual().Delete(QStringLiteral("CHAVELCTOCTBFIS"));
        throw;
    }
    SelecaoAtual().Delete(QStringLiteral("CHAVELCTOCTBFIS"));
}

// ---------------------------------------------------------------- after post

void TVornDMLctoCtb::nClientDataSetAfterPost(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterPost(ds);
    if (!Importacao() && ModoTela()) {
        m_ultLctoCtb = {Valor("CODIGOEMPRESA"), Valor("DATALCTOCTB"), Valor("CODIGOESTAB"), Valor("CONTACTBDEB"),
                        Valor("CONTACTBCRED"), Valor("VALORLCTOCTB"), Valor("CODIGOHISTCTB"), Valor("COMPLHIST"),
                        Valor("CODIGOORIGLCTOCTB")};
        m_temUltLctoCtb = true;
        if (Nutilform::GetFormInsercao(this))
            m_teveInsercao = true;
    }
    if (Importacao())
        AcumularTotalImportacao();
    // managerial split and activity detail follow the saved row
    const TValoresAntigosLctoCtb antigos = *m_antigos;
    *m_antigos = {};
    if (PodeGerencial())
        Gerencial().AtualizarGerencialAposPost(antigos);
    if (m_podeLancarAtividade)
        TServicoAtividade::ProcessarAtividades(*this, antigos);
    // occurrence date and rural cash-book data of the saved row, participants of a changed side
    if (!Importacao())
        Companheiros().AposPost(antigos);
    if (TransacoesEmVigor() && m_transacaoAtual != 0) {
        if (!m_oldTransDate.isValid())
            m_oldTransDate = CampoPorNome("DATALCTOCTB")->AsDate();
        if (m_oldTransTipoLcto.isEmpty())
            m_oldTransTipoLcto = CampoPorNome("TIPOLANCAMENTO")->AsString();
        Tela().AposPost();
    }
    // a screen opened for one entry by another module closes after the save
    if (!m_acessoMenu)
        VerificarClose();
}

void TVornDMLctoCtb::VerificarClose()
{
    if (Nutilform::TnForm* form = Form())
        form->Eventos().Fechar(true);
}

void TVornDMLctoCtb::nClientDataSetAfterCancel(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterCancel(ds);
    ControleLctoPadrao().LimparChaveOld();
    Tela().AposCancelar();
}

TVornTelaLctoCtb& TVornDMLctoCtb::Tela()
{
    if (!m_tela)
        m_tela = std::make_unique<TVornTelaLctoCtb>(*this);
    return *m_tela;
}

TVornCompanheirosLctoCtb& TVornDMLctoCtb::Companheiros()
{
    if (!m_companheiros)
        m_companheiros = std::make_unique<TVornCompanheirosLctoCtb>(*this);
    return *m_companheiros;
}

bool TVornDMLctoCtb::MostrarCadastroDataExtemp() { return Companheiros().MostrarCadastroDataExtemp(); }
bool TVornDMLctoCtb::PodeMostrarCadastroDataExtemp() { return Companheiros().PodeMostrarCadastroDataExtemp(); }
void TVornDMLctoCtb::actParticipanteExecute() { Companheiros().actParticipanteExecute(); }
bool TVornDMLctoCtb::MostrarCadastroRegistroQ100() { return Companheiros().MostrarCadastroRegistroQ100(); }
bool TVornDMLctoCtb::ExibirLancamentoAnalitico() { return Companheiros().ExibirLancamentoAnalitico(); }
QVariant TVornDMLctoCtb::HabilitarDetalhesCloudAjax(int empresa)
{
    return TVornCompanheirosLctoCtb::HabilitarDetalhesCloudAjax(empresa);
}
QVariant TVornDMLctoCtb::HabilitarCreditoDebitoDetalheCloudAjax(qint32 conta)
{
    return TVornCompanheirosLctoCtb::HabilitarCreditoDebitoDetalheCloudAjax(conta);
}

QString TVornDMLctoCtb::TextoChaveOrigem()
{
    return TVornTelaLctoCtb::TextoChaveOrigem(CampoPorNome("CODIGOORIGLCTOCTB")->AsString(),
                                             CampoPorNome("CHAVEORIGEM")->AsString());
}

void TVornDMLctoCtb::ContinuarTransacao(qint64 transacao, const QDate& data, const QString& tipo)
{
    m_transacaoAtual = transacao;
    m_oldTransDate = data;
    m_oldTransTipoLcto = tipo;
}

void TVornDMLctoCtb::AcumularTotalImportacao()
{
    const int empresa = Valor("CODIGOEMPRESA").toInt();
    const int estab = Valor("CODIGOESTAB").toInt();
    const QDate data = CampoPorNome("DATALCTOCTB")->AsDate();
    const Decimal valor = CampoPorNome("VALORLCTOCTB")->AsDecimal();
    // the totals keep the order they were opened in; the index finds one by its day
    const ChaveTotal chave{{empresa, estab}, data.toJulianDay()};
    auto pos = m_posicaoTotais.constFind(chave);
    if (pos == m_posicaoTotais.constEnd()) {
        pos = m_posicaoTotais.insert(chave, m_totaisImportacao.size());
        m_totaisImportacao.push_back(TotalImportacao{empresa, estab, data, Decimal(), Decimal()});
    }
    auto it = m_totaisImportacao.begin() + qsizetype(*pos);
    if (!Valor("CONTACTBDEB").isNull())
        it->debito += valor;
    if (!Valor("CONTACTBCRED").isNull())
        it->credito += valor;
}

bool TVornDMLctoCtb::ValidarImportacao(TnDM* sender)
{
    bool ok = TnDMClientDataSet::ValidarImportacao(sender);
    if (ok && !m_totaisImportacao.empty()) {
        auto* processo = dynamic_cast<TnDMPowerParam*>(sender);
        const QString masc = QStringLiteral("#,##0.00");
        for (const TotalImportacao& t : m_totaisImportacao) {
            if (t.debito == t.credito)
                continue;
            const QString msg = QStringLiteral("Diferença em: ") + Dt(t.data) + QStringLiteral(" débito ")
                + FormatFloat(masc, t.debito) + QStringLiteral(" crédito ") + FormatFloat(masc, t.credito)
                + QStringLiteral(" diferença: ") + FormatFloat(masc, t.debito - t.credito) + QStringLiteral(" empresa: ")
                + QString::number(t.empresa) + QStringLiteral(" filial: ") + QString::number(t.estab);
            if (processo)
                processo->ListaMensagem().Msg(ntmErro, msg);
            else if (m_listaImportacao)
                m_listaImportacao->Msg(ntmErro, msg);
            else if (m_arvoreImportacao)
                m_arvoreImportacao->MsgTree(ntmErro, msg);
            ok = false;
        }
    }
    m_totaisImportacao.clear();
    m_posicaoTotais.clear();
    return ok;
}

// ---------------------------------------------------------------- validation

namespace {
// Texts of the control-type refusals, by entry type and side.
QString TextoTipoControle(const QString& tipo, bool debito)
{
    const QString lado = debito ? QStringLiteral("Débito") : QStringLiteral("Crédito");
    if (tipo == QLatin1String("LN"))
        return QStringLiteral("Para lançamento \"Normal\" devemos informar somente contas a %1 com o tipo de controle "
                              "contábil \"Ambos\"!\nConta: ").arg(lado);
    if (tipo == QLatin1String("LS"))
        return QStringLiteral("Para lançamento \"Societário\" devemos informar somente contas a %1 com o tipo de controle "
                              "contábil \"Ambos\" ou \"Societário\"!\nConta: ").arg(lado);
    return QStringLiteral("Para lançamento \"Fiscal\" devemos informar somente contas a %1 com o tipo de controle "
                          "contábil \"Ambos\" ou \"Fiscal\"!\nConta: ").arg(lado);
}

bool TipoControleAceito(const QString& tipoLcto, const QString& tipoConta)
{
    if (tipoConta.isEmpty() || tipoConta == QLatin1String("LN"))
        return true;
    return tipoConta == tipoLcto;
}
} // namespace

QString TVornDMLctoCtb::GetDescricaoTipoLancamentoConta(const QString& tipoControle)
{
    if (tipoControle == QLatin1String("LN"))
        return QStringLiteral("Ambos");
    if (tipoControle == QLatin1String("LS"))
        return QStringLiteral("Societário");
    return QStringLiteral("Fiscal");
}

void TVornDMLctoCtb::ValidarDado()
{
    ValidarDadoInterno();
}

void TVornDMLctoCtb::ValidarDadoInterno()
{
    TnClientDataSet* ds = nClientDataSet.get();
    m_novaTransacao = false;
    if (!Valor("TRANSCTB").isNull() && Valor("TRANSCTB").toLongLong() < 0)
        throw EnField(QStringLiteral("TRANSCTB"), QStringLiteral("Transação deve ser um número positivo."));
    // transaction number
    if (TransacoesEmVigor())
        AtribuirTransacao();
    // IFRS adoption model
    ValidarModeloIFRS();
    // a row arriving as 8 is an import; the stamp and the key of every save
    if (Valor("ORIGEMDADO").toInt() == 8)
        Definir("ORIGEMDADO", 3);
    if (ds->State() == dsInsert || ds->Modified()) {
        Definir("CODIGOUSUARIO", Nutilsessao::CodigoUsuario());
        Definir("DATAHORALCTOCTB", Nutilsessao::Agora());
    }
    if (Valor("CHAVELCTOCTB").isNull() && !Valor("CODIGOEMPRESA").isNull())
        Definir("CHAVELCTOCTB", Nutilsequence::ProximaChaveLctoCtb(Valor("CODIGOEMPRESA").toLongLong()));
    // the host's own checks, keeping the establishment
    const int estab = Valor("CODIGOESTAB").toInt();
    TnDMClientDataSet::ValidarDado();
    if (estab != 0)
        Definir("CODIGOESTAB", estab);
    const bool ehNovo = Nutilform::GetFormInsercao(this);
    // duplicate of the last saved row
    ValidarDuplicado(ehNovo);
    // warnings of the screen
    if (ModoTela())
        ValidarAvisosTela();
    PegarConfigEmpresa();
    const QDate data = CampoPorNome("DATALCTOCTB")->AsDate();
    // fiscal year
    if (data < m_cfg.dataInicialExerc || data > m_cfg.dataFinalExerc || !m_cfg.dataInicialExerc.isValid())
        throw EnField(QStringLiteral("DATALCTOCTB"),
                      Format(Woconsts::VornSDataLctoForaDoExercicio(), {Dt(m_cfg.dataInicialExerc), Dt(m_cfg.dataFinalExerc)}));
    // user posting window
    VerificarLimiteUsuario();
    // selected period
    if (!Importacao() && (ModoTela() || Nutil::EhCloud()) && SelecaoAtual().Existe(QStringLiteral("DataLctoCtb_MAIORIGUAL"))) {
        const QDate ini = ParaData(SelecaoAtual().Valor(QStringLiteral("DataLctoCtb_MAIORIGUAL")));
        const QDate fim = ParaData(SelecaoAtual().Valor(QStringLiteral("DataLctoCtb_MENORIGUAL")));
        if ((ini.isValid() && data < ini) || (fim.isValid() && data > fim))
            throw EnField(QStringLiteral("DATALCTOCTB"), Format(Woconsts::VornSDataLctoForaSelecao(), {Dt(ini), Dt(fim)}));
    }
    // accounts: in the chart, analytic
    const int empresa = Valor("CODIGOEMPRESA").toInt();
    const QVariant deb = Valor("CONTACTBDEB");
    const QVariant cred = Valor("CONTACTBCRED");
    struct Lado { const char* campo; QVariant conta; QString (*sintetica)(); QString (*inexistente)(); };
    const Lado lados[] = {
        {"CONTACTBDEB", deb, &Woconsts::VornSTipoContaInvalidaDeb, &Woconsts::VornSContaInexistenteDeb},
        {"CONTACTBCRED", cred, &Woconsts::VornSTipoContaInvalidaCred, &Woconsts::VornSContaInexistenteCred},
    };
    for (const Lado& l : lados) {
        if (l.conta.isNull())
            continue;
        const QVariant tipo = ContaPlano(empresa, l.conta.toLongLong()).Tipo;
        if (Nulo(tipo))
            throw EnField(QString::fromLatin1(l.campo), Format(l.inexistente(), {nVarToStr(l.conta)}));
        if (tipo.toInt() == 1)
            throw EnField(QString::fromLatin1(l.campo), l.sintetica());
    }
    // presence, difference, value
    if (deb.isNull() && cred.isNull())
        throw EnField(QStringLiteral("CONTACTBDEB"), Woconsts::VornSContaDebCredNula());
    if (!deb.isNull() && deb == cred)
        throw EnField(QStringLiteral("CONTACTBDEB"), Woconsts::VornSLctoMesmaContaDedCred());
    if (!(CampoPorNome("VALORLCTOCTB")->AsDecimal() > Decimal()))
        throw EnField(QStringLiteral("VALORLCTOCTB"), Woconsts::VornSLctoDebCredZerado());
    // batch
    ValidarLote();
    // entries of other modules
    const QString chaveOrigem = CampoPorNome("CHAVEORIGEM")->AsString().trimmed();
    if (!Importacao()
        && (!chaveOrigem.isEmpty() || CampoPorNome("CODIGOORIGLCTOCTB")->AsString().trimmed() == QLatin1String("IM"))) {
        if (!AlterarChaveOrigem())
            throw Exception(QStringLiteral("Alteração cancelada, registro automático!"));
        CampoPorNome("CHAVEORIGEM")->Clear();
    }
    // transaction consistency
    ValidarConsistenciaTransacao(ehNovo);
    // a programmed entry 0 is none
    if (!Valor("CODIGOLCTOPROG").isNull() && Valor("CODIGOLCTOPROG").toInt() == 0)
        CampoPorNome("CODIGOLCTOPROG")->Clear();
    // fiscal origins
    ValidarTipoLancamentoFiscal();
    // IFRS rules
    ValidarIFRS();
    // history group and active history
    ValidarHistoricoAtivo();
}

void TVornDMLctoCtb::ValidarDuplicado(bool ehNovo)
{
    if (Importacao() || !ModoTela() || !ehNovo || !m_temUltLctoCtb)
        return;
    const TUltLctoCtb atual{Valor("CODIGOEMPRESA"), Valor("DATALCTOCTB"), Valor("CODIGOESTAB"), Valor("CONTACTBDEB"),
                            Valor("CONTACTBCRED"), Valor("VALORLCTOCTB"), Valor("CODIGOHISTCTB"), Valor("COMPLHIST"),
                            Valor("CODIGOORIGLCTOCTB")};
    auto igual = [](const QVariant& a, const QVariant& b) { return a.isNull() == b.isNull() && nVarToStr(a) == nVarToStr(b); };
    const bool duplicado = igual(atual.CodigoEmpresa, m_ultLctoCtb.CodigoEmpresa)
        && igual(atual.CodigoEstab, m_ultLctoCtb.CodigoEstab) && igual(atual.CodigoHistCtb, m_ultLctoCtb.CodigoHistCtb)
        && igual(atual.Complemento, m_ultLctoCtb.Complemento) && igual(atual.ContaCtbCred, m_ultLctoCtb.ContaCtbCred)
        && igual(atual.ContaCtbDeb, m_ultLctoCtb.ContaCtbDeb) && igual(atual.DataLctoCtb, m_ultLctoCtb.DataLctoCtb)
        && igual(atual.Origem, m_ultLctoCtb.Origem) && igual(atual.ValorLctoCtb, m_ultLctoCtb.ValorLctoCtb);
    if (!duplicado || Nutilproduto::DireitoConcedido(QStringLiteral("DireitoLctoIgual")))
        return;
    const int r = nMessageDlg(QStringLiteral("Lançamento igual ao último lançamento gravado! Confirmar a inclusão deste lançamento?"),
                              TnTipoDlg::Confirmacao, {kSim, kNao}, 1);
    if (r != 0)
        throw Exception(QStringLiteral("Inclusão cancelada!"));
}

void TVornDMLctoCtb::ValidarAvisosTela()
{
    PegarConfigPlano();
    const QStringList botoes{QStringLiteral("Gravar"), QStringLiteral("Corrigir")};
    auto avisar = [&](const QString& texto) {
        if (nMessageDlg(texto, TnTipoDlg::Aviso, botoes, 0) == 1)
            Abort();
    };
    const QVariant deb = Valor("CONTACTBDEB");
    const QVariant cred = Valor("CONTACTBCRED");
    if (!deb.isNull() && cred.isNull() && ContaDePartidaDobrada(deb))
        avisar(Format(Woconsts::VornSAvisoContaPartidaDobrada(), {nVarToStr(deb)}));
    if (!cred.isNull() && deb.isNull() && ContaDePartidaDobrada(cred))
        avisar(Format(Woconsts::VornSAvisoContaPartidaDobrada(), {nVarToStr(cred)}));
    if (nClientDataSet->State() != dsEdit)
        return;
    // a side matched to a bank-statement line whose account, branch or value changed
    auto mudou = [this](const char* campo) {
        TField* f = Campo(QString::fromLatin1(campo));
        return nVarToStr(f->OldValue()) != nVarToStr(f->Value());
    };
    const bool mudouComum = mudou("CODIGOESTAB") || mudou("VALORLCTOCTB");
    if (CampoPorNome("LCTOCONCILDEB")->AsString() == QLatin1String("2") && (mudou("CONTACTBDEB") || mudouComum))
        avisar(Format(Woconsts::VornSLctoConcilBancaria(), {nVarToStr(deb)}));
    if (CampoPorNome("LCTOCONCILCRED")->AsString() == QLatin1String("2") && (mudou("CONTACTBCRED") || mudouComum))
        avisar(Format(Woconsts::VornSLctoConcilBancariaCred(), {nVarToStr(cred)}));
}

void TVornDMLctoCtb::ValidarLote()
{
    if (!GetPertenceLote())
        return;
    const QDate data = CampoPorNome("DATALCTOCTB")->AsDate();
    if (data < m_dataInicialLote || data > m_dataFinalLote)
        throw EnField(QStringLiteral("DATALCTOCTB"),
                      Format(Woconsts::VornSDataLctoForaDoLimiteLote(), {Dt(m_dataInicialLote), Dt(m_dataFinalLote)}));
    const QString origemLote = m_codigoOrigLote.toString().trimmed();
    if (GetUsaOrigemLctoCtb() && !origemLote.isEmpty()
        && CampoPorNome("CODIGOORIGLCTOCTB")->AsString().trimmed() != origemLote)
        throw EnField(QStringLiteral("CODIGOLOTECTB"), Woconsts::VornSOrigemNaoConfereComLote());
    if (!m_alteracaoLote && !Importacao())
        throw EnField(QStringLiteral("CODIGOLOTECTB"), Woconsts::VornSLoteFechadoNaoPermiteAlteracao());
}

QString TVornDMLctoCtb::NomeModuloOrigem(const QString& origem)
{
    static const std::pair<const char*, const char*> modulos[] = {
        {"FI", "Fiscal"}, {"CP", "Fiscal"}, {"CR", "Fiscal"}, {"CT", "Controle de Tributos"},
        {"FP", "Folha de Pagamento"}, {"KR", "Orvane Empresarial"}, {"IM", "Controle Patrimonial"},
    };
    for (const auto& [codigo, nome] : modulos)
        if (origem == QLatin1String(codigo))
            return QString::fromUtf8(nome);
    return QStringLiteral("Desconhecido");
}

bool TVornDMLctoCtb::AlterarChaveOrigem()
{
    if (!Nutilproduto::DireitoConcedido(QStringLiteral("DireitoAlterarLctoOutroModulo")))
        throw Exception(QStringLiteral("Usuário não autorizado a alterar lançamentos oriundos de outros módulos!"));
    if (!ModoTela() && !Nutil::EhCloud())
        return false;
    const QString origem = CampoPorNome("CODIGOORIGLCTOCTB")->AsString().trimmed();
    const QString prefixo = origem == QLatin1String("KR") ? QString() : QStringLiteral("módulo ");
    const QString nome = prefixo + NomeModuloOrigem(origem);
    const QString texto = QStringLiteral("Este lançamento contábil pertence ao ") + nome + QStringLiteral(". ")
        + QStringLiteral("Alterações neste lançamento, o tornará pertencente ao módulo Contabilidade. ")
        + QStringLiteral("Isso fará com que o ") + nome + QStringLiteral(" não reconheça este ")
        + QStringLiteral("lançamento em caso de refazer a contabilização. Deseja continuar com as alterações?");
    return nMessageDlg(texto, TnTipoDlg::Confirmacao, {kSim, kNao}, 1) == 0;
}

void TVornDMLctoCtb::ValidarConsistenciaTransacao(bool ehNovo)
{
    if (Importacao() || !ModoTela() || !TransacoesEmVigor())
        return;
    const QDate data = CampoPorNome("DATALCTOCTB")->AsDate();
    if (m_oldTransDate.isValid() && data.isValid() && data != m_oldTransDate)
        throw EnField(QStringLiteral("DATALCTOCTB"), QStringLiteral("Atenção, a data informada é diferente da data inicial da "
                                                                    "transação!\nData inicial da transação: ")
                                                         + Dt(m_oldTransDate));
    const QString tipo = CampoPorNome("TIPOLANCAMENTO")->AsString().trimmed();
    if (!m_oldTransTipoLcto.isEmpty() && !tipo.isEmpty() && tipo != m_oldTransTipoLcto)
        throw EnField(QStringLiteral("TIPOLANCAMENTO"),
                      QStringLiteral("Atenção, o tipo de lançamento informado é diferente do tipo de lançamento inicial da "
                                     "transação!\nTipo lançamento inicial da transação: ")
                          + Vornsfuncoes_u::GetDescrTipoLancamento(m_oldTransTipoLcto));
    if (ehNovo || Valor("TRANSCTB").isNull())
        return;
    const QVariantList params{Valor("CODIGOEMPRESA"), Valor("TRANSCTB").toLongLong(), Valor("CHAVELCTOCTB")};
    auto outra = [&](const char* coluna, const QVariant& valor) {
        return Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from LCTOCTB where CODIGOEMPRESA = ? and TRANSCTB = ? "
                                                             "and CHAVELCTOCTB <> ? and %1 <> ?").arg(QLatin1String(coluna)),
                                              params + QVariantList{valor});
    };
    const QString pergunta = QStringLiteral("\nDeseja confirmar as alterações?");
    if (outra("DATALCTOCTB", data)
        && nMessageDlg(QStringLiteral("Atenção, está transação possui lançamentos com datas diferentes, favor verificar!") + pergunta,
                       TnTipoDlg::Confirmacao, {kSim, kNao}, 1) != 0)
        Abort();
    if (outra("TIPOLANCAMENTO", tipo)
        && nMessageDlg(QStringLiteral("Atenção, está transação possui tipos de lançamentos diferentes, favor verificar!") + pergunta,
                       TnTipoDlg::Confirmacao, {kSim, kNao}, 1) != 0)
        Abort();
}

void TVornDMLctoCtb::ValidarTipoLancamentoFiscal()
{
    if (Importacao() || !ModoTela() || !(GetEhOptanteIFRS() || GetEhOptanteFCONT()))
        return;
    const QString tipo = CampoPorNome("TIPOLANCAMENTO")->AsString().trimmed();
    const QString origem = CampoPorNome("CODIGOORIGLCTOCTB")->AsString().trimmed();
    if (tipo == QLatin1String("LF") || !Vornsfuncoes_u::VornTiposLctoCtbOrigem().contains(origem, Qt::CaseInsensitive))
        return;
    throw EnField(QStringLiteral("TIPOLANCAMENTO"), QStringLiteral("Para a Origem de Lançamento informada \"") + origem
                                                        + QStringLiteral("\", o Tipo do Lançamento deve ser \"Lançamento "
                                                                         "Fiscal\"!"));
}

void TVornDMLctoCtb::ValidarIFRS()
{
    if (!GetEhOptanteIFRS())
        return;
    const int empresa = Valor("CODIGOEMPRESA").toInt();
    const QDate data = CampoPorNome("DATALCTOCTB")->AsDate();
    const QString origem = CampoPorNome("CODIGOORIGLCTOCTB")->AsString().trimmed();
    ControleExercicioSocialCtb().SetCodigoEmpresa(empresa);
    ControleExercicioSocialCtb().SetData(data);
    const bool tela = !Importacao() && ModoTela();
    if (tela) {
        ControleOpcaoIFRS().SetCodigoEmpresa(empresa);
        if (data != ControleOpcaoIFRS().GetDATAOPCAO() && origem == QLatin1String("AI"))
            throw EnField(QStringLiteral("DATALCTOCTB"),
                          QStringLiteral("Para origem do lançamento do tipo 'AI'(Adoção IFRS), a data do lançamento deve ser "
                                         "igual a data de opção do IFRS!"));
    }
    // closed and re-elaborated years hold for every road that writes entries
    const int situacao = ControleExercicioSocialCtb().SituacaoExercicio();
    if (situacao == nseFechado)
        throw EnField(QStringLiteral("DATALCTOCTB"), QStringLiteral("Não são permitidos lançamentos/alterações em período já fechados."));
    if (situacao == nseReelaborado && origem != QLatin1String("AA"))
        throw EnField(QStringLiteral("CODIGOORIGLCTOCTB"),
                      QStringLiteral("Em períodos Reelaborados, só são permitidos lançamentos com Origem igual a 'AA'."));
    if (!tela)
        return;
    ValidarTipoControleContas(CampoPorNome("TIPOLANCAMENTO")->AsString().trimmed());
}

QString TVornDMLctoCtb::RecusaTipoControle(const QString& tipoLcto, bool debito, const QVariant& conta,
                                          const QString& controle)
{
    if (TipoControleAceito(tipoLcto, controle))
        return QString();
    return TextoTipoControle(tipoLcto, debito) + nVarToStr(conta)
        + QStringLiteral(" configurada com tipo de controle contábil igual a ") + GetDescricaoTipoLancamentoConta(controle)
        + QStringLiteral(".");
}

void TVornDMLctoCtb::ValidarTipoControleContas(const QString& tipo)
{
    const int empresa = Valor("CODIGOEMPRESA").toInt();
    const std::pair<const char*, bool> lados[] = {{"CONTACTBDEB", true}, {"CONTACTBCRED", false}};
    for (const auto& [campo, debito] : lados) {
        const QVariant conta = Valor(campo);
        if (conta.isNull())
            continue;
        const QString recusa = RecusaTipoControle(tipo, debito, conta, ContaPlano(empresa, conta.toLongLong()).Controle);
        if (!recusa.isEmpty())
            throw EnField(QString::fromLatin1(campo), recusa);
    }
    // other rows of the transaction with another entry type
    if (nClientDataSet->State() == dsEdit && !Valor("TRANSCTB").isNull()
        && Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from LCTOCTB where CODIGOEMPRESA = ? and TRANSCTB = ? and "
                                                         "CHAVELCTOCTB <> ? and TIPOLANCAMENTO <> ?"),
                                          {empresa, Valor("TRANSCTB").toLongLong(), Valor("CHAVELCTOCTB"), tipo})
        && nMessageDlg(QStringLiteral("Atenção, está transação possui tipos de lançamentos diferentes, favor verificar!\n"
                                      "Deseja confirmar as alterações?"),
                       TnTipoDlg::Confirmacao, {kSim, kNao}, 1) != 0)
        Abort();
}

void TVornDMLctoCtb::ValidarModeloIFRS()
{
    if (!GetEhOptanteIFRS())
        return;
    ControleOpcaoIFRS().SetCodigoEmpresa(Valor("CODIGOEMPRESA").toInt());
    if (ControleOpcaoIFRS().ModeloAdocao(CampoPorNome("DATALCTOCTB")->AsDate()) == 0)
        throw EnField(QStringLiteral("DATALCTOCTB"),
                      QStringLiteral("Não foi encontrada configuração para o Modelo de Adoção do IFRS no período do lançamento!"));
}

bool TVornDMLctoCtb::HistoricoAtivo()
{
    TField* f = CampoPorNome("CODIGOHISTCTB");
    if (nClientDataSet->State() == dsEdit && !f->IsNull() && nVarToStr(f->OldValue()) == nVarToStr(f->Value()))
        return true;
    if (f->IsNull())
        return true;
    if (!TemTabela("HISTORICOCTB"))
        return false;
    auto ativo = [&] {
        return Nutilproduto::PegarTemRegistro(QStringLiteral("select 1 from HISTORICOCTB where CODIGOHISTCTB = ? and STATUS = 0"),
                                              {f->AsInteger()});
    };
    return LerGuardado(m_historicosAtivos, f->AsInteger(), Importacao(), ativo);
}

QList<int> TVornDMLctoCtb::GruposHistoricoVinculados()
{
    QVariantList contas;
    for (const char* c : {"CONTACTBDEB", "CONTACTBCRED"})
        if (!Valor(c).isNull())
            contas << Valor(c).toLongLong();
    QList<int> grupos;
    if (contas.isEmpty())
        return grupos;
    const int empresa = Valor("CODIGOEMPRESA").toInt();
    const QString emContas = contas.size() == 2 ? QStringLiteral("(?, ?)") : QStringLiteral("(?)");
    auto vinculos = [&](const QString& tabela, const QString& chave, const QVariant& valorChave) {
        for (const QVariantList& l : Nutilproduto::PegarLinhas(
                 QStringLiteral("select distinct CODIGOGRUPOHISTCTB from %1 where %2 = ? and CONTACTB in %3 order by 1")
                     .arg(tabela, chave, emContas),
                 QVariantList{valorChave} + contas))
            grupos << l.value(0).toInt();
    };
    // the company's own links; without them, those of its standard chart
    if (Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("PLESPGRHISTCTB")))
        vinculos(QStringLiteral("PLESPGRHISTCTB"), QStringLiteral("CODIGOEMPRESA"), empresa);
    if (!grupos.isEmpty())
        return grupos;
    ControleCTB().SetCodigoEmpresa(empresa);
    const int padrao = ControleCTB().GetCFGEmpresaCtb().CodigoPadrao;
    if (padrao != 0 && Nutildb::ExisteTabela(ConexaoHost(), QStringLiteral("PLPADGRHISTCTB")))
        vinculos(QStringLiteral("PLPADGRHISTCTB"), QStringLiteral("CODIGOPADRAO"), padrao);
    return grupos;
}

bool TVornDMLctoCtb::ValidarContaVinculadaGrupoHisLcto()
{
    const QVariant hist = Valor("CODIGOHISTCTB");
    if (hist.isNull() || !TemTabela("HISTORICOCTB"))
        return true;
    const QList<int> grupos = GruposHistoricoVinculados();
    if (grupos.isEmpty())
        return true;
    const QVariant grupo = Nutilproduto::PegarValor(QStringLiteral("select CODIGOGRUPOHISTCTB from HISTORICOCTB where CODIGOHISTCTB = ?"),
                                                    {hist.toInt()});
    return !Nulo(grupo) && grupos.contains(grupo.toInt());
}

void TVornDMLctoCtb::ValidarHistoricoAtivo()
{
    if (!Importacao() && ModoTela() && !ValidarContaVinculadaGrupoHisLcto())
        nMessageDlg(QStringLiteral("Histórico utilizado não pertence ao Grupo de Histórico vinculado, verifique."),
                    TnTipoDlg::Informacao, {QStringLiteral("Ok")});
    if (m_automatico || HistoricoAtivo())
        return;
    if (Importacao())
        throw EnField(QStringLiteral("CODIGOHISTCTB"),
                      Format(QStringLiteral("%s não existe ou está inativo, verifique."), {Valor("CODIGOHISTCTB").toString()}));
    throw EnField(QStringLiteral("CODIGOHISTCTB"), QStringLiteral("Histórico não existe ou está inativo, verifique."));
}

// ---------------------------------------------------------------- posting windows

bool TVornDMLctoCtb::EstaDentroDoLimiteUsuCache(const QDate& data)
{
    const QVariant empresa = PegarCodigoEmpresa();
    ControleCTB().SetCodigoEmpresa(Nulo(empresa) ? 0 : empresa.toInt());
    const TCfgEmpresaCtb& cfg = ControleCTB().GetCFGEmpresaCtb();
    const QDate ini = ParaData(Coluna(cfg.Linha, QStringLiteral("DATAINICIALLCTOUSU")));
    const QDate fim = ParaData(Coluna(cfg.Linha, QStringLiteral("DATAFINALLCTOUSU")));
    if (!ini.isValid() || !fim.isValid())
        throw Exception(Woconsts::VornSPeriodoLancUsuNaoEspecificado());
    m_limiteIni = ini;
    m_limiteFim = fim;
    return ini <= data && data <= fim;
}

bool TVornDMLctoCtb::EstaDentroDoLimiteUsu(const QDate& data)
{
    TnControleCtbLimiteUsuario& c = ControleCtbLimiteUsuario();
    const bool dentro = c.VerificarLimiteUsuario(PegarCodigoEmpresa().toInt(), Valor("CODIGOESTAB").toInt(), data);
    if (!c.PeriodoDefinido())
        throw Exception(Woconsts::VornSPeriodoLancUsuNaoEspecificado());
    m_limiteIni = c.DataInicial();
    m_limiteFim = c.DataFinal();
    return dentro;
}

QString TVornDMLctoCtb::GetMsgDataForaDoLimite(bool) const
{
    return Format(Woconsts::VornSDataLctoForaDoLimiteUsu(), {Dt(m_limiteIni), Dt(m_limiteFim)});
}

QString TVornDMLctoCtb::GetMsgDataForaDoLimiteDataAnterior(bool, const QDate& anterior) const
{
    return Format(Woconsts::VornSDataLctoForaDoLimiteUsuData(), {Dt(anterior), Dt(m_limiteIni), Dt(m_limiteFim)});
}

void TVornDMLctoCtb::VerificaSeEstaDentroLimiteUsu(bool porUsuario)
{
    auto dentro = [&](const QDate& d) { return porUsuario ? EstaDentroDoLimiteUsu(d) : EstaDentroDoLimiteUsuCache(d); };
    TField* f = CampoPorNome("DATALCTOCTB");
    const QDate nova = f->AsDate();
    const QVariant antigaV = nClientDataSet->State() == dsInsert ? QVariant() : f->OldValue();
    if (!Nulo(antigaV)) {
        const QDate antiga = ParaData(antigaV);
        const bool antigaDentro = dentro(antiga);
        if (antiga == nova) {
            if (!antigaDentro)
                throw EnField(f->FieldName(), GetMsgDataForaDoLimite(porUsuario));
        } else if (antigaDentro) {
            if (!dentro(nova))
                throw EnField(f->FieldName(), GetMsgDataForaDoLimite(porUsuario));
        } else {
            throw EnField(f->FieldName(), GetMsgDataForaDoLimiteDataAnterior(porUsuario, antiga));
        }
        return;
    }
    if (!dentro(nova))
        throw EnField(f->FieldName(), GetMsgDataForaDoLimite(porUsuario));
}

void TVornDMLctoCtb::VerificarLimiteUsuario()
{
    if (!GetUsuarioLimitado())
        return;
    VerificaSeEstaDentroLimiteUsu(!Importacao() && Form() != nullptr);
}

// ---------------------------------------------------------------- managerial companion, delete, apply

TVornGerencialLctoCtb& TVornDMLctoCtb::Gerencial()
{
    if (!m_gerencial)
        m_gerencial = std::make_unique<TVornGerencialLctoCtb>(*this);
    return *m_gerencial;
}

TVornDMLctoGer* TVornDMLctoCtb::GetDMLctoGer()
{
    return Gerencial().GetDMLctoGer();
}

void TVornDMLctoCtb::SetDMLctoGer(TVornDMLctoGer* ger)
{
    Gerencial().SetDMLctoGer(ger);
}

bool TVornDMLctoCtb::PodeGerencial()
{
    return m_podeLancarGerencial && GetUsaCentroCusto();
}

void TVornDMLctoCtb::nClientDataSetBeforePost(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetBeforePost(ds);
    if (GetUsaDifLancamento())
        m_controlarDiferenca = true;
    const bool edicao = ds->State() == dsEdit;
    *m_antigos = {};
    if (edicao) {
        m_antigos->ContaCtbDeb = CampoPorNome("CONTACTBDEB")->OldValue().toLongLong();
        m_antigos->ContaCtbCred = CampoPorNome("CONTACTBCRED")->OldValue().toLongLong();
        m_antigos->ValorLctoCtb = Decimal::FromVariant(CampoPorNome("VALORLCTOCTB")->OldValue());
        m_antigos->DataLctoCtb = Nutilproduto::ParaData(CampoPorNome("DATALCTOCTB")->OldValue());
    }
    m_operacaoPost = edicao ? 2 : 3;
    // a new date for the whole transaction, when the user may and wants it: written when the
    // row's change is applied, in its transaction
    const QPair<int, qint64> chave{Valor("CODIGOEMPRESA").toInt(), Valor("CHAVELCTOCTB").toLongLong()};
    if (edicao)
        m_transacoesRedatar.remove(chave);
    const QDate data = CampoPorNome("DATALCTOCTB")->AsDate();
    TnDMDireitoUsuario* direitos = nDMDireitoUsuario();
    if (edicao && !m_modoAnalitico && m_antigos->DataLctoCtb.isValid() && m_antigos->DataLctoCtb != data && direitos
        && direitos->TemDireito(QStringLiteral("DireitoControleDataLctosTransacao")) && TransacoesEmVigor()
        && TransacaoGravada() > 0
        && nMessageDlg(QStringLiteral("Deseja atualizar a data de todos os lançamentos vinculados a esta transação?"),
                       TnTipoDlg::Confirmacao, {kSim, kNao}) == 0)
        m_transacoesRedatar.insert(chave, {TransacaoGravada(), data});
    Tela().AtualizarSaldosAntesPost(edicao);
}

qint64 TVornDMLctoCtb::TransacaoGravada() const
{
    // an edit may draw the row a new number: its stored transaction is the one to follow
    const QVariant gravada = CampoPorNome("TRANSCTB")->OldValue();
    return gravada.isNull() ? Valor("TRANSCTB").toLongLong() : gravada.toLongLong();
}

void TVornDMLctoCtb::AtualizarDatasTransacao(int empresa, qint64 trans, qint64 chave, const QDate& data)
{
    const QVariantMap p{{QStringLiteral("pDataLctoctb"), data},
                        {QStringLiteral("pCodigoEmpresa"), empresa},
                        {QStringLiteral("pTransCtb"), trans},
                        {QStringLiteral("pChaveLctoCtb"), chave}};
    TnDMConexao& con = ConexaoHost();
    GuardaTransacao t(con);
    if (TemTabela("LCTOGER"))
        con.ExecuteDirect(QStringLiteral("update LCTOGER set DATALCTOCTB = :pDataLctoctb where CODIGOEMPRESA = :pCodigoEmpresa "
                                         "and CHAVELCTOCTB in (select CHAVELCTOCTB from LCTOCTB where CODIGOEMPRESA = "
                                         ":pCodigoEmpresa and TRANSCTB = :pTransCtb and CHAVELCTOCTB <> :pChaveLctoCtb)"),
                          p);
    con.ExecuteDirect(QStringLiteral("update LCTOCTB set DATALCTOCTB = :pDataLctoctb where CODIGOEMPRESA = :pCodigoEmpresa "
                                     "and TRANSCTB = :pTransCtb and CHAVELCTOCTB <> :pChaveLctoCtb "),
                      p);
    if (TemTabela("LCTOATIVDIFERENC"))
        TServicoAtividade::AlterarDataTransacao(empresa, trans, data);
    t.Commit();
    m_atualizarDMTrans = true;
}

void TVornDMLctoCtb::ExcluirLancamentosTransacao(int empresa, qint64 transacao, qint64 chave)
{
    const QVariantMap p{{QStringLiteral("pCODIGOEMPRESA"), empresa},
                        {QStringLiteral("pTRANSCTB"), transacao},
                        {QStringLiteral("pChaveLctoCtb"), chave}};
    TnDMConexao& con = ConexaoHost();
    GuardaTransacao t(con);
    // the other rows, as the record log keeps them
    Nutildb::TnResultadoSQL outras = Nutildb::AbrirSQL(
        QStringLiteral("select * from LCTOCTB where CODIGOEMPRESA = :pCODIGOEMPRESA and TRANSCTB = :pTRANSCTB "
                       "and CHAVELCTOCTB <> :pChaveLctoCtb order by CHAVELCTOCTB"),
        p);
    QList<qint64> chaves;
    for (outras->First(); !outras->Eof(); outras->Next())
        chaves << outras->FieldByName(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt();
    // archived whatever the user's archive right
    for (qint64 outra : chaves) {
        m_excluidosAplicacao.insert({empresa, outra});
        ExcluirLctoCtbDireto(empresa, outra, true);
    }
    if (!chaves.isEmpty()) {
        TnDatasetRegLog log;
        log.cadastro = ClassName();
        log.tipoObjeto = PegarTipoObjeto();
        log.operacao = 7;
        log.descricao = Descricao.caption + QStringLiteral(" / ") + Descricao.menu.caption;
        log.mensagem = QStringLiteral("Registro excluído em decorrencia da exclusão da transação efetuada pelo usuário");
        log.dataset = outras.get();
        log.codigoEmpresa = empresa;
        log.tabela = QStringLiteral("LCTOCTB");
        Nutil::LogDB(log);
    }
    t.Commit();
}

bool TVornDMLctoCtb::GetLancLCDPR()
{
    if (!TemTabela("LCTOCTBRELACLCDPR"))
        return false;
    auto c = ConexaoHost().ExecuteQuery(
        QStringLiteral("select 1 from LCTOCTBRELACLCDPR where (CODIGOEMPRESA = :e and CHAVELCTOCTB = :k) "
                       "or (CODIGOEMPRESADET = :e and CHAVELCTOCTBDET = :k)"),
        {{QStringLiteral("e"), Valor("CODIGOEMPRESA")}, {QStringLiteral("k"), Valor("CHAVELCTOCTB")}});
    return c->Next();
}

void TVornDMLctoCtb::ExcluirLancamentosLCDPR(int empresa, qint64 chave, bool arquivar)
{
    TnDMConexao& con = ConexaoHost();
    // main entries of the groups the entry belongs to: itself, or the ones naming it as a detail
    QList<QPair<int, qint64>> principais;
    {
        auto c = con.ExecuteQuery(QStringLiteral("select distinct CODIGOEMPRESA, CHAVELCTOCTB from LCTOCTBRELACLCDPR "
                                                 "where (CODIGOEMPRESA = :e and CHAVELCTOCTB = :k) "
                                                 "or (CODIGOEMPRESADET = :e and CHAVELCTOCTBDET = :k)"),
                                  {{QStringLiteral("e"), empresa}, {QStringLiteral("k"), chave}});
        while (c->Next())
            principais.append({c->Value(0).toInt(), c->Value(1).toLongLong()});
    }
    for (const auto& [e, k] : principais) {
        QList<QPair<int, qint64>> grupo{{e, k}};
        const QVariantMap p{{QStringLiteral("CODIGOEMPRESA"), e}, {QStringLiteral("CHAVE"), k}};
        {
            auto c = con.ExecuteQuery(QStringLiteral("select CODIGOEMPRESADET, CHAVELCTOCTBDET from LCTOCTBRELACLCDPR "
                                                     "where CODIGOEMPRESA = :CODIGOEMPRESA and CHAVELCTOCTB = :CHAVE"),
                                      p);
            while (c->Next())
                grupo.append({c->Value(0).toInt(), c->Value(1).toLongLong()});
        }
        con.ExecuteDirect(QStringLiteral("delete from LCTOCTBRELACLCDPR where CODIGOEMPRESA = :CODIGOEMPRESA "
                                         "and CHAVELCTOCTB = :CHAVE"),
                          p);
        for (const auto& lcto : grupo)
            if (lcto != qMakePair(empresa, chave) && !m_excluidosAplicacao.contains(lcto)) {
                m_excluidosAplicacao.insert(lcto);
                ExcluirLctoCtbDireto(lcto.first, lcto.second, arquivar);
            }
    }
}

void TVornDMLctoCtb::nClientDataSetBeforeDelete(TnClientDataSet* ds)
{
    // a rural cash-book entry goes with its whole group (deleted when the row's delete is applied)
    const bool rural = GetLancLCDPR();
    if (rural
        && nMessageDlg(QStringLiteral("Esse Lançamento Contábil esta relacionado o Livro Caixa do Produtor Rural.\n"
                                      "Confirma a exclusão de todos os Lançamentos Contábeis e Q100 relacionados a esse "
                                      "Lançamento?"),
                       TnTipoDlg::Confirmacao, {kSim, kNao}, 1) != 0)
        Abort();
    // entries of other modules, the posting window, closed batches
    if (!CampoPorNome("CHAVEORIGEM")->AsString().trimmed().isEmpty() && !AlterarChaveOrigem())
        throw Exception(QStringLiteral("Exclusão cancelada!"));
    if (ds->State() != dsInsert)
        VerificarLimiteUsuario();
    if (GetPertenceLote() && !GetAlteracaoLote())
        throw Exception(Woconsts::VornSLoteFechadoNaoPermiteAlteracao());
    // the other rows of the transaction go when the row's delete is applied, in its transaction
    const QPair<int, qint64> chave{Valor("CODIGOEMPRESA").toInt(), Valor("CHAVELCTOCTB").toLongLong()};
    m_transacoesExcluir.remove(chave);
    TnDMDireitoUsuario* direitos = nDMDireitoUsuario();
    if (!rural && !m_modoAnalitico && !Importacao() && TransacoesEmVigor() && TransacaoGravada() > 0 && direitos
        && direitos->TemDireito(QStringLiteral("DireitoControlaExclusaoLctosTransacao"))
        && nMessageDlg(QStringLiteral("Deseja excluir todos os lançamentos vinculados a esta transação?"),
                       TnTipoDlg::Confirmacao, {kSim, kNao}) == 0)
        m_transacoesExcluir.insert(chave, TransacaoGravada());
    if (!Importacao() && m_transacaoAtual != 0 && TransacoesEmVigor())
        Tela().CanCloseTransacao(false);
    Tela().AtualizarSaldosAntesDelete();
    TnDMClientDataSet::nClientDataSetBeforeDelete(ds);
}

void TVornDMLctoCtb::nClientDataSetAfterDelete(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterDelete(ds);
    if (!Importacao() && ModoTela())
        m_ultLctoCtb = {}, m_temUltLctoCtb = false;
    // the managerial rows go with the entry when the delete is applied (archived first), in
    // the apply's transaction: deleting them here would lose them when the apply fails
}

void TVornDMLctoCtb::DesvincularConciliacao(int empresa, qint64 chave)
{
    TnDMConexao& con = ConexaoHost();
    const QVariantMap p{{QStringLiteral("e"), empresa}, {QStringLiteral("k"), chave}};
    if (TemTabela("CONCBANCLCTO"))
        con.ExecuteDirect(QStringLiteral("update CONCBANCLCTO set CONCILLCTOCTB = 0, CHAVELCTOCTB = null "
                                         "where CHAVELCTOCTB = :k and CODIGOEMPRESA = :e"),
                          p);
    if (!TemTabela("CONCBANCLCTOBANC"))
        return;
    QList<QVariantList> links;
    {
        auto c = con.ExecuteQuery(QStringLiteral("select CHAVELCTOCTB, CODIGOESTAB, CONTACTB, DATALCTOBANC, SEQLCTOBANC "
                                                 "from CONCBANCLCTOBANC where CODIGOEMPRESA = :e and CHAVELCTOCTB = :k"),
                                  p);
        links = c->FetchAll();
    }
    for (const QVariantList& l : links) {
        if (TemTabela("CONCBANCLCTO"))
            con.ExecuteDirect(QStringLiteral("update CONCBANCLCTO set CONCILLCTOCTB = 0 where CODIGOEMPRESA = :e "
                                             "and CODIGOESTAB = :estab and CONTACTB = :conta and DATALCTOBANC = :data "
                                             "and SEQLCTOBANC = :seq"),
                              {{QStringLiteral("e"), empresa}, {QStringLiteral("estab"), l[1]},
                               {QStringLiteral("conta"), l[2]}, {QStringLiteral("data"), l[3]},
                               {QStringLiteral("seq"), l[4]}});
        con.ExecuteDirect(QStringLiteral("delete from CONCBANCLCTOBANC where CODIGOEMPRESA = :e and CODIGOESTAB = :estab "
                                         "and CHAVELCTOCTB = :k"),
                          {{QStringLiteral("e"), empresa}, {QStringLiteral("estab"), l[1]}, {QStringLiteral("k"), l[0]}});
    }
}

bool TVornDMLctoCtb::DireitoArquivarExcluido()
{
    TnDMDireitoUsuario* direitos = nDMDireitoUsuario();
    return direitos && direitos->TemDireito(QStringLiteral("DireitoControlaLancamentoExcluido"));
}

void TVornDMLctoCtb::ExcluirVinculosLctoCtb(int empresa, qint64 chave, bool conciliado, bool arquivar)
{
    if (conciliado)
        DesvincularConciliacao(empresa, chave);
    TnServicoLctoCtbExcluido arquivo;
    arquivo.SetCodigoEmpresa(empresa);
    if (arquivar)
        arquivo.InserirLctoCtbExclIndividual(chave);
    arquivo.ExcluirDependentesLctoCtb(chave);
}

void TVornDMLctoCtb::ExcluirLctoCtbDireto(int empresa, qint64 chave, bool arquivar)
{
    const QVariantMap p{{QStringLiteral("pCodigoEmpresa"), empresa}, {QStringLiteral("pChaveLctoCtb"), chave}};
    const QVariantList conc = Nutilproduto::PegarLinha(
        QStringLiteral("select LCTOCONCILDEB, LCTOCONCILCRED from LCTOCTB where CODIGOEMPRESA = ? and CHAVELCTOCTB = ?"),
        {empresa, chave});
    if (conc.isEmpty())
        return;   // gone already
    ExcluirVinculosLctoCtb(empresa, chave, conc[0].toInt() != 0 || conc[1].toInt() != 0, arquivar);
    ConexaoHost().ExecuteDirect(
        QStringLiteral("delete from LCTOCTB where CODIGOEMPRESA = :pCodigoEmpresa and CHAVELCTOCTB = :pChaveLctoCtb"), p);
}

void TVornDMLctoCtb::nDataSetProviderGetTableName(TnDataSetProvider*, QString& tabela)
{
    tabela = QStringLiteral("LCTOCTB");
}

void TVornDMLctoCtb::nDataSetProviderBeforeUpdateRecord(TnDataSetProvider* sender, TnClientDataSet* delta,
                                                        TUpdateKind tipo, bool& aplicado)
{
    TnDMClientDataSet::nDataSetProviderBeforeUpdateRecord(sender, delta, tipo, aplicado);
    if (tipo == ukModify) {
        const QPair<int, qint64> chave{delta->FieldByName(QStringLiteral("CODIGOEMPRESA"))->Value().toInt(),
                                       delta->FieldByName(QStringLiteral("CHAVELCTOCTB"))->Value().toLongLong()};
        if (auto r = m_transacoesRedatar.constFind(chave); r != m_transacoesRedatar.constEnd())
            AtualizarDatasTransacao(chave.first, r->first, chave.second, r->second);
    }
    if (tipo != ukDelete)
        return;
    // a deleted row reads its stored values (OldValue would answer the cursor's current row)
    auto antigo = [&](const char* campo) { return delta->FieldByName(QString::fromLatin1(campo))->Value(); };
    const int empresa = antigo("CODIGOEMPRESA").toInt();
    const qint64 chave = antigo("CHAVELCTOCTB").toLongLong();
    // a row of a rural group an earlier row of this apply took with it
    if (m_excluidosAplicacao.contains({empresa, chave})) {
        aplicado = true;
        return;
    }
    // all of this runs inside the apply's transaction
    if (auto t = m_transacoesExcluir.constFind({empresa, chave}); t != m_transacoesExcluir.constEnd())
        ExcluirLancamentosTransacao(empresa, *t, chave);
    const bool arquivar = DireitoArquivarExcluido();
    ExcluirVinculosLctoCtb(empresa, chave, antigo("LCTOCONCILDEB").toInt() != 0 || antigo("LCTOCONCILCRED").toInt() != 0,
                           arquivar);
    if (TemTabela("LCTOCTBRELACLCDPR"))
        ExcluirLancamentosLCDPR(empresa, chave, arquivar);
}

void TVornDMLctoCtb::nDataSetProviderAfterApplyUpdates(TnDataSetProvider* sender)
{
    const bool propria = m_transacaoGerencial;
    m_transacaoGerencial = false;
    const int ponto = std::exchange(m_pontoGerencial, 0);
    TnDMConexao& con = ConexaoHost();
    if (propria && !con.InTransaction(1)) {
        // the entry rows failed and were rolled back: their split stays unapplied
        nClientDataSet->DescartarSavePoint(ponto);
        return;
    }
    try {
        TnDMClientDataSet::nDataSetProviderAfterApplyUpdates(sender);
        if (Importacao() && PodeGerencial() && !m_applyUpdatesManual && m_gerencial && m_gerencial->TemDMLctoGer())
            m_gerencial->GetDMLctoGer()->AplicarAtualizacoesGerenciais();
        if (propria)
            con.Commit(1);
    } catch (...) {
        if (propria) {
            con.RollBack(1);
            // nothing of the apply stands: the entry rows are pending again
            nClientDataSet->RestoreSavePoint(ponto);
        }
        throw;
    }
    if (propria)
        nClientDataSet->DescartarSavePoint(ponto);
    // a failed row may have rolled the apply back: the rows stay until the next refresh (and
    // a row still marked keeps its whole-transaction answer)
    if (sender->ErrorCount() == 0) {
        RetirarLinhasExcluidas();
        m_transacoesExcluir.clear();
        m_transacoesRedatar.clear();
        // the other rows of a redated transaction are read again (a headless poster keeps its rows)
        if (std::exchange(m_atualizarDMTrans, false) && !Importacao())
            Refresh();
        if (m_tela && !Importacao())
            m_tela->AposAplicar();
    }
    m_excluidosAplicacao.clear();
}

void TVornDMLctoCtb::RetirarLinhasExcluidas()
{
    TnClientDataSet* ds = nClientDataSet.get();
    if (m_excluidosAplicacao.isEmpty() || !ds->Active())
        return;
    // the rows leave the dataset as the database already lost them: no log, no delete events
    const TBookmark marca = ds->GetBookmark();
    const bool log = ds->LogChanges();
    TDataSetNotifyEvent antes = std::exchange(ds->BeforeDelete, nullptr);
    TDataSetNotifyEvent depois = std::exchange(ds->AfterDelete, nullptr);
    auto restaurar = [&] {
        ds->SetLogChanges(log);
        ds->BeforeDelete = std::move(antes);
        ds->AfterDelete = std::move(depois);
    };
    ds->SetLogChanges(false);
    try {
        for (const auto& [empresa, chave] : std::as_const(m_excluidosAplicacao))
            if (ds->Locate(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"), QVariantList{empresa, chave}))
                ds->Delete();
    } catch (...) {
        restaurar();
        throw;
    }
    restaurar();
    m_excluidosAplicacao.clear();
    if (marca && ds->BookmarkValid(marca))
        ds->GotoBookmark(marca);
}

namespace {
const char* const kMsgInformacao = "FFraMsgInfo";
} // namespace

void TVornDMLctoCtb::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::AntesConfigurar(form);
    if (Nutil::EhCloud() || Importacao() || Nutilform::QtdPaineisStatus(form) > 0)
        return;
    Nutilform::AddPainelStatus(form, 300);
    Nutilform::AddPainelStatus(form, 75);
}

void TVornDMLctoCtb::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::DepoisConfigurar(form);
    if (Importacao())
        return;
    CriarMsgInformacao(form);
    ExibirMsgInformacao();
    Tela().ConfigurarTela(form);
}

void TVornDMLctoCtb::CriarMsgInformacao(Nutilform::TnForm* form)
{
    if (Nutil::EhCloud() || !form || form->FindControle(QString::fromLatin1(kMsgInformacao)))
        return;
    TnFisFraMsgInfo* info = TnFisFraMsgInfo::Criar(form, QString::fromLatin1(kMsgInformacao), 1, 35);
    info->SetTextoInfo(QStringLiteral("É importante que seja executado a rotina de recálculo dos saldos por histórico "
                                      "para esta empresa, para isso acesse o menu: "));
    info->SetMenuAction(QStringLiteral("actTVornDPRecalcularSaldoCtbHistorico"));
    info->SetVisible(false);
}

void TVornDMLctoCtb::ExibirMsgInformacao(Nutilform::TnForm* form)
{
    if (!form)
        form = Form();
    auto* info = form ? form->Find<TnFisFraMsgInfo>(QString::fromLatin1(kMsgInformacao)) : nullptr;
    if (!info)
        return;
    const int empresa = Nutilproduto::TextoParaInt64(ExternalVar(QStringLiteral("gCodigoEmpresaAtiva")).trimmed(), 0);
    info->SetVisible(TemTabela("EMPRESASALDOCTBHIST")
                     && Nutilproduto::PegarTemRegistro(
                         QStringLiteral("select CODIGOEMPRESA from EMPRESASALDOCTBHIST where CODIGOEMPRESA = ?"), {empresa}));
}
