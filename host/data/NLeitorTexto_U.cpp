// Streaming text-file reader: byte-order mark, Windows-1252 and the three line ends.
#include "host/data/NLeitorTexto_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NGravadorTexto_U.h"

#include <QFile>
#include <QStringDecoder>

namespace {
constexpr qint64 kBloco = 64 * 1024;

// A file without a byte-order mark is UTF-8 when its non-ASCII bytes all form valid UTF-8 (read
// once up to the first invalid byte, then back to the start).
bool ArquivoUtf8(QFile& f)
{
    Nutildb::TnEstadoUtf8 estado;
    while (!estado.invalido) {
        const QByteArray bloco = f.read(kBloco);
        if (bloco.isEmpty())
            break;
        Nutildb::AvaliarUtf8(estado, bloco);
    }
    f.seek(0);
    return estado.Utf8();
}

// Bytes at the end of a block that begin a character the block does not finish (UTF-8: a lead
// byte short of its continuation bytes; UTF-16: an odd byte, or a high surrogate).
qsizetype BytesIncompletos(QByteArrayView b, TnCodificacaoLeitura codificacao)
{
    const qsizetype n = b.size();
    if (codificacao == TnCodificacaoLeitura::Utf8) {
        for (qsizetype k = 1; k <= 3 && k <= n; ++k) {
            const uchar u = uchar(b[n - k]);
            if ((u & 0xC0) == 0x80)
                continue;
            const int tamanho = u >= 0xF0 ? 4 : u >= 0xE0 ? 3 : u >= 0xC0 ? 2 : 1;
            return tamanho > k ? k : 0;
        }
        return 0;
    }
    if (codificacao == TnCodificacaoLeitura::Utf16LE || codificacao == TnCodificacaoLeitura::Utf16BE) {
        qsizetype k = n % 2;
        if (n - k >= 2) {
            const uchar alto = uchar(b[codificacao == TnCodificacaoLeitura::Utf16LE ? n - k - 1 : n - k - 2]);
            if ((alto & 0xFC) == 0xD8)
                k += 2;
        }
        return k;
    }
    return 0;
}
} // namespace

TnLeitorTexto::TnLeitorTexto(const QString& arquivo, TnCodificacaoLeitura codificacao)
    : m_arquivo(arquivo), m_file(std::make_unique<QFile>(arquivo)), m_codificacao(codificacao)
{
    if (!m_file->open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2").arg(arquivo, m_file->errorString()));
    const QByteArray inicio = m_file->peek(3);
    TnCodificacaoLeitura marca = TnCodificacaoLeitura::Automatica;
    int tamanhoMarca = 0;
    if (inicio.startsWith("\xEF\xBB\xBF")) {
        marca = TnCodificacaoLeitura::Utf8;
        tamanhoMarca = 3;
    } else if (inicio.startsWith("\xFF\xFE")) {
        marca = TnCodificacaoLeitura::Utf16LE;
        tamanhoMarca = 2;
    } else if (inicio.startsWith("\xFE\xFF")) {
        marca = TnCodificacaoLeitura::Utf16BE;
        tamanhoMarca = 2;
    }
    if (m_codificacao == TnCodificacaoLeitura::Automatica)
        m_codificacao = marca != TnCodificacaoLeitura::Automatica ? marca
                        : ArquivoUtf8(*m_file)                    ? TnCodificacaoLeitura::Utf8
                                                                  : TnCodificacaoLeitura::Windows1252;
    if (marca == m_codificacao)
        m_file->skip(tamanhoMarca);
    switch (m_codificacao) {
    case TnCodificacaoLeitura::Utf8: m_decoder = std::make_unique<QStringDecoder>(QStringDecoder::Utf8); break;
    case TnCodificacaoLeitura::Utf16LE: m_decoder = std::make_unique<QStringDecoder>(QStringDecoder::Utf16LE); break;
    case TnCodificacaoLeitura::Utf16BE: m_decoder = std::make_unique<QStringDecoder>(QStringDecoder::Utf16BE); break;
    default: break;
    }
}

TnLeitorTexto::~TnLeitorTexto() = default;

qint64 TnLeitorTexto::BytesLidos() const { return m_file->pos(); }
qint64 TnLeitorTexto::Tamanho() const { return m_file->size(); }

bool TnLeitorTexto::Carregar()
{
    if (m_fim)
        return false;
    QByteArray bloco = m_file->read(kBloco);
    if (bloco.isEmpty()) {
        m_fim = true;
        return false;
    }
    // the block ends where the decoder keeps nothing pending: the bytes after are read again with
    // the next block (Qt's decoders drop the character that follows an invalid sequence cut at
    // the end of a block)
    if (m_decoder && !m_file->atEnd()) {
        qsizetype incompletos = 0;
        while (const qsizetype k = BytesIncompletos(QByteArrayView(bloco).chopped(incompletos), m_codificacao))
            incompletos += k;
        if (incompletos > 0 && incompletos < bloco.size() && m_file->seek(m_file->pos() - incompletos))
            bloco.chop(incompletos);
    }
    m_texto.remove(0, m_pos);
    m_pos = 0;
    if (m_decoder)
        m_texto += m_decoder->decode(bloco);
    else
        Nutildb::AnexarDeWindows1252(m_texto, bloco);
    return true;
}

bool TnLeitorTexto::LerLinha(QString& linha)
{
    for (;;) {
        const qsizetype n = m_texto.size();
        const QChar* p = m_texto.constData();
        qsizetype i = m_pos;
        while (i < n && p[i] != QLatin1Char('\n') && p[i] != QLatin1Char('\r'))
            ++i;
        // a CR at the end of the buffer may be followed by the LF of the next block
        if (i < n && !(p[i] == QLatin1Char('\r') && i + 1 == n && !m_fim)) {
            Nutildb::CopiarTexto(linha, QStringView(m_texto).mid(m_pos, i - m_pos));
            m_pos = i + ((p[i] == QLatin1Char('\r') && i + 1 < n && p[i + 1] == QLatin1Char('\n')) ? 2 : 1);
            ++m_linha;
            return true;
        }
        if (!Carregar()) {
            if (m_pos >= m_texto.size())
                return false;
            linha = m_texto.mid(m_pos);
            if (linha.endsWith(QLatin1Char('\r')))
                linha.chop(1);
            m_pos = m_texto.size();
            ++m_linha;
            return true;
        }
    }
}

namespace Nutildb {

void AvaliarUtf8(TnEstadoUtf8& e, QByteArrayView bytes)
{
    for (const char ch : bytes) {
        if (e.invalido)
            return;
        const auto b = static_cast<unsigned char>(ch);
        if (e.faltam > 0) {
            if (b < e.minimo || b > e.maximo) {
                e.invalido = true;
                return;
            }
            --e.faltam;
            e.minimo = 0x80;
            e.maximo = 0xBF;
            continue;
        }
        if (b < 0x80)
            continue;
        e.naoAscii = true;
        if (b >= 0xC2 && b <= 0xDF) {
            e.faltam = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            e.faltam = 2;
            if (b == 0xE0)
                e.minimo = 0xA0;    // no overlong forms
            else if (b == 0xED)
                e.maximo = 0x9F;    // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            e.faltam = 3;
            if (b == 0xF0)
                e.minimo = 0x90;
            else if (b == 0xF4)
                e.maximo = 0x8F;    // up to U+10FFFF
        } else {
            e.invalido = true;
        }
    }
}

void CopiarTexto(QString& destino, QStringView texto)
{
    if (texto.isNull() || !destino.isDetached()) {
        destino = texto.toString();
        return;
    }
    destino.resize(0);
    destino.append(texto);
}

void DividirLinha(QStringView linha, QStringView separador, std::vector<QStringView>& partes)
{
    partes.clear();
    const bool umCaractere = separador.size() == 1;
    const QChar sep = separador.isEmpty() ? QChar() : separador.front();
    qsizetype inicio = 0;
    for (;;) {
        const qsizetype f = umCaractere ? linha.indexOf(sep, inicio) : linha.indexOf(separador, inicio);
        if (f < 0 || separador.isEmpty()) {
            partes.push_back(linha.mid(inicio));
            return;
        }
        partes.push_back(linha.mid(inicio, f - inicio));
        inicio = f + separador.size();
    }
}

QStringList CarregarArquivoTexto(const QString& arquivo, TnCodificacaoLeitura codificacao)
{
    TnLeitorTexto leitor(arquivo, codificacao);
    QStringList linhas;
    QString l;
    while (leitor.LerLinha(l))
        linhas.append(l);
    return linhas;
}

} // namespace Nutildb
