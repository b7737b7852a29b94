// Entries of a batch and their balance.
#include "core/processing/VornDPLoteCtbLctos_U.h"

#include "host/core/Nutil_U.h"
#include "host/framework/NAction_U.h"
#include "host/product/Nutilproduto_U.h"

namespace {
const char* const kSaldos[] = {"pQuantidadeLcto",  "pQuantidadeLctoDEB", "pQuantidadeLctoCRED", "pSomaLctoDEB",
                               "pSomaLctoCRED",    "pDiferenca",         "pTotalLote",          "pTotalLcto",
                               "pTotalDiferenca"};
} // namespace

TVornDPLoteCtbLctos::TVornDPLoteCtbLctos()
{
    Menu.categoria = QStringLiteral("01 Cadastros");
    Menu.caption = QStringLiteral("Lançamentos e Saldos do Lote");
    Menu.indice = 4;
    CaptionProcesso = Menu.caption;
    using T = TnTipoParam;
    const auto def = [](const char* alias, const char* caption, bool dicValor = true) {
        TnDefParam d(QString::fromLatin1(alias), QString::fromUtf8(caption), T::SomenteLeitura);
        if (dicValor)
            d.Dicionario(QStringLiteral("DICVALOR"));
        return d.NaoSalvar();
    };
    npqPowerParam.Add({
        def("pLote", "Lote", false),
        def("pQuantidadeLcto", "Quantidade de Lançamentos"),
        def("pQuantidadeLctoDEB", "Quantidade de Lançamentos a Débito"),
        def("pQuantidadeLctoCRED", "Quantidade de Lançamentos a Crédito"),
        def("pSomaLctoDEB", "Soma dos Lançamentos à Débito"),
        def("pSomaLctoCRED", "Soma dos Lançamentos à Crédito"),
        def("pDiferenca", "Diferença entre Débito e Crédito"),
        def("pTotalLote", "Total Informado no Lote"),
        def("pTotalLcto", "Total Calculado nos Lançamentos"),
        def("pTotalDiferenca", "Diferença entre o Total Informado e Calculado"),
    });
}

void TVornDPLoteCtbLctos::GerarPrincAction(TnActionList& lista, const TnNotifyAction& onExecute)
{
    if (TnAction* a = GerarActionMenu(lista, Menu, onExecute))
        a->SetCriarMenu(false);   // opened from the batch register only
}

void TVornDPLoteCtbLctos::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParam::DepoisConfigurar(form);
    Carregar();
    VerificarSaldos();
}

void TVornDPLoteCtbLctos::Executar()
{
    if (!m_aberto)
        return;
    Carregar();
    VerificarSaldos();
}

void TVornDPLoteCtbLctos::Carregar()
{
    const QList<QVariantList> rows = Nutilproduto::PegarLinhas(
        QStringLiteral("select L.CHAVELCTOCTB, L.CODIGOESTAB, L.DATALCTOCTB, L.CONTACTBDEB, L.CONTACTBCRED, L.COMPLHIST, "
                       "H.DESCRHISTCTB, L.VALORLCTOCTB from LCTOCTB L left join HISTORICOCTB H on "
                       "L.CODIGOHISTCTB = H.CODIGOHISTCTB where L.CODIGOEMPRESA = ? and L.CODIGOLOTECTB = ? "
                       "order by L.CHAVELCTOCTB"),
        {CodigoEmpresa, CodigoLoteCtb});
    m_linhas.clear();
    m_linhas.reserve(size_t(rows.size()));
    for (const QVariantList& r : rows) {
        TnLinha l;
        l.chave = r[0].toLongLong();
        l.estab = r[1].toInt();
        l.data = Nutilproduto::ParaData(r[2]);
        l.contaDeb = r[3];
        l.contaCred = r[4];
        l.historico = Nutil::MontarHist(r[6].toString(), r[5].toString());
        l.valor = Decimal::FromVariant(r[7]);
        m_linhas.push_back(std::move(l));
    }
    m_aberto = true;
}

void TVornDPLoteCtbLctos::VerificarSaldos()
{
    qint64 qtdDeb = 0, qtdCred = 0;
    Decimal somaDeb, somaCred, total;
    const auto temConta = [](const QVariant& v) { return v.isValid() && !v.isNull(); };
    if (m_aberto)
        for (const TnLinha& l : m_linhas) {
            if (temConta(l.contaDeb)) {
                ++qtdDeb;
                somaDeb += l.valor;
            }
            if (temConta(l.contaCred)) {
                ++qtdCred;
                somaCred += l.valor;
            }
            total += l.valor;
        }
    const qint64 linhas = m_aberto ? qint64(m_linhas.size()) : 0;
    const Decimal totalLote = m_aberto ? ValorLoctbCtb : Decimal();
    npqPowerParam.Param(QStringLiteral("pLote")).SetValue(DescrLoteCtb);
    const Decimal valores[] = {Decimal(linhas), Decimal(qtdDeb), Decimal(qtdCred), somaDeb, somaCred,
                               somaDeb - somaCred, totalLote, total, totalLote - total};
    for (size_t i = 0; i < std::size(kSaldos); ++i)
        npqPowerParam.Param(QString::fromLatin1(kSaldos[i])).SetAsDecimal(valores[i]);
}

bool TVornDPLoteCtbLctos::DiferencaEmVermelho(const QString& alias)
{
    return npqPowerParam.Param(alias).GetAsDecimal() != Decimal();
}
