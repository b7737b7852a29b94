// Managerial companion of the entry register: creation by name, feeding one side, and the
// split kept in step with the entry's posts and deletes.
#include "posting/VornGerencialLctoCtb_U.h"

#include "host/core/Nutil_U.h"
#include "host/db/NutilValorSQL_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Wosfuncoes_U.h"
#include "posting/VornDMLctoCtb_U.h"

#include <utility>

TVornGerencialLctoCtb::TVornGerencialLctoCtb(TVornDMLctoCtb& lcto) : m_lcto(lcto) {}

TVornGerencialLctoCtb::~TVornGerencialLctoCtb()
{
    if (m_compartilhado)
        Nutilform::DestruirDM(QStringLiteral("TVornDMLctoGer"), m_sufixo);
}

TVornDMLctoGer* TVornGerencialLctoCtb::GetDMLctoGer()
{
    if (!m_ger) {
        const QString classe = QStringLiteral("TVornDMLctoGer");
        if (!m_lcto.Importacao() && m_lcto.VerificaSelecaoManual().contains(QLatin1String("CHAVELCTOCTB"), Qt::CaseInsensitive)) {
            m_sufixo = QStringLiteral("Individual");
            m_ger = Nutilform::CriarDM<TVornDMLctoGer>(classe, &m_lcto, m_sufixo);
            m_compartilhado = true;
            m_ger->SetVerificaSelecaoManual(QStringLiteral("CODIGOEMPRESA;CHAVELCTOCTB"));
        } else if (m_lcto.Importacao()) {
            m_sufixo = QStringLiteral("Import");
            m_ger = Nutilform::CriarDM<TVornDMLctoGer>(classe, &m_lcto, m_sufixo);
            m_compartilhado = true;
            m_ger->ConfigurarSemTela();
            m_ger->SetImportacao(true);
            // the split of an import posting it is written with the entry rows (or by the caller of
            // a manual apply), never before them
            if (m_lcto.PodeLancarGerencial())
                m_ger->SetApplyUpdatesManual(true);
        } else {
            m_privado.reset(Nutilform::CriarDMNovo<TVornDMLctoGer>(classe, &m_lcto));
            m_ger = m_privado.get();
            m_ger->SetSobDemanda(true);
        }
    }
    if (!m_ger->nClientDataSet->Active())
        m_ger->Abrir();
    return m_ger;
}

void TVornGerencialLctoCtb::SetDMLctoGer(TVornDMLctoGer* ger)
{
    if (std::exchange(m_compartilhado, false))
        Nutilform::DestruirDM(QStringLiteral("TVornDMLctoGer"), m_sufixo);
    m_privado.reset();
    m_ger = ger;
}

void TVornGerencialLctoCtb::CarregarLctoCtbGerencial()
{
    TVornDMLctoGer* ger = GetDMLctoGer();
    ger->SetCodigoEmpresa(m_lcto.CampoLiteral("CODIGOEMPRESA")->AsInteger());
    ger->SetChaveLctoCtb(m_lcto.CampoLiteral("CHAVELCTOCTB")->AsLargeInt());
    ger->SetDataLctoCtb(m_lcto.CampoLiteral("DATALCTOCTB")->AsDate());
    ger->SetValorLctoCtb(m_lcto.CampoLiteral("VALORLCTOCTB")->AsDecimal());
    ger->SetCodigoEstab(m_lcto.CampoLiteral("CODIGOESTAB")->AsInteger());
    ger->SetValorCotacaoMoeda(m_lcto.CampoLiteral("COTACAOMOEDA")->AsDecimal());
}

void TVornGerencialLctoCtb::CarregarLado(int natureza, qint64 conta)
{
    CarregarLctoCtbGerencial();
    m_ger->SetNaturLctoCtb(natureza);
    m_ger->SetContaCtb(conta);
}

void TVornGerencialLctoCtb::CarregarContaDebGerencial(qint64 conta) { CarregarLado(1, conta); }

void TVornGerencialLctoCtb::CarregarContaCredGerencial(qint64 conta) { CarregarLado(-1, conta); }

void TVornGerencialLctoCtb::AtualizarFiltroLctoGer(const QStringList& nomes)
{
    TVornDMLctoGer* ger = GetDMLctoGer();
    if (ger->ModoFetch() == 0 || m_lcto.ModoAnalitico())
        return;
    const QDate ini = m_lcto.GetDataInicialSelecao();
    const QDate fim = m_lcto.GetDataFinalSelecao();
    int empresa = m_lcto.GetCodigoEmpresaSelecao();
    if (empresa == 0)
        empresa = ger->CodigoEmpresa();
    QString filtro = QStringLiteral("CODIGOEMPRESA = %1").arg(empresa);
    if (ini.isValid() && fim.isValid())
        filtro += QStringLiteral(" and DATALCTOCTB between %1 and %2")
                      .arg(Nutil::ValorParaSQL(ini, QMetaType::QDate), Nutil::ValorParaSQL(fim, QMetaType::QDate));
    if (nomes.contains(QStringLiteral("CHAVELCTOCTB"), Qt::CaseInsensitive))
        filtro += QStringLiteral(" and CHAVELCTOCTB = %1").arg(ger->ChaveLctoCtb());
    if (nomes.contains(QStringLiteral("CONTACTB"), Qt::CaseInsensitive))
        filtro += QStringLiteral(" and CONTACTB = %1").arg(ger->ContaCtb());
    if (nomes.contains(QStringLiteral("NATURLCTOCTB"), Qt::CaseInsensitive))
        filtro += QStringLiteral(" and NATURLCTOCTB = %1").arg(ger->NaturLctoCtb());
    // the rows loaded before go, so none comes twice (changes not applied yet stay)
    if (ger->nClientDataSet->ChangeCount() == 0) {
        ger->Fechar();
        ger->Abrir();
    }
    ger->nClientDataSet->FetchRegistros(filtro);
}

bool TVornGerencialLctoCtb::VerificarContaRateio(int codigoEmpresa, const QDate& data, qint64 conta)
{
    if (conta == 0 || !m_lcto.GetUsaCentroCusto())
        return false;
    const QDate inicio = m_lcto.GetDataInicialCentroCusto();
    if (inicio.isValid() && data < inicio)
        return false;
    const QStringList& grupos = m_lcto.ClassifGrupoGerencial();
    auto noGrupo = [&] {
        QString classif = m_lcto.ContaPlano(codigoEmpresa, conta).Classificacao;
        while (!classif.isEmpty()) {
            if (grupos.contains(classif))
                return true;
            const QString acima = Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif);
            if (acima == classif)
                break;
            classif = acima;
        }
        return false;
    };
    // an import register keeps the chart for its run: the answer per account holds while the
    // groups are the list read with it (a list read again, even the same, starts over)
    if (m_lcto.Importacao() && (grupos.constData() != m_gruposRateio.constData() || grupos.size() != m_gruposRateio.size())) {
        m_contasRateio.clear();
        m_gruposRateio = grupos;
    }
    return LerGuardado(m_contasRateio, QPair<int, qint64>{codigoEmpresa, conta}, m_lcto.Importacao(), noGrupo);
}

Decimal TVornGerencialLctoCtb::VerificarPorcentContaRateio(qint64 conta, int codigoEmpresa)
{
    const QString chave = QStringLiteral("%1;%2").arg(codigoEmpresa).arg(conta);
    auto it = m_percentuais.constFind(chave);
    if (it == m_percentuais.constEnd())
        it = m_percentuais.insert(
            chave, Decimal::FromVariant(Nutilproduto::PegarValor(
                       QStringLiteral("select sum(PERCRATEIO) from RATCENTROCUSTO where CODIGOEMPRESA = ? and CONTACTB = ?"),
                       {codigoEmpresa, conta})));
    return *it;
}

void TVornGerencialLctoCtb::Apropriar(int natureza, qint64 conta, qint64 contaAntiga,
                                      const TValoresAntigosLctoCtb& antigos)
{
    const int empresa = m_lcto.CampoLiteral("CODIGOEMPRESA")->AsInteger();
    const QDate data = m_lcto.CampoLiteral("DATALCTOCTB")->AsDate();
    if (!VerificarContaRateio(empresa, data, conta))
        return;
    CarregarLado(natureza, conta);
    m_ger->AtualizarFiltroChaveLctoCtb();
    const Decimal valor = m_lcto.CampoLiteral("VALORLCTOCTB")->AsDecimal();
    const bool novaConta = contaAntiga != 0 && contaAntiga != conta;
    if ((antigos.ValorLctoCtb != Decimal() && antigos.ValorLctoCtb != valor) || novaConta)
        m_ger->ExcluirLctoGerAuto();
    m_ger->InserirLctoGerAuto();
}

void TVornGerencialLctoCtb::AtualizarGerencialAposPost(const TValoresAntigosLctoCtb& antigos)
{
    const QDate data = m_lcto.CampoLiteral("DATALCTOCTB")->AsDate();
    if (antigos.DataLctoCtb.isValid() && antigos.DataLctoCtb != data) {
        CarregarLctoCtbGerencial();
        m_ger->SetContaCtb(0);
        AtualizarFiltroLctoGer({QStringLiteral("CHAVELCTOCTB")});
        m_ger->TrocarDataLctoCtb(data);
    }
    const qint64 deb = m_lcto.CampoLiteral("CONTACTBDEB")->AsLargeInt();
    const qint64 cred = m_lcto.CampoLiteral("CONTACTBCRED")->AsLargeInt();
    for (auto [antiga, atual, natureza] : {std::tuple{antigos.ContaCtbDeb, deb, 1}, std::tuple{antigos.ContaCtbCred, cred, -1}})
        if (antiga != 0 && antiga != atual) {
            CarregarLado(natureza, antiga);
            AtualizarFiltroLctoGer({QStringLiteral("CHAVELCTOCTB"), QStringLiteral("CONTACTB")});
            m_ger->ExcluirLctoGerDebCred();
        }
    Apropriar(1, deb, antigos.ContaCtbDeb, antigos);
    Apropriar(-1, cred, antigos.ContaCtbCred, antigos);
}

void TVornGerencialLctoCtb::ExcluirGerencialAposDelete()
{
    // the companion was loaded with the row before it was deleted
    AtualizarFiltroLctoGer({QStringLiteral("CHAVELCTOCTB")});
    m_ger->ExcluirChaveLctoCtb();
}
