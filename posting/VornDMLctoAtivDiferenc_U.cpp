// Activity detail register of one entry side: its rows, totals against the side's value, the
// checks of a typed activity and the redo of the automatic split.
#include "posting/VornDMLctoAtivDiferenc_U.h"

#include "host/core/Excecoes.h"
#include "host/framework/NAction_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/product/Nutilproduto_U.h"

namespace {

const QString kSim = QStringLiteral("Sim");
const QString kNao = QStringLiteral("Não");

TnCampoCadastro Definicao(const char* nome, TFieldType tipo, int tamanho = 0, const char* caption = "")
{
    return TnCampoCadastro(QString::fromLatin1(nome), tipo, tamanho, QString::fromUtf8(caption));
}

} // namespace

TnDescricaoCadastro TVornDMLctoAtivDiferenc::DescricaoLctoAtivDiferenc()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("LCTOATIVDIFERENC");
    d.chave = QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB;CONTACTB;NATURLCTOCTB;CODIGOATIVDIF");
    d.ordem = QStringLiteral("CodigoEmpresa,ChaveLctoCtb,CodigoAtivDif");
    d.caption = QStringLiteral("Detalhamento de Atividades");
    d.selecao = QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL");
    d.cadCons = QStringLiteral("TVornDCLctoAtivDiferenc");
    d.tipoForm = Nutilform::TnTipoForm::CadGrid;
    d.menu.categoria = QStringLiteral("Movimentos");
    d.menu.caption = QStringLiteral("Detalhamento de Atividades");
    d.menu.indice = 10;
    d.menu.pacote = QStringLiteral("Vorn");
    d.menu.controlaDireito = false;
    TLookupCadastro atividade;
    atividade.Cadastro = QStringLiteral("TVornDCAtivDiferenc");
    atividade.KeyFields = QStringLiteral("CODIGOEMPRESA;CODIGOATIVDIF");
    atividade.ResultField = QStringLiteral("DESCRATIVDIF");
    auto& c = d.campos;
    c.push_back(Definicao("CODIGOEMPRESA", ftSmallint).Requerido().Oculto());
    c.push_back(Definicao("CHAVELCTOCTB", ftInteger).Requerido().Oculto());
    c.push_back(Definicao("CONTACTB", ftLargeint).Requerido().Oculto());
    c.push_back(Definicao("CODIGOATIVDIF", ftLargeint, 0, "Atividade").Requerido().Lookup(atividade));
    c.push_back(Definicao("NATURLCTOCTB", ftSmallint, 0, "Natureza").Requerido().Oculto()
                    .Itens(QStringLiteral("Débito=1;Crédito=-1")));
    c.push_back(Definicao("DATALCTOCTB", ftDate).Requerido().Oculto());
    c.push_back(Definicao("VALORLCTOATIV", ftFMTBcd, 2, "Valor").Precisao(18).Requerido()
                    .Formato(QStringLiteral("#,##0.00")));
    c.push_back(Definicao("ORIGEMDADO", ftSmallint).Requerido().Oculto());
    return d;
}

namespace {
QString Moeda(const Decimal& v) { return v.ToStringBR(2); }

} // namespace

TVornDMLctoAtivDiferenc::TVornDMLctoAtivDiferenc()
{
    Descricao = DescricaoLctoAtivDiferenc();
    SetModoFetch(2);
}

TVornDMLctoAtivDiferenc::~TVornDMLctoAtivDiferenc() = default;

Nutilform::TnClassInfo TVornDMLctoAtivDiferenc::InfoClasse()
{
    return Nutilform::ClassInfoDe<TVornDMLctoAtivDiferenc>(QStringLiteral("TVornDMLctoAtivDiferenc"),
                                                           Nutilform::TnTipoClasse::Cadastro);
}

void TVornDMLctoAtivDiferenc::AfterConstruction()
{
    TnDMClientDataSet::AfterConstruction();
    // the activity is chosen, never numbered
    Campo(QStringLiteral("CODIGOATIVDIF"))->AutoIncrementar.clear();
}

QString TVornDMLctoAtivDiferenc::PegarVerificaSelecao()
{
    return QStringLiteral("CodigoEmpresa;DataLctoCtb_MAIORIGUAL;DataLctoCtb_MENORIGUAL");
}

void TVornDMLctoAtivDiferenc::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Descricao.menu, onExecute))
        a->CriarMenu = false;
}

void TVornDMLctoAtivDiferenc::AntesConfigurar(Nutilform::TnForm* form)
{
    TnDMClientDataSet::AntesConfigurar(form);
    Campo(QStringLiteral("CODIGOATIVDIF"))->AutoIncrementar.clear();
}

// ---------------------------------------------------------------- the side shown

void TVornDMLctoAtivDiferenc::AtualizarFiltroChaveLctoCtb(const TInfoLctoCtb& info)
{
    m_info = info;
    if (info.ChaveLctoCtb == 0 || info.ContaCtb == 0)
        return;
    // numbers only: the condition carries no typed text
    const QString filtro = QStringLiteral("CODIGOEMPRESA = %1 and CHAVELCTOCTB = %2 and NATURLCTOCTB = %3 and CONTACTB = %4")
                               .arg(info.CodigoEmpresa)
                               .arg(info.ChaveLctoCtb)
                               .arg(info.NaturezaLctoCtb)
                               .arg(info.ContaCtb);
    TnClientDataSet* ds = nClientDataSet.get();
    if (!ds->Active())
        Abrir();
    if (filtro == m_filtroAtual)
        return;
    ds->DisableControls();
    try {
        ds->SetFiltered(false);
        ds->EmptyDataSet();
        ds->FetchRegistros(filtro);
        m_filtroAtual = filtro;
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    ds->EnableControls();
}

void TVornDMLctoAtivDiferenc::Refresh()
{
    m_filtroAtual.clear();
    if (m_info.ChaveLctoCtb != 0)
        AtualizarFiltroChaveLctoCtb(m_info);
    else
        TnDMClientDataSet::Refresh();
    if (Form())
        MostrarTotais();
}

void TVornDMLctoAtivDiferenc::CalcularTotais()
{
    if (Importacao())
        return;
    m_valorLctoAtiv = nClientDataSet->Active() ? nClientDataSet->SumFloatValue(QStringLiteral("VALORLCTOATIV"))
                                               : Decimal();
}

void TVornDMLctoAtivDiferenc::MostrarTotais()
{
    CalcularTotais();
    m_params.insert(QStringLiteral("pValorLctoGer"), Moeda(m_valorLctoAtiv));
    m_params.insert(QStringLiteral("pDiferenca"), Moeda(Diferenca()));
    m_diferencaVermelha = !Nutil::RoundValor(Diferenca()).IsZero();
}

void TVornDMLctoAtivDiferenc::MostrarParams()
{
    m_params.insert(QStringLiteral("pCodigoEmpresa"), QString::number(m_info.CodigoEmpresa));
    m_params.insert(QStringLiteral("pChaveLctoCtb"), QString::number(m_info.ChaveLctoCtb));
    m_params.insert(QStringLiteral("pDataLctoCtb"), Nutilproduto::DataParaTexto(m_info.DataLctoCtb));
    m_params.insert(QStringLiteral("pContaCtb"), QString::number(m_info.ContaCtb));
    m_captionConta = m_info.NaturezaLctoCtb == -1 ? QStringLiteral("Crédito") : QStringLiteral("Débito");
    m_params.insert(QStringLiteral("pValorLctoCtb"), Moeda(m_info.ValorLcto));
    MostrarTotais();
}

QString TVornDMLctoAtivDiferenc::FiltroAtividades() const
{
    if (!m_cdsAtividades || Importacao())
        return QString();
    QStringList partes;
    TnClientDataSet& ds = *m_cdsAtividades;
    for (int i = 0; i < ds.RecordCount(); ++i)
        ds.NaLinha(i, [&] {
            TRegraAtividade r;
            r.DataInicial = ds.FieldByName(QStringLiteral("DATAINICIAL"))->AsDate();
            r.DataFinal = ds.FieldByName(QStringLiteral("DATAFINAL"))->AsDate();
            if (r.ValidaEm(m_info.DataLctoCtb))
                partes << QStringLiteral(" CODIGOATIVDIF = %1").arg(ds.FieldByName(QStringLiteral("CODIGOATIVDIF"))->AsLargeInt());
        });
    return partes.isEmpty() ? QString() : QStringLiteral("(") + partes.join(QStringLiteral(" or ")) + QStringLiteral(")");
}

// ---------------------------------------------------------------- rows

void TVornDMLctoAtivDiferenc::ValidarDado()
{
    if (!Importacao()) {
        TnSetValorManut(Campo(QStringLiteral("CODIGOEMPRESA")), m_info.CodigoEmpresa);
        TnSetValorManut(Campo(QStringLiteral("CHAVELCTOCTB")), m_info.ChaveLctoCtb);
        TnSetValorManut(Campo(QStringLiteral("CONTACTB")), m_info.ContaCtb);
        TnSetValorManut(Campo(QStringLiteral("DATALCTOCTB")), m_info.DataLctoCtb);
        TnSetValorManut(Campo(QStringLiteral("NATURLCTOCTB")), m_info.NaturezaLctoCtb);
        TField* origem = Campo(QStringLiteral("ORIGEMDADO"));
        const bool somenteLeitura = origem->ReadOnly;
        origem->ReadOnly = false;
        TnSetValorManut(origem, int(oaDigitado));
        origem->ReadOnly = somenteLeitura;
    }
    ValidarAtividade();
    TnDMClientDataSet::ValidarDado();
}

void TVornDMLctoAtivDiferenc::ValidarAtividade()
{
    TField* fAtiv = Campo(QStringLiteral("CODIGOATIVDIF"));
    if (fAtiv->IsNull())
        return;
    const int empresa = Campo(QStringLiteral("CODIGOEMPRESA"))->AsInteger();
    const qint64 atividade = fAtiv->AsLargeInt();
    const QDate data = Campo(QStringLiteral("DATALCTOCTB"))->AsDate();
    const QVariantList a = Nutilproduto::PegarLinha(
        QStringLiteral("select DATAINICIAL, DATAFINAL, DESCRATIVDIF from ATIVDIFERENC "
                       "where CODIGOEMPRESA = ? and CODIGOATIVDIF = ?"),
        {empresa, atividade});
    if (!a.isEmpty()) {
        const QDate inicio = Nutilproduto::ParaData(a.value(0));
        const QDate fim = Nutilproduto::ParaData(a.value(1));
        if (inicio.isValid() && data < inicio)
            throw EnField(QStringLiteral("DATALCTOCTB"),
                          QStringLiteral("Data de início da atividade é superior a data do lançamento!"));
        if (fim.isValid() && data > fim)
            throw EnField(QStringLiteral("DATALCTOCTB"), QStringLiteral("Atividade descontinuada na data do lançamento"));
    }
    if (nClientDataSet->State() != dsEdit &&
        Nutilproduto::PegarTemRegistro(
            QStringLiteral("select 1 from LCTOATIVDIFERENC where CODIGOEMPRESA = ? and CHAVELCTOCTB = ? and CONTACTB = ? "
                           "and CODIGOATIVDIF = ? and NATURLCTOCTB = ?"),
            {empresa, Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt(), Campo(QStringLiteral("CONTACTB"))->AsLargeInt(),
             atividade, Campo(QStringLiteral("NATURLCTOCTB"))->AsInteger()}))
        throw Exception(QStringLiteral("Atividade %1 já relacionada ao Lançamento Contábil %2!")
                            .arg(atividade)
                            .arg(Campo(QStringLiteral("CHAVELCTOCTB"))->AsLargeInt()));
    if (a.isEmpty() || a.value(2).toString().trimmed().isEmpty())
        throw Exception(QStringLiteral("Atividade %1 não cadastrada!").arg(atividade));
}

void TVornDMLctoAtivDiferenc::nClientDataSetAfterPost(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterPost(ds);
    if (Form())
        MostrarTotais();
}

void TVornDMLctoAtivDiferenc::nClientDataSetAfterDelete(TnClientDataSet* ds)
{
    TnDMClientDataSet::nClientDataSetAfterDelete(ds);
    MostrarTotais();
}

void TVornDMLctoAtivDiferenc::nClientDataSetVALORLCTOATIVDefIntEnter()
{
    TField* f = Campo(QStringLiteral("VALORLCTOATIV"));
    if (!f->IsNull())
        return;
    CalcularTotais();
    TnSetValorManut(f, Nutil::RoundValor(Diferenca()));
}

void TVornDMLctoAtivDiferenc::actRefazLctoAtivAutoExecute()
{
    if (Interativo() && nMessageDlg(QStringLiteral("Deseja refazer os lançamentos automáticos?"), TnTipoDlg::Confirmacao,
                                    {kSim, kNao}) != 0)
        return;
    TServicoAtividade::ExcluirLancamentosAutomaticos(m_info);
    TServicoAtividade::GerarLancamentosAutomaticos(m_info);
    m_filtroAtual.clear();
    AtualizarFiltroChaveLctoCtb(m_info);
    MostrarTotais();
}

bool TVornDMLctoAtivDiferenc::PodeFechar()
{
    CalcularTotais();
    const Decimal diferenca = Nutil::RoundValor(m_valorLctoAtiv - m_info.ValorLcto);
    if (diferenca.IsZero())
        return true;
    const QString texto = QStringLiteral("Existe uma diferença de R$ %1 dos lançamentos de atividades em relação ao "
                                         "lançamento contábil!\r\nConfirma?")
                              .arg(diferenca.ToString(2).replace(QLatin1Char('.'), QLatin1Char(',')));
    return nMessageDlg(texto, TnTipoDlg::Confirmacao, {kSim, kNao}) == 0;
}
