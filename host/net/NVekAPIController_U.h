// Document-service client: the notices listing of a company, branch and period, and the
// import that downloads the chosen documents and hands each to the importer registered for
// its data group. Every call carries the Bearer token.
#pragma once

#include "host/net/NRecordParametrosVek_U.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class TnUrlBuilder;

// One downloaded document.
struct TnDocumentoVek
{
    qint64 Id = 0;
    QString Versao;
    int GrupoDados = 0;
    int TipoDocumento = 0;      // 0 text, 1 XML
    QByteArray Conteudo;
};

using TnImportacaoVek = std::function<void(const TnDocumentoVek& documento, const TRecordParametrosVek& record)>;

class TnVekAPIController
{
public:
    void SetRecordVek(const TRecordParametrosVek& record) { m_record = record; }
    const TRecordParametrosVek& RecordVek() const { return m_record; }

    // The notices of the record, as the service answers them (JSON text, unchanged).
    QString RetornaJSONAvisosVek();
    QString RetornaJSONAvisosVek(const TRecordParametrosVek& record);
    // Downloads the documents of the record's filter (all listed ones without a filter) and
    // imports each; every data group must have an importer, checked before any call.
    void Executar();

    // Importers by data group (the modules register theirs at load).
    static void RegistrarImportacao(int grupoDados, TnImportacaoVek importacao);
    static void RemoverImportacao(int grupoDados);

private:
    void AplicarRecord(TnUrlBuilder& url) const;
    QList<qint64> IdsDoFiltro();
    TnDocumentoVek Baixar(qint64 id);
    TRecordParametrosVek m_record;
};
