// Register of automatic apportionment rules.
#include "costcentre/VornDMRatCentroCusto_U.h"

#include "costcentre/HostCentroCusto_U.h"
#include "costcentre/WoconstsCentroCusto_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/framework/NForm_U.h"
#include "host/product/Nutilproduto_U.h"

#include <map>

namespace {
const QString kEmpresa = QStringLiteral("CODIGOEMPRESA");
const QString kConta = QStringLiteral("CONTACTB");
const QString kCentro = QStringLiteral("CODIGOCENTROCUSTO");
const QString kPerc = QStringLiteral("PERCRATEIO");
const Decimal kCem(100);
} // namespace

TnDescricaoCadastro TVornDMRatCentroCusto::DescricaoRatCentroCusto()
{
    TnDescricaoCadastro d;
    d.tabela = QStringLiteral("RATCENTROCUSTO");
    d.chave = QStringLiteral("CODIGOEMPRESA;CONTACTB;CODIGOCENTROCUSTO");
    d.ordem = QStringLiteral("CODIGOEMPRESA, CONTACTB, CODIGOCENTROCUSTO");
    d.selecao = QStringLiteral("CodigoEmpresa");
    d.caption = QStringLiteral("Contas Específicas com Distribuição Gerencial Automática");
    TLookupCadastro centro;
    centro.Cadastro = QStringLiteral("TVornDCCentroCusto");
    centro.KeyFields = QStringLiteral("CODIGOEMPRESA;CODIGOCENTROCUSTO");
    centro.ResultField = QStringLiteral("DESCRCENTROCUSTO");
    d.campos = CamposEmpresaConta();
    d.campos.insert(d.campos.end(), {
        TnCampoCadastro("CODIGOCENTROCUSTO", ftLargeint, 0, "Centro de Custo").Requerido().Lookup(centro)
            .Dicionario("CODIGOCENTROCUSTO"),
        TnCampoCadastro("PERCRATEIO", ftFMTBcd, 8, "Percentual").Precisao(18).Requerido()
            .Formato(QStringLiteral("##0.########")).Hint(QStringLiteral("Percentual de rateio")),
    });
    return d;
}

TVornDMRatCentroCusto::TVornDMRatCentroCusto()
{
    Descricao = DescricaoRatCentroCusto();
    Descricao.cadCons = QStringLiteral("TVornDCRatCentroCusto");
    Descricao.relatorios = {QStringLiteral("VornRRTabelaRateio")};
    Menus = {{QStringLiteral("01 Cadastros\\07 Centro de Custos"),
              QStringLiteral("Contas Específicas com Distribuição Gerencial Automática"), 31, 122}};
}

void TVornDMRatCentroCusto::ValidarDado()
{
    TVornCadastroCentroCusto::ValidarDado();
    const int empresa = Campo(kEmpresa)->AsInteger();
    const qint64 conta = Campo(kConta)->AsLargeInt();
    const qint64 centro = Campo(kCentro)->AsLargeInt();
    if (!VornCentroCusto::UsaCentroCusto(empresa))
        throw EnField(kConta, Woconsts::VornSEmpresaNaoUsaCentroCusto());
    const QVariantList dadosConta = VornCentroCusto::DadosConta(empresa, conta);
    if (dadosConta.isEmpty() || dadosConta.at(0).toString().trimmed().isEmpty())
        throw EnField(kConta, Woconsts::VornSRatContaCtbInvalida());
    if (!VornCentroCusto::ContaComDistribuicao(empresa, conta))
        throw EnField(kConta, Woconsts::VornSRatCenCustoRelGrupo());
    if (dadosConta.at(1).toInt() != 2)
        throw EnField(kConta, Woconsts::VornSTipoContaInvalida());
    const QVariant tipoCentro = Nutilproduto::PegarValor(
        QStringLiteral("select TIPOCENTROCUSTO from CENTROCUSTO where CODIGOEMPRESA = ? and CODIGOCENTROCUSTO = ?"),
        {empresa, centro});
    if (tipoCentro.isNull())
        throw EnField(kCentro, WoconstsCentroCusto::CentroCustoInexistente());
    if (tipoCentro.toInt() != 2)
        throw EnField(kCentro, Woconsts::VornSTipoCentroCustoSintetico());
    const Decimal perc = Campo(kPerc)->AsDecimal();
    if (perc < Decimal::FromText(u"0.01") || perc > kCem)
        throw EnField(kPerc, Woconsts::VornSRatCenCustoValPerc());
    // the others' total, whatever the mode: the share left is what this row may take
    const Decimal livre = kCem - TotalConta(empresa, conta, centro);
    if (perc > livre)
        throw EnField(kPerc, Woconsts::VornSRatCenCustoValConta() + FormatFloat(QStringLiteral("###,##0.00"), livre));
}

Decimal TVornDMRatCentroCusto::TotalConta(int empresa, qint64 conta, qint64 exceto)
{
    // stored rows, then this register's changes not yet applied over them (keys never change)
    std::map<qint64, Decimal> porCentro;
    const QList<QVariantList> gravadas = Nutilproduto::PegarLinhas(
        QStringLiteral("select CODIGOCENTROCUSTO, PERCRATEIO from RATCENTROCUSTO where CODIGOEMPRESA = ? and CONTACTB = ?"),
        {empresa, conta});
    for (const QVariantList& l : gravadas)
        porCentro[l.at(0).toLongLong()] = Decimal::FromVariant(l.at(1));
    TnClientDataSet* ds = nClientDataSet.get();
    if (ds->Active()) {
        const TField* fEmpresa = ds->FieldByName(kEmpresa);
        const TField* fConta = ds->FieldByName(kConta);
        const TField* fCentro = ds->FieldByName(kCentro);
        const TField* fPerc = ds->FieldByName(kPerc);
        for (nhdata::Registro* r : ds->Delta()) {
            const std::vector<QVariant>& v = r->status == usDeleted && r->orig ? *r->orig : r->v;
            auto celula = [&](const TField* f) { return ds->ValorDaCelula(*f, v[size_t(f->Coluna())]); };
            if (celula(fEmpresa).toInt() != empresa || celula(fConta).toLongLong() != conta)
                continue;
            const qint64 centro = celula(fCentro).toLongLong();
            if (r->status == usDeleted)
                porCentro.erase(centro);
            else
                porCentro[centro] = Decimal::FromVariant(celula(fPerc));
        }
    }
    porCentro.erase(exceto);
    Decimal total;
    for (const auto& [centro, perc] : porCentro)
        total += perc;
    return total;
}

QString TVornDMRatCentroCusto::TextoTotal()
{
    if (!nClientDataSet->Active() || (nClientDataSet->IsEmpty() && nClientDataSet->State() != dsInsert))
        return QString();
    const int empresa = Campo(kEmpresa)->AsInteger();
    const qint64 conta = Campo(kConta)->AsLargeInt();
    if (conta == 0)
        return QString();
    const QString descricao = VornCentroCusto::DadosConta(empresa, conta).value(2).toString();
    const Decimal total = TotalConta(empresa, conta) + (nClientDataSet->State() == dsInsert
                                                            ? Campo(kPerc)->AsDecimal()
                                                            : Decimal());
    return QStringLiteral("Percentual de Rateio: %1 - %2 %3%")
        .arg(QString::number(conta), descricao, FormatFloat(QStringLiteral("##0.00"), total));
}

void TVornDMRatCentroCusto::AfterConstruction()
{
    TVornCadastroCentroCusto::AfterConstruction();
    Campo(kConta)->OnChange = [this](TField*) { AtualizarTotal(); };
}

void TVornDMRatCentroCusto::DepoisConfigurar(Nutilform::TnForm* form)
{
    TVornCadastroCentroCusto::DepoisConfigurar(form);
    if (!form)
        return;
    auto* barra = form->CriarBarraInformacao(QStringLiteral("nPercent"), QString());
    barra->SetCaption(QStringLiteral("Percentual Custo"));
    AtualizarTotal();
}

void TVornDMRatCentroCusto::AtualizarTotal()
{
    if (!Form())
        return;
    auto* barra = Form()->Find<Nutilform::TnBarraInformacao>(QStringLiteral("nPercent"));
    if (!barra)
        return;
    const QString texto = TextoTotal();
    barra->SetTexto(texto);
    barra->SetVisible(!texto.isEmpty());
}

void TVornDMRatCentroCusto::nClientDataSetAfterInsert(TnClientDataSet* ds)
{
    TVornCadastroCentroCusto::nClientDataSetAfterInsert(ds);
    AtualizarTotal();
}

void TVornDMRatCentroCusto::nClientDataSetAfterPost(TnClientDataSet*) { AtualizarTotal(); }
void TVornDMRatCentroCusto::nClientDataSetAfterDelete(TnClientDataSet*) { AtualizarTotal(); }
void TVornDMRatCentroCusto::nClientDataSetAfterScroll(TnClientDataSet*) { AtualizarTotal(); }
void TVornDMRatCentroCusto::nClientDataSetAfterCancel(TnClientDataSet*) { AtualizarTotal(); }
