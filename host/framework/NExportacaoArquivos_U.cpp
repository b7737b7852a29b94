// The large-result file set.
#include "host/framework/NExportacaoArquivos_U.h"

#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/NGravadorTexto_U.h"
#include "host/framework/NDMPowerParam_U.h"
#include "host/framework/Nutilarquivo_U.h"
#include "host/framework/Nutilsessao_U.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Moves a growing result out to numbered text files once it reaches a row limit. Each registered
// row is counted; at the limit the folder is made once, and the rows held are written and emptied.
// In keep mode the limit only switches the export on, and the rows stay until the end of the run.
// That last call writes what remains and reports to the process.
constexpr int kLimitePadrao = 400000;
int g_limite = kLimitePadrao;
} // namespace

int TnExportacaoArquivos::Limite() { return g_limite; }
// Zero or a negative number brings back the default.
void TnExportacaoArquivos::SetLimiteTeste(int limite) { g_limite = limite > 0 ? limite : kLimitePadrao; }

TnExportacaoArquivos::TnExportacaoArquivos(const QString& prefixo, bool manter) : m_prefixo(prefixo), m_manter(manter) {}

void TnExportacaoArquivos::Iniciar()
{
    const QString base = QDir(Nutilarquivo::PegarDirTemp()).filePath(
        m_prefixo + FormatDateTime(QStringLiteral("yymmddhhnnsszzz"), QDateTime::currentDateTime()));
    // mkdir fails on a folder that exists, so two runs in one millisecond never share one
    QString pasta = base;
    // A taken name is retried as "_2", "_3" and so on. When mkdir fails and no such folder exists,
    // the cause is another one, so it throws at once.
    for (int n = 2; !QDir().mkdir(pasta); ++n) {
        if (!QFileInfo::exists(pasta) || n > 1000)
            throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
        pasta = base + QLatin1Char('_') + QString::number(n);
    }
    m_pasta = pasta;
    m_exportando = true;
}

void TnExportacaoArquivos::GravarArquivo(TnClientDataSet& ds, bool esvaziar)
{
    if (ds.IsEmpty())
        return;
    const QString arquivo = QDir(m_pasta).filePath(
        QStringLiteral("exportacao_%1.txt").arg(m_seq, 4, 10, QLatin1Char('0')));
    Nutildb::GravarTXT(ds, arquivo, false);
    // The number advances and the rows are emptied only after the write returns, so an exception
    // from it leaves both as they were.
    ++m_seq;
    if (esvaziar)
        ds.EmptyDataSet();
}

bool TnExportacaoArquivos::RegistrarLinha(TnClientDataSet& ds)
{
    ++m_registros;
    if (ds.RecordCount() >= Limite()) {
        if (!m_exportando)
            Iniciar();
        if (!m_manter)
            GravarArquivo(ds, true);
    }
    return m_exportando;
}

void TnExportacaoArquivos::AdicionarLinha(TnClientDataSet& ds, std::vector<QVariant>&& linha)
{
    ds.AdicionarLinhaCarregada(std::move(linha));
    // At row 400,000 of the default limit the load is ended first, so that the record count tested
    // in RegistrarLinha includes the appended rows.
    const bool verificar = ++m_noResultado >= Limite();
    if (verificar)
        ds.TerminarCarga();
    RegistrarLinha(ds);
    if (verificar)
        m_noResultado = ds.RecordCount();
}

void TnExportacaoArquivos::Finalizar(TnClientDataSet& ds, TnDMPowerParam* processo)
{
    if (!m_exportando)
        return;
    // When the last chunk ended exactly at the limit the result is empty, and no further file is
    // written.
    GravarArquivo(ds, !m_manter);
    if (m_manter || !processo)
        return;
    processo->Msg(ntmObservacao, QStringLiteral("O volume de dados gerado é muito grande e não poderá ser exibido. "
                                                "Portanto o sistema exportou os dados para arquivos."));
    processo->Msg(ntmSucesso, QStringLiteral("Arquivos gerados em ") + m_pasta);
    processo->Msg(ntmInformacao, QStringLiteral("Número de registros exportados: ") + QString::number(m_registros));
}
