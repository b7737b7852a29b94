// The one text-file writer, the Windows-1252 encoder and the dataset text layout.
#include "host/data/NGravadorTexto_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <charconv>

namespace {

constexpr qsizetype kBuffer = 64 * 1024;
constexpr qint64 kIntervaloProgresso = 1000;

// Windows-1252 bytes 0x80..0x9F (0 = not in the code page).
constexpr char16_t kAlto[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

int ByteWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] && kAlto[i] == c)
            return 0x80 + i;
    return -1;
}

void AnexarWindows1252(QByteArray& destino, QStringView texto, qint64& trocados)
{
    const qsizetype n = texto.size();
    const qsizetype base = destino.size();
    destino.resize(base + n);
    char* o = destino.data() + base;
    const char16_t* p = reinterpret_cast<const char16_t*>(texto.data());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = p[i];
        if (c < 0x80) {
            *o++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
            ++i;   // one code point outside the page: one "?"
        const int b = ByteWindows1252(c);
        if (b < 0 || QChar::isSurrogate(c)) {
            *o++ = '?';
            ++trocados;
        } else {
            *o++ = char(b);
        }
    }
    destino.resize(o - destino.data());
}

void AnexarUtf8(QByteArray& destino, QStringView texto)
{
    const qsizetype n = texto.size();
    const qsizetype base = destino.size();
    destino.resize(base + n * 3);
    unsigned char* o = reinterpret_cast<unsigned char*>(destino.data() + base);
    const char16_t* p = reinterpret_cast<const char16_t*>(texto.data());
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (c < 0x80) {
            *o++ = (unsigned char)c;
        } else if (c < 0x800) {
            *o++ = (unsigned char)(0xC0 | (c >> 6));
            *o++ = (unsigned char)(0x80 | (c & 0x3F));
        } else {
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
                c = QChar::surrogateToUcs4(char16_t(c), p[++i]);
                *o++ = (unsigned char)(0xF0 | (c >> 18));
                *o++ = (unsigned char)(0x80 | ((c >> 12) & 0x3F));
            } else {
                if (QChar::isSurrogate(c))
                    c = 0xFFFD;   // a lone half of a pair
                *o++ = (unsigned char)(0xE0 | (c >> 12));
            }
            *o++ = (unsigned char)(0x80 | ((c >> 6) & 0x3F));
            *o++ = (unsigned char)(0x80 | (c & 0x3F));
        }
    }
    destino.resize(reinterpret_cast<char*>(o) - destino.data());
}

void AnexarNumero(QString& d, qint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    d.append(QLatin1StringView(buf, r.ptr - buf));
}

void AnexarDoisDigitos(QString& d, int v)
{
    d.append(QChar(u'0' + v / 10));
    d.append(QChar(u'0' + v % 10));
}

void AnexarData(QString& d, const QDate& data)
{
    int a = 0, m = 0, dia = 0;
    data.getDate(&a, &m, &dia);
    AnexarDoisDigitos(d, dia);
    d.append(QLatin1Char('/'));
    AnexarDoisDigitos(d, m);
    d.append(QLatin1Char('/'));
    if (a >= 0 && a < 10000) {
        AnexarDoisDigitos(d, a / 100);
        AnexarDoisDigitos(d, a % 100);
    } else {
        AnexarNumero(d, a);
    }
}

// "-1234,5": decimal comma, no thousands, as many places as the value needs.
void AnexarDecimal(QString& d, const Decimal& valor)
{
    Decimal::Bruto r = valor.Raw();
    if (r < 0) {
        d.append(QLatin1Char('-'));
        r = -r;
    }
    constexpr Decimal::Bruto kUm = 100000000;   // 10^Escala
    static_assert(Decimal::Escala == 8);
    Decimal::Bruto inteiro = r / kUm;
    qint64 fracao = qint64(r % kUm);
    char buf[48];
    char* fim = buf + sizeof buf;
    char* q = fim;
    do {
        *--q = char('0' + int(inteiro % 10));
        inteiro /= 10;
    } while (inteiro > 0);
    d.append(QLatin1StringView(q, fim - q));
    if (fracao) {
        char f[8];
        for (int i = 7; i >= 0; --i, fracao /= 10)
            f[i] = char('0' + fracao % 10);
        int n = 8;
        while (n > 0 && f[n - 1] == '0')
            --n;
        d.append(QLatin1Char(','));
        d.append(QLatin1StringView(f, n));
    }
}

bool PrecisaAspas(const QString& s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        if (u <= u';' && (u == u';' || u == u'"' || u == u'\n' || u == u'\r'))
            return true;
    }
    return false;
}

QString Aspas(const QString& s)
{
    return QLatin1Char('"') + QString(s).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

void EscreverLayout(TnClientDataSet& ds, bool somenteVisiveis, const std::function<void(const QString&)>& linha)
{
    if (!ds.Active())
        throw Exception(QStringLiteral("O conjunto de dados \"%1\" não está aberto.").arg(ds.Name));
    ds.CheckBrowseMode();
    std::vector<TField*> campos;
    QStringList cab;
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (!somenteVisiveis || ds.Fields(i)->Visible) {
            campos.push_back(ds.Fields(i));
            cab << ds.Fields(i)->FieldName();
        }
    linha(cab.join(QLatin1Char(';')));
    QString texto;
    const int n = ds.RecordCount();
    texto.reserve(256);
    // made once: a capturing lambda per row would allocate each time
    const std::function<void()> montar = [&] {
            // stored cells read directly; calculated and looked-up fields through the field
            const nhdata::Registro* reg = ds.RegistroAtual();
            for (size_t i = 0; i < campos.size(); ++i) {
                if (i)
                    texto += QLatin1Char(';');
                const TField& f = *campos[i];
                const int col = f.Coluna();
                if (col < 0 || !reg) {
                    Nutildb::AnexarCampoTXT(texto, f);
                    continue;
                }
                const QVariant& celula = reg->v[size_t(col)];
                if (!celula.isValid())
                    continue;
                if (f.DataType() == ftFMTBcd)
                    AnexarDecimal(texto, TnClientDataSet::DecimalDaCelula(f, celula));
                else if (f.DataType() == ftSmallint || f.DataType() == ftInteger || f.DataType() == ftLargeint)
                    AnexarNumero(texto, celula.toLongLong());
                else if (celula.typeId() == QMetaType::QString && f.IsText()) {
                    const QString& t = *static_cast<const QString*>(celula.constData());
                    if (t.isEmpty() || PrecisaAspas(t))
                        texto += Aspas(t);
                    else
                        texto += t;
                } else if (celula.typeId() == QMetaType::QDate && f.DataType() == ftDate)
                    AnexarData(texto, *static_cast<const QDate*>(celula.constData()));
                else
                    Nutildb::AnexarValorTXT(texto, f, ds.ValorDaCelula(f, celula));
            }
    };
    for (int r = 0; r < n; ++r) {
        texto.resize(0);   // keeps the buffer
        ds.NaLinha(r, montar);
        linha(texto);
    }
}

} // namespace

TnGravadorTexto::TnGravadorTexto(const QString& arquivo, TnCodificacaoTexto codificacao)
    : m_arquivo(arquivo), m_codificacao(codificacao)
{
    Nutildb::ChecarArquivoDestino(arquivo);
    m_saida = std::make_unique<QSaveFile>(arquivo);
    if (!m_saida->open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, m_saida->errorString()));
    m_buffer.reserve(kBuffer + 4096);
}

TnGravadorTexto::~TnGravadorTexto()
{
    if (!m_concluido && m_saida)
        m_saida->cancelWriting();   // QSaveFile removes the temporary file
}

void TnGravadorTexto::Codificar(QStringView texto)
{
    if (m_codificacao == TnCodificacaoTexto::Windows1252)
        AnexarWindows1252(m_buffer, texto, m_trocados);
    else
        AnexarUtf8(m_buffer, texto);
    if (m_buffer.size() >= kBuffer)
        Descarregar();
}

void TnGravadorTexto::Descarregar()
{
    if (m_buffer.isEmpty())
        return;
    if (m_saida->write(m_buffer) != m_buffer.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_arquivo, m_saida->errorString()));
    m_buffer.clear();
}

void TnGravadorTexto::Escrever(QStringView texto)
{
    if (m_concluido)
        throw Exception(QStringLiteral("O arquivo \"%1\" já foi concluído.").arg(m_arquivo));
    Codificar(texto);
}

void TnGravadorTexto::EscreverLinha(QStringView linha)
{
    Escrever(linha);
    m_buffer.append(m_codificacao == TnCodificacaoTexto::Windows1252 ? "\r\n" : "\n");
    ++m_linhas;
    if (m_progresso && m_linhas % kIntervaloProgresso == 0 && m_progresso(m_linhas))
        Abort();
}

QIODevice* TnGravadorTexto::Dispositivo()
{
    Descarregar();
    return m_saida.get();
}

void TnGravadorTexto::Concluir()
{
    if (m_concluido)
        return;
    Descarregar();
    if (!m_saida->commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_arquivo, m_saida->errorString()));
    m_concluido = true;
}

void TnGravadorTexto::Cancelar()
{
    if (!m_concluido)
        m_saida->cancelWriting();
    m_buffer.clear();
}

namespace Nutildb {

void ChecarArquivoDestino(const QString& arquivo, bool criarPasta)
{
    if (arquivo.trimmed().isEmpty())
        throw Exception(QStringLiteral("Informe o nome do arquivo."));
    const QFileInfo fi(arquivo);
    if (fi.fileName().isEmpty() || fi.isDir())
        throw Exception(QStringLiteral("\"%1\" é uma pasta; informe o nome do arquivo.").arg(arquivo));
    const QString pasta = fi.absolutePath();
    const QFileInfo fp(pasta);
    if (fp.exists() && !fp.isDir())
        throw Exception(QStringLiteral("Não foi possível gravar \"%1\": \"%2\" é um arquivo, não uma pasta.").arg(arquivo, pasta));
    if (!fp.exists()) {
        // a path whose parent is a plain file
        for (QFileInfo acima(pasta); !acima.isRoot() && !acima.absoluteFilePath().isEmpty();
             acima = QFileInfo(acima.absolutePath())) {
            if (acima.exists()) {
                if (!acima.isDir())
                    throw Exception(QStringLiteral("Não foi possível gravar \"%1\": \"%2\" é um arquivo, não uma pasta.")
                                        .arg(arquivo, acima.absoluteFilePath()));
                break;
            }
        }
        if (!criarPasta)
            throw Exception(QStringLiteral("A pasta \"%1\" não existe.").arg(pasta));
        if (!QDir().mkpath(pasta))
            throw Exception(QStringLiteral("Não foi possível criar a pasta \"%1\".").arg(pasta));
    }
    if (!QFileInfo(pasta).isWritable())
        throw Exception(QStringLiteral("Sem permissão de gravação na pasta \"%1\".").arg(pasta));
    if (fi.exists() && !fi.isWritable())
        throw Exception(QStringLiteral("Sem permissão de gravação no arquivo \"%1\".").arg(arquivo));
}

QByteArray TextoWindows1252(QStringView texto, qint64* trocados)
{
    QByteArray r;
    r.reserve(texto.size());
    qint64 t = 0;
    AnexarWindows1252(r, texto, t);
    if (trocados)
        *trocados = t;
    return r;
}

void AnexarCampoTXT(QString& d, const TField& f)
{
    AnexarValorTXT(d, f, f.Value());
}

void AnexarValorTXT(QString& d, const TField& f, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return;
    switch (f.DataType()) {
    case ftFMTBcd:
    case ftFloat:
        if (v.typeId() == QMetaType::Double)
            d += FloatToStr(v.toDouble());
        else
            AnexarDecimal(d, Decimal::FromVariant(v));
        return;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
        AnexarNumero(d, v.toLongLong());
        return;
    case ftDate:
        AnexarData(d, v.toDate());
        return;
    case ftTimeStamp: {
        const QDateTime dh = v.toDateTime();
        const QTime t = dh.time();
        AnexarData(d, dh.date());
        d.append(QLatin1Char(' '));
        AnexarDoisDigitos(d, t.hour());
        d.append(QLatin1Char(':'));
        AnexarDoisDigitos(d, t.minute());
        d.append(QLatin1Char(':'));
        AnexarDoisDigitos(d, t.second());
        return;
    }
    case ftBoolean:
        d.append(v.toBool() ? QLatin1Char('1') : QLatin1Char('0'));
        return;
    case ftBlob:
        d += QString::fromLatin1(v.toByteArray().toBase64());
        return;
    default: {
        const QString s = v.toString();
        if (s.isEmpty() || PrecisaAspas(s))
            d += Aspas(s);
        else
            d += s;
    }
    }
}

QString TextoCampoTXT(const TField& f)
{
    QString s;
    AnexarCampoTXT(s, f);
    return s;
}

void GravarTXT(TnClientDataSet& ds, const QString& arquivo, bool somenteVisiveis, const TnProgressoLinhas& progresso)
{
    TnGravadorTexto g(arquivo);
    g.SetProgresso(progresso);
    EscreverLayout(ds, somenteVisiveis, [&](const QString& l) { g.EscreverLinha(l); });
    g.Concluir();
}

QString GravarSTR(TnClientDataSet& ds, bool somenteVisiveis)
{
    QString r;
    EscreverLayout(ds, somenteVisiveis, [&](const QString& l) { r += l; r += QLatin1Char('\n'); });
    return r;
}

QString GravarConteudoEmArquivo(const QStringList& linhas, const QString& arquivo, const QString& extensao)
{
    QString nome = arquivo;
    if (!extensao.isEmpty() && QFileInfo(arquivo).suffix().isEmpty() && !arquivo.trimmed().isEmpty())
        nome += extensao.startsWith(QLatin1Char('.')) ? extensao : QLatin1Char('.') + extensao;
    TnFileStreamNotUnicode g(nome);
    for (const QString& l : linhas)
        g.EscreverLinha(l);
    g.Concluir();
    return nome;
}

} // namespace Nutildb
