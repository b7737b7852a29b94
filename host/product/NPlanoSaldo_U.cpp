// Chart-balance tree of a company.
#include "host/product/NPlanoSaldo_U.h"

#include "host/product/NUtilNaturezaGrupoContaPlanoEspecifico_U.h"
#include "host/product/Nutilproduto_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <algorithm>

namespace {
const Decimal kEscala = Decimal(10000);
}

Decimal TnPlanoSaldoItem::SaldoAtual() const
{
    return Decimal::Div(Decimal(m_valor * m_natureza), kEscala, 4).Round(2);
}

QString TnPlanoSaldoItem::ChaveOrdenacao() const
{
    return QStringList{m_classificacao, QString::number(m_tipoConta), m_descricao, QString::number(m_conta)}.join(
        QLatin1Char(';'));
}

qint64 TnPlanoSaldo::Unidades(const Decimal& valor)
{
    return (valor * kEscala).Round(0).ToInt64();
}

bool TnPlanoSaldo::AdicionarDebito(qint64 conta, qint64 unidades)
{
    return Adicionar(conta, unidades, 1);
}

bool TnPlanoSaldo::AdicionarCredito(qint64 conta, qint64 unidades)
{
    return Adicionar(conta, unidades, -1);
}

bool TnPlanoSaldo::Adicionar(qint64 conta, qint64 unidades, int natureza)
{
    TnPlanoSaldoItem* item = Procurar(conta);
    if (!item)
        return false;
    if (!item->Titulo())
        item->m_natureza = natureza;
    for (TnPlanoSaldoItem* i = item; i; i = i->m_pai)
        i->m_valor += unidades * natureza;
    return true;
}

void TnPlanoSaldo::OrdenarPrimeiroNivel()
{
    std::stable_sort(m_raizes.begin(), m_raizes.end(), [](const TnPlanoSaldoItem* a, const TnPlanoSaldoItem* b) {
        return a->ChaveOrdenacao() < b->ChaveOrdenacao();
    });
}

void TnPlanoSaldo::Percorrer(const std::function<void(const TnPlanoSaldoItem&)>& fn) const
{
    const std::function<void(const TnPlanoSaldoItem&)> visitar = [&](const TnPlanoSaldoItem& item) {
        fn(item);
        for (const TnPlanoSaldoItem* f : item.Filhos())
            visitar(*f);
    };
    for (const TnPlanoSaldoItem* r : m_raizes)
        visitar(*r);
}

std::unique_ptr<TnPlanoSaldo> TnPlanoSaldoRepositorio::NovoPlanoSaldo(int codigoEmpresa, const QString& grupo)
{
    auto plano = std::make_unique<TnPlanoSaldo>();
    QString sql = QStringLiteral("select CONTACTB, TIPOCONTA, CLASSIFCONTA, DESCRCONTA from PLANOESPEC "
                                 "where CODIGOEMPRESA = ?");
    QVariantList params{codigoEmpresa};
    const QString g = grupo.trimmed();
    if (!g.isEmpty()) {
        // the group's own account and those below it, without wildcard characters from the text
        sql += QStringLiteral(" and (CLASSIFCONTA = ? or substr(CLASSIFCONTA, 1, ?) = ?)");
        params << g << int(g.size() + 1) << g + QLatin1Char('.');
    }
    sql += QStringLiteral(" order by CLASSIFCONTA, CONTACTB");
    TnUtilNaturezaGrupoContaPlanoEspecifico naturezas;   // read afresh for this tree
    const TnCfgPlanoNatureza& cfg = naturezas.CfgPlano(codigoEmpresa);
    QHash<QString, TnPlanoSaldoItem*> titulos;
    for (const QVariantList& l : Nutilproduto::PegarLinhas(sql, params)) {
        auto item = std::make_unique<TnPlanoSaldoItem>();
        item->m_conta = Nutilproduto::ParaInt64(l[0]);
        item->m_tipoConta = l[1].toInt() == 1 ? 1 : 2;
        item->m_classificacao = l[2].toString().trimmed();
        item->m_descricao = l[3].toString().trimmed();
        item->m_natureza = cfg.NaturezaGrupo(item->m_classificacao);
        if (item->Titulo() && !titulos.contains(item->m_classificacao))
            titulos.insert(item->m_classificacao, item.get());
        plano->m_porConta.insert(item->m_conta, item.get());
        plano->m_itens.push_back(std::move(item));
    }
    for (const auto& item : plano->m_itens) {
        QString c = item->m_classificacao;
        TnPlanoSaldoItem* pai = nullptr;
        while (!pai && !(c = Wosfuncoes_u::RetirarUltimoNivelClassificacao(c).trimmed()).isEmpty())
            pai = titulos.value(c);
        item->m_pai = pai;
        (pai ? pai->m_filhos : plano->m_raizes).push_back(item.get());
    }
    return plano;
}
