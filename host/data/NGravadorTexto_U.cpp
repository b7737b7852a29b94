// The one text-file writer, the Windows-1252 encoder and the dataset text layout.
#include "host/data/NGravadorTexto_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif
#include <charconv>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <limits>

namespace {

// Text enters through Escrever, is encoded into m_buffer and leaves for the temporary file once
// the buffer holds this many bytes; Concluir flushes the rest and renames that file over the
// target. The dataset layout sits on top: EscreverLayout forms the header and each row as UTF-16
// and hands them to a callback, which either feeds a writer or builds a string. The size is a
// threshold, not a limit: a text is encoded whole before the test, so one long text can exceed it.
constexpr qsizetype kBuffer = 64 * 1024;
// Bytes written between two requests to the disk: with flushes of about 64 KiB, one request in
// roughly 64 flushes.
constexpr qint64 kEnvioDisco = 4 * 1024 * 1024;
constexpr qint64 kIntervaloProgresso = 1000;

// Windows-1252 bytes 0x80..0x9F (0 = not in the code page).
constexpr char16_t kAlto[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// The byte of a code point, or -1 when the page lacks it. Values outside 0x80..0x9F up to 0xFF map
// to themselves; the rest are searched in kAlto, where the index gives the byte: U+20AC is entry
// 0, so 0x80, and U+2122 is entry 25, so 0x99. Code points 0x80..0x9F themselves are not in the
// table and give -1.
int ByteWindows1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (int i = 0; i < 32; ++i)
        if (kAlto[i] && kAlto[i] == c)
            return 0x80 + i;
    return -1;
}

// Blocks of plain ASCII (nearly all of a file) are copied without a test per character:
// sixteen characters at a time, then eight, then one by one.
template <qsizetype N, typename Byte>
bool CopiarBlocoAscii(Byte* o, const char16_t* p)
{
    // The vector branch works on one or two registers of eight characters, so no other size is
    // possible.
    static_assert(N == 8 || N == 16);
#if defined(__SSE2__)
    // one or two loads, one test of the high bits, one pack
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // For eight characters the first load is used twice, so nothing past p + 8 is read and the
    // test and the pack below serve both sizes.
    const __m128i b = N == 16 ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8)) : a;
    // The mask keeps bits 7 to 15 of each character; a lane is zero only when its character is
    // below 0x80, and all sixteen mask bits must be set for the block to pass.
    const __m128i alto = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi16(short(0xFF80)));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(alto, _mm_setzero_si128())) != 0xFFFF)
        return false;
    // The pack saturates to 0..255, which changes nothing here because every value is already
    // known to be below 0x80.
    const __m128i bytes = _mm_packus_epi16(a, b);
    if constexpr (N == 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), bytes);
    else
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o), bytes);
    return true;
#else
    // Local copies through memcpy put no alignment demand on `p` or `o` and give the compiler
    // fixed-size loops to vectorize.
    char16_t in[N];
    std::memcpy(in, p, sizeof in);
    char16_t ou = 0;
    for (qsizetype i = 0; i < N; ++i)
        ou |= in[i];
    // The OR of all characters reaches 0x80 exactly when at least one of them does.
    if (ou >= 0x80)
        return false;
    Byte out[N];
    for (qsizetype i = 0; i < N; ++i)
        out[i] = Byte(in[i]);
    std::memcpy(o, out, sizeof out);
    return true;
#endif
}

// Copies the block at `i` when plain and moves `o` and `i` past it; a block found not plain
// is not tried again (`misto`): its characters go one at a time.
template <typename Byte>
bool AvancarBlocoAscii(Byte*& o, const char16_t* p, qsizetype& i, qsizetype n, qsizetype& misto)
{
    // False tells the caller to handle the single character at `i` itself. For 40 characters with
    // an accent at index 5, the block at 0 fails, 0..15 go singly, 16..31 are copied as sixteen
    // and 32..39 as eight.
    if (i < misto)
        return false;
    qsizetype copiados = 0;
    if (i + 16 <= n)
        copiados = CopiarBlocoAscii<16>(o, p + i) ? 16 : 0;
    else if (i + 8 <= n)
        copiados = CopiarBlocoAscii<8>(o, p + i) ? 8 : 0;
    else
        return false;
    if (!copiados) {
        // Also right after a failed block of eight: fewer than sixteen characters remain then, so
        // the mark lies past the end and the rest goes one by one.
        misto = i + 16;
        return false;
    }
    o += copiados;
    i += copiados;
    return true;
}

// Appends to `destino` and adds to `trocados` without resetting it, so a writer can total the
// replacements over many calls.
void AnexarWindows1252(QByteArray& destino, QStringView texto, qint64& trocados)
{
    const qsizetype n = texto.size();
    const qsizetype base = destino.size();
    // One byte per UTF-16 unit is the most this can produce. `o` never gets ahead of `i`, so a
    // whole block written at `o` still fits.
    destino.resize(base + n);
    char* o = destino.data() + base;
    const char16_t* p = reinterpret_cast<const char16_t*>(texto.data());
    qsizetype misto = 0;
    for (qsizetype i = 0; i < n;) {
        if (AvancarBlocoAscii(o, p, i, n, misto))
            continue;
        const char16_t c = p[i++];
        if (c < 0x80) {
            *o++ = char(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(p[i]))
            ++i;   // one code point outside the page: one "?"
        // For a surrogate pair `c` still holds the high half, which has no byte in the page, so
        // the pair costs one "?" and counts once.
        const int b = ByteWindows1252(c);
        if (b < 0 || QChar::isSurrogate(c)) {
            *o++ = '?';
            ++trocados;
        } else {
            *o++ = char(b);
        }
    }
    // Each pair left one reserved byte unused; the size is cut back to what was written.
    destino.resize(o - destino.data());
}

// Appends UTF-8 with one to four bytes per code point: U+00E9 becomes C3 A9, U+20AC becomes E2 82
// AC and the pair for U+1F600 becomes F0 9F 98 80.
void AnexarUtf8(QByteArray& destino, QStringView texto)
{
    const qsizetype n = texto.size();
    const qsizetype base = destino.size();
    // Three bytes per unit is the worst case; a surrogate pair takes four bytes for two units, so
    // it stays within the room.
    destino.resize(base + n * 3);
    unsigned char* o = reinterpret_cast<unsigned char*>(destino.data() + base);
    const char16_t* p = reinterpret_cast<const char16_t*>(texto.data());
    qsizetype misto = 0;
    for (qsizetype i = 0; i < n;) {
        if (AvancarBlocoAscii(o, p, i, n, misto))
            continue;
        char32_t c = p[i++];
        if (c < 0x80) {
            *o++ = (unsigned char)c;
        } else if (c < 0x800) {
            *o++ = (unsigned char)(0xC0 | (c >> 6));
            *o++ = (unsigned char)(0x80 | (c & 0x3F));
        } else {
            // A pair writes its first two bytes here and a three-byte character its first one
            // below; the last two bytes have the same form and are written once for both.
            if (QChar::isHighSurrogate(c) && i < n && QChar::isLowSurrogate(p[i])) {
                c = QChar::surrogateToUcs4(char16_t(c), p[i++]);
                *o++ = (unsigned char)(0xF0 | (c >> 18));
                *o++ = (unsigned char)(0x80 | ((c >> 12) & 0x3F));
            } else {
                // The lone half becomes U+FFFD (EF BF BD), since a surrogate may not be encoded in
                // UTF-8. It is not counted as a replaced character.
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

// The row being formed: appends are inline, into a buffer that only grows.
class TnLinhaTXT
{
public:
    // Only the length goes back to zero; the storage stays for the next row.
    void Limpar() { m_n = 0; }
    void append(QChar c) { *Reservar(1) = c.unicode(); ++m_n; }
    // `s` must not view this object's own buffer, because Reservar may move it before the copy.
    void append(QStringView s)
    {
        std::copy_n(s.utf16(), s.size(), Reservar(s.size()));
        m_n += s.size();
    }
    // The view is good only until the next append or Limpar.
    QStringView Texto() const { return QStringView(m_buf.data(), m_n); }

private:
    // Gives the place to write `n` characters but does not advance m_n; the caller does. Growth at
    // least doubles the buffer: with 250 of 256 used, 20 more make it 512.
    char16_t* Reservar(qsizetype n)
    {
        if (m_n + n > qsizetype(m_buf.size()))
            m_buf.resize(size_t(std::max<qsizetype>(m_n + n, 2 * qsizetype(m_buf.size()))));
        return m_buf.data() + m_n;
    }
    std::vector<char16_t> m_buf = std::vector<char16_t>(256);
    qsizetype m_n = 0;
};

// Values are formed in a small buffer and appended at once: one call per value, not per character.
template <int N>
struct Trecho
{
    // Nothing checks the bounds, so N must hold the longest value the caller can form.
    char16_t c[N];
    int n = 0;
    void Char(char16_t x) { c[n++] = x; }
    // Needs `v` in 0..99: 7 gives "07".
    void DoisDigitos(int v)
    {
        c[n++] = char16_t(u'0' + v / 10);
        c[n++] = char16_t(u'0' + v % 10);
    }
    void Numero(qint64 v)
    {
        // The longest qint64 takes 20 characters with its sign, and to_chars writes no terminator
        // and ignores the locale.
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        for (const char* q = buf; q < r.ptr; ++q)
            c[n++] = char16_t(*q);
    }
    template <typename D>
    void AnexarEm(D& d) const { d.append(QStringView(c, n)); }
};

template <typename D>
void AnexarNumero(D& d, qint64 v)
{
    Trecho<24> t;
    t.Numero(v);
    t.AnexarEm(d);
}

// Writes "dd/mm/yyyy", so 5 March 2024 gives "05/03/2024". An invalid QDate yields zeros and so
// "00/00/0000".
template <int N>
void DataEm(Trecho<N>& t, const QDate& data)
{
    int a = 0, m = 0, dia = 0;
    data.getDate(&a, &m, &dia);
    t.DoisDigitos(dia);
    t.Char(u'/');
    t.DoisDigitos(m);
    t.Char(u'/');
    // Years of up to four digits are padded (987 gives "0987"); others, negative ones included,
    // are written as plain numbers.
    if (a >= 0 && a < 10000) {
        t.DoisDigitos(a / 100);
        t.DoisDigitos(a % 100);
    } else {
        t.Numero(a);
    }
}

template <typename D>
void AnexarData(D& d, const QDate& data)
{
    Trecho<32> t;
    DataEm(t, data);
    t.AnexarEm(d);
}

// "-1234,5": decimal comma, no thousands, as many places as the value needs.
template <typename D>
void AnexarDecimal(D& d, const Decimal& valor)
{
    constexpr Decimal::Bruto kUm = 100000000;   // 10^Escala
    // The divisor above and the eight-digit buffer for the places below both depend on this scale.
    static_assert(Decimal::Escala == 8);
    Trecho<48> t;
    // The raw value is the amount times 10^8. For -1234.5 it is -123450000000: the sign goes out
    // first, the division gives 1234 and 50000000, and the trimmed result is "-1234,5".
    Decimal::Bruto r = valor.Raw();
    if (r < 0) {
        t.Char(u'-');
        r = -r;
    }
    qint64 fracao = 0;
    char16_t digitos[40];
    char16_t* fim = digitos + 40;
    char16_t* q = fim;
    // The limit lies at an amount of about 92 billion (2^63 / 10^8).
    if (r <= std::numeric_limits<qint64>::max()) {
        // 64-bit division for every amount a ledger holds; 128-bit only beyond
        fracao = qint64(r) % qint64(kUm);
        qint64 inteiro = qint64(r) / qint64(kUm);
        // Digits are filled from the right. The loop runs at least once, so an amount below 1
        // keeps its leading "0".
        do {
            *--q = char16_t(u'0' + int(inteiro % 10));
            inteiro /= 10;
        } while (inteiro > 0);
    } else {
        fracao = qint64(r % kUm);
        Decimal::Bruto inteiro = r / kUm;
        do {
            *--q = char16_t(u'0' + int(inteiro % 10));
            inteiro /= 10;
        } while (inteiro > 0);
    }
    while (q < fim)
        t.Char(*q++);
    if (fracao) {
        char16_t f[8];
        // All eight places are filled so that leading zeros survive: 0.05 has the remainder
        // 5000000, giving "05000000" and, after the trim, ",05".
        for (int i = 7; i >= 0; --i, fracao /= 10)
            f[i] = char16_t(u'0' + fracao % 10);
        int n = 8;
        while (n > 0 && f[n - 1] == u'0')
            --n;
        t.Char(u',');
        for (int i = 0; i < n; ++i)
            t.Char(f[i]);
    }
    t.AnexarEm(d);
}

bool PrecisaAspas(QStringView s)
{
    for (QChar c : s) {
        const char16_t u = c.unicode();
        // All four characters are at or below ";" in code order, so letters are dismissed by the
        // first comparison.
        if (u <= u';' && (u == u';' || u == u'"' || u == u'\n' || u == u'\r'))
            return true;
    }
    return false;
}

// A text as it stands, or between quotes (inner quotes doubled) when empty or holding ";",
// a quote or a line break.
template <typename D>
void AnexarTexto(D& d, QStringView s)
{
    // Quoting the empty text keeps it apart from null, for which AnexarValor writes nothing.
    if (!s.isEmpty() && !PrecisaAspas(s)) {
        d.append(s);
        return;
    }
    d.append(QLatin1Char('"'));
    for (qsizetype i = 0;;) {
        const qsizetype q = s.indexOf(u'"', i);
        if (q < 0) {
            d.append(s.mid(i));
            break;
        }
        // Copies up to and including the quote, and the next append doubles it. For a"b the pieces
        // are a", then ", then b, all between the outer quotes.
        d.append(s.mid(i, q + 1 - i));
        d.append(QLatin1Char('"'));
        i = q + 1;
    }
    d.append(QLatin1Char('"'));
}

// Formats by the field's type, not the variant's, except that a double in a decimal column goes
// through FloatToStr. It works on any `D` that appends a QChar and a QStringView, which lets
// TnLinhaTXT and QString share it.
template <typename D>
void AnexarValor(D& d, const TField& f, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return;
    switch (f.DataType()) {
    case ftFMTBcd:
    case ftFloat:
        if (v.typeId() == QMetaType::Double)
            d.append(FloatToStr(v.toDouble()));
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
        const QTime h = dh.time();
        // The time is cut at whole seconds; milliseconds are not written.
        Trecho<48> t;
        DataEm(t, dh.date());
        t.Char(u' ');
        t.DoisDigitos(h.hour());
        t.Char(u':');
        t.DoisDigitos(h.minute());
        t.Char(u':');
        t.DoisDigitos(h.second());
        t.AnexarEm(d);
        return;
    }
    case ftBoolean:
        d.append(v.toBool() ? QLatin1Char('1') : QLatin1Char('0'));
        return;
    case ftBlob:
        // Base64 uses no ";", quote or line break, so it needs no quoting.
        d.append(QString::fromLatin1(v.toByteArray().toBase64()));
        return;
    default: AnexarTexto(d, v.toString());
    }
}

// How a column is read: stored cells of the common kinds straight from the row, the rest
// through the field.
enum class TnLeituraColuna { Campo, Decimal, Inteiro, Texto, Data, Celula };

// Decided once per column before the rows are read. A negative Coluna() has no index into the
// row's cells, so such a field must be read through its Value().
TnLeituraColuna LeituraColuna(const TField& f)
{
    if (f.Coluna() < 0)
        return TnLeituraColuna::Campo;
    switch (f.DataType()) {
    case ftFMTBcd: return TnLeituraColuna::Decimal;
    case ftSmallint:
    case ftInteger:
    case ftLargeint: return TnLeituraColuna::Inteiro;
    case ftDate: return TnLeituraColuna::Data;
    default: return f.IsText() ? TnLeituraColuna::Texto : TnLeituraColuna::Celula;
    }
}

// Reads the two usual storage types in place. The casts are valid only because typeId was checked
// first; other types go through QVariant's conversion.
qint64 InteiroDaCelula(const QVariant& c)
{
    if (c.typeId() == QMetaType::LongLong)
        return *static_cast<const qlonglong*>(c.constData());
    if (c.typeId() == QMetaType::Int)
        return *static_cast<const int*>(c.constData());
    return c.toLongLong();
}

// Calls `linha` once for the header and once per record, without a line end. The view passed for a
// row points into a reused buffer, so the callback must consume it before returning.
void EscreverLayout(TnClientDataSet& ds, bool somenteVisiveis, const std::function<void(QStringView)>& linha)
{
    if (!ds.Active())
        throw Exception(QStringLiteral("O conjunto de dados \"%1\" não está aberto.").arg(ds.Name));
    ds.CheckBrowseMode();
    std::vector<std::pair<const TField*, TnLeituraColuna>> campos;
    QStringList cab;
    for (int i = 0; i < ds.FieldCount(); ++i)
        if (!somenteVisiveis || ds.Fields(i)->Visible) {
            // Filled together with the header names, so names and values keep the same columns and
            // order whatever is hidden.
            campos.push_back({ds.Fields(i), LeituraColuna(*ds.Fields(i))});
            cab << ds.Fields(i)->FieldName();
        }
    // Goes out before the records are counted, so an empty dataset still yields its header.
    linha(cab.join(QLatin1Char(';')));
    TnLinhaTXT texto;
    const int n = ds.RecordCount();
    // made once: a capturing lambda per row would allocate each time
    const std::function<void()> montar = [&] {
        // Fetched inside the callback because NaLinha selects the row for each call. Without a
        // stored record, every column is read through its field.
        const nhdata::Registro* reg = ds.RegistroAtual();
        for (size_t i = 0; i < campos.size(); ++i) {
            // The separator depends on position, not on content, so a null keeps its place: 7,
            // null and x give "7;;x".
            if (i)
                texto.append(QLatin1Char(';'));
            const auto [f, leitura] = campos[i];
            if (leitura == TnLeituraColuna::Campo || !reg) {
                AnexarValor(texto, *f, f->Value());
                continue;
            }
            const QVariant& celula = reg->v[size_t(f->Coluna())];
            if (!celula.isValid())
                continue;
            switch (leitura) {
            case TnLeituraColuna::Decimal: AnexarDecimal(texto, TnClientDataSet::DecimalDaCelula(*f, celula)); break;
            case TnLeituraColuna::Inteiro: AnexarNumero(texto, InteiroDaCelula(celula)); break;
            case TnLeituraColuna::Texto:
                // The cell is read in place only when it really holds a QString; any other stored
                // form is first turned into the field's value by ValorDaCelula. Dates below follow
                // the same rule.
                if (celula.typeId() == QMetaType::QString)
                    AnexarTexto(texto, *static_cast<const QString*>(celula.constData()));
                else
                    AnexarValor(texto, *f, ds.ValorDaCelula(*f, celula));
                break;
            case TnLeituraColuna::Data:
                if (celula.typeId() == QMetaType::QDate)
                    AnexarData(texto, *static_cast<const QDate*>(celula.constData()));
                else
                    AnexarValor(texto, *f, ds.ValorDaCelula(*f, celula));
                break;
            default: AnexarValor(texto, *f, ds.ValorDaCelula(*f, celula));
            }
        }
    };
    for (int r = 0; r < n; ++r) {
        texto.Limpar();
        ds.NaLinha(r, montar);
        linha(texto.Texto());
    }
}

} // namespace

TnGravadorTexto::TnGravadorTexto(const QString& arquivo, TnCodificacaoTexto codificacao)
    : m_arquivo(arquivo), m_codificacao(codificacao)
{
    // Checked before opening, so the user gets a message naming the exact obstacle rather than a
    // general open error.
    Nutildb::ChecarArquivoDestino(arquivo);
    m_saida = std::make_unique<QSaveFile>(arquivo);
    if (!m_saida->open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, m_saida->errorString()));
    m_buffer.reserve(kBuffer + 4096);
}

// Runs as well when an exception unwinds through an export, so an unfinished file never replaces
// the earlier one.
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
    // A short count is treated as a failure like -1. The buffer is emptied only after the full
    // write.
    if (m_saida->write(m_buffer) != m_buffer.size())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_arquivo, m_saida->errorString()));
    m_buffer.clear();
#ifdef Q_OS_LINUX
    // the disk starts on what is written while the rest is formed, so the sync of Concluir
    // waits for the last part only
    const qint64 escrito = m_saida->pos();
    // Asks for the range from m_enviado to the current position and does not wait. It only spreads
    // the work, so its result is not examined.
    if (escrito - m_enviado >= kEnvioDisco && m_saida->handle() >= 0) {
        ::sync_file_range(m_saida->handle(), m_enviado, escrito - m_enviado, SYNC_FILE_RANGE_WRITE);
        m_enviado = escrito;
    }
#endif
}

void TnGravadorTexto::Escrever(QStringView texto)
{
    // After the rename there is no temporary file left to write to.
    if (m_concluido)
        throw Exception(QStringLiteral("O arquivo \"%1\" já foi concluído.").arg(m_arquivo));
    Codificar(texto);
}

void TnGravadorTexto::EscreverLinha(QStringView linha)
{
    Escrever(linha);
    // Added as bytes directly, since CR and LF are the same in both encodings.
    m_buffer.append(m_codificacao == TnCodificacaoTexto::Windows1252 ? QByteArrayView("\r\n") : QByteArrayView("\n"));
    ++m_linhas;
    if (m_progresso && m_linhas % kIntervaloProgresso == 0 && m_progresso(m_linhas))
        Abort();
}

QIODevice* TnGravadorTexto::Dispositivo()
{
    // Buffered text must reach the file before the caller writes directly, or the parts would be
    // out of order. The device stays owned by this writer, and what is written to it skips the
    // encoding.
    Descarregar();
    return m_saida.get();
}

void TnGravadorTexto::Concluir()
{
    if (m_concluido)
        return;
    // Must come before the commit, or the tail of the text would be missing from the file.
    Descarregar();
    if (!m_saida->commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(m_arquivo, m_saida->errorString()));
    // Set only after a successful commit, so a failure leaves the destructor to discard the file;
    // a second call after success does nothing.
    m_concluido = true;
}

// Final for this writer: QSaveFile refuses to commit after cancelWriting, so a later Concluir
// throws. After Concluir it no longer affects the file.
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
    // For a bare name such as "dados.txt" this is the current folder.
    const QString pasta = fi.absolutePath();
    const QFileInfo fp(pasta);
    if (fp.exists() && !fp.isDir())
        throw Exception(QStringLiteral("Não foi possível gravar \"%1\": \"%2\" é um arquivo, não uma pasta.").arg(arquivo, pasta));
    if (!fp.exists()) {
        // a path whose parent is a plain file
        for (QFileInfo acima(pasta); !acima.isRoot() && !acima.absoluteFilePath().isEmpty();
             acima = QFileInfo(acima.absolutePath())) {
            // Climbs to the nearest ancestor that exists. For /a/b/c/x.txt where /a/b is a plain
            // file, the message names /a/b instead of only saying that /a/b/c is missing.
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
    // A fresh QFileInfo is asked because `fp` may have cached its answers from before mkpath. The
    // folder must be writable since the temporary file is created in it.
    if (!QFileInfo(pasta).isWritable())
        throw Exception(QStringLiteral("Sem permissão de gravação na pasta \"%1\".").arg(pasta));
    if (fi.exists() && !fi.isWritable())
        throw Exception(QStringLiteral("Sem permissão de gravação no arquivo \"%1\".").arg(arquivo));
}

QByteArray TextoWindows1252(QStringView texto, qint64* trocados)
{
    QByteArray r;
    r.reserve(texto.size());
    // Counted locally, so `trocados` receives the total of this text alone and may be null.
    qint64 t = 0;
    AnexarWindows1252(r, texto, t);
    if (trocados)
        *trocados = t;
    return r;
}

QString TextoDeWindows1252(QByteArrayView bytes)
{
    QString r(bytes.size(), Qt::Uninitialized);
    r.resize(0);   // the room stays
    AnexarDeWindows1252(r, bytes);
    return r;
}

// Each byte gives exactly one UTF-16 unit, so the size is known in advance: 0x80 becomes U+20AC,
// 0xE9 stays U+00E9 and the undefined 0x81 becomes U+0081.
void AnexarDeWindows1252(QString& destino, QByteArrayView bytes)
{
    const qsizetype base = destino.size();
    destino.resize(base + bytes.size());
    char16_t* o = reinterpret_cast<char16_t*>(destino.data()) + base;
    for (const char ch : bytes) {
        const unsigned char b = static_cast<unsigned char>(ch);
        // bytes the code page leaves undefined keep their own code point
        *o++ = (b >= 0x80 && b < 0xA0 && kAlto[b - 0x80]) ? kAlto[b - 0x80] : char16_t(b);
    }
}

void AnexarCampoTXT(QString& d, const TField& f)
{
    AnexarValorTXT(d, f, f.Value());
}

void AnexarValorTXT(QString& d, const TField& f, const QVariant& v)
{
    AnexarValor(d, f, v);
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
    // If this throws or the progress callback cancels, Concluir is not reached and the target
    // keeps its earlier content.
    EscreverLayout(ds, somenteVisiveis, [&](QStringView l) { g.EscreverLinha(l); });
    g.Concluir();
}

QString GravarSTR(TnClientDataSet& ds, bool somenteVisiveis)
{
    QString r;
    EscreverLayout(ds, somenteVisiveis, [&](QStringView l) {
        r += l;
        // Follows every line, the last one included, as in the UTF-8 file.
        r += QLatin1Char('\n');
    });
    return r;
}

QString GravarConteudoEmArquivo(const QStringList& linhas, const QString& arquivo, const QString& extensao)
{
    QString nome = arquivo;
    // "lista" with "txt" or ".txt" becomes "lista.txt", while "lista.csv" stays as it is. A blank
    // name is left alone so that the writer's check refuses it instead of creating a file named
    // just ".txt".
    if (!extensao.isEmpty() && QFileInfo(arquivo).suffix().isEmpty() && !arquivo.trimmed().isEmpty())
        nome += extensao.startsWith(QLatin1Char('.')) ? extensao : QLatin1Char('.') + extensao;
    TnFileStreamNotUnicode g(nome);
    for (const QString& l : linhas)
        g.EscreverLinha(l);
    g.Concluir();
    return nome;
}

} // namespace Nutildb
