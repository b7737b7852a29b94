// Layout and painting of report pages.
#include "host/report/NRenderizadorRelatorio_U.h"

#include "host/data/Nutildicionario_U.h"

#include "host/core/Conversoes_U.h"
#include "host/core/Excecoes.h"
#include "host/core/Formatacao_U.h"
#include "host/data/NGravadorTexto_U.h"
#include "host/data/Nutildicionario_U.h"
#include "host/framework/NFraProgresso_U.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cmath>

namespace {

// Lays a report request out as a list of lines and outputs it as painted pages or as plain text.
// The constructor runs Montar, which resolves the columns to dataset fields, builds m_linhas and
// fixes the page geometry. Data lines keep only a record number and their values are read again at
// output, so the dataset must not change in between. Pintar sets the scale and font factor that
// PintarPagina relies on. LinhasTexto pages the same lines by its own row count and borrows
// m_paginas while it runs.
constexpr qreal kMargem = 28.35;        // 10 mm
// This height and the two below are taken off the body both in Montar, to count lines per page,
// and in PintarPagina, to place them.
constexpr qreal kCabecalho = 46;        // company, title, period
constexpr qreal kCabecalhoColunas = 14;
constexpr qreal kRodape = 18;
// Counts report lines only; the heading, rules, notes and footer come on top.
constexpr int kLinhasTexto = 60;        // rows of a text page

// Narrower than IsNumeric: picks the fields whose value may have decimals, which TextoValor reads
// with AsDecimal instead of AsLargeInt.
bool Numerico(const TField& f)
{
    return f.DataType() == ftFMTBcd || f.DataType() == ftFloat;
}

// Width in characters, used when neither the column nor the field sets one.
int LarguraPadrao(const TField& f)
{
    switch (f.DataType()) {
    case ftFMTBcd:
    case ftFloat: return 16;
    case ftSmallint:
    case ftInteger:
    case ftLargeint: return 8;
    case ftDate: return 10;
    case ftTimeStamp: return 19;
    case ftBoolean: return 3;
    // Size 2 becomes 4, size 100 becomes 40, and a field without a size gets 20.
    default: return std::clamp(f.Size() > 0 ? f.Size() : 20, 4, 40);
    }
}

QString Cortar(const QString& s, int n)
{
    return s.size() > n ? s.left(n) : s;
}

} // namespace

TnRenderizadorRelatorio::TnRenderizadorRelatorio(const TnPedidoRelatorio& pedido) : m_pedido(pedido)
{
    Montar();
}

TnRenderizadorRelatorio::~TnRenderizadorRelatorio() = default;

// The column's format wins over the field's DisplayFormat, and a null gives an empty text whatever
// the format.
QString TnRenderizadorRelatorio::TextoValor(const TField& f, const TnColunaRelatorio& c) const
{
    if (f.IsNull())
        return QString();
    const QString formato = !c.formato.isEmpty() ? c.formato : f.DisplayFormat;
    // Tested before the integer case, because AsLargeInt could not carry the decimals.
    if (Numerico(f) && !formato.isEmpty())
        return FormatFloat(formato, f.AsDecimal());
    if (f.IsNumeric() && !formato.isEmpty())
        return FormatFloat(formato, f.AsLargeInt());
    // Only the column's own format applies to a date; a DisplayFormat on the field falls through
    // to DisplayText.
    if (f.DataType() == ftDate && !c.formato.isEmpty())
        return FormatDateTime(c.formato, f.AsDate());
    // simplified turns line breaks and runs of blanks into single spaces, which keeps the cell on
    // one line.
    return f.DisplayText().simplified();
}

// A column whose field was not found still adds an empty text, so that positions keep matching
// m_colunas.
QStringList TnRenderizadorRelatorio::TextosRegistro(int registro)
{
    QStringList l;
    m_pedido.dados->NaLinha(registro, [&] {
        for (size_t i = 0; i < m_campos.size(); ++i)
            l << (m_campos[i] ? TextoValor(*m_campos[i], m_colunas[i]) : QString());
    });
    return l;
}

QString TnRenderizadorRelatorio::TextoCelula(int linha, int coluna)
{
    const Linha& l = m_linhas.at(size_t(linha));
    const QStringList t = l.tipo == lDados ? TextosRegistro(l.registro) : l.textos;
    // value returns an empty text past the end, as for a group header, which holds a single text.
    return t.value(coluna);
}

void TnRenderizadorRelatorio::Montar()
{
    const TnModeloRelatorio& m = *m_pedido.definicao;
    TnClientDataSet* ds = m_pedido.dados.get();
    m_colunas = m.colunas;
    // A definition without columns falls back to a plain listing of the dataset's own.
    if (m_colunas.empty() && ds)
        m_colunas = Nutilrelatorio::ListagemSimples(*ds, m.titulo)->colunas;
    for (const TnColunaRelatorio& c : m_colunas) {
        TField* f = ds ? ds->FindField(c.campo) : nullptr;
        // A null is stored too: m_campos, m_chars and m_direita run parallel to m_colunas.
        m_campos.push_back(f);
        const QString caption = !c.caption.isEmpty() ? c.caption : f ? Nutildicionario::CaptionCampo(*f, true) : c.campo;
        // First choice is the column's width, then the field's DisplayWidth, then the default for
        // its type, and 10 when there is no field.
        int n = c.largura > 0 ? c.largura : f && f->DisplayWidth > 0 ? f->DisplayWidth : f ? LarguraPadrao(*f) : 10;
        // Widens the column to its caption, but by no more than 30 characters: width 8 with a
        // 12-character caption gives 12, with a 45-character one 30.
        m_chars.push_back(std::max<int>(n, std::min<int>(int(caption.size()), 30)));
        m_direita.push_back(f && f->IsNumeric());
    }
    for (size_t i = 0; i < m_colunas.size(); ++i)
        if (m_colunas[i].caption.isEmpty())
            m_colunas[i].caption = m_campos[i] ? Nutildicionario::CaptionCampo(*m_campos[i], true) : m_colunas[i].campo;

    // lines: data rows, group headers and totals, grand total, summary
    const bool temTotal = std::any_of(m_colunas.begin(), m_colunas.end(), [](const auto& c) { return c.totalizar; });
    std::vector<Decimal> somaGrupo(m_colunas.size()), somaGeral(m_colunas.size());
    // Adds a total line and then clears the sums it was given, so the next group starts from zero.
    auto linhaTotal = [&](std::vector<Decimal>& somas, const QString& rotulo, int tipo) {
        QStringList t;
        for (size_t i = 0; i < m_colunas.size(); ++i) {
            const TnColunaRelatorio& c = m_colunas[i];
            if (c.totalizar)
                t << FormatFloat(!c.formato.isEmpty() ? c.formato
                                 : m_campos[i] && !m_campos[i]->DisplayFormat.isEmpty() ? m_campos[i]->DisplayFormat
                                                                                         : QStringLiteral("#,##0.00"),
                                 somas[i]);
            else
                t << QString();
        }
        // The label needs the first column; when that column is itself totalled its amount stays
        // and the line has no label.
        if (!m_colunas.empty() && !m_colunas[0].totalizar)
            t[0] = rotulo;
        m_linhas.push_back({tipo, -1, t});
        std::fill(somas.begin(), somas.end(), Decimal());
    };
    TField* grupo = ds && !m.campoGrupo.isEmpty() ? ds->FindField(m.campoGrupo) : nullptr;
    QString grupoAtual;
    bool temGrupo = false;
    const int n = ds ? ds->RecordCount() : 0;
    for (int r = 0; r < n; ++r) {
        // Records are visited here only when there is a group to detect or something to add up.
        if (grupo || temTotal)
            ds->NaLinha(r, [&] {
                if (grupo) {
                    const QString g = grupo->DisplayText();
                    // A header is made whenever the text differs from the previous row's, so the
                    // data must come sorted by group: A, B, A gives three headers. temGrupo tells
                    // the first row apart from a group whose text is empty.
                    if (!temGrupo || g != grupoAtual) {
                        // The previous group is closed before the new header goes in and before
                        // this row is added, or its value would land in the wrong total.
                        if (temGrupo && m.totaisGrupo && temTotal)
                            linhaTotal(somaGrupo, QStringLiteral("Total"), lTotalGrupo);
                        const QString texto = m.textoGrupo.isEmpty() ? g : QString(m.textoGrupo).replace(QLatin1String("%s"), g);
                        m_linhas.push_back({lGrupo, -1, {texto}});
                        grupoAtual = g;
                        temGrupo = true;
                    }
                }
                // Nulls are skipped, and both sums are kept at once because the group's is cleared
                // at each break.
                for (size_t i = 0; i < m_campos.size(); ++i)
                    if (m_colunas[i].totalizar && m_campos[i] && !m_campos[i]->IsNull()) {
                        somaGrupo[i] += m_campos[i]->AsDecimal();
                        somaGeral[i] += m_campos[i]->AsDecimal();
                    }
            });
        m_linhas.push_back({lDados, r, {}});
    }
    // No later row closes the last group, so it is done here; without rows there is no group to
    // close.
    if (temGrupo && m.totaisGrupo && temTotal)
        linhaTotal(somaGrupo, QStringLiteral("Total"), lTotalGrupo);
    if (temTotal)
        linhaTotal(somaGeral, QStringLiteral("Total geral"), lTotal);
    for (const QString& l : m.resumo.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        m_linhas.push_back({lResumo, -1, {l}});

    // page geometry in points
    int totalChars = 0;
    for (int c : m_chars)
        totalChars += c + 1;
    // a plain listing too wide for a portrait page turns the page
    constexpr qreal kLarguraRetrato = 595.28 - 2 * kMargem;
    // 0.602 * 6.5 is about 3.91 points per character, and portrait leaves 538.58 points, so a
    // plain listing turns to landscape from 138 characters on, counting one gap per column.
    m_paisagem = m.paisagem || (m_pedido.listagemSimples && totalChars * 0.602 * 6.5 > kLarguraRetrato);
    m_pagina = m_paisagem ? QSizeF(841.89, 595.28) : QSizeF(595.28, 841.89);
    m_corpo = QRectF(kMargem, kMargem, m_pagina.width() - 2 * kMargem, m_pagina.height() - 2 * kMargem);
    if (m_pedido.modo == 2) {
        m_fonte = QFont(QStringLiteral("DejaVu Sans Mono"));
        m_fonte.setStyleHint(QFont::Monospace);
        // Largest size that fits the line, between 4 and 8 points. In portrait, 100 characters
        // would allow 8.9 and get 8; 200 get about 4.5.
        const qreal tamanho = std::clamp(m_corpo.width() / (std::max(totalChars, 1) * 0.602), 4.0, 8.0);
        m_fonte.setPointSizeF(tamanho);
    } else {
        // proportional columns: smaller type (down to 5 points) when the columns are many
        m_fonte = QFont(QStringLiteral("DejaVu Sans"));
        // 0.55 is only an estimate for choosing the size; PintarPagina shares the real width among
        // the columns.
        m_fonte.setPointSizeF(std::clamp(m_corpo.width() / (std::max(totalChars, 1) * 0.55), 5.0, 7.5));
    }
    m_alturaLinha = std::max<qreal>(m_fonte.pointSizeF() * 1.45, 7);
    const qreal util = m_corpo.height() - kCabecalho - kCabecalhoColunas - kRodape;
    m_linhasPorPagina = std::max(1, int(util / m_alturaLinha));
    const int linhas = int(m_linhas.size());
    // Rounds up: 125 lines at 60 per page need 3 pages. A report without lines still gets one
    // page.
    m_paginas = std::max(1, (linhas + m_linhasPorPagina - 1) / m_linhasPorPagina);
    // Filled before the notes add pages, so a page beyond this list is one that holds only notes.
    for (int p = 0; p < m_paginas; ++p)
        m_inicioPagina.push_back(p * m_linhasPorPagina);

    if (!m.notas.trimmed().isEmpty()) {
        m_notas = std::make_unique<QTextDocument>();
        // pixel-sized: one pixel of the document is one unit (point) of the page
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(8);
        m_notas->setDefaultFont(f);
        m_notas->setHtml(m.notas);
        m_notas->setTextWidth(m_corpo.width());
        const qreal altura = m_notas->size().height();
        const int naUltima = linhas - (m_paginas - 1) * m_linhasPorPagina;
        const qreal resta = util - naUltima * m_alturaLinha;
        // Notes that do not fit under the last lines start on a page of their own. With 900 points
        // of notes and 707.19 per page, two pages are added.
        if (linhas > 0 && altura > resta) {
            m_paginaNotas = m_paginas;
            m_yNotas = 0;
            m_paginas += int(std::ceil(altura / util));
        } else {
            m_paginaNotas = m_paginas - 1;
            m_yNotas = linhas > 0 ? naUltima * m_alturaLinha + 6 : 0;
        }
    }
}

// Counts the first column and the empty ones after it, the room a total's label may take: Total,
// empty, empty, 10.00 gives 3.
size_t TnRenderizadorRelatorio::ColunasDoRotulo(const QStringList& textos) const
{
    size_t k = 1;
    while (k < m_colunas.size() && textos.value(int(k)).isEmpty())
        ++k;
    return k;
}

// m_fator undoes the device resolution that Qt applies to point sizes, since the painter is
// already scaled to points.
QFont TnRenderizadorRelatorio::Fonte(const QFont& base, qreal pontos) const
{
    QFont f = base;
    f.setPointSizeF(pontos * m_fator);
    return f;
}

// Takes a zero-based page and reads the total from m_paginas, which is why LinhasTexto replaces
// that field for a while.
QString TnRenderizadorRelatorio::Rodape(int pagina) const
{
    return QStringLiteral("Página %1 de %2").arg(pagina + 1).arg(m_paginas);
}

// Called before each page; a true result from CSLShowProgress ends the output through Abort.
// Without a report object it does nothing.
void TnRenderizadorRelatorio::Progresso(int pagina)
{
    if (m_pedido.report && m_pedido.report->CSLShowProgress(pagina + 1, m_paginas))
        Abort();
}

// Works in points and expects the painter to be scaled already, as Pintar does for each page.
void TnRenderizadorRelatorio::PintarPagina(QPainter& p, int pagina)
{
    const TnModeloRelatorio& m = *m_pedido.definicao;
    const qreal x0 = m_corpo.left();
    const qreal w = m_corpo.width();
    qreal y = m_corpo.top();
    QFont f = Fonte(m_fonte, 8);
    f.setFamily(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(x0, y, w, 12), Qt::AlignLeft | Qt::AlignVCenter, m_pedido.empresa);
    f.setPointSizeF(12 * m_fator);
    p.setFont(f);
    p.drawText(QRectF(x0, y + 13, w, 16), Qt::AlignHCenter | Qt::AlignVCenter, m.titulo);
    f.setPointSizeF(8 * m_fator);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(x0, y + 30, w, 12), Qt::AlignHCenter | Qt::AlignVCenter, m_pedido.periodo);
    y += kCabecalho;

    // columns
    qreal total = 0;
    for (int c : m_chars)
        total += c + 1;
    const bool texto = m_pedido.modo == 2;
    // DejaVu Sans Mono advances 0.602 em
    const qreal escala = texto ? 0.602 * m_fonte.pointSizeF() : w / std::max<qreal>(total, 1);
    std::vector<qreal> xs;
    qreal x = x0;
    for (int c : m_chars) {
        xs.push_back(x);
        x += (c + 1) * escala;
    }
    // Fixed-width text is cut by character count, proportional text by measured width with an
    // ellipsis.
    auto celula = [&](size_t i, const QString& s, Qt::Alignment alinhamento, qreal yy) {
        const qreal largura = m_chars[i] * escala;
        const QString t = texto ? Cortar(s, m_chars[i]) : p.fontMetrics().elidedText(s, Qt::ElideRight, int(largura));
        p.drawText(QRectF(xs[i], yy, largura, m_alturaLinha), alinhamento | Qt::AlignVCenter, t);
    };
    QFont cab = Fonte(m_fonte, m_fonte.pointSizeF());
    cab.setBold(true);
    p.setFont(cab);
    for (size_t i = 0; i < m_colunas.size(); ++i)
        celula(i, m_colunas[i].caption, m_direita[i] ? Qt::AlignRight : Qt::AlignLeft, y);
    y += kCabecalhoColunas;
    p.drawLine(QPointF(x0, y - 2), QPointF(x0 + w, y - 2));

    // On a page that holds only notes the start is the end of the list, so no line is drawn.
    const int ini = pagina < int(m_inicioPagina.size()) ? m_inicioPagina[size_t(pagina)] : int(m_linhas.size());
    const int fim = std::min<int>(ini + m_linhasPorPagina, int(m_linhas.size()));
    for (int i = ini; i < fim; ++i) {
        const Linha& l = m_linhas[size_t(i)];
        QFont fl = Fonte(m_fonte, m_fonte.pointSizeF());
        fl.setBold(l.tipo != lDados);
        p.setFont(fl);
        if (l.tipo == lGrupo || l.tipo == lResumo) {
            p.drawText(QRectF(x0, y, w, m_alturaLinha), Qt::AlignLeft | Qt::AlignVCenter, l.textos.value(0));
        } else {
            const QStringList t = l.tipo == lDados ? TextosRegistro(l.registro) : l.textos;
            size_t c = 0;
            if (l.tipo != lDados && !m_colunas.empty()) {
                // The label is drawn over the empty columns, and the cells resume at the first one
                // with an amount.
                const size_t k = ColunasDoRotulo(t);
                const qreal fim = k < xs.size() ? xs[k] : x0 + w;
                p.drawText(QRectF(xs[0], y, fim - xs[0], m_alturaLinha), Qt::AlignLeft | Qt::AlignVCenter, t.value(0));
                c = k;
            }
            for (; c < m_colunas.size(); ++c)
                celula(c, t.value(int(c)), m_direita[c] ? Qt::AlignRight : Qt::AlignLeft, y);
        }
        y += m_alturaLinha;
    }

    if (m_notas && pagina >= m_paginaNotas) {
        const qreal util = m_corpo.height() - kCabecalho - kCabecalhoColunas - kRodape;
        const qreal topo = m_corpo.top() + kCabecalho + kCabecalhoColunas;
        const qreal inicio = pagina == m_paginaNotas ? m_yNotas : 0;
        // How much of the notes earlier pages have shown. The document is moved up by that much
        // and drawContents limits the drawing to this page's slice.
        const qreal deslocamento = pagina == m_paginaNotas ? 0 : (pagina - m_paginaNotas) * util;
        p.save();
        p.translate(x0, topo + inicio - deslocamento);
        m_notas->drawContents(&p, QRectF(0, deslocamento, w, util - inicio));
        // The footer is placed in page coordinates, so the shift must be undone first.
        p.restore();
    }

    // footer
    const qreal yr = m_corpo.bottom() - kRodape + 4;
    p.setFont(f);
    p.drawLine(QPointF(x0, yr - 2), QPointF(x0 + w, yr - 2));
    p.drawText(QRectF(x0, yr, w, 12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Emitido em ") + FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), m_pedido.emissao));
    p.drawText(QRectF(x0, yr, w, 12), Qt::AlignRight | Qt::AlignVCenter, Rodape(pagina));
}

void TnRenderizadorRelatorio::Pintar(QPagedPaintDevice& d)
{
    // Set before the painter begins, so that it holds for the first page. Margins are zero because
    // kMargem is already part of the coordinates.
    d.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                m_paisagem ? QPageLayout::Landscape : QPageLayout::Portrait,
                                QMarginsF(0, 0, 0, 0)));
    QPainter p;
    if (!p.begin(&d))
        throw Exception(QStringLiteral("Não foi possível iniciar a impressão do relatório."));
    // one unit is a point of the page (fonts are sized in units, before the scale)
    m_escala = d.width() / m_pagina.width();
    // At 1200 dpi the factor is 0.06: an 8-point font is set as 0.48, comes to 8 units, and the
    // scale brings it back to 8 points on paper.
    m_fator = 72.0 / d.logicalDpiY();
    for (int pagina = 0; pagina < m_paginas; ++pagina) {
        Progresso(pagina);
        // The device starts with a page open, so only later ones are requested.
        if (pagina > 0)
            d.newPage();
        // Without the reset each page would be scaled on top of the previous one.
        p.resetTransform();
        p.scale(m_escala, m_escala);
        PintarPagina(p, pagina);
    }
    p.end();
}

int TnRenderizadorRelatorio::GerarPDF(const QString& arquivo)
{
    TnGravadorTexto g(arquivo);
    {
        // The inner block destroys the PDF writer before Concluir, so nothing more is written to
        // the device after that.
        QPdfWriter w(g.Dispositivo());
        // At 72 dpi a device unit is a point, so the font factor is 1.
        w.setResolution(72);
        w.setCreator(QStringLiteral("Vorn"));
        w.setTitle(m_pedido.definicao->titulo);
        Pintar(w);
    }
    g.Concluir();
    return m_paginas;
}

QStringList TnRenderizadorRelatorio::LinhasTexto()
{
    QStringList r;
    auto ajustar = [&](size_t i, const QString& s) {
        const QString t = Cortar(s, m_chars[i]);
        return m_direita[i] ? t.rightJustified(m_chars[i]) : t.leftJustified(m_chars[i]);
    };
    int largura = 0;
    for (int c : m_chars)
        largura += c + 1;
    // Drops the gap after the last column: widths 10, 20 and 16 give 48. At least 40 are kept for
    // heading and footer.
    largura = std::max(largura - 1, 40);
    auto centro = [&](const QString& s) { return QString((largura - int(s.size())) / 2 > 0 ? (largura - int(s.size())) / 2 : 0, QLatin1Char(' ')) + s; };
    const int porPagina = kLinhasTexto;
    const int total = int(m_linhas.size());
    const int paginas = std::max(1, (total + porPagina - 1) / porPagina);
    // Rodape prints m_paginas, so the text page count stands in for the painted one until the end.
    const int paginasAntes = m_paginas;
    m_paginas = paginas;
    for (int pg = 0; pg < paginas; ++pg) {
        Progresso(pg);
        // The form feed is a line by itself, which GerarTexto counts to find the number of pages.
        if (pg > 0)
            r << QStringLiteral("\f");
        r << m_pedido.empresa << centro(m_pedido.definicao->titulo);
        if (!m_pedido.periodo.isEmpty())
            r << centro(m_pedido.periodo);
        r << QString();
        QStringList cab;
        for (size_t i = 0; i < m_colunas.size(); ++i)
            cab << ajustar(i, m_colunas[i].caption);
        r << cab.join(QLatin1Char(' '));
        r << QString(largura, QLatin1Char('-'));
        for (int i = pg * porPagina; i < std::min(total, (pg + 1) * porPagina); ++i) {
            const Linha& l = m_linhas[size_t(i)];
            if (l.tipo == lGrupo || l.tipo == lResumo) {
                r << l.textos.value(0);
                continue;
            }
            const QStringList t = l.tipo == lDados ? TextosRegistro(l.registro) : l.textos;
            QStringList x;
            size_t c = 0;
            if (l.tipo != lDados && !m_colunas.empty()) {
                // a total's label runs over the empty columns after it
                const size_t k = ColunasDoRotulo(t);
                // The label gets the widths of its columns plus the gaps between them: 10 and 20
                // give 31, so the next cell falls in its usual place.
                int n = int(k) - 1;
                for (size_t i = 0; i < k; ++i)
                    n += m_chars[i];
                x << Cortar(t.value(0), n).leftJustified(n);
                c = k;
            }
            for (; c < m_colunas.size(); ++c)
                x << ajustar(c, t.value(int(c)));
            QString s = x.join(QLatin1Char(' '));
            while (s.endsWith(QLatin1Char(' ')))
                s.chop(1);
            r << s;
        }
        if (pg == paginas - 1 && m_notas)
            r << QString() << m_notas->toPlainText().split(QLatin1Char('\n'));
        r << QString(largura, QLatin1Char('-'));
        const QString emitido = QStringLiteral("Emitido em ") + FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), m_pedido.emissao);
        const QString pagina = Rodape(pg);
        r << emitido + QString(std::max<int>(1, largura - int(emitido.size() + pagina.size())), QLatin1Char(' ')) + pagina;
    }
    m_paginas = paginasAntes;
    return r;
}

int TnRenderizadorRelatorio::GerarTexto(const QString& arquivo)
{
    // Built before the output file is opened, so an abort during paging comes before any writing.
    const QStringList linhas = LinhasTexto();
    TnGravadorTexto g(arquivo);
    for (const QString& l : linhas)
        g.EscreverLinha(l);
    g.Concluir();
    return int(linhas.count(QStringLiteral("\f"))) + 1;
}
