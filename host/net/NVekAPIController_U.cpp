// Document-service client: listing and import.
#include "host/net/NVekAPIController_U.h"

#include "host/core/Excecoes.h"
#include "host/net/NHTTP_U.h"
#include "host/net/NUrlBuilder_U.h"
#include "host/net/NVekAPIFuncoes_U.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace {

// Carries no time zone or offset, so the time goes out as the QDateTime holds it, as in
// 2024-03-01T00:00:00. An invalid date becomes an empty parameter.
const QString kFormatoData = QStringLiteral("yyyy-MM-ddTHH:mm:ss");

// Import functions by data group, shared by all controllers; every access to the table holds
// trava.
struct Registro
{
    QMutex trava;
    QHash<int, TnImportacaoVek> importacoes;
};

// Built on first use, so a registration made during static initialization elsewhere finds it
// ready.
Registro& Importacoes()
{
    static Registro r;
    return r;
}

// Takes the token anew for each client, and marks the header as secret so that it is masked in
// logs.
std::unique_ptr<TnHTTP> ClienteVek()
{
    auto http = CriarHTTP(QStringLiteral("application/json"));
    http->SetHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + TnVekAPIFuncoes::GetToken(), true);
    return http;
}

// Blanks around the number are accepted, so " 100 " gives 100, while "1a" or an empty text throws.
int Grupo(const QString& texto)
{
    bool ok = false;
    const int g = texto.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("Grupo de dados inválido: %1.").arg(texto));
    return g;
}

} // namespace

// Shared by the listing and the single-document request, so both carry the same criteria.
// FiltroDocumentos is not sent; IdsDoFiltro applies it on this side. The groups "100" and " 1"
// travel as one parameter, "100,1".
void TnVekAPIController::AplicarRecord(TnUrlBuilder& url) const
{
    const TRecordParametrosVek& r = m_record;
    url.AddQueryParam(QStringLiteral("codigoEmpresa"), r.CodigoEmpresa);
    url.AddQueryParam(QStringLiteral("codigoEstab"), r.CodigoEstab);
    url.AddQueryParam(QStringLiteral("dataInicial"), r.DataInicial.toString(kFormatoData));
    url.AddQueryParam(QStringLiteral("dataFinal"), r.DataFinal.toString(kFormatoData));
    QStringList grupos;
    for (const QString& g : r.GruposDados)
        grupos << g.trimmed();
    url.AddQueryParam(QStringLiteral("gruposDados"), grupos.join(QLatin1Char(',')));
    url.AddQueryParam(QStringLiteral("forcarBusca"), r.ForcarBusca ? QStringLiteral("true") : QStringLiteral("false"));
    url.AddQueryParam(QStringLiteral("passada"), QString::number(r.Passada));
    url.AddQueryParam(QStringLiteral("gruposModulo"), r.GruposModulo);
}

QString TnVekAPIController::RetornaJSONAvisosVek(const TRecordParametrosVek& record)
{
    SetRecordVek(record);
    return RetornaJSONAvisosVek();
}

QString TnVekAPIController::RetornaJSONAvisosVek()
{
    TnUrlBuilder url(TnVekAPIFuncoes::GetURLBase());
    url.SetPath(QStringLiteral("api/v2/dados/avisos"));
    AplicarRecord(url);
    return ClienteVek()->Get(url.GetURL());
}

// Without a filter the ids come from the service's listing; with one, they are read from its text
// and no listing is requested.
QList<qint64> TnVekAPIController::IdsDoFiltro()
{
    QList<qint64> ids;
    const QString filtro = m_record.FiltroDocumentos.trimmed();
    if (filtro.isEmpty()) {
        const QJsonArray grupos = QJsonDocument::fromJson(RetornaJSONAvisosVek().toUtf8()).array();
        // The ids sit three levels down: each group has a "data" array of pages, and each page a
        // "data" object with a "results" array. toVariant accepts an id written as a number or as
        // a string.
        for (const QJsonValue& g : grupos)
            for (const QJsonValue& pagina : g.toObject().value(QLatin1String("data")).toArray())
                for (const QJsonValue& aviso :
                     pagina.toObject().value(QLatin1String("data")).toObject().value(QLatin1String("results")).toArray())
                    ids << aviso.toObject().value(QLatin1String("id")).toVariant().toLongLong();
        // A missing or unreadable id converts to 0, which is not a usable document number.
        ids.removeAll(0);
        return ids;
    }
    const QString chave = QStringLiteral("DadosId=");
    if (!filtro.startsWith(chave, Qt::CaseInsensitive))
        throw Exception(QStringLiteral("Filtro de documentos inválido: %1.").arg(filtro));
    // "DadosId=7, 8" gives 7 and 8, and empty parts as in "7,,8" are skipped. One bad or
    // non-positive part rejects the whole filter.
    for (const QString& parte : filtro.mid(chave.size()).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = parte.trimmed().toLongLong(&ok);
        if (!ok || id <= 0)
            throw Exception(QStringLiteral("Filtro de documentos inválido: %1.").arg(filtro));
        ids << id;
    }
    return ids;
}

// Returns only a document whose id equals the one asked for, so a wrong answer throws before it
// reaches an import function.
TnDocumentoVek TnVekAPIController::Baixar(qint64 id)
{
    TnUrlBuilder url(TnVekAPIFuncoes::GetURLBase());
    url.SetPath(QStringLiteral("api/v2/dados/documentos/%1").arg(id));
    AplicarRecord(url);
    const QString resposta = ClienteVek()->Get(url.GetURL());
    QJsonParseError erro;
    const QJsonObject o = QJsonDocument::fromJson(resposta.toUtf8(), &erro).object();
    if (erro.error != QJsonParseError::NoError || o.isEmpty())
        throw Exception(QStringLiteral("Resposta inválida do serviço de documentos para o documento %1.").arg(id));
    TnDocumentoVek d;
    d.Id = o.value(QLatin1String("id")).toVariant().toLongLong();
    d.Versao = o.value(QLatin1String("versao")).toVariant().toString();
    d.GrupoDados = o.value(QLatin1String("grupoDados")).toVariant().toInt();
    d.TipoDocumento = o.value(QLatin1String("tipoDocumento")).toVariant().toInt();
    // The content arrives as Base64 text inside the JSON and is handed on as raw bytes.
    d.Conteudo = QByteArray::fromBase64(o.value(QLatin1String("conteudo")).toString().toLatin1());
    if (d.Id != id)
        throw Exception(QStringLiteral("Resposta inválida do serviço de documentos para o documento %1.").arg(id));
    return d;
}

// Resolves an import function for every requested group before the first request, so a missing
// registration stops the run with nothing imported. Documents are then fetched and handed over one
// at a time; an exception at the third leaves the first two already delivered.
void TnVekAPIController::Executar()
{
    QHash<int, TnImportacaoVek> importacoes;
    {
        // The lock covers only the copying. Downloads and import functions run without it, so they
        // do not hold up other threads, and an import function may itself register or remove one
        // without deadlocking on this non-recursive mutex.
        QMutexLocker l(&Importacoes().trava);
        for (const QString& g : m_record.GruposDados) {
            const int grupo = Grupo(g);
            const auto it = Importacoes().importacoes.constFind(grupo);
            if (it == Importacoes().importacoes.constEnd())
                throw Exception(QStringLiteral("Nenhuma importação registrada para o grupo de dados %1.").arg(grupo));
            importacoes.insert(grupo, *it);
        }
    }
    if (importacoes.isEmpty())
        throw Exception(QStringLiteral("Informe os grupos de dados da importação."));
    for (const qint64 id : IdsDoFiltro()) {
        const TnDocumentoVek d = Baixar(id);
        const auto it = importacoes.constFind(d.GrupoDados);
        // The group comes from the document itself, and one outside the requested groups has no
        // function to receive it.
        if (it == importacoes.constEnd())
            throw Exception(QStringLiteral("O documento %1 pertence ao grupo de dados %2, fora da importação.")
                                .arg(id)
                                .arg(d.GrupoDados));
        (*it)(d, m_record);
    }
}

// A second registration for the same group replaces the first; runs that have already copied the
// table keep the old function.
void TnVekAPIController::RegistrarImportacao(int grupoDados, TnImportacaoVek importacao)
{
    QMutexLocker l(&Importacoes().trava);
    Importacoes().importacoes.insert(grupoDados, std::move(importacao));
}

// Does not stop a run in progress, which works on its own copy, so whatever the function refers to
// must outlive that run. An unregistered group is ignored.
void TnVekAPIController::RemoverImportacao(int grupoDados)
{
    QMutexLocker l(&Importacoes().trava);
    Importacoes().importacoes.remove(grupoDados);
}
