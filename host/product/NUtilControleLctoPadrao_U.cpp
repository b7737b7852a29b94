// Programmed-entry controller: template lines into new entry rows, monthly generation.
#include "host/product/NUtilControleLctoPadrao_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NClientDataSet_U.h"
#include "host/db/NDMConexao_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/product/Nutilproduto_U.h"

#include <algorithm>

using namespace Nutilproduto;

TnUtilControleLctoPadrao& ControleLctoPadrao()
{
    static TnUtilControleLctoPadrao instancia;
    return instancia;
}

bool TnUtilControleLctoPadrao::EmUso(int empresa)
{
    return PegarTemRegistro(QStringLiteral("select 1 from TABLCTOCTBPROGESPEC where CODIGOEMPRESA = ?"), {empresa});
}

bool TnUtilControleLctoPadrao::VerificarSequencia(bool continuar)
{
    if (!continuar)
        LimparChaveOld();
    return m_codigo != 0 && m_proxima < int(m_linhas.size());
}

void TnUtilControleLctoPadrao::LimparChaveOld()
{
    m_empresa = m_codigo = m_proxima = 0;
    m_linhas.clear();
}

std::vector<TnUtilControleLctoPadrao::Linha> TnUtilControleLctoPadrao::LerTemplate(int empresa, int codigo) const
{
    if (!PegarTemRegistro(QStringLiteral("select 1 from TABLCTOCTBPROGESPEC where CODIGOEMPRESA = ? and CODIGOLCTOPROG = ?"),
                          {empresa, codigo}))
        throw Exception(QStringLiteral("Lançamento programado %1 não encontrado para a empresa %2.").arg(codigo).arg(empresa));
    std::vector<Linha> linhas;
    for (const QVariantList& r : PegarLinhas(
             QStringLiteral("select SEQUENCIA, TIPOCODIGOESTAB, CODIGOESTAB, CONTACTBDEB, CONTACTBCRED, CODIGOHISTCTB, "
                            "COMPLHIST, VALORLCTOCTB from TABLCTOCTBPROGESPECDET where CODIGOEMPRESA = ? and "
                            "CODIGOLCTOPROG = ? order by SEQUENCIA"),
             {empresa, codigo})) {
        Linha l;
        l.sequencia = int(ParaInt64(r.at(0)));
        l.tipoEstab = int(ParaInt64(r.at(1), 1));
        l.estab = int(ParaInt64(r.at(2)));
        l.deb = ParaInt64(r.at(3));
        l.cred = ParaInt64(r.at(4));
        l.historico = int(ParaInt64(r.at(5)));
        l.complemento = r.at(6).toString();
        l.valor = Decimal::FromVariant(r.at(7));
        linhas.push_back(l);
    }
    if (linhas.empty())
        throw Exception(QStringLiteral("Lançamento programado %1 não possui itens.").arg(codigo));
    return linhas;
}

void TnUtilControleLctoPadrao::Preencher(const Linha& l, TnClientDataSet& ds) const
{
    auto definir = [&ds](const char* campo, const QVariant& v) {
        if (TField* f = ds.FindField(QLatin1String(campo)))
            f->SetValue(v);
    };
    auto nulo = [](qint64 v) { return v != 0 ? QVariant(v) : QVariant(); };
    // branch: 1 as typed, 2 the selection's, 3 the line's own
    if (l.tipoEstab == 2 && m_estab > 0)
        definir("CODIGOESTAB", m_estab);
    else if (l.tipoEstab == 3 && l.estab > 0)
        definir("CODIGOESTAB", l.estab);
    definir("CONTACTBDEB", nulo(l.deb));
    definir("CONTACTBCRED", nulo(l.cred));
    definir("CODIGOHISTCTB", l.historico ? QVariant(l.historico) : QVariant());
    definir("COMPLHIST", l.complemento);
    definir("VALORLCTOCTB", l.valor.ToVariant());
    if (m_lancaProg) {
        if (!m_lote.isEmpty())
            definir("CODIGOLOTECTB", m_lote.toInt());
        if (!m_tipo.isEmpty())
            definir("TIPOLANCAMENTO", m_tipo);
        if (!m_documento.isEmpty())
            definir("NUMERODCTO", m_documento);
        if (m_dataLcto.isValid())
            definir("DATALCTOCTB", m_dataLcto);
    }
}

void TnUtilControleLctoPadrao::VerificarCarregarDados(int empresa, int codigo, TnClientDataSet& ds)
{
    if (m_empresa != empresa || m_codigo != codigo || m_proxima >= int(m_linhas.size())) {
        std::vector<Linha> linhas = LerTemplate(empresa, codigo);   // raises before anything changes
        m_linhas = std::move(linhas);
        m_empresa = empresa;
        m_codigo = codigo;
        m_proxima = 0;
    }
    if (TField* f = ds.FindField(QStringLiteral("CODIGOLCTOPROG")))
        f->SetValue(codigo);
    Preencher(m_linhas.at(size_t(m_proxima)), ds);
    ++m_proxima;
}

int TnUtilControleLctoPadrao::GerarLancamentosPeriodo(int empresa, int codigo)
{
    if (!m_registro || !m_registro->nClientDataSet)
        throw Exception(QStringLiteral("Cadastro de lançamentos não informado para gerar os lançamentos programados."));
    if (!m_dataIni.isValid() || !m_dataFim.isValid() || m_dataFim < m_dataIni)
        throw Exception(QStringLiteral("Período inválido para gerar os lançamentos programados."));
    const std::vector<Linha> linhas = LerTemplate(empresa, codigo);
    const int dia = (m_dataLcto.isValid() ? m_dataLcto : m_dataIni).day();
    TnClientDataSet& ds = *m_registro->nClientDataSet;
    ds.CheckBrowseMode();
    const int ponto = ds.SetSavePoint();
    GuardaTransacao transacao(ConexaoHost());
    int gerados = 0;
    try {
        for (QDate mes(m_dataIni.year(), m_dataIni.month(), 1); mes <= m_dataFim; mes = mes.addMonths(1)) {
            const QDate data(mes.year(), mes.month(), std::min(dia, mes.daysInMonth()));
            for (const Linha& l : linhas) {
                try {
                    ds.Append();
                    ds.FieldByName(QStringLiteral("CODIGOEMPRESA"))->SetValue(empresa);
                    if (m_estab > 0)
                        ds.FieldByName(QStringLiteral("CODIGOESTAB"))->SetValue(m_estab);
                    ds.FieldByName(QStringLiteral("CODIGOLCTOPROG"))->SetValue(codigo);
                    Preencher(l, ds);
                    ds.FieldByName(QStringLiteral("DATALCTOCTB"))->SetValue(data);
                    ds.Post();
                    ++gerados;
                } catch (const Exception& e) {
                    if (ds.State() == dsInsert || ds.State() == dsEdit)
                        ds.Cancel();
                    throw Exception(QStringLiteral("Item %1 do lançamento programado, mês %2/%3: %4")
                                        .arg(l.sequencia)
                                        .arg(data.month(), 2, 10, QLatin1Char('0'))
                                        .arg(data.year())
                                        .arg(e.Message()));
                }
            }
        }
        if (m_registro->ApplyUpdates(0) > 0)
            throw Exception(QStringLiteral("Os lançamentos programados não foram gravados."));
        transacao.Commit();
        ds.DescartarSavePoint(ponto);
    } catch (...) {
        ds.RestoreSavePoint(ponto);
        throw;
    }
    return gerados;
}
