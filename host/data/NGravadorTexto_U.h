// Text files the system writes (exports, files for other programs, large-result sets): one
// writer that fills a temporary file beside the target and renames it over the target only
// when the whole file was written, in UTF-8 or in the Windows-1252 code page with CR LF;
// and the dataset text layout of GravarTXT / GravarSTR.
#pragma once

#include "host/data/NClientDataSet_U.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;
class QSaveFile;

enum class TnCodificacaoTexto { Utf8, Windows1252 };

// Told the lines written every 1,000 lines; answering true cancels (EAbort, no file).
using TnProgressoLinhas = std::function<bool(qint64 linhas)>;

class TnGravadorTexto
{
public:
    // Checks the target (ChecarArquivoDestino) and opens the temporary file.
    TnGravadorTexto(const QString& arquivo, TnCodificacaoTexto codificacao = TnCodificacaoTexto::Utf8);
    virtual ~TnGravadorTexto();
    TnGravadorTexto(const TnGravadorTexto&) = delete;
    TnGravadorTexto& operator=(const TnGravadorTexto&) = delete;

    void SetProgresso(TnProgressoLinhas progresso) { m_progresso = std::move(progresso); }
    // One line; the line end (LF, or CR LF in Windows-1252) is added.
    void EscreverLinha(QStringView linha);
    // Text as it stands, no line end added.
    void Escrever(QStringView texto);
    // The temporary file as a device, for content written by others (PDF); what was buffered
    // goes first.
    QIODevice* Dispositivo();
    // Renames the temporary file over the target. Without it nothing is left on disk.
    void Concluir();
    // Drops what was written (the earlier file stays).
    void Cancelar();

    qint64 Linhas() const { return m_linhas; }
    // Characters the code page lacks, written as "?".
    qint64 CaracteresTrocados() const { return m_trocados; }
    const QString& Arquivo() const { return m_arquivo; }

private:
    void Codificar(QStringView texto);
    void Descarregar();
    QString m_arquivo;
    TnCodificacaoTexto m_codificacao;
    std::unique_ptr<QSaveFile> m_saida;
    QByteArray m_buffer;
    TnProgressoLinhas m_progresso;
    qint64 m_linhas = 0;
    qint64 m_trocados = 0;
    qint64 m_enviado = 0;   // bytes the disk was asked to start on
    bool m_concluido = false;
};

// One byte per character (Windows-1252), CR LF lines: files for other systems.
class TnFileStreamNotUnicode : public TnGravadorTexto
{
public:
    explicit TnFileStreamNotUnicode(const QString& arquivo)
        : TnGravadorTexto(arquivo, TnCodificacaoTexto::Windows1252) {}
};

namespace Nutildb {

// Refuses a target the system cannot write, naming it: no file name, a missing folder (made when
// `criarPasta`, the caller having asked the user), a folder that is a file, a directory as target,
// a target or folder without write permission. Throws Exception.
void ChecarArquivoDestino(const QString& arquivo, bool criarPasta = false);

// Windows-1252 bytes of a text; `trocados` counts the characters written as "?".
QByteArray TextoWindows1252(QStringView texto, qint64* trocados = nullptr);
// Text of Windows-1252 bytes (the undefined bytes keep their code point).
QString TextoDeWindows1252(QByteArrayView bytes);
void AnexarDeWindows1252(QString& destino, QByteArrayView bytes);

// The dataset text layout: field-name header, then the visible rows in the current index order;
// ";" between fields, quoting where needed, decimal comma, "dd/mm/yyyy". The cursor stays.
void GravarTXT(TnClientDataSet& ds, const QString& arquivo, bool somenteVisiveis = false,
               const TnProgressoLinhas& progresso = {});
// The same layout as text.
QString GravarSTR(TnClientDataSet& ds, bool somenteVisiveis = false);
// Writes a line list for other systems (Windows-1252, CR LF); `extensao` is added when the
// name has none. Answers the file written.
QString GravarConteudoEmArquivo(const QStringList& linhas, const QString& arquivo,
                                const QString& extensao = QStringLiteral(".txt"));

// One value in the layout of GravarTXT ("" for null), and the same appended to a line.
QString TextoCampoTXT(const TField& f);
void AnexarCampoTXT(QString& destino, const TField& f);
void AnexarValorTXT(QString& destino, const TField& f, const QVariant& valor);

} // namespace Nutildb
