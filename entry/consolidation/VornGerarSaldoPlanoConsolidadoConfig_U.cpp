// Consolidated plan balances: period dates and the balance dataset.
#include "entry/consolidation/VornGerarSaldoPlanoConsolidadoConfig_U.h"

#include <algorithm>

std::vector<QDate> TPlanoConsolidadoConfig::DatasPeriodo() const
{
    std::vector<QDate> datas;
    if (!DataInicial.isValid() || !DataFinal.isValid())
        return datas;
    if (TipoAgrupamento == 0) {
        datas.push_back(DataFinal);
        return datas;
    }
    QDate d = TipoAgrupamento == 2 ? QDate(DataInicial.year(), DataInicial.month(), 1) : DataInicial;
    while (d <= DataFinal) {
        datas.push_back(d);
        d = TipoAgrupamento == 2 ? d.addMonths(1) : d.addDays(1);
    }
    return datas;
}

void TSaldoPlanoEspec::Juntar(qint64 conta, qint64 dia, const TValoresSaldo& v)
{
    if (!m_ultima || m_ultimaConta != conta) {
        m_ultima = &m_contas[conta];
        m_ultimaConta = conta;
    }
    std::vector<TDia>& dias = *m_ultima;
    auto it = dias.empty() || dias.back().Dia < dia
        ? dias.end()
        : std::lower_bound(dias.begin(), dias.end(), dia, [](const TDia& d, qint64 x) { return d.Dia < x; });
    if (it == dias.end() || it->Dia != dia) {
        dias.insert(it, TDia{dia, v});
        return;
    }
    it->Valores += v;
}

const std::vector<TSaldoPlanoEspec::TDia>* TSaldoPlanoEspec::Conta(qint64 conta) const
{
    auto it = m_contas.find(conta);
    return it == m_contas.end() ? nullptr : &it->second;
}

std::shared_ptr<TnClientDataSet> CriarSaldoPlano()
{
    auto ds = std::make_shared<TnClientDataSet>(QStringLiteral("cdsSaldoPlano"));
    ds->AddField(QStringLiteral("CodigoConta"), ftFloat);
    ds->AddField(QStringLiteral("ClassifConta"), ftString, 30);
    ds->AddField(QStringLiteral("DataSaldo"), ftDate);
    ds->AddField(QStringLiteral("TipoConta"), ftSmallint);
    ds->AddField(QStringLiteral("DescrConta"), ftString, 100);
    ds->AddField(QStringLiteral("SemSaldo"), ftSmallint);
    for (const char* valor : {"SaldoAnterior", "Debito", "Credito", "Movimento", "SaldoAtual"})
        ds->AddField(QString::fromLatin1(valor), ftFMTBcd, 2, false, 18)->DisplayFormat = QStringLiteral("#,##0.00");
    ds->CreateDataSet();
    ds->SetLogChanges(false);
    return ds;
}

void GravarSaldoPlano(TDadosEmpresa& dados)
{
    if (!dados.Plano || dados.Saldos.empty())
        return;
    const TPlanoConsolidadoLinhas& plano = *dados.Plano;
    TnClientDataSet& ds = *dados.cdsSaldoPlano;
    const auto coluna = [&](const char* nome) { return ds.FieldByName(QString::fromLatin1(nome)); };
    TField* const codigo = coluna("CodigoConta");
    TField* const classif = coluna("ClassifConta");
    TField* const data = coluna("DataSaldo");
    TField* const tipo = coluna("TipoConta");
    TField* const descr = coluna("DescrConta");
    TField* const semSaldo = coluna("SemSaldo");
    TField* const valores[] = {coluna("SaldoAnterior"), coluna("Debito"), coluna("Credito"), coluna("Movimento"),
                               coluna("SaldoAtual")};
    const QVariant comSaldo = semSaldo->Armazenar(0), vazia = semSaldo->Armazenar(1);
    const Decimal z;
    std::vector<QVariant> zeros;
    for (TField* f : valores)
        zeros.push_back(TnClientDataSet::ArmazenarDecimal(*f, z));
    const auto celula = [&](int i, const Decimal& d) {
        return d == z ? zeros[size_t(i)] : TnClientDataSet::ArmazenarDecimal(*valores[i], d);
    };
    size_t colunas = 0;
    for (int i = 0; i < ds.FieldCount(); ++i)
        colunas = std::max(colunas, size_t(ds.Fields(i)->Coluna() + 1));
    // each account's cells, copied into its rows
    std::vector<std::vector<QVariant>> moldes(plano.Contas.size(), std::vector<QVariant>(colunas));
    for (size_t c = 0; c < plano.Contas.size(); ++c) {
        const TContaPlanoConsolidado& conta = plano.Contas[c];
        std::vector<QVariant>& m = moldes[c];
        m[size_t(codigo->Coluna())] = conta.CelCodigo;
        m[size_t(classif->Coluna())] = conta.CelClassif;
        m[size_t(tipo->Coluna())] = conta.CelTipo;
        m[size_t(descr->Coluna())] = conta.CelDescr;
    }
    ds.IniciarCarga(true);
    for (size_t d = 0; d < plano.Datas.size(); ++d) {
        const QVariant celData = data->Armazenar(plano.Datas[d]);
        for (size_t c = 0; c < plano.Contas.size(); ++c) {
            const TValoresSaldo& v = dados.Saldos[plano.Linha(int(c), int(d))];
            std::vector<QVariant> linha(moldes[c]);
            linha[size_t(data->Coluna())] = celData;
            linha[size_t(semSaldo->Coluna())] = v.SaldoAnterior == z && v.Debito == z && v.Credito == z ? vazia : comSaldo;
            const Decimal* montantes[] = {&v.SaldoAnterior, &v.Debito, &v.Credito, &v.Movimento, &v.SaldoAtual};
            for (int i = 0; i < 5; ++i)
                linha[size_t(valores[i]->Coluna())] = celula(i, *montantes[i]);
            ds.AdicionarLinhaCarregada(std::move(linha));
        }
    }
    ds.TerminarCarga();
    std::vector<TValoresSaldo>().swap(dados.Saldos);
}
